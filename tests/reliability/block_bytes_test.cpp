// Every value of every byte of the attribute block, loaded from a program as a user loads it,
// and the windows drawn with that byte opened and closed again: for the bytes of the level
// records the menu bar, the pull-downs of levels 1 and 2, the frame picker and the preview;
// for the shadow's bytes, and for all bytes at once, every other kind of window besides: the
// colour chart, the wait, question, message and help boxes, the input box and the reader.
// Whatever the bytes say, each window gives back exactly the screen it covered, and the
// preview draws nowhere but in its strip.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "state/program_state.h"
#include "tests/reliability/probe_run.h"
#include "zebmenu/pc/keys.h"

using namespace zeb;

namespace {

using pc::keys::F;
using pc::keys::kDown;
using pc::keys::kEnd;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::kHome;
using pc::keys::kRight;
using pc::keys::Typed;
using reliability::ProbeHost;
using reliability::ProbeRun;

constexpr int kStripTop = 16;  // the preview strip, rows 16 to 23
constexpr int kStripBottom = 23;
// The rows compared: the 25 shown and the one below them, where the shadow of a window on the
// last row falls.
constexpr int kRows = 26;

using Rows = std::array<pc::Cell, kRows * 80>;

Rows Shot() {
  Rows rows;
  const pc::Video& video = pc::M().video;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < 80; ++c) rows[static_cast<std::size_t>(r * 80 + c)] = video.At(r, c);
  }
  return rows;
}

// The first cell (1-based) where two screens differ in rows from .. to.
std::string Difference(const Rows& was, const Rows& now, int from = 1, int to = kRows) {
  const std::size_t first = static_cast<std::size_t>((from - 1) * 80);
  const std::size_t cells = static_cast<std::size_t>((to - from + 1) * 80);
  if (std::memcmp(&was[first], &now[first], cells * sizeof(pc::Cell)) == 0) return "";
  for (int r = from; r <= to; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const pc::Cell a = was[static_cast<std::size_t>((r - 1) * 80 + c - 1)];
      const pc::Cell b = now[static_cast<std::size_t>((r - 1) * 80 + c - 1)];
      if (a == b) continue;
      char text[120];
      std::snprintf(text, sizeof text, "row %d col %d was %02X/%02X, is %02X/%02X", r, c, a.ch,
                    a.attr, b.ch, b.attr);
      return text;
    }
  }
  return "";
}

// What a tour goes through in each block, chosen by what the block's bytes are drawn in.
enum Part : unsigned {
  kBar = 1,           // the highlight moved over every item of the menu bar
  kPullDowns = 2,     // the four pull-downs of the bar (level 1)
  kElementMenu = 4,   // the level menu and the element menu (level 2)
  kFramePicker = 8,   // the frame picker (level 3)
  kColourChart = 16,  // the colour chart
  kDialogs = 32,      // the input box, the wait box and the message box of the target menu
  kDocuments = 64,    // the information box, a document, its help, print question, search words
  kShadowMenus = 128  // the shadow menus, which change the shadow: last
};
constexpr unsigned kEverything = 255;

// Goes through the program's windows in one block after another, noting every screen that is
// not given back as it was.
class Tour {
 public:
  Tour(ProbeHost& host, std::vector<std::string> names, unsigned parts)
      : h_(host), names_(std::move(names)), parts_(parts) {}

  // Loads the blocks one after another and tours the windows in each, then loads the
  // delivered block from final and expects the start screen.
  void Run(const std::string& final) {
    final_ = final;
    h_.Then([this] { start_ = Shot(); });
    Load(final_);
    h_.Then([this] { Next(0); });
  }

  const std::vector<std::string>& faults() const { return faults_; }
  int faultCount() const { return faultCount_; }

 private:
  void Fault(const std::string& text) {
    if (++faultCount_ <= 20) faults_.push_back(current_ + ": " + text);
  }

  // The screen now, for a Back later; marks nest like the windows.
  void Mark() {
    h_.Then([this] { marks_.push_back(Shot()); });
  }
  // The screen is again what it was at the last mark.
  void Back(const char* what) {
    h_.Then([this, what] {
      const std::string difference = Difference(marks_.back(), Shot());
      marks_.pop_back();
      if (!difference.empty()) Fault(std::string(what) + ": " + difference);
    });
  }
  // The key opens what, which leaves depth windows on the stack while it waits.
  ProbeHost& Open(pc::Key key, const char* what, int depth) {
    h_.Key(key).Then([this, what, depth] {
      if (zeb::Ui.WindowDepth != depth) Fault(std::string(what) + " is not open");
    });
    return h_;
  }
  // Keys between a mark and its Back.
  void Across(const char* what, const std::function<void()>& keys) {
    Mark();
    keys();
    Back(what);
  }

