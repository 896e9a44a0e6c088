// SPDX-License-Identifier: GPL-2.0-or-later
// The converters' SVG as the helper rebuilds it before drawing: references leave the drawing
// never, only drawing elements pass, polylines are unfilled, and nesting is bounded.
#include <gtest/gtest.h>

#include <string>

#include "core/Errors.h"
#include "pictures/SafeSvg.h"

namespace {

using namespace veltrana;

// An Error thrown by SafeSvg passes straight through, which RefusesWhatIsNoDrawing relies on. The
// restorer is built from an empty list, as these documents need no text put back.
std::string Rebuilt(const std::string& svg) {
  TextRestorer none({});
  return SafeSvg(svg, none).toStdString();
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Both kept and dropped are plain substrings looked for in the whole output. Neither may be empty:
// find("") succeeds at 0, so an empty kept would pass for nothing and an empty dropped would fail
// its row.
struct Case {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string svg;
  std::string kept;     // what passes
  std::string dropped;  // what does not
};

class SafeSvgCase : public ::testing::TestWithParam<Case> {};

TEST_P(SafeSvgCase, KeepsTheDrawingAndDropsTheRest) {
  const Case& c = GetParam();
  const std::string out = Rebuilt(c.svg);
  EXPECT_TRUE(Has(out, c.kept)) << out;
  EXPECT_FALSE(Has(out, c.dropped)) << out;
}

// Left unclosed, so that each document adds its own content and end tag. The raw strings need the
// x delimiter because contents such as url(#p)" hold the two characters that would end a plain raw
// string.
const std::string kOpen = R"x(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)x";

INSTANTIATE_TEST_SUITE_P(
    Documents, SafeSvgCase,
    ::testing::Values(
        Case{"local_picture", kOpen + R"x(<image xlink:href="/etc/passwd"/></svg>)x", "<image", "passwd"},
        Case{"held_picture", kOpen + R"x(<image xlink:href="data:image/png;base64,AA"/></svg>)x",
             R"x(xlink:href="data:image/png;base64,AA")x", "passwd"},
        Case{"picture_of_another_kind", kOpen + R"x(<image href="data:text/html;base64,AA"/></svg>)x", "<image",
             "data:text"},
        Case{"reference_into_another_file", kOpen + R"x(<use xlink:href="other.svg#a"/><use xlink:href="#b"/></svg>)x",
             R"x(xlink:href="#b")x", "other.svg"},
        Case{"style_sheet", kOpen + R"x(<style>@import url(x.css);</style><rect/></svg>)x", "<rect", "import"},
        Case{"address_in_a_fill", kOpen + R"x(<rect fill="url(http://x/p)"/><rect fill="url(#p)"/></svg>)x",
             R"x(fill="url(#p)")x", "x/p"},
        Case{"filled_polyline", kOpen + R"x(<polyline points="0,0 9,9" fill="black" style="fill:red"/></svg>)x",
             R"x(fill="none")x", R"x(style="fill:red")x"},
        Case{"foreign_element", kOpen + R"x(<foreignObject><p>hi</p></foreignObject><rect/></svg>)x", "<rect",
             "foreignObject"}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

TEST(SafeSvg, RefusesWhatIsNoDrawing) {
  std::string deep = kOpen;
  // The tags balance, so depth is the one thing wrong here: 2000 groups inside the svg element
  // make 2001 levels.
  for (int i = 0; i < 2000; ++i) deep += "<g>";
  for (int i = 0; i < 2000; ++i) deep += "</g>";
  deep += "</svg>";
  for (const std::string& svg : {deep, std::string("<html/>"), kOpen + "<rect>"})
    EXPECT_THROW(Rebuilt(svg), Error) << svg.substr(0, 40);
  // The counterpart: a little nesting must still pass.
  std::string shallow = kOpen + "<g><g><rect/></g></g></svg>";
  EXPECT_TRUE(Has(Rebuilt(shallow), "<rect"));
}

}  // namespace
