// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "pictures/MetafileFonts.h"
#include "pictures/WmfToSvg.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

namespace fs = std::filesystem;

// Runs WmfToSvg on one small metafile with font folders of differing content, and expects an SVG
// when every installed face is there and an Error with exactly this text when a needed one is not.
// Each row fills its own temporary folder with links, so the installed folder is only read. The
// last test leaves the folder argument out. The fonts must be installed in kMetafileFontFolder, or
// the rows that link faces stop at their first assertion.
constexpr const char* kMissingFonts = "Metafile fonts are not installed (fonts-urw-base35)";

// A font folder made of links to the installed faces, leaving out those named in skipped.
struct FontFolderCase {
  const char* name;
  std::vector<std::string> skipped;
  bool linkAny;  // false: an empty folder
  bool renders;
};
// GoogleTest finds this by the type's namespace; without it a failing row would be printed as raw
// bytes instead of its name.
void PrintTo(const FontFolderCase& c, std::ostream* os) { *os << c.name; }

class MetafileFontsTest : public ::testing::TestWithParam<FontFolderCase> {
 protected:
  test::TempFolder dir_;
};

std::string Wmf() { return test::RedRectangleWmf(); }

TEST_P(MetafileFontsTest, RendersOnlyWithEveryFace) {
  const FontFolderCase& c = GetParam();
  if (c.linkAny) {
    ASSERT_TRUE(fs::is_directory(kMetafileFontFolder)) << kMetafileFontFolder << " is missing: " << kMissingFonts;
    for (const auto& entry : fs::directory_iterator(kMetafileFontFolder)) {
      const std::string file = entry.path().filename().string();
      // The whole file name is compared, extension included, so a misspelt entry in skipped would
      // leave the face linked and the row would fail as rendered.
      if (std::find(c.skipped.begin(), c.skipped.end(), file) == c.skipped.end())
        fs::create_symlink(entry.path(), dir_.Path() / file);
    }
  }
  if (c.renders) {
    const std::string svg = WmfToSvg(Wmf(), dir_.Path().string());
    EXPECT_NE(svg.find("<svg"), std::string::npos);
  } else {
    try {
      WmfToSvg(Wmf(), dir_.Path().string());
      ADD_FAILURE() << "rendered without the fonts";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), kMissingFonts);
    }
  }
}

// Two rows each lack a single face, which shows that one gap is enough to refuse; every_face shows
// that links serve as well as the files.
INSTANTIATE_TEST_SUITE_P(Folders, MetafileFontsTest,
                         ::testing::Values(FontFolderCase{"empty", {}, false, false},
                                           FontFolderCase{"no_sans", {"NimbusSans-Regular.t1"}, true, false},
                                           FontFolderCase{"no_symbols", {"StandardSymbolsPS.t1"}, true, false},
                                           FontFolderCase{"every_face", {}, true, true}),
                         [](const ::testing::TestParamInfo<FontFolderCase>& instance) {
                           return std::string(instance.param.name);
                         });

// The installed folder is the default, and a damaged picture is still reported as one.
TEST(MetafileFonts, InstalledFolderIsTheDefault) {
  EXPECT_NO_THROW(CheckMetafileFonts(kMetafileFontFolder));
  EXPECT_NE(WmfToSvg(Wmf()).find("<svg"), std::string::npos);
  try {
    WmfToSvg("not a metafile");
    ADD_FAILURE() << "a damaged metafile rendered";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Metafile is not valid");
  }
}

}  // namespace
}  // namespace veltrana
