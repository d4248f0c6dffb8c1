// The path prompt's habits from the shell: Tab completing names from the file system, a list
// of them on a second Tab, and "~" for the home directory, the whole program running headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/block/block_fixture.h"
#include "tests/shell/program_run.h"
#include "tests/support/ui_state.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;
using block_test::WriteHostFile;
using pc::keys::kDown;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::kTab;
using pc::keys::Typed;

constexpr int kBoxRow = 4;  // the prompt's top row, below the first entry of the menu on row 2
constexpr int kFieldWidth = 66;

std::string TargetFile(const std::string& block) {
  return "MZ" + std::string(998, '\x90') + block + std::string(300, '\x01');
}

// A directory of programs (any case of ".exe"), a document, a directory, a hidden program.
void MakeTools(const fs::path& dir, const std::string& block) {
  fs::create_directories(dir / "tools" / "sub");
  for (const std::string name :
       {"prog.exe", "probe.exe", "Other.EXE", "Demo.exe", "DEMO2.EXE", ".hidden.exe"}) {
    WriteHostFile(dir / "tools" / name, TargetFile(block));
  }
  WriteHostFile(dir / "tools" / "notes.txt", "text");
}

class PathPrompt : public ::testing::Test {
 protected:
  void SetUp() override { run.NotFirstStart(); }

