// The whole program headless with documents of a test's own in its program directory,
// opened the way a user opens the manual: F1 on the menu bar.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/shell/program_run.h"
#include "zebmenu/pc/keys.h"

class ReaderRun {
 public:
  ReaderRun() { run.NotFirstStart(); }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(run.dir() / name, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Lines "Zeile 1" ... "Zeile count", each ended by CR LF.
  void Numbered(const std::string& name, int count) const {
    std::string text;
    for (int k = 1; k <= count; ++k) text += "Zeile " + std::to_string(k) + "\r\n";
    Write(name, text);
  }

  // F1 on the bar, then the script; false when the program waits with the script used up.
  bool Open(const std::function<void(zeb::host::HeadlessHost&)>& then,
            const std::string& tail = "") {
    run.Script([then](zeb::host::HeadlessHost& h) {
      h.Key(zeb::pc::keys::F(1));
      then(h);
    });
    zeb::pc::MachineConfig config;
    config.commandTail = tail;
    return run.Start(config);
  }
  bool OpenWithKeys(const std::vector<zeb::pc::Key>& keys, const std::string& tail = "") {
    return Open(
        [keys](zeb::host::HeadlessHost& h) {
          for (const zeb::pc::Key key : keys) h.Key(key);
        },
        tail);
  }

  zeb::host::HeadlessPc& pc() { return run.pc(); }
  std::string Row(int row) { return pc().Row(row); }
  std::string Trimmed(int row) {
    std::string text = Row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  ProgramRun run;
};
