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

// Runs veltrana-cli command lines through a shell and checks what a user would see of each. Two
// tables of rows feed one parameterized test, the second only in builds that define
// VELTRANA_TEST_RENDER. For each row the fixture first samples curve 0 into c.rlt in a folder of
// its own, then the test body runs the row's line there and compares status and text. The expected
// status steers the checks: it picks the stream to compare, asks for the whole of standard error
// on a usage error, and for a clean folder after a failure. A separate test at the end feeds
// endless input and needs no sample file.
struct ConventionCase {
  // Becomes the last part of the test's name, so it must be unique within its table and hold only
  // letters, digits and underscores: "Version" runs as
  // Cases/CommandLineConventionsTest.ExitStatusAndFirstLine/Version.
  const char* name;
  // Shell text, so quotes, pipes and redirections work. By default a pipeline reports the status
  // of its last command: a row ending in "| sed -n 2p" tests the text that comes through, and the
  // program's own status only where CLI comes last.
  const char* line;  // "CLI" stands for the program; every row starts from a folder holding c.rlt
  // Also selects the checks: 0 compares standard output, anything else standard error; 2 compares
  // the whole of standard error, and any status but 0 requires that the folder holds no new entry.
  int exitCode;
  // Written without its newline. For exit status 2 it has to be the complete message, since the
  // test appends the pointer to --help and compares everything.
  const char* first;  // the first line printed
};

// GoogleTest prints a parameter through this operator when it describes a test; without it the
// struct would be shown as raw bytes. It has to stay in the namespace of ConventionCase to be
// found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const ConventionCase& c) { return os << c.name; }

