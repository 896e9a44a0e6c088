// SPDX-License-Identifier: GPL-2.0-or-later
// Saving pictures through the save routine: a disk that fills at each point of the bitmap, and
// targets that must stay what they are.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QImage>
#include <filesystem>
#include <ostream>
#include <string>

#include "core/Errors.h"
#include "engine/PictureSaver.h"
#include "tests/support/FileTestSupport.h"

namespace veltrana {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::InChild;

// The diagram's size: 54 bytes of headers and 321 rows of 1,756 bytes, 563,730 bytes in all.
QImage Diagram() {
  QImage image(585, 321, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  return image;
}
constexpr long long kBitmapBytes = 563730;

struct FillCase {
  const char* name;
  long long bytesThatFit;
};

std::ostream& operator<<(std::ostream& os, const FillCase& c) { return os << c.name; }

const FillCase kFillCases[] = {
    {"NoRoomAtAll", 0},           {"PartWay", 300000},
    {"InTheLastChunk", 561152},  // what a disk with 548 KiB free held of it
    {"OneByteShort", kBitmapBytes - 1}, {"ExactlyAtTheEnd", kBitmapBytes},
};

class PictureDiskFillsTest : public ::testing::TestWithParam<FillCase> {
 protected:
  TempFolder folder_;
};

TEST_P(PictureDiskFillsTest, SaveDiagramSaysDiskFullAndKeepsTheOldPicture) {
  const FillCase& c = GetParam();
  const std::string path = folder_ / "FNC001.bmp";
  test::WriteBytes(path, "old picture");
  const QImage picture = Diagram();
  const bool fits = c.bytesThatFit >= kBitmapBytes;
  EXPECT_EQ(InChild([&] { SaveBitmap(picture, QString::fromStdString(path)); }, {c.bytesThatFit, false}),
            fits ? "" : "Disk full");
  const std::string bytes = test::ReadBytes(path);
  if (fits) {
    QImage back;
    ASSERT_TRUE(back.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP"));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
  } else {
    EXPECT_EQ(bytes, "old picture");
  }
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"FNC001.bmp"});
}

INSTANTIATE_TEST_SUITE_P(Points, PictureDiskFillsTest, ::testing::ValuesIn(kFillCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(PictureSaverTest, TargetsStayWhatTheyAre) {
  TempFolder folder;
  const QImage picture = Diagram();
  // A link is written through.
  test::WriteBytes(folder / "real.bmp", "old");
  fs::create_symlink("real.bmp", folder / "link.bmp");
  SavePicture(picture, folder / "link.bmp", "PNG");
  EXPECT_TRUE(fs::is_symlink(folder / "link.bmp"));
  EXPECT_EQ(test::ReadBytes(folder / "real.bmp").substr(1, 3), "PNG");
  // A name that is not UTF-8 keeps its bytes.
  const std::string latin = folder / "\xe9t\xe9.bmp";
  SavePicture(picture, latin, "BMP");
  EXPECT_EQ(static_cast<long long>(fs::file_size(latin)), kBitmapBytes);
  // A device stays a device (our own /dev/null, where the test may make one).
  const std::string null = folder / "null.bmp";
  if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    SaveBitmap(picture, QString::fromStdString(null));
    struct stat st {};
    ASSERT_EQ(::stat(null.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
}

// A picture the encoder cannot write is refused before the file is touched.
TEST(PictureSaverTest, AnEmptyPictureTouchesNothing) {
  TempFolder folder;
  const std::string path = folder / "kept.bmp";
  test::WriteBytes(path, "old");
  try {
    SavePicture(QImage(), path, "BMP");
    ADD_FAILURE() << "saved";
  } catch (const InOutError& e) {
    EXPECT_STREQ(e.what(), "I/O error 5");
  }
  EXPECT_EQ(test::ReadBytes(path), "old");
}

}  // namespace
}  // namespace veltrana
