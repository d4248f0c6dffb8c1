#include "installer/target_menu.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "installer/attribute_block.h"
#include "installer/block_file.h"
#include "installer/checked_target.h"
#include "installer/path_completion.h"
#include "installer/preview.h"
#include "installer/unsaved_edits.h"
#include "state/program_state.h"
#include "state/warning_box.h"
#include "zebmenu/pc/dos.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/bar_pull_down.h"
#include "zebmenu/ui/dialogs.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

constexpr int kLoad = 1;
constexpr int kSave = 2;
constexpr std::int64_t kOneSecond = 1000000;
constexpr int kPathWidth = 66;

// Attribute 30 (yellow on blue), then the title, as wide as the field.
constexpr std::string_view kPromptTitle =
    "\x1e"
    "BITTE EINGEBEN -> Laufwerk:\\Verzeichnisse\\Programmname ohne [.EXE]";
static_assert(kPromptTitle.size() == 1 + kPathWidth);

// Code page 437: 0x81 is "ü".
constexpr std::string_view kCheckText =
    "ich pr\x81"
    "fe die Men\x81"
    "attribute...";
constexpr std::string_view kLoadText =
    "ich lade die Men\x81"
    "attribute...";
constexpr std::string_view kSaveText =
    "ich speichere die Men\x81"
    "attribute...";
constexpr std::string_view kNoBlockText =
    "Keine Men\x81"
    "attributliste gefunden !!!";

// Both separators end a directory here; a drive prefix without one stays.
bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

std::string WithoutDirectories(const std::string& path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsSeparator(path[i])) start = i + 1;
  }
  return path.substr(start);
}

// What a wildcard, a final separator or trailing full stops and blanks leave behind names no
// program: they go, letter case stays as typed.
void CleanTargetPath() {
  constexpr std::string_view kTrailing = "\\/.*? ";
  while (!S.TargetPath.empty() && kTrailing.find(S.TargetPath.back()) != std::string_view::npos) {
    S.TargetPath.pop_back();
  }
}

std::string NotFoundText(const std::string& file) {
  return "Das Programm [" + WithoutDirectories(file) + "] wurde nicht gefunden !!!";
}

// A program whose reading failed (a failing disk) is not one without a block.
std::string NotReadText(const std::string& file) {
  return "Das Programm [" + WithoutDirectories(file) + "] lie\xe1 sich nicht lesen !!!";
}

// A typed name that could mean several files is not taken for any of them.
std::string AmbiguousText(const std::string& file) {
  return "Das Programm [" + WithoutDirectories(file) + "] passt auf mehrere Dateien !!!";
}

std::string NotSavedText(const std::string& file, const std::string& reason) {
  return FailureLine("Nicht gespeichert: ", WithoutDirectories(file), reason);
}

// One load or save, its boxes at (row, col); the target menu stays open behind them.
void RunCommand(int command, int row, int col) {
  if (S.TargetPath.empty()) S.TargetPath = S.StartDir + "\\";
  zeb::Ui.PendingTitle = std::string(kPromptTitle);
  PathCompleter completer;
  InputBox(row, col, std::string(kPathWidth, 'L'), S.TargetPath,
           [&completer](std::string& text, std::size_t& cursor, std::size_t width) {
             completer.Tab(text, cursor, width);
           });
  if (LastKey() == pc::keys::kEsc.ch) return;
  CleanTargetPath();

  S.TargetAccepted = false;
  WaitBox(row, col, kCheckText);
  Pause(kOneSecond);
  // Nothing left names no file at all, whatever the extension would add.
  const std::string file =
      S.TargetPath.empty() ? std::string() : WithHomeDirectory(S.TargetPath) + ".EXE";
  // The load or save takes the block where this search found it, unless the file has been
  // replaced or changed since.
  const CheckedTarget target(file, S.ProgramName);
  std::string message;
  if (S.FileStatus == 2) {
    message = S.LastError == pc::kErrAmbiguousName ? AmbiguousText(file) : NotFoundText(file);
  } else if (S.FileStatus == 0 && target.position() > 0 && (command != kSave || target.program())) {
    S.TargetAccepted = true;
  } else if (S.FileStatus == 0 && target.readFailed()) {
    message = NotReadText(file);
  } else if (S.FileStatus == 0) {
    message = kNoBlockText;
  }
  CloseWindow();
  if (!message.empty()) ShowWarning(row, col, message);
  if (!S.TargetAccepted) return;

  if (command == kLoad) {
    WaitBox(row, col, kLoadText);
    // Read through one open file: what no longer begins with the marker there (the file was
    // replaced since the check) is no block, and the working block stays.
    const LoadResult loaded = target.Load();
    Pause(kOneSecond);
    CloseWindow();
    switch (loaded.kind) {
      case LoadKind::Loaded:
        break;
      case LoadKind::NoName:
      case LoadKind::NotFound:
      case LoadKind::NotAFile:
        ShowWarning(row, col, NotFoundText(file));
        return;
      case LoadKind::Unreadable:
        ShowWarning(row, col, NotReadText(file));
        return;
      case LoadKind::NoBlock:
        ShowWarning(row, col, std::string(kNoBlockText));
        return;
    }
    // A block never configured holds "@" in every field. Editing that would give a block
    // still marked unconfigured, which its program ignores; the defaults are where the user
    // starts instead, as this program does with its own block.
    TakeWorkingBlock(BlockUnconfigured(loaded.block) ? std::string_view(S.DefaultBlock)
                                                     : std::string_view(loaded.block));
    ApplyShadowBytes();
    SettleWorkingBlock();
    DrawPreview();
  } else if (command == kSave) {
    WaitBox(row, col, kSaveText);
    ShowScreenNow();  // a large running target takes a moment to copy
    const SaveResult saved = target.Save(zeb::Ui.WorkingBlock);
    Pause(kOneSecond);
    CloseWindow();
    if (saved.kind == SaveKind::Saved) SettleWorkingBlock();
    // A save that wrote nothing says so, and why.
    const std::string reason = SaveFailureReason(saved.kind);
    if (!reason.empty()) ShowWarning(row, col, NotSavedText(file, reason));
  }
}

}  // namespace

void RunTargetMenu() {
  while (OpenBarPullDown(S.LoadSaveMenuText, S.BarChoice1)) {
    RunCommand(S.BarChoice1, zeb::Ui.CurRow + S.BarChoice1 + 1, zeb::Ui.CurCol + 2);
    // The menu stays on screen and opens again in the same place on the same entry; the
    // background it saved first is what its final close brings back.
    AbandonWindow();
  }
}
