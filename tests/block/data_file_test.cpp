/*
 * Tests how the program's data file is loaded and how its settings head is saved, using real files
 * in a temporary directory. The file is a row of fields, each closed by byte 255: six one-byte
 * settings in the first 12 bytes, then key names, menu texts, a default block and title lines. A
 * typical test writes such a file, loads it into the global state in S and Ui, changes a setting,
 * saves, and compares the bytes on disk. Loading stops before the title lines, which NextField
 * then hands out, and saving must leave everything after the head alone.
 */
#include "shell/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "block_fixture.h"
#include "state/program_state.h"
#include "state/run_length.h"
#include "zebmenu/host/posix/posix_file_system.h"
#include "zebmenu/ui/helpers.h"

using namespace zeb;

namespace {

using namespace std::string_literals;
using block_test::ReadHostFile;
using block_test::WriteHostFile;

const std::string kSep = "\xff";

// Built from a list of chars, so a zero setting stays in as a byte: Head(1, 50, 0, 0, 0, 0) gives
// 01 ff 32 ff 00 ff 00 ff 00 ff 00 ff, 12 bytes. Even offsets hold values, odd offsets hold
// separators.
std::string Head(int first, int lines, int c1, int c2, int c3, int info) {
  return {static_cast<char>(first), '\xff', static_cast<char>(lines), '\xff',
          static_cast<char>(c1),    '\xff', static_cast<char>(c2),    '\xff',
          static_cast<char>(c3),    '\xff', static_cast<char>(info),  '\xff'};
}

// Key names, texts, default block and title lines, each with its separator.
std::string TextPart() {
  std::string out;
  // The zero byte is appended as a char, since a C string would end at it. Loading keeps this
  // two-byte prefix as part of the key name.
  for (int i = 1; i <= 14; ++i) out += "\x0d"s + '\0' + "KEY" + std::to_string(i) + kSep;
  for (const char* text : {"BAR", "KEYLINE", "HELP", "LOADSAVE", "LEVELS", "ELEMENTS", "SHADOW",
                           "POSITION", "WIDTH", "COLOUR"}) {
    out += text + kSep;
  }
  out += "KALIDORO" + std::string(45, '\x07') + kSep;
  // Title lines are stored run-length coded: count 5, then byte c4, which ExpandRuns turns into
  // five c4 bytes before the plain text.
  for (int i = 1; i <= 7; ++i)
    out +=
        "\x05\xc4"
        "TITLE" +
        std::to_string(i) + kSep;
  return out + "never read";
}

class DataFileTest : public block_test::BlockTest {
 protected:
  // The base class goes first, as it resets the state and starts the PC whose DOS paths
  // UseProgramDir needs.
  void SetUp() override {
    BlockTest::SetUp();
    UseProgramDir(dir.path());
  }
  // The directory must end in a backslash, because the file name is joined straight onto it.
  // ResetProgramState clears these settings, so call this again after each reset.
  void UseProgramDir(const std::string& hostDir) {
    S.ProgramDir = pcPtr->machine.dos.ToDosPath(hostDir) + "\\";
    S.ProgramName = "KALIDORO";
  }
  std::string FilePath() const { return dir / "KALIDORO.ZEB"; }
  // The caller's line count is in place before loading, so a test can tell a value taken from the
  // file from one left alone. LastError is cleared so that an error seen afterwards comes from
  // this load.
  void Load(int startLines = 28) {
    zeb::Ui.ScreenLines = startLines;
    S.LastError = 0;
    LoadDataFile();
  }
};

TEST_F(DataFileTest, DecodesEveryFieldAndLeavesTheTitleLines) {
  WriteHostFile(FilePath(), Head(1, 50, 2, 3, 4, 5) + TextPart());
  Load();
  EXPECT_EQ(S.FirstStart, 1);
  EXPECT_EQ(zeb::Ui.ScreenLines, 50);
  EXPECT_EQ(S.BarChoice1, 2);
  EXPECT_EQ(S.BarChoice2, 3);
  EXPECT_EQ(S.BarChoice3, 4);
  EXPECT_EQ(S.InfoChoice, 5);
  EXPECT_EQ(zeb::Ui.KeyNames[1], "\x0d"s + '\0' + "KEY1");
  EXPECT_EQ(zeb::Ui.KeyNames[14], "\x0d"s + '\0' + "KEY14");
  EXPECT_EQ(zeb::Ui.BarText, "BAR");
  EXPECT_EQ(S.ReaderKeyLine, "KEYLINE");
  EXPECT_EQ(S.ReaderHelpText, "HELP");
  EXPECT_EQ(S.LoadSaveMenuText, "LOADSAVE");
  EXPECT_EQ(S.LevelMenuText, "LEVELS");
  EXPECT_EQ(S.ElementMenuText, "ELEMENTS");
  EXPECT_EQ(S.ShadowMenuText, "SHADOW");
  EXPECT_EQ(S.ShadowPositionMenuText, "POSITION");
  EXPECT_EQ(S.ShadowWidthMenuText, "WIDTH");
  EXPECT_EQ(S.ShadowColourMenuText, "COLOUR");
  EXPECT_EQ(S.DefaultBlock, "KALIDORO" + std::string(45, '\x07'));
  // Loading has consumed everything up to the default block, so the next seven calls return the
  // title lines in file order.
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(ExpandRuns(NextField()), std::string(5, '\xc4') + "TITLE" + std::to_string(i));
  }
  EXPECT_EQ(S.LastError, 0);
}

