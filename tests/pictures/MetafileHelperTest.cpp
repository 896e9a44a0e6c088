// SPDX-License-Identifier: GPL-2.0-or-later
// The metafile helper run as the program runs it: the SVG on a good file, the error's message (and
// exit 1) on a refused one, and the fonts' own message when libwmf's fonts are missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/ContainedProcess.h"
#include "pictures/MetafileHelper.h"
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
  std::string output;  // the whole output, or for "<svg" its start
};

class MetafileHelper : public ::testing::TestWithParam<Case> {};

TEST_P(MetafileHelper, AnswersByTheProtocol) {
  const Case& c = GetParam();
  const test::TempFolder folder;
  const std::string path = folder.File(c.name);
  std::ofstream(path, std::ios::binary) << c.file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const ContainedLimits limits{helper::kMemoryBytes, helper::kCpuSeconds, helper::kWallMilliseconds,
                               helper::kMaxSvgBytes};
  const ContainedResult r = RunContained(METAFILE_HELPER, c.arguments, fd, limits);
  ::close(fd);
  EXPECT_EQ(r.end, ContainedResult::End::Exited);
  EXPECT_EQ(r.code, c.code);
  if (c.output == "<svg")
    EXPECT_NE(r.output.find("<svg"), std::string::npos) << r.output.substr(0, 200);
  else
    EXPECT_EQ(r.output, c.output);
}

const std::string kInvalid = "Metafile is not valid";

INSTANTIATE_TEST_SUITE_P(
    Files, MetafileHelper,
    ::testing::Values(Case{"emf", {"emf"}, test::RedRectangleEmf(), helper::kConverted, "<svg"},
                      Case{"wmf", {"wmf"}, test::RedRectangleWmf(), helper::kConverted, "<svg"},
                      Case{"emf_read_out_of_bounds", {"emf"}, test::OutOfBoundsEmf(), helper::kRefused, kInvalid},
                      Case{"empty_wmf", {"wmf"}, std::string(), helper::kRefused, kInvalid},
                      Case{"wmf_without_its_fonts",
                           {"wmf", "/nonexistent"},
                           test::RedRectangleWmf(),
                           helper::kRefused,
                           "Metafile fonts are not installed (fonts-urw-base35)"},
                      Case{"unknown_kind", {"gif"}, std::string("GIF89a"), 2, std::string()}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
