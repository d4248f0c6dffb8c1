#include "ui/windows.h"

#include <algorithm>
#include <cstddef>

#include "state/helpers.h"
#include "state/program_state.h"
#include "toolkit/toolkit.h"
#include "ui/input.h"
#include "ui/rounding.h"
#include "ui/window_text.h"

namespace {

constexpr int kTop = ProgramState::kMaxDepth;

// Stack levels are array indices; whatever a caller did to WindowDepth, it is read as 0 .. 10.
int Depth() {
  S.WindowDepth = std::clamp(S.WindowDepth, 0, kTop);
  return S.WindowDepth;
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
    S.WindowDepth = depth + 1;
    if (S.WindowDepth == kTop) S.DisplacedWindows.clear();  // nothing can be above a new top
    return S.WindowDepth;
  }
  const std::size_t top = At(kTop);
  S.DisplacedWindows.push_back(ProgramState::DisplacedWindow{
      S.WinRow[top], S.WinCol[top], S.WinHeight[top], S.WinWidth[top], S.SavedScreens[top]});
  S.SavedScreens[top].clear();
  return kTop;
}

// Takes the top window off the stack without touching the screen. A window that shares level
// 10 hands the level back to the one it displaced; its saved image goes, so its picture stays
// on screen for good.
void PopLevel() {
  const int depth = Depth();
  if (depth == 0) return;
  if (depth == kTop && !S.DisplacedWindows.empty()) {
    const std::size_t top = At(kTop);
    ProgramState::DisplacedWindow& below = S.DisplacedWindows.back();
    S.WinRow[top] = below.row;
    S.WinCol[top] = below.col;
    S.WinHeight[top] = below.height;
    S.WinWidth[top] = below.width;
    S.SavedScreens[top] = std::move(below.image);
    S.DisplacedWindows.pop_back();
    return;
  }
  S.WindowDepth = depth - 1;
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

}  // namespace

