/*
 * Converts UTF-8 texts and checks places before handing them to the menu system's drawing and
 * window calls, once a run is known to exist. A window passes its title through the shared Ui
 * state, so that must be filled before OpenWindow. The depth noted after opening tells the
 * destructor whether this window is still the innermost.
 */
#include "zebmenu/app/screen.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "zebmenu/app/internal/labels.h"
#include "zebmenu/app/internal/misuse.h"
#include "zebmenu/app/text.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/window_output.h"
#include "zebmenu/ui/windows.h"

namespace zeb::app {
namespace {

constexpr int kScreenWidth = 80;
// A colour for the monochrome screen, where every colour becomes one of its few.
constexpr int kMonoText = 0x70;

}  // namespace

int ScreenRows() {
  RequireRun("zeb::app::ScreenRows");
  return Ui.ScreenLines;
}

void PaintDesktop(std::uint8_t attr, char32_t fill) {
  RequireRun("zeb::app::PaintDesktop");
  const std::uint8_t byte =
      pc::UnicodeToCp437(fill).value_or(*pc::UnicodeToCp437(kReplacementCharacter));
  zeb::PaintDesktop(0, attr, byte);
}

void PrintAt(int row, int col, std::string_view text, std::uint8_t attr) {
  RequireRun("zeb::app::PrintAt");
  if (row < 1 || row > Ui.ScreenLines || col < 1 || col > kScreenWidth) return;
  std::string shown = ToCp437(text);
  // One byte is one character here, so the cut splits none: at column 78, 80 - 78 + 1 = 3 remain.
  shown.resize(
      std::min<std::size_t>(shown.size(), static_cast<std::size_t>(kScreenWidth - col + 1)));
  zeb::PrintAt(row, col, shown, PickColour(attr, kMonoText));
}

Window::Window(int row, int col, int height, int width, int level, std::string_view title) {
  constexpr char kCall[] = "zeb::app::Window";
  RequireRun(kCall);
  if (level < 1 || level > 4) Misuse(kCall, "a window's level is 1, 2, 3 or 4");
  if (width < 2 || width > kScreenWidth || height < 2 || height > Ui.ScreenLines) {
    Misuse(kCall, "the window does not fit on the screen");
  }
  // With MonoMode 1 every level draws with record 5 instead of its own.
  look_ = CurrentLook().level(Ui.MonoMode == 1 ? 5 : level);
  // The leading byte is the hotkey colour, not a character of the title.
  Ui.PendingTitle = title.empty()
                        ? std::string()
                        : static_cast<char>(look_.hotkey) + (" " + FieldText(title) + " ");
  Ui.PendingText.clear();
  Ui.PendingButtons.clear();
  OpenWindow(row, col, height, width, look_.window, static_cast<int>(look_.frame));
  depth_ = Ui.WindowDepth;
  // Comparing counts, not testing for any exception, lets a window opened during unwinding still
  // close normally: opened at 1, it is skipped only above 1.
  unwinding_ = std::uncaught_exceptions();
}

Window::~Window() {
  // Gone with the run (its end clears the screen), or already closed by a window below it:
  // nothing to give back.
  if (std::uncaught_exceptions() > unwinding_ || !pc::HasMachine() || Ui.WindowDepth != depth_) {
    return;
  }
  CloseWindow();
}

void Window::Print(int row, int col, std::string_view text, std::uint8_t attr) {
  RequireRun("zeb::app::Window::Print");
  // The frame takes two rows: a current height of 10 leaves rows 1 to 8.
  if (row < 1 || row > Ui.CurHeight - 2 || col < 0) return;
  PrintInWindow(row, col, attr, FieldText(text));
}

int Window::WaitForKey() {
  RequireRun("zeb::app::Window::WaitForKey");
  AddCloseBox();
  GetKey("");
  return Ui.KeyCode;
}

}  // namespace zeb::app
