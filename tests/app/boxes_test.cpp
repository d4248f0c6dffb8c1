// Boxes as functions: where each stands and in what colours, and its answer for every way of
// answering it.
#include "zebmenu/app/boxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/face_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;
namespace keys = pc::keys;
using Script = std::function<void(host::HeadlessHost&)>;

namespace {

// The box's answer as program gives it, or -1 when it was still waiting as script ran out;
// beeps counts the refused keys.
int Answered(const Script& script, const std::function<int()>& program, int* beeps = nullptr) {
  host::HeadlessPc pc;
  script(pc.host);
  const int status = RunScript(program);
  if (beeps != nullptr) *beeps = static_cast<int>(pc.host.beeps().size());
  return status;
}

// "Hallo Welt" in a message: 18 wide and 5 high, centred at row 11, column 32, the text on row
// 13 from column 36, the button "[ESC]" on the bottom line from column 34.
TEST(Boxes, AMessageStandsCentredInTheFirstLevelsLook) {
  host::HeadlessPc pc;
  RunScript([] {
    app::Message("Hallo Welt", "Gruß");
    return 0;
  });
  EXPECT_EQ(pc.Char(11, 32), 0x0A) << "the close mark\n" << pc.Dump();
  EXPECT_EQ(pc.Char(11, 49), 0xBF) << "┐";
  EXPECT_EQ(pc.Attr(11, 49), 0x1F);
  EXPECT_EQ(pc.Text(11, 37, 8), "\xc4 Gru\xe1 \xc4") << "the title on the frame";
  EXPECT_EQ(pc.Attr(11, 39), 0x1E) << "in the hotkey colour";
  EXPECT_EQ(pc.Text(13, 36, 10), "Hallo Welt");
  EXPECT_EQ(pc.Attr(13, 36), 0x1F);
  EXPECT_EQ(pc.Text(15, 34, 5), "[ESC]");
  EXPECT_EQ(pc.Char(15, 32), 0xC0) << "└, five rows";
}

TEST(Boxes, AMessageIsAnsweredByEscByItsButtonItsCornerAndTheRightButtonOnly) {
  const auto message = [] {
    app::Message("Hallo Welt");
    return 1;
  };
  struct Case {
    const char* what;
    Script script;
  };
  for (const Case& c : std::vector<Case>{
           {"ESC", [](auto& h) { h.Key(keys::kEsc); }},
           {"a click on [ESC]", [](auto& h) { h.Click(15, 36); }},
           {"a click on the corner", [](auto& h) { h.Click(11, 32); }},
           {"the right button", [](auto& h) { h.RightClick(5, 5); }},
       }) {
    EXPECT_EQ(Answered(c.script, message), 1) << c.what;
  }
  int beeps = 0;
  EXPECT_EQ(Answered([](auto& h) { h.Key(keys::kEnter).Type("j"); }, message, &beeps), -1);
  EXPECT_EQ(beeps, 2) << "Enter and j refused";
}

TEST(Boxes, EachAnswerOfAQuestionAndAConfirmation) {
  // "Wollen Sie enden?": 21 wide at column 30, "[JA] [NEIN]" on row 15 from column 32.
  const auto question = [] { return static_cast<int>(app::Question("Wollen Sie enden?")); };
  constexpr int kYes = static_cast<int>(app::Answer::Yes);
  constexpr int kNo = static_cast<int>(app::Answer::No);
  constexpr int kEscape = static_cast<int>(app::Answer::Escape);
  // "Hallo Welt" confirmed: "[RETURN] [ESC]" on row 15 from column 34.
  const auto confirm = [] { return app::Confirm("Hallo Welt") ? 1 : 0; };
  struct Case {
    const char* what;
    std::function<int()> box;
    Script script;
    int answer;
  };
  for (const Case& c : std::vector<Case>{
           {"J", question, [](auto& h) { h.Type("J"); }, kYes},
           {"j", question, [](auto& h) { h.Type("j"); }, kYes},
           {"N", question, [](auto& h) { h.Type("N"); }, kNo},
           {"n after a refused x", question, [](auto& h) { h.Type("xn"); }, kNo},
           {"ESC", question, [](auto& h) { h.Key(keys::kEsc); }, kEscape},
           {"a click on [JA]", question, [](auto& h) { h.Click(15, 34); }, kYes},
           {"a click on [NEIN]", question, [](auto& h) { h.Click(15, 39); }, kNo},
           {"a click on the corner", question, [](auto& h) { h.Click(11, 30); }, kEscape},
           {"the right button", question, [](auto& h) { h.RightClick(20, 70); }, kEscape},
           {"Enter", confirm, [](auto& h) { h.Key(keys::kEnter); }, 1},
           {"ESC", confirm, [](auto& h) { h.Key(keys::kEsc); }, 0},
           {"a click on [RETURN]", confirm, [](auto& h) { h.Click(15, 37); }, 1},
           {"a click on [ESC]", confirm, [](auto& h) { h.Click(15, 45); }, 0},
       }) {
    EXPECT_EQ(Answered(c.script, c.box), c.answer) << c.what;
  }
}

TEST(Boxes, AShortQuestionKeepsItsButtonsInsideTheBox) {
  host::HeadlessPc pc;
  RunScript([] { return static_cast<int>(app::Question("Ende?")); });
  // Widened to 12 characters: 16 wide at column 33, the buttons from column 35 to 45, the
  // question from column 38.
  EXPECT_EQ(pc.Text(15, 33, 16), "\xd4\xcd[JA] [NEIN]\xcd\xcd\xbe") << pc.Dump();
  EXPECT_EQ(pc.Text(13, 38, 5), "Ende?");
}

TEST(Boxes, AnInputGivesBackTheTextInUtf8OrNothingForEsc) {
  struct Case {
    const char* what;
    const char* mask;
    const char* proposed;
    Script script;
    std::optional<std::string> text;
  };
  for (const Case& c : std::vector<Case>{
           {"the proposed text kept", "xxxxxxxxxx", "Grüß", [](auto& h) { h.Key(keys::kEnter); },
            "Grüß"},
           {"typed over it", "xxxxxxxxxx", "Grüß",
            [](auto& h) { h.Type("K\x94ln").Key(keys::kEnter); }, "Köln"},
           {"\"L\" makes capitals", "LLLLLLLLLL", "",
            [](auto& h) { h.Type("abc").Key(keys::kEnter); }, "ABC"},
           {"\"#\" takes digits only", "###", "", [](auto& h) { h.Type("1a2").Key(keys::kEnter); },
            "12"},
           {"ESC", "xxxxxxxxxx", "Grüß", [](auto& h) { h.Type("abc").Key(keys::kEsc); },
            std::nullopt},
       }) {
    std::optional<std::string> got = "not asked";
    host::HeadlessPc pc;
    c.script(pc.host);
    RunScript([&] {
      got = app::Input("Name", c.mask, c.proposed);
      return 0;
    });
    EXPECT_EQ(got, c.text) << c.what;
  }
}

TEST(Boxes, AnInputBoxIsAsWideAsItsMaskWithItsTitleOnTheFrame) {
  host::HeadlessPc pc;
  RunScript([] { return app::Input("Wer?", "xxxxxxxxxx", "Ich") ? 1 : 0; });
  // 12 wide and 3 high at row 12, column 35.
  EXPECT_EQ(pc.Text(12, 38, 6), " Wer? ") << pc.Dump();
  EXPECT_EQ(pc.Attr(12, 39), 0x1E);
  EXPECT_EQ(pc.Text(13, 36, 10), "Ich       ");
  EXPECT_EQ(pc.Attr(13, 36), 0x1B);
  EXPECT_EQ(pc.Char(14, 46), 0xBE) << "╛";
}

TEST(Boxes, AHelpTextIsWrappedBelowTheBarAndAnsweredByEsc) {
  host::HeadlessPc pc;
  pc.host.Key(keys::kEnter);
  const std::string longLine(40, 'a');
  RunScript([&] {
    app::Help("Hilfe", "Erste Zeile\n" + longLine + " " + longLine);
    return 0;
  });
  // 74 wide from column 4, from row 2: a blank row, then the lines from column 6.
  EXPECT_EQ(pc.Text(2, 38, 7), " Hilfe ") << pc.Dump();
  EXPECT_EQ(pc.Attr(2, 39), 0x2F);
  EXPECT_EQ(pc.Text(4, 6, 11), "Erste Zeile");
  EXPECT_EQ(pc.Attr(4, 6), 0x20);
  EXPECT_EQ(pc.Text(5, 6, 41), longLine + " ") << "the second line wrapped at its blank";
  EXPECT_EQ(pc.Text(6, 6, 40), longLine);
  EXPECT_EQ(pc.Text(8, 6, 5), "[ESC]");
  EXPECT_EQ(pc.host.beeps().size(), 1u) << "Enter refused";
  EXPECT_EQ(Answered([](auto& h) { h.Key(keys::kEsc); },
                     [] {
                       app::Help("Hilfe", "Text");
                       return 1;
                     }),
            1);
}

TEST(Boxes, AWaitBoxStandsUntilItGoes) {
  host::HeadlessPc pc;
  std::string during, after;
  RunScript([&] {
    {
      const app::WaitBox wait("Ich arbeite");
      during = pc.Text(13, 36, 11) + "|" + pc.Text(11, 34, 15);
    }
    after = pc.Text(13, 36, 11);
    return 0;
  });
  // 15 wide and 5 high at row 11, column 34, in blocks.
  EXPECT_EQ(during, "Ich arbeite|\xdb MOMENT BITTE\xdb");
  EXPECT_EQ(after, std::string(11, '\xb1')) << "the desktop back";
}

}  // namespace
