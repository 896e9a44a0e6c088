// SPDX-License-Identifier: GPL-2.0-or-later
// The bare loop a dump of a one-curve sample file is measured against: the file read in large
// blocks, each abscissa stepped as the readers step it and each value decoded, both written with
// the shortest digits that read back, into a buffer handed to standard output in large pieces.
//   bench_csv_loop FILE > CSV
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/Real6.h"

using namespace veltrana;

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) return 1;
  std::vector<std::uint8_t> block(6 * 65536);
  std::vector<char> out(1 << 16);
  std::size_t used = 0;
  auto flush = [&] {
    std::fwrite(out.data(), 1, used, stdout);
    used = 0;
  };
  std::size_t got = std::fread(block.data(), 1, 4 * 6, in);
  if (got != 24) return 1;
  const Real6 xmin = Real6::FromBytes(&block[0]), xmax = Real6::FromBytes(&block[6]),
              step = Real6::FromBytes(&block[12]);
  std::fputs("x,y\n", stdout);
  Real6 x = xmin;
  bool more = true;
  while (more && (got = std::fread(block.data(), 1, block.size(), in)) >= 6) {
    for (std::size_t k = 0; k + 6 <= got; k += 6) {
      if (used + 64 > out.size()) flush();
      char* p = out.data() + used;
      p = std::to_chars(p, out.data() + out.size(), x.Value()).ptr;
      *p++ = ',';
      p = std::to_chars(p, out.data() + out.size(), Real6::FromBytes(&block[k]).Value()).ptr;
      *p++ = '\n';
      used = static_cast<std::size_t>(p - out.data());
      x = Real6(x + step);
      if (!(x <= xmax)) {
        more = false;
        break;
      }
    }
  }
  flush();
  std::fclose(in);
  return 0;
}
