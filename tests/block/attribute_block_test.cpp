/*
 * Checks how the 53-byte block is found in an executable by its 8-byte marker, then read, applied
 * and written back. The tests put files into the fixture's folder on the host, call the functions
 * with DOS names, and compare results, S.FileStatus or the file's bytes. FindInFile gives the
 * position that ReadAtPosition and WriteAtPosition take, where 0 means no block; LoadBlockFrom and
 * SaveBlockInto take just a name and report a kind. ApplyShadowBytes works on
 * zeb::Ui.WorkingBlock, which must be set first. Failures come from a file system laid over the
 * real one, in force while its MachineScope lives.
 */
#include "installer/attribute_block.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "block_fixture.h"
#include "installer/block_file.h"
#include "installer/built_in_block.h"
#include "state/program_state.h"
#include "zebmenu/host/posix/posix_file_system.h"

using namespace zeb;

namespace {

using block_test::ReadHostFile;
using block_test::WriteHostFile;

const std::string kMarker = "KALIDORO";
// 8 bytes of marker and 45 of '@' make the 53 of a block; '@' is 64, the value the shadow fields
// take from it below.
const std::string kUnconfigured = kMarker + std::string(45, '@');

// The search exactly as the program has always done it: n + 60 bytes read every 60 bytes,
// the first occurrence in the first read that holds one.
std::int32_t LiteralScan(const std::string& file, const std::string& marker) {
  std::int32_t position = 0;
  const auto length = static_cast<std::int64_t>(file.size());
  // Neighbouring reads overlap by the marker's length, so a marker across a step is whole in one
  // of them: at 59 its 8 bytes end at 66, within the first read of 0 to 67. The bound lets p equal
  // the length, where substr gives an empty string; beyond it substr would throw.
  for (std::int64_t p = 0; p <= length; p += 60) {
    const std::string window = file.substr(static_cast<std::size_t>(p), marker.size() + 60);
    const auto k = window.find(marker);
    if (k != std::string::npos) {
      // With a marker at 125 the read at 60 ends at 127 and misses it; the read at 120 finds it at
      // k = 5, giving 125.
      position = static_cast<std::int32_t>(p + static_cast<std::int64_t>(k));
      break;
    }
  }
  // A marker at the very start and no marker at all both give 0.
  return position;
}

class AttributeBlockTest : public block_test::BlockTest {
 protected:
  // Writes the file and searches it with the program's FindInFile.
  std::int32_t Find(const std::string& bytes, const std::string& marker = kMarker) {
    WriteHostFile(dir / "T.EXE", bytes);
    // Starts at a value no search gives, so a search that found nothing must have written its 0
    // rather than left the variable alone.
    std::int32_t position = -1;
    FindInFile("T.EXE", marker, position);
    EXPECT_EQ(S.FileStatus, 0);
    return position;
  }
};

TEST_F(AttributeBlockTest, FileStatusOfNames) {
  WriteHostFile(dir / "PROG.EXE", "MZ");
  WriteHostFile(dir / "EMPTY.EXE", "");
  std::filesystem::create_directory(dir / "SUB.EXE");
  // Opening a FIFO to read normally waits for a writer, so a check that simply opened it would
  // hang the test here.
  ASSERT_EQ(::mkfifo((dir / "FIFO.EXE").c_str(), 0644), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = dir / "SOCK.EXE";
  // sun_path is a fixed array and strcpy checks nothing; strictly less leaves room for the closing
  // zero byte.
  ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
  std::strcpy(addr.sun_path, sockPath.c_str());
  // Binding is what creates the socket's entry in the folder.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

  struct Case {
    std::string name;
    int status;
  };
  // Status 1 is for a name that is empty or blank, 2 for anything that cannot be opened as a file,
  // 0 for a file that opens. The name with a zero byte is built with its length, 10, since the
  // literal would otherwise end at the zero and name the existing PROG.EXE.
  for (const Case& c : std::vector<Case>{
           {"", 1},
           {"     ", 1},
           {"PROG.EXE", 0},
           {"prog.exe", 0},  // DOS names are found in any case
           {DosName("PROG.EXE"), 0},
           {"EMPTY.EXE", 0},  // an empty file opens all the same
           {"MISSING.EXE", 2},
           {"NODIR\\PROG.EXE", 2},
           {"D:\\PROG.EXE", 2},
           {"SUB.EXE", 2},
           {"SUB.EXE\\", 2},
           {"FIFO.EXE", 2},  // must not block
           {"SOCK.EXE", 2},
           {"C:\\DEV\\NULL", 2},
           {std::string(5000, 'X'), 2},
           {std::string("PROG.EXE\0X", 10), 2},
           {"\t", 2},
       }) {
    // Reset for each case, so that a status left by the one before cannot pass for this one's.
    S.FileStatus = -1;
    CheckFile(c.name);
    EXPECT_EQ(S.FileStatus, c.status) << "'" << c.name.substr(0, 40) << "'";
  }
  ::close(sock);
}

TEST_F(AttributeBlockTest, UnreadableFileIsNotFound) {
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  WriteHostFile(dir / "OPEN.EXE", kUnconfigured);
  WriteHostFile(dir / "LOCKED.EXE", kUnconfigured);
  // Mode 0 does not stop root from reading, which is why the check runs without privileges; the
  // folder's 0755 keeps it within that user's reach.
  ASSERT_EQ(::chmod((dir / "LOCKED.EXE").c_str(), 0), 0);
  EXPECT_TRUE(block_test::RunUnprivileged([] {
    CheckFile("OPEN.EXE");  // the folder itself is within reach
    if (S.FileStatus != 0) return false;
    CheckFile("LOCKED.EXE");
    return S.FileStatus == 2;
  }));
}

TEST_F(AttributeBlockTest, FindsTheFirstMarker) {
  const std::string pad(200, 'x');
  struct Case {
    std::string name;
    std::string bytes;
    std::int32_t position;
  };
  // Position 0 stands for no block, so a block at offset 0 counts as none, yet it still hides a
  // later one: the search ends at the first marker and does not go on to the second.
  for (const Case& c : std::vector<Case>{
           {"across the first 60-byte boundary", std::string(59, 'x') + kMarker + pad, 59},
           {"two blocks", pad + kUnconfigured + pad + kUnconfigured, 200},
           {"fewer than 8 bytes", "KALIDOR", 0},
           {"no marker", pad + "KALIDORX" + pad, 0},
           {"at offset 0", kUnconfigured + pad, 0},
           {"at offset 0 and later", kUnconfigured + pad + kUnconfigured, 0},
           {"at the very end", pad + kMarker, 200},
           {"cut off by the end", pad + "KALIDOR", 0},
           {"empty file", "", 0},
       }) {
    EXPECT_EQ(Find(c.bytes), c.position) << c.name;
  }
  EXPECT_EQ(Find(pad + kMarker, ""), 0) << "empty marker";
}

TEST_F(AttributeBlockTest, BlockSearchAgreesWithTheLiteralScan) {
  // A fixed seed makes the same 1500 files on each run, so a failing round can be repeated from
  // its number.
  std::mt19937 random(2024);
  // The markers cover different risks: one that overlaps itself, one of a single byte, and one of
  // 71 bytes, longer than the 60-byte step and nearly all one letter.
  const std::vector<std::string> markers = {kMarker, "ABAB", "Q", std::string(70, 'Z') + "!"};
  for (int round = 0; round < 1500; ++round) {
    const std::string& marker = markers[static_cast<std::size_t>(round) % markers.size()];
    const std::size_t length = random() % 400;
    std::string bytes(length, '\0');
    // A small alphabet makes partial markers common.
    const std::string alphabet = marker + "xy\xff";
    for (char& b : bytes) b = alphabet[random() % alphabet.size()];
    const int plants = static_cast<int>(random() % 4);
    for (int i = 0; i < plants; ++i) {
      // The spots crowd around multiples of 60 and the file's ends. In a file shorter than the
      // marker, length - marker.size() wraps to a huge unsigned value, which the test against
      // length below throws out.
      const std::size_t spots[] = {
          0, 1, 59, 60, 61, 119, 120, 121, length - marker.size(), length, random() % (length + 1)};
      const std::size_t at = spots[random() % std::size(spots)];
      // About one plant in three is cut short, down to nothing, to leave a beginning of the marker
      // without its end.
      const std::size_t cut = (random() % 3 == 0) ? random() % marker.size() : marker.size();
      if (at > length) continue;
      bytes.replace(at, std::min(cut, length - at), marker.substr(0, cut));
      // A plant near the end can make the string longer; cutting it back leaves a marker broken
      // off by the end of the file.
      bytes.resize(length);
    }
    ASSERT_EQ(Find(bytes, marker), LiteralScan(bytes, marker))
        << "round " << round << " length " << length;
  }
}

TEST_F(AttributeBlockTest, MarkerAcrossTheReadSteps) {
  // Markers around the ends of the first two large reads (whatever their exact size, the
  // first step boundaries of a block reader lie near 1 MiB and 2 MiB).
  const std::size_t step = std::size_t{1} << 20;
  std::mt19937 random(5);
  // The filler is all small letters, so it can never form a marker or part of one by chance.
  std::string base(2 * step + 100, '\0');
  for (char& b : base) b = static_cast<char>('a' + random() % 26);
  // A reader that keeps the marker's last 7 bytes from one read to the next would end its second
  // read at 2 * step - 7, not at 2 * step. The 13 offsets around each point put the marker before,
  // across and after the boundary.
  for (const std::size_t around : {step, 2 * step - 7}) {
    for (std::size_t at = around - 10; at <= around + 2; ++at) {
      std::string bytes = base;
      bytes.replace(at - 20, 7, kMarker.substr(0, 7));  // a partial one before it
      bytes.replace(at, kMarker.size(), kMarker);
      ASSERT_EQ(Find(bytes), static_cast<std::int32_t>(at)) << at;
    }
  }
}

TEST_F(AttributeBlockTest, RefusedFileLeavesThePositionAlone) {
  // A file that cannot be opened leaves the caller's value as it was, whereas one that opens but
  // holds no marker sets it to 0.
  std::int32_t position = 1234;
  FindInFile("MISSING.EXE", kMarker, position);
  EXPECT_EQ(S.FileStatus, 2);
  EXPECT_EQ(position, 1234);
  FindInFile("  ", kMarker, position);
  EXPECT_EQ(S.FileStatus, 1);
  EXPECT_EQ(position, 1234);
}

TEST_F(AttributeBlockTest, ReadAtPosition) {
  const std::string file = std::string(100, 'x') + kUnconfigured + "tail";
  WriteHostFile(dir / "T.EXE", file);
  struct Case {
    std::int32_t position;
    int count;
    std::string expected;
  };
  // The file has 100 + 53 + 4 = 157 bytes, so 53 bytes asked for at 140 come back as 17, and
  // position 156 gives the last letter alone. Position 0 gives nothing although the file has a
  // byte there, because it means that no block was found.
  for (const Case& c : std::vector<Case>{
           {100, 53, kUnconfigured},
           {140, 53, file.substr(140)},  // short near the end
           {static_cast<std::int32_t>(file.size()) - 1, 53, "l"},
           {static_cast<std::int32_t>(file.size()), 53, ""},
           {100000, 53, ""},
           {0, 53, ""},  // no block found
           {-5, 53, ""},
           {100, 0, ""},
           {100, -1, ""},
       }) {
    EXPECT_EQ(ReadAtPosition("T.EXE", c.position, c.count), c.expected) << c.position;
  }
  EXPECT_EQ(ReadAtPosition("MISSING.EXE", 100, 53), "");
  EXPECT_EQ(ReadAtPosition("", 100, 53), "");
  EXPECT_EQ(S.FileStatus, 1);
}

TEST_F(AttributeBlockTest, UnconfiguredTargetLoadsUnchanged) {
  // 2 bytes of "MZ" and 300 zeros put the marker at 302.
  WriteHostFile(dir / "T.EXE", "MZ" + std::string(300, '\0') + kUnconfigured + "end");
  std::int32_t position = 0;
  FindInFile("T.EXE", kMarker, position);
  ASSERT_EQ(position, 302);
  zeb::Ui.WorkingBlock = ReadAtPosition("T.EXE", position, kBlockSize);
  EXPECT_EQ(zeb::Ui.WorkingBlock, kUnconfigured);
  // The '@' bytes are taken as they are: an unconfigured block sets all three shadow fields to 64,
  // with no default put in their place.
  ApplyShadowBytes();
  EXPECT_EQ(zeb::Ui.shadowPosition, 64);
  EXPECT_EQ(zeb::Ui.shadowWidth, 64);
  EXPECT_EQ(zeb::Ui.shadowColour, 64);
}

TEST_F(AttributeBlockTest, WriteChangesOnlyTheBytesOfTheBlockItFinds) {
  // The head of an executable, then text up to offset 100.
  const std::string kHead = "MZ" + std::string(98, 'x');
  const std::string before = kHead + kUnconfigured + "tail";
  // Only 12 bytes of the block are there; writing all 53 at 100 makes the file grow from 112 to
  // 153 bytes.
  const std::string nearEnd = kHead + kMarker + "@@@@";
  const std::string block = kMarker + std::string(45, '\x01');
  struct Case {
    std::string name;
    std::string file;
    std::int32_t position;
    std::string data;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{
           {"in place", before, 100, block, kHead + block + "tail"},
           {"lengthens a block cut short by the end", nearEnd, 100, block, kHead + block},
           // Only where the marker stands at that moment: a file replaced since the search
           // is never written where no block is.
           {"where no block is", before, 140, block, before},
           {"right at the end", before, static_cast<std::int32_t>(before.size()), block, before},
           {"past the end", before, static_cast<std::int32_t>(before.size()) + 1, block, before},
           {"no block found", before, 0, block, before},
           {"negative", before, -1, block, before},
           // Never a block that does not begin with the marker it replaces.
           {"data without the marker", before, 100, std::string(53, '\x01'), before},
           {"another marker", before, 100, "KALIDORA" + std::string(45, '\x01'), before},
       }) {
    // The file is written afresh for each case, so a change made by one cannot carry over into the
    // next.
    WriteHostFile(dir / "T.EXE", c.file);
    WriteAtPosition("T.EXE", c.position, c.data);
    EXPECT_EQ(ReadHostFile(dir / "T.EXE"), c.expected) << c.name;
  }
  // A write to a missing file must not create it.
  WriteAtPosition("NEW.EXE", 10, block);
  EXPECT_FALSE(std::filesystem::exists(dir / "NEW.EXE"));
  WriteAtPosition("   ", 10, block);
  EXPECT_EQ(S.FileStatus, 1);
}

// A disk that is full after the first few bytes of a write.
class FullDisk final : public block_test::FileSystemOverPosix {
 public:
  int Open(const std::string& p, pc::FileAccess access, bool create) override {
    // Reading is still allowed, so the block can be found and the refusal comes only when the file
    // is opened for writing.
    if (readOnly && access != pc::FileAccess::Read) return -pc::kErrAccessDenied;
    return base.Open(p, access, create);
  }
  std::int64_t Write(int h, const char* d, std::int64_t n) override {
    if (writes++ > 0) return base.Write(h, d, n);  // the repair goes through
    // The short count is returned as a success, the way a full disk reports a partial write. Ten
    // bytes written from the marker on change the two after it, so a missing repair would show in
    // the file.
    return base.Write(h, d, std::min<std::int64_t>(n, 10));
  }
  bool readOnly = false;
  int writes = 0;
};

TEST_F(AttributeBlockTest, FailedWriteLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    std::string file;
    bool readOnly;
    SaveKind kind;
  };
  for (const Case& c : std::vector<Case>{
           {"full, in the middle", "MZ" + std::string(98, 'x') + kUnconfigured + "tail", false,
            SaveKind::DiskFull},
           // The block reaches the file's end: the file must not stay longer.
           {"full, at the end", "MZ" + std::string(98, 'x') + kMarker + "@@", false,
            SaveKind::DiskFull},
           {"read-only", "MZ" + std::string(98, 'x') + kUnconfigured + "tail", true,
            SaveKind::ReadOnly},
       }) {
    WriteHostFile(dir / "T.EXE", c.file);
    FullDisk disk;
    disk.readOnly = c.readOnly;
    // Host and settings are the fixture's own; only the file system is exchanged.
    pc::Machine machine(pcPtr->host, disk, pcPtr->machine.config());
    // Makes this machine the current one until the end of the loop's body; declared last, it goes
    // before the machine and the disk it refers to.
    pc::MachineScope scope(machine);
    const SaveResult saved = SaveBlockInto("T.EXE", kMarker + std::string(45, '\x01'));
    EXPECT_EQ(saved.kind, c.kind) << c.what;
    EXPECT_NE(saved.error, 0) << c.what;
    // Compares the whole file, so both a byte left changed and a length left grown would fail.
    EXPECT_EQ(ReadHostFile(dir / "T.EXE"), c.file) << c.what;
  }
}

// Every failure has its reason, short enough to stand beside a file name in the warning box.
TEST_F(AttributeBlockTest, EveryFailedSaveHasAShortReason) {
  // Success and a blank name are not failures to be explained, so they have no text.
  EXPECT_EQ(SaveFailureReason(SaveKind::Saved), "");
  EXPECT_EQ(SaveFailureReason(SaveKind::NoName), "");
  for (const SaveKind kind :
       {SaveKind::NotFound, SaveKind::NotAFile, SaveKind::NoBlock, SaveKind::NotABlock,
        SaveKind::ReadOnly, SaveKind::DiskFull, SaveKind::Changed, SaveKind::InUse,
        SaveKind::OtherLinks, SaveKind::Failed}) {
    const std::string reason = SaveFailureReason(kind);
    EXPECT_FALSE(reason.empty()) << static_cast<int>(kind);
    EXPECT_LE(reason.size(), 30u) << reason;
    EXPECT_EQ(reason.back(), '.') << reason;
  }
  // This test writes no T.EXE, and the wrong last letter of the marker still gives NotABlock and
  // not NotFound: the block is checked before the file is looked for.
  EXPECT_EQ(SaveBlockInto("T.EXE", "KALIDORA" + std::string(45, '@')).kind, SaveKind::NotABlock);
  EXPECT_EQ(SaveBlockInto("  ", kUnconfigured).kind, SaveKind::NoName);
}

TEST_F(AttributeBlockTest, LoadTakesOnlyABlockThatBeginsWithTheMarker) {
  WriteHostFile(dir / "T.EXE", "MZ" + std::string(300, '\0') + kUnconfigured + "end");
  LoadResult loaded = LoadBlockFrom("T.EXE");
  EXPECT_EQ(loaded.kind, LoadKind::Loaded);
  EXPECT_EQ(loaded.position, 302);
  EXPECT_EQ(loaded.block, kUnconfigured);
  // The same name now has no marker, which must be told apart from a missing file and a blank
  // name.
  WriteHostFile(dir / "T.EXE", std::string(400, 'x'));
  EXPECT_EQ(LoadBlockFrom("T.EXE").kind, LoadKind::NoBlock);
  EXPECT_EQ(LoadBlockFrom("GONE.EXE").kind, LoadKind::NotFound);
  EXPECT_EQ(LoadBlockFrom("  ").kind, LoadKind::NoName);
}

// Between the search and the read the file is replaced by one without a block there.
class ReplacedBeforeTheRead final : public block_test::FileSystemOverPosix {
 public:
  explicit ReplacedBeforeTheRead(std::string path) : path_(std::move(path)) {}
  std::int64_t Seek(int h, std::int64_t o) override {
    // The first seek past the start is the one to the block just found, so the swap falls between
    // search and read; the flag keeps it from happening again.
    if (o > 0 && !done_) {
      done_ = true;
      // Same length, the marker gone: what a rename of another build over it leaves.
      std::string other = ReadHostFile(path_);
      // Turning each K into k breaks the marker but keeps the length, so the read still gets its
      // full 53 bytes and only their content can tell that the block is gone.
      for (char& c : other) c = c == 'K' ? 'k' : c;
      WriteHostFile(path_, other);
    }
    return base.Seek(h, o);
  }

