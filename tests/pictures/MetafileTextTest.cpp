// SPDX-License-Identifier: GPL-2.0-or-later
// The helper's toolkit-free steps before and after the converters: texts taken out of a metafile
// and given back in order, wide pens, a Windows metafile's claimed record size, and the pixel answer
// the program checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "pictures/EmfCheck.h"
#include "pictures/EmfPens.h"
#include "pictures/MetafileText.h"
#include "pictures/PixelMessage.h"
#include "pictures/WmfHeader.h"
#include "tests/pictures/HostileBytes.h"

namespace {

using namespace veltrana;
using namespace veltrana::test;

// Builds small metafiles and pixel answers in memory, hands them straight to the functions that
// prepare or check them, and reads single fields back at fixed offsets. Those offsets rest on the
// layouts that Emf and Wmf write: the first record after the header starts at 88 in an EMF and at
// 22 + 18 = 40 in a WMF. Fields are read lowest byte first with no range check, so all four bytes
// must lie inside the string.
std::uint32_t U32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + std::size_t(i)]);
  return v;
}

// The length given is the placeholder's, not the text's: "text a" has six characters but may stand
// behind three digits. The letters start again after 26 texts.
std::vector<TakenText> Texts(std::size_t count, std::size_t length, PlaceholderDigits digits) {
  std::vector<TakenText> texts;
  for (std::size_t i = 0; i < count; ++i) texts.push_back({U"text " + std::u32string(1, static_cast<char32_t>(U'a' + i % 26)), length, digits});
  return texts;
}

TEST(TextRestorer, GivesTheTextsBackInOrderAndNothingElse) {
  TextRestorer r(Texts(4, 3, kEnhancedDigits));
  EXPECT_EQ(r.Restore(Placeholder(0, 3, kEnhancedDigits)), U"text a");
  EXPECT_EQ(r.Restore(U"<rect/>"), U"");                                   // markup of its own
  EXPECT_EQ(r.Restore(Placeholder(2, 3, kEnhancedDigits)), U"text c");     // text 1 left out
  EXPECT_EQ(r.Restore(Placeholder(1, 3, kEnhancedDigits)), U"");           // never backwards
  EXPECT_EQ(r.Restore(Placeholder(3, 2, kEnhancedDigits)), U"");           // cut short
  EXPECT_EQ(r.Restore(Placeholder(3, 3, kWindowsDigits)), U"");            // the other kind's digits
  // The refused placeholders above must not use up a text, or this one would come back empty.
  EXPECT_EQ(r.Restore(Placeholder(3, 3, kEnhancedDigits)), U"text d");
  EXPECT_EQ(r.Restore(Placeholder(4, 3, kEnhancedDigits)), U"");           // no such text
}

// One-character placeholders repeat after `base` texts; order tells them apart.
TEST(TextRestorer, ShortPlaceholdersRepeatAndOrderTellsThemApart) {
  const std::size_t count = kWindowsDigits.base * 3;
  TextRestorer r(Texts(count, 1, kWindowsDigits));
  // The restorer remembers how far it has come, so each step depends on those before it and the
  // first failure ends the test.
  for (std::size_t i = 0; i < count; i += 7) {
    const std::u32string p = Placeholder(i, 1, kWindowsDigits);
    ASSERT_EQ(r.Restore(p), U"text " + std::u32string(1, static_cast<char32_t>(U'a' + i % 26))) << i;
  }
}

TEST(TakeTexts, EnhancedTextsBecomePlaceholdersAndStringsOutsideTheirRecordAreDropped) {
  const std::string text = EmfText(5, 5, "]]></text>");
  std::string outside = EmfText(5, 5, "abcd");
  // The string's offset lies 40 bytes into the data, after the 8 bytes of type and size. The
  // record is 8 + 68 + 8 = 84 bytes long, so 96 points beyond it.
  outside[8 + 40] = '\x60';  // offString 96: past the record's end
  const std::string emf = Emf({text, outside});
  CheckEnhancedMetafile(emf);
  const TakenTexts t = TakeEnhancedTexts(emf);
  ASSERT_EQ(t.texts.size(), 1u);
  EXPECT_EQ(t.texts[0].text, U"]]></text>");
  EXPECT_EQ(t.metafile.find("]\0]\0>", 0), std::string::npos);
  // Placeholders are as long as their texts, so no record moves and the offsets below still hold.
  EXPECT_EQ(t.metafile.size(), emf.size());
  EXPECT_EQ(U32(t.metafile, 88 + text.size() + 44), 0u);  // the outside string's length
  EXPECT_EQ(U32(t.metafile, 60), 0u);                       // no description
}

