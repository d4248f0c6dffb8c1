#include "zebmenu/ui/windows.h"

#include <algorithm>
#include <cstddef>

#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/rounding.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/window_text.h"

namespace zeb {

namespace {

constexpr int kTop = UiState::kMaxDepth;

// Stack levels are array indices; whatever a caller did to WindowDepth, it is read as 0 .. 10.
int Depth() {
  Ui.WindowDepth = std::clamp(Ui.WindowDepth, 0, kTop);
  return Ui.WindowDepth;
}

std::size_t At(int level) {
  return static_cast<std::size_t>(level);
}

// The level a new window goes to. With all ten levels taken the new window shares level 10:
// the window there steps aside into DisplacedWindows with its geometry and saved image, so
// that closing the new one brings back exactly what it covered and level 10 as it was.
int PushLevel() {
  const int depth = Depth();
  if (depth < kTop) {
    Ui.WindowDepth = depth + 1;
    if (Ui.WindowDepth == kTop) Ui.DisplacedWindows.clear();  // nothing can be above a new top
    return Ui.WindowDepth;
  }
  const std::size_t top = At(kTop);
  Ui.DisplacedWindows.push_back(UiState::DisplacedWindow{
      Ui.WinRow[top], Ui.WinCol[top], Ui.WinHeight[top], Ui.WinWidth[top], Ui.SavedScreens[top]});
  Ui.SavedScreens[top].clear();
  return kTop;
}

// Takes the top window off the stack without touching the screen. A window that shares level
// 10 hands the level back to the one it displaced; its saved image goes, so its picture stays
// on screen for good.
void PopLevel() {
  const int depth = Depth();
  if (depth == 0) return;
  if (depth == kTop && !Ui.DisplacedWindows.empty()) {
    const std::size_t top = At(kTop);
    UiState::DisplacedWindow& below = Ui.DisplacedWindows.back();
    Ui.WinRow[top] = below.row;
    Ui.WinCol[top] = below.col;
    Ui.WinHeight[top] = below.height;
    Ui.WinWidth[top] = below.width;
    Ui.SavedScreens[top] = std::move(below.image);
    Ui.DisplacedWindows.pop_back();
    return;
  }
  Ui.WindowDepth = depth - 1;
}

int CountOf(const std::string& text, char c) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

struct Place {
  int row, col;
};

struct Rect {
  int row, col, height, width;
};

// The shadow's width from a block byte; a negative one (set by hand) counts as none, so that
// the saved area always holds the whole shadow.
int ShadowWidth() {
  return std::max(Ui.shadowWidth, 0);
}

// The window's place in Cur*: centred where row or column is 0, grown to hold the pending
// text, moved in from the edges to leave room for the shadow.
void PlaceWindow(int row, int col, int height, int width) {
  Ui.CurRow = row;
  Ui.CurCol = col;
  Ui.CurHeight = height;
  Ui.CurWidth = width;
  if (!Ui.PendingText.empty())
    Ui.CurHeight = std::max(Ui.CurHeight, CountOf(Ui.PendingText, '|') + 2);

  if (Ui.CurRow == 0) Ui.CurRow = HalfRoundedToEven(Ui.ScreenLines - Ui.CurHeight + 2);
  if (Ui.CurCol == 0) Ui.CurCol = HalfRoundedToEven(80 - Ui.CurWidth + 2);

  // Room for the shadow, columns only. Moving one column at a time until the shadow fits
  // ends at the first column that fits, so the column is set there at once: that also ends
  // for any shadow width. A window that cannot fit with its shadow (wider than the screen)
  // ends up flush with the right edge and runs off the left one; every write is clipped.
  const int w = ShadowWidth();
  const int pos = Ui.shadowPosition;
  const int left = pos == 1 || pos == 3 ? w : 0;
  const int right = pos == 2 || pos == 4 ? w : 0;
  Ui.CurCol = std::max(Ui.CurCol, 1 + left);
  Ui.CurCol = std::min(Ui.CurCol, 81 - Ui.CurWidth - right);
}

// Records the window placed in Cur* at its level; true when the level held that geometry.
bool RecordGeometry(std::size_t level) {
  const bool same = Ui.WinRow[level] == Ui.CurRow && Ui.WinCol[level] == Ui.CurCol &&
                    Ui.WinHeight[level] == Ui.CurHeight && Ui.WinWidth[level] == Ui.CurWidth;
  Ui.WinRow[level] = Ui.CurRow;
  Ui.WinCol[level] = Ui.CurCol;
  Ui.WinHeight[level] = Ui.CurHeight;
  Ui.WinWidth[level] = Ui.CurWidth;
  return same;
}

// The window placed in Cur*, where its shadow goes, and the area saved under both.
struct WindowLayout {
  Rect window;
  Place shadow;
  Rect saved;
};

WindowLayout LayOutWindow() {
  const int w = ShadowWidth();
  const int r = Ui.CurRow, c = Ui.CurCol, h = Ui.CurHeight, W = Ui.CurWidth;
  const Rect window{r, c, h, W};
  switch (Ui.shadowPosition) {
    case 1:
      return {window, {r - 1, c - w}, {r - 1, c - w, h + 1, W + w}};
    case 2:
      return {window, {r - 1, c + w + 1}, {r - 1, c, h + 1, W + w}};
    case 3:
      return {window, {r + 1, c - w}, {r, c - w, h + 1, W + w}};
    case 4:
      return {window, {r + 1, c + w + 1}, {r, c, h + 1, W + w}};
    default:
      return {window, {r, c}, window};
  }
}

// A filled slot means the window is on screen already (it was abandoned): leave it be. But
// if it now goes elsewhere (a loaded shadow moved it), the picture there must go first, and
// the window is drawn afresh over what was under it; else its old frame would stay behind.
void DropMovedPicture(std::string& slot, bool sameGeometry, const Rect& saved) {
  if (slot.empty()) return;
  const bool sameCorner = slot.size() >= 2 &&
                          static_cast<unsigned char>(slot[0]) == std::clamp(saved.row, 1, 50) &&
                          static_cast<unsigned char>(slot[1]) == std::clamp(saved.col, 1, 80);
  if (!sameGeometry || !sameCorner) {
    RestoreScreenBlock(slot);
    slot.clear();
  }
}

// Saves what window and shadow cover into the slot, then draws the shadow and the frame.
void DrawWindow(const WindowLayout& layout, std::string& slot, int attr, int frameStyle) {
  const Rect& win = layout.window;
  const Rect& saved = layout.saved;
  const Place& shadow = layout.shadow;
  SaveScreenBlock(saved.row, saved.col, saved.height, saved.width, slot);
  ColorBox(shadow.row, shadow.col, win.height, win.width - 1, Ui.shadowColour);
  // A colour-only shadow would not show in monochrome.
  if (Ui.MonoMode == 1) {
    FillBox(shadow.row, shadow.col, win.height, win.width - 1, 178, Ui.shadowColour);
  }
  DrawFrame(win.row, win.col, win.height, win.width, PickColour(attr, Ui.MonoTextColour),
            frameStyle, 0, 1);
}

// The pending title and text go into the window, and are used up.
void ShowPendingContents() {
  if (!Ui.PendingTitle.empty()) {
    PrintInWindow(0, 0, static_cast<unsigned char>(Ui.PendingTitle[0]),
                  std::string_view(Ui.PendingTitle).substr(1));
    Ui.PendingTitle.clear();
  }
  if (!Ui.PendingText.empty()) PrintWindowText();
}

// With buttons pending the window is a dialog: it waits for a button, closes, and the
// program pauses 0.05 s after the answer.
void AnswerPendingButtons() {
  if (Ui.PendingButtons.empty()) return;
  ButtonSet(Ui.PendingButtons, Ui.ButtonKeys);
  CloseWindow();
  Pause(50000);
}

}  // namespace

void OpenWindow(int row, int col, int height, int width, int attr, int frameStyle) {
  Ui.MonoTextColour = 0x70;
  const std::size_t level = At(PushLevel());
  PlaceWindow(row, col, height, width);
  const bool sameGeometry = RecordGeometry(level);
  const WindowLayout layout = LayOutWindow();
  std::string& slot = Ui.SavedScreens[level];
  DropMovedPicture(slot, sameGeometry, layout.saved);
  if (slot.empty()) DrawWindow(layout, slot, attr, frameStyle);

  ClearMouseAreas();
  MouseWindow(Ui.WinRow[level], Ui.WinCol[level], Ui.WinHeight[level], Ui.WinWidth[level], 1);
  ShowPendingContents();
  AnswerPendingButtons();
}

void CloseWindow() {
  const int depth = Depth();
  if (depth > 0) {
    std::string& slot = Ui.SavedScreens[At(depth)];
    RestoreScreenBlock(slot);
    slot.clear();
    PopLevel();
  }
  SelectWindow(Ui.WindowDepth);
}

void SelectWindow(int level) {
  // There are no levels outside 0 .. 10; a level beyond them means the nearest one.
  const std::size_t at = At(std::clamp(level, 0, kTop));
  Ui.CurRow = Ui.WinRow[at];
  Ui.CurCol = Ui.WinCol[at];
  Ui.CurHeight = Ui.WinHeight[at];
  Ui.CurWidth = Ui.WinWidth[at];
  MouseWindow(Ui.CurRow, Ui.CurCol, Ui.CurHeight, Ui.CurWidth, 1);
}

void AbandonWindow() {
  PopLevel();
}

void KeepWindowAsBackground() {
  const int depth = Depth();
  if (depth > 0) {
    Ui.SavedScreens[At(depth)].clear();
    PopLevel();
  }
  SelectWindow(Ui.WindowDepth);
}

void OpenFullScreenLevel() {
  const std::size_t level = At(PushLevel());
  Ui.WinRow[level] = Ui.WinRow[0];
  Ui.WinCol[level] = Ui.WinCol[0];
  Ui.WinHeight[level] = Ui.WinHeight[0];
  Ui.WinWidth[level] = Ui.WinWidth[0];
  SaveScreenBlock(1, 1, 50, 80, Ui.SavedScreens[level]);
  SelectWindow(0);
}

}  // namespace zeb
