// SPDX-License-Identifier: GPL-2.0-or-later
// Enhanced metafiles checked record by record before the converter reads them.
#include <gtest/gtest.h>

#include <string>

#include "core/Errors.h"
#include "pictures/EmfCheck.h"
#include "tests/support/PictureBytes.h"

namespace {

using namespace veltrana;
using namespace veltrana::test;

// Builds small metafiles in memory, damages one field or length at a time, and compares what
// CheckEnhancedMetafile makes of them with the expected text. Outcome turns acceptance into
// "accepted" and an error into its message, so one string comparison covers both. The variants
// start from the same valid red rectangle and are made by WithU32, by inserting bytes into the
// header or by cutting the file short.
std::string Outcome(const std::string& file) {
  try {
    CheckEnhancedMetafile(file);
    return "accepted";
  } catch (const Error& e) {
    return e.what();
  }
}

// Overwrites four bytes in place, so the length and the later offsets stay as they were. It works
// on a copy, which lets calls be nested and keeps kGood unchanged for the other rows.
std::string WithU32(std::string file, std::size_t at, std::uint32_t v) {
  LittleEndianBytes b;
  b.U32(v);
  return file.replace(at, 4, b.Bytes());
}

// The red rectangle with its header grown to 108 bytes (no description, no pixel format).
std::string InLongerHeader() {
  std::string file = RedRectangleEmf();
  file.insert(88, std::string(20, '\0'));
  // After the insertion the header's own length at offset 4 and the file length at offset 48 must
  // both be brought up to date, or the file would no longer be consistent.
  return WithU32(WithU32(file, 4, 108), 48, std::uint32_t(file.size()));
}

struct Case {
  const char* name;
  std::string file;
  std::string outcome;
};

class Metafiles : public ::testing::TestWithParam<Case> {};

TEST_P(Metafiles, AreCheckedBeforeConversion) { EXPECT_EQ(Outcome(GetParam().file), GetParam().outcome); }

const std::string kInvalid = "Metafile is not valid";
const std::string kGood = RedRectangleEmf();  // records at 0, 88, 112, 124, 148

// The description's length in characters is at 60 and its offset at 64. Ten characters take 20
// bytes, so from 88 they end at 108, past an 88-byte header; an offset of 40 falls among the fixed
// fields. The pixel format's size and offset are at 88 and 92: 8 bytes from 104 end at 112, past
// the header of 108.
INSTANTIATE_TEST_SUITE_P(
    Files, Metafiles,
    ::testing::Values(Case{"complete", kGood, "accepted"}, Case{"longer_header", InLongerHeader(), "accepted"},
                      Case{"out_of_bounds_description", OutOfBoundsEmf(), kInvalid},
                      Case{"description_past_the_header", WithU32(WithU32(kGood, 60, 10), 64, 88), kInvalid},
                      Case{"description_inside_the_fixed_fields", WithU32(WithU32(kGood, 60, 2), 64, 40), kInvalid},
                      Case{"pixel_format_past_the_header", WithU32(WithU32(InLongerHeader(), 88, 8), 92, 104),
                           kInvalid},
                      Case{"no_end_record", kGood.substr(0, 148), kInvalid},
                      Case{"record_past_the_end", WithU32(kGood, 124 + 4, 400), kInvalid},
                      Case{"record_shorter_than_8", WithU32(kGood, 112 + 4, 4), kInvalid},
                      Case{"record_length_not_a_multiple_of_4", WithU32(kGood, 112 + 4, 14), kInvalid},
                      Case{"header_shorter_than_88", WithU32(kGood, 4, 84), kInvalid},
                      Case{"no_signature", WithU32(kGood, 40, 0), kInvalid},
                      Case{"not_a_header_first", WithU32(kGood, 0, 14), kInvalid},
                      Case{"cut_short_in_the_header", kGood.substr(0, 60), kInvalid},
                      Case{"empty", std::string(), kInvalid}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// A description that lies inside a longer header is accepted.
TEST(MetafileDescription, InsideTheHeaderIsAccepted) {
  std::string file = kGood;
  // Three letters and a closing zero at two bytes each take 8 bytes, so the header grows from 88
  // to 96 and the description, starting at 88, ends exactly where the header does.
  file.insert(88, std::string("V\0e\0l\0\0\0", 8));
  file = WithU32(WithU32(WithU32(WithU32(file, 4, 96), 48, std::uint32_t(file.size())), 60, 4), 64, 88);
  EXPECT_EQ(Outcome(file), "accepted");
}

}  // namespace
