// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The three windows of the Edit and Help menus: the coordinate system dialog, the text file
// editor and the About box. Each is made the first time its command shows it, not at program
// start, and then lives, hidden between showings, as long as the program.
#include <memory>

#include "engine/Parameters.h"

namespace veltrana {

class TAboutBox;
class TFormED;
class TFormSC;

class AuxiliaryWindows {
 public:
  AuxiliaryWindows();
  ~AuxiliaryWindows();

  // Windows made elsewhere take the place of the ones made on demand; an absent one stays absent
  // and its command does nothing.
  void Use(TFormSC* formSC, TFormED* formED, TAboutBox* aboutBox);
  // From now on each window is made at its first use, the dialog over these parameters.
  void MakeOnDemand(WorkingParameters& params);

  // The window, made now if it has not been yet; null when it is absent.
  TFormSC* FormSC();
  TFormED* FormED();
  TAboutBox* AboutBox();
  // The editor only when it exists already: a window never shown has nothing to ask.
  TFormED* FormEDIfMade() const { return formED_; }

 private:
  WorkingParameters* params_ = nullptr;
  TFormSC* formSC_ = nullptr;
  TFormED* formED_ = nullptr;
  TAboutBox* aboutBox_ = nullptr;
  std::unique_ptr<TFormSC> ownSC_;
  std::unique_ptr<TFormED> ownED_;
  std::unique_ptr<TAboutBox> ownAbout_;
};

}  // namespace veltrana
