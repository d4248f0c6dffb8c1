// The built program in a real terminal (tmux), against what the headless PC shows for the
// same start and the same keys.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/e2e/tmux_session.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using e2e::Expected;
using e2e::Headless;
using e2e::Script;
using e2e::TmuxRun;

const Script kNoInput = [](host::HeadlessHost&) {};

Script Keys(std::vector<pc::Key> keys) {
  return [keys](host::HeadlessHost& host) {
    for (const pc::Key key : keys) host.Key(key);
  };
}

std::string Utf8Glyphs(std::string_view cp437) {
  std::string out;
  for (const char c : cp437) out += host::GlyphUtf8(static_cast<std::uint8_t>(c));
  return out;
}

// After the end: the identification line in black on light grey on the normal screen, the
// exit status, and the terminal as it was before.
void ExpectCleanEnd(const TmuxRun& run, const Expected& expected) {
  ASSERT_EQ(expected.console.size(), 1u);
  const std::string line = expected.console[0].text;
  const vt::Model screen = run.Screen();
  ASSERT_TRUE(screen.errors().empty()) << screen.errors().front();
  EXPECT_EQ(screen.RowText(0).substr(0, Utf8Glyphs(line).size()), Utf8Glyphs(line));
  for (std::size_t c = 0; c < line.size() && c < 80; ++c) {
    EXPECT_EQ(screen.at(0, static_cast<int>(c)).fg, 0) << c;
    EXPECT_EQ(screen.at(0, static_cast<int>(c)).bg, 7) << c;
  }
  EXPECT_EQ(screen.RowText(1).substr(0, 6), "EXIT=0") << run.Text();
  EXPECT_EQ(screen.at(1, 0).bg, -1);  // colours reset after the line
  EXPECT_EQ(e2e::ReadFile(run.dir() / "stty.after"), e2e::ReadFile(run.dir() / "stty.before"));
  EXPECT_EQ(run.Tmux("display -p -t kal '#{alternate_on}#{mouse_any_flag}#{mouse_all_flag}"
                     "#{mouse_sgr_flag}#{cursor_flag}'"),
            "00001\n");
  EXPECT_EQ(e2e::ReadFile(run.dir() / "KALIDORO.ZEB"), expected.zeb) << "settings head";
}

TEST(ProgramInTerminal, StartScreenIsWhatTheHeadlessPcDraws) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "");
  const Expected expected = Headless(run.dir(), "", kNoInput, 25);
  run.Go();
  EXPECT_EQ(run.WaitForScreen(expected.frame), "") << expected.dump << run.Text();
}

TEST(ProgramInTerminal, KeysAndClicksOnTheBarAsOnThePc) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "");
  const std::vector<e2e::Step> steps = {
      {"Esc", [](const TmuxRun& r) { r.Keys("Escape"); }, Keys({pc::keys::kEsc})},
      {"Right", [](const TmuxRun& r) { r.Keys("Right"); }, Keys({pc::keys::kRight})},
      {"Left", [](const TmuxRun& r) { r.Keys("Left"); }, Keys({pc::keys::kLeft})},
      // Press and release come in one read: the driver keeps the press for the program, and
      // a right click is one ESC.
      {"click", [](const TmuxRun& r) { r.Click(1, 25); },
       [](host::HeadlessHost& h) { h.Click(1, 25); }},
      {"right click", [](const TmuxRun& r) { r.Click(10, 40, 2); },
       [](host::HeadlessHost& h) { h.MoveTo(10, 40).Key(pc::keys::Queued(pc::keys::kEsc.ch)); }},
      {"hotkey", [](const TmuxRun& r) { r.Keys("m"); }, Keys({pc::keys::Typed('m')})},
      {"Home", [](const TmuxRun& r) { r.Keys("Home"); }, Keys({pc::keys::kHome})},
  };
  e2e::ShowsAsOnThePc(run, steps);
}

