// SPDX-License-Identifier: GPL-2.0-or-later
// The save routine: a disk that fills at every point of the write, and hostile targets, each with
// what is on disk afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/RecordFile.h"
#include "core/SaveFile.h"
#include "tests/support/FileTestSupport.h"

namespace veltrana {
namespace {

namespace fs = std::filesystem;
using test::ChildLimits;
using test::TempFolder;
using test::InChild;
using test::ReadBytes;
using test::WriteBytes;

// The two texts differ, so one read of a target tells whether a save reached it or left it alone.
constexpr const char* kOld = "old contents";
constexpr const char* kNew = "new contents\n";

// lstat() looks at the name itself, so a link shows up as a link and not as the file behind it. A
// failed call is recorded without ending the test, and the caller then compares against a zeroed
// struct.
struct stat Stat(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// ---- A disk that fills at a chosen byte --------------------------------------------------------

// 33,000 records, 198,000 bytes. SaveFile gets them in pieces of 9,900 bytes and sends them out
// 59,400 at a time, the last 19,800 from Commit(); RecordWriter sends 98,304 at a time, the last
// 1,392 from Commit().
constexpr int kRecords = 33000;
// This must divide the payload evenly, because kSaveInPieces passes a full kPiece on every turn:
// 198,000 / 9,900 = 20 pieces, the last from byte 188,100 up to the end. With an uneven size the
// last Write() would read past the string.
constexpr std::size_t kPiece = 9900;

// Builds the file image in memory with the same Real6 values that kSaveRecords writes one by one,
// so a single expected string serves both savers.
std::string Payload() {
  std::string bytes(kRecords * kRecordSize, '\0');
  for (int i = 0; i < kRecords; ++i)
    Real6(static_cast<Extended>(i)).ToBytes(reinterpret_cast<std::uint8_t*>(bytes.data()) + i * kRecordSize);
  return bytes;
}

using Saver = std::function<void(const std::string& path)>;

// Commit() comes last because the final 19,800 bytes go out only there. A disk that fills near the
// end is therefore reported by Commit() and not by a Write().
const Saver kSaveInPieces = [](const std::string& path) {
  const std::string bytes = Payload();
  SaveFile out(path);
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) out.Write(bytes.data() + at, kPiece);
  out.Commit();
};

// Takes the record by record path to the same 198,000 bytes. Its chunks end elsewhere than those
// of kSaveInPieces, so one limit strikes the two writers at different points of their buffering.
const Saver kSaveRecords = [](const std::string& path) {
  RecordWriter out(path);
  for (int i = 0; i < kRecords; ++i) out.Write(Real6(static_cast<Extended>(i)));
  out.Commit();
};

// An empty message stands for a save that succeeds; the test also derives from it which contents
// to expect.
struct FillCase {
  const char* name;
  long long bytesThatFit;
  const char* message;
};

std::ostream& operator<<(std::ostream& os, const FillCase& c) { return os << c.name; }

// The limits are picked against the chunk sizes above. 100,000 lies in the second chunk of both
// writers (59,400 to 118,800 and 98,304 to 196,608). 197,000 and 197,999 lie past 178,200 and
// 196,608, so there the failure comes from Commit() in both. 198,000 is the exact size and has to
// pass.
const FillCase kFillCases[] = {
    {"NoRoomAtAll", 0, "Disk full"},
    {"InTheFirstPiece", 1000, "Disk full"},
    {"PartWay", 100000, "Disk full"},
    {"InTheLastBufferedChunk", 197000, "Disk full"},
    {"OneByteShort", 197999, "Disk full"},
    {"ExactlyAtTheEnd", 198000, ""},
};

class DiskFillsTest : public ::testing::TestWithParam<FillCase> {
 protected:
  TempFolder folder_;
};

// Through a temporary the old file stays whole and no temporary is left; the file written in place
// (it has a second link) holds exactly what fitted. Both report "Disk full", never success.
TEST_P(DiskFillsTest, EveryWriterReportsItAndKeepsTheOldFile) {
  const FillCase& c = GetParam();
  const std::string payload = Payload();
  // Both savers use the same names in one folder, so each turn has to begin with the old contents
  // in place and without the second link.
  for (const Saver& save : {kSaveInPieces, kSaveRecords}) {
    const std::string replaced = folder_ / "replaced.rlt";
    const std::string linked = folder_ / "linked.rlt";
    WriteBytes(replaced, kOld);
    WriteBytes(linked, kOld);
    fs::create_hard_link(linked, folder_ / "second-link.rlt");
    // The limit is handed to the child that saves, so the test process can go on preparing and
    // reading files without it.
    const ChildLimits limit{c.bytesThatFit, false};
    EXPECT_EQ(InChild([&] { save(replaced); }, limit), c.message);
    EXPECT_EQ(InChild([&] { save(linked); }, limit), c.message);
    const bool fits = *c.message == '\0';
    EXPECT_EQ(ReadBytes(replaced), fits ? payload : kOld);
    // No branch is needed for the case that fits, since a prefix of 198,000 bytes is the whole
    // payload. With 0 bytes the expected file is empty: writing in place gives up the old contents
    // before the first new byte is stored.
    EXPECT_EQ(ReadBytes(linked), payload.substr(0, static_cast<std::size_t>(c.bytesThatFit)));
    // The list is compared whole, so a temporary left behind by either save would show as an extra
    // name.
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"linked.rlt", "replaced.rlt", "second-link.rlt"}));
    // Both names have to go before the next saver's turn, because create_hard_link() fails when
    // the new name already exists.
    fs::remove(linked);
    fs::remove(folder_ / "second-link.rlt");
  }
}

