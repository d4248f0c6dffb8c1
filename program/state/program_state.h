// What this program keeps for the whole run beside the menu system's own state, in one place,
// so that a new run starts from nothing. The shell, the installer and the documents read and
// write it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/line_table.h"
#include "zebmenu/ui/ui_state.h"

struct ProgramState {
  // Own identity and environment.
  std::string ProgramDir;   // ExeDirectory(): a file name appended names a file beside us
  std::string ProgramName;  // the block's marker, taken from its first eight bytes
  std::string ProgramId;    // identification line
  std::string StartDir;
  std::string TodayText;
  int StartLines = 25;
  int LastError = 0;

  // Settings head and texts of the data file. HeadAtStart: the file's first bytes (up to the
  // head's twelve) as the start read them.
  std::string HeadAtStart;
  int FirstStart = 0;
  int BarChoice1 = 0;
  int BarChoice2 = 0;
  int BarChoice3 = 0;
  int InfoChoice = 0;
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

  // Targets and the editors.
  int FileStatus = 0;
  std::string TargetPath;
  bool TargetAccepted = false;
  // The working block as the last load, save or the start left it: what differs from it is
  // an edit no save has written yet.
  std::string SettledBlock;
  int CurrentElement = 0;
  int CurrentShadowColourItem = 0;

  // File reader. Line numbers are not limited to 16 bits: a document of any length opens.
  LineTable ReaderLines;
  std::int64_t CurrentLine = 1;
  std::int64_t TopLine = 1;
  int CursorRow = 2;
  std::int64_t ShownLineNumber = 0;  // the line ShownLine was prepared from
  std::string ShownLine;             // exactly 80 characters
  // The search words, 1-based, in capitals without trailing blanks; they outlive the reader.
  std::array<std::string, 4> SearchWords{};
};

// The state of the run in progress.
inline ProgramState S;

// Forgets everything of an earlier run, the menu system's state with it.
inline void ResetProgramState() {
  S = ProgramState{};
  zeb::ResetUiState();
}
