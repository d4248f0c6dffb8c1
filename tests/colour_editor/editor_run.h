// The whole program on the emulated PC, started on its plain start screen with MENÜFARBEN
// opened, then given more input; and where its windows are on 25 lines with the delivered
// data file (bar " INSTALL  MENÜFARBEN ...", default block with the shadow below right, two
// columns wide, in dark grey).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "state/program_state.h"
#include "tests/shell/program_run.h"
#include "zebmenu/host/headless/headless_host.h"

namespace editor {

using Input = std::function<void(zeb::host::HeadlessHost&)>;

// The level menu drops from MENÜFARBEN, which starts in column 10, one column further right.
constexpr int kLevelMenuRow = 2;
constexpr int kLevelMenuCol = 11;
// The element menu of level item i opens one row below its entry, two columns right.
constexpr int ElementMenuRow(int levelItem) {
  return kLevelMenuRow + levelItem + 1;
}
constexpr int kElementMenuCol = kLevelMenuCol + 2;
// The picker opens one row below the frame-style entry (the first), two columns right.
constexpr int PickerRow(int levelItem) {
  return ElementMenuRow(levelItem) + 2;
}
constexpr int kPickerCol = kElementMenuCol + 2;
// The chart, 20 x 69, centred: (25 - 20) / 2 + 1 = 3.5 and (80 - 69) / 2 + 1 = 6.5, to even.
constexpr int kChartRow = 4;
constexpr int kChartCol = 6;
// Code 16 r + k: grid row r, grid column k.
constexpr int CellRow(int r) {
  return kChartRow + 2 + r;
}
constexpr int CellCol(int k) {
  return kChartCol + 2 + 4 * k;
}

// The hotkeys of the level menu's items 1 to 7 and of the element menu's items 1 to 7.
inline char LevelKey(int item) {
  return "H1234SV"[item - 1];
}
inline char ElementKey(int item) {
  return "rfzthbs"[item - 1];
}

// Positions in the block count from 1.
inline std::uint8_t ByteAt(int position) {
  return static_cast<std::uint8_t>(zeb::Ui.WorkingBlock[static_cast<std::size_t>(position - 1)]);
}

// The default block with one byte changed.
inline std::string DefaultWith(int position, int value) {
  std::string block = S.DefaultBlock;
  block[static_cast<std::size_t>(position - 1)] = static_cast<char>(value);
  return block;
}

class EditorRun {
 public:
  explicit EditorRun(const Input& input, const std::string& tail = "") {
    run_.NotFirstStart();
    run_.Script([input](zeb::host::HeadlessHost& h) {
      h.Type("m");
      input(h);
    });
    zeb::pc::MachineConfig config;
    config.commandTail = tail;
    waiting_ = !run_.Start(config);
  }

  // Still running, waiting for input, when the input ran out.
  bool waiting() const { return waiting_; }
  zeb::host::HeadlessPc& pc() { return run_.pc(); }
  int beeps() { return static_cast<int>(pc().host.beeps().size()); }

 private:
  ProgramRun run_;
  bool waiting_ = false;
};

}  // namespace editor