TEST(ProgramInTerminal, AltXEnds) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "");
  const Expected start = Headless(run.dir(), "", kNoInput, 25);
  const Expected end = Headless(run.dir(), "", Keys({pc::keys::kAltX}), 25);
  ASSERT_TRUE(end.ended);
  run.Go();
  ASSERT_EQ(run.WaitForScreen(start.frame), "");
  run.Keys("M-x");
  ASSERT_EQ(run.WaitForEnd(), "") << run.Text();
  ExpectCleanEnd(run, end);
}

TEST(ProgramInTerminal, AltXWithSlashXIsAKeyLikeAnyOtherAndCtrlCEnds) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "/X");
  const Expected start = Headless(run.dir(), "/X", kNoInput, 25);
  const Expected refused = Headless(run.dir(), "/X", Keys({pc::keys::kAltX, pc::keys::kEsc}), 25);
  const Expected end =
      Headless(run.dir(), "/X", Keys({pc::keys::kAltX, pc::keys::kEsc, pc::keys::kCtrlBreak}), 25);
  ASSERT_FALSE(refused.ended);
  ASSERT_TRUE(end.ended);
  run.Go();
  ASSERT_EQ(run.WaitForScreen(start.frame), "");
  run.Keys("M-x");
  run.Keys("Escape");
  ASSERT_EQ(run.WaitForScreen(refused.frame), "") << refused.dump << run.Text();
  EXPECT_FALSE(run.Finished());
  run.Keys("C-c");
  ASSERT_EQ(run.WaitForEnd(), "") << run.Text();
  ExpectCleanEnd(run, end);
}

// SCHATTEN, its position, no shadow, back to the bar: an edit no save has written.
const std::vector<e2e::Step> kEdit = {e2e::Typed('s'), e2e::Typed('p'), e2e::Typed('0'),
                                      e2e::Escape()};

// With an unsaved edit Alt+X asks first; ESC goes back to the bar as it was; Ctrl+C asks
// again, and J ends the program as Alt+X does without edits.
TEST(ProgramInTerminal, AnEndWithUnsavedEditsAsksFirst) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", e2e::NotFirstStart);
  std::vector<e2e::Step> steps = kEdit;
  steps.push_back({"Alt+X", [](const TmuxRun& r) { r.Keys("M-x"); }, Keys({pc::keys::kAltX})});
  steps.push_back(e2e::Escape());
  steps.push_back(
      {"Ctrl+C", [](const TmuxRun& r) { r.Keys("C-c"); }, Keys({pc::keys::kCtrlBreak})});
  const std::vector<Expected> shown = e2e::ShowsAsOnThePc(run, steps);
  // The question box, centred: 52 x 5 at row 11, column 15 (frames count from 0).
  const std::string question = "\x8eNDERUNGEN NICHT GESPEICHERT. TROTZDEM BEENDEN ?";
  for (const std::size_t asked : {std::size_t{5}, std::size_t{7}}) {
    const host::term::Frame& frame = shown[asked].frame;
    for (std::size_t i = 0; i < question.size(); ++i) {
      EXPECT_EQ(frame.at(12, 16 + static_cast<int>(i)).ch, static_cast<std::uint8_t>(question[i]))
          << asked << ", " << i;
    }
    EXPECT_EQ(frame.at(12, 16).attr, 0x5E);
  }
  EXPECT_EQ(shown[6].frame.cells, shown[4].frame.cells) << "back where the user was";

  std::vector<pc::Key> keys = {pc::keys::Typed('s'), pc::keys::Typed('p'), pc::keys::Typed('0'),
                               pc::keys::kEsc,       pc::keys::kAltX,      pc::keys::kEsc,
                               pc::keys::kCtrlBreak, pc::keys::Typed('j')};
  const Expected end = Headless(run.dir(), "", Keys(keys), 25);
  ASSERT_TRUE(end.ended);
  run.Keys("j");
  ASSERT_EQ(run.WaitForEnd(), "") << run.Text();
  ExpectCleanEnd(run, end);
}

