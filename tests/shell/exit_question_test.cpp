// The question before an end that would lose edits: on every way out the user has, with and
// without edits, and its answers; the whole program headless on 25 lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/shell/program_run.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"

using namespace zeb;

namespace {

using namespace pc::keys;
using Input = std::function<void(host::HeadlessHost&)>;

// Code page 437: 0x8E is "Ä". 48 characters: the box is 52 columns wide and 5 rows high,
// centred at row (25 - 5 + 2) / 2 = 11 and column (80 - 52 + 2) / 2 = 15.
const std::string kQuestion = "\x8eNDERUNGEN NICHT GESPEICHERT. TROTZDEM BEENDEN ?";
constexpr int kBoxRow = 11, kBoxCol = 15;

// SCHATTEN, its position, "no shadow": one byte of the working block changes, and the bar
// comes back with SCHATTEN highlighted.
void Edit(host::HeadlessHost& h) {
  h.Type("sp0").Key(kEsc);
}

// The screen (characters and colours), the cursor and the mouse areas, as the user meets
// them while the program waits.
struct Place {
  std::string screen;
  bool cursor = false;
  int cursorRow = 0, cursorCol = 0;
  int areas = 0, keptAreas = 0, depth = 0;
};

// What differs between two places, for a failure message; empty when none does.
std::string Difference(const Place& a, const Place& b) {
  for (std::size_t i = 0; i < a.screen.size() && i < b.screen.size(); ++i) {
    if (a.screen[i] != b.screen[i]) {
      const std::size_t cell = i / 2;
      return "row " + std::to_string(cell / 80 + 1) + " col " + std::to_string(cell % 80 + 1) +
             (i % 2 == 0 ? " character" : " colour");
    }
  }
  if (a.cursor != b.cursor || a.cursorRow != b.cursorRow || a.cursorCol != b.cursorCol)
    return "cursor";
  if (a.areas != b.areas || a.keptAreas != b.keptAreas) return "mouse areas";
  if (a.depth != b.depth) return "window depth";
  return "";
}

Place Where(ProgramRun& run) {
  Place place;
  host::HeadlessPc& pc = run.pc();
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      place.screen += static_cast<char>(pc.Char(row, col));
      place.screen += static_cast<char>(pc.Attr(row, col));
    }
  }
  const pc::Video& video = pc.machine.video;
  place.cursor = video.cursorVisible();
  place.cursorRow = video.cursorRow();
  place.cursorCol = video.cursorCol();
  place.areas = MouseAreaCount();
  place.keptAreas = zeb::Ui.KeptMouseAreas;
  place.depth = zeb::Ui.WindowDepth;
  return place;
}

// Runs the program on the input; true when it ended.
bool RunOn(ProgramRun& run, const Input& input, const std::string& tail = "") {
  run.Script(input);
  pc::MachineConfig config;
  config.commandTail = tail;
  return run.Start(config);
}

void ExpectQuestion(ProgramRun& run) {
  host::HeadlessPc& pc = run.pc();
  EXPECT_EQ(pc.Text(kBoxRow + 2, kBoxCol + 2, 48), kQuestion) << pc.Dump();
  EXPECT_EQ(pc.Attr(kBoxRow + 2, kBoxCol + 2), 0x5E);
  EXPECT_EQ(pc.Text(kBoxRow + 4, kBoxCol + 2, 11), "[JA] [NEIN]");
  EXPECT_EQ(pc.Attr(kBoxRow, kBoxCol + 10), 0x50) << "frame";
  EXPECT_EQ(pc.Char(kBoxRow, kBoxCol), 0x0A) << "close mark";
}

// Where the user meets each way out, and a key that shows they are still there afterwards.
struct WayOut {
  const char* what;
  Input reach;
  pc::Key end;
  pc::Key goOn;
};

