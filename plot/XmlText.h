// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text made safe for an XML document: markup characters escaped, and whatever XML 1.0 cannot
// carry (malformed UTF-8, control characters, the two non-characters U+FFFE and U+FFFF) replaced
// by U+FFFD, so that any string yields a well-formed document.
#include <string>

namespace veltrana {

// For element content and for attribute values in double or single quotes alike.
std::string EscapeXml(const std::string& text);

}  // namespace veltrana
