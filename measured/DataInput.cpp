// SPDX-License-Identifier: GPL-2.0-or-later
#include "measured/DataInput.h"

#include <unistd.h>

#include <cerrno>

#include "core/Errors.h"
#include "core/ReadFile.h"

namespace veltrana {

namespace {

// Gets a data file's bytes and the names that messages and the legend give it; the path "-" means
// standard input to all three functions.
constexpr const char* kStandardInput = "standard input";

std::string ReadStandardInput(std::uint64_t limit) {
  constexpr std::uint64_t kPiece = 1 << 16;
  std::string bytes;
  // One byte past the limit tells a stream that is too large from one that just fits.
  while (bytes.size() <= limit) {
    // The loop condition keeps the size at or below the limit, so this is at least 1: with a limit
    // of 100 and 40 bytes held, 61 are asked for.
    const std::uint64_t left = limit + 1 - bytes.size();
    const std::size_t want = static_cast<std::size_t>(left < kPiece ? left : kPiece);
    const std::size_t start = bytes.size();
    bytes.resize(start + want);
    const ssize_t n = ::read(STDIN_FILENO, bytes.data() + start, want);
    if (n < 0) {
      // Takes back the room made for the failed read, so that a retry after EINTR appends straight
      // after the bytes already held.
      bytes.resize(start);
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    // A pipe may give fewer bytes than asked for; only a read of 0 ends the input.
    bytes.resize(start + static_cast<std::size_t>(n));
    if (n == 0) return bytes;
  }
  throw RefusedError("File too large: more than " + std::to_string(limit) + " bytes, the limit is " +
                     std::to_string(limit) + " bytes");
}

}  // namespace

std::string ReadDataBytes(const std::string& path, std::uint64_t limit) {
  if (path == "-") return ReadStandardInput(limit);
  return ReadWholeFile(path, limit);
}

std::string DataInputName(const std::string& path) { return path == "-" ? kStandardInput : path; }

std::string DataLegendName(const std::string& path) {
  if (path == "-") return kStandardInput;
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace veltrana
