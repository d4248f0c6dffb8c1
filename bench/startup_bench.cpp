// Start-up as the user waits for it: from exec to the last byte of the first full frame, the
// program started in a pseudo-terminal of 80 x 25, beside `dialog --msgbox` in the same run.
// A frame counts as ended once the terminal has been quiet for a while (not counted). Medians
// over the runs, and the ratio.
//   bench_startup [program directory] [runs]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kQuietMs = 150;

// Milliseconds from the fork that execs argv to the last byte it wrote before being quiet; a
// negative value when it wrote nothing.
double FirstFrame(const std::string& dir, const std::vector<std::string>& argv) {
  winsize size{25, 80, 0, 0};
  int master = -1;
  const auto start = Clock::now();
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("COLORTERM");
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  if (pid < 0) return -1;
  double last = -1;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, last < 0 ? 5000 : kQuietMs) <= 0) break;
    char buffer[65536];
    if (::read(master, buffer, sizeof buffer) <= 0) break;
    last = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(master);
  return last;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path source = argc > 1 ? fs::path(argv[1]) : fs::path(KALIDORO_PROGRAM_DIR);
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
  const fs::path dir = fs::temp_directory_path() / ("kal-startup-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(source)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
  }
  // Not a first start, which opens the manual: the start screen is the first frame.
  {
    std::fstream zeb(dir / "KALIDORO.ZEB", std::ios::binary | std::ios::in | std::ios::out);
    zeb.seekp(0);
    zeb.put('\0');
  }
  const std::vector<std::string> kalidoro{"./KALIDORO.EXE"};
  const std::vector<std::string> dialog{"dialog", "--msgbox", "Hallo", "8", "40"};
  std::vector<double> ours;
  std::vector<double> theirs;
  // Alternating, so that both see the same machine.
  for (int run = 0; run < runs; ++run) {
    ours.push_back(FirstFrame(dir.string(), kalidoro));
    theirs.push_back(FirstFrame(dir.string(), dialog));
  }
  fs::remove_all(dir);
  if (Median(theirs) <= 0) {
    std::printf("dialog wrote nothing (is it installed?); KALIDORO %.2f ms\n", Median(ours));
    return 1;
  }
  std::printf(
      "start-up to the first full frame, median of %d: KALIDORO %.2f ms, dialog --msgbox "
      "%.2f ms, ratio %.2f (goal <= 1.0)\n",
      runs, Median(ours), Median(theirs), Median(ours) / Median(theirs));
  return 0;
}
