// SPDX-License-Identifier: GPL-2.0-or-later
// Save Document and Open Document as commands of the window's model: a state saved and opened
// again, in a window that held something else, is the same window, without its trace and area.
#include <gtest/gtest.h>

#include "engine/AreaRequest.h"
#include "engine/DiagramCurves.h"
#include "engine/WindowCommands.h"
#include "engine/WindowDocument.h"

namespace veltrana {
namespace {

TEST(WindowDocumentTest, ASavedWindowOpensAsItWas) {
  WindowState s = StartedWindow();
  s.Params.CurveIndex = 6;
  s.Params.SearchMin = Real6(-1.0L);
  s.Params.XError = Real6(0.5L);
  s.Params.ValueX = Real6(1.5L);
  s.Params.ExtremumMethod = 1;
  s = CurveAdded(s, s.Params, SelectedCurve(s.Params, 1));
  s = Viewed(s, ViewRanges{{Real6(-1.0L), Real6(1.0L), Real6(1.0L)}, {Real6(-2.0L), Real6(2.0L), Real6(1.0L)}});
  s = AreaShown(s, s.Params);
  s.Trace = TraceMark{1, Real6(0.2L)};

  // Opened in a window that shows the surface page and a saved file.
  WindowState other = StartedWindow();
  other.ThePage = Page::XYZ;
  other.Params.CurrentFile = "mine.rlt";
  const WindowState opened =
      DocumentOpened(other, ParseDocument(DocumentText(DocumentOf(s)), other.Params));
  WindowState expected = s;
  expected.Params.Shading.reset();
  expected.Trace.reset();
  EXPECT_TRUE(SameWindow(opened, expected));
  EXPECT_FALSE(opened.Trace || opened.Params.Shading);
  EXPECT_EQ(opened.Params.SearchMin, s.Params.SearchMin);
  EXPECT_EQ(opened.Params.XError, s.Params.XError);
  EXPECT_EQ(opened.Params.ValueX, s.Params.ValueX);
  EXPECT_EQ(opened.Params.ExtremumMethod, 1);
  EXPECT_EQ(opened.Params.CurrentFile, "FN1001.rlt");
  EXPECT_TRUE(SampledByWindow(opened));
}

TEST(WindowDocumentTest, AnEmptyDiagramIsKeptAsTheSelectedCurve) {
  WindowState s = StartedWindow();
  s.Diagram.Curves.clear();
  const DiagramDocument d = DocumentOf(s);
  ASSERT_EQ(d.Diagram.Curves.size(), 1u);
  EXPECT_EQ(d.Diagram.Names(), StartDiagram(s.Params).Names());
}

}  // namespace
}  // namespace veltrana