  // Opens the load command's prompt and types over its proposal.
  static void Prompt(host::HeadlessHost& h, const std::string& typed) {
    h.Key(Typed('i')).Key(Typed('L')).Type(typed);
  }
  bool Start(const std::function<void(host::HeadlessHost&)>& script,
             pc::MachineConfig config = {}) {
    run.Script(script);
    return run.Start(std::move(config));
  }
  int BoxCol() const { return zeb::Ui.ItemStart[1] + 3; }
  std::string Field() {
    std::string text = run.pc().Text(kBoxRow + 1, BoxCol() + 1, kFieldWidth);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  std::size_t Beeps() { return run.pc().host.beeps().size(); }

  ProgramRun run;
};

TEST_F(PathPrompt, TabCompletesTheNameAtTheCursorAsTheFileSystemSpellsIt) {
  struct Case {
    std::string typed, field;
    std::size_t beeps;
  };
  const Case cases[] = {
      {"TOOLS\\OT", "TOOLS\\Other", 0},  // the only name, without regard to case
      {"TOOLS\\S", "TOOLS\\sub\\", 0},   // a directory, with the separator the path uses
      {"TOOLS/S", "TOOLS/sub/", 0},
      {"TOOLS\\DE", "TOOLS\\DEMO2", 0},   // the exact letters first: Demo does not begin with DE
      {"TOOLS\\PR", "TOOLS\\pro", 1},     // two: as far as they agree, with a beep
      {"TOOLS\\N", "TOOLS\\N", 1},        // a document is no program
      {"TOOLS\\.", "TOOLS\\.hidden", 0},  // hidden names only when asked for
      {"TOOLS\\X", "TOOLS\\X", 1},
      {"NOWHERE\\P", "NOWHERE\\P", 1},
  };
  for (const Case& c : cases) {
    ProgramRun fresh;
    fresh.NotFirstStart();
    MakeTools(fresh.dir(), TestBlock());
    fresh.Script([&c](host::HeadlessHost& h) {
      Prompt(h, c.typed);
      h.Key(kTab);
    });
    EXPECT_FALSE(fresh.Start());
    std::string field = fresh.pc().Text(kBoxRow + 1, BoxCol() + 1, kFieldWidth);
    field.erase(field.find_last_not_of(' ') + 1);
    EXPECT_EQ(field, c.field) << c.typed;
    EXPECT_EQ(fresh.pc().host.beeps().size(), c.beeps) << c.typed;
    // The cursor waits behind what was completed.
    EXPECT_EQ(fresh.pc().machine.video.cursorCol(), BoxCol() + static_cast<int>(c.field.size()))
        << c.typed;
  }
}

// Names the code page cannot show, alike in their shown form ("????"): they complete by their
// bytes, never to a lossy form, and to that very file; one whose bytes the prompt cannot end
// in ".EXE" (its extension is ".exe") is not offered at all.
TEST_F(PathPrompt, ANameTheCodePageCannotShowCompletesByItsBytes) {
  const std::string unreachable = TestBlock(1, 1, 1);
  const std::string wanted = TestBlock(2, 2, 2);
  const auto prepare = [&](const fs::path& dir) {
    fs::create_directories(dir / "u" / "\xd0\xb4\xd0\xb8\xd1\x80");  // a directory
    WriteHostFile(dir / "u" / "\xd0\xb1\xd0\xbb\xd0\xbe\xd0\xba.exe", TargetFile(unreachable));
    WriteHostFile(dir / "u" / "\xd1\x84\xd0\xb0\xd0\xb9\xd0\xbb.EXE", TargetFile(wanted));
  };
  prepare(run.dir());
  EXPECT_FALSE(Start([](host::HeadlessHost& h) {
    Prompt(h, "U\\");
    h.Key(kTab).Key(kTab);
  }));
  // Two, sorted as shown, the directory marked; the list's frame below them.
  EXPECT_EQ(run.pc().Text(kBoxRow + 4, BoxCol() + 2, 4),
            "??"
            "?/")
      << run.pc().Dump();
  EXPECT_EQ(run.pc().Text(kBoxRow + 5, BoxCol() + 2, 4),
            "??"
            "??");
  EXPECT_NE(run.pc().Text(kBoxRow + 6, BoxCol() + 2, 1), "?");
  EXPECT_EQ(Field().find('?'), std::string::npos) << Field();

  ProgramRun fresh;
  fresh.NotFirstStart();
  prepare(fresh.dir());
  fresh.Script([](host::HeadlessHost& h) {
    Prompt(h, "U\\");
    h.Key(kTab).Key(kTab).Key(kDown).Key(kEnter).Key(kEnter);
  });
  EXPECT_FALSE(fresh.Start());
  EXPECT_EQ(zeb::Ui.WorkingBlock, wanted);
  EXPECT_NE(S.TargetPath.find("\xd1\x84\xd0\xb0\xd0\xb9\xd0\xbb"), std::string::npos);
  EXPECT_EQ(S.TargetPath.find('?'), std::string::npos) << S.TargetPath;
}

TEST_F(PathPrompt, ACompletedNameLoadsThatProgramAndTypingGoesOnAfterIt) {
  const std::string block = TestBlock(2, 1, 7);
  MakeTools(run.dir(), TestBlock());
  WriteHostFile(run.dir() / "tools" / "Other.EXE", TargetFile(block));
  fs::create_directories(run.dir() / "tools" / "sub");
  WriteHostFile(run.dir() / "tools" / "sub" / "Inner.exe", TargetFile(TestBlock(1, 2, 3)));
  // A directory completed, then a name typed inside it and completed too.
  EXPECT_FALSE(Start([](host::HeadlessHost& h) {
    Prompt(h, "TOOLS\\S");
    h.Key(kTab).Type("I").Key(kTab).Key(kEnter);
  }));
  EXPECT_EQ(S.TargetPath, "TOOLS\\sub\\Inner");
  EXPECT_EQ(zeb::Ui.WorkingBlock, TestBlock(1, 2, 3));

  ProgramRun other;
  other.NotFirstStart();
  MakeTools(other.dir(), TestBlock());
  WriteHostFile(other.dir() / "tools" / "Other.EXE", TargetFile(block));
  other.Script([](host::HeadlessHost& h) {
    Prompt(h, "TOOLS\\OT");
    h.Key(kTab).Key(kEnter);
  });
  EXPECT_FALSE(other.Start());
  EXPECT_EQ(zeb::Ui.WorkingBlock, block);
}

TEST_F(PathPrompt, ASecondTabListsTheNamesToPickWithTheKeysOrTheMouse) {
  MakeTools(run.dir(), TestBlock());
  EXPECT_FALSE(Start([](host::HeadlessHost& h) {
    Prompt(h, "TOOLS\\");
    h.Key(kTab).Key(kTab);
  }));
  // Below the prompt, sorted, directories marked with the separator.
  const std::vector<std::string> listed = {"DEMO2", "Demo", "Other", "probe", "prog", "sub\\"};
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const int row = kBoxRow + 4 + static_cast<int>(i);
    EXPECT_EQ(run.pc().Text(row, BoxCol() + 2, 5), (listed[i] + "     ").substr(0, 5))
        << i << "\n"
        << run.pc().Dump();
    EXPECT_EQ(run.pc().Attr(row, BoxCol() + 2), i == 0 ? 0x70 : 0x1F) << i;
  }
  EXPECT_EQ(Beeps(), 1u) << "the first Tab's";
  const int col = BoxCol();