TEST_F(DataFileTest, MissingFileIsCreatedEmptyAndDefaultsStay) {
  Load(28);
  EXPECT_TRUE(std::filesystem::exists(FilePath()));
  EXPECT_EQ(std::filesystem::file_size(FilePath()), 0u);
  EXPECT_EQ(zeb::Ui.ScreenLines, 28);
  EXPECT_EQ(S.FirstStart, 0);
  EXPECT_EQ(zeb::Ui.BarText, "");
  EXPECT_EQ(S.DefaultBlock, "");
}

TEST_F(DataFileTest, FileThatCannotBeCreatedIsNotCreated) {
  // The directory itself does not exist, so creating the data file fails, and the program must not
  // make the directory either.
  UseProgramDir(dir / "NOSUCHDIR");
  Load(25);
  EXPECT_FALSE(std::filesystem::exists(dir / "NOSUCHDIR"));
  EXPECT_NE(S.LastError, 0);
  EXPECT_EQ(zeb::Ui.ScreenLines, 25);
  EXPECT_EQ(zeb::Ui.BarText, "");
}

TEST_F(DataFileTest, DataFileThatIsNoRegularFileIsLeftAlone) {
  // Opening a FIFO normally waits for a partner at the other end, so a load or save that opened it
  // carelessly would hang the test.
  ASSERT_EQ(::mkfifo(FilePath().c_str(), 0644), 0);  // must not block
  Load(25);
  EXPECT_NE(S.LastError, 0);
  EXPECT_EQ(zeb::Ui.BarText, "");
  SaveSettingsHead();
  std::filesystem::remove(FilePath());
  std::filesystem::create_directory(FilePath());
  Load(25);
  SaveSettingsHead();
  EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
  EXPECT_EQ(zeb::Ui.ScreenLines, 25);
}

