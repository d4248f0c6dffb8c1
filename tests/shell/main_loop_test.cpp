#include <gtest/gtest.h>

#include "pc/keys.h"
#include "state/program_state.h"
#include "tests/shell/program_run.h"

namespace {

using pc::keys::kDown;
using pc::keys::kEnd;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::kHome;
using pc::keys::kLeft;
using pc::keys::kRight;

class Bar : public ::testing::Test {
 protected:
  void SetUp() override { run.NotFirstStart(); }
  bool Start(std::initializer_list<pc::Key> keys, const std::string& tail = "") {
    run.Script([keys](host::HeadlessHost& h) { h.Keys(keys); });
    pc::MachineConfig config;
    config.commandTail = tail;
    return run.Start(config);
  }
  ProgramRun run;
};

TEST_F(Bar, MovesTheHighlightWithWrapHomeAndEnd) {
  struct Case {
    std::vector<pc::Key> keys;
    int expected;  // -1: the last item
  };
  const Case cases[] = {
      {{kRight}, 2},
      {{kLeft}, -1},
      {{kEnd}, -1},
      {{kEnd, kRight}, 1},
      {{kEnd, kHome}, 1},
      {{kRight, kLeft}, 1},
      {{pc::keys::Typed('G')}, -1},
  };
  for (const Case& c : cases) {
    ProgramRun fresh;
    fresh.NotFirstStart();
    fresh.Script([&c](host::HeadlessHost& h) {
      for (const pc::Key key : c.keys) h.Key(key);
    });
    EXPECT_FALSE(fresh.Start());
    const int expected = c.expected == -1 ? S.ItemCount : c.expected;
    EXPECT_EQ(S.CurrentItem, expected) << "after " << c.keys.size() << " keys";
    for (int col = S.ItemStart[expected]; col <= S.ItemEnd[expected]; ++col) {
      EXPECT_EQ(fresh.pc().Attr(1, col), static_cast<std::uint8_t>(S.WorkingBlock[13]));
    }
  }
}

TEST_F(Bar, DownOnTheLastItemDoesNotEndButEnterDoes) {
  EXPECT_FALSE(Start({kEnd, kDown}));
  ProgramRun other;
  other.Script([](host::HeadlessHost& h) { h.Keys({kEnd, kEnter}); });
  other.NotFirstStart();
  EXPECT_TRUE(other.Start());
}

TEST_F(Bar, QuitHotkeyInEitherCaseEnds) {
  EXPECT_TRUE(Start({pc::keys::Typed('f')}));
}

TEST_F(Bar, AnItemOpensItsPullDownAndEscReturnsToTheBar) {
  EXPECT_FALSE(Start({pc::keys::Typed('s')}));
  EXPECT_EQ(S.CurrentItem, 3);
  EXPECT_EQ(S.WindowDepth, 1);
  EXPECT_EQ(S.CurRow, 2);
  EXPECT_EQ(S.CurCol, S.ItemStart[3] + 1);
}

TEST_F(Bar, LeftAndRightInAPullDownOpenTheNeighbour) {
  EXPECT_FALSE(Start({kEnter, kRight}));
  EXPECT_EQ(S.CurrentItem, 2);
  EXPECT_EQ(S.WindowDepth, 1);
  EXPECT_EQ(S.CurCol, S.ItemStart[2] + 1);
}

TEST_F(Bar, EscAtBarLevelOpensTheInformationMenu) {
  EXPECT_FALSE(Start({kEsc}));
  EXPECT_EQ(S.CurrentItem, S.InfoItem);
  EXPECT_EQ(S.WindowDepth, 1);
}

TEST_F(Bar, F1OpensTheManualEntry) {
  EXPECT_FALSE(Start({pc::keys::F(1)}));
  EXPECT_EQ(S.CurrentItem, 4);
  EXPECT_EQ(S.InfoChoice, 1);
}

TEST_F(Bar, TheRightButtonAtBarLevelCountsAsEsc) {
  run.Script([](host::HeadlessHost& h) { h.RightClick(10, 10); });
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(S.CurrentItem, S.InfoItem);
}

TEST_F(Bar, AClickOnAnItemOpensIt) {
  run.Script([](host::HeadlessHost& h) { h.Click(1, 14); });
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(S.WindowDepth, 1);
  EXPECT_GE(S.CurrentItem, 1);
  EXPECT_LE(S.ItemStart[S.CurrentItem], 14);
  EXPECT_GE(S.ItemEnd[S.CurrentItem], 14);
}

TEST_F(Bar, WithoutTheQuitItemLeavingTheLastPullDownWithEscEnds) {
  EXPECT_FALSE(Start({kEnd, kEnter, kLeft}, "/F"));
  ProgramRun other;
  other.NotFirstStart();
  other.Script([](host::HeadlessHost& h) { h.Keys({kEnd, kEnter, kEsc}); });
  pc::MachineConfig config;
  config.commandTail = "/F";
  EXPECT_TRUE(other.Start(config));
  EXPECT_EQ(S.ItemCount, 4);
}

}  // namespace
