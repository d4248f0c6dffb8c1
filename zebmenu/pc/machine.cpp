/*
 * Keeps the pointer to the current machine, which MachineScope sets and restores and M() hands out
 * or ends the process without.
 */
#include "zebmenu/pc/machine.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace zeb::pc {

namespace {
Machine* current = nullptr;
}

// Members initialise in the order the class declares them, so config_ comes last and the others
// read config before it is moved from.
Machine::Machine(HostPort& host, FileSystem& fs, MachineConfig config)
    : video(config.adapter, config.startRows),
      mouse(config.mousePresent, config.startRows),
      dos(fs, host, config.exeHostPath, config.currentHostDir, config.countryCode),
      host_(host),
      config_(std::move(config)) {
  // Pause and Beep divide by the tempo, so zero must not get through.
  if (config_.tempo < 1) config_.tempo = 1;
}

Machine& M(const char* caller) {
  if (current == nullptr) CalledOutsideRun(caller);
  return *current;
}

void CalledOutsideRun(std::string_view call) {
  const std::string line =
      "zebmenu: " + std::string(call) + " was called outside a run of the menu system\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  // Static destructors may still draw through the menu system; none of them must run now.
  std::_Exit(70);
}

bool HasMachine() {
  return current != nullptr;
}

MachineScope::MachineScope(Machine& machine) : previous_(current) {
  current = &machine;
}

MachineScope::~MachineScope() {
  current = previous_;
}

}  // namespace zeb::pc
