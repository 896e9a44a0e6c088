// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/AuxiliaryWindows.h"

#include "windows/AboutBox.h"
#include "windows/FormED.h"
#include "windows/FormSC.h"

namespace veltrana {

// Hands out three windows, either supplied through Use or built at their first request once
// MakeOnDemand has stored the parameters.
AuxiliaryWindows::AuxiliaryWindows() = default;
// Defaulted here because the unique_ptr members need the complete window types to delete them.
AuxiliaryWindows::~AuxiliaryWindows() = default;

void AuxiliaryWindows::Use(TFormSC* formSC, TFormED* formED, TAboutBox* aboutBox) {
  // Without parameters the getters build nothing, so a null argument stays null.
  params_ = nullptr;
  formSC_ = formSC;
  formED_ = formED;
  aboutBox_ = aboutBox;
}

void AuxiliaryWindows::MakeOnDemand(WorkingParameters& params) { params_ = &params; }

TFormSC* AuxiliaryWindows::FormSC() {
  if (!formSC_ && params_) {
    ownSC_ = std::make_unique<TFormSC>(*params_);
    // ownSC_ keeps the window alive; formSC_ makes later calls return the same one.
    formSC_ = ownSC_.get();
  }
  return formSC_;
}

TFormED* AuxiliaryWindows::FormED() {
  if (!formED_ && params_) {
    ownED_ = std::make_unique<TFormED>();
    formED_ = ownED_.get();
  }
  return formED_;
}

TAboutBox* AuxiliaryWindows::AboutBox() {
  if (!aboutBox_ && params_) {
    ownAbout_ = std::make_unique<TAboutBox>();
    aboutBox_ = ownAbout_.get();
  }
  return aboutBox_;
}

}  // namespace veltrana
