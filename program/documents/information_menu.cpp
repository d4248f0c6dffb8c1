#include "documents/information_menu.h"

#include <array>
#include <string>

#include "documents/file_reader.h"
#include "state/program_state.h"
#include "zebmenu/ui/bar_pull_down.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

const std::string kInformationMenu =
    "AANLEITUNG        HANDBUCH.TXT|NNEUERUNGEN       NEUERUNG.TXT|"
    "HHOTLINE          HOTLINE .TXT|MMAILBOX          MAILBOX .TXT|-|"
    "SSOFTWAREKATALOG  SOFTWARE.TXT|BBESTELLSCHEIN    BESTELLE.TXT|-|IINFORMATION|";

constexpr int kInformationEntry = 9;

// The file each entry opens, by entry number; separators and the information box have none.
const std::array<const char*, 10> kDocuments = {
    nullptr, "HANDBUCH.TXT", "NEUERUNG.TXT", "HOTLINE.TXT", "MAILBOX.TXT",
    nullptr, "SOFTWARE.TXT", "BESTELLE.TXT", nullptr,       nullptr};

void ShowInformationBox() {
  zeb::Ui.PendingText =
      "\x91"
      "0|0" +
      S.ProgramId + "|0|";
  zeb::Ui.PendingButtons = "1";
  OpenWindow(0, 0, 0, 42, 0x90, 5);
}

}  // namespace

void RunInformationMenu() {
  while (OpenBarPullDown(kInformationMenu, S.InfoChoice)) {
    if (S.InfoChoice >= 1 && S.InfoChoice < static_cast<int>(kDocuments.size())) {
      if (const char* name = kDocuments[static_cast<std::size_t>(S.InfoChoice)]) {
        FileReader(S.ProgramDir + name);
      }
    }
    if (S.InfoChoice == kInformationEntry) ShowInformationBox();
    // The pull-down stays on screen with its saved image, and the next round reuses it.
    AbandonWindow();
    zeb::Ui.KeyCode = 0;
  }
}