// A missing, empty or unterminated field leaves its setting at the default. The start value of 28
// lines differs from the 25 and 50 in the files, so a kept default shows up.
TEST_F(DataFileTest, ShortAndDamagedFiles) {
  struct Case {
    std::string name;
    std::string bytes;
    int lines, choice1, choice2;
    std::string key1, key3, barText;
  };
  // In the shifted case the 255 meant as line count closes an empty field, and its own separator
  // closes another. Lines and the first choice thus stay at 28 and 0, the second choice gets 3,
  // the sixth value lands in key 1, and K2 becomes key 3. In the two-byte case only the first byte
  // counts: 19 32 gives 25 lines.
  const std::string keys = "K1" + kSep + "K2" + kSep + "K3" + kSep;
  for (const Case& c : std::vector<Case>{
           {"head only", Head(2, 50, 1, 2, 3, 4), 50, 1, 2, "", "", ""},
           {"short head", "\x01\xff\x32\xff\x07", 50, 0, 0, "", "", ""},
           {"head byte 255 shifts the fields",
            "\x01\xff\xff\xff\x03\xff\x04\xff\x05\xff\x06\xff"
            "K1\xff"
            "K2\xff",
            28, 0, 3, "\x06", "K2", ""},
           {"two-byte setting", "\x02\x32\xff\x19\x32\xff\x01\xff\x02\xff\x03\xff\x04\xff", 25, 1,
            2, "", "", ""},
           {"field without separator", Head(0, 25, 0, 0, 0, 0) + keys + "K4 unended", 25, 0, 0,
            "K1", "K3", ""},
           {"no separators at all", std::string(5000, 'x'), 28, 0, 0, "", "", ""},
       }) {
    WriteHostFile(FilePath(), c.bytes);
    // Without the reset, values from the previous case could pass for ones read from this file.
    ResetProgramState();
    UseProgramDir(dir.path());
    Load(28);
    EXPECT_EQ(zeb::Ui.ScreenLines, c.lines) << c.name;
    EXPECT_EQ(S.BarChoice1, c.choice1) << c.name;
    EXPECT_EQ(S.BarChoice2, c.choice2) << c.name;
    EXPECT_EQ(zeb::Ui.KeyNames[1], c.key1) << c.name;
    EXPECT_EQ(zeb::Ui.KeyNames[3], c.key3) << c.name;
    EXPECT_EQ(zeb::Ui.KeyNames[4], "") << c.name;
    EXPECT_EQ(zeb::Ui.BarText, c.barText) << c.name;
  }
}

TEST_F(DataFileTest, FileLargerThan32KIsReadWhole) {
  std::string text = Head(0, 25, 0, 0, 0, 0);
  // Empty key names still need their separators, since fields are told apart only by position. The
  // seven below likewise stand for the menu texts between the help and the default block.
  for (int i = 1; i <= 14; ++i) text += kSep;
  const std::string help(40000, 'h');
  text += "BAR" + kSep + "KEYS" + kSep + help + kSep;
  for (int i = 0; i < 7; ++i) text += kSep;
  text += "BLOCK" + kSep + "T1" + kSep;
  WriteHostFile(FilePath(), text);
  Load();
  EXPECT_EQ(S.ReaderHelpText, help);
  EXPECT_EQ(S.DefaultBlock, "BLOCK");
  EXPECT_EQ(NextField(), "T1");
}

TEST_F(DataFileTest, SurvivesRandomBytes) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(1234);
  for (int round = 0; round < 300; ++round) {
    std::string bytes(random() % 3000, '\0');
    // Some files rich in separators, so that every field gets its turn.
    const unsigned sepShare = random() % 4;
    // With sepShare from 0 to 3, roughly none, a quarter, a half or three quarters of the bytes
    // become separators.
    for (char& b : bytes) b = (random() % 4 < sepShare) ? '\xff' : static_cast<char>(random());
    WriteHostFile(FilePath(), bytes);
    ResetProgramState();
    UseProgramDir(dir.path());
    Load(25);
    // Whatever the line byte holds, only 25 or 50 may come out of a load.
    EXPECT_TRUE(zeb::Ui.ScreenLines == 25 || zeb::Ui.ScreenLines == 50) << zeb::Ui.ScreenLines;
    EXPECT_LE(zeb::Ui.BarText.size(), bytes.size());
    SaveSettingsHead();
    const std::string after = ReadHostFile(FilePath());
    ASSERT_GE(after.size(), bytes.size());
    // Saving may rewrite or complete the 12 head bytes, but the rest must match. The size checks
    // keep substr from throwing on files shorter than the head.
    EXPECT_EQ(after.size() > 12 ? after.substr(12) : "", bytes.size() > 12 ? bytes.substr(12) : "");
  }
}

TEST_F(DataFileTest, SaveWritesOnlyTheHead) {
  const std::string text = TextPart();
  WriteHostFile(FilePath(), Head(1, 25, 0, 0, 0, 0) + text);
  Load();
  S.FirstStart = 2;
  zeb::Ui.ScreenLines = 50;
  S.BarChoice1 = 2;
  S.InfoChoice = 6;
  SaveSettingsHead();
  EXPECT_EQ(ReadHostFile(FilePath()), Head(2, 50, 2, 0, 0, 6) + text);
}

