// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/CurveTrace.h"

#include <cmath>

#include "core/RecordFile.h"
#include "samplefile/SampleHeader.h"

namespace veltrana {

TracedSamples ReadTracedSamples(const std::string& fileName) {
  RecordReader reader(fileName);
  const OneVariableHeader h = ReadOneVariableHeader(reader);
  const auto n = static_cast<std::uint64_t>(h.CurveCount);
  const std::uint64_t records = reader.RecordCount();
  TracedSamples t;
  t.Values.resize(n);
  Real6 x = h.Xmin;
  reader.Seek(4);
  // The first position is visited whatever the header says, as the plot visits it.
  for (std::uint64_t k = 0; 4 + (k + 1) * n <= records; ++k) {
    if (k > 0 && static_cast<Extended>(x) > static_cast<Extended>(h.Xmax)) break;
    t.X.push_back(x);
    for (std::uint64_t c = 0; c < n; ++c) t.Values[c].push_back(reader.Read());
    const Real6 next(x + h.Step);
    if (next == x) break;  // a step too small to move on
    x = next;
  }
  return t;
}

int NearestPosition(const TracedSamples& t, Extended x) {
  int best = -1;
  Extended distance = 0;
  for (int k = 0; k < t.Positions(); ++k) {
    const Extended d = std::fabs(static_cast<Extended>(t.X[static_cast<std::size_t>(k)]) - x);
    if (best < 0 || d < distance) {
      best = k;
      distance = d;
    }
  }
  return best;
}

}  // namespace veltrana
