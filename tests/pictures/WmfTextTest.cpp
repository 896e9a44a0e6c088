// SPDX-License-Identifier: GPL-2.0-or-later
// Windows metafile texts of every length a record can carry reach the rebuilt drawing whole: the
// converter once wrote stray memory for any text of 127 bytes or more.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pictures/MetafileText.h"
#include "pictures/SafeSvg.h"
#include "pictures/WmfHeader.h"
#include "pictures/WmfToSvg.h"
#include "tests/pictures/HostileBytes.h"

namespace veltrana {
namespace {

struct TextCase {
  const char* name;
  std::size_t bytes;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class WmfTextLength : public ::testing::TestWithParam<TextCase> {};

// The drawing's text of a metafile holding one text, taken out and put back as the helper does.
std::string DrawnSvg(const std::string& text) {
  TakenTexts taken = TakeWindowsTexts(WithBoundedRecordSize(test::Wmf({test::WmfText(2, 20, text)})));
  TextRestorer restorer(std::move(taken.texts));
  return SafeSvg(WmfToSvg(taken.metafile), restorer).toStdString();
}

TEST_P(WmfTextLength, IsDrawnWhole) {
  std::string text;
  for (std::size_t i = 0; i < GetParam().bytes; ++i) text += char('a' + i % 26);
  const std::string svg = DrawnSvg(text);
  const std::size_t at = svg.find(">" + text + "</text>");
  ASSERT_NE(at, std::string::npos) << svg.substr(0, 600);
  EXPECT_EQ(svg.find("<text", svg.find("<text") + 1), std::string::npos);  // one text, none of stray bytes
}

INSTANTIATE_TEST_SUITE_P(Lengths, WmfTextLength,
                         ::testing::Values(TextCase{"bytes_126", 126}, TextCase{"bytes_127", 127},
                                           TextCase{"bytes_128", 128}, TextCase{"bytes_1000", 1000},
                                           TextCase{"longest_a_record_counts", 65535}),
                         [](const ::testing::TestParamInfo<TextCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace veltrana
