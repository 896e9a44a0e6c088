// SPDX-License-Identifier: GPL-2.0-or-later
// The metafile helper run as the program runs it: the drawing's pixels on a good file, the error's
// message (and exit 1) on a refused one, and the fonts' own message when libwmf's fonts are missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/ContainedProcess.h"
#include "pictures/MetafileHelper.h"
#include "pictures/PixelMessage.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace veltrana;
namespace fs = std::filesystem;
namespace helper = veltrana::metafile_helper;

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  std::string file;
  int code;
  std::string output;  // the whole output; empty for a drawing, which is checked as pixels
  std::uint32_t width = 0, height = 0;
  bool whiteCorner = false;  // libwmf stretches a drawing's extents over the whole picture
};

// The pixel at (x, y) of a well-formed drawing, as 0xRRGGBB.
std::uint32_t PixelAt(const std::string& message, std::uint32_t x, std::uint32_t y) {
  const PixelMessage m = ReadPixelMessage(message);
  const unsigned char* p = m.pixels + (std::size_t(y) * m.width + x) * 4;
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
}

class MetafileHelper : public ::testing::TestWithParam<Case> {};

TEST_P(MetafileHelper, AnswersByTheProtocol) {
  const Case& c = GetParam();
  const test::TempFolder folder;
  const std::string path = folder.File(c.name);
  std::ofstream(path, std::ios::binary) << c.file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const ContainedLimits limits{helper::kMemoryBytes, helper::kCpuSeconds, helper::kWallMilliseconds,
                               helper::kMaxOutputBytes};
  const ContainedResult r = RunContained(METAFILE_HELPER, c.arguments, fd, limits);
  ::close(fd);
  EXPECT_EQ(r.end, ContainedResult::End::Exited);
  EXPECT_EQ(r.code, c.code);
  if (c.code != helper::kDrawn) {
    EXPECT_EQ(r.output, c.output);
    return;
  }
  // The red rectangle (10, 10)-(90, 40) on white.
  const PixelMessage m = ReadPixelMessage(r.output);
  EXPECT_EQ(m.width, c.width);
  EXPECT_EQ(m.height, c.height);
  EXPECT_EQ(PixelAt(r.output, 50, 25), 0xFF0000u);
  if (c.whiteCorner) {
    EXPECT_EQ(PixelAt(r.output, 95, 45), 0xFFFFFFu);
  }
}

const std::string kInvalid = "Metafile is not valid";

INSTANTIATE_TEST_SUITE_P(
    Files, MetafileHelper,
    ::testing::Values(Case{"emf", {"emf"}, test::RedRectangleEmf(), helper::kDrawn, "", 99, 49, true},
                      Case{"wmf", {"wmf"}, test::RedRectangleWmf(), helper::kDrawn, "", 100, 50},
                      Case{"emf_read_out_of_bounds", {"emf"}, test::OutOfBoundsEmf(), helper::kRefused, kInvalid},
                      Case{"empty_wmf", {"wmf"}, std::string(), helper::kRefused, kInvalid},
                      Case{"wmf_without_its_fonts",
                           {"wmf", "/nonexistent"},
                           test::RedRectangleWmf(),
                           helper::kRefused,
                           "Metafile fonts are not installed (fonts-urw-base35)"},
                      Case{"unknown_kind", {"gif"}, std::string("GIF89a"), 2, std::string()}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

}  // namespace
