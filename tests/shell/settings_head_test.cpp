// The settings head across runs of the whole program: what a damaged head turns into and
// what the exit stores back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/program_state.h"
#include "tests/shell/program_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using namespace pc::keys;

// Starts with one empty field, so n separators always give n + 1 fields: "a", FFh, "b", FFh
// becomes "a", "b" and "". Keeping that last piece lets Joined rebuild the same bytes.
std::vector<std::string> Fields(const std::string& bytes) {
  std::vector<std::string> fields(1);
  for (const char c : bytes) {
    if (c == '\xff') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;  // the last one is what follows the last separator
}

// The inverse of Fields: a separator goes only between fields, so a file that ended in one gets it
// back from its empty last field.
std::string Joined(const std::vector<std::string>& fields) {
  std::string bytes;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    bytes += fields[i];
    if (i + 1 < fields.size()) bytes += '\xff';
  }
  return bytes;
}

constexpr std::size_t kLinesField = 1;
constexpr std::size_t kShadowMenuField = 6 + 14 + 6;

TEST(SettingsHead, AStoredLineCountTheAdapterCannotShowBecomesTheModeItTakes) {
  struct Case {
    pc::Adapter adapter;
    int startRows, stored, lines;
  };
  const Case cases[] = {
      {pc::Adapter::Vga, 25, 0, 25},  {pc::Adapter::Vga, 25, 1, 25},
      {pc::Adapter::Vga, 25, 43, 50}, {pc::Adapter::Vga, 25, 50, 50},
      {pc::Adapter::Ega, 25, 50, 43}, {pc::Adapter::Ega, 25, 1, 25},
      {pc::Adapter::Cga, 25, 50, 25}, {pc::Adapter::Vga, 28, 28, 28},
      {pc::Adapter::Vga, 28, 1, 25},
  };
  // The adapter limits the result: a stored 50 gives 43 lines on EGA and 25 on CGA. A nonsense 1
  // gives 25 even when the screen started with 28 rows.
  for (const Case& c : cases) {
    const std::string what = "stored " + std::to_string(c.stored) + " on adapter " +
                             std::to_string(static_cast<int>(c.adapter)) + " started with " +
                             std::to_string(c.startRows);
    ProgramRun run;
    run.NotFirstStart();
    auto fields = Fields(run.ReadZeb());
    fields[kLinesField] = std::string(1, static_cast<char>(c.stored));
    run.WriteZeb(Joined(fields));
    pc::MachineConfig config;
    config.adapter = c.adapter;
    config.startRows = c.startRows;

    // With no script the program stops at its first wait for a key, so Start returns false and the
    // screen can be inspected.
    EXPECT_FALSE(run.Start(config));
    EXPECT_EQ(zeb::Ui.ScreenLines, c.lines) << what;
    EXPECT_GE(run.pc().machine.video.rowsShown(), c.lines) << what;
    EXPECT_EQ(run.pc().Text(c.lines, 1, 9), " TUESDAY,") << "status line on its row, " << what;

    run.Script([](host::HeadlessHost& h) { h.Key(kAltX); });
    ASSERT_TRUE(run.Start(config));
    // Field 0 is one byte and its separator the next, so the line count stands at byte 2.
    EXPECT_EQ(run.ReadZeb()[2], static_cast<char>(c.lines)) << "stored back sound, " << what;
  }
}

// A pull-down with more entries than the head can count: the entry chosen is stored as one
// the head can hold, and the next start reads every field where it stands.
TEST(SettingsHead, ChoosingEntry255OfALongPullDownShiftsNoField) {
  ProgramRun run;
  run.NotFirstStart();
  auto fields = Fields(run.ReadZeb());
  std::string menu;
  for (int i = 0; i < 255; ++i) menu += " EINTRAG|";
  fields[kShadowMenuField] = menu;
  run.WriteZeb(Joined(fields));
  // From bar item 1, two steps right reach the third pull-down; End goes to entry 255. Stored as
  // it is, that number would be the separator FFh and split its field in two, so FEh is expected.
  run.Script([](host::HeadlessHost& h) { h.Keys({kRight, kRight, kEnter, kEnd, kEnter, kAltX}); });
  ASSERT_TRUE(run.Start());

  auto saved = Fields(run.ReadZeb());
  ASSERT_EQ(saved.size(), fields.size());
  EXPECT_EQ(saved[4], "\xfe") << "the shadow pull-down's entry";
  // The old choice is put back so that one comparison covers all other fields.
  saved[4] = fields[4];
  EXPECT_EQ(saved, fields) << "nothing else changed";

  // Replaces the earlier keys; otherwise this start would choose and exit again instead of waiting
  // with the reloaded state.
  run.Script([](host::HeadlessHost&) {});
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(S.BarChoice3, 254);
  EXPECT_EQ(S.InfoChoice, static_cast<std::uint8_t>(fields[5][0]));
  EXPECT_EQ(zeb::Ui.KeyNames[1], fields[6]);
  EXPECT_EQ(S.DefaultBlock, fields[6 + 14 + 10]);
  EXPECT_EQ(run.pc().Text(1, 1, 9), " INSTALL ");
}

// A head damaged in any one of its twelve bytes (a 255 where a value belongs, a value where a
// separator belongs) shifts the fields behind it. One start and exit write a sound head with
// that run's values over it, the bytes behind it untouched, and the next start reads every
// text where it stands.
TEST(SettingsHead, AHeadDamagedInAnyOfItsBytesIsHealedByOneRun) {
  ProgramRun sound;
  sound.NotFirstStart();
  const std::string delivered = sound.ReadZeb();
  for (std::size_t i = 0; i < 12; ++i) {
    ASSERT_EQ(delivered[i] == '\xff', i % 2 == 1) << "the delivered head is sound, byte " << i;
  }
  for (std::size_t at = 0; at < 12; ++at) {
    SCOPED_TRACE(at);
    ProgramRun run;
    std::string damaged = delivered;
    damaged[at] = at % 2 == 0 ? '\xff' : '\x07';
    run.WriteZeb(damaged);
    run.Script([](host::HeadlessHost& h) { h.Key(kAltX); });
    ASSERT_TRUE(run.Start());
    const std::string head = {
        static_cast<char>(S.FirstStart), '\xff', static_cast<char>(zeb::Ui.ScreenLines), '\xff',
        static_cast<char>(S.BarChoice1), '\xff', static_cast<char>(S.BarChoice2),        '\xff',
        static_cast<char>(S.BarChoice3), '\xff', static_cast<char>(S.InfoChoice),        '\xff'};
    const std::string healed = run.ReadZeb();
    EXPECT_EQ(healed.substr(0, 12), head) << "the run's values";
    for (std::size_t i = 0; i < 12; i += 2) EXPECT_NE(healed[i], '\xff') << i;
    EXPECT_EQ(healed.substr(12), delivered.substr(12)) << "the texts never written";

    run.Script([](host::HeadlessHost&) {});
    EXPECT_FALSE(run.Start());
    EXPECT_EQ(run.pc().Text(1, 1, 9), " INSTALL ");
    EXPECT_EQ(zeb::Ui.KeyNames[1], Fields(delivered)[6]);
    EXPECT_EQ(S.DefaultBlock, Fields(delivered)[6 + 14 + 10]);
  }
}

}  // namespace
