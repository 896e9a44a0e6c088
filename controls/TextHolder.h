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
};

}  // namespace veltrana
