/// @file
/// Menus described by values: a menu bar on row 1 and its pull-downs, items with a marked
/// hotkey, separators, items that cannot be chosen and sub-menus, and the user's choice given
/// back as a value.
///
///   zeb::app::MenuBar bar({
///       {"&Datei", {{"&Öffnen", kOpen}, zeb::app::Separator(), {"&Ende", kEnd}}},
///       {"&Hilfe", {{"&Info", kInfo}}},
///   });
///   while (const auto choice = bar.Choose()) { if (choice->id == kEnd) break; ... }
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zeb::app {

/// One item of a pull-down: {"&Neu", kNew}, {"&Mehr", {...its sub-menu...}}, Separator(),
/// Disabled("&Drucken").
struct MenuItem {
  /// An item labelled label, chosen as Choice::id id.
  MenuItem(std::string label, int id = 0) : label(std::move(label)), id(id) {}
  /// An item labelled label that opens submenu.
  MenuItem(std::string label, std::vector<MenuItem> submenu)
      : label(std::move(label)), submenu(std::move(submenu)) {}

  /// UTF-8. "&" stands before the hotkey letter ("&Öffnen", "Spei&chern"), "&&" for an "&"
  /// shown; without "&" the item has no hotkey. Typing the letter in either case chooses the
  /// item. The menu system marks the first place in the label where that letter stands, so
  /// put "&" there. A "|" shows as "│"; "@" is not allowed (the menu system uses it).
  std::string label;
  /// Given back in Choice::id when the item is chosen.
  int id = 0;
  /// False: drawn in the level's disabled colour; the highlight skips it.
  bool enabled = true;
  /// Not empty: choosing the item opens this menu beside it, one level deeper (at most the
  /// fourth level); the item itself is never given back.
  std::vector<MenuItem> submenu;
  /// A line across the menu instead of an item; its label is not used.
  bool separator = false;
};

/// A separator line.
[[nodiscard]] MenuItem Separator();
/// An item that cannot be chosen.
[[nodiscard]] MenuItem Disabled(std::string label, int id = 0);

/// An item of the bar: a pull-down with its items, or (without items) a command chosen on the
/// bar itself, such as an end. Commands stand after all pull-downs, so that Left and Right,
/// which go round the pull-downs, never run one.
struct PullDown {
  /// A pull-down titled title with its items (at least one).
  PullDown(std::string title, std::vector<MenuItem> items)
      : title(std::move(title)), items(std::move(items)) {}
  /// A command of the bar titled title, chosen as Choice::id id.
  PullDown(std::string title, int id) : title(std::move(title)), id(id) {}

  /// UTF-8; the first letter is the hotkey on the bar (an "&" may mark it, elsewhere it is not
  /// allowed); blanks are kept inside the title.
  std::string title;
  /// The pull-down's items; empty for a command.
  std::vector<MenuItem> items;
  int id = 0;  ///< a command's Choice::id
};

/// What the user chose.
struct Choice {
  /// The bar's item, counted from 0.
  int menu = 0;
  /// The item in its pull-down, from 0 (separators count), then the one in each sub-menu;
  /// empty for a command of the bar.
  std::vector<int> items;
  /// The chosen item's id.
  int id = 0;
  /// The chosen item's screen row (for a command: 1), for a window that opens beside it.
  int row = 0;
  /// The left frame column of the chosen item's menu (for a command: the item's first column).
  int col = 0;
};

/// The bar and its pull-downs. The library keeps the bar's item count and the last item for
/// Left and Right itself: Left on the first pull-down opens the last one, Right on the last
/// the first. Each pull-down reopens on the item chosen in it last.
class MenuBar {
 public:
  /// Checks and converts the texts once; a label the menu system cannot show is said in one
  /// line on standard error and ends the program (status 70): no pull-downs or an empty
  /// sub-menu, an "@", a bar hotkey other than the title's first letter, a bar wider than 80
  /// columns, a command before a pull-down, a pull-down wider than the screen or a sub-menu
  /// below the fourth level.
  explicit MenuBar(std::vector<PullDown> pullDowns);

  /// Draws the bar and waits there, then in the pull-downs, until an item or a command is
  /// chosen (Enter, its hotkey, a click on it): that item. Nothing when ESC is pressed at the bar.
  /// Left and Right go round the pull-downs; ESC in a pull-down goes back one level. Alt+X ends the
  /// run from here, as from every wait.
  ///
  /// The chosen item's pull-down (and its sub-menus) stay on the screen, so that a box opened
  /// now stands beside them; the next Choose() closes the innermost one and opens it again, as
  /// a user who chose something expects to find the menu the choice came from. Windows opened
  /// after Choose() must be closed before the next Choose() or Close().
  [[nodiscard]] std::optional<Choice> Choose();

  /// Closes the pull-downs the last choice left open: the next Choose() starts at the bar.
  void Close();

 private:
  struct Menu {
    std::string text;  ///< the menu system's menu string
    std::vector<int> ids;
    std::vector<int> submenus;  ///< per item: the index of its sub-menu in menus_, or -1
    int choice = 1;             ///< 1-based, remembered between openings
  };
  struct Open {
    int menu = 0;  ///< in menus_
    int row = 0, col = 0, level = 0;
    bool shown = false;  ///< its window is still on the screen after a choice
  };
  /// Adds the menu of items at into (a new place when negative), its sub-menus after it, and
  /// gives back its place; where names it in a misuse.
  int AddMenu(const std::vector<MenuItem>& items, int level, const std::string& where, int into);

  std::string barText_;
  int barItems_ = 0;
  int pullDowns_ = 0;          ///< the bar's items with a pull-down, all before its commands
  std::vector<int> commands_;  ///< per bar item: a command's id
  std::vector<Menu> menus_;    ///< the bar's pull-downs first, in order
  std::vector<Open> open_;
};

}  // namespace zeb::app
