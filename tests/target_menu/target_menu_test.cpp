// Loading and saving a target's attribute block through the first bar item, the whole
// program running headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "demo/demo_program.h"
#include "state/program_state.h"
#include "tests/block/block_fixture.h"
#include "tests/shell/program_run.h"
#include "tests/support/ui_state.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using block_test::ReadHostFile;
using block_test::WriteHostFile;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::Typed;

using block_test::kMarker;
constexpr int kBoxRow = 4;  // the row below the first entry of the menu on row 2

// An executable-like file: a head, the block (or none), and a tail.
std::string TargetFile(const std::string& block, std::size_t tail = 300) {
  std::string bytes = "MZ" + std::string(998, '\x90');
  for (std::size_t i = 0; i < tail; ++i) bytes.push_back(static_cast<char>(i * 7));
  bytes.insert(1000, block);
  return bytes;
}

// The program directory as a DOS path, final backslash included.
std::string DosDir(const std::filesystem::path& dir) {
  std::string out = "C:";
  for (const char c : dir.string()) out += c == '/' ? '\\' : c;
  return out + "\\";
}

// Whole seconds of the virtual clock: the pauses, since every typed key takes a millisecond.
std::int64_t Seconds(ProgramRun& run) {
  return run.pc().host.now() / 1000000;
}

class TargetMenu : public ::testing::Test {
 protected:
  void SetUp() override { run.NotFirstStart(); }

  // Opens bar item 1 and the command with the given hotkey ('L' load, 'S' save).
  static void Command(host::HeadlessHost& h, char hotkey) { h.Key(Typed('i')).Key(Typed(hotkey)); }
  // Types over the prompt's proposed text and accepts it.
  static void Enter(host::HeadlessHost& h, const std::string& path) { h.Type(path).Key(kEnter); }
  template <typename F>
  bool Start(F script) {
    run.Script(script);
    return run.Start();
  }
  int MenuCol() const { return zeb::Ui.ItemStart[1] + 1; }
  int BoxCol() const { return MenuCol() + 2; }
  std::string Row(int row) { return run.pc().Row(row); }

  ProgramRun run;
};

TEST_F(TargetMenu, PromptOffersTheStartDirectoryUnderItsTitle) {
  EXPECT_FALSE(Start([](host::HeadlessHost& h) { Command(h, 'L'); }));
  const int col = BoxCol();
  const std::string title = "BITTE EINGEBEN -> Laufwerk:\\Verzeichnisse\\Programmname ohne [.EXE]";
  EXPECT_EQ(run.pc().Text(kBoxRow, col + 1, 66), title) << run.pc().Dump();
  for (int c = col + 1; c <= col + 66; ++c) EXPECT_EQ(run.pc().Attr(kBoxRow, c), 30) << c;
  const std::string start = DosDir(run.dir());
  EXPECT_EQ(run.pc().Text(kBoxRow + 1, col + 1, static_cast<int>(start.size())), start);
  EXPECT_EQ(S.TargetPath, start);
  // The cursor waits behind the proposal (0-based: the field starts in column col).
  const pc::Video& video = run.pc().machine.video;
  EXPECT_TRUE(video.cursorVisible());
  EXPECT_EQ(video.cursorRow(), kBoxRow);
  EXPECT_EQ(video.cursorCol(), col + static_cast<int>(start.size()));
}

TEST_F(TargetMenu, MissingProgramIsNamedWithoutItsDirectories) {
  struct Case {
    std::string typed, shown;
  };
  const Case cases[] = {
      {"A:PROG", "A:PROG.EXE"},
      {"C:\\X\\Y\\PROG", "PROG.EXE"},
      {"/opt/tools/prog", "PROG.EXE"},
      {"PROG.EXE", "PROG.EXE.EXE"},
  };
  for (const Case& c : cases) {
    ProgramRun fresh;
    fresh.NotFirstStart();
    fresh.Script([&c](host::HeadlessHost& h) {
      Command(h, 'L');
      Enter(h, c.typed);
    });
    EXPECT_FALSE(fresh.Start());
    const std::string message = "Das Programm [" + c.shown + "] wurde nicht gefunden !!!";
    const int col = zeb::Ui.ItemStart[1] + 3;
    // The warning box: 5 rows, 70 columns, the message centred on its middle row.
    const int at = col + (68 - static_cast<int>(message.size()) + 2) / 2;
    EXPECT_EQ(fresh.pc().Text(kBoxRow + 2, at, static_cast<int>(message.size())), message)
        << c.typed << "\n"
        << fresh.pc().Dump();
    EXPECT_EQ(fresh.pc().Attr(kBoxRow + 2, at), 62);
    EXPECT_EQ(fresh.pc().Text(kBoxRow, col + 24, 21), "<<< A C H T U N G >>>");
    EXPECT_EQ(fresh.pc().Attr(kBoxRow, col + 24), 48);
    EXPECT_EQ(fresh.pc().Text(kBoxRow + 4, col + 2, 5), "[ESC]");
    EXPECT_EQ(fresh.pc().Char(kBoxRow, col + 69), 0xB1);    // shaded frame corner ...
    EXPECT_EQ(fresh.pc().Attr(kBoxRow + 4, col + 69), 57);  // ... in light blue on cyan
    EXPECT_EQ(zeb::Ui.WorkingBlock, S.DefaultBlock);
  }
}

