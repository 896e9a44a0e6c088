// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The decimal separator every number text is shown and typed with: the default locale's
// (QLocale::setDefault switches it), read afresh at each use.
namespace veltrana {

char32_t LocaleSeparator();

}  // namespace veltrana
