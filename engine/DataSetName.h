// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The name a data set keeps: what a document can hold and give back unchanged.
#include <cstddef>
#include <string>

namespace veltrana {

// The longest name a document holds, in UTF-16 units (a character outside the first 65536 counts
// two), for curves and data sets alike.
constexpr std::size_t kMaxStoredNameLength = 200;

// `name` as well-formed UTF-8 (each malformed byte U+FFFD, as the legend would show it anyway),
// cut to kMaxStoredNameLength with "…" at the end when longer, so that a document written with it
// reads back the same name.
std::string StoredDataSetName(const std::string& name);

}  // namespace veltrana