const std::vector<WayOut>& WaysOut() {
  static const std::vector<WayOut> ways = {
      {"Alt+X at the bar", [](host::HeadlessHost&) {}, kAltX, kRight},
      {"Ctrl+Break at the bar", [](host::HeadlessHost&) {}, kCtrlBreak, kRight},
      {"Alt+X in a pull-down", [](host::HeadlessHost& h) { h.Type("m"); }, kAltX, kDown},
      {"Ctrl+Break in a value menu", [](host::HeadlessHost& h) { h.Type("sb"); }, kCtrlBreak,
       kDown},
      {"FEIERABEND", [](host::HeadlessHost& h) { h.Key(kEnd); }, kEnter, kLeft},
      {"Alt+X in the path prompt", [](host::HeadlessHost& h) { h.Type("il"); }, kAltX, Typed('X')},
      {"Ctrl+Break in the path prompt", [](host::HeadlessHost& h) { h.Type("il").Type("AB"); },
       kCtrlBreak, Typed('X')},
      {"Alt+X in the colour code", [](host::HeadlessHost& h) { h.Type("m2b").Key(kEnter); }, kAltX,
       Typed('7')},
      {"Ctrl+Break in the colour code",
       [](host::HeadlessHost& h) { h.Type("m2b").Key(kEnter).Type("1"); }, kCtrlBreak, kLeft},
      // The manual in the reader (F1 at the bar), then its search words.
      {"Alt+X in the first search word", [](host::HeadlessHost& h) { h.Key(F(1)).Key(F(5)); },
       kAltX, Typed('W')},
      {"Ctrl+Break in the third search word",
       [](host::HeadlessHost& h) {
         h.Key(F(1)).Key(F(5)).Keys({kDown, kDown}).Type("AB");
       },
       kCtrlBreak, kLeft},
  };
  return ways;
}

TEST(ExitQuestion, WithoutEditsEveryWayOutEndsAtOnce) {
  for (const WayOut& way : WaysOut()) {
    SCOPED_TRACE(way.what);
    ProgramRun run;
    run.NotFirstStart();
    ASSERT_TRUE(RunOn(run, [&way](host::HeadlessHost& h) {
      way.reach(h);
      h.Key(way.end);
    }));
    EXPECT_EQ(run.pc().host.consoleLines().size(), 1u) << "the identification line";
  }
}

TEST(ExitQuestion, WithEditsEveryWayOutAsksAndYesOrASecondEndKeyEnds) {
  struct Answer {
    const char* what;
    pc::Key key;
  };
  const Answer yes[] = {
      {"j", Typed('j')}, {"J", Typed('J')}, {"Alt+X", kAltX}, {"Ctrl+Break", kCtrlBreak}};
  for (const WayOut& way : WaysOut()) {
    SCOPED_TRACE(way.what);
    {
      ProgramRun run;
      run.NotFirstStart();
      ASSERT_FALSE(RunOn(run, [&way](host::HeadlessHost& h) {
        Edit(h);
        way.reach(h);
        h.Key(way.end);
      }));
      ExpectQuestion(run);
    }
    for (const Answer& answer : yes) {
      SCOPED_TRACE(answer.what);
      ProgramRun run;
      run.NotFirstStart();
      ASSERT_TRUE(RunOn(run, [&way, &answer](host::HeadlessHost& h) {
        Edit(h);
        way.reach(h);
        h.Key(way.end).Key(answer.key);
      }));
      ASSERT_EQ(run.pc().host.consoleLines().size(), 1u);
      EXPECT_EQ(run.pc().host.consoleLines()[0].attr, 0x70);
      EXPECT_EQ(run.pc().Text(2, 1, 80), std::string(80, ' ')) << "the screen cleared";
    }
  }
}

