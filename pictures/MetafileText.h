// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The texts of a metafile taken out before a converter sees them. The converters write text into
// their SVG without escaping it, so a text could close its element and add markup of its own; each
// text is replaced by a placeholder of the same length made of digits that need no escaping, and
// the drawing puts the original back as text. Font names, which also reach the markup, keep only
// letters, digits and blanks. Toolkit-free.
#include <cstdint>
#include <string>
#include <vector>

namespace veltrana {

// The placeholder digits of one metafile kind: `base` consecutive characters from `first`.
struct PlaceholderDigits {
  char32_t first;
  std::uint32_t base;
};
// Private-use characters for the UTF-16 texts of enhanced metafiles, capital letters for the 8-bit
// texts of Windows metafiles.
inline constexpr PlaceholderDigits kEnhancedDigits{0xE000, 6400};
inline constexpr PlaceholderDigits kWindowsDigits{U'A', 26};

struct TakenText {
  std::u32string text;       // as the metafile gives it (UTF-16 decoded, 8-bit as Latin-1)
  std::size_t length;        // the placeholder's length: the text's characters in the record
  PlaceholderDigits digits;  // those of its record: 8-bit texts take the capital letters
};

struct TakenTexts {
  std::string metafile;          // the metafile with placeholders in place of its texts
  std::vector<TakenText> texts;  // in the order of their records
};

// Both require a metafile whose records lie inside it: the enhanced one checked by
// CheckEnhancedMetafile; for the Windows one a record that leaves the file is "Metafile is not valid".
TakenTexts TakeEnhancedTexts(const std::string& emf);
TakenTexts TakeWindowsTexts(const std::string& wmf);

// The placeholder of text number `index` for a text of `length` characters.
std::u32string Placeholder(std::size_t index, std::size_t length, PlaceholderDigits digits);

// Gives the texts back in order for the placeholders a converter wrote. A converter may leave out
// a text (an empty one, say), never reorders them; whatever is not the placeholder of a later text
// (markup of the converter's own, a text cut short) gives nothing.
class TextRestorer {
 public:
  explicit TextRestorer(std::vector<TakenText> texts) : texts_(std::move(texts)) {}
  // The original text for what the converter wrote in a text element, or nothing.
  std::u32string Restore(const std::u32string& written);

 private:
  std::vector<TakenText> texts_;
  std::size_t next_ = 0;
};

}  // namespace veltrana