TEST_F(TargetMenu, NoBlockAndAnEmptyEntry) {
  WriteHostFile(run.dir() / "PLAIN.EXE", TargetFile(""));
  EXPECT_FALSE(Start([](host::HeadlessHost& h) {
    Command(h, 'L');
    Enter(h, "PLAIN");
  }));
  const std::string message =
      "Keine Men\x81"
      "attributliste gefunden !!!";
  EXPECT_NE(Row(kBoxRow + 2).find(message), std::string::npos) << run.pc().Dump();

  // What cleans down to nothing does nothing: the menu comes back at once.
  for (const std::string typed : {"   ", "\\", "*.*", "/"}) {
    ProgramRun fresh;
    fresh.NotFirstStart();
    fresh.Script([&typed](host::HeadlessHost& h) {
      Command(h, 'L');
      Enter(h, typed);
    });
    EXPECT_FALSE(fresh.Start());
    EXPECT_EQ(zeb::Ui.WindowDepth, 1) << typed;  // only the target menu, open for the next command
    EXPECT_EQ(Seconds(fresh), 1) << typed << ": only the check's second";
    EXPECT_TRUE(S.TargetPath.empty()) << typed;
  }
}

TEST_F(TargetMenu, LoadTakesTheBlockWithItsShadowAndThePreviewShowsIt) {
  const std::string block = TestBlock(3, 1, 7);
  std::filesystem::create_directories(run.dir() / "tools");
  WriteHostFile(run.dir() / "tools" / "Prog.exe", TargetFile(block));
  // Full stop and blanks at the end go; the directory is found without regard to case.
  EXPECT_FALSE(Start([](host::HeadlessHost& h) {
    Command(h, 'L');
    Enter(h, "TOOLS\\PROG.  ");
  }));
  EXPECT_EQ(S.TargetPath, "TOOLS\\PROG");
  EXPECT_EQ(zeb::Ui.WorkingBlock, block);
  EXPECT_EQ(zeb::Ui.shadowPosition, 3);
  EXPECT_EQ(zeb::Ui.shadowWidth, 1);
  EXPECT_EQ(zeb::Ui.shadowColour, 7);
  EXPECT_EQ(Seconds(run), 2) << "the check's second and the load's";
  // Sample bar in level 0's text colour with its first item in the bar colour.
  EXPECT_EQ(run.pc().Attr(16, 1), static_cast<std::uint8_t>(block[11]));
  EXPECT_EQ(run.pc().Attr(16, 6), static_cast<std::uint8_t>(block[13]));
  // The first sample menu: level 1's window colour on its frame.
  EXPECT_EQ(run.pc().Attr(17, 7), static_cast<std::uint8_t>(block[16]));
}

TEST_F(TargetMenu, TheBarTakesTheLoadedColoursAtItsNextRedraw) {
  const std::string block = TestBlock(0, 0, 7);
  WriteHostFile(run.dir() / "PROG.EXE", TargetFile(block));
  EXPECT_FALSE(Start([](host::HeadlessHost& h) {
    Command(h, 'L');
    Enter(h, "PROG");
    h.Key(kEsc);
  }));
  EXPECT_EQ(zeb::Ui.WindowDepth, 0);
  EXPECT_EQ(run.pc().Attr(1, 80), static_cast<std::uint8_t>(block[11]));  // text
  EXPECT_EQ(run.pc().Attr(1, zeb::Ui.ItemStart[1]),
            static_cast<std::uint8_t>(block[13]));  // highlight
}

TEST_F(TargetMenu, EscInThePromptKeepsTheTextAndAnAcceptedEntryIsOfferedCleaned) {
  EXPECT_FALSE(Start([](host::HeadlessHost& h) {
    Command(h, 'L');
    h.Type("XYZ").Key(kEsc);
    h.Key(kEnter);  // the menu is back: the same command again
  }));
  const std::string start = DosDir(run.dir());
  EXPECT_EQ(S.TargetPath, start);
  EXPECT_EQ(run.pc().Text(kBoxRow + 1, BoxCol() + 1, static_cast<int>(start.size())), start);
  EXPECT_EQ(Seconds(run), 0) << "no check took place";

  ProgramRun again;
  again.NotFirstStart();
  again.Script([](host::HeadlessHost& h) {
    Command(h, 'L');
    Enter(h, "C:\\NOWHERE\\PROG. ");
    h.Key(kEsc);    // the warning
    h.Key(kEnter);  // the menu again
  });
  EXPECT_FALSE(again.Start());
  EXPECT_EQ(again.pc().Text(kBoxRow + 1, zeb::Ui.ItemStart[1] + 4, 17), "C:\\NOWHERE\\PROG  ");
}