// The data file as a symbolic link: to a file in the program directory it is still the
// program's; to one outside it, whose head happens to look like a settings head, it is not,
// and that file keeps every byte.
TEST_F(DataFileTest, TheHeadIsWrittenOnlyIntoAFileInTheProgramDirectory) {
  const block_test::TempDir elsewhere;
  const std::string text = TextPart();
  struct Case {
    const char* what;
    std::string target;
    bool written;
  };
  for (const Case& c : {Case{"outside", elsewhere / "foreign.dat", false},
                        Case{"inside", dir / "KALIDORO.ALT", true}}) {
    // This removes the link of the previous round, not the file it points to.
    std::filesystem::remove(FilePath());
    WriteHostFile(c.target, Head(1, 25, 0, 0, 0, 0) + text);
    std::filesystem::create_symlink(c.target, FilePath());
    Load();
    S.FirstStart = 2;
    SaveSettingsHead();
    EXPECT_EQ(ReadHostFile(c.target), Head(c.written ? 2 : 1, 25, 0, 0, 0, 0) + text) << c.what;
  }
}

TEST_F(DataFileTest, SaveIntoMissingOrShortFileWritesTheHead) {
  zeb::Ui.ScreenLines = 43;
  SaveSettingsHead();
  EXPECT_EQ(ReadHostFile(FilePath()), Head(0, 43, 0, 0, 0, 0));

  // Three bytes that are a proper beginning of a head count as a cut-off head, so the save
  // completes it to 12 bytes.
  WriteHostFile(FilePath(), "\x01\xff\x19");
  SaveSettingsHead();
  EXPECT_EQ(ReadHostFile(FilePath()), Head(0, 43, 0, 0, 0, 0));
}

// A head the start did not read (the file was put there since) that is not six one-byte
// fields is not this program's to heal: it keeps every byte, whatever the start read before.
TEST_F(DataFileTest, ADamagedHeadTheStartDidNotReadIsNotOverwritten) {
  // The start reads a head that is already damaged, so the cases below show that permission to
  // repair that one does not carry over to a different file.
  WriteHostFile(FilePath(), Head(1, 25, 0, 0, 0, 0).replace(0, 1, kSep) + TextPart());
  Load();
  for (const std::string& bytes : {
           "\x01\xff\x19\x00\x00\xff\x00\xff\x00\xff\x00\xff more"s,  // offset 3 is no separator
           "MZ this is not the settings file at all"s,
           Head(1, 25, 0, 0, 0, 0).substr(0, 11) + "X",
           std::string(12, '\xff') + "more",  // separators where the values belong
           Head(1, 25, 0, 0, 0, 0).replace(4, 1, kSep),
           "MZ"s,  // too short for a head, and no start of one either
           kSep,
       }) {
    WriteHostFile(FilePath(), bytes);
    S.FirstStart = 2;
    SaveSettingsHead();
    EXPECT_EQ(ReadHostFile(FilePath()), bytes);
  }
}

TEST_F(DataFileTest, AValueTheHeadCannotHoldIsStoredAsTheNearestItCan) {
  struct Case {
    int value, stored;
  };
  // 255 is the separator, so 254 is the largest value a field can hold. Cutting to a byte would be
  // wrong too: 256 would become 0 and 511 would become 255.
  for (const Case& c : {Case{0, 0}, {254, 254}, {255, 254}, {256, 254}, {511, 254}}) {
    WriteHostFile(FilePath(), Head(0, 25, 0, 0, 0, 0) + TextPart());
    S.BarChoice1 = c.value;
    S.InfoChoice = c.value;
    SaveSettingsHead();
    EXPECT_EQ(ReadHostFile(FilePath()), Head(0, 25, c.stored, 0, 0, c.stored) + TextPart())
        << c.value;
  }
}