// A signal ends the program with the exit sequence and asks nothing, edits or not.
TEST(ProgramInTerminal, SigtermWithUnsavedEditsAsksNothing) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", e2e::NotFirstStart);
  e2e::ShowsAsOnThePc(run, kEdit);
  const Expected end =
      Headless(run.dir(), "",
               Keys({pc::keys::Typed('s'), pc::keys::Typed('p'), pc::keys::Typed('0'),
                     pc::keys::kEsc, pc::keys::kAltX, pc::keys::Typed('j')}),
               25);
  ASSERT_TRUE(end.ended);
  const pid_t pid = run.ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  ASSERT_EQ(run.WaitForEnd(), "") << run.Text();
  ExpectCleanEnd(run, end);
}

TEST(ProgramInTerminal, SigtermWithAPullDownOpenRunsTheExitSequence) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "");
  const Expected start = Headless(run.dir(), "", kNoInput, 25);
  const Expected end = Headless(run.dir(), "", Keys({pc::keys::kAltX}), 25);
  // An old time on the data file shows whether the head was written again.
  const auto zeb = run.dir() / "KALIDORO.ZEB";
  const auto old = std::filesystem::last_write_time(zeb) - std::chrono::hours(48);
  std::filesystem::last_write_time(zeb, old);
  run.Go();
  ASSERT_EQ(run.WaitForScreen(start.frame), "");
  const pid_t pid = run.ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  ASSERT_EQ(run.WaitForEnd(), "") << run.Text();
  EXPECT_GT(std::filesystem::last_write_time(zeb), old);
  ExpectCleanEnd(run, end);
}

TEST(ProgramInTerminal, FiftyLinesInAFiftyLineWindow) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(50, 80, "/50");
  const Expected expected = Headless(run.dir(), "/50", kNoInput, 50);
  ASSERT_EQ(expected.frame.rows, 50);
  run.Go();
  EXPECT_EQ(run.WaitForScreen(expected.frame), "") << expected.dump << run.Text();
}

// An 80 x 24 terminal, the size most open with: the program asks it for 25 lines (tmux cannot
// grow), then shows the hint, whole in a narrower window too, until the window grows.
TEST(ProgramInTerminal, ASmallWindowIsAskedToGrowAndShowsTheHintUntilItDoes) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(24, 80, "");
  const Expected expected = Headless(run.dir(), "", kNoInput, 25);
  run.Tmux("pipe-pane -t kal -o " + e2e::Quote("cat >> " + (run.dir() / "raw.out").string()));
  run.Go();
  EXPECT_EQ(run.WaitForScreen(expected.frame, 0, 23), "") << run.Text();
  const auto hintShows = [&run](const std::string& hint) {
    return run.WaitUntil([&] {
      const std::string row = run.Screen().RowText(23);
      return row.substr(0, hint.size()) == hint &&
                     row.find_first_not_of(' ', hint.size()) == std::string::npos
                 ? ""
                 : row;
    });
  };
  EXPECT_EQ(hintShows("Bitte das Fenster auf mindestens 80 x 25 Zeichen vergr\xc3\xb6\xc3\x9f"
                      "ern"),
            "");
  run.Resize(24, 40);
  EXPECT_EQ(hintShows("Mindestens 80 x 25 Zeichen"), "");
  run.Resize(25, 80);
  EXPECT_EQ(run.WaitForScreen(expected.frame), "") << run.Text();
  // Asked once, for the rows the screen needs and 80 columns.
  const std::string raw = e2e::ReadFile(run.dir() / "raw.out");
  const std::string request = "\x1b[8;25;80t";
  const auto at = raw.find(request);
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(raw.find(request, at + 1), std::string::npos);
}