TEST(TakeTexts, WindowsTextsBecomePlaceholdersAndABrokenRecordIsRefused) {
  const std::string wmf = Wmf({WmfText(1, 2, "</text><b>")});
  const TakenTexts t = TakeWindowsTexts(wmf);
  ASSERT_EQ(t.texts.size(), 1u);
  EXPECT_EQ(t.texts[0].text, U"</text><b>");
  EXPECT_NE(t.metafile.find("AAAAAAAAAA"), std::string::npos);
  EXPECT_EQ(t.metafile.find('<'), std::string::npos);
  std::string broken = wmf;
  // Skips the placeable header, the file header and the two 10-byte window records to reach the
  // low byte of the size at 60. 0x7F is 127 words, or 254 bytes, while the file ends at 88.
  broken[22 + 18 + 10 + 10] = '\x7F';  // the text record's size: past the file
  EXPECT_THROW(TakeWindowsTexts(broken), Error);
}

TEST(EmfPens, AWidePenBecomesGeometricAndTheHeaderFollows) {
  LittleEndianBytes wide, thin, none;
  wide.U32(1).U32(0).I32(4).I32(0).U32(0x0000FF);
  thin.U32(2).U32(0).I32(1).I32(0).U32(0x0000FF);
  // Style 5 is the null pen, which draws nothing, so its width of 9 must not get it converted.
  none.U32(3).U32(5).I32(9).I32(0).U32(0x0000FF);
  const std::string emf = Emf({EmfRecord(38, wide.Bytes()), EmfRecord(38, thin.Bytes()), EmfRecord(38, none.Bytes())});
  const std::string out = WithGeometricPens(emf);
  // Only the first pen grows, from a record of 28 bytes to one of 52. Later records move by 24
  // bytes, and the total at offset 48 has to follow.
  ASSERT_EQ(out.size(), emf.size() + 24);
  EXPECT_EQ(U32(out, 48), out.size());
  EXPECT_EQ(U32(out, 88), 95u);              // EMR_EXTCREATEPEN
  EXPECT_EQ(U32(out, 88 + 28), 0x10000u);    // geometric, solid
  EXPECT_EQ(U32(out, 88 + 32), 4u);          // its width
  EXPECT_EQ(U32(out, 88 + 40), 0x0000FFu);   // its colour
  EXPECT_EQ(out.substr(88 + 52), emf.substr(88 + 28));  // the thin and the null pen as they were
  CheckEnhancedMetafile(out);
}

TEST(WmfHeader, TheLargestRecordIsBoundedByTheFile) {
  std::string wmf = Wmf({});
  // The largest record's size is 12 bytes into the file header and counts words. These bytes claim
  // 0x64000028 of them in a file of 66 bytes, so the answer is brought down to 33.
  wmf.replace(22 + 12, 4, std::string("\x28\x00\x00\x64", 4));
  const std::string out = WithBoundedRecordSize(wmf);
  EXPECT_EQ(U32(out, 22 + 12), wmf.size() / 2);
  EXPECT_EQ(WithBoundedRecordSize(Wmf({})), Wmf({}));
  EXPECT_THROW(WithBoundedRecordSize(wmf.substr(0, 30)), Error);
}

struct PixelCase {
  const char* name;
  std::uint32_t width, height;
  std::size_t pixelBytes;
  bool valid;
};

class PixelAnswer : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelAnswer, IsUsedOnlyWhenItAddsUp) {
  const PixelCase& c = GetParam();
  const std::string message = PixelHeader(c.width, c.height) + std::string(c.pixelBytes, '\x7F');
  if (!c.valid) {
    EXPECT_THROW(ReadPixelMessage(message), Error);
    return;
  }
  const PixelMessage m = ReadPixelMessage(message);
  EXPECT_EQ(m.width, c.width);
  EXPECT_EQ(m.height, c.height);
  // The pixels are not copied: the pointer leads into the message, which must outlive it.
  EXPECT_EQ(m.pixels, reinterpret_cast<const unsigned char*>(message.data()) + kPixelHeaderBytes);
}

// A valid answer carries width x height x 4 bytes, here 3 x 2 x 4 = 24. The rows no_width and
// side_beyond_8192 have matching byte counts, so only their sides can get them refused.
INSTANTIATE_TEST_SUITE_P(
    Answers, PixelAnswer,
    ::testing::Values(PixelCase{"three_by_two", 3, 2, 24, true}, PixelCase{"one_pixel_short", 3, 2, 20, false},
                      PixelCase{"one_pixel_more", 3, 2, 28, false}, PixelCase{"no_width", 0, 2, 0, false},
                      PixelCase{"side_beyond_8192", 8193, 1, 8193 * 4, false},
                      PixelCase{"beyond_the_pixel_limit", 8192, 8192, 0, false},
                      PixelCase{"header_only", 1, 1, 0, false}),
    [](const ::testing::TestParamInfo<PixelCase>& row) { return std::string(row.param.name); });

TEST(PixelAnswer, AnotherTagIsRefused) {
  std::string message = PixelHeader(1, 1) + std::string(4, '\0');
  // Size and byte count still agree, so the refusal can come only from the changed first byte.
  message[0] = '<';
  EXPECT_THROW(ReadPixelMessage(message), Error);
}

}  // namespace
