#include "zebmenu/pc/machine.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace zeb::pc {

namespace {
Machine* current = nullptr;

// "void zeb::FillBox(int, int, int, int, int, int)" as "zeb::FillBox".
std::string_view QualifiedName(std::string_view signature) {
  signature = signature.substr(0, signature.find('('));
  const std::size_t blank = signature.rfind(' ');
  return blank == std::string_view::npos ? signature : signature.substr(blank + 1);
}
}  // namespace

Machine::Machine(HostPort& host, FileSystem& fs, MachineConfig config)
    : video(config.adapter, config.startRows),
      mouse(config.mousePresent, config.startRows),
      dos(fs, host, config.exeHostPath, config.currentHostDir, config.countryCode),
      host_(host),
      config_(std::move(config)) {
  if (config_.tempo < 1) config_.tempo = 1;
}

Machine& M(std::source_location caller) {
  if (current == nullptr) CalledOutsideRun(QualifiedName(caller.function_name()));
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
