// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The samples a trace steps along: every position the curve plot visits in a one-variable file,
// with each curve's value there, read once when the trace starts.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NumberTypes.h"

namespace veltrana {

struct TracedSamples {
  std::vector<Real6> X;                    // the positions, accumulated as the plot does
  std::vector<std::vector<Real6>> Values;  // Values[c][k]: curve c at X[k]
  int Curves() const { return static_cast<int>(Values.size()); }
  int Positions() const { return static_cast<int>(X.size()); }
};

// The positions that have a record for every curve; fails as the curve plot fails on the header.
TracedSamples ReadTracedSamples(const std::string& fileName);

// The position whose X is nearest to x (the first of two as near); -1 when there is none.
int NearestPosition(const TracedSamples& t, Extended x);

}  // namespace veltrana
