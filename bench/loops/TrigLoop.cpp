// SPDX-License-Identifier: GPL-2.0-or-later
// One pass of 10 million A sin(B x + C) samples on one core, x from -125 by 2.5e-5 as the writer
// steps it, every value held as a Real6: "library" calls sinl itself, as a bare loop would,
// "catalogue" the catalogue's function. Both print a checksum of the bytes, which must agree; time
// the two whole processes side by side (/usr/bin/time, or any timer of whole runs).
//   bench_trig_loop library|catalogue|tan-library|tan-catalogue|sec-library|sec-catalogue [A B C]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/FloatOps.h"
#include "functions/CurveFunctions.h"

using namespace veltrana;

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "catalogue";
  Coefficients c{};
  c[0] = Real6(argc > 2 ? std::strtold(argv[2], nullptr) : 1.0L);
  c[1] = Real6(argc > 3 ? std::strtold(argv[3], nullptr) : 1.0L);
  c[2] = Real6(argc > 4 ? std::strtold(argv[4], nullptr) : 0.0L);
  const Real6 step(2.5e-5L);
  const Extended limit = Extended(Real6(125.0L)) + step;
  std::uint64_t hash = 1469598103934665603ull, samples = 0;
  auto take = [&](Real6 v) {
    std::uint8_t b[6];
    v.ToBytes(b);
    for (const std::uint8_t byte : b) hash = (hash ^ byte) * 1099511628211ull;
    ++samples;
  };
  // The path is chosen once, so that the loop holds only what is timed.
  Real6 (*f)(const Coefficients&, Real6) = SinCurve;
  if (mode == "library")
    f = [](const Coefficients& k, Real6 x) { return Real6(k[0] * std::sin(k[1] * x + k[2])); };
  else if (mode == "tan-library")
    f = [](const Coefficients& k, Real6 x) {
      const Extended u = Real6(k[1] * x + k[2]);
      return Real6(Divide(k[0] * std::sin(u), std::cos(u)));
    };
  else if (mode == "sec-library")
    f = [](const Coefficients& k, Real6 x) { return Real6(Divide(k[0], Real6(std::cos(k[1] * x + k[2])))); };
  else if (mode == "tan-catalogue")
    f = TanCurve;
  else if (mode == "sec-catalogue")
    f = SecCurve;
  Real6 x(-125.0L);
  do {
    take(f(c, x));
    x = Real6(x + step);
  } while (x <= limit);
  std::printf("%llu samples, checksum %016llx\n", static_cast<unsigned long long>(samples),
              static_cast<unsigned long long>(hash));
  return 0;
}