  // INSTALL, LADEN, the name typed over the proposed one; back at the bar on INSTALL.
  void Load(const std::string& name) { h_.Type("il").Type(name).Key(kEnter).Key(kEsc); }

  void Next(std::size_t index) {
    if (index == names_.size()) {
      Load(final_);
      h_.Then([this] {
        current_ = "the delivered block again";
        const std::string difference = Difference(start_, Shot());
        if (!difference.empty()) Fault("start screen: " + difference);
      });
      return;
    }
    h_.Then([this, index] { current_ = names_[index]; });
    Load(names_[index]);
    TourBlock();
    h_.Then([this, index] { Next(index + 1); });
  }

  // From the bar on INSTALL to the bar on INSTALL.
  void TourBlock() {
    // Above and below the preview nothing has changed.
    h_.Then([this] {
      const Rows now = Shot();
      for (const auto& [from, to] : {std::pair{2, kStripTop - 1}, {kStripBottom + 1, kRows}}) {
        const std::string difference = Difference(start_, now, from, to);
        if (!difference.empty()) Fault("outside the preview: " + difference);
      }
    });
    if (parts_ & kBar) Across("menu bar", [this] { h_.Repeat(kRight, 4).Key(kHome); });
    if (parts_ & kPullDowns) {
      Across("pull-downs", [this] {
        for (int item = 1; item <= 4; ++item) {
          if (item > 1) h_.Key(kRight);
          Across("pull-down", [this] { Open(kEnter, "pull-down", 1).Key(kEsc); });
        }
        h_.Key(kHome);
      });
    }
    if (parts_ & kDialogs) {
      Across("target menu", [this] {
        Open(kEnter, "target menu", 1);
        Across("input box", [this] { Open(Typed('l'), "input box", 2).Key(kEsc); });
        Across("wait and message box", [this] {
          h_.Type("l").Type("N");
          Open(kEnter, "message box", 2).Key(kEsc);
        });
        h_.Key(kEsc);
      });
    }
    if (parts_ & (kElementMenu | kFramePicker | kColourChart)) {
      Across("level menu", [this] {
        h_.Key(kRight);
        Open(kEnter, "level menu", 1).Key(kHome).Key(kDown);  // the first of the menu levels
        Across("element menu", [this] {
          Open(kEnter, "element menu", 2).Key(kHome);
          if (parts_ & kFramePicker) {
            Across("frame picker", [this] { Open(kEnter, "frame picker", 3).Key(kEsc); });
          }
          if (parts_ & kColourChart) {
            h_.Key(kDown);
            Across("colour chart", [this] { Open(kEnter, "colour chart", 3).Key(kEsc); });
          }
          h_.Key(kEsc);
        });
        h_.Key(kEsc).Key(kHome);
      });
    }
    if (parts_ & kDocuments) {
      Across("information menu", [this] {
        h_.Repeat(kRight, 3);
        Open(kEnter, "information menu", 1).Key(kEnd);
        Across("information box", [this] { Open(kEnter, "information box", 2).Key(kEsc); });
        h_.Key(kHome).Key(kDown).Key(kDown);
        Across("reader", [this] {
          Open(kEnter, "reader", 2);
          Across("help box", [this] { Open(F(1), "help box", 3).Key(kEsc); });
          Across("question box", [this] { Open(F(4), "question box", 3).Type("n"); });
          Across("search words", [this] { Open(F(5), "search words", 3).Key(kEsc); });
          h_.Key(kEsc);
        });
        h_.Key(kEsc).Key(kHome);
      });
    }
    if (parts_ & kShadowMenus) {
      // Its value menus end only with a choice, which changes the shadow: only the preview
      // may look different afterwards.
      Mark();
      h_.Repeat(kRight, 2);
      Open(kEnter, "shadow menu", 1).Key(kHome);
      for (int entry = 1; entry <= 3; ++entry) {
        if (entry > 1) h_.Key(kDown);
        Open(kEnter, "shadow value menu", 2).Key(kEnter);
      }
      h_.Key(kEsc).Key(kHome);
      h_.Then([this] {
        const Rows now = Shot();
        for (const auto& [from, to] : {std::pair{1, kStripTop - 1}, {kStripBottom + 1, kRows}}) {
          const std::string difference = Difference(marks_.back(), now, from, to);
          if (!difference.empty()) Fault("shadow menus: " + difference);
        }
        marks_.pop_back();
      });
    }
  }

