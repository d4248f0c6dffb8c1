/// @file
/// What the menu system keeps for the whole run of a program built on it: the attribute block
/// it draws with, the screen, the window stack, the menu bar, the menu and dialog in progress
/// and the last key, in one place for the whole program, so that a new run starts from
/// nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "zebmenu/pc/keys.h"

namespace zeb {

/// The menu system's whole state. Texts are code page 437 bytes; rows and columns are 1-based
/// screen cells (rows 1 to ScreenLines, columns 1 to 80); colours are text attribute bytes
/// (background * 16 + foreground).
struct UiState {
  /// The attribute block the program draws with: 53 bytes, the 8-byte marker, six level
  /// records of seven codes (levels 0 to 5: the bar, the menu levels 1 to 4, the monochrome
  /// set) and the shadow's position, width and colour.
  std::string WorkingBlock;
  /// Where window shadows fall: 0 none, 1 up and left, 2 up and right, 3 down and left, 4 down
  /// and right (byte 51 of the block).
  int shadowPosition = 0;
  int shadowWidth = 0;   ///< Shadow width in columns (byte 52).
  int shadowColour = 0;  ///< Shadow attribute (byte 53).

  int ScreenLines = 25;  ///< The text rows in use: 25, 43 or 50.
  /// 1 while the monochrome set (level 5) and MonoTextColour replace the colours, else 0.
  int MonoMode = 0;
  /// The colour that replaces window colours while MonoMode is 1 (set by each window).
  int MonoTextColour = 7;
  std::string CommandTail;  ///< The command line after the program's name, code page 437.
  /// The ESC key text while ESC may end the next pull-down (its window then gets a close
  /// mark), empty while it may not; back to ESC when a pull-down returns.
  std::string EscapeKey = pc::keys::KeyText(pc::keys::kEsc);

  /// What separates fields for NextField: "|" for window texts and menus, byte 255 in a
  /// program's data files.
  std::string FieldSep = std::string(1, '\xff');
  std::string ParseBuffer;                 ///< What NextField takes its fields from.
  static constexpr int KeyNameCount = 14;  ///< Entries of KeyNames.
  /// The keys that buttons stand for, 1-based: character 1 the character code, character 2
  /// the scan code, the rest the name written between brackets on screen ("ESC" for
  /// "[ESC]"). A click on a button whose name is here gives that key; on any other button
  /// the name's first character. The program fills it.
  std::array<std::string, KeyNameCount + 1> KeyNames{};

  /// The menu bar on row 1: items of a blank, one word and a blank, with one letter of each
  /// between "@" marks drawn in the hotkey colour (" @H@ALLO  @E@NDE "); an item's hotkey is
  /// its word's first letter.
  std::string BarText;
  int ItemCount = 0;    ///< The number of items in BarText (its "@" count / 2).
  int CurrentItem = 1;  ///< The item the bar highlights, 1 to ItemCount.
  /// The last bar item whose pull-down Left and Right reach: Left from the first goes there,
  /// Right from it to the first. A program with more pull-downs than one sets it.
  int InfoItem = 1;
  int PullDownColumn = 0;      ///< The column the next bar pull-down opens at.
  std::string HotkeyLetters;   ///< The items' hotkeys, in capitals, one a character.
  std::vector<int> ItemStart;  ///< Each item's first column, 1-based (index 0 unused).
  std::vector<int> ItemEnd;    ///< Each item's last column, 1-based (index 0 unused).

  static constexpr int kMaxDepth = 10;  ///< The most windows open above the screen.
  int WindowDepth = 0;                  ///< Windows on the stack; 0: the screen alone.
  /// Each stack level's top row, left column, height and width, frame included; level 0 is
  /// the whole screen (row 0, column 0, ScreenLines + 2 high, 82 wide).
  std::array<int, kMaxDepth + 1> WinRow{};
  std::array<int, kMaxDepth + 1> WinCol{};     ///< See WinRow.
  std::array<int, kMaxDepth + 1> WinHeight{};  ///< See WinRow.
  std::array<int, kMaxDepth + 1> WinWidth{};   ///< See WinRow.
  /// What each level's window covers (byte 1 its top row, byte 2 its left column, then the
  /// cells), given back when it closes; empty: nothing saved.
  std::array<std::string, kMaxDepth + 1> SavedScreens{};
  /// A window put aside when all levels were taken: its geometry and saved image.
  struct DisplacedWindow {
    ///@{
    /// Its place and size, frame included.
    int row = 0, col = 0, height = 0, width = 0;
    ///@}
    std::string image;  ///< What it covers (see SavedScreens).
  };
  /// Windows opened while all ten levels are taken share level 10: each displaced level-10
  /// window waits here until the one above it is gone.
  std::vector<DisplacedWindow> DisplacedWindows;
  /// The current window's geometry, a copy of one stack level: every window-relative output
  /// uses it.
  int CurRow = 0;
  int CurCol = 0;     ///< See CurRow.
  int CurHeight = 0;  ///< See CurRow.
  int CurWidth = 0;   ///< See CurRow.
  /// The next window's title: the first character its attribute, the rest its text, centred
  /// in the top frame line; empty: none. OpenWindow uses it up.
  std::string PendingTitle;
  /// The next window's text lines (see PrintWindowText for the format); OpenWindow uses it up.
  std::string PendingText;
  /// The next window's button set, "1" to "4" (see ButtonSet); with one, OpenWindow waits for
  /// the answer and closes the window. Empty: no buttons, the window stays open.
  std::string PendingButtons;

  /// The seven codes of the menu level in use, 1-based (LoadMenuColours): 1 the frame style
  /// of the pull-down, 2 its window colour (frame, inside, separator lines), 3 unused by the
  /// menus (the level's extra colour), 4 the entries' text colour, 5 the hotkey colour, 6 the
  /// selection bar's colour, 7 the colour of entries that cannot be chosen.
  std::array<int, 8> MenuColours{};
  /// The entries of the next pull-down (see PullDownMenu); emptied when it returns.
  std::string PendingMenu;
  /// Keys (as GetKey's key texts) that end the next pull-down besides Enter and ESC; the bar
  /// sets Left and Right. Emptied when it returns.
  std::string MenuLeaveKeys;
  std::vector<std::string> MenuItems;  ///< The shown pull-down's entries as displayed, 1-based.
  /// The shown pull-down's key characters in capitals, one an entry; byte 255 for an entry
  /// that cannot be chosen.
  std::string MenuHotkeys;
  /// The chosen entry's text as it stood on screen when the last pull-down returned.
  std::string MenuChoice;

  std::string ButtonKeys;  ///< The keys the button set being shown allows.
  /// The last key read: its text (one character, or byte 0 and the scan code for keys without
  /// a character).
  std::string KeyText;
  int KeyCode = 0;  ///< The last key's character code (0 for keys without a character).
  /// The last key's text in capitals; after a dialog with buttons, its answer ("J" or "N" for
  /// "[JA] [NEIN]", ESC's text for "[ESC]").
  std::string KeyUpper;
  /// Mouse areas kept by ClearMouseAreas (the menu bar's, while a pull-down is open).
  int KeptMouseAreas = 0;
  /// What the program asks before an end the user asked for (SetEndCheck); none: it ends.
  bool (*EndCheck)() = nullptr;
};

/// The menu system's state in the run in progress.
inline UiState Ui;

/// Forgets everything of an earlier run.
inline void ResetUiState() {
  Ui = UiState{};
}

}  // namespace zeb
