// The full-screen program among names code page 437 shows alike: the start path the prompt
// offers, kept, is the directory the program was started in; a typed name is matched exactly
// first and never by its "?" form; a name several files fit is refused; the program's own
// data file is the one beside it; and a save writes only into a program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/program.h"
#include "state/program_state.h"
#include "tests/block/block_fixture.h"
#include "tests/reliability/save_outcome.h"
#include "tests/support/ui_state.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;
using block_test::ReadHostFile;
using block_test::WriteHostFile;
using pc::keys::kAltX;
using pc::keys::kEnd;
using pc::keys::kEnter;
using pc::keys::Typed;
using reliability::Warning;

const std::string kNoBlock =
    "Keine Men\x81"
    "attributliste gefunden !!!";

// An executable with the block at offset 1000.
std::string TargetFile(const std::string& block) {
  return "MZ" + std::string(998, '\x90') + block + std::string(100, '\xCC');
}

// The block of a look-alike directory's DEMO.EXE: its shadow width tells which it is.
std::string BlockOf(int which) {
  return TestBlock(which % 5, which, 7);
}

class PromptNames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.path().empty());
    programDir = dir / "prog";
    fs::create_directory(programDir);
    fs::copy_file(std::string(KALIDORO_PROGRAM_DIR) + "/KALIDORO.ZEB",
                  programDir + "/KALIDORO.ZEB");
    std::string zeb = ReadHostFile(programDir + "/KALIDORO.ZEB");
    zeb[0] = 0;  // not a first start
    WriteHostFile(programDir + "/KALIDORO.ZEB", zeb);
  }
  void TearDown() override {
    pc.reset();
    ResetProgramState();
  }

  // Runs the whole program started in cwd with the given keys; false while it still waits.
  bool Start(const std::string& cwd, const std::function<void(host::HeadlessHost&)>& script) {
    pc::MachineConfig config;
    config.exeHostPath = programDir + "/KALIDORO.EXE";
    config.currentHostDir = cwd;
    pc.reset();
    pc = std::make_unique<host::HeadlessPc>(config);
    script(pc->host);
    try {
      RunProgram();
      return true;
    } catch (const host::ScriptEnded&) {
      return false;
    }
  }
  // Bar item 1, the command ('L' load, 'S' save), then the prompt's text as offered with
  // more typed after it.
  static void Keep(host::HeadlessHost& h, char command, const std::string& added) {
    h.Key(Typed('i')).Key(Typed(command)).Key(kEnd).Type(added).Key(kEnter);
  }

  block_test::TempDir dir;
  std::string programDir;
  std::unique_ptr<host::HeadlessPc> pc;
};

const std::vector<std::string> kLookAlikes = {
    "文档", "下载", "??", "проба1", "папка1", "αβ", "γδ", "\xe4x", "\xf6x", "a\\b",
};

TEST_F(PromptNames, TheOfferedStartPathKeptLoadsAndSavesInTheStartDirectory) {
  for (std::size_t i = 0; i < kLookAlikes.size(); ++i) {
    fs::create_directory(dir / kLookAlikes[i]);
    WriteHostFile(dir / kLookAlikes[i] + "/DEMO.EXE", TargetFile(BlockOf(static_cast<int>(i))));
  }
  for (std::size_t i = 0; i < kLookAlikes.size(); ++i) {
    const std::string cwd = dir / kLookAlikes[i];
    EXPECT_FALSE(Start(cwd, [](host::HeadlessHost& h) { Keep(h, 'L', "DEMO"); }));
    EXPECT_EQ(zeb::Ui.WorkingBlock, BlockOf(static_cast<int>(i))) << kLookAlikes[i];
    EXPECT_EQ(Warning(), "") << kLookAlikes[i];

    EXPECT_FALSE(Start(cwd, [](host::HeadlessHost& h) { Keep(h, 'S', "DEMO"); }));
    EXPECT_EQ(Warning(), "") << kLookAlikes[i];
    const std::string saved = zeb::Ui.WorkingBlock;
    for (std::size_t j = 0; j < kLookAlikes.size(); ++j) {
      EXPECT_EQ(ReadHostFile(dir / kLookAlikes[j] + "/DEMO.EXE"),
                TargetFile(j == i ? saved : BlockOf(static_cast<int>(j))))
          << "saved from " << kLookAlikes[i] << ", " << kLookAlikes[j];
    }
    WriteHostFile(cwd + "/DEMO.EXE", TargetFile(BlockOf(static_cast<int>(i))));
  }
}