TEST_F(TargetMenu, SaveChangesOnlyTheBlocksBytes) {
  const std::string before = TargetFile(kMarker + std::string(45, '@'));
  WriteHostFile(run.dir() / "PROG.EXE", before);
  EXPECT_FALSE(Start([](host::HeadlessHost& h) {
    Command(h, 'S');
    Enter(h, "prog");
  }));
  std::string expected = before;
  expected.replace(1000, 53, S.DefaultBlock);  // nothing edited: the default block goes in
  EXPECT_EQ(ReadHostFile(run.dir() / "PROG.EXE"), expected);
  EXPECT_EQ(Seconds(run), 2);
  EXPECT_EQ(zeb::Ui.WindowDepth, 1);
}

// A block never configured would give "@" in every colour and, edited, still count as never
// configured; the default block takes its place, so that what the user changes reaches the
// target.
TEST_F(TargetMenu, AnUnconfiguredBlockLoadsAsTheDefaultBlock) {
  const std::string unconfigured = kMarker + std::string(45, '@');
  WriteHostFile(run.dir() / "PROG.EXE", TargetFile(unconfigured));
  zeb::Ui.WorkingBlock = TestBlock(0, 0, 7);  // what the run before held: nothing of it may stay
  EXPECT_FALSE(Start([](host::HeadlessHost& h) {
    Command(h, 'L');
    Enter(h, "PROG");
    h.Key(kEsc).Key(Typed('i')).Key(kEnter);  // the bar and the menu drawn in those colours
  }));
  const std::string defaults = S.DefaultBlock;
  EXPECT_EQ(zeb::Ui.WorkingBlock, defaults);
  EXPECT_EQ(zeb::Ui.shadowPosition, static_cast<std::uint8_t>(defaults[50]));
  EXPECT_EQ(zeb::Ui.shadowWidth, static_cast<std::uint8_t>(defaults[51]));
  EXPECT_EQ(zeb::Ui.shadowColour, static_cast<std::uint8_t>(defaults[52]));
  EXPECT_EQ(run.pc().Attr(1, 80), static_cast<std::uint8_t>(defaults[11]));  // bar text
  EXPECT_EQ(run.pc().Attr(16, 1), static_cast<std::uint8_t>(defaults[11]));  // preview bar
}

// Load an unconfigured program, change the bar's text colour, save: the program gets the
// default block with that one byte changed, and draws its bar with it.
TEST_F(TargetMenu, AnUnconfiguredTargetEditedOnceAndSavedUsesTheEdit) {
  constexpr int kBarText = 12;  // level 0's textColour
  constexpr int kCode = 0x4E;   // yellow on red
  const std::string before = TargetFile(kMarker + std::string(45, '@'));
  WriteHostFile(run.dir() / "PROG.EXE", before);
  EXPECT_FALSE(Start([](host::HeadlessHost& h) {
    Command(h, 'L');
    Enter(h, "PROG");
    h.Key(kEsc);
    // MENÜFARBEN, the menu bar, its text colour, the code typed into the chart's entry box.
    h.Type("mht").Key(kEnter).Type(std::to_string(kCode)).Key(kEnter);
    h.Key(kEsc).Key(kEsc);
    Command(h, 'S');
    Enter(h, "PROG");
  }));
  std::string block = S.DefaultBlock;
  block[kBarText - 1] = static_cast<char>(kCode);
  std::string expected = before;
  expected.replace(1000, 53, block);
  const std::string after = ReadHostFile(run.dir() / "PROG.EXE");
  ASSERT_EQ(after, expected);

  // The target, started with the block it now carries, draws its bar in that colour.
  host::HeadlessPc target;
  try {
    demo::RunDemo(after.substr(1000, 53));
  } catch (const host::ScriptEnded&) {
  }
  EXPECT_EQ(target.Attr(1, 13), kCode) << target.Dump();  // the "A" of " JAHR "
}

TEST_F(TargetMenu, ABlockCutShortKeepsTheFieldsItLacks) {
  // The file ends 20 bytes after the marker: level 0 and part of level 1 come from it.
  const std::string block = TestBlock(1, 3, 128);
  WriteHostFile(run.dir() / "PROG.EXE", TargetFile(block.substr(0, 20), 0));
  EXPECT_FALSE(Start([](host::HeadlessHost& h) {
    Command(h, 'L');
    Enter(h, "PROG");
  }));
  const std::string defaults = S.DefaultBlock;
  EXPECT_EQ(zeb::Ui.WorkingBlock, block.substr(0, 20) + defaults.substr(20));
  EXPECT_EQ(zeb::Ui.shadowPosition, static_cast<std::uint8_t>(defaults[50]));
  EXPECT_EQ(zeb::Ui.shadowColour, static_cast<std::uint8_t>(defaults[52]));
}

}  // namespace
