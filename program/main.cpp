// The program on a real terminal.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
#include "zebmenu/pc/dos.h"

using namespace zeb;

namespace {

// A stream up to one byte more than a look file may hold; nothing after a read error.
std::optional<std::string> ReadStream(std::FILE* stream) {
  std::string text;
  char buffer[1 << 16];
  while (text.size() <= kLookFileMost) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream);
    text.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(stream) != 0) return std::nullopt;
  return text;
}

// A look file the PC's files do not open, read here: standard input for "-", a pipe or a
// device by its name. The PC opens regular files only, so that no load ever waits on a pipe;
// a look file named on the command line is waited for, as the user asked.
struct Streamed {
  std::optional<std::string> text;
  int error = 0;  // the DOS error number when it did not open
};

std::optional<Streamed> StreamedLookFile(const char* name) {
  if (name == nullptr) return std::nullopt;
  if (std::string_view(name) == "-") return Streamed{ReadStream(stdin)};
  struct stat st {};
  if (::stat(name, &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return std::nullopt;
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  std::FILE* stream = fd < 0 ? nullptr : ::fdopen(fd, "rb");
  if (stream == nullptr) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    switch (error) {
      case EACCES:
      case EPERM:
        return Streamed{std::nullopt, pc::kErrAccessDenied};
      case EMFILE:
      case ENFILE:
        return Streamed{std::nullopt, pc::kErrTooManyOpenFiles};
      case ENOENT:
        return Streamed{std::nullopt, pc::kErrFileNotFound};
      default:
        return Streamed{std::nullopt, pc::kErrReadFault};
    }
  }
  Streamed streamed{ReadStream(stream)};
  std::fclose(stream);
  return streamed;
}

// --show, --apply and --copy: on the PC, with no screen.
int RunLookCommandLine(int argc, char** argv, const host::RunSettings& settings) {
  const pc::MachineConfig config = host::MachineConfigFor(argc, argv, settings);
  const Streamed streamed = StreamedLookFile(LookFileName(argc, argv)).value_or(Streamed{});
  host::ScreenlessHost host;
  host::PosixFileSystem files;
  CommandRun run;
  {
    pc::Machine machine(host, files, config);
    pc::MachineScope scope(machine);
    run = RunLookCommand(argc, argv, streamed.text, streamed.error);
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