TEST_F(PromptNames, ATypedNameIsNeverTakenForALookAlikeAndSeveralFitsAreSaid) {
  for (const std::string name : {"文档", "下载"}) {
    fs::create_directory(dir / name);
    WriteHostFile(dir / name + "/DEMO.EXE", TargetFile(BlockOf(1)));
  }
  // The line editor types capitals: neither of these is what is typed, both fit.
  for (const std::string name : {"Tools", "tools", "Only"}) {
    fs::create_directory(dir / name);
    WriteHostFile(dir / name + "/P.EXE", TargetFile(BlockOf(2)));
  }
  struct Case {
    std::string typed;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"??\\DEMO", "Das Programm [DEMO.EXE] wurde nicht gefunden !!!"},
      {"tools\\P", "Das Programm [P.EXE] passt auf mehrere Dateien !!!"},
      {"only\\P", ""},
  };
  for (const Case& c : cases) {
    for (const char command : {'L', 'S'}) {
      EXPECT_FALSE(Start(dir.path(), [&c, command](host::HeadlessHost& h) {
        h.Key(Typed('i')).Key(Typed(command)).Type(c.typed).Key(kEnter);
      }));
      EXPECT_EQ(Warning(), c.warning) << c.typed << " " << command;
    }
  }
  EXPECT_EQ(ReadHostFile(dir / "Tools/P.EXE"), TargetFile(BlockOf(2)));
  EXPECT_EQ(ReadHostFile(dir / "tools/P.EXE"), TargetFile(BlockOf(2)));
  EXPECT_NE(ReadHostFile(dir / "Only/P.EXE"), TargetFile(BlockOf(2))) << "saved";
  for (const std::string name : {"文档", "下载"}) {
    EXPECT_EQ(ReadHostFile(dir / name + "/DEMO.EXE"), TargetFile(BlockOf(1))) << name;
  }
}

// A document that names the program holds the marker, and so does the data file: loading
// from either takes what is there, as from any file, but a save writes into neither.
TEST_F(PromptNames, ASaveWritesOnlyIntoAProgram) {
  const std::string document =
      "Ein Text \x81"
      "ber KALI"
      "DORO und seine Men\x81s.\r\n" +
      std::string(80, 'x');
  WriteHostFile(dir / "DOC.EXE", document);
  fs::copy_file(programDir + "/KALIDORO.ZEB", dir / "ZEB.EXE");
  std::string odd = TestBlock();
  odd[8] = 10;  // no frame style
  WriteHostFile(dir / "ODD.EXE", TargetFile(odd));
  for (const std::string name : {"DOC", "ZEB", "ODD"}) {
    const std::string before = ReadHostFile(dir / (name + ".EXE"));
    EXPECT_FALSE(Start(dir.path(), [&name](host::HeadlessHost& h) { Keep(h, 'S', name); }));
    EXPECT_EQ(Warning(), kNoBlock) << name;
    EXPECT_EQ(ReadHostFile(dir / (name + ".EXE")), before) << name;
  }
  EXPECT_FALSE(Start(dir.path(), [](host::HeadlessHost& h) { Keep(h, 'L', "DOC"); }));
  EXPECT_EQ(Warning(), "");
  EXPECT_EQ(zeb::Ui.WorkingBlock, document.substr(document.find("KALI"), 53));
}

// A copy of the program in a directory whose name code page 437 lacks reads and writes its
// own settings, not those of a copy beside it whose name shows alike.
TEST_F(PromptNames, EachCopyKeepsItsOwnSettingsFile) {
  const std::string own = dir / "проба1";
  const std::string other = dir / "папка1";
  fs::create_directory(own);
  fs::rename(programDir + "/KALIDORO.ZEB", own + "/KALIDORO.ZEB");
  fs::create_directory(other);
  // Both mark a first start, which the exit records in the head; the other one has fifty rows.
  std::string ownZeb = ReadHostFile(own + "/KALIDORO.ZEB");
  ownZeb[0] = 1;
  WriteHostFile(own + "/KALIDORO.ZEB", ownZeb);
  std::string otherZeb = ownZeb;
  otherZeb[2] = 50;
  WriteHostFile(other + "/KALIDORO.ZEB", otherZeb);
  programDir = own;
  EXPECT_TRUE(Start(dir.path(), [](host::HeadlessHost& h) { h.Key(kAltX); }));
  EXPECT_EQ(zeb::Ui.ScreenLines, 25);
  EXPECT_EQ(ReadHostFile(own + "/KALIDORO.ZEB")[0], 2);
  EXPECT_EQ(ReadHostFile(other + "/KALIDORO.ZEB"), otherZeb);
}

}  // namespace
