// The program on a real terminal.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "environment/run_environment.h"
#include "shell/command_options.h"
#include "shell/look_commands.h"
#include "shell/program.h"
#include "window_module.h"
#include "zebmenu/host/posix/internal/machine_setup.h"
#include "zebmenu/host/posix/internal/screenless_host.h"
#include "zebmenu/host/posix/posix_file_system.h"
#include "zebmenu/host/terminal/run_on_terminal.h"

using namespace zeb;

namespace {

// Standard input up to one byte more than a look file may hold; nothing after a read error.
std::optional<std::string> StandardInput() {
  std::string text;
  char buffer[1 << 16];
  while (text.size() <= kLookFileMost) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
    text.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(stdin) != 0) return std::nullopt;
  return text;
}

// --show, --apply and --copy: on the PC, with no screen.
int RunLookCommandLine(int argc, char** argv, const host::RunSettings& settings) {
  const pc::MachineConfig config = host::MachineConfigFor(argc, argv, settings);
  std::optional<std::string> input;
  if (ReadsStandardInput(argc, argv)) input = StandardInput();
  host::ScreenlessHost host;
  host::PosixFileSystem files;
  CommandRun run;
  {
    pc::Machine machine(host, files, config);
    pc::MachineScope scope(machine);
    run = RunLookCommand(argc, argv, input);
  }
  std::fwrite(run.err.data(), 1, run.err.size(), stderr);
  std::fwrite(run.out.data(), 1, run.out.size(), stdout);
  return std::fflush(stdout) == 0 ? run.status : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<CommandRun> answer = CommandAnswer(argc, argv)) {
    std::fwrite(answer->err.data(), 1, answer->err.size(), stderr);
    std::fwrite(answer->out.data(), 1, answer->out.size(), stdout);
    return std::fflush(stdout) == 0 ? answer->status : 1;
  }
  std::string refusal;
  std::optional<host::RunSettings> settings = RunSettingsFromEnvironment(refusal);
  if (!settings) return host::Refuse(refusal);
  if (IsLookCommand(argc, argv)) return RunLookCommandLine(argc, argv, *settings);
  // KAL_HOST: terminal (the default) or window.
  const char* setting = std::getenv("KAL_HOST");
  const std::string hostName = setting == nullptr ? "" : setting;
  if (hostName == "window") {
    if constexpr (!KALIDORO_WINDOW_BUILT) {
      return host::Refuse(
          "KAL_HOST=window: dieses Programm ist ohne Fenster gebaut (SDL2 fehlte).\n");
    }
    settings->refusalPrefix = "KAL_HOST=window: ";
    return RunInWindowModule(argc, argv, RunProgram, *settings);
  }
  if (!hostName.empty() && hostName != "terminal") {
    return host::Refuse("KAL_HOST=" + host::Printable(hostName) +
                        " ist unbekannt: erlaubt sind terminal und window.\n");
  }
  return host::term::RunOnTerminal(argc, argv, RunProgram, *settings);
}