INSTANTIATE_TEST_SUITE_P(Points, DiskFillsTest, ::testing::ValuesIn(kFillCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A real small disk: the full one, and one with 8 KiB free for a 10,080-byte file, keep the old
// file; with room the save goes through.
TEST(SmallDiskTest, FullTmpfsKeepsTheOldFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  TempFolder folder;
  const std::string disk = folder / "disk";
  fs::create_directory(disk);
  // Root alone may not be enough, for instance in a container without the right to mount, so a
  // refused mount skips the test too.
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no tmpfs: " << errno;
  // Declared after the folder, so it is destroyed first and the disk is detached before the
  // folder's own destructor runs. This also holds when the test leaves early. MNT_DETACH takes the
  // mount away even if something on it is still open.
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{disk};
  const std::string text = disk + "/text.txt";
  // The old text is written before the filler, while there is still room for it.
  WriteBytes(text, std::string(50, 'o'));
  // Fill what is left, then free a given amount of it.
  const std::string filler = disk + "/filler";
  {
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string block(4096, 'f');
    // A short write still counts as progress. The loop ends only when a write stores nothing or
    // fails, which is when the disk is full.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
  }
  const auto fillerSize = fs::file_size(filler);
  // With pages of 4,096 bytes this needs three of them, 12,288 bytes. The 8,192 bytes freed below
  // hold only two, so that save starts well and then runs out part of the way.
  const std::string bigger(10080, 'n');
  EXPECT_EQ(InChild([&] { SaveWholeFile(text, bigger); }), "Disk full");
  EXPECT_EQ(ReadBytes(text), std::string(50, 'o'));
  fs::resize_file(filler, fillerSize - 8192);
  EXPECT_EQ(InChild([&] { SaveWholeFile(text, bigger); }), "Disk full");
  EXPECT_EQ(ReadBytes(text), std::string(50, 'o'));
  // Neither failed save may leave a temporary. On a disk this small it would also take the room
  // that the last save needs.
  EXPECT_EQ(folder.Names("disk"), (std::vector<std::string>{"filler", "text.txt"}));
  fs::resize_file(filler, 0);
  EXPECT_EQ(InChild([&] { SaveWholeFile(text, bigger); }), "");
  EXPECT_EQ(ReadBytes(text), bigger);
}

// ---- Hostile targets ---------------------------------------------------------------------------

struct TargetCase {
  const char* name;
  std::function<std::string(const TempFolder&)> make;  // the path to save to; "" when it cannot be made here
  bool unprivileged;                               // saved as nobody when the test runs as root
  // Empty when the save has to succeed; otherwise the text of the error that the child must end
  // with.
  const char* message;
  std::function<void(const TempFolder&)> check;  // what is on disk afterwards
};

std::ostream& operator<<(std::ostream& os, const TargetCase& c) { return os << c.name; }

// The mode is set after the contents are written. That way the umask has no say in it, and even a
// 0444 file can be filled first.
std::string Make(const TempFolder& f, const std::string& name, mode_t mode) {
  WriteBytes(f / name, kOld);
  ::chmod((f / name).c_str(), mode);
  return f / name;
}

// The folder is still writable when this returns. The callers take the write permission away
// themselves, after putting in whatever the case needs.
std::string ReadOnlyFolder(const TempFolder& f) {
  fs::create_directory(f / "ro");
  return f / "ro";
}

// 251 + 4 = 255 bytes, the longest name that common Linux file systems take, so a temporary cannot
// be named by adding something to it. One more byte makes the name of the last case, whose error
// 36 is ENAMETOOLONG on Linux.
const std::string kLongestName = std::string(251, 'n') + ".txt";
// 127 two-byte letters and one more byte: a name that cannot be cut anywhere for the temporary.
const std::string kLongestUtf8Name = [] {
  // 127 * 2 + 1 = 255 bytes again. A cut after an odd number of bytes below 255 would leave half a
  // letter.
  std::string s;
  for (int i = 0; i < 127; ++i) s += "\xC3\xA9";
  return s + "x";
}();

const TargetCase kTargetCases[] = {
    {"SymbolicLink",
     [](const TempFolder& f) {
       fs::create_directory(f / "sub");
       Make(f, "sub/real.txt", 0644);
       // The link text is relative, so it has to be resolved from the folder that holds the link
       // and not from the current one.
       fs::create_symlink("sub/real.txt", f / "link.txt");
       return f / "link.txt";
     },
     false, "",
     [](const TempFolder& f) {
       EXPECT_TRUE(fs::is_symlink(f / "link.txt"));
       EXPECT_EQ(fs::read_symlink(f / "link.txt"), "sub/real.txt");
       EXPECT_EQ(ReadBytes(f / "sub/real.txt"), kNew);
       // Both folders are listed, since a temporary could have been left beside the link or beside
       // the real file.
       EXPECT_EQ(f.Names(), (std::vector<std::string>{"link.txt", "sub"}));
       EXPECT_EQ(f.Names("sub"), std::vector<std::string>{"real.txt"});
     }},
    {"DanglingLinkChain",
     [](const TempFolder& f) {
       fs::create_directory(f / "sub");
       fs::create_symlink("sub/second", f / "first");
       // The second link is read from its own folder: "first" leads to sub/second, whose
       // "made.txt" means sub/made.txt. Resolving it from the top folder would create the file in
       // the wrong place.
       fs::create_symlink("made.txt", f / "sub/second");
       return f / "first";
     },
     false, "",
     [](const TempFolder& f) {
       EXPECT_TRUE(fs::is_symlink(f / "first"));
       EXPECT_TRUE(fs::is_symlink(f / "sub/second"));
       EXPECT_EQ(ReadBytes(f / "sub/made.txt"), kNew);
     }},
    {"PrivateFile", [](const TempFolder& f) { return Make(f, "private.txt", 0600); }, false, "",
     [](const TempFolder& f) {
       // The mask drops the file type and keeps the permission, set-id and sticky bits. A file
       // swapped in with the mode of a new one would open private contents to others under a usual
       // umask.
       EXPECT_EQ(Stat(f / "private.txt").st_mode & 07777, 0600u);
       EXPECT_EQ(ReadBytes(f / "private.txt"), kNew);
     }},
    {"GroupReadableFile", [](const TempFolder& f) { return Make(f, "group.txt", 0640); }, false, "",
     [](const TempFolder& f) {
       EXPECT_EQ(Stat(f / "group.txt").st_mode & 07777, 0640u);
       EXPECT_EQ(f.Names(), std::vector<std::string>{"group.txt"});
     }},
    {"NewFileGetsTheUmask", [](const TempFolder& f) { return f / "new.txt"; }, false, "",
     [](const TempFolder& f) {
       // umask() can be read only by setting it, so it is set to 0 and put back at once. With a
       // mask of 022 the expected mode is 0644.
       const mode_t mask = ::umask(0);
       ::umask(mask);
       EXPECT_EQ(Stat(f / "new.txt").st_mode & 07777, 0666u & ~mask);
       EXPECT_EQ(ReadBytes(f / "new.txt"), kNew);
     }},
    {"SomeoneElsesFile",
     [](const TempFolder& f) {
       const std::string path = Make(f, "owned.txt", 0664);
       // As root the file is given away first; otherwise it keeps the writer's own owner.
       if (::geteuid() == 0 && ::chown(path.c_str(), test::kNobody, test::kNogroup) != 0) return std::string();
       return path;
     },
     false, "",
     [](const TempFolder& f) {
       const struct stat st = Stat(f / "owned.txt");
       const bool root = ::geteuid() == 0;
       // As root, a newly created file would belong to root, so these checks fail if the save
       // swaps in a file without handing it to the old owner and group.
       EXPECT_EQ(st.st_uid, root ? test::kNobody : ::geteuid());
       EXPECT_EQ(st.st_gid, root ? test::kNogroup : ::getegid());
       EXPECT_EQ(st.st_mode & 07777, 0664u);
       EXPECT_EQ(ReadBytes(f / "owned.txt"), kNew);
     }},
    {"HardLinkedFile",
     [](const TempFolder& f) {
       Make(f, "a.txt", 0644);
       fs::create_hard_link(f / "a.txt", f / "b.txt");
       return f / "a.txt";
     },
     false, "",
     [](const TempFolder& f) {
       EXPECT_EQ(ReadBytes(f / "b.txt"), kNew);
       // The same inode and a link count of 2 show that the bytes went into the existing file. A
       // rename over a.txt would have left b.txt with the old contents.
       EXPECT_EQ(Stat(f / "a.txt").st_ino, Stat(f / "b.txt").st_ino);
       EXPECT_EQ(Stat(f / "a.txt").st_nlink, 2u);
     }},
    {"DeviceNode",
     [](const TempFolder& f) {
       // Our own /dev/null, so that nothing of the system's is at stake.
       if (::mknod((f / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) return std::string();
       return f / "null";
     },
     false, "",
     [](const TempFolder& f) {
       // The node has to remain a character device with the same device number. A rename over it
       // would have left a regular file here.
       const struct stat st = Stat(f / "null");
       EXPECT_TRUE(S_ISCHR(st.st_mode));
       EXPECT_EQ(st.st_rdev, makedev(1, 3));
       EXPECT_EQ(f.Names(), std::vector<std::string>{"null"});
     }},
    {"FifoWithoutReader",
     [](const TempFolder& f) {
       ::mkfifo((f / "fifo").c_str(), 0644);
       // An ordinary open for writing waits until somebody reads the FIFO, so the save must give
       // an error here instead of hanging.
       return f / "fifo";
     },
     false, "File access denied", [](const TempFolder& f) { EXPECT_TRUE(S_ISFIFO(Stat(f / "fifo").st_mode)); }},
    {"Folder",
     [](const TempFolder& f) {
       fs::create_directory(f / "dir.txt");
       return f / "dir.txt";
     },
     false, "File access denied", [](const TempFolder& f) { EXPECT_TRUE(fs::is_directory(f / "dir.txt")); }},
    {"NameEndingInASlash", [](const TempFolder& f) { return f / "nothing/"; }, false, "File access denied",
     [](const TempFolder& f) { EXPECT_TRUE(f.Names().empty()); }},
    {"MissingFolder", [](const TempFolder& f) { return f / "none/new.txt"; }, false, "File not found",
     [](const TempFolder& f) { EXPECT_TRUE(f.Names().empty()); }},
    {"WritableFileInReadOnlyFolder",
     [](const TempFolder& f) {
       // The file is made while the folder still takes new entries. Afterwards the unprivileged
       // writer can create no temporary there, but mode 0666 lets it write into the file itself.
       const std::string folder = ReadOnlyFolder(f);
       const std::string path = Make(f, "ro/file.txt", 0666);
       ::chmod(folder.c_str(), 0555);
       return path;
     },
     true, "",
     [](const TempFolder& f) {
       EXPECT_EQ(ReadBytes(f / "ro/file.txt"), kNew);
       EXPECT_EQ(f.Names("ro"), std::vector<std::string>{"file.txt"});
     }},
    {"SomeoneElsesFileInAStickyFolder",
     [](const TempFolder& f) {
       // In a sticky folder nobody may create a temporary but may not rename it over a file of
       // another user. The save has to end up in the existing file, which is why the owner is
       // checked below.
       fs::create_directory(f / "tmp");
       ::chmod((f / "tmp").c_str(), 01777);
       return Make(f, "tmp/shared.txt", 0666);
     },
     true, "",
     [](const TempFolder& f) {
       EXPECT_EQ(ReadBytes(f / "tmp/shared.txt"), kNew);
       EXPECT_EQ(Stat(f / "tmp/shared.txt").st_uid, ::getuid());  // still the test's, not nobody's
       EXPECT_EQ(f.Names("tmp"), std::vector<std::string>{"shared.txt"});
     }},
    {"NewFileInReadOnlyFolder",
     [](const TempFolder& f) {
       ::chmod(ReadOnlyFolder(f).c_str(), 0555);
       return f / "ro/new.txt";
     },
     true, "File access denied", [](const TempFolder& f) { EXPECT_TRUE(f.Names("ro").empty()); }},
    {"ReadOnlyFile", [](const TempFolder& f) { return Make(f, "locked.txt", 0444); }, true, "File access denied",
     [](const TempFolder& f) {
       // When the test does not run as root, the writer owns the folder and could replace the file
       // by a rename. The save must still refuse, as opening a 0444 file for writing would.
       EXPECT_EQ(ReadBytes(f / "locked.txt"), kOld);
       EXPECT_EQ(f.Names(), std::vector<std::string>{"locked.txt"});
     }},
    {"LongestName", [](const TempFolder& f) { return Make(f, kLongestName, 0644); }, false, "",
     [](const TempFolder& f) {
       EXPECT_EQ(ReadBytes(f / kLongestName), kNew);
       EXPECT_EQ(f.Names(), std::vector<std::string>{kLongestName});
     }},
    {"LongestNameOfTwoByteLetters", [](const TempFolder& f) { return f / kLongestUtf8Name; }, false, "",
     [](const TempFolder& f) { EXPECT_EQ(ReadBytes(f / kLongestUtf8Name), kNew); }},
    {"NameTooLong", [](const TempFolder& f) { return f / (kLongestName + "x"); }, false, "I/O error 36",
     [](const TempFolder& f) { EXPECT_TRUE(f.Names().empty()); }},
};

class HostileTargetTest : public ::testing::TestWithParam<TargetCase> {
 protected:
  TempFolder folder_;
};

// The target is built and checked by the test process, and only the save runs in the child, with
// lowered rights where the case asks for them. The check follows even when the message is wrong,
// so a failure also shows what is on disk.
TEST_P(HostileTargetTest, SavesAsAPlainCreateWould) {
  const TargetCase& c = GetParam();
  const std::string path = c.make(folder_);
  // An empty path is the agreed sign from make() that a step it needs, such as mknod() or chown(),
  // was refused.
  if (path.empty()) GTEST_SKIP() << "this target cannot be made without root";
  ChildLimits limits;
  limits.unprivileged = c.unprivileged;
  EXPECT_EQ(InChild([&] { SaveWholeFile(path, kNew); }, limits), c.message);
  c.check(folder_);
}

INSTANTIATE_TEST_SUITE_P(Targets, HostileTargetTest, ::testing::ValuesIn(kTargetCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A link planted in a sticky world-writable folder is followed only where the kernel itself would
// follow it: for the link's owner, or when the folder's owner made it.
TEST(SaveFileTest, PlantedLinksInStickyFoldersAreFollowedOnlyAsTheKernelWould) {
  // Without root this is a failure and not a skip, unlike in the tests above.
  ASSERT_EQ(::geteuid(), 0u) << "the links of other users can only be made by root";
  // A third user id, neither root nor nobody, for a link that belongs to neither the writer nor
  // the folder's owner.
  constexpr uid_t kRoot = 0, kOther = test::kNobody - 1;
  // In the first row the writer is root, and the link's owner, nobody, is neither the writer nor
  // the folder's owner, so the save is refused. In the third row nobody owns both link and folder,
  // so root follows it. The last two rows drop one of the two mode bits, world-writable or sticky,
  // and the rule no longer applies.
  const struct {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner, linkOwner;
    bool asNobody;
    bool follows;
  } cases[] = {
      {"another user's link, root writes", 01777, kRoot, test::kNobody, false, false},
      {"the writer's own link", 01777, kRoot, kRoot, false, true},
      {"a link of the folder's owner, root writes", 01777, test::kNobody, test::kNobody, false, true},
      {"a link of the folder's owner, nobody writes", 01777, kRoot, kRoot, true, true},
      {"a third user's link, nobody writes", 01777, kRoot, kOther, true, false},
      {"a sticky folder only its owner may write", 01755, kRoot, test::kNobody, false, true},
      {"a world-writable folder that is not sticky", 0777, kRoot, test::kNobody, false, true},
  };
  // Stays empty when the setting cannot be read; the comparison with the kernel is then left out
  // and only the save itself is checked.
  std::string protectedSymlinks;
  try {
    protectedSymlinks = ReadBytes("/proc/sys/fs/protected_symlinks");
  } catch (...) {
  }
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    TempFolder f;
    // Mode 0666 lets every writer in the table write to the file, so a refusal can come only from
    // the rule about links.
    const std::string victim = Make(f, "victim.txt", 0666);
    fs::create_directory(f / "tmp");
    ASSERT_EQ(::chown((f / "tmp").c_str(), k.folderOwner, 0), 0);
    // The mode is set explicitly because create_directory() is subject to the umask and would not
    // give 01777.
    ASSERT_EQ(::chmod((f / "tmp").c_str(), k.folderMode), 0);
    const std::string link = f / "tmp/planted";
    fs::create_symlink(victim, link);
    // lchown() changes the link itself; chown() would follow it and give away the victim instead.
    ASSERT_EQ(::lchown(link.c_str(), k.linkOwner, 0), 0);
    ChildLimits limits;
    limits.unprivileged = k.asNobody;
    const std::string outcome = InChild(
        [&] {
          // Where the kernel protects such links, it agrees.
          if (protectedSymlinks.rfind("1", 0) == 0) {
            // The probe runs in the same child, so with the same user as the save. It opens
            // without O_TRUNC or O_CREAT and so leaves the victim as it was for the check
            // afterwards.
            const int fd = ::open(link.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            // The text of this exception becomes the outcome, which matches neither expected value
            // below, so a disagreement fails the row.
            if ((fd >= 0) != k.follows) throw std::runtime_error("the kernel decides otherwise");
            if (fd >= 0) ::close(fd);
          }
          SaveWholeFile(link, kNew);
        },
        limits);
    EXPECT_EQ(outcome, k.follows ? "" : "File access denied");
    EXPECT_EQ(ReadBytes(victim), k.follows ? kNew : kOld);
    // A followed link must survive as a link, and neither a refused nor a completed save may leave
    // a temporary beside it.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(f.Names("tmp"), std::vector<std::string>{"planted"});
  }
}

// A FIFO that is being read gets the bytes, as from the shell's ">", and stays a FIFO.
TEST(SaveFileTest, FifoWithAReaderGetsTheBytes) {
  TempFolder folder;
  const std::string fifo = folder / "fifo.bmp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // The reader has to exist before the save starts, or the save is refused as in
  // FifoWithoutReader. O_NONBLOCK lets this open return although nobody is writing yet.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(InChild([&] {
              ::close(reader);  // the child writes; only the test reads
              SaveFile out(fifo);
              if (!out.InPlace()) throw std::runtime_error("not in place");
              // The 13 bytes fit into the pipe's buffer, so the child can finish before the test
              // reads anything. Once it has ended no writer is left, and the read loop below meets
              // the end of the data.
              out.Write(std::string_view(kNew));
              out.Commit();
            }),
            "");
  std::string got;
  char buffer[64];
  ssize_t n;
  while ((n = ::read(reader, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<std::size_t>(n));
  ::close(reader);
  EXPECT_EQ(got, kNew);
  EXPECT_TRUE(S_ISFIFO(Stat(fifo).st_mode));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"fifo.bmp"});
}

// A reader that goes away is an error of the save, not the end of the program.
TEST(SaveFileTest, AReaderThatLeavesIsAnErrorNotASignal) {
  TempFolder folder;
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // In this process: a SIGPIPE would end the test program.
  SaveFile out(fifo);
  ::close(reader);  // the last reader is gone
  // So few bytes only wait in the buffer, so this call is expected to succeed even though the
  // reader has gone. The error appears when Commit() sends them out.
  out.Write(std::string_view(kNew));
  try {
    out.Commit();
    ADD_FAILURE() << "committed";
  } catch (const InOutError& e) {
    EXPECT_STREQ(e.what(), "Broken pipe");
  }
}

TEST(SaveFileTest, AnAbandonedSaveLeavesTheOldFileOrWhatWasWritten) {
  TempFolder folder;
  const std::string replaced = Make(folder, "keep.txt", 0644);
  const std::string linked = Make(folder, "linked.txt", 0644);
  fs::create_hard_link(linked, folder / "other.txt");
  {
    // Leaving the block destroys both saves without a Commit(). The first has its data in a
    // temporary, which must vanish; the second writes into the linked file itself, whose old
    // contents cannot be brought back.
    SaveFile a(replaced), b(linked);
    EXPECT_FALSE(a.InPlace());
    EXPECT_TRUE(b.InPlace());
    a.Write(std::string(100000, 'x'));
    b.Write(std::string(100000, 'y'));
  }
  EXPECT_EQ(ReadBytes(replaced), kOld);
  EXPECT_EQ(ReadBytes(linked), std::string(100000, 'y'));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"keep.txt", "linked.txt", "other.txt"}));
}

// After a failure the save only waits to be destroyed: every later call repeats the error.
TEST(SaveFileTest, AFailureIsRepeatedNotForgotten) {
  TempFolder folder;
  const std::string path = Make(folder, "f.txt", 0644);
  EXPECT_EQ(InChild(
                [&] {
                  SaveFile out(path);
                  try {
                    // More than the 59,400 bytes that go out at a time, so the limit of 1,000 can
                    // already be met here. The error is swallowed on purpose, to see whether
                    // Commit() reports it again.
                    out.Write(std::string(70000, 'z'));
                  } catch (const DiskFull&) {
                  }
                  try {
                    out.Commit();
                  } catch (const DiskFull&) {
                    // Only a second DiskFull leads here. Had Commit() returned normally, the child
                    // would have ended with an empty outcome and the comparison would fail.
                    throw std::runtime_error("repeated");
                  }
                },
                {1000, false}),
            "repeated");
  // A Commit() that forgot the failure could have put the cut-off temporary in place of the old
  // file.
  EXPECT_EQ(ReadBytes(path), kOld);
}

}  // namespace
}  // namespace veltrana
