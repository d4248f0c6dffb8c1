#include "host/terminal/run_on_terminal.h"

#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "host/posix/locale_country.h"
#include "host/posix/posix_file_system.h"
#include "host/terminal/terminal.h"
#include "host/terminal/terminal_host.h"
#include "host/terminal/terminfo.h"
#include "pc/cp437.h"
#include "pc/machine.h"

namespace {

// No program's name is written out here: it stands once in the executable, in the attribute
// block.
constexpr char kNoTerminal[] =
    "Das Programm braucht ein Terminal: Standardein- und -ausgabe sind keins.\n";

// Printable, and on one line, whatever the environment holds.
std::string Printable(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return text;
}

// A full screen needs a cursor that can go anywhere; without one every frame would come out
// as a stream of escape codes and text.
std::string NoCursorAddressing(const char* term) {
  const std::string name = Printable(term == nullptr ? "" : term);
  return "Das Programm braucht ein Terminal mit Cursorsteuerung (" +
         (term == nullptr ? std::string("TERM ist nicht gesetzt") : "TERM=" + name) + ").\n";
}

std::string ExePath(const char* argv0) {
  char path[PATH_MAX];
  if (::realpath("/proc/self/exe", path) != nullptr) return path;
  if (argv0 != nullptr && ::realpath(argv0, path) != nullptr) return path;
  return "/";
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

// KAL_PRINTER: a file or device for LPT1; else LPT1.PRN in the directory the program started in.
std::string PrinterPath(const std::string& startDir) {
  const char* setting = std::getenv("KAL_PRINTER");
  if (setting != nullptr && *setting != '\0') return setting;
  return (startDir == "/" ? "" : startDir) + "/LPT1.PRN";
}

}  // namespace

namespace host::term {

int RunOnTerminal(int argc, char** argv, int (*program)()) {
  // A setting the program does not know is refused, never silently replaced.
  const char* adapterSetting = std::getenv("KAL_ADAPTER");
  const std::optional<pc::Adapter> adapter = AdapterFrom(adapterSetting);
  if (!adapter) {
    const std::string refusal = "KAL_ADAPTER=" + Printable(adapterSetting) +
                                " ist unbekannt: erlaubt sind vga, ega, cga und mono.\n";
    std::fputs(refusal.c_str(), stderr);
    return 1;
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs(kNoTerminal, stderr);
    return 1;
  }
  pc::MachineConfig config;
  config.adapter = *adapter;
  config.startRows = 25;
  config.mousePresent = true;
  config.countryCode =
      host::CountryCodeFromLocale([](const char* name) { return std::getenv(name); });
  config.exeHostPath = ExePath(argc > 0 ? argv[0] : nullptr);
  config.currentHostDir = CurrentDir();
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  config.commandTail = pc::Utf8ToCp437(tail);

  const host::term::TerminfoFacts terminfo = host::term::TerminfoOf(STDOUT_FILENO);
  if (!terminfo.known || !terminfo.cursorAddressing) {
    std::fputs(NoCursorAddressing(std::getenv("TERM")).c_str(), stderr);
    return 1;
  }
  host::term::Terminal terminal;
  if (!terminal.Open(STDIN_FILENO, STDOUT_FILENO)) {
    std::fputs(kNoTerminal, stderr);
    return 1;
  }
  host::term::TerminalHost host(
      terminal,
      host::term::DepthFor(terminfo.colours, std::getenv("COLORTERM"), std::getenv("TERM")),
      PrinterPath(config.currentHostDir));
  host::PosixFileSystem files;
  int status = 0;
  {
    pc::Machine machine(host, files, config);
    pc::MachineScope scope(machine);
    status = program();
  }
  terminal.Close();
  // The program's last words stand on the normal screen, after everything else.
  const std::string console = host.ConsoleText();
  std::fwrite(console.data(), 1, console.size(), stdout);
  std::fflush(stdout);
  return status;
}

}  // namespace host::term
