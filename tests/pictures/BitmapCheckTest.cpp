// SPDX-License-Identifier: GPL-2.0-or-later
// Bitmap files checked against their headers before the reader allocates or reads them.
#include <gtest/gtest.h>

#include <string>

#include "core/Errors.h"
#include "pictures/BitmapCheck.h"
#include "tests/support/PictureBytes.h"

namespace {

using namespace veltrana;
using namespace veltrana::test;

std::string Outcome(const std::string& file) {
  try {
    return PrepareBitmap(file) == file ? "unchanged" : "unpacked";
  } catch (const Error& e) {
    return e.what();
  }
}

std::string WithU32(std::string file, std::size_t at, std::uint32_t v) {
  LittleEndianBytes b;
  b.U32(v);
  return file.replace(at, 4, b.Bytes());
}

struct Case {
  const char* name;
  std::string file;
  std::string outcome;
};

class Bitmaps : public ::testing::TestWithParam<Case> {};

TEST_P(Bitmaps, AreCheckedAgainstTheirLength) { EXPECT_EQ(Outcome(GetParam().file), GetParam().outcome); }

const std::string kInvalid = "Bitmap image is not valid";
const std::string kFull = Bitmap24(200, 100);  // 60,054 bytes

INSTANTIATE_TEST_SUITE_P(
    Files, Bitmaps,
    ::testing::Values(
        Case{"complete", kFull, "unchanged"}, Case{"top_down", Bitmap24(20, -10), "unchanged"},
        Case{"first_half", kFull.substr(0, 30027), kInvalid},
        Case{"one_byte_short", kFull.substr(0, kFull.size() - 1), kInvalid},
        Case{"header_only", kFull.substr(0, 54), kInvalid},
        Case{"pixel_data_offset_past_the_end", WithU32(kFull, 10, 70000), kInvalid},
        Case{"too_large_for_the_limit", Bitmap24(6000, 6000).substr(0, 54),
             "Picture of 6000 x 6000 pixels is too large (the limit is 33554432 pixels)"},
        Case{"claims_4_billion_rows", WithU32(kFull.substr(0, 54), 22, 0x7FFFFFFF),
             "Picture of 200 x 2147483647 pixels is too large (the limit is 33554432 pixels)"},
        Case{"zero_width", WithU32(kFull, 18, 0), kInvalid}, Case{"zero_height", WithU32(kFull, 22, 0), kInvalid},
        Case{"unknown_compression", WithU32(kFull, 30, 4), kInvalid},
        Case{"two_bits_a_pixel", Bitmap8(8, 1, 0, {0, 0, 0, 0}, std::string(4, '\0'), 2), kInvalid},
        Case{"palette_of_300_colours", WithU32(PlainBitmap8(4, 4), 46, 300), kInvalid},
        Case{"not_a_bitmap", std::string("GIF89a and more than enough bytes for a header"), kInvalid},
        Case{"run_length_8_complete", Bitmap8(4, 2, 1, {0, 0xFF}, std::string("\x04\x01\x00\x00\x02\x01\x00\x01", 8)),
             "unpacked"},
        Case{"run_length_8_ends_early", Bitmap8(4, 2, 1, {0, 0xFF}, std::string("\x04\x01\x00\x00\x02", 5)), kInvalid},
        Case{"run_length_8_literal_past_the_end", Bitmap8(8, 1, 1, {0, 0xFF}, std::string("\x00\x08\x01\x01", 4)),
             kInvalid},
        Case{"run_length_4_complete", Bitmap8(4, 1, 2, {0, 0xFF}, std::string("\x04\x10\x00\x01", 4), 4), "unpacked"},
        Case{"run_length_top_down", Bitmap8(4, -2, 1, {0, 0xFF}, std::string("\x00\x01", 2)), kInvalid},
        Case{"run_length_8_at_4_bits", Bitmap8(4, 2, 1, {0, 0xFF}, std::string("\x00\x01", 2), 4), kInvalid}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// Pixels a run-length bitmap skips or never reaches take palette entry 0, in plain 8-bit rows
// bottom-up with a full palette.
TEST(RunLengthBitmap, UnpacksToPlainRowsWithSkippedPixelsAtEntryZero) {
  // Bottom row: two pixels of entry 1, then a move of one right and one up; second row: one
  // literal pixel of entry 2 at x = 3. The rest is never written.
  const std::string data("\x02\x01\x00\x02\x01\x01\x01\x02\x00\x01", 10);
  const std::string plain = PrepareBitmap(Bitmap8(5, 3, 1, {0x000000, 0x0000FF, 0x00FF00}, data));
  ASSERT_EQ(plain.substr(0, 2), "BM");
  const std::size_t offBits = 14 + 40 + 256 * 4;
  ASSERT_EQ(plain.size(), offBits + 8 * 3);  // rows of 5 padded to 8
  EXPECT_EQ(std::uint8_t(plain[28]), 8);     // bits a pixel
  EXPECT_EQ(std::uint8_t(plain[30]), 0);     // no compression
  const std::string rows = plain.substr(offBits);
  EXPECT_EQ(rows.substr(0, 5), std::string("\x01\x01\x00\x00\x00", 5));
  EXPECT_EQ(rows.substr(8, 5), std::string("\x00\x00\x00\x02\x00", 5));
  EXPECT_EQ(rows.substr(16, 5), std::string(5, '\0'));
  // The palette is the file's, followed by black.
  EXPECT_EQ(plain.substr(54 + 4, 4), std::string("\xFF\x00\x00\x00", 4));
  EXPECT_EQ(plain.substr(54 + 3 * 4, 4), std::string(4, '\0'));
}

}  // namespace