// Rows that need a second folder save the status in s before rmdir and exit with it: rmdir would
// otherwise replace the status, and a folder left behind would fail the check made after a failing
// command. Rows that succeed may leave files such as m.rlt. In dumps "sed -n 2p" skips the heading
// "x,y" and takes the first sample: CurvesInTheirOrder expects "-2,1,-4", which is X = -2, then A
// = 1, then A*X = 2 * -2. FormulaThatLooksLikeHelp gives the eighth coefficient, H, the value 3,
// so the formula -h yields -3 instead of the help text.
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
    // Options as GNU tools take them.
    {"AbbreviatedVersion", "CLI --vers", 0, "veltrana-cli " VELTRANA_VERSION},
    {"AbbreviatedOptions", "CLI eval --curve-f 'A*X' --co 2 --x 3", 0, "6"},
    {"AbbreviatedWithEquals", "CLI eval --surface-f='X*Y' --x=2 --y=-3", 0, "-6"},
    {"AbbreviatedHelp", "CLI dump --he", 0, "usage: veltrana-cli dump FILE --page XY|XYZ [-o CSV]"},
    {"ValueJoinedToAShortOption", "CLI sample --curve 0 -os.rlt && cmp s.rlt c.rlt && echo same", 0, "same"},
    {"HelpBeforeVersion", "CLI -hV", 0, "usage:"},
    {"VersionBeforeHelp", "CLI -Vh", 0, "veltrana-cli " VELTRANA_VERSION},
    {"NegativeValue", "CLI eval --curve 1 --coef 1,1,1 --x -1", 0, "-1"},
    {"NegativeValueWithEquals", "CLI eval --curve 1 --coef 1,1,1 --x=-1", 0, "-1"},
    {"NegativeValueAfterAShortOption", "CLI eval --curve-formula -X --x -2", 0, "2"},
    {"FormulaThatLooksLikeHelp", "CLI eval --curve-formula -h --coef 0,0,0,0,0,0,0,3 --x 1", 0, "-3"},
    {"DoubleDashEndsOptions", "cp c.rlt ./-c.rlt && CLI dump --page XY -- -c.rlt | sed -n 2p", 0, "-2,1"},
    {"CurvesInTheirOrder",
     "CLI sample --curve-formula A --coef 1 --curve-f 'A*X' --coef 2 -o m.rlt && CLI dump m.rlt --page XY | sed -n 2p",
     0, "-2,1,-4"},
    {"Functions", "CLI functions", 0, "--curve 0    Y=A-degr P(X)"},
    {"LastFunction", "CLI functions | tail -n 1", 0, "--surface 7  Padd  function"},
    // Usage errors: one line, then the pointer to --help (checked for every exit 2 below).
    {"NoSubcommand", "CLI", 2, "veltrana-cli: no subcommand"},
    {"UnknownSubcommand", "CLI smaple --curve 0", 2, "veltrana-cli: unknown subcommand 'smaple'"},
    {"CurveWithoutItsNumber", "CLI sample --curve -o a.rlt", 2, "veltrana-cli: option --curve needs a value"},
    {"CurveBeforeAnAbbreviation", "CLI sample --curve --co 1 -o a.rlt", 2, "veltrana-cli: option --curve needs a value"},
    {"OutputWithoutItsName", "CLI sample --curve 0 -o", 2, "veltrana-cli: option -o needs a value"},
    {"AmbiguousAbbreviation", "CLI eval --cur 6 --x 1", 2,
     "veltrana-cli: option --cur is ambiguous: --curve or --curve-formula"},
    {"AmbiguousAmongMany", "CLI eval --c 6 --x 1", 2,
     "veltrana-cli: option --c is ambiguous: --curve, --curve-formula or --coef"},
    {"AmbiguousWithEquals", "CLI eval --surface=0 --x 1 --y=1 --s=2", 2,
     "veltrana-cli: option --s is ambiguous: --surface or --surface-formula"},
    {"UnknownLongOption", "CLI eval --curve 1 --z 1", 2, "veltrana-cli: unknown option --z"},
    {"UnknownOptionWithEquals", "CLI eval --curve 1 --zz=1", 2, "veltrana-cli: unknown option --zz"},
    {"UnknownProgramOption", "CLI --frobnicate", 2, "veltrana-cli: unknown option --frobnicate"},
    {"HelpWithAValue", "CLI --help=all", 2, "veltrana-cli: option --help takes no value"},
    {"VersionWithAValue", "CLI --vers=1", 2, "veltrana-cli: option --vers takes no value"},
    {"UnknownLetterInAWord", "CLI dump c.rlt --page XY -xyz", 2, "veltrana-cli: unknown option -xyz"},
    {"UnknownLetterAlone", "CLI dump c.rlt --page XY -x", 2, "veltrana-cli: unknown option -x"},
    {"NoOutputName", "CLI sample --curve 0 -o ''", 2, "veltrana-cli: -o: no file was named"},
    {"NoInputName", "CLI dump '' --page XY", 2, "veltrana-cli: no file was named to read"},
    {"EmptyCoefficient", "CLI sample --curve 0 --coef 1,,2 -o a.rlt", 2, "veltrana-cli: --coef: '' is not a number"},
    {"NoCoefficients", "CLI sample --curve 0 --coef '' -o a.rlt", 2, "veltrana-cli: --coef: '' is not a number"},
    {"BeyondReal6", "CLI eval --curve 0 --x 1e999", 2, "veltrana-cli: --x: '1e999': Floating point overflow"},
    {"NegativeTolerance", "CLI analyze zero --curve 0 --x-error -0.01", 2,
     "veltrana-cli: --x-error: a tolerance is 0 or more, not '-0.01'"},
    {"TrailingComma", "CLI sample --curve 0 --coef 1,2, -o a.rlt", 2, "veltrana-cli: --coef: '' is not a number"},
    {"TrailingCommaInEval", "CLI eval --curve 0 --coef 1,2, --x 1", 2, "veltrana-cli: --coef: '' is not a number"},
    // A search that steps its central differences by the X-Error takes no smaller one than the box.
    {"InflectionStepBelowTheBox",
     "CLI analyze inflection --curve-formula 'arctan(X-0.4)' --min -1 --max 2.3 --x-error 1e-9", 2,
     "veltrana-cli: --x-error: the step of the central differences is 0.0001 or more, not '1e-9'"},
    {"ExtremumStepZero", "CLI analyze extremum --curve 6 --x-error 0", 2,
     "veltrana-cli: --x-error: the step of the central differences is 0.0001 or more, not '0'"},
    {"GoldSectionStepJustBelowTheBox", "CLI analyze gold-section --curve 6 --min 1 --max 2 --x-error 0.0000999", 2,
     "veltrana-cli: --x-error: the step of the central differences is 0.0001 or more, not '0.0000999'"},
    // ... nor one that would leave the arguments at the ends of the interval where they are.
    {"ExtremumStepBelowAUnitAtTheEnds",
     "CLI analyze extremum --curve-formula '-(X-3e8)^2' --min 2e8 --max 4e8 --x-error 0.0001", 2,
     "veltrana-cli: --x-error: the step of the central differences is 0.00048828125 or more on this interval, not "
     "'0.0001'"},
    {"InflectionLeftOutStepBelowAUnitAtTheEnds",
     "CLI analyze inflection --curve-formula 'arctan(X)' --min -4e10 --max 2e10", 2,
     "veltrana-cli: --x-error: the step of the central differences is 0.0625 or more on this interval, not 0.01, its "
     "value when left out"},
    {"DerivativeCurveStepBelowTheBox", "CLI sample --curve 6 --derivative 2 --x-error 5e-5 -o a.rlt", 2,
     "veltrana-cli: --x-error: the step of the central differences is 0.0001 or more, not '5e-5'"},
    {"DerivativeCurveStepAtTheBox", "CLI sample --curve 6 --derivative 1 --x-error 0.0001 -o a.rlt && echo written", 0,
     "written"},
    // --min above --max is searched as the window searches it.
    {"SearchMinAboveMax",
     "CLI analyze inflection --curve 0 --coef 5,-90.94,2.647,2.967,2.412,0 --min -0.35 --max -0.54 --x-error 0.1 "
     "--y-error 0.001",
     0, "-0.41002441406317303"},
    {"SearchMinAboveMaxAsWhenRising",
     "[ \"$(CLI analyze zero --curve 0 --coef 0,1 --min 1 --max -2)\" = \"$(CLI analyze zero --curve 0 --coef 0,1 "
     "--min -2 --max 1)\" ] && echo same",
     0, "same"},
    // Run-time errors name the program and the file, the run time's message last.
    {"MissingInput", "CLI dump nosuch.rlt --page XY", 1, "veltrana-cli: nosuch.rlt: File not found"},
    {"OutputFolderIsAFile", "CLI sample --curve 0 -o c.rlt/s.rlt", 1,
     "veltrana-cli: c.rlt/s.rlt: c.rlt is not a folder: File not found"},
    {"MissingCsvFolder", "CLI dump c.rlt --page XY -o no/c.csv", 1,
     "veltrana-cli: no/c.csv: the folder no does not exist: File not found"},
    {"RunTimeError", "CLI eval --curve 2 --coef 1,1 --x 89", 1, "veltrana-cli: Floating point overflow"},
    {"OutputIsAFolder", "mkdir d && CLI sample --curve 0 -o d; s=$?; rmdir d; exit $s", 1,
     "veltrana-cli: d: the target is a folder: File access denied"},
    {"CsvOutputIsAFolder", "mkdir d && CLI dump c.rlt --page XY -o d; s=$?; rmdir d; exit $s", 1,
     "veltrana-cli: d: the target is a folder: File access denied"},
    {"StepZero", "CLI sample --curve 0 --sample-x 1,1,0 -o s.rlt", 1,
     "veltrana-cli: The X step is zero: X never moves on from 1 in the range 1 to 1"},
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
    // A reader's message names standard input so, not by the path of its copy.
    {"ReaderNamesStandardInput", "head -c 600 /dev/zero | CLI render - --page XY -o a.png", 1,
     "veltrana-cli: standard input: the step 0 never reaches Xmax"},
    {"RenderNoOutputName", "CLI render c.rlt --page XY --format png -o ''", 2, "veltrana-cli: -o: no file was named"},
    {"RenderIntoAFolder", "mkdir d.png && CLI render c.rlt --page XY -o d.png; s=$?; rmdir d.png; exit $s", 1,
     "veltrana-cli: d.png: the target is a folder: File access denied"},
    {"RenderAbbreviations", "CLI render c.rlt --pa XY --no-l --form=svg -o - | grep -c '<svg'", 0, "1"},
    {"StandardOutputNeedsAFormat", "CLI render c.rlt --page XY -o -", 2,
     "veltrana-cli: -o -: give the kind of picture with --format png, svg, bmp or pdf"},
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

