// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The header of a Windows metafile made to agree with the file before libwmf reads it: libwmf
// allocates its record buffer by the largest record the header claims, however large.
// Toolkit-free.
#include <string>

namespace veltrana {

// The metafile with the header's largest record bounded by the file's own length (no record can
// be longer than the file). "Metafile is not valid" when the file is shorter than its header.
std::string WithBoundedRecordSize(const std::string& wmf);

}  // namespace veltrana