// No, ESC and the box's other ways out go back to exactly where the user was: the same
// screen, cursor, windows and mouse areas, and the next key does there what it would have
// done without the question.
TEST(ExitQuestion, NoGoesBackToWhereTheUserWas) {
  const std::vector<std::pair<const char*, Input>> answers = {
      {"n", [](host::HeadlessHost& h) { h.Type("n"); }},
      {"N", [](host::HeadlessHost& h) { h.Type("N"); }},
      {"ESC", [](host::HeadlessHost& h) { h.Key(kEsc); }},
      {"a click on NEIN", [](host::HeadlessHost& h) { h.Click(kBoxRow + 4, kBoxCol + 8); }},
      {"the close mark", [](host::HeadlessHost& h) { h.Click(kBoxRow, kBoxCol); }},
      {"the right button", [](host::HeadlessHost& h) { h.RightClick(kBoxRow + 2, kBoxCol + 5); }},
  };
  for (const WayOut& way : WaysOut()) {
    SCOPED_TRACE(way.what);
    // One program directory for all: the path prompt shows its name.
    ProgramRun run;
    run.NotFirstStart();
    Place before, after;
    {
      ASSERT_FALSE(RunOn(run, [&way](host::HeadlessHost& h) {
        Edit(h);
        way.reach(h);
      }));
      before = Where(run);
      ASSERT_FALSE(RunOn(run, [&way](host::HeadlessHost& h) {
        Edit(h);
        way.reach(h);
        h.Key(way.goOn);
      }));
      after = Where(run);
    }
    for (const auto& [what, answer] : answers) {
      SCOPED_TRACE(what);
      const Input toTheAnswer = [&way, &answer = answer](host::HeadlessHost& h) {
        Edit(h);
        way.reach(h);
        h.Key(way.end);
        answer(h);
      };
      ASSERT_FALSE(RunOn(run, toTheAnswer));
      EXPECT_EQ(Difference(Where(run), before), "") << run.pc().Dump();
      ASSERT_FALSE(RunOn(run, [&toTheAnswer, &way](host::HeadlessHost& h) {
        toTheAnswer(h);
        h.Key(way.goOn);
      }));
      EXPECT_EQ(Difference(Where(run), after), "") << run.pc().Dump();
    }
  }
}

// Unsaved means: different from the block as the start, the last load or the last save left
// it. A save that failed saved nothing.
TEST(ExitQuestion, OnlyEditsNoSaveHasWrittenCount) {
  const auto installCommand = [](host::HeadlessHost& h, char hotkey, const char* name) {
    h.Type("i").Type(std::string(1, hotkey)).Type(name).Key(kEnter);
  };
  struct Case {
    const char* what;
    Input input;
    bool asks;
  };
  const Case cases[] = {
      {"an edit", Edit, true},
      {"an edit taken back", [](host::HeadlessHost& h) { h.Type("sp0p4").Key(kEsc); }, false},
      {"an edit saved",
       [&](host::HeadlessHost& h) {
         Edit(h);
         installCommand(h, 'S', "DEMO");
       },
       false},
      {"an edit, then a load",
       [&](host::HeadlessHost& h) {
         Edit(h);
         installCommand(h, 'L', "DEMO");
       },
       false},
      {"an edit after a load",
       [&](host::HeadlessHost& h) {
         installCommand(h, 'L', "DEMO");
         h.Key(kEsc);
         Edit(h);
       },
       true},
      {"an edit whose save found no program",
       [&](host::HeadlessHost& h) {
         Edit(h);
         installCommand(h, 'S', "NODEMO");
         h.Key(kEsc);  // the warning
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    run.NotFirstStart();
    std::filesystem::copy_file(std::filesystem::path(KALIDORO_PROGRAM_DIR) / "DEMO.EXE",
                               run.dir() / "DEMO.EXE");
    EXPECT_EQ(RunOn(run,
                    [&c](host::HeadlessHost& h) {
                      c.input(h);
                      h.Key(kEsc).Key(kAltX);  // the menu left for the bar, then Alt+X
                    }),
              !c.asks);
    if (c.asks) ExpectQuestion(run);
  }
}

// With /X and /B the keys are not ways out: they ask nothing, in a text field too.
TEST(ExitQuestion, SwitchesXAndBKeepTheKeysFromAsking) {
  for (const pc::Key key : {kAltX, kCtrlBreak}) {
    ProgramRun run;
    run.NotFirstStart();
    ASSERT_FALSE(RunOn(
        run,
        [key](host::HeadlessHost& h) {
          Edit(h);
          h.Type("il").Key(key).Type("Q");
        },
        "/X /B"));
    EXPECT_EQ(zeb::Ui.WindowDepth, 2) << "the prompt still open";
    EXPECT_NE(run.pc().Row(5).find("Q" + std::string(20, ' ')), std::string::npos)
        << "the key did nothing in the field" << run.pc().Dump();
  }
}

}  // namespace
