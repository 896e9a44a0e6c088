// SPDX-License-Identifier: GPL-2.0-or-later
// Stands in for a helper that goes wrong, one way per argument, so that the containment can be
// seen to hold: echo (copies its input and exits 0), crash, hang, spin, flood, hog, quiet-hang
// (closes its output, then hangs), exit N, refuse (a refusal's message, exit 1), write-file (tries
// to write a temporary file; exit 0 when the write fails, 1 when it succeeds), "pixels W H N" (a
// drawing's header for W x H pixels followed by N bytes, exit 0). Called as the metafile helper is
// (emf or wmf), it takes the way from MISBEHAVE in its environment.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if ((mode == "emf" || mode == "wmf") && std::getenv("MISBEHAVE")) mode = std::getenv("MISBEHAVE");
  if (mode == "refuse") {
    const std::string message = "Metafile fonts are not installed (fonts-urw-base35)";
    return write(1, message.data(), message.size()) == ssize_t(message.size()) ? 1 : 3;
  }
  if (mode == "echo") {
    char buffer[4096];
    ssize_t n;
    while ((n = read(0, buffer, sizeof buffer)) > 0)
      if (write(1, buffer, std::size_t(n)) != n) return 1;
    return 0;
  }
  if (mode == "write-file") {
    char path[] = "/tmp/veltrana-misbehaving-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return 2;
    unlink(path);
    const bool written = write(fd, "x", 1) == 1;
    close(fd);
    return written ? 1 : 0;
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
  unsigned width = 0, height = 0;
  unsigned long bytes = 0;
  if (std::sscanf(mode.c_str(), "pixels %u %u %lu", &width, &height, &bytes) == 3) {
    std::string message = "VPX1";
    for (const unsigned v : {width, height})
      for (int i = 0; i < 4; ++i) message += char(v >> (8 * i) & 0xFF);
    message.append(bytes, '\x80');
    return write(1, message.data(), message.size()) == ssize_t(message.size()) ? 0 : 3;
  }
  if (mode == "exit" && argc > 2) return std::atoi(argv[2]);
  return 2;
}
