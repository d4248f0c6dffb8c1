// Everything the program keeps for the whole run, in one place, so that a new run starts
// from nothing: the shell, the installer, the documents and the user-interface library all
// read and write it, as the program is designed (procedural, program-wide state).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/line_table.h"

struct ProgramState {
  // Own identity and environment.
  std::string WorkingBlock;  // the attribute block the program draws with (53 bytes)
  std::string ProgramDir;    // ends in "\"
  std::string ProgramName;   // the block's marker, taken from its first eight bytes
  std::string ProgramId;     // identification line
  std::string StartDir;
  std::string EscapeKey = std::string(1, '\x1b');
  std::string CommandTail;
  std::string TodayText;
  std::string FieldSep = std::string(1, '\xff');
  int StartLines = 25;
  int ScreenLines = 25;
  int MonoMode = 0;
  int MonoTextColour = 7;
  int LastError = 0;

  // Settings head and texts of the data file.
  int FirstStart = 0;
  int BarChoice1 = 0;
  int BarChoice2 = 0;
  int BarChoice3 = 0;
  int InfoChoice = 0;
  static constexpr int KeyNameCount = 14;
  std::array<std::string, KeyNameCount + 1> KeyNames{};  // 1-based
  std::string ParseBuffer;
  std::string BarText;
  std::string ReaderKeyLine;
  std::string ReaderHelpText;
  std::string LoadSaveMenuText;
  std::string LevelMenuText;
  std::string ElementMenuText;
  std::string ShadowMenuText;
  std::string ShadowPositionMenuText;
  std::string ShadowWidthMenuText;
  std::string ShadowColourMenuText;
  std::string DefaultBlock;

  // Main bar.
  int ItemCount = 0;
  int CurrentItem = 1;
  int InfoItem = 4;
  int PullDownColumn = 0;
  std::string HotkeyLetters;
  std::vector<int> ItemStart;  // 1-based, index 0 unused
  std::vector<int> ItemEnd;

  // Attribute block and targets.
  int shadowPosition = 0;
  int shadowWidth = 0;
  int shadowColour = 0;
  int FileStatus = 0;
  std::string TargetPath;
  bool TargetAccepted = false;
  int CurrentElement = 0;
  std::string LastTypedCode;
  int CurrentShadowColourItem = 0;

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

  // File reader. Line numbers are not limited to 16 bits: a document of any length opens.
  LineTable ReaderLines;
  std::int64_t CurrentLine = 1;
  std::int64_t TopLine = 1;
  int CursorRow = 2;
  std::int64_t ShownLineNumber = 0;  // the line ShownLine was prepared from
  std::string ShownLine;             // exactly 80 characters
  // The search words, 1-based, in capitals without trailing blanks; they outlive the reader.
  std::array<std::string, 4> SearchWords{};

  // Dialogs and keys.
  std::string ButtonKeys;
  std::string KeyText;
  int KeyCode = 0;
  std::string KeyUpper;
  int KeptMouseAreas = 0;
};

// The state of the run in progress.
inline ProgramState S;

// Forgets everything of an earlier run.
inline void ResetProgramState() {
  S = ProgramState{};
}
