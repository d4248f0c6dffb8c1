// A program written on the menu system's face, started in tmux as a user starts it: a choice,
// its box, and Alt+X.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/tmux_session.h"

namespace e2e {

// The program exe (its bytes) started as name from a copy of the program directory: once the
// bar shows barText, Enter opens the first pull-down and, once itemText shows, Enter chooses
// it; its box must show boxText and go with ESC; then Alt+X must end the program with status 0
// and the terminal's settings as they were. Empty, or the first thing that went otherwise.
inline std::string ChoiceBoxAndAltX(const std::string& exe, const std::string& name,
                                    const std::string& barText, const std::string& itemText,
                                    const std::string& boxText) {
  TmuxRun run(
      25, 80, "",
      [&](const std::filesystem::path& dir) {
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << exe;
        std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
      },
      name);
  run.Go();
  const auto shows = [&run](const std::string& text, bool wanted) {
    return run.WaitUntil([&] {
      const bool shown = run.Text().find(text) != std::string::npos;
      return shown == wanted ? std::string()
                             : (wanted ? "no " : "still ") + text + "\n" + run.Text();
    });
  };
  for (const auto& [keys, text, wanted] :
       {std::tuple<std::string, std::string, bool>{"", barText, true},
        {"Enter", itemText, true},
        {"Enter", boxText, true},
        {"Escape", boxText, false},
        {"M-x", "EXIT=0", true}}) {
    if (!keys.empty()) run.Keys(keys);
    const std::string failed = shows(text, wanted);
    if (!failed.empty()) return "after " + (keys.empty() ? "the start" : keys) + ": " + failed;
  }
  if (run.WaitForEnd() != "") return "the program did not end";
  if (ReadFile(run.dir() / "stty.before") != ReadFile(run.dir() / "stty.after")) {
    return "the terminal's settings changed";
  }
  return "";
}

}  // namespace e2e