// GoogleTest builds a new fixture object for each row, so a file written by one row is not seen by
// the next and the rows can run in any order or alone.
class CommandLineConventionsTest : public ::testing::TestWithParam<ConventionCase> {
 protected:
  // A fatal failure here keeps the test body from running, so a broken sample command is reported
  // as such and not as a wrong first line. Rows depend on these exact options:
  // SampleToStandardOutput compares its bytes with c.rlt, and DumpOfAPipe expects "-2,1" as the
  // first sample.
  void SetUp() override { ASSERT_EQ(test::RunShell(folder_, "CLI sample --curve 0 -o c.rlt").exitCode, 0); }
  // Constructed before SetUp runs and kept until the row's checks are over, since the body still
  // lists its contents after the command has ended.
  test::TempFolder folder_;
};

// Without a newline find gives npos and substr returns the whole text, so empty output yields an
// empty string and not an exception. "x,y\n-2,1\n" gives "x,y".
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The checks are EXPECTs, so a wrong status does not hide a wrong message or a leftover file: one
// run reports them together.
TEST_P(CommandLineConventionsTest, ExitStatusAndFirstLine) {
  const ConventionCase& c = GetParam();
  const test::CliRun r = test::RunShell(folder_, c.line);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
  // The stream is chosen by the expected status, not the one received. If a row that should
  // succeed fails instead, its standard output is compared, and the message appended from standard
  // error tells why.
  EXPECT_EQ(FirstLine(c.exitCode == 0 ? r.out : r.err), c.first) << r.err;
  if (c.exitCode == 2) {
    // Compares the full text, so a further line, a missing final newline or a usage listing fails
    // the row. NoSubcommand must print exactly "veltrana-cli: no subcommand", then "Try
    // 'veltrana-cli --help'".
    EXPECT_EQ(r.err, std::string(c.first) + "\nTry 'veltrana-cli --help'\n");
  }
  // Nothing half-made is left by a command that fails: the folder holds the sample file alone.
  if (c.exitCode != 0) {
    // Looks at the top level of the folder only, which is where the rows' relative output names
    // land: a refused ViewZero that had already created a.bmp would be caught here.
    for (const auto& entry : fs::directory_iterator(folder_.Path())) {
      EXPECT_EQ(entry.path().filename(), "c.rlt");
    }
  }
}

