// The built program started as a user starts it from a shell, for what only a process of its
// own shows: its exit status and standard error, limits set for it, several at once.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace reliability {

inline const std::string kProgram = std::string(KALIDORO_PROGRAM_DIR) + "/KALIDORO.EXE";

// A configured block, laid out as a program carries one: the frame style of level L is L,
// every other byte n (from 1) holds n, the shadow 3, 1 and 128.
inline std::string ConfiguredBlock() {
  std::string block = e2e::kMarker;
  for (int n = 9; n <= 50; ++n) block += static_cast<char>((n - 9) % 7 == 0 ? (n - 9) / 7 : n);
  return block + "\x03\x01\x80";
}

// An executable with block at offset, and some bytes after it.
inline std::string ProgramWith(const std::string& block, std::size_t offset = 500) {
  return "MZ" + std::string(offset - 2, '\x90') + block + std::string(300, '\xCC');
}

struct Ran {
  int status = -1;  // the exit status; 128 + the signal that ended it
  std::string err;  // standard error
};

// A shell command line in dir, standard output dropped.
inline Ran RunShell(const std::filesystem::path& dir, const std::string& line) {
  const std::filesystem::path err = dir / ".stderr";
  int status = -1;
  e2e::Shell("cd " + e2e::Quote(dir.string()) + " && { " + line + "; } >/dev/null 2>" +
                 e2e::Quote(err.string()),
             &status);
  Ran ran;
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ran.err = e2e::ReadFile(err);
  std::filesystem::remove(err);
  return ran;
}

// The program with args, started without waiting: its standard output dropped, its standard
// error into err; through the command launcher when given (a tracer, say).
inline pid_t Start(const std::vector<std::string>& args, const std::string& err = "/dev/null",
                   const std::vector<std::string>& launcher = {}) {
  std::vector<std::string> line = launcher;
  line.push_back(kProgram);
  line.insert(line.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : line) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
  ::posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Its exit status once it has ended; 128 + the signal that ended it.
inline int Finish(pid_t pid) {
  int status = 0;
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace reliability