  struct Case {
    std::string what;
    std::function<void(host::HeadlessHost&)> pick;
    std::string field;
  };
  const Case cases[] = {
      {"Down, Down, Enter", [](host::HeadlessHost& h) { h.Key(kDown).Key(kDown).Key(kEnter); },
       "TOOLS\\Other"},
      {"End, Enter", [](host::HeadlessHost& h) { h.Key(pc::keys::kEnd).Key(kEnter); },
       "TOOLS\\sub\\"},
      {"a click", [col](host::HeadlessHost& h) { h.Click(kBoxRow + 7, col + 3); }, "TOOLS\\probe"},
      {"ESC", [](host::HeadlessHost& h) { h.Key(kEsc); }, "TOOLS\\"},
      {"the right button", [col](host::HeadlessHost& h) { h.RightClick(kBoxRow + 7, col + 3); },
       "TOOLS\\"},
  };
  for (const Case& c : cases) {
    ProgramRun fresh;
    fresh.NotFirstStart();
    MakeTools(fresh.dir(), TestBlock());
    fresh.Script([&c](host::HeadlessHost& h) {
      Prompt(h, "TOOLS\\");
      h.Key(kTab).Key(kTab);
      c.pick(h);
    });
    EXPECT_FALSE(fresh.Start());
    std::string field = fresh.pc().Text(kBoxRow + 1, BoxCol() + 1, kFieldWidth);
    field.erase(field.find_last_not_of(' ') + 1);
    EXPECT_EQ(field, c.field) << c.what;
    // The list has gone and the prompt's box is what stands below the menu again.
    EXPECT_NE(fresh.pc().Text(kBoxRow + 4, BoxCol() + 2, 5), "DEMO2") << c.what;
    EXPECT_EQ(zeb::Ui.WindowDepth, 2) << c.what << ": the target menu and the prompt";
  }
}

TEST_F(PathPrompt, TildeIsTheHomeDirectory) {
  const fs::path home = run.dir() / "home";
  fs::create_directories(home / "bin");
  const std::string block = TestBlock(4, 2, 1);
  WriteHostFile(home / "bin" / "Mine.exe", TargetFile(block));
  pc::MachineConfig config;
  config.homeHostDir = home.string() + "/";
  EXPECT_FALSE(Start(
      [](host::HeadlessHost& h) {
        Prompt(h, "~");
        h.Key(kTab).Type("B").Key(kTab).Type("M").Key(kTab).Key(kEnter);
      },
      config));
  EXPECT_EQ(S.TargetPath, "~/bin/Mine");
  EXPECT_EQ(zeb::Ui.WorkingBlock, block);

  // Typed whole, with either separator; without a home directory "~" is a name like any other.
  // A home the code page cannot show is meant by its bytes, the names after it as they stand.
  struct Case {
    std::string typed;
    std::string home;  // empty: none known
    std::string file;
    bool loads;
  };
  const std::string unshowable = "\xd0\xb4\xd0\xbe\xd0\xbc";
  for (const Case& c : {Case{"~/BIN/MINE", "home", "Mine.exe", true},
                        {"~\\bin\\mine", "home", "Mine.exe", true},
                        {"~BIN/MINE", "home", "Mine.exe", false},
                        {"~/BIN/MINE", "", "Mine.exe", false},
                        {"~/BIN/MINE", unshowable, "MINE.EXE", true}}) {
    ProgramRun fresh;
    fresh.NotFirstStart();
    const fs::path dir = fresh.dir() / (c.home.empty() ? "home" : c.home);
    fs::create_directories(dir / "BIN");
    WriteHostFile(dir / "BIN" / c.file, TargetFile(block));
    pc::MachineConfig withHome;
    if (!c.home.empty()) withHome.homeHostDir = dir.string();
    fresh.Script([&c](host::HeadlessHost& h) {
      Prompt(h, c.typed);
      h.Key(kEnter);
    });
    EXPECT_FALSE(fresh.Start(withHome));
    EXPECT_EQ(zeb::Ui.WorkingBlock == block, c.loads) << c.typed << " in " << c.home;
  }
}

}  // namespace
