// SPDX-License-Identifier: GPL-2.0-or-later
#include "measured/MeasuredData.h"

#include "core/Errors.h"

namespace veltrana {

MeasuredData ReadMeasuredData(const std::string& path, const DataColumns&) {
  throw RefusedError("Data files cannot be read yet: " + path);
}

MeasuredData ParseMeasuredData(std::string_view, const std::string& name, const DataColumns&) {
  throw RefusedError("Data files cannot be read yet: " + name);
}

}  // namespace veltrana