// The generator lambda replaces the default numbering, so a single row can be picked by name with
// --gtest_filter.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineConventionsTest, ::testing::ValuesIn(kConventionCases),
                         [](const auto& instance) { return std::string(instance.param.name); });
#ifdef VELTRANA_TEST_RENDER
// Shares the fixture and the test body with the rows above. The prefix has to differ from Cases,
// as it is what keeps the two instantiations of one suite apart.
INSTANTIATE_TEST_SUITE_P(Render, CommandLineConventionsTest, ::testing::ValuesIn(kRenderConventionCases),
                         [](const auto& instance) { return std::string(instance.param.name); });
#endif

// Standard input is bounded as a file is: more than the largest sample file is refused, not read on.
TEST(CommandLineStandardInputTest, EndlessInputIsRefused) {
  // A plain TEST with its own folder, as the input comes from a redirection and no c.rlt is read.
  test::TempFolder folder;
  // /dev/zero never reports an end, so the command returns only if the program stops reading by
  // itself; reading to the end first would never finish.
  const test::CliRun r = test::RunShell(folder, "CLI dump - --page XY </dev/zero");
  // Status 1 marks a run-time error; the command line itself is valid, so 2 would be wrong here.
  EXPECT_EQ(r.exitCode, 1);
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with"
  // and anything else gives npos. The text after "more than " is left open, so the limit can
  // change without touching this test.
  EXPECT_EQ(FirstLine(r.err).rfind("veltrana-cli: standard input: File too large: more than ", 0), 0u) << r.err;
}

}  // namespace
}  // namespace veltrana
