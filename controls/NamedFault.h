// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A fault in what a control holds, told with the control's name in front ("MIN: 'e' is not a
// valid floating point value"), so that the user knows which of many boxes to mend. The run
// time's words stay as they are; a control without a name leaves them alone.
#include <string>

#include "core/Errors.h"

namespace veltrana {

// Runs `read`; an Error escaping it gets "name: " in front, keeps its kind and goes on.
template <class Read>
auto NamingFaults(const std::string& name, Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (Error& e) {
    if (!name.empty()) e.Prefix(name + ": ");
    throw;
  }
}

}  // namespace veltrana
