// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Two-variable sample files for the plot tests: the header and the samples row by row, with the
// abscissas accumulated as Real6 exactly as the sampler does.
#include <functional>
#include <string>

#include "core/FloatOps.h"
#include "core/RecordFile.h"

namespace veltrana::test {

struct Grid {
  long double Xmin, Xmax, Xdel, Ymin, Ymax, Ydel;
};

// z(i, j, x, y) for row i and column j; rows 0 .. NX - 1 of NY samples, at most `limit` samples.
inline std::string WriteGrid(const std::string& path, const Grid& g,
                             const std::function<long double(int, int, long double, long double)>& z,
                             long long limit = -1) {
  RecordWriter w(path);
  for (const long double v : {g.Xmin, g.Xmax, g.Xdel, g.Ymin, g.Ymax, g.Ydel}) w.Write(Real6(v));
  const Real6 xdel(g.Xdel), ydel(g.Ydel);
  const auto nx = Round((Real6(g.Xmax) - Extended(Real6(g.Xmin))) / xdel) + 1;
  const auto ny = Round((Real6(g.Ymax) - Extended(Real6(g.Ymin))) / ydel) + 1;
  long long written = 0;
  Real6 x(g.Xmin);
  for (int i = 0; i < nx; ++i) {
    Real6 y(g.Ymin);
    for (int j = 0; j < ny; ++j) {
      if (limit >= 0 && written == limit) break;
      w.Write(Real6(z(i, j, x, y)));
      ++written;
      y = Real6(Extended(y) + ydel);
    }
    x = Real6(Extended(x) + xdel);
  }
  w.Commit();
  return path;
}

}  // namespace veltrana::test
