// What the file reader draws: its text rows, one line at a time or the whole page, and the
// one-line scroll of the text rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/line_table.h"

inline constexpr int kNormalLine = 1;
inline constexpr int kCursorBar = 2;
// The current line's number while the last page shows before the lines are counted.
inline constexpr std::int64_t kUncountedLine = -1;
// How much of a document is looked through for its lines between two looks at the keyboard.
inline constexpr std::int64_t kFindStep = 4 << 20;

// The current line on the cursor row, in the colours of kind (kNormalLine or kCursorBar),
// with the hits of the search words recoloured.
void ShowReaderLine(int kind);
// Rows 2 .. ScreenLines - 1 with the lines from TopLine on; CurrentLine and CursorRow stay.
void RedrawReaderPage();
// Moves a rectangle of the screen by whole lines through the BIOS: direction 6 up, 7 down;
// the rows it frees are blank in attr.
void ScrollRegion(int top, int left, int height, int width, int lines, int direction, int attr);
// Document line number, expanded into out as far as maxChars characters; empty outside the
// document.
void ExpandedLine(std::int64_t number, std::string& out, std::size_t maxChars);
// A long look lets keys typed ahead wait for it this many steps, and then ends as one comes:
// so typing ahead works as ever, and yet no document holds the reader.
inline constexpr int kPatientSteps = 16;
// Whether a key has come, the terminal looked at first (and the screen brought up to date).
bool KeyTyped();
// Finds the document's lines up to number in steps, with a look at the keyboard between them
// after the first kPatientSteps, so that no document holds the reader however long its lines:
// a key typed then ends the look, and false says that the lines are not there yet (the key is
// taken next).
bool ReachLine(std::int64_t number);
// Rows 2 .. ScreenLines - 1 with the last of spans (at least as many as the rows), the cursor
// bar's row the last one; the current line is kUncountedLine.
void ShowLastPage(const std::vector<LineTable::Span>& spans);
