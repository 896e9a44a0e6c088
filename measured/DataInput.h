// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where a data file's bytes come from: a regular file opened as every reader opens one
// (core/ReadFile.h), or standard input for "-", each read once and whole within a limit.
#include <cstdint>
#include <string>

namespace veltrana {

// The file's bytes. A file larger than `limit` is refused before anything is read, with core's
// "File too large: N bytes, the limit is M bytes"; standard input, whose size is not known before,
// is read up to `limit` + 1 bytes and then refused with "File too large: more than M bytes, ...".
std::string ReadDataBytes(const std::string& path, std::uint64_t limit);

// What messages call the input: the path as given, "standard input" for "-".
std::string DataInputName(const std::string& path);

// What the legend calls it: the name without its folder, "standard input" for "-".
std::string DataLegendName(const std::string& path);

}  // namespace veltrana
