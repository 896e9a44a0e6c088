// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli as shell users expect it: --version, SUBCOMMAND --help, --opt=value, a one-line usage
// error with a pointer to --help, errors that name the program and the file, "-" for the standard
// streams, and the typos people make. Each row is a command line, its exit status and the first
// line of what it prints (standard output when it succeeds, standard error when it fails).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/support/RunCli.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

namespace fs = std::filesystem;

struct ConventionCase {
  const char* name;
  const char* line;  // "CLI" stands for the program; every row starts from a folder holding c.rlt
  int exitCode;
  const char* first;  // the first line printed
};

std::ostream& operator<<(std::ostream& os, const ConventionCase& c) { return os << c.name; }

const ConventionCase kConventionCases[] = {
    {"Version", "CLI --version", 0, "veltrana-cli " VELTRANA_VERSION},
    {"ShortVersion", "CLI -V", 0, "veltrana-cli " VELTRANA_VERSION},
    {"Help", "CLI --help", 0, "usage:"},
    {"SubcommandHelp", "CLI sample --help", 0,
     "usage: veltrana-cli sample (--curve N | --curve-formula TEXT | --surface N | --surface-formula TEXT)"},
    {"SubcommandHelpAmongOptions", "CLI dump c.rlt -h", 0, "usage: veltrana-cli dump FILE --page XY|XYZ [-o CSV]"},
    {"HelpFitsInAHundredColumns", "CLI --help | awk 'length > 100' | wc -l", 0, "0"},
    {"SubcommandHelpFits",
     "for c in sample eval dump analyze functions; do CLI $c --help; done | awk 'length > 100' | wc -l", 0, "0"},
    {"HelpOntoAFullDevice", "CLI --help >/dev/full", 1, "veltrana-cli: standard output: Disk full"},
    {"OptionWithEquals", "CLI eval --curve=1 --coef=1,1,1 --x=-0.5", 0, "-0.5"},
    {"Functions", "CLI functions", 0, "--curve 0    Y=A-degr P(X)"},
    {"LastFunction", "CLI functions | tail -n 1", 0, "--surface 7  Padd  function"},
    // Usage errors: one line, then the pointer to --help (checked for every exit 2 below).
    {"NoSubcommand", "CLI", 2, "veltrana-cli: no subcommand"},
    {"UnknownSubcommand", "CLI smaple --curve 0", 2, "veltrana-cli: unknown subcommand 'smaple'"},
    {"CurveWithoutItsNumber", "CLI sample --curve -o a.rlt", 2, "veltrana-cli: option --curve needs a value"},
    {"EmptyCoefficient", "CLI sample --curve 0 --coef 1,,2 -o a.rlt", 2, "veltrana-cli: --coef: '' is not a number"},
    {"NoCoefficients", "CLI sample --curve 0 --coef '' -o a.rlt", 2, "veltrana-cli: --coef: '' is not a number"},
    {"BeyondReal6", "CLI eval --curve 0 --x 1e999", 2, "veltrana-cli: --x: '1e999': Floating point overflow"},
    {"NegativeTolerance", "CLI analyze zero --curve 0 --x-error -0.01", 2,
     "veltrana-cli: --x-error: a tolerance is 0 or more, not '-0.01'"},
    {"SearchMinAboveMax", "CLI analyze zero --curve 0 --min 3 --max 1", 2, "veltrana-cli: --min: 3 is above --max 1"},
    // Run-time errors name the program and the file, the run time's message last.
    {"MissingInput", "CLI dump nosuch.rlt --page XY", 1, "veltrana-cli: nosuch.rlt: File not found"},
    {"OutputFolderIsAFile", "CLI sample --curve 0 -o c.rlt/s.rlt", 1,
     "veltrana-cli: c.rlt/s.rlt: c.rlt is not a folder: File not found"},
    {"MissingCsvFolder", "CLI dump c.rlt --page XY -o no/c.csv", 1,
     "veltrana-cli: no/c.csv: the folder no does not exist: File not found"},
    {"RunTimeError", "CLI eval --curve 2 --coef 1,1 --x 89", 1, "veltrana-cli: Floating point overflow"},
    // "-" is standard output for -o and standard input for FILE.
    {"SampleToStandardOutput", "CLI sample --curve 0 -o - | cmp - c.rlt && echo same", 0, "same"},
    {"DumpFromStandardInput", "CLI dump - --page XY <c.rlt", 0, "x,y"},
    {"DumpOfAPipe", "cat c.rlt | CLI dump - --page XY | sed -n 2p", 0, "-2,1"},
    {"DumpToAFile", "CLI dump c.rlt --page XY -o c.csv && CLI dump c.rlt --page XY | cmp - c.csv && echo same", 0,
     "same"},
    {"DumpOfAnEmptyInput", "CLI dump - --page XY </dev/null", 1, "veltrana-cli: standard input: Read beyond end of file"},
    {"SampleOntoAFullDevice", "CLI sample --curve 0 -o - >/dev/full", 1, "veltrana-cli: standard output: Disk full"},
    {"MissingSampleFolder", "CLI sample --curve 0 -o /nonexistent/dir/out.rlt", 1,
     "veltrana-cli: /nonexistent/dir/out.rlt: the folder /nonexistent/dir does not exist: File not found"},
};

