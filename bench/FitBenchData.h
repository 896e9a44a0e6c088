// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The measured points the fit benchmarks fit: a Gaussian on a linear background,
//   y = A*exp(-((X-B)/C)^2/2) + D + E*X   with A = 5, B = 4, C = 0.8, D = 1, E = 0.3,
// at X = 0, 0.0001, ..., 9.9999 (100000 points), plus noise of standard deviation 0.05: the sum of
// twelve uniform numbers on [0, 1) less 6 (mean 0, variance 1, nearly normal) times 0.05, the
// uniform numbers the top 53 bits of splitmix64 seeded with 34. Rows "x y", x with 4 decimals and y
// with 6, so the same text every run.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace veltrana::bench {

constexpr int kFitBenchPoints = 100000;
constexpr const char* kFitBenchFormula = "A*exp(-((X-B)/C)^2/2)+D+E*X";
// Where the fits start: each coefficient off its true value, the peak a quarter width aside.
constexpr double kFitBenchStart[5] = {4, 3.8, 1, 0.5, 0.2};

class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t state_;
};

inline std::string FitBenchDataText() {
  SplitMix64 random(34);
  std::string text = "# x y: a Gaussian on a linear background with noise\n";
  text.reserve(static_cast<std::size_t>(kFitBenchPoints) * 20);
  char buffer[64];
  for (int i = 0; i < kFitBenchPoints; ++i) {
    const double x = i / 10000.0;
    const double u = (x - 4) / 0.8;
    double noise = -6;
    for (int k = 0; k < 12; ++k) noise += random.Uniform();
    const double y = 5 * std::exp(-u * u / 2) + 1 + 0.3 * x + 0.05 * noise;
    char* end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 4).ptr;
    *end++ = ' ';
    end = std::to_chars(end, buffer + sizeof buffer, y, std::chars_format::fixed, 6).ptr;
    *end++ = '\n';
    text.append(buffer, end);
  }
  return text;
}

}  // namespace veltrana::bench
