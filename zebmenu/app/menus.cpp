#include "zebmenu/app/menus.h"

#include <algorithm>

#include "zebmenu/app/internal/labels.h"
#include "zebmenu/app/internal/misuse.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/ui_state.h"
#include "zebmenu/ui/windows.h"

namespace zeb::app {
namespace {

namespace keys = pc::keys;
using keys::KeyCodeOf;

constexpr char kMenu[] = "zeb::app::MenuBar";
constexpr int kDeepestLevel = 4;
constexpr std::size_t kScreenWidth = 80;
// A blank ends a bar item for the menu system; the PC's other blank (code 255) does not.
constexpr char kBarBlank = '\xff';

std::string Quoted(std::string_view utf8) {
  return "\"" + std::string(utf8) + "\"";
}

// The bar's string: " @D@atei  @H@ilfe ".
std::string BarText(const std::vector<PullDown>& pullDowns) {
  if (pullDowns.empty()) Misuse(kMenu, "a menu bar needs at least one item");
  std::string bar;
  for (const PullDown& pullDown : pullDowns) {
    Label title = ParseLabel(pullDown.title);
    if (title.text.empty()) Misuse(kMenu, "a pull-down's title is empty");
    if (title.hotkey != std::string::npos && title.hotkey != 0) {
      Misuse(kMenu, "the hotkey of " + Quoted(pullDown.title) +
                        " must be its first letter, the bar's hotkey");
    }
    if (title.text.find('@') != std::string::npos) {
      Misuse(kMenu, Quoted(pullDown.title) + " holds an \"@\", which the menu system cannot show");
    }
    std::replace(title.text.begin(), title.text.end(), ' ', kBarBlank);
    bar += " @" + title.text.substr(0, 1) + "@" + title.text.substr(1) + " ";
  }
  if (bar.size() - 2 * pullDowns.size() > kScreenWidth) {
    Misuse(kMenu, "the bar's titles are wider than the screen's 80 columns");
  }
  return bar;
}

// An item as the menu system's pull-down string has it: its key character, then its text.
std::string Entry(const MenuItem& item, const std::string& where) {
  if (item.separator) return "-";
  const Label label = ParseLabel(item.label);
  if (label.text.find('@') != std::string::npos) {
    Misuse(kMenu, Quoted(item.label) + " in " + where +
                      " holds an \"@\", which the menu system cannot show");
  }
  if (!item.enabled) return "@" + label.text;
  if (label.hotkey == std::string::npos) return " " + label.text;
  const char key = label.text[label.hotkey];
  if (key == '@' || key == '\xff' || kSeparatorChars.find(key) != std::string_view::npos) {
    Misuse(kMenu, "the hotkey of " + Quoted(item.label) + " in " + where +
                      " is a character that would make it a separator");
  }
  return key + label.text;
}

}  // namespace

MenuItem Separator() {
  MenuItem item("");
  item.separator = true;
  return item;
}

MenuItem Disabled(std::string label, int id) {
  MenuItem item(std::move(label), id);
  item.enabled = false;
  return item;
}

MenuBar::MenuBar(std::vector<PullDown> pullDowns)
    : barText_(BarText(pullDowns)), barItems_(static_cast<int>(pullDowns.size())) {
  // The bar's pull-downs take the first places, so that pull-down k is menu k.
  menus_.resize(pullDowns.size());
  for (std::size_t k = 0; k < pullDowns.size(); ++k) {
    commands_.push_back(pullDowns[k].id);
    if (pullDowns[k].items.empty()) continue;
    if (pullDowns_ != static_cast<int>(k)) {
      Misuse(kMenu, "the pull-down " + Quoted(pullDowns[k].title) +
                        " stands after a command of the bar; commands come last");
    }
    ++pullDowns_;
    AddMenu(pullDowns[k].items, 1, Quoted(pullDowns[k].title), static_cast<int>(k));
  }
}

int MenuBar::AddMenu(const std::vector<MenuItem>& items, int level, const std::string& where,
                     int into) {
  if (items.empty()) Misuse(kMenu, "the menu " + where + " has no items");
  if (level > kDeepestLevel) {
    Misuse(kMenu, "the sub-menu " + where + " is deeper than the menu system's fourth level");
  }
  Menu menu;
  std::size_t widest = 0;
  for (const MenuItem& item : items) {
    const std::string entry = Entry(item, where);
    widest = std::max(widest, entry.size());
    menu.text += entry + "|";
    menu.ids.push_back(item.id);
    menu.submenus.push_back(-1);
  }
  // One frame column, one blank, the text, one blank, one frame column.
  if (widest + 3 > kScreenWidth) Misuse(kMenu, "the menu " + where + " is wider than the screen");
  const int index = into >= 0 ? into : static_cast<int>(menus_.size());
  if (into < 0) menus_.emplace_back();
  menus_[static_cast<std::size_t>(index)] = std::move(menu);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].separator || items[i].submenu.empty()) continue;
    const int sub = AddMenu(items[i].submenu, level + 1, Quoted(items[i].label), -1);
    menus_[static_cast<std::size_t>(index)].submenus[i] = sub;
  }
  return index;
}

