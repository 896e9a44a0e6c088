// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/MetafileText.h"

#include <algorithm>

#include "core/Errors.h"

namespace veltrana {

namespace {

// Takes the texts out of a metafile and later matches what a converter wrote back to them. The two
// Take functions walk the records of a copy, overwriting each text in place with a placeholder of
// equal length, so record sizes and offsets stay valid. A placeholder encodes the text's position
// in the list, and TextRestorer decodes it to find the original. Font names are only cleaned, not
// restored. The byte readers and writers do no bounds checks, so the walks test record lengths
// first.
constexpr std::uint32_t kEmrExtTextOutA = 83, kEmrExtTextOutW = 84, kEmrPolyTextOutA = 96, kEmrPolyTextOutW = 97,
                        kEmrSmallTextOut = 108, kEmrExtCreateFontW = 82, kEmrEof = 14;
constexpr std::uint32_t kWmfTextOut = 0x0521, kWmfExtTextOut = 0x0A32, kWmfCreateFont = 0x02FB, kWmfEof = 0;
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

[[noreturn]] void Invalid() { throw Error("Metafile is not valid"); }

std::uint32_t U16(const std::string& b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}
std::uint32_t U32(const std::string& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
void Put16(std::string& b, std::size_t at, std::uint32_t v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char(v >> 8 & 0xFF);
}
void Put32(std::string& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

bool FontNameCharacter(std::uint32_t c) {
  return c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// UTF-16 as the record holds it; a lone surrogate becomes U+FFFD.
std::u32string FromUtf16(const std::string& b, std::size_t at, std::size_t units) {
  std::u32string text;
  for (std::size_t i = 0; i < units; ++i) {
    const std::uint32_t u = U16(b, at + 2 * i);
    // A valid pair becomes one character: 0xD83D, 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    // The test on i + 1 keeps the second read within the text.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units) {
      const std::uint32_t low = U16(b, at + 2 * i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        text += char32_t(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    text += (u >= 0xD800 && u < 0xE000) ? U'\uFFFD' : char32_t(u);
  }
  return text;
}

std::u32string FromLatin1(const std::string& b, std::size_t at, std::size_t bytes) {
  std::u32string text;
  for (std::size_t i = 0; i < bytes; ++i) text += char32_t(std::uint8_t(b[at + i]));
  return text;
}

// Replaces `length` characters of `width` bytes at `at` by the placeholder of the next text.
void Replace(TakenTexts& t, std::size_t at, std::size_t length, std::size_t width, std::u32string text) {
  const PlaceholderDigits digits = width == 2 ? kEnhancedDigits : kWindowsDigits;
  // The list's size before the push is this text's index, so number and position agree only if
  // each placeholder is followed by exactly one push.
  const std::u32string placeholder = Placeholder(t.texts.size(), length, digits);
  for (std::size_t i = 0; i < length; ++i) {
    if (width == 2)
      Put16(t.metafile, at + 2 * i, placeholder[i]);
    else
      t.metafile[at + i] = char(placeholder[i]);
  }
  t.texts.push_back({std::move(text), length, digits});
}

// An EMRTEXT at `at` inside the record [start, end): its text replaced, or dropped when it does not
// lie inside the record.
void TakeEmrText(TakenTexts& t, std::size_t start, std::size_t end, std::size_t at, std::size_t width) {
  const std::string& b = t.metafile;
  const std::uint64_t chars = U32(b, at + 8), offset = U32(b, at + 12);
  const std::uint64_t size = end - start;
  // Dividing the room left avoids overflow in a product: a 100-byte record with offset 76 and
  // width 2 has room for 12 characters. A text that does not fit gets count 0 and no list entry,
  // so it uses up no index.
  if (offset > size || chars > (size - offset) / width) {
    Put32(t.metafile, at + 8, 0);
    return;
  }
  // The offset counts from the start of the record, not from the EMRTEXT.
  const std::size_t text = start + std::size_t(offset);
  Replace(t, text, std::size_t(chars), width,
          width == 2 ? FromUtf16(b, text, std::size_t(chars)) : FromLatin1(b, text, std::size_t(chars)));
}

}  // namespace

// Writes the index in the given base, lowest digit first, padded with the zero digit. With capital
// letters, index 27 and length 3 give "BBA". Digits that do not fit are lost, so at length 1
// indexes 1 and 27 both give "B"; Restore settles this by order.
std::u32string Placeholder(std::size_t index, std::size_t length, PlaceholderDigits digits) {
  std::u32string text(length, digits.first);
  for (std::size_t i = 0; i < length && index > 0; ++i, index /= digits.base)
    text[i] = char32_t(digits.first + index % digits.base);
  return text;
}

// Decodes a placeholder to the first matching index not before next_, then confirms it by building
// that placeholder again. Success moves next_ past the text, so texts skipped on the way can no
// longer be returned. A failed match leaves next_ alone.
std::u32string TextRestorer::Restore(const std::u32string& written) {
  if (written.empty()) return {};
  PlaceholderDigits digits{};
  for (const PlaceholderDigits d : {kEnhancedDigits, kWindowsDigits})
    if (written[0] >= d.first && written[0] < d.first + d.base) digits = d;
  if (digits.base == 0) return {};
  // The written digits give the index modulo base^length; the text is the first from next_ on.
  std::uint64_t value = 0, modulus = 1;
  for (const char32_t c : written) {
    if (c < digits.first || c >= digits.first + digits.base) return {};
    // Stops adding digits once the modulus passes 2^40, which keeps the arithmetic within 64 bits
    // for long texts. The later digits are still covered by the full comparison below.
    if (modulus <= (std::uint64_t{1} << 40)) {
      value += (c - digits.first) * modulus;
      modulus *= digits.base;
    }
  }
  const std::uint64_t next = next_;
  // Smallest index from next on that has the written low digits. For "B" with next at 5: 5 + (1 +
  // 26 - 5) % 26 = 27. Adding modulus first keeps the unsigned difference from wrapping.
  const std::uint64_t index = next + (value + modulus - next % modulus) % modulus;
  if (index >= texts_.size()) return {};
  const TakenText& t = texts_[std::size_t(index)];
  // The comparison includes the length, so a shortened placeholder does not match.
  if (t.digits.first != digits.first || Placeholder(std::size_t(index), t.length, t.digits) != written) return {};
  next_ = std::size_t(index) + 1;
  return t.text;
}

TakenTexts TakeEnhancedTexts(const std::string& emf) {
  TakenTexts t{emf, {}};
  std::string& b = t.metafile;
  // The description is not drawn. With no length the converter reads it up to a zero character,
  // so it is pointed at the header's first field, whose high half is zero.
  if (b.size() >= 88) {
    Put32(b, 60, 0);
    Put32(b, 64, 0);
  }
  for (std::size_t at = 0; at + 8 <= b.size();) {
    const std::uint32_t type = U32(b, at), length = U32(b, at + 4);
    // The minimum of 8 also guarantees that the walk moves forward.
    if (length < 8 || length > b.size() - at) Invalid();
    const std::size_t end = at + length;
    if ((type == kEmrExtTextOutW || type == kEmrExtTextOutA) && length >= 76) {
      TakeEmrText(t, at, end, at + 36, type == kEmrExtTextOutW ? 2 : 1);
    } else if ((type == kEmrPolyTextOutW || type == kEmrPolyTextOutA) && length >= 40) {
      const std::uint64_t strings = U32(b, at + 36);
      // Each string has a 40-byte entry after a 40-byte head, so a 130-byte record holds two. A
      // larger count is lowered in the record too, so that it names no entries outside it.
      const std::uint64_t fit = (length - 40) / 40;
      if (strings > fit) Put32(b, at + 36, std::uint32_t(fit));
      for (std::uint64_t i = 0; i < std::min(strings, fit); ++i)
        TakeEmrText(t, at, end, at + 40 + std::size_t(i) * 40, type == kEmrPolyTextOutW ? 2 : 1);
    } else if (type == kEmrSmallTextOut && length >= 20) {
      Put32(b, at + 16, 0);  // rare, and its layout varies with its options: drawn without its text
    } else if (type == kEmrExtCreateFontW && length >= 104) {
      // The name is up to 32 UTF-16 units from byte 40, ending at byte 104, which is why the
      // record must be that long.
      for (std::size_t i = 0; i < 32; ++i) {
        const std::uint32_t c = U16(b, at + 40 + 2 * i);
        if (c == 0) break;
        if (!FontNameCharacter(c)) Put16(b, at + 40 + 2 * i, ' ');
      }
    }
    if (type == kEmrEof) break;
    at = end;
  }
  return t;
}

TakenTexts TakeWindowsTexts(const std::string& wmf) {
  TakenTexts t{wmf, {}};
  std::string& b = t.metafile;
  std::size_t at = b.size() >= 22 && U32(b, 0) == kPlaceableKey ? 22 : 0;
  if (b.size() < at + 18) Invalid();
  at += std::size_t(U16(b, at + 2)) * 2;  // the header's own size, in 16-bit words
  while (at + 6 <= b.size()) {
    // Record sizes count 16-bit words; doubling in 64 bits keeps a huge value from wrapping to a
    // small one.
    const std::uint64_t bytes = std::uint64_t(U32(b, at)) * 2;
    const std::uint32_t function = U16(b, at + 4);
    // Tested before the size, so the end record's own length does not matter.
    if (function == kWmfEof) break;
    if (bytes < 6 || bytes > b.size() - at) Invalid();
    const std::size_t end = at + std::size_t(bytes);
    if (function == kWmfTextOut && bytes >= 8) {
      const std::size_t count = U16(b, at + 6);
      if (at + 8 + count <= end)
        Replace(t, at + 8, count, 1, FromLatin1(b, at + 8, count));
      else
        Put16(b, at + 6, 0);
    } else if (function == kWmfExtTextOut && bytes >= 14) {
      const std::size_t count = U16(b, at + 10);
      // With either of these option bits set, an 8-byte rectangle precedes the string, which then
      // starts at byte 22 instead of 14.
      const std::size_t text = at + 14 + ((U16(b, at + 12) & 0x0006) != 0 ? 8 : 0);
      if (text + count <= end)
        Replace(t, text, count, 1, FromLatin1(b, text, count));
      else
        Put16(b, at + 10, 0);
    } else if (function == kWmfCreateFont && bytes > 24) {
      // The name may end at a zero, after 32 bytes or with the record, whichever comes first.
      for (std::size_t i = at + 24; i < end && i < at + 24 + 32 && b[i] != '\0'; ++i)
        if (!FontNameCharacter(std::uint8_t(b[i]))) b[i] = ' ';
    }
    at = end;
  }
  return t;
}

}  // namespace veltrana
