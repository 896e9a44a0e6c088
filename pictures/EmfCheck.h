// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The record structure of an enhanced metafile, checked before the converter reads it: the
// converter trusts the header's offsets and each record's length and reads past the buffer when
// they lie.
#include <string>

namespace veltrana {

// Throws "Metafile is not valid" unless the file starts with a header record whose description
// and pixel format lie inside it, and continues with records of at least 8 bytes, each a multiple
// of 4 long and inside the file, up to an end-of-file record.
void CheckEnhancedMetafile(const std::string& file);

}  // namespace veltrana