std::optional<Choice> MenuBar::Choose() {
  RequireRun("zeb::app::MenuBar::Choose");
  Ui.BarText = barText_;
  Ui.ItemCount = barItems_;
  // Left and Right go round the pull-downs (a bar of commands only has none to go to).
  Ui.InfoItem = std::max(1, pullDowns_);
  for (;;) {
    if (open_.empty()) {
      WaitAtMenuBar("");
      if (MoveAlongMenuBar()) continue;
      if (Ui.KeyCode == KeyCodeOf(keys::kEsc)) return std::nullopt;
      if (Ui.KeyCode != KeyCodeOf(keys::kEnter) && Ui.KeyCode != KeyCodeOf(keys::kDown)) {
        // Only a hotkey opens an item; another letter the bar lets through leaves it be.
        const int item = HotkeyItem();
        if (item == 0) continue;
        Ui.CurrentItem = item;
      }
      OpenCurrentBarItem();
      const int item = Ui.CurrentItem - 1;
      if (item >= pullDowns_) {
        Choice command;
        command.menu = item;
        command.id = commands_[static_cast<std::size_t>(item)];
        command.row = 1;
        command.col = Ui.ItemStart[static_cast<std::size_t>(Ui.CurrentItem)];
        return command;
      }
      open_.push_back(Open{item, 2, Ui.PullDownColumn, 1, false});
    }
    Open& open = open_.back();
    Menu& menu = menus_[static_cast<std::size_t>(open.menu)];
    if (open.shown) CloseWindow();
    open.shown = false;
    Ui.PendingMenu = menu.text;
    // In the bar's pull-downs Left and Right lead to the neighbours.
    Ui.MenuLeaveKeys = open.level == 1 ? keys::KeyBytes({keys::kLeft, keys::kRight}) : "";
    PullDownMenu(open.row, open.col, open.level, menu.choice);
    if (Ui.KeyCode == KeyCodeOf(keys::kEsc)) {
      // Left already: its window is closed, and Left or Right queued the neighbour's opening.
      open_.pop_back();
      continue;
    }
    open.shown = true;
    const std::size_t chosen = static_cast<std::size_t>(menu.choice - 1);
    if (menu.submenus[chosen] >= 0) {
      open_.push_back(Open{menu.submenus[chosen], Ui.CurRow + menu.choice + 1, Ui.CurCol + 2,
                           open.level + 1, false});
      continue;
    }
    Choice choice;
    choice.menu = open_.front().menu;
    for (const Open& o : open_) {
      choice.items.push_back(menus_[static_cast<std::size_t>(o.menu)].choice - 1);
    }
    choice.id = menu.ids[chosen];
    choice.row = Ui.CurRow + menu.choice;
    choice.col = Ui.CurCol;
    return choice;
  }
}

void MenuBar::Close() {
  RequireRun("zeb::app::MenuBar::Close");
  while (!open_.empty()) {
    if (open_.back().shown) CloseWindow();
    open_.pop_back();
  }
}

}  // namespace zeb::app