// A link is followed to a file that is there, as whoever laid out the directory meant it;
// a dangling one must not make the program create a file wherever the link points.
TEST_F(DataFileTest, TheFileIsReadAndWrittenThroughALinkButNeverCreatedThroughOne) {
  const std::string target = dir / "ELSEWHERE.ZEB";
  ASSERT_EQ(::symlink(target.c_str(), FilePath().c_str()), 0);
  // The link's target does not exist yet, so both the load and the save must fail without creating
  // it.
  Load(25);
  S.FirstStart = 2;
  SaveSettingsHead();
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_NE(S.LastError, 0);
  EXPECT_EQ(zeb::Ui.BarText, "");

  WriteHostFile(target, Head(1, 50, 0, 0, 0, 0) + TextPart());
  Load(25);
  EXPECT_EQ(zeb::Ui.ScreenLines, 50);
  EXPECT_EQ(zeb::Ui.BarText, "BAR");
  S.FirstStart = 2;
  SaveSettingsHead();
  EXPECT_EQ(ReadHostFile(target), Head(2, 50, 0, 0, 0, 0) + TextPart());
  EXPECT_TRUE(std::filesystem::is_symlink(FilePath()));
}

TEST_F(DataFileTest, NothingIsSavedFromDriveAOrB) {
  // The rule is on the code of the first character of ProgramDir, so relative program
  // folders whose names begin with "@", "A" or "B" show it on this file system.
  struct Case {
    std::string folder;
    bool saved;
  };
  // The character codes run from 64 for "@" to 67 for "C": the first three are refused and 67 is
  // the first one saved.
  for (const Case& c : {Case{"@DIR", false}, {"A1", false}, {"B", false}, {"C1", true}}) {
    std::filesystem::create_directory(dir / c.folder);
    const std::string path = dir / (c.folder + "/KALIDORO.ZEB");
    WriteHostFile(path, Head(1, 25, 0, 0, 0, 0) + "rest");
    // A relative folder is found because the PC's current directory is the temporary folder.
    S.ProgramDir = c.folder + "\\";
    S.FirstStart = 2;
    SaveSettingsHead();
    EXPECT_EQ(ReadHostFile(path)[0], c.saved ? 2 : 1) << c.folder;
  }
}

// A write-protected medium: every open for writing is refused.
class WriteProtected final : public block_test::FileSystemOverPosix {
 public:
  int Open(const std::string& p, pc::FileAccess access, bool create) override {
    if (access != pc::FileAccess::Read) return -pc::kErrAccessDenied;
    return base.Open(p, access, create);
  }
  // Writing, truncating and replacing by a patched copy are refused as well, so no other route to
  // the file gets round the refused open.
  std::int64_t Write(int, const char*, std::int64_t) override { return -pc::kErrAccessDenied; }
  int Truncate(int, std::int64_t) override { return -pc::kErrAccessDenied; }
  int ReplaceWithPatchedCopy(int, const std::string&, std::int64_t, const char*,
                             std::int64_t) override {
    return -pc::kErrAccessDenied;
  }
};

TEST_F(DataFileTest, WriteProtectedFileKeepsItsHead) {
  const std::string bytes = Head(1, 25, 0, 0, 0, 0) + TextPart();
  WriteHostFile(FilePath(), bytes);
  WriteProtected files;
  // A second machine on the same host and configuration sends the program's file calls through the
  // write-protected fake. The fake is declared first so that it outlives the machine.
  pc::Machine machine(pcPtr->host, files, pcPtr->machine.config());
  pc::MachineScope scope(machine);
  Load();
  EXPECT_EQ(S.FirstStart, 1);  // loading still works from the read-only open
  EXPECT_EQ(zeb::Ui.BarText, "BAR");
  S.FirstStart = 2;
  // Cleared so that the error checked below can only come from the save.
  S.LastError = 0;
  SaveSettingsHead();
  EXPECT_NE(S.LastError, 0);
  EXPECT_EQ(ReadHostFile(FilePath()), bytes);
}

TEST_F(DataFileTest, ReadOnlyFileKeepsItsHead) {
  // mkdtemp makes the directory accessible to its owner alone, so when the tests run as root the
  // child running as nobody could not reach the file without this.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string bytes = Head(1, 25, 0, 0, 0, 0) + "rest";
  WriteHostFile(FilePath(), bytes);
  ASSERT_EQ(::chmod(FilePath().c_str(), 0444), 0);
  S.FirstStart = 2;
  EXPECT_TRUE(block_test::RunUnprivileged([&] {
    if (ReadHostFile(FilePath()) != bytes) return false;  // the file itself is within reach
    SaveSettingsHead();
    return ReadHostFile(FilePath()) == bytes;
  }));
  EXPECT_EQ(ReadHostFile(FilePath()), bytes);
}

}  // namespace
