/*
 * Shows the information pull-down again after each choice until OpenBarPullDown returns false; the
 * choice is read from S.InfoChoice, and only INFORMATION opens a box here.
 */
#include "documents/information_menu.h"

#include <string>

#include "state/program_state.h"
#include "ui/bar_pull_down.h"
#include "ui/windows.h"

namespace {

const std::string kInformationMenu =
    "AANLEITUNG        HANDBUCH.TXT|NNEUERUNGEN       NEUERUNG.TXT|"
    "HHOTLINE          HOTLINE .TXT|MMAILBOX          MAILBOX .TXT|-|"
    "SSOFTWAREKATALOG  SOFTWARE.TXT|BBESTELLSCHEIN    BESTELLE.TXT|-|IINFORMATION|";

// Separators count as entries: four texts are 1 to 4, "-" is 5, two texts 6 and 7, "-" 8, so
// INFORMATION is 9; adding or moving entries shifts it.
constexpr int kInformationEntry = 9;

void ShowInformationBox() {
  S.PendingText =
      "\x91"
      "0|0" +
      S.ProgramId + "|0|";
  S.PendingButtons = "1";
  OpenWindow(0, 0, 0, 42, 0x90, 5);
}

}  // namespace

void RunInformationMenu() {
  while (OpenBarPullDown(kInformationMenu, S.InfoChoice)) {
    if (S.InfoChoice == kInformationEntry) ShowInformationBox();
    AbandonWindow();
    S.KeyCode = 0;
  }
}