 private:
  std::string path_;
  bool done_ = false;
};

TEST_F(AttributeBlockTest, ALoadDuringAReplacementIsNoBlock) {
  WriteHostFile(dir / "T.EXE", std::string(100, 'x') + kUnconfigured);
  ReplacedBeforeTheRead files(dir / "T.EXE");
  pc::Machine machine(pcPtr->host, files, pcPtr->machine.config());
  pc::MachineScope scope(machine);
  const LoadResult loaded = LoadBlockFrom("T.EXE");
  EXPECT_EQ(loaded.kind, LoadKind::NoBlock);
  // The bytes that were read must not reach the caller either.
  EXPECT_EQ(loaded.block, "");
}

TEST_F(AttributeBlockTest, ShadowBytesFromTheWorkingBlock) {
  // 8 + 42 bytes come first, so position, width and colour are the bytes at 50, 51 and 52.
  std::string block = kMarker + std::string(42, '\x07') + "\x04\x02\x80";
  zeb::Ui.WorkingBlock = block;
  ApplyShadowBytes();
  EXPECT_EQ(zeb::Ui.shadowPosition, 4);
  EXPECT_EQ(zeb::Ui.shadowWidth, 2);
  EXPECT_EQ(zeb::Ui.shadowColour, 128);  // bytes are unsigned

  // A short block lacks fields: their values stay.
  zeb::Ui.WorkingBlock = block.substr(0, 51);
  // Cut to 51 bytes, the block ends with the position byte at 50; width and colour are missing and
  // keep their 2 and 128.
  zeb::Ui.WorkingBlock.back() = '\x01';
  ApplyShadowBytes();
  EXPECT_EQ(zeb::Ui.shadowPosition, 1);
  EXPECT_EQ(zeb::Ui.shadowWidth, 2);
  EXPECT_EQ(zeb::Ui.shadowColour, 128);
  zeb::Ui.WorkingBlock.clear();
  ApplyShadowBytes();
  EXPECT_EQ(zeb::Ui.shadowPosition, 1);
}

TEST_F(AttributeBlockTest, BuiltInBlockIsUnconfigured) {
  EXPECT_EQ(OwnStoredBlock(), kUnconfigured);
  EXPECT_TRUE(BlockUnconfigured(OwnStoredBlock()));
  // One changed byte right after the marker makes the block configured, though the other 44 are
  // still '@'.
  EXPECT_FALSE(BlockUnconfigured(kMarker + "\x01" + std::string(44, '@')));
  // The marker alone has no ninth byte to look at and does not count as unconfigured.
  EXPECT_FALSE(BlockUnconfigured(kMarker));
  EXPECT_FALSE(BlockUnconfigured(""));
  EXPECT_TRUE(BlockUnconfigured(kMarker + "@"));  // only byte 9 counts
}

}  // namespace
