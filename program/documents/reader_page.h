// What the file reader draws: its text rows, one line at a time or the whole page, and the
// one-line scroll of the text rows.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kNormalLine = 1;
inline constexpr int kCursorBar = 2;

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
