// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The two-variable file as the plain per-sample loop writes it, the reference of the writers that
// go by rows: the header, then every row, each value from `value(x, y)`; on a failure, the message.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "samplefile/SampleFileWriter.h"

namespace veltrana::test {

struct FileOutcome {
  std::vector<std::uint8_t> bytes;
  std::string error;
};

template <typename Value>
FileOutcome PerSampleSurfaceFile(const SampleRequest& q, Value value) {
  FileOutcome out;
  auto put = [&out](Real6 v) {
    std::uint8_t b[6];
    v.ToBytes(b);
    out.bytes.insert(out.bytes.end(), b, b + 6);
  };
  for (const Real6 v : {q.X.Min, q.X.Max, q.X.Del, q.Y.Min, q.Y.Max, q.Y.Del}) put(v);
  const Extended lines = (q.Y.Max - static_cast<Extended>(q.Y.Min)) / q.Y.Del;
  const std::int64_t ny = lines < -0.5L ? 1 : std::llrint(lines) + 1;
  try {
    Real6 x = q.X.Min;
    do {
      Real6 y = q.Y.Min;
      for (std::int64_t j = 0; j < ny; ++j) {
        put(value(x, y));
        y = Real6(y + q.Y.Del);
      }
      x = Real6(x + q.X.Del);
    } while (x <= q.X.Max + static_cast<Extended>(q.X.Del));
  } catch (const MathError& e) {
    out.error = e.what();
  }
  return out;
}

}  // namespace veltrana::test
