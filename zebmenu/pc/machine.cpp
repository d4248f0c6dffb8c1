#include "zebmenu/pc/machine.h"

#include <cassert>
#include <utility>

namespace zeb::pc {

namespace {
Machine* current = nullptr;
}

Machine::Machine(HostPort& host, FileSystem& fs, MachineConfig config)
    : video(config.adapter, config.startRows),
      mouse(config.mousePresent, config.startRows),
      dos(fs, host, config.exeHostPath, config.currentHostDir, config.countryCode),
      host_(host),
      config_(std::move(config)) {
  if (config_.tempo < 1) config_.tempo = 1;
}

Machine& M() {
  assert(current != nullptr);
  return *current;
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
