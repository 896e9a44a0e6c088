// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli: the program's sampling, evaluation, analysis and drawing without its window.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>

#include "cli/Commands.h"
#include "core/Errors.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  veltrana-cli sample (--curve N | --surface N) [--coef A,B,...] [--sample-x MIN,MAX,DEL]\n"
    "                      [--sample-y MIN,MAX,DEL] -o FILE\n"
    "  veltrana-cli eval (--curve N | --surface N) [--coef A,B,...] --x X [--y Y]\n"
    "  veltrana-cli dump FILE --page XY|XYZ\n"
    "  veltrana-cli analyze zero|extremum|gold-section|inflection --curve N [options]\n"
#ifdef VELTRANA_CLI_RENDER
    "  veltrana-cli render FILE --page XY|XYZ [options] -o OUT\n"
    "  veltrana-cli picture FILE -o OUT.bmp|OUT.png\n"
#endif
    "N counts from 0 in the curve list (0..16) or the surface list (0..7).\n";

struct Subcommand {
  const char* name;
  int (*run)(const veltrana::cli::Args&);
};

constexpr Subcommand kSubcommands[] = {
    {"sample", veltrana::cli::RunSample}, {"eval", veltrana::cli::RunEval},
    {"dump", veltrana::cli::RunDump},     {"analyze", veltrana::cli::RunAnalyze},
#ifdef VELTRANA_CLI_RENDER
    // These need the toolkit, so they are only in the full build.
    {"render", veltrana::cli::RunRender},
    {"picture", veltrana::cli::RunPicture},
#endif
};

int Usage(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "veltrana-cli: %s\n", problem.c_str());
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage("no subcommand");
  const std::string name = argv[1];
  if (name == "--help" || name == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  for (const Subcommand& s : kSubcommands) {
    if (name != s.name) continue;
    try {
      const int code = s.run(veltrana::cli::Args(argv + 2, argv + argc));
      // Output that could not be written is a failure like any other, in the same words ("Disk
      // full" for a full disk) as when a file cannot be written.
      if (std::fflush(stdout) != 0 || std::ferror(stdout)) veltrana::ThrowOsError(errno != 0 ? errno : EIO);
      return code;
    } catch (const veltrana::cli::UsageError& e) {
      return Usage(e.what());
    } catch (const std::exception& e) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
  }
  return Usage("unknown subcommand '" + name + "'");
}
