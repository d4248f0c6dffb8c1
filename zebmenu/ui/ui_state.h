// What the menu system keeps for the whole run of a program built on it: the attribute block
// it draws with, the screen, the window stack, the menu bar, the menu and dialog in progress
// and the last key, in one place for the whole program, so that a new run starts from
// nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "zebmenu/pc/keys.h"

namespace zeb {

struct UiState {
  // The attribute block the program draws with (53 bytes) and the shadow taken from it.
  std::string WorkingBlock;
  int shadowPosition = 0;
  int shadowWidth = 0;
  int shadowColour = 0;

  // Screen and switches.
  int ScreenLines = 25;
  int MonoMode = 0;
  int MonoTextColour = 7;
  std::string CommandTail;
  std::string EscapeKey = pc::keys::KeyText(pc::keys::kEsc);

  // Fields of texts, split at FieldSep.
  std::string FieldSep = std::string(1, '\xff');
  std::string ParseBuffer;
  // The names of the keys that buttons stand for, 1-based.
  static constexpr int KeyNameCount = 14;
  std::array<std::string, KeyNameCount + 1> KeyNames{};

  // Main bar.
  std::string BarText;
  int ItemCount = 0;
  int CurrentItem = 1;
  // The last bar item whose pull-down Left and Right reach: Left from the first goes there,
  // Right from it to the first. A program with more pull-downs than one sets it.
  int InfoItem = 1;
  int PullDownColumn = 0;
  std::string HotkeyLetters;
  std::vector<int> ItemStart;  // 1-based, index 0 unused
  std::vector<int> ItemEnd;

  // Window stack.
  static constexpr int kMaxDepth = 10;
  int WindowDepth = 0;
  std::array<int, kMaxDepth + 1> WinRow{};
  std::array<int, kMaxDepth + 1> WinCol{};
  std::array<int, kMaxDepth + 1> WinHeight{};
  std::array<int, kMaxDepth + 1> WinWidth{};
  std::array<std::string, kMaxDepth + 1> SavedScreens{};
  // Windows opened while all ten levels are taken share level 10: each displaced level-10
  // window waits here, geometry and saved image, until the one above it is gone.
  struct DisplacedWindow {
    int row = 0, col = 0, height = 0, width = 0;
    std::string image;
  };
  std::vector<DisplacedWindow> DisplacedWindows;
  int CurRow = 0;
  int CurCol = 0;
  int CurHeight = 0;
  int CurWidth = 0;
  std::string PendingTitle;
  std::string PendingText;
  std::string PendingButtons;

  // Menus.
  std::array<int, 8> MenuColours{};  // 1-based
  std::string PendingMenu;
  std::string MenuLeaveKeys;
  std::vector<std::string> MenuItems;
  std::string MenuHotkeys;
  std::string MenuChoice;

  // Dialogs and keys.
  std::string ButtonKeys;
  std::string KeyText;
  int KeyCode = 0;
  std::string KeyUpper;
  int KeptMouseAreas = 0;
  // What the program asks before an end the user asked for (SetEndCheck); none: it ends.
  bool (*EndCheck)() = nullptr;
};

// The menu system's state in the run in progress.
inline UiState Ui;

// Forgets everything of an earlier run.
inline void ResetUiState() {
  Ui = UiState{};
}

}  // namespace zeb