void OpenWindow(int row, int col, int height, int width, int attr, int frameStyle) {
  S.MonoTextColour = 0x70;
  const int d = PushLevel();

  S.CurRow = row;
  S.CurCol = col;
  S.CurHeight = height;
  S.CurWidth = width;
  if (!S.PendingText.empty()) S.CurHeight = std::max(S.CurHeight, CountOf(S.PendingText, '|') + 2);

  if (S.CurRow == 0) S.CurRow = HalfRoundedToEven(S.ScreenLines - S.CurHeight + 2);
  if (S.CurCol == 0) S.CurCol = HalfRoundedToEven(80 - S.CurWidth + 2);

  // Room for the shadow, columns only. Moving one column at a time until the shadow fits
  // ends at the first column that fits, so the column is set there at once: that also ends
  // for any shadow width. A window that cannot fit with its shadow (wider than the screen)
  // ends up flush with the right edge and runs off the left one; every write is clipped.
  // The width comes from a block byte; a negative one (set by hand) counts as none, so that
  // the saved area always holds the whole shadow.
  const int w = std::max(S.shadowWidth, 0);
  const int pos = S.shadowPosition;
  const int left = pos == 1 || pos == 3 ? w : 0;
  const int right = pos == 2 || pos == 4 ? w : 0;
  S.CurCol = std::max(S.CurCol, 1 + left);
  S.CurCol = std::min(S.CurCol, 81 - S.CurWidth - right);

  const std::size_t level = At(d);
  const bool sameGeometry = S.WinRow[level] == S.CurRow && S.WinCol[level] == S.CurCol &&
                            S.WinHeight[level] == S.CurHeight && S.WinWidth[level] == S.CurWidth;
  S.WinRow[level] = S.CurRow;
  S.WinCol[level] = S.CurCol;
  S.WinHeight[level] = S.CurHeight;
  S.WinWidth[level] = S.CurWidth;

  const int r = S.CurRow, c = S.CurCol, h = S.CurHeight, W = S.CurWidth;
  Place shadow{r, c};
  Rect saved{r, c, h, W};
  switch (pos) {
    case 1:
      shadow = {r - 1, c - w};
      saved = {r - 1, c - w, h + 1, W + w};
      break;
    case 2:
      shadow = {r - 1, c + w + 1};
      saved = {r - 1, c, h + 1, W + w};
      break;
    case 3:
      shadow = {r + 1, c - w};
      saved = {r, c - w, h + 1, W + w};
      break;
    case 4:
      shadow = {r + 1, c + w + 1};
      saved = {r, c, h + 1, W + w};
      break;
    default:
      break;
  }

  // A filled slot means the window is on screen already (it was abandoned): leave it be. But
  // if it now goes elsewhere (a loaded shadow moved it), the picture there must go first, and
  // the window is drawn afresh over what was under it; else its old frame would stay behind.
  std::string& slot = S.SavedScreens[level];
  if (!slot.empty()) {
    const bool sameCorner = slot.size() >= 2 &&
                            static_cast<unsigned char>(slot[0]) == std::clamp(saved.row, 1, 50) &&
                            static_cast<unsigned char>(slot[1]) == std::clamp(saved.col, 1, 80);
    if (!sameGeometry || !sameCorner) {
      RestoreScreenBlock(slot);
      slot.clear();
    }
  }
  if (slot.empty()) {
    SaveScreenBlock(saved.row, saved.col, saved.height, saved.width, S.SavedScreens[level]);
    ColorBox(shadow.row, shadow.col, h, W - 1, S.shadowColour);
    // A colour-only shadow would not show in monochrome.
    if (S.MonoMode == 1) FillBox(shadow.row, shadow.col, h, W - 1, 178, S.shadowColour);
    DrawFrame(r, c, h, W, PickColour(attr, S.MonoTextColour), frameStyle, 0, 1);
  }

  ClearMouseAreas();
  MouseWindow(S.WinRow[level], S.WinCol[level], S.WinHeight[level], S.WinWidth[level], 1);
  if (!S.PendingTitle.empty()) {
    PrintInWindow(0, 0, static_cast<unsigned char>(S.PendingTitle[0]),
                  std::string_view(S.PendingTitle).substr(1));
    S.PendingTitle.clear();
  }
  if (!S.PendingText.empty()) PrintWindowText();
  if (!S.PendingButtons.empty()) {
    ButtonSet(S.PendingButtons, S.ButtonKeys);
    CloseWindow();
    Pause(50000);
  }
}

void CloseWindow() {
  const int depth = Depth();
  if (depth > 0) {
    std::string& slot = S.SavedScreens[At(depth)];
    RestoreScreenBlock(slot);
    slot.clear();
    PopLevel();
  }
  SelectWindow(S.WindowDepth);
}

void SelectWindow(int level) {
  // There are no levels outside 0 .. 10; a level beyond them means the nearest one.
  const std::size_t at = At(std::clamp(level, 0, kTop));
  S.CurRow = S.WinRow[at];
  S.CurCol = S.WinCol[at];
  S.CurHeight = S.WinHeight[at];
  S.CurWidth = S.WinWidth[at];
  MouseWindow(S.CurRow, S.CurCol, S.CurHeight, S.CurWidth, 1);
}

void AbandonWindow() {
  PopLevel();
}

void KeepWindowAsBackground() {
  const int depth = Depth();
  if (depth > 0) {
    S.SavedScreens[At(depth)].clear();
    PopLevel();
  }
  SelectWindow(S.WindowDepth);
}

void OpenFullScreenLevel() {
  const std::size_t level = At(PushLevel());
  S.WinRow[level] = S.WinRow[0];
  S.WinCol[level] = S.WinCol[0];
  S.WinHeight[level] = S.WinHeight[0];
  S.WinWidth[level] = S.WinWidth[0];
  SaveScreenBlock(1, 1, 50, 80, S.SavedScreens[level]);
  SelectWindow(0);
}
