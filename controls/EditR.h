// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// TEditR: the single-line edit box through which every number is typed. The text is the value:
// reading XVal parses, clamps and rewrites it; typed characters go through the key hook first,
// pasted text through the same filter.
#include <cstdint>

#include "controls/EditRLogic.h"
#include "controls/NumberLineEdit.h"

namespace veltrana {

class TEditR : public NumberLineEdit {
  Q_OBJECT
  Q_PROPERTY(float XVal READ GetXVal WRITE SetXVal STORED false)
  Q_PROPERTY(float XMin READ XMin WRITE SetXMin)
  Q_PROPERTY(float XMax READ XMax WRITE SetXMax)
  Q_PROPERTY(float XDel READ XDel WRITE SetXDel)
  Q_PROPERTY(quint8 F1 READ F1 WRITE SetF1)
  Q_PROPERTY(quint8 F2 READ F2 WRITE SetF2)

 public:
  // Text "0", bounds and step 0, F1 = 8, F2 = 4.
  explicit TEditR(QWidget* owner = nullptr);

  // Parse (empty is 0), clamp, rewrite the text, return. Throws ConvertError or FloatOverflow, its
  // message starting with the box's accessible name, and then leaves the text as typed, selected
  // in the box, which takes the focus when it is seen.
  float GetXVal();
  // Clamp and show in the number text.
  void SetXVal(float x);

  // The settings are only stored; the text is neither re-read nor reformatted.
  float XMin() const { return logic_.Settings().XMin; }
  float XMax() const { return logic_.Settings().XMax; }
  float XDel() const { return logic_.Settings().XDel; }
  std::uint8_t F1() const { return logic_.Settings().F1; }
  std::uint8_t F2() const { return logic_.Settings().F2; }
  void SetXMin(float v) { logic_.Settings().XMin = v; }
  void SetXMax(float v) { logic_.Settings().XMax = v; }
  void SetXDel(float v) { logic_.Settings().XDel = v; }
  void SetF1(std::uint8_t v) { logic_.Settings().F1 = v; }
  void SetF2(std::uint8_t v) { logic_.Settings().F2 = v; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // A paste that would leave a number outside the bounds is refused, naming the box and its range.
  void CheckInsertion(const QString& text) const override;

 private:
  void ShowFaultyText();

  class BoxText : public TextHolder {
   public:
    explicit BoxText(QLineEdit& edit) : edit_(edit) {}
    std::string Text() const override;
    void SetText(const std::string& text) override;
    // The box's accessible name: the words its label shows, which a message then starts with.
    std::string Name() const override;

   private:
    QLineEdit& edit_;
  };

  BoxText text_;
  EditRLogic logic_;
};

}  // namespace veltrana
