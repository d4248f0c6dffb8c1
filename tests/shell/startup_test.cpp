#include <gtest/gtest.h>

#include "state/program_state.h"
#include "state/run_length.h"
#include "tests/shell/program_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

// The fields of a data file in order, split at byte 255.
std::vector<std::string> Fields(const std::string& bytes) {
  std::vector<std::string> fields;
  std::string current;
  for (const char c : bytes) {
    if (c == '\xff') {
      fields.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  return fields;
}

constexpr int kTitleField = 6 + 14 + 11;

class StartScreen : public ::testing::Test {
 protected:
  void SetUp() override { run.NotFirstStart(); }
  ProgramRun run;
};

TEST_F(StartScreen, ShowsDesktopTitlePreviewStatusLineAndBar) {
  pc::MachineConfig config;
  config.countryCode = 49;
  EXPECT_FALSE(run.Start(config));
  auto& pc = run.pc();
  SCOPED_TRACE(pc.Dump());

  EXPECT_EQ(pc.Char(3, 1), 176);
  EXPECT_EQ(pc.Attr(3, 80), 0x70);

  const auto fields = Fields(run.ReadZeb());
  ASSERT_GE(fields.size(), static_cast<std::size_t>(kTitleField + 7));
  for (int i = 0; i < 7; ++i) {
    const std::string line = ExpandRuns(fields[kTitleField + i]);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(pc.Text(5 + i, 5, static_cast<int>(line.size())), line) << "title row " << 5 + i;
    for (int c = 0; c < static_cast<int>(line.size()); ++c) EXPECT_EQ(pc.Attr(5 + i, 5 + c), 244);
  }

  const std::string& block = zeb::Ui.WorkingBlock;
  ASSERT_EQ(block.size(), 53u);
  const auto level0 = [&](int k) { return static_cast<std::uint8_t>(block[8 + k - 1]); };
  EXPECT_EQ(pc.Text(16, 1, 20), "      Erste  Ebene  ");
  EXPECT_EQ(pc.Attr(16, 6), level0(6));
  EXPECT_EQ(pc.Attr(16, 1), level0(4));
  EXPECT_EQ(pc.Char(23, 1), 176);

  EXPECT_EQ(pc.Text(25, 1, 22), " DIENSTAG, 22.12.2026 ");
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(pc.Attr(25, c), 48) << c;
  EXPECT_EQ(pc.Text(25, 50, 30), "Freeware (c) 2026 ZEB-Software");

  ASSERT_GE(zeb::Ui.ItemCount, 5);
  EXPECT_EQ(zeb::Ui.CurrentItem, 1);
  for (int c = zeb::Ui.ItemStart[1]; c <= zeb::Ui.ItemEnd[1]; ++c)
    EXPECT_EQ(pc.Attr(1, c), level0(6));
  EXPECT_EQ(pc.Attr(1, zeb::Ui.ItemEnd[1] + 1), level0(4));
  EXPECT_EQ(pc.Text(1, 1, 9), " INSTALL ");
}

TEST_F(StartScreen, DayNamesFollowTheCountry) {
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.pc().Text(25, 1, 21), " TUESDAY, 22.12.2026 ");
}

TEST_F(StartScreen, MonochromeDrawsTheTitleInTheTextColourAndTheDesktopGrey) {
  pc::MachineConfig config;
  config.commandTail = "/m";
  EXPECT_FALSE(run.Start(config));
  EXPECT_EQ(zeb::Ui.MonoMode, 1);
  EXPECT_EQ(run.pc().Attr(3, 1), 7);
  EXPECT_EQ(run.pc().machine.video.border(), 0);
  EXPECT_EQ(run.pc().Attr(5, 5), 7);
}

TEST(StartUp, TwoRunsInOneProcessShareNothing) {
  ProgramRun first;
  pc::MachineConfig mono;
  mono.commandTail = "/M";
  first.Script([](host::HeadlessHost& h) { h.Key(pc::keys::kAltX); });
  EXPECT_TRUE(first.Start(mono));
  ProgramRun second;
  EXPECT_FALSE(second.Start());
  EXPECT_EQ(zeb::Ui.MonoMode, 0);
  EXPECT_EQ(zeb::Ui.WindowDepth, 1);  // the first start opens the information menu
}

// A damaged data file whose default block stops after level 0: the built-in block's bytes
// stay for the rest, so no menu turns black on black and the shadow is the built-in one.
TEST_F(StartScreen, AShortDefaultBlockKeepsTheBuiltInBytesItLacks) {
  const auto fields = Fields(run.ReadZeb());
  std::string bytes;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    bytes += (i + 1 == kTitleField ? fields[i].substr(0, 15) : fields[i]) + '\xff';
  }
  run.WriteZeb(bytes);
  EXPECT_FALSE(run.Start());
  const std::string defaults = fields[kTitleField - 1];
  ASSERT_EQ(defaults.size(), 53u);
  EXPECT_EQ(zeb::Ui.WorkingBlock, defaults.substr(0, 15) + std::string(38, '@'));
  EXPECT_EQ(zeb::Ui.shadowPosition, '@');
  EXPECT_EQ(run.pc().Attr(17, 7), '@');  // the first sample menu's frame: level 1's window colour
}

}  // namespace

namespace {

// Whatever a block holds (it is never checked when it is loaded), the whole program runs
// through its screens and ends normally.
TEST(StartUp, AnyBlockBytesRunTheProgramThroughItsScreens) {
  unsigned seed = 2026;
  for (int round = 0; round < 12; ++round) {
    ProgramRun run;
    std::string zeb = run.ReadZeb();
    const auto at = zeb.find(std::string("KALI") + "DORO");
    ASSERT_NE(at, std::string::npos);
    for (std::size_t i = at + 8; i < at + 53; ++i) {
      seed = seed * 1103515245 + 12345;
      char byte = static_cast<char>(seed >> 16);
      if (byte == '\xff') byte = '\xfe';  // the file's separator cannot stand in a field
      zeb[i] = byte;
    }
    if (zeb[at + 8] == '@') zeb[at + 8] = 'A';
    if (round % 3 == 0) zeb[at + 50] = static_cast<char>(round * 20);  // any shadow width
    run.WriteZeb(zeb);
    run.Script([](host::HeadlessHost& h) {
      using namespace pc::keys;
      h.Keys({kEnter, kRight, kDown, kDown, kEnter, kRight, kLeft, kEsc, kEnd, kDown, kHome, kEnter,
              kEsc, kAltX});
    });
    pc::MachineConfig config;
    config.commandTail = round % 2 == 0 ? "/50" : "/M";
    EXPECT_TRUE(run.Start(config)) << "round " << round;
    EXPECT_EQ(run.pc().host.consoleLines().size(), 1u);
  }
}

}  // namespace
