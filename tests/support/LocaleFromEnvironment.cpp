// SPDX-License-Identifier: GPL-2.0-or-later
// Linked into a test that runs a second time under a locale with a decimal comma: the process
// takes the environment's locale, as the window does, before any test starts. Where the
// environment names one in VELTRANA_TEST_LOCALE, the run stops unless that locale is in force, so
// that the second run cannot pass by quietly running in the C locale.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const bool kLocaleTaken = [] {
  std::setlocale(LC_ALL, "");
  const char* wanted = std::getenv("VELTRANA_TEST_LOCALE");
  if (wanted && *wanted) {
    const char* now = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_ALL, wanted) || std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
      std::fprintf(stderr, "the locale %s is not in force (LC_NUMERIC is %s)\n", wanted, now ? now : "unset");
      std::exit(3);
    }
  }
  return true;
}();

}  // namespace
