// In-process micro-benchmark of the save into a running target: SaveBlockInto, which puts a
// patched copy in the program's place, beside `cp` and `sync` of the same file (the copy a
// user would make, flushed to disk as the save flushes its copy), from 16 to 256 MiB, and a
// sparse target whose holes must stay holes. Medians of five runs each; the ratio is save
// time over cp + fsync time. The screen's fixed one-second wait boxes are not counted.
//
//   build/release/bench/micro_save [directory]   (a directory on the disk to measure; /var/tmp
//                                                 unless told)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "installer/block_file.h"
#include "zebmenu/host/headless/headless_host.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kMarker = std::string("KALI") + "DORO";

double Millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// /bin/sleep with size bytes of data after it (or a hole of that size with a sixteenth of it
// written at its start), then an unconfigured block; started, so that its file is busy.
pid_t StartTarget(const std::string& path, std::size_t size, bool sparse) {
  std::ifstream in("/bin/sleep", std::ios::binary);
  const std::string program{std::istreambuf_iterator<char>(in), {}};
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << program;
    std::string chunk(std::size_t{1} << 20, '\0');
    const std::size_t written = sparse ? size / 16 : size;
    for (std::size_t done = 0; done < written; done += chunk.size()) {
      for (std::size_t i = 0; i < chunk.size(); i += 512) chunk[i] = static_cast<char>(done + i);
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    out.seekp(static_cast<std::streamoff>(size - written), std::ios::cur);
    out << kMarker << std::string(45, '@');
  }
  ::chmod(path.c_str(), 0755);
  // Its own write-back is no part of either measure.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("600"), nullptr};
  if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) return 0;
  ::usleep(100000);
  return pid;
}

double CpAndSync(const std::string& from, const std::string& to) {
  const std::string command = "cp -- '" + from + "' '" + to + "' && sync -- '" + to + "'";
  const auto start = Clock::now();
  const int status = std::system(command.c_str());
  const double ms = Millis(Clock::now() - start);
  fs::remove(to);
  return status == 0 ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::path("/var/tmp");
  std::string pattern = (base / "kal_save_bench_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path dir = pattern;
  pc::MachineConfig config;
  config.exeHostPath = (dir / "KALIDORO.EXE").string();
  config.currentHostDir = dir.string();
  host::HeadlessPc pc(config);
  const std::string target = (dir / "BUSY.EXE").string();
  const std::string dosName = pc.machine.dos.ToDosPath(target);

  std::printf("%-22s %12s %16s %8s\n", "target", "save (ms)", "cp+fsync (ms)", "ratio");
  struct Case {
    std::size_t mib;
    bool sparse;
  };
  for (const Case c : {Case{16, false}, Case{32, false}, Case{64, false}, Case{128, false},
                       Case{256, false}, Case{256, true}}) {
    std::vector<double> saves;
    std::vector<double> copies;
    bool ok = true;
    struct stat st {};
    for (int run = 0; run < 5 && ok; ++run) {
      // A fresh running target each time: once saved into, the file in its place runs no more.
      const pid_t pid = StartTarget(target, c.mib << 20, c.sparse);
      ok = pid > 0;
      // The yardstick first, on a file as fresh as the save finds it, then the save.
      copies.push_back(CpAndSync(target, (dir / "COPY").string()));
      const auto start = Clock::now();
      ok = ok && SaveBlockInto(dosName, kMarker + std::string(45, '\x07')).kind == SaveKind::Saved;
      saves.push_back(Millis(Clock::now() - start));
      ::stat(target.c_str(), &st);
      if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
      }
      fs::remove(target);
    }
    if (!ok) {
      std::printf("%4zu MiB%s: the save failed\n", c.mib, c.sparse ? " sparse" : "");
      continue;
    }
    const double save = Median(saves);
    const double copy = Median(copies);
    char name[64];
    std::snprintf(name, sizeof name, "%zu MiB%s", c.mib, c.sparse ? " (1/16 data, holes)" : "");
    std::printf("%-22s %12.1f %16.1f %7.2fx", name, save, copy, save / copy);
    if (c.sparse) {
      std::printf("   on disk after: %.1f MiB",
                  static_cast<double>(st.st_blocks) * 512 / (1 << 20));
    }
    std::printf("\n");
  }
  fs::remove_all(dir);
  return 0;
}
