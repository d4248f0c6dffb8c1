#include "zebmenu/host/posix/internal/machine_setup.h"

#include <pwd.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "zebmenu/host/posix/internal/locale_country.h"
#include "zebmenu/host/posix/posix_file_system.h"
#include "zebmenu/pc/cp437.h"

namespace zeb::host {
namespace {

constexpr long kMaxTempo = 100;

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

// KAL_ADAPTER: vga (the default), ega, cga or mono; nothing for any other value.
std::optional<pc::Adapter> AdapterFrom(const char* setting) {
  if (setting == nullptr || *setting == '\0') return pc::Adapter::Vga;
  if (::strcasecmp(setting, "mono") == 0 || ::strcasecmp(setting, "mda") == 0) {
    return pc::Adapter::Mda;
  }
  if (::strcasecmp(setting, "cga") == 0) return pc::Adapter::Cga;
  if (::strcasecmp(setting, "ega") == 0) return pc::Adapter::Ega;
  if (::strcasecmp(setting, "vga") == 0) return pc::Adapter::Vga;
  return std::nullopt;
}

// KAL_TEST_TEMPO: a whole number from 1 to 100 by which the tests shorten the program's
// pauses and tones. It is for tests only, so anything else means normal speed, unrefused.
int TempoFrom(const char* setting) {
  if (setting == nullptr) return 1;
  char* end = nullptr;
  errno = 0;
  const long tempo = std::strtol(setting, &end, 10);
  if (end == setting || *end != '\0' || errno != 0 || tempo < 1 || tempo > kMaxTempo) return 1;
  return static_cast<int>(tempo);
}

}  // namespace

// Printable, and on one line, whatever the environment holds.
std::string Printable(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

PrinterChoice PrinterPath(const std::string& startDir) {
  const char* setting = std::getenv("KAL_PRINTER");
  if (setting != nullptr && *setting != '\0') return PrinterChoice(setting);
  return PrinterChoice((startDir == "/" ? "" : startDir) + "/LPT1.PRN", true);
}

std::optional<pc::MachineConfig> MachineConfigFromEnvironment(int argc, char** argv,
                                                              std::string& refusal) {
  const char* adapterSetting = std::getenv("KAL_ADAPTER");
  const std::optional<pc::Adapter> adapter = AdapterFrom(adapterSetting);
  if (!adapter) {
    refusal = "KAL_ADAPTER=" + Printable(adapterSetting) +
              " ist unbekannt: erlaubt sind vga, ega, cga und mono.\n";
    return std::nullopt;
  }
  pc::MachineConfig config;
  config.adapter = *adapter;
  config.startRows = 25;
  config.mousePresent = true;
  config.countryCode = CountryCodeFromLocale([](const char* name) { return std::getenv(name); });
  config.exeHostPath = ExePath(argc > 0 ? argv[0] : nullptr);
  config.currentHostDir = CurrentDir();
  config.homeHostDir = HomeDir();
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  config.commandTail = pc::Utf8ToCp437(tail);
  config.tempo = TempoFrom(std::getenv("KAL_TEST_TEMPO"));
  return config;
}

std::optional<pc::MachineConfig> MachineConfigOrRefuse(int argc, char** argv) {
  std::string refusal;
  std::optional<pc::MachineConfig> config = MachineConfigFromEnvironment(argc, argv, refusal);
  if (!config) Refuse(refusal);
  return config;
}

int RunMachine(pc::HostPort& host, const pc::MachineConfig& config, int (*program)()) {
  PosixFileSystem files;
  pc::Machine machine(host, files, config);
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
