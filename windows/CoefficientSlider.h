// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The slider of one coefficient: besides its position (0 to kSliderSteps) it knows the number it
// stands for, between its row's ends, which is what a screen reader reads as its value.
#include <QSlider>
#include <QString>

#include "controls/SliderScale.h"

namespace veltrana {

class TCoefficientSlider : public QSlider {
  Q_OBJECT

 public:
  explicit TCoefficientSlider(QWidget* parent = nullptr);

  // The number the slider stands at, its row's ends and the number as the row's box shows it.
  void SetReading(float value, const SliderEnds& ends, const QString& text);
  float Reading() const { return value_; }
  SliderEnds Ends() const { return ends_; }
  QString ReadingText() const { return text_; }

 private:
  float value_ = 0;
  SliderEnds ends_;
  QString text_;
};

}  // namespace veltrana
