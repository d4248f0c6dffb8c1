#include "zebmenu/ui/menus.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/windows.h"

namespace zeb {

namespace keys = pc::keys;
using pc::keys::KeyCodeOf;

namespace {

constexpr char kDisabled = '\xff';
// An Enter put in the buffer: the menu takes the choice it has moved to.
const std::string kEnterKey = keys::KeyBytes({keys::Queued(keys::kEnter.ch)});
// Shift+Tab (a click on the entries), Home, Up, End, Down.
const std::string kMoveKeys =
    keys::KeyBytes({keys::kShiftTab, keys::kHome, keys::kUp, keys::kEnd, keys::kDown});

std::uint8_t Byte(char c) {
  return static_cast<std::uint8_t>(c);
}

bool IsSeparator(char c) {
  return kSeparatorChars.find(c) != std::string_view::npos;
}

// The key character of entry number choice (1-based), or NUL when there is no such entry.
char HotkeyOf(int choice) {
  if (choice < 1 || choice > static_cast<int>(Ui.MenuHotkeys.size())) return '\0';
  return Ui.MenuHotkeys[static_cast<std::size_t>(choice - 1)];
}

bool Choosable(int choice) {
  return choice >= 1 && choice <= static_cast<int>(Ui.MenuHotkeys.size()) &&
         HotkeyOf(choice) != kDisabled;
}

const std::string& Item(int choice) {
  return Ui.MenuItems[static_cast<std::size_t>(choice)];
}

// Splits PendingMenu into MenuItems and MenuHotkeys; returns maxLen. The field splitter's
// buffer and separator belong to whoever parses the data file, so they are put back.
int BuildEntries(int n) {
  const std::string parseBuffer = Ui.ParseBuffer;
  const std::string fieldSep = Ui.FieldSep;
  Ui.ParseBuffer = Ui.PendingMenu;
  Ui.FieldSep = "|";
  Ui.MenuItems.assign(static_cast<std::size_t>(n) + 2, std::string());
  Ui.MenuHotkeys.clear();
  int maxLen = 0;
  for (int i = 1; i <= n; ++i) {
    const std::string field = NextField();
    // An empty entry has no key character; it becomes an empty line the bar passes over,
    // which keeps the key characters of the later entries in their places.
    Ui.MenuHotkeys += field.empty() ? kDisabled : field[0];
    std::string& item = Ui.MenuItems[static_cast<std::size_t>(i)];
    item = " " + (field.empty() ? std::string() : field.substr(1));
    maxLen = std::max(maxLen, static_cast<int>(item.size()) - 1);
  }
  Ui.ParseBuffer = parseBuffer;
  Ui.FieldSep = fieldSep;
  return maxLen;
}

void DrawEntries(int n, int maxLen) {
  for (int i = 1; i <= n; ++i) {
    auto k = Byte(Ui.MenuHotkeys[static_cast<std::size_t>(i - 1)]);
    int colour = Ui.MenuColours[4];
    std::string& item = Ui.MenuItems[static_cast<std::size_t>(i)];
    if (k == '@') {
      colour = Ui.MenuColours[7];
      k = 255;
    } else if (IsSeparator(static_cast<char>(k))) {
      item.assign(static_cast<std::size_t>(maxLen) + 2, static_cast<char>(k));
      colour = Ui.MenuColours[2];
      k = 255;
    }
    Ui.MenuHotkeys[static_cast<std::size_t>(i - 1)] = static_cast<char>(k);
    if (k > 32 && k < 255) {
      const auto at = item.find(static_cast<char>(k));
      if (at != std::string::npos) {
        item.insert(at + 1, 1, '@');
        item.insert(at, 1, '@');
      }
    }
    PrintHotkeyItem(i, item, colour, Ui.MenuColours[5]);
  }
}

// Acts on a key that did not end the menu; returns the new choice.
int MoveChoice(int choice, int row) {
  if (Ui.KeyCode == KeyCodeOf(keys::kShiftTab)) {
    int pointerRow = 0, pointerCol = 0;
    MousePos(pointerRow, pointerCol);
    choice = pointerRow - row;
    if (Choosable(choice)) PutKeys(kEnterKey);
  }
  const auto found = Ui.KeyUpper.empty() ? std::string::npos : Ui.MenuHotkeys.find(Ui.KeyUpper);
  if (found != std::string::npos) {
    choice = static_cast<int>(found) + 1;
    PutKeys(kEnterKey);
  }
  const int n = static_cast<int>(Ui.MenuHotkeys.size());
  switch (Ui.KeyCode) {
    case KeyCodeOf(keys::kHome):
      choice = 1;
      break;
    case KeyCodeOf(keys::kEnd):
      choice = n;
      break;
    case KeyCodeOf(keys::kUp):
      --choice;
      break;
    case KeyCodeOf(keys::kDown):
      ++choice;
      break;
    default:
      break;
  }
  // Pass over separators and entries that cannot be chosen in the direction of travel. Each
  // step moves one way, so this ends at the latest one past either end, where the wrap at
  // the top of the loop takes over.
  const int step = Ui.KeyCode == KeyCodeOf(keys::kUp) ? -1 : 1;
  while (choice >= 1 && choice <= n && HotkeyOf(choice) == kDisabled) choice += step;
  return choice;
}

}  // namespace

void LoadMenuColours(int level) {
  const std::int64_t record = PickColour(level, 5);
  for (int k = 1; k <= 7; ++k) {
    // A byte beyond the block (a short block or a level outside 0 .. 5) reads as 0.
    const std::int64_t at = 7 + 7 * record + k;
    const bool inside = at >= 0 && at < static_cast<std::int64_t>(Ui.WorkingBlock.size());
    Ui.MenuColours[static_cast<std::size_t>(k)] =
        inside ? Byte(Ui.WorkingBlock[static_cast<std::size_t>(at)]) : 0;
  }
}

void PrintHotkeyItem(int rowOffset, std::string_view text, int colour, int hotkeyColour) {
  std::string plain(text);
  std::erase(plain, '@');
  Ui.MonoTextColour = 0x78;
  PrintInWindow(rowOffset, 1, colour, plain + std::string(std::max(Ui.CurWidth, 0), ' '));
  Ui.MonoTextColour = VideoMode() == 7 ? 0x09 : 0x7F;
  int p = 1;
  bool marked = false;
  for (const char c : text) {
    if (c == '@') {
      marked = !marked;
      continue;
    }
    if (marked) PrintInWindow(rowOffset, p, hotkeyColour, std::string_view(&c, 1));
    ++p;
  }
}

void PullDownMenu(int row, int col, int level, int& choice) {
  if (choice < 1) choice = 1;
  LoadMenuColours(level);
  const int n = static_cast<int>(std::count(Ui.PendingMenu.begin(), Ui.PendingMenu.end(), '|'));
  if (n == 0) {
    // Nothing to show or choose: the menu is left at once, as with ESC, and nothing is drawn.
    Ui.KeyText = keys::KeyText(keys::kEsc);
    Ui.KeyUpper = Ui.KeyText;
    Ui.KeyCode = KeyCodeOf(keys::kEsc);
    Ui.EscapeKey = keys::KeyText(keys::kEsc);
    Ui.PendingMenu.clear();
    Ui.MenuLeaveKeys.clear();
    Ui.MenuChoice.clear();
    return;
  }
  const int maxLen = BuildEntries(n);

  OpenWindow(row, col, n + 2, maxLen + 4, Ui.MenuColours[2], Ui.MenuColours[1]);
  row = Ui.CurRow;
  col = Ui.CurCol;
  ClearMouseAreas();
  if (Ui.EscapeKey == keys::KeyText(keys::kEsc)) AddCloseBox();
  DrawEntries(n, maxLen);
  MouseAreaAdd(row + 1, col + 1, n, maxLen + 2, 0, 15);
  Ui.MenuHotkeys = pc::Cp437Upper(Ui.MenuHotkeys);
  Ui.KeptMouseAreas = MouseAreaCount();

  const std::string allowed = Ui.MenuHotkeys + pc::Cp437Lower(Ui.MenuHotkeys) + kMoveKeys +
                              keys::KeyText(keys::kEsc) + keys::KeyText(keys::kEnter) +
                              Ui.MenuLeaveKeys;
  const std::string leave = keys::KeyText(keys::kEnter) + Ui.EscapeKey + Ui.MenuLeaveKeys;
  for (;;) {
    if (choice > n) choice = 1;
    if (choice < 1) choice = n;
    ColorBox(row + choice, col + 1, 1, maxLen + 2, Ui.MenuColours[6]);
    GetKeyWithWheel(allowed, 1);  // the wheel moves the bar one entry a notch
    if (leave.find(Ui.KeyText) != std::string::npos) break;
    PrintHotkeyItem(choice, Item(choice), Ui.MenuColours[4], Ui.MenuColours[5]);
    choice = MoveChoice(choice, row);
  }

  if (Ui.KeyCode == KeyCodeOf(keys::kLeft) || Ui.KeyCode == KeyCodeOf(keys::kRight)) {
    if (Ui.KeyCode == KeyCodeOf(keys::kLeft) && --Ui.CurrentItem < 1) Ui.CurrentItem = Ui.InfoItem;
    if (Ui.KeyCode == KeyCodeOf(keys::kRight) && ++Ui.CurrentItem > Ui.InfoItem) Ui.CurrentItem = 1;
    // The bar opens the neighbouring pull-down at once.
    Ui.KeyCode = KeyCodeOf(keys::kEsc);
    PutKeys(kEnterKey);
  }
  Ui.EscapeKey = keys::KeyText(keys::kEsc);
  Ui.PendingMenu.clear();
  Ui.MenuLeaveKeys.clear();
  Ui.MenuChoice = ScreenText(row + choice, col + 2, maxLen);
  if (Ui.KeyCode == KeyCodeOf(keys::kEsc)) CloseWindow();
}

}  // namespace zeb