  ProbeHost& h_;
  std::vector<std::string> names_;
  unsigned parts_;
  std::string final_;
  std::string current_ = "start";
  Rows start_{};
  std::vector<Rows> marks_;
  std::vector<std::string> faults_;
  int faultCount_ = 0;
};

struct Fields {
  std::string name;
  std::vector<int> positions;  // block positions, from 1, that take each value together
  unsigned parts;
  std::string tail = "";
  int firstValue = 0, lastValue = 255;
};

// Named by its name in test lists.
void PrintTo(const Fields& fields, std::ostream* out) {
  *out << fields.name;
}

// Element e (1 to 7) of all six level records: each record is read by its own windows only, so
// the six are changed at once, and each window meets every value of its own byte.
std::vector<int> Element(int e) {
  std::vector<int> positions;
  for (int level = 0; level <= 5; ++level) positions.push_back(9 + 7 * level + e - 1);
  return positions;
}

std::vector<int> AllFields() {
  std::vector<int> positions;
  for (int p = 9; p <= 53; ++p) positions.push_back(p);
  return positions;
}

// The windows drawn with a level's record: the bar, the pull-downs of levels 1 and 2, the
// frame picker in level 3's, and the preview, which every load redraws, in all of them.
constexpr unsigned kLevelWindows = kBar | kPullDowns | kElementMenu | kFramePicker;

std::vector<Fields> Groups(const std::string& tail) {
  std::vector<Fields> groups;
  const char* elements[] = {"FrameStyle",   "WindowColour", "ExtraColour",   "TextColour",
                            "HotkeyColour", "BarColour",    "DisabledColour"};
  for (int e = 1; e <= 7; ++e) groups.push_back({elements[e - 1], Element(e), kLevelWindows, tail});
  // Shadows fall from every window.
  groups.push_back({"ShadowPosition", {51}, kEverything, tail});
  groups.push_back({"ShadowWidth", {52}, kEverything, tail, 0, 25});
  groups.push_back({"ShadowColour", {53}, kEverything, tail});
  groups.push_back({"AllFieldsTogether", AllFields(), kEverything, tail});
  return groups;
}

class BlockBytes : public ::testing::TestWithParam<Fields> {};

TEST_P(BlockBytes, EveryValueGivesTheScreenBack) {
  const Fields fields = GetParam();
  ProbeRun run(true);
  std::vector<std::string> names;
  for (int value = fields.firstValue; value <= fields.lastValue; ++value) {
    names.push_back("V" + std::to_string(value));
  }
  Tour tour(run.host(), names, fields.parts);
  // The targets are written once the program has read its default block.
  run.host().Then([&run, &fields] {
    const auto target = [&run](const std::string& name, const std::string& block) {
      reliability::WriteBytes(run.dir() / (name + ".EXE"),
                              "MZ" + std::string(100, '\x90') + block + std::string(20, '\0'));
    };
    target("N", "");
    target("D", S.DefaultBlock);
    for (int value = fields.firstValue; value <= fields.lastValue; ++value) {
      std::string block = S.DefaultBlock;
      for (const int p : fields.positions)
        block[static_cast<std::size_t>(p - 1)] = static_cast<char>(value);
      target("V" + std::to_string(value), block);
    }
  });
  tour.Run("D");
  EXPECT_FALSE(run.Start(fields.tail)) << "the program ended";
  EXPECT_EQ(tour.faultCount(), 0);
  for (const std::string& fault : tour.faults()) ADD_FAILURE() << fault;
}

const auto kName = [](const auto& info) { return info.param.name; };

INSTANTIATE_TEST_SUITE_P(Colour, BlockBytes, ::testing::ValuesIn(Groups("")), kName);
INSTANTIATE_TEST_SUITE_P(Mono, BlockBytes, ::testing::ValuesIn(Groups("/M")), kName);

// A loaded shadow that leaves the target menu no room in its column (below right, 26 columns
// or more beside the 54 of the delivered menu) moves the menu when it opens again: its old
// picture must go, and closing it must give back the desktop.
INSTANTIATE_TEST_SUITE_P(
    TargetMenuMovedByALoadedShadow, BlockBytes,
    ::testing::Values(Fields{"ShadowWidth", {52}, kEverything, "", 26, 255},
                      Fields{"MonoShadowWidth", {52}, kEverything, "/M", 26, 255}),
    kName);

}  // namespace
