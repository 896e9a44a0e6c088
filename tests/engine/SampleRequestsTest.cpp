// SPDX-License-Identifier: GPL-2.0-or-later
// The sample request the working parameters make: the page's own function and coefficients.
#include "engine/SampleRequests.h"

#include <gtest/gtest.h>

namespace veltrana {
namespace {

// The curve and surface sides get different values (index 6 against 3, first coefficient 7 against
// 9), so a request that takes a field from the wrong page cannot pass by coincidence.
WorkingParameters Distinct() {
  WorkingParameters p = DefaultParameters();
  p.CurveIndex = 6;
  p.SurfaceIndex = 3;
  p.CurveCoefficients[0] = Real6(7);
  p.SurfaceCoefficients[0] = Real6(9);
  // Ranges are given as Min, Max, Del. These values are exact in binary, so the tests can compare
  // them with EXPECT_EQ.
  p.SampleX = {Real6(-1), Real6(1), Real6(0.5L)};
  p.SampleY = {Real6(0), Real6(4), Real6(2)};
  return p;
}

TEST(SampleRequestsTest, CurvePageTakesTheCurve) {
  const SampleRequest r = SampleRequestFor(Page::XY, Distinct());
  EXPECT_EQ(r.Layout, Page::XY);
  EXPECT_EQ(r.FunctionIndex, 6);
  EXPECT_EQ(r.FunctionCoefficients[0].Value(), 7.0);
  EXPECT_EQ(r.X.Del.Value(), 0.5);
}

TEST(SampleRequestsTest, SurfacePageTakesTheSurfaceAndBothRanges) {
  const SampleRequest r = SampleRequestFor(Page::XYZ, Distinct());
  EXPECT_EQ(r.Layout, Page::XYZ);
  EXPECT_EQ(r.FunctionIndex, 3);
  EXPECT_EQ(r.FunctionCoefficients[0].Value(), 9.0);
  EXPECT_EQ(r.X.Min.Value(), -1.0);
  EXPECT_EQ(r.Y.Max.Value(), 4.0);
  EXPECT_EQ(r.Y.Del.Value(), 2.0);
}

}  // namespace
}  // namespace veltrana
