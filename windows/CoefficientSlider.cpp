// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/CoefficientSlider.h"

#include <QAccessible>

namespace veltrana {

TCoefficientSlider::TCoefficientSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) { setRange(0, kSliderSteps); }

// The fields are set before the event goes out, so a screen reader that asks back gets the new
// reading. New ends alone raise no event.
void TCoefficientSlider::SetReading(float value, const SliderEnds& ends, const QString& text) {
  const bool changed = value != value_ || text != text_;
  value_ = value;
  ends_ = ends;
  text_ = text;
  if (changed && QAccessible::isActive()) {
    QAccessibleValueChangeEvent event(this, static_cast<double>(value));
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace veltrana
