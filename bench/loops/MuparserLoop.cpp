// SPDX-License-Identifier: GPL-2.0-or-later
// The double-precision yardstick for a typed formula: muparser evaluates
// A*exp(-X^2/B)*cos(C*X)+sqrt(abs(X)) (A = B = C = 1) at the 10 million abscissas a sample of
// -125 to 125 by 1e-4 visits (x from -125 by 2.5e-5, each step held as a Real6, as the writer
// steps it), holds each value as a Real6 and writes the 6-byte records through a buffered file.
// "one" evaluates a sample per call, "bulk" a block of abscissas per call (muparser's bulk mode;
// give it one thread, OMP_NUM_THREADS=1, to compare with one core). Time the whole process
// against `veltrana-cli sample` of the same formula on the same core.
//   bench_muparser_loop one|bulk FILE
#include <muParser.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Real6.h"

using namespace veltrana;

namespace {

constexpr std::size_t kBlock = 32768;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string mode = argv[1];
  if (mode != "one" && mode != "bulk") return 2;
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) return 1;
  std::vector<char> fileBuffer(1 << 16);
  std::setvbuf(out, fileBuffer.data(), _IOFBF, fileBuffer.size());

  // In bulk mode every variable is an array whose k-th element the k-th result takes, the
  // coefficients too (as constants they would be folded into the program).
  const bool bulk = mode == "bulk";
  std::vector<double> xs(kBlock), ys(kBlock), a(bulk ? kBlock : 1, 1.0), b(a), c(a);
  double x1 = 0;
  mu::Parser p;
  p.DefineVar("A", a.data());
  p.DefineVar("B", b.data());
  p.DefineVar("C", c.data());
  p.DefineVar("X", bulk ? xs.data() : &x1);
  p.SetExpr("A*exp(-X^2/B)*cos(C*X)+sqrt(abs(X))");

  // The step as the writer takes it: a quarter of the typed step held as a Real6.
  const Real6 step(Extended(Real6(1e-4L)) * 0.25L);
  const Extended limit = Extended(Real6(125.0L)) + step;
  std::vector<std::uint8_t> records(kBlock * 6);
  std::uint64_t samples = 0;
  Real6 x(-125.0L);
  bool more = true;
  try {
    while (more) {
      std::size_t n = 0;
      while (more && n < kBlock) {
        xs[n++] = x.Value();
        x = Real6(x + step);
        more = x <= limit;
      }
      if (bulk) {
        p.Eval(ys.data(), static_cast<int>(n));
      } else {
        for (std::size_t k = 0; k < n; ++k) {
          x1 = xs[k];
          ys[k] = p.Eval();
        }
      }
      for (std::size_t k = 0; k < n; ++k) Real6(ys[k]).ToBytes(&records[6 * k]);
      if (std::fwrite(records.data(), 6, n, out) != n) return 1;
      samples += n;
    }
  } catch (const mu::Parser::exception_type& e) {
    std::fprintf(stderr, "muparser: %s\n", e.GetMsg().c_str());
    return 1;
  }
  if (std::fclose(out) != 0) return 1;
  std::printf("%llu samples\n", static_cast<unsigned long long>(samples));
  return 0;
}
