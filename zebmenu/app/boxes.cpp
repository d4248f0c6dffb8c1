#include "zebmenu/app/boxes.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "zebmenu/app/internal/labels.h"
#include "zebmenu/app/internal/misuse.h"
#include "zebmenu/app/text.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/dialogs.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/windows.h"

namespace zeb::app {
namespace {

namespace keys = pc::keys;

constexpr int kScreenWidth = 80;
// The menu system's button sets, by their numbers.
constexpr char kEscButton[] = "1";
constexpr char kReturnEscButtons[] = "3";
// The help box's fixed width, its text colour and its text's column.
constexpr int kHelpWidth = 74;
constexpr char kHelpTextColour = '\x20';
constexpr char kHelpColumn = '2';
// The input box's title: yellow on its blue.
constexpr char kInputTitleColour = '\x1e';
// "[JA] [NEIN]" needs a question this long to stay inside the box's bottom line.
constexpr std::size_t kShortestQuestion = 12;

// Columns a box may take with its shadow beside it.
int RoomForBox() {
  const bool sideways = Ui.shadowPosition >= 1 && Ui.shadowPosition <= 4;
  return kScreenWidth - (sideways ? Ui.shadowWidth : 0);
}

// The rows a box of this many text lines, a blank row above and below them, may take.
void CheckHeight(std::string_view call, std::size_t lines, int firstRow) {
  const std::size_t most = static_cast<std::size_t>(std::max(0, Ui.ScreenLines - firstRow - 3));
  if (lines > most) {
    Misuse(call, "the text has " + std::to_string(lines) + " lines, the screen holds " +
                     std::to_string(most));
  }
}

// The menu system's mark-up of lines in colour, each starting at column (a character: "0"
// centred, "1" the first inside column, ...), with a blank row above and below.
std::string MarkUp(char colour, char column, const std::vector<std::string>& lines) {
  std::string text(1, colour);
  text += "0|";
  for (const std::string& line : lines) text += column + line + "|";
  return text + "0|";
}

// A box of the look's first level with buttons; the answer in KeyUpper.
void LevelBox(std::string_view call, std::string_view utf8, std::string_view title,
              const char* buttons) {
  RequireRun(call);
  // Two blanks and the frame on each side.
  const int room = RoomForBox() - 6;
  const std::vector<std::string> lines =
      WrappedLines(utf8, static_cast<std::size_t>(std::max(1, room)));
  CheckHeight(call, lines.size(), 1);
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  LoadMenuColours(1);
  const std::string shownTitle = title.empty() ? std::string() : " " + FieldText(title) + " ";
  // At least as wide as the buttons and the title.
  const int width =
      std::max<int>({static_cast<int>(widest) + 6, 18, static_cast<int>(shownTitle.size()) + 2});
  Ui.PendingTitle = shownTitle.empty() ? "" : static_cast<char>(Ui.MenuColours[5]) + shownTitle;
  Ui.PendingText = MarkUp(static_cast<char>(Ui.MenuColours[4]), '0', lines);
  Ui.PendingButtons = buttons;
  OpenWindow(0, 0, 0, std::min(width, RoomForBox()), Ui.MenuColours[2], Ui.MenuColours[1]);
}

}  // namespace

void Message(std::string_view text, std::string_view title) {
  LevelBox("zeb::app::Message", text, title, kEscButton);
}

bool Confirm(std::string_view text, std::string_view title) {
  LevelBox("zeb::app::Confirm", text, title, kReturnEscButtons);
  return Ui.KeyUpper == keys::KeyText(keys::kEnter);
}

Answer Question(std::string_view question) {
  constexpr char kCall[] = "zeb::app::Question";
  RequireRun(kCall);
  std::string text = FieldText(question);
  if (static_cast<int>(text.size()) + 4 > RoomForBox()) {
    Misuse(kCall, "the question is wider than the screen");
  }
  // Blanks on both sides keep it centred.
  if (text.size() < kShortestQuestion) {
    const std::size_t before = (kShortestQuestion - text.size()) / 2;
    text = std::string(before, ' ') + text +
           std::string(kShortestQuestion - text.size() - before, ' ');
  }
  QuestionBox(0, 0, text);
  if (Ui.KeyUpper == "J") return Answer::Yes;
  if (Ui.KeyUpper == "N") return Answer::No;
  return Answer::Escape;
}

std::optional<std::string> Input(std::string_view title, std::string_view mask,
                                 std::string_view text) {
  constexpr char kCall[] = "zeb::app::Input";
  RequireRun(kCall);
  const std::string field = ToCp437(mask);
  if (field.empty()) Misuse(kCall, "the mask is empty");
  if (static_cast<int>(field.size()) + 2 > RoomForBox()) {
    Misuse(kCall, "the mask is wider than the screen");
  }
  std::string entered = ToCp437(text);
  Ui.PendingTitle = title.empty() ? "" : kInputTitleColour + (" " + FieldText(title) + " ");
  InputBox(0, 0, field, entered);
  if (LastKey() == keys::kEsc.ch) return std::nullopt;
  entered.erase(entered.find_last_not_of(' ') + 1);
  return FromCp437(entered);
}

void Help(std::string_view title, std::string_view text) {
  constexpr char kCall[] = "zeb::app::Help";
  RequireRun(kCall);
  // The frame and a blank on each side, and the text from the second inside column.
  const std::vector<std::string> lines = WrappedLines(text, kHelpWidth - 3);
  CheckHeight(kCall, lines.size(), 2);
  HelpBox(" " + FieldText(title) + " ", MarkUp(kHelpTextColour, kHelpColumn, lines));
}

WaitBox::WaitBox(std::string_view text) {
  constexpr char kCall[] = "zeb::app::WaitBox";
  RequireRun(kCall);
  const std::string shown = FieldText(text);
  if (static_cast<int>(shown.size()) + 4 > RoomForBox()) {
    Misuse(kCall, "the text is wider than the screen");
  }
  zeb::WaitBox(0, 0, shown);
  unwinding_ = std::uncaught_exceptions();
}

WaitBox::~WaitBox() {
  if (std::uncaught_exceptions() == unwinding_ && pc::HasMachine()) CloseWindow();
}

}  // namespace zeb::app
