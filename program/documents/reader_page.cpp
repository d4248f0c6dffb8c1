/*
 * Draws the reader's text rows from the state in S. ShowReaderLine puts CurrentLine on CursorRow,
 * so its callers set both first, and the page functions do so row by row. ShownLine and
 * ShownLineNumber hold the last expanded line, so drawing the same line again in other colours
 * expands nothing. ReachLine extends the line table that the drawing reads, a step at a time.
 */
#include "documents/reader_page.h"

#include <string>
#include <string_view>
#include <vector>

#include "documents/line_text.h"
#include "documents/word_search.h"
#include "state/line_table.h"
#include "state/program_state.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/helpers.h"

using namespace zeb;

namespace {

constexpr std::size_t kWidth = 80;

struct LineColours {
  int text, hit, monoText, monoHit;
};

LineColours ColoursOf(int kind) {
  return kind == kCursorBar ? LineColours{0x50, 0x5F, 0x70, 0x7F}
                            : LineColours{0x30, 0x3F, 0x07, 0x0F};
}

// Non-overlapping occurrences, the way the hits are counted.
int Occurrences(std::string_view text, std::string_view word) {
  // The word must not be empty: the search would stay at one place and never end. MarkHits skips
  // empty words first.
  int n = 0;
  for (auto at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + word.size())) {
    ++n;
  }
  return n;
}

// Only the 80 columns on screen are searched, so a word cut off at the right edge stays unmarked.
void MarkHits(const std::string& shown, int hitColour) {
  std::string upper = shown;
  ToSearchCapitals(upper);
  for (int w = 1; w <= 3; ++w) {
    const std::string& word = S.SearchWords[static_cast<std::size_t>(w)];
    if (word.empty()) continue;
    // As many hits as there are separate occurrences, each looked for one column after the
    // one before.
    const int n = Occurrences(upper, word);
    std::size_t from = 0;
    for (int k = 0; k < n; ++k) {
      const auto at = upper.find(word, from);
      if (at == std::string::npos) break;
      ColorBox(S.CursorRow, static_cast<int>(at) + 1, 1, static_cast<int>(word.size()), hitColour);
      from = at + 1;
    }
  }
}

}  // namespace

void ExpandedLine(std::int64_t number, std::string& out, std::size_t maxChars) {
  LineTable& lines = S.ReaderLines;
  if (lines.Complete() || number <= lines.KnownCount()) {
    ExpandLinePrefix(lines, number, out, maxChars);
    return;
  }
  // A line whose end is not found yet shows what of it has been looked at; the lines after it
  // show once they are found.
  out.clear();
  if (number == lines.KnownCount() + 1) ExpandSpanPrefix(lines, lines.Unfinished(), out, maxChars);
}

bool KeyTyped() {
  WaitForInput(0);
  return KeyWaiting();
}

// True also comes back when the document ends before number, so a caller still has to check that
// the line exists.
bool ReachLine(std::int64_t number) {
  LineTable& lines = S.ReaderLines;
  for (int step = 1; !lines.Complete() && lines.KnownCount() < number; ++step) {
    lines.FindMore(kFindStep);
    if (step >= kPatientSteps && KeyTyped()) {
      return lines.Complete() || lines.KnownCount() >= number;
    }
  }
  return true;
}

void ShowLastPage(const std::vector<LineTable::Span>& spans) {
  const int rows = zeb::Ui.ScreenLines - 2;
  for (int k = 0; k < rows && k < static_cast<int>(spans.size()); ++k) {
    // With 23 rows and 30 spans, k runs from 0 to 22 and takes spans 7 to 29.
    ExpandSpanPrefix(S.ReaderLines, spans[spans.size() - static_cast<std::size_t>(rows - k)],
                     S.ShownLine, kWidth);
    S.ShownLine.resize(kWidth, ' ');
    S.CursorRow = 2 + k;
    // Equal numbers and the full width make ShowReaderLine draw the text just put into ShownLine
    // instead of expanding line -1.
    S.ShownLineNumber = S.CurrentLine = kUncountedLine;
    ShowReaderLine(kNormalLine);
  }
}

void ShowReaderLine(int kind) {
  if (S.CurrentLine != S.ShownLineNumber || S.ShownLine.size() != kWidth) {
    ExpandedLine(S.CurrentLine, S.ShownLine, kWidth);
    S.ShownLine.resize(kWidth, ' ');
    S.ShownLineNumber = S.CurrentLine;
  }
  const LineColours colours = ColoursOf(kind);
  PrintAt(S.CursorRow, 1, S.ShownLine, PickColour(colours.text, colours.monoText));
  MarkHits(S.ShownLine, PickColour(colours.hit, colours.monoHit));
}

void RedrawReaderPage() {
  // ShowReaderLine takes row and line from S, so both are borrowed for the loop and put back; each
  // row ends in normal colours, the cursor row too.
  const std::int64_t current = S.CurrentLine;
  const int cursorRow = S.CursorRow;
  for (int row = 2; row <= zeb::Ui.ScreenLines - 1; ++row) {
    S.CursorRow = row;
    S.CurrentLine = S.TopLine + row - 2;
    ShowReaderLine(kNormalLine);
  }
  S.CurrentLine = current;
  S.CursorRow = cursorRow;
}

void ScrollRegion(int top, int left, int height, int width, int lines, int direction, int attr) {
  // Both corners are inclusive: top 2 and height 23 give bottom 24.
  const int bottom = top + height - 1;
  const int right = left + width - 1;
  if (direction == 6) ScrollUp(top, left, bottom, right, lines, attr);
  if (direction == 7) ScrollDown(top, left, bottom, right, lines, attr);
}
