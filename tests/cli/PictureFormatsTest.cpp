// SPDX-License-Identifier: GPL-2.0-or-later
// render and picture take exactly the formats the table says they write: every extension of every
// format, in either case, and every --format name, each file checked by the bytes its format's
// files begin with; any other is a usage error that lists the formats taken, and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/PictureFormats.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/PictureMagic.h"
#include "tests/support/RunCli.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace veltrana;
using namespace veltrana::test;

std::string Upper(std::string text) {
  for (char& c : text) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return text;
}

const std::string kTry = "Try 'veltrana-cli --help'\n";

class PictureFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunCli("sample --curve 0 -o '" + dir_.File("in.rlt") + "'").exitCode, 0);
    WriteBytes(dir_.File("in.bmp"), Bitmap24(30, 20));
  }
  // Runs `arguments` with OUT for each extension of every format, in both cases: written by its
  // format when `use` takes it, else refused with `refusal`.
  void EveryExtension(const std::string& arguments, PictureUse use, const std::string& refusal) {
    int written = 0;
    for (const PictureFormatRow& row : PictureFormats())
      for (std::string_view e : row.Extensions)
        for (const std::string& extension : {std::string(e), Upper(std::string(e))}) {
          if (extension.empty()) continue;
          const std::string out = dir_.File("out." + extension);
          const CliRun r = RunCli(arguments + " -o '" + out + "'");
          if (Serves(row, use)) {
            EXPECT_EQ(r.exitCode, 0) << extension << ": " << r.Output();
            const std::string magic = PictureMagic(extension);
            ASSERT_FALSE(magic.empty()) << "no known start of a file of ." << extension;
            EXPECT_EQ(ReadBytes(out).substr(0, magic.size()), magic) << extension;
            ++written;
          } else {
            EXPECT_EQ(r.exitCode, 2) << extension;
            EXPECT_EQ(r.err, "veltrana-cli: " + refusal + "\n" + kTry) << extension;
            EXPECT_FALSE(std::filesystem::exists(out)) << extension;
          }
          std::filesystem::remove(out);
        }
    EXPECT_GT(written, 0);
  }
  TempFolder dir_;
};

TEST_F(PictureFormatsTest, RenderWritesEveryFormatWrittenByItsExtension) {
  EveryExtension("render '" + dir_.File("in.rlt") + "' --page XY", PictureUse::Export,
                 "-o: the name must end in .png, .svg, .bmp or .pdf");
}

TEST_F(PictureFormatsTest, PictureWritesTheRasterFormatsByTheirExtension) {
  EveryExtension("picture '" + dir_.File("in.bmp") + "'", PictureUse::Picture,
                 "-o: the name must end in .png or .bmp");
}

// --format takes each format written by its name, to standard output too; other names are refused.
TEST_F(PictureFormatsTest, RenderTakesEveryFormatWrittenByName) {
  for (const PictureFormatRow& row : PictureFormats()) {
    const std::string name(row.Name);
    const CliRun r = RunCli("render '" + dir_.File("in.rlt") + "' --page XY --format " + name + " -o -");
    if (Serves(row, PictureUse::Export)) {
      EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
      const std::string magic = PictureMagic(row.Extensions.front());
      ASSERT_FALSE(magic.empty()) << name;
      EXPECT_EQ(r.out.substr(0, magic.size()), magic) << name;
    } else {
      EXPECT_EQ(r.exitCode, 2) << name;
      EXPECT_EQ(r.err, "veltrana-cli: --format: expected png, svg, bmp or pdf, not '" + name + "'\n" + kTry) << name;
      EXPECT_EQ(r.out, "") << name;
    }
  }
}

// A name of no picture format is refused by both, the picture's bitmap to standard output taken.
TEST_F(PictureFormatsTest, NamesOfNoFormat) {
  const std::string in = "'" + dir_.File("in.bmp") + "'";
  for (const char* name : {"out", "out.txt", "out.png.", "out.pngx"}) {
    const std::string out = dir_.File(name);
    CliRun r = RunCli("picture " + in + " -o '" + out + "'");
    EXPECT_EQ(r.exitCode, 2) << name;
    EXPECT_FALSE(std::filesystem::exists(out)) << name;
    r = RunCli("render '" + dir_.File("in.rlt") + "' --page XY -o '" + out + "'");
    EXPECT_EQ(r.exitCode, 2) << name;
    EXPECT_FALSE(std::filesystem::exists(out)) << name;
  }
  const CliRun r = RunCli("picture " + in + " -o -");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, Bitmap24(30, 20));
}

}  // namespace
