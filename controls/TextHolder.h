// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the edit box logic needs of its toolkit control: the text, read and written (UTF-8).
#include <string>

namespace veltrana {

class TextHolder {
 public:
  virtual ~TextHolder() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  // The name the box is known by, as its label and a screen reader give it; a message about its
  // text starts with it. Empty for a box without one.
  virtual std::string Name() const { return {}; }
};

}  // namespace veltrana
