// SPDX-License-Identifier: GPL-2.0-or-later
// The table of picture formats: how a name's extension finds its row, the dialogs' filters and the
// lists the messages and the help show.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/PictureFormats.h"

namespace {

using namespace veltrana;

TEST(PictureFormats, AnExtensionFindsItsRowInEitherCase) {
  const struct {
    const char* name;
    const char* extension;
    const char* format;  // "" for none
  } cases[] = {
      {"a.png", "png", "png"},     {"dir/A.PnG", "PnG", "png"},  {"x.jpeg", "jpeg", "jpeg"}, {"x.JPG", "JPG", "jpeg"},
      {"a.b.svg", "svg", "svg"},   {"out", "", ""},              {"out.", "", ""},           {"dir.png/out", "", ""},
      {"out.png.", "", ""},        {"out.pngx", "pngx", ""},     {".bmp", "bmp", "bmp"},     {"-", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameExtension(c.name), c.extension) << c.name;
    const PictureFormatRow* row = PictureFormatOfName(c.name);
    EXPECT_EQ(row ? std::string(row->Name) : std::string(), c.format) << c.name;
  }
}

// An extension belongs to one row; names are lower case, and each row's first extension its name's
// or a spelling of it.
TEST(PictureFormats, EachExtensionHasOneRow) {
  std::set<std::string> seen;
  for (const PictureFormatRow& row : PictureFormats()) {
    EXPECT_EQ(&PictureFormatOf(row.Format), &row);
    EXPECT_EQ(PictureFormatNamed(row.Name), &row);
    EXPECT_FALSE(row.Extensions.front().empty()) << row.Name;
    for (std::string_view e : row.Extensions)
      if (!e.empty()) {
        EXPECT_TRUE(seen.insert(std::string(e)).second) << e;
      }
  }
  EXPECT_EQ(PictureFormatNamed("PNG"), nullptr);
}

TEST(PictureFormats, DialogFiltersAndLists) {
  EXPECT_EQ(DialogFilter(PictureUse::OpenDiagram),
            "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
            "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
  EXPECT_EQ(DialogFilter(PictureUse::SaveDiagram), "Bitmaps (*.bmp)|*.bmp");
  EXPECT_EQ(DialogFilter(PictureUse::Export),
            "PNG pictures (*.png)|*.png|SVG drawings (*.svg)|*.svg|Bitmaps (*.bmp)|*.bmp|PDF documents (*.pdf)|*.pdf");
  EXPECT_EQ(FormatNames(PictureUse::Export, "|"), "png|svg|bmp|pdf");
  EXPECT_EQ(FormatNamesInWords(PictureUse::Export, "", "or"), "png, svg, bmp or pdf");
  EXPECT_EQ(ExtensionsInWords(PictureUse::Picture, "or"), ".png or .bmp");
  EXPECT_EQ(ExtensionsInWords(PictureUse::SaveDiagram, "or"), ".bmp");
  EXPECT_EQ(ExtensionsInWords(PictureUse::OpenDiagram, "and"), ".bmp, .ico, .jpg, .jpeg, .emf and .wmf");
}

// What Save Diagram writes, Export writes and Open Diagram reads; picture writes pixels only.
TEST(PictureFormats, TheUsesNest) {
  for (const PictureFormatRow& row : PictureFormats()) {
    if (Serves(row, PictureUse::SaveDiagram)) {
      EXPECT_TRUE(Serves(row, PictureUse::Export) && Serves(row, PictureUse::OpenDiagram)) << row.Name;
    }
    if (Serves(row, PictureUse::Picture)) {
      EXPECT_TRUE(Serves(row, PictureUse::Export) && row.Kind == PictureKind::Raster) << row.Name;
    }
  }
  EXPECT_FALSE(PictureFormatsFor(PictureUse::SaveDiagram).empty());
}

}  // namespace
