// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/MetafileConverter.h"

#include <unistd.h>

#include <climits>
#include <string>

#include "core/Errors.h"
#include "pictures/ContainedProcess.h"
#include "pictures/MetafileHelper.h"

namespace veltrana {

namespace helper = metafile_helper;

// Locates the helper program relative to the running executable, has it draw an open metafile
// under fixed limits, and turns the way it ended into a picture or an exception. The input size
// and the helper's presence are settled before any process starts. Output is parsed as pixels only
// after an exit with kDrawn.
std::string MetafileHelperPath() {
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  // readlink writes no terminating zero, so the string is built from the returned length.
  std::string dir(self, std::size_t(n));
  dir.erase(dir.rfind('/') + 1);
  // The program's own folder comes first, so a helper there wins over one at the configured
  // relative path.
  for (const std::string& candidate : {dir + helper::kProgram, dir + VELTRANA_HELPER_FROM_PROGRAMS + helper::kProgram})
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  return {};
}

DrawnMetafile DrawMetafileContained(MetafileKind kind, const ReadOnlyFile& file, WorkProgress* progress) {
  if (file.Size() > helper::kMaxInputBytes)
    throw RefusedError("File too large: " + std::to_string(file.Size()) + " bytes, the limit is " +
                       std::to_string(helper::kMaxInputBytes) + " bytes");
  const std::string program = MetafileHelperPath();
  if (program.empty())
    throw RefusedError(std::string("The metafile converter ") + helper::kProgram + " is not installed");
  const ContainedLimits limits{helper::kMemoryBytes, helper::kCpuSeconds, helper::kWallMilliseconds,
                               helper::kMaxOutputBytes};
  ContainedResult r = RunContained(program, {kind == MetafileKind::Enhanced ? "emf" : "wmf"}, file.Descriptor(),
                                   limits, progress);
  if (r.end == ContainedResult::End::Cancelled) throw WorkCancelled();
  if (r.end == ContainedResult::End::NotStarted)
    throw RefusedError(std::string("The metafile converter ") + helper::kProgram + " could not be started");
  if (r.end == ContainedResult::End::Exited && r.code == helper::kDrawn) {
    // The size is read before the message is moved into the result.
    const PixelMessage picture = ReadPixelMessage(r.output);
    return {std::move(r.output), picture.width, picture.height};
  }
  // The helper cuts its message to the same limit, so a longer or empty one is not shown and falls
  // through to the general error.
  if (r.end == ContainedResult::End::Exited && r.code == helper::kRefused && !r.output.empty() &&
      r.output.size() <= helper::kMaxMessageBytes)
    throw Error(r.output);
  // Also reached for exit codes other than kDrawn and kRefused, such as the helper's 3 for an
  // exception that is not an Error.
  throw Error("Metafile is not valid");
}

}  // namespace veltrana
