// Stands in for a helper that goes wrong, one way per argument, so that the containment can be
// seen to hold: echo (copies its input and exits 0), crash, hang, spin, flood, hog, quiet-hang
// (closes its output, then hangs), exit N.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "echo") {
    char buffer[4096];
    ssize_t n;
    while ((n = read(0, buffer, sizeof buffer)) > 0)
      if (write(1, buffer, std::size_t(n)) != n) return 1;
    return 0;
  }
  if (mode == "crash") std::raise(SIGSEGV);
  if (mode == "hang" || mode == "quiet-hang") {
    if (mode == "quiet-hang") close(1);
    for (;;) pause();
  }
  if (mode == "spin") {
    volatile unsigned long n = 0;
    for (;;) n = n + 1;
  }
  if (mode == "flood") {
    const std::string block(65536, 'x');
    for (;;)
      if (write(1, block.data(), block.size()) < 0) return 1;
  }
  if (mode == "hog") {
    // Touches every page, so that the memory is really asked for.
    std::vector<char*> blocks;
    for (;;) {
      char* p = static_cast<char*>(std::malloc(64 << 20));
      if (!p) return 42;  // the address-space limit said no
      std::memset(p, 1, 64 << 20);
      blocks.push_back(p);
    }
  }
  if (mode == "exit" && argc > 2) return std::atoi(argv[2]);
  return 2;
}
