// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text a message quotes from its input (a formula, a file name, a legend name, an option's value),
// made safe to show: a message stays one line and cannot move a terminal's cursor or change its
// colours. Control bytes become \n, \r, \t or \xNN, DEL \x7f, and every byte that is not part of a
// well-formed UTF-8 character \xNN; well-formed characters, blanks and backslashes stay as given.
#include <cstddef>
#include <string>
#include <string_view>

namespace veltrana {

std::string EscapeForMessage(std::string_view text);

// 'text', escaped: how a message quotes what was typed or given. A text of more than
// kQuotedCharacters characters is quoted by its start and "…", so that a message stays readable
// whatever was given (a number of 100,000 digits).
constexpr std::size_t kQuotedCharacters = 80;
std::string QuotedForMessage(std::string_view text);

}  // namespace veltrana