#ifdef VELTRANA_TEST_RENDER
// render and picture, built where the toolkit is.
const ConventionCase kRenderConventionCases[] = {
    {"FlagWithAValue", "CLI render c.rlt --page XY --no-linking=1 -o a.bmp", 2,
     "veltrana-cli: option --no-linking takes no value"},
    {"AxisMinAboveMax", "CLI render c.rlt --page XY --axis-x 2,-2,1 -o a.bmp", 2,
     "veltrana-cli: --axis-x: MIN is above MAX in '2,-2,1'"},
    {"ViewZero", "CLI render c.rlt --page XY --view 0 -o a.bmp", 2, "veltrana-cli: --view: expected 1, 2, 3 or 4, not '0'"},
    {"ViewWord", "CLI render c.rlt --page XY --view two -o a.bmp", 2,
     "veltrana-cli: --view: expected 1, 2, 3 or 4, not 'two'"},
    {"StandardOutputNeedsAFormat", "CLI render c.rlt --page XY -o -", 2,
     "veltrana-cli: -o -: give the kind of picture with --format bmp, png, svg or pdf"},
    {"MissingRenderInput", "CLI render nosuch.rlt --page XY -o a.png", 1, "veltrana-cli: nosuch.rlt: File not found"},
    {"MissingOutputFolder", "CLI render c.rlt --page XY -o /nonexistent/dir/out.png", 1,
     "veltrana-cli: /nonexistent/dir/out.png: the folder /nonexistent/dir does not exist: File not found"},
    {"RenderHelpFits", "for c in render picture; do CLI $c --help; done | awk 'length > 100' | wc -l", 0, "0"},
    {"RenderFromAndToStandardStreams", "CLI render - --page XY --format png -o - <c.rlt | head -c 4 | od -An -c", 0,
     " 211   P   N   G"},
    {"RenderSvgToStandardOutput", "CLI render c.rlt --page XY --format svg -o - | grep -c '<svg'", 0, "1"},
    {"PictureToStandardOutput", "CLI render c.rlt --page XY -o c.bmp && CLI picture c.bmp -o - | cmp - c.bmp && echo same",
     0, "same"},
    {"PdfToStandardOutput", "CLI render c.rlt --page XY --format pdf -o - | head -c 5", 0, "%PDF-"},
    {"DocumentWithAFileToo", "CLI render c.rlt --document d.vltd -o a.png", 2,
     "veltrana-cli: render --document: the document makes its own samples; give no FILE"},
    {"DocumentFixesThePage", "CLI render --document d.vltd --page XY -o a.png", 2,
     "veltrana-cli: --page: the document sets it; leave it out with --document"},
    {"MissingDocument", "CLI render --document nosuch.vltd -o a.png", 1, "veltrana-cli: nosuch.vltd: File not found"},
    {"DocumentThatIsASampleFile", "CLI render --document c.rlt -o a.png", 1,
     "veltrana-cli: c.rlt: Document is not JSON text: illegal value at byte 1"},
};
#endif

class CommandLineConventionsTest : public ::testing::TestWithParam<ConventionCase> {
 protected:
  void SetUp() override { ASSERT_EQ(test::RunShell(folder_, "CLI sample --curve 0 -o c.rlt").exitCode, 0); }
  test::TempFolder folder_;
};

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST_P(CommandLineConventionsTest, ExitStatusAndFirstLine) {
  const ConventionCase& c = GetParam();
  const test::CliRun r = test::RunShell(folder_, c.line);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
  EXPECT_EQ(FirstLine(c.exitCode == 0 ? r.out : r.err), c.first) << r.err;
  if (c.exitCode == 2) {
    EXPECT_EQ(r.err, std::string(c.first) + "\nTry 'veltrana-cli --help'\n");
  }
  // Nothing half-made is left by a command that fails: the folder holds the sample file alone.
  if (c.exitCode != 0) {
    for (const auto& entry : fs::directory_iterator(folder_.Path())) {
      EXPECT_EQ(entry.path().filename(), "c.rlt");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineConventionsTest, ::testing::ValuesIn(kConventionCases),
                         [](const auto& instance) { return std::string(instance.param.name); });
#ifdef VELTRANA_TEST_RENDER
INSTANTIATE_TEST_SUITE_P(Render, CommandLineConventionsTest, ::testing::ValuesIn(kRenderConventionCases),
                         [](const auto& instance) { return std::string(instance.param.name); });
#endif

// Standard input is bounded as a file is: more than the largest sample file is refused, not read on.
TEST(CommandLineStandardInputTest, EndlessInputIsRefused) {
  test::TempFolder folder;
  const test::CliRun r = test::RunShell(folder, "CLI dump - --page XY </dev/zero");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(FirstLine(r.err).rfind("veltrana-cli: standard input: File too large: more than ", 0), 0u) << r.err;
}

}  // namespace
}  // namespace veltrana
