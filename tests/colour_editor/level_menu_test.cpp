#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/colour_editor.h"
#include "state/program_state.h"
#include "tests/colour_editor/editor_run.h"
#include "tests/support/program_ui_state.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using namespace editor;
using pc::keys::kEnter;
using pc::keys::kEsc;

TEST(LevelMenu, TheBarOffersOnlyItsTextHotkeyAndBarColours) {
  for (int element = 1; element <= 7; ++element) {
    SCOPED_TRACE(element);
    const bool allowed = element >= 4 && element <= 6;
    EditorRun run([element](host::HeadlessHost& h) {
      h.Type(std::string{LevelKey(1), ElementKey(element)});
    });
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(zeb::Ui.WorkingBlock, S.DefaultBlock);
    if (allowed) {
      EXPECT_EQ(run.beeps(), 0);
      EXPECT_EQ(zeb::Ui.WindowDepth, 3);
      EXPECT_EQ(run.pc().Text(kChartRow, kChartCol + 21, 5), "BITTE");
      continue;
    }
    ASSERT_EQ(run.beeps(), 1);
    EXPECT_EQ(run.pc().host.beeps()[0].hz, 800);
    EXPECT_EQ(zeb::Ui.WindowDepth, 2) << "only the element menu, open again";
    // Back with its first entry current: the second level's bar colour on it.
    const int firstEntry = ElementMenuRow(1) + 1;
    for (int col = kElementMenuCol + 1; col <= kElementMenuCol + 14; ++col) {
      EXPECT_EQ(run.pc().Attr(firstEntry, col), S.DefaultBlock[27]) << col;
    }
  }
}

// ESC leaves the element menu for the level menu, and the level menu for the bar, which then
// shows the screen as it was before MENÜFARBEN opened (an edit of the monochrome set changes
// nothing on a colour screen).
TEST(LevelMenu, EscBacksOutOneMenuAtATime) {
  std::vector<std::string> before;
  {
    ProgramRun plain;
    plain.NotFirstStart();
    ASSERT_FALSE(plain.Start());
    for (int row = 2; row <= 25; ++row) before.push_back(plain.pc().Row(row));
  }
  const Input edit = [](host::HeadlessHost& h) {
    h.Type("St").Key(kEnter).Type("99").Key(kEnter);  // monochrome set, text colour
    h.Key(kEsc);
  };
  {
    EditorRun run(edit);
    ASSERT_TRUE(run.waiting());
    EXPECT_EQ(zeb::Ui.WindowDepth, 1);
    EXPECT_EQ(S.BarChoice2, 6);
    EXPECT_EQ(zeb::Ui.CurRow, kLevelMenuRow);
    EXPECT_EQ(zeb::Ui.CurCol, kLevelMenuCol);
  }
  EditorRun run([&edit](host::HeadlessHost& h) {
    edit(h);
    h.Key(kEsc);
  });
  ASSERT_TRUE(run.waiting());
  EXPECT_EQ(zeb::Ui.WindowDepth, 0);
  EXPECT_EQ(zeb::Ui.WorkingBlock, DefaultWith(47, 99));
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(run.pc().Row(row), before[row - 2]) << row;
}

TEST(LevelMenu, ResetPutsTheDefaultBlockBack) {
  const Input edit = [](host::HeadlessHost& h) {
    h.Type("1f").Key(kEnter).Type("100").Key(kEnter);  // first level's window colour
    h.Type("r9");                                      // and its frame style
    h.Key(kEsc);
  };
  {
    EditorRun run(edit);
    ASSERT_TRUE(run.waiting());
    std::string edited = DefaultWith(17, 100);
    edited[15] = 9;
    ASSERT_EQ(zeb::Ui.WorkingBlock, edited);
    EXPECT_EQ(run.pc().Char(17, 21), 0xB7);
    EXPECT_EQ(run.pc().Attr(17, 21), 100);
  }
  EditorRun run([&edit](host::HeadlessHost& h) {
    edit(h);
    h.Type("v");
  });
  ASSERT_TRUE(run.waiting());
  EXPECT_EQ(zeb::Ui.WorkingBlock, S.DefaultBlock);
  EXPECT_EQ(zeb::Ui.WindowDepth, 1) << "the level menu is open again";
  // The first sample menu in the first level's delivered look: double frame, white on blue.
  EXPECT_EQ(run.pc().Char(17, 21), 0xBB);
  EXPECT_EQ(run.pc().Attr(17, 21), 0x1B);
}

// The editor on its own, with a block of the test's choosing, at the place the bar gives it.
class LevelMenuOnItsOwn : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareProgramUiState();
    S.LevelMenuText = "HBar|11|22|33|44|SMono|VReset|";
    S.ElementMenuText = "RFrame|FWindow|ZExtra|TText|HHotkey|BBar|SDisabled|";
    zeb::Ui.PullDownColumn = kLevelMenuCol;
  }
  // Runs it until the input is used up.
  void Run(int levelItem, const std::string& keys) {
    S.BarChoice2 = levelItem;
    pc.host.Key(kEnter).Type(keys);
    EXPECT_THROW(RunLevelMenu(), host::ScriptEnded);
  }
  host::HeadlessPc pc;
};

TEST_F(LevelMenuOnItsOwn, ResetTakesTheShadowBackToo) {
  UseTestBlock(1, 1, 7);
  S.DefaultBlock = TestBlock(4, 2, 8);
  Run(7, "");
  EXPECT_EQ(zeb::Ui.WorkingBlock, S.DefaultBlock);
  EXPECT_EQ(zeb::Ui.shadowPosition, 4);
  EXPECT_EQ(zeb::Ui.shadowWidth, 2);
  EXPECT_EQ(zeb::Ui.shadowColour, 8);
  // The first sample menu (rows 17 to 22, columns 7 to 21) casts it below right, two wide.
  EXPECT_EQ(pc.Attr(23, 10), 8);
  EXPECT_EQ(pc.Attr(18, 23), 8);
}

TEST_F(LevelMenuOnItsOwn, AShortBlockTakesNoBytePastItsEnd) {
  UseTestBlock();
  zeb::Ui.WorkingBlock =
      zeb::Ui.WorkingBlock.substr(0, 33);  // ends with the third level's text colour
  std::string expected = zeb::Ui.WorkingBlock;
  expected[29] = 3;
  // The third level's frame style (position 30), then its disabled colour (position 36).
  Run(4, std::string("r3s") + "\r" + "9\r");
  EXPECT_EQ(zeb::Ui.WorkingBlock, expected);
}

}  // namespace
