#include "state/warning_box.h"

#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/windows.h"

namespace {

// The longest line the box shows whole: its width of 70 less frame and margins.
constexpr std::size_t kWarningLine = 66;

}  // namespace

void ShowWarning(int row, int col, const std::string& message) {
  zeb::Ui.PendingTitle = "0<<< A C H T U N G >>>";  // "0" is attribute 48, black on cyan
  zeb::Ui.PendingText = ">0|0" + message + "|0|";   // ">" is attribute 62, yellow on cyan
  zeb::Ui.PendingButtons = "1";
  zeb::OpenWindow(row, col, 0, 70, 57, 6);
}

std::string FailureLine(std::string_view lead, std::string name, std::string_view reason) {
  const std::size_t fixed = lead.size() + reason.size() + 3;
  const std::size_t room = fixed + 4 < kWarningLine ? kWarningLine - fixed : 4;
  if (name.size() > room) name = ".." + name.substr(name.size() - (room - 2));
  return std::string(lead) + "[" + name + "] " + std::string(reason);
}
