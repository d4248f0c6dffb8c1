/*
 * Gathers the executable's path, the directories, the locale and the arguments into one
 * MachineConfig, on which RunMachine then runs the program. A path that cannot be found gets a
 * fallback instead of stopping the start. The remaining functions choose the printer and put out
 * text around the run.
 */
#include "zebmenu/host/posix/internal/machine_setup.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "zebmenu/host/posix/internal/locale_country.h"
#include "zebmenu/host/posix/posix_file_system.h"
#include "zebmenu/pc/cp437.h"

namespace zeb::host {
namespace {

constexpr int kMaxTempo = 100;

std::string ExePath(const char* argv0) {
  char path[PATH_MAX];
  if (::realpath("/proc/self/exe", path) != nullptr) return path;
  if (argv0 != nullptr && ::realpath(argv0, path) != nullptr) return path;
  return "/";
}

// HOME as a shell takes it for "~", where it is an absolute path; else the password entry's.
std::string HomeDir() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/' ? entry->pw_dir
                                                                                 : "";
}

std::string CurrentDir() {
  char path[PATH_MAX];
  if (::getcwd(path, sizeof path) != nullptr) return path;
  return "/";
}

}  // namespace

// Printable, and on one line, whatever the environment holds.
std::string Printable(std::string text) {
  for (char& c : text) {
    // Bytes from 0x80 up are left alone, so UTF-8 text survives, while a newline or an escape
    // becomes '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

PrinterChoice PrinterPath(const RunSettings& settings, const std::string& startDir) {
  if (!settings.printer.empty()) return PrinterChoice(settings.printer);
  // The root is emptied first, giving "/LPT1.PRN" rather than "//LPT1.PRN". The true marks the
  // default file, which PrinterChoice holds to stricter rules than a named one.
  return PrinterChoice((startDir == "/" ? "" : startDir) + "/LPT1.PRN", true);
}

pc::MachineConfig MachineConfigFor(int argc, char** argv, const RunSettings& settings) {
  pc::MachineConfig config;
  config.adapter = settings.adapter;
  config.startRows = 25;
  config.mousePresent = true;
  config.countryCode = CountryCodeFromLocale([](const char* name) { return std::getenv(name); });
  config.exeHostPath = ExePath(argc > 0 ? argv[0] : nullptr);
  config.currentHostDir = CurrentDir();
  config.homeHostDir = HomeDir();
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    // One space between arguments and none in front: "a" and "b c" give "a b c", so the bounds
    // between arguments are lost.
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  config.commandTail = pc::Utf8ToCp437(tail);
  // A tempo out of range is not clamped to the nearest limit: 0 and 101 both become 1.
  config.tempo = settings.tempo >= 1 && settings.tempo <= kMaxTempo ? settings.tempo : 1;
  return config;
}

int RunMachine(pc::HostPort& host, const pc::MachineConfig& config, int (*program)()) {
  PosixFileSystem files;
  pc::Machine machine(host, files, config);
  // Declared last, so the machine is current while program runs and stops being so before it is
  // destroyed.
  pc::MachineScope scope(machine);
  return program();
}

int Refuse(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  return 1;
}

void WriteConsole(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace zeb::host