// The 50 lines of /50 stay in force on later starts; a terminal of 25 rows then shows the
// screen's top and a hint that names the size needed and the switch that brings 25 lines back.
TEST(ProgramInTerminal, FiftyLinesInA25RowTerminalHintAtTheSwitchBackTo25) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "/50");
  run.Go();
  EXPECT_EQ(run.WaitUntil([&] {
    const std::string row = run.Screen().RowText(24);
    return row == "Bitte das Fenster auf mindestens 80 x 50 Zeichen vergr\xc3\xb6\xc3\x9f"
                  "ern oder mit /25 starten"
               ? ""
               : row;
  }),
            "");
}

// Bytes 0-31 and 127 in video memory (from the runs of the title picture and of a document)
// show as their glyphs and never go to the terminal as control codes.
TEST(ProgramInTerminal, ControlBytesInVideoMemoryNeverReachTheTerminal) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(25, 80, "", [](const std::filesystem::path& dir) {
    std::string zeb = e2e::ReadFile(dir / "KALIDORO.ZEB");
    // The title picture is the last seven fields, each ended by byte 255.
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = zeb.find('\xff', start)) != std::string::npos; start = end + 1) {
      fields.push_back(zeb.substr(start, end - start));
    }
    ASSERT_GE(fields.size(), 8u);
    fields[fields.size() - 7] = std::string("  \x03\x1b\x03\x07\x03\x0d\x03\x08", 10) +
                                std::string("\x00\x01\x7f\x05\x9b", 5);
    std::string out;
    for (const std::string& f : fields) out += f + '\xff';
    std::ofstream(dir / "KALIDORO.ZEB", std::ios::binary | std::ios::trunc) << out;
    // The manual, which a first start opens, with the same runs.
    std::ofstream(dir / "HANDBUCH.TXT", std::ios::binary | std::ios::trunc)
        << std::string("Steuerzeichen: \x03\x1b\x03\x07\x03\x0d\x00\x01\x7f\r\n", 26);
  });
  const Expected expected = Headless(run.dir(), "", kNoInput, 25);
  bool hasEscape = false;
  for (const pc::Cell& cell : expected.frame.cells) hasEscape = hasEscape || cell.ch == 0x1B;
  ASSERT_TRUE(hasEscape) << expected.dump;
  run.Tmux("pipe-pane -t kal -o " + e2e::Quote("cat >> " + (run.dir() / "raw.out").string()));
  run.Go();
  ASSERT_EQ(run.WaitForScreen(expected.frame), "") << expected.dump << run.Text();
  run.Keys("M-x");
  ASSERT_EQ(run.WaitForEnd(), "");
  const std::string raw = e2e::ReadFile(run.dir() / "raw.out");
  ASSERT_GT(raw.size(), 1000u);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const auto b = static_cast<unsigned char>(raw[i]);
    if (b == 0x1B) {
      // Only the program's own CSI sequences.
      ASSERT_LT(i + 2, raw.size());
      ASSERT_EQ(raw[i + 1], '[') << "at " << i;
      std::size_t j = i + 2;
      while (j < raw.size() && raw[j] >= 0x30 && raw[j] <= 0x3F) ++j;
      ASSERT_LT(j, raw.size());
      ASSERT_TRUE(raw[j] >= 0x40 && raw[j] <= 0x7E) << "at " << i;
      i = j;
      continue;
    }
    ASSERT_FALSE((b < 0x20 && b != '\r' && b != '\n' && b != '\a') || b == 0x7F)
        << "raw byte " << int(b) << " at " << i;
  }
}

}  // namespace

namespace {

TEST(ProgramWithoutATerminal, SaysSoInOneLineAndEndsWithStatusOne) {
  const std::string exe = (std::filesystem::path(KALIDORO_PROGRAM_DIR) / "KALIDORO.EXE").string();
  int status = 0;
  const std::string out = e2e::Shell(e2e::Quote(exe) + " < /dev/null 2>&1", &status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(out.find("Terminal"), std::string::npos) << out;
  EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
}

}  // namespace
