// The program as a user waits for it, beside the tools a user would compare it with, each in
// the same run: the built executable and its yardsticks started in a pseudo-terminal of
// 80 x 25, timed from exec to the last byte of their screen (the quiet that follows it is not
// counted), or from a key to the last byte of its answer. Medians over the runs; the ratio is
// the program's time over its yardstick's.
//   bench_program [runs] [program directory] [source tree]
// BENCH_ONLY=documents|keys|scroll|start|apply|save|window runs that part alone.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kQuietMs = 150;
// A frame: at least this many bytes (a page of text), then this long without another.
constexpr int kFrameQuietMs = 5;
constexpr std::size_t kFrameBytes = 1000;
// The program writes a frame at once, so its parts come in one after the other; a frame that
// follows soon after (the counter's numbers after the page) is a frame of its own.
constexpr double kFramePartsMs = 1;
const char* const kAbsentWord = "nirgendwo";

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A process on a pseudo-terminal of its own.
class PtyChild {
 public:
  // The documents are in code page 437, which less knows only as "dos": it takes them for
  // binary files otherwise. A copy in UTF-8 is read with "utf-8".
  PtyChild(const std::vector<std::string>& argv, const fs::path& dir,
           const char* lessCharset = "dos") {
    winsize size{25, 80, 0, 0};
    start_ = lastByte_ = Clock::now();
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (::chdir(dir.c_str()) != 0) ::_exit(127);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LANG", "C.UTF-8", 1);
      ::unsetenv("COLORTERM");
      ::unsetenv("LESS");
      ::setenv("LESSCHARSET", lessCharset, 1);
      ::unsetenv("KAL_HOST");
      ::unsetenv("TMUX");
      ::unsetenv("STY");
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
  }
  ~PtyChild() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  // Reads what comes: the first bytes are waited for up to maxMs, then reading goes on until
  // the child has been quiet for quietMs with at least minBytes come. The time from `from` to
  // the last byte; the bytes.
  double UntilQuiet(Clock::time_point from, std::string* bytes = nullptr, int quietMs = kQuietMs,
                    std::size_t minBytes = 1, int maxMs = 30000,
                    std::vector<std::pair<double, std::size_t>>* trace = nullptr) {
    const auto begin = Clock::now();
    std::size_t got = 0;
    Clock::time_point last = from;
    for (;;) {
      const int left = maxMs - static_cast<int>(Ms(Clock::now() - begin));
      if (left <= 0) break;
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, got < minBytes ? left : quietMs) <= 0) break;
      char buffer[65536];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
      last = lastByte_ = Clock::now();
      if (std::getenv("BENCH_TRACE") != nullptr) {
        std::fprintf(stderr, "  %8.2f ms: %zd bytes\n", Ms(last - from), n);
      }
      if (bytes != nullptr) bytes->append(buffer, static_cast<std::size_t>(n));
      if (trace != nullptr) trace->emplace_back(Ms(last - from), static_cast<std::size_t>(n));
    }
    return Ms(last - from);
  }
  // From exec: a frame is a screenful of bytes followed by a few quiet milliseconds.
  double FirstFrame() { return UntilQuiet(start_, nullptr, kFrameQuietMs, kFrameBytes, 10000); }
  // From exec to the last byte before a long quiet (what comes after the first frame too).
  double Settled() {
    UntilQuiet(start_);
    return Ms(lastByte_ - start_);
  }
  // A key, and the time to the last byte of what it brings.
  double Key(const std::string& bytes, std::string* answer = nullptr, int quietMs = kQuietMs) {
    const auto sent = Clock::now();
    Send(bytes);
    return UntilQuiet(sent, answer, quietMs);
  }
  void Send(const std::string& bytes) {
    [[maybe_unused]] const ssize_t n = ::write(master_, bytes.data(), bytes.size());
  }
  // A key, and the time to the last byte of its first frame (what comes before a gap of
  // kFramePartsMs) and to the last byte of all it brings.
  std::pair<double, double> KeyFrames(const std::string& bytes) {
    const auto sent = Clock::now();
    Send(bytes);
    std::vector<std::pair<double, std::size_t>> trace;
    const double all = UntilQuiet(sent, nullptr, kQuietMs, 1, 30000, &trace);
    double first = trace.empty() ? all : trace.front().first;
    for (std::size_t k = 1; k < trace.size() && trace[k].first - first < kFramePartsMs; ++k) {
      first = trace[k].first;
    }
    return {first, all};
  }
  // The peak resident memory so far, in MiB, as the kernel counts it for the process.
  double PeakMiB() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  Clock::time_point start_;
  Clock::time_point lastByte_;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

// A command run to its end (in dir if given) with its output thrown away; its time. The
// yardsticks run in the C locale, where grep -i compares bytes as the program does.
double Run(const std::vector<std::string>& argv, const fs::path& dir = {}, bool cLocale = true) {
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!dir.empty() && ::chdir(dir.c_str()) != 0) ::_exit(127);
    if (cLocale) ::setenv("LC_ALL", "C", 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::waitpid(pid, nullptr, 0);
  return Ms(Clock::now() - start);
}

void Report(const char* what, const char* yardstick, double theirs, double ours,
            const char* unit = "ms") {
  std::printf("%-46s %-22s %9.2f %s  KALIDORO %9.2f %s  ratio %5.2fx\n", what, yardstick, theirs,
              unit, ours, unit, theirs > 0 ? ours / theirs : 0.0);
  std::fflush(stdout);
}

// A program directory of the bench's own: the built one copied, the data file marked as a
// first start (which opens the manual) or not, and the manual replaced if asked.
fs::path ProgramCopy(const fs::path& source, bool firstStart, const fs::path& manual = {}) {
  static int counter = 0;
  const fs::path dir = fs::temp_directory_path() / ("kal-bench-" + std::to_string(::getpid()) +
                                                    "-" + std::to_string(++counter));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(source)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
  }
  if (!manual.empty()) {
    fs::remove(dir / "HANDBUCH.TXT");
    std::error_code linkError;
    fs::create_hard_link(manual, dir / "HANDBUCH.TXT", linkError);
    if (linkError) fs::copy_file(manual, dir / "HANDBUCH.TXT");
  }
  std::fstream zeb(dir / "KALIDORO.ZEB", std::ios::binary | std::ios::in | std::ios::out);
  zeb.seekp(0);
  zeb.put(firstStart ? '\x01' : '\0');
  return dir;
}

// Lines of German text (about 74 bytes each), as a long log or listing would be; coded, every
// line starts with a run-length coded indent, as the framed lines of the delivered documents
// do. Written once per run and kept for all its rounds.
fs::path Document(const fs::path& dir, int lines, bool coded) {
  const fs::path path = dir / ((coded ? "coded-" : "plain-") + std::to_string(lines) + ".txt");
  if (fs::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  const char* const words[] = {"Satz",  "Farbe",  "Fenster", "Men\x81", "Schatten",
                               "Datei", "Rahmen", "Taste",   "Maus",    "Zeile"};
  std::string chunk;
  std::string line;
  for (int k = 1; k <= lines; ++k) {
    line = coded ? "\x04 " : "";
    while (line.size() < 70) line += std::string(words[(k * 7 + line.size()) % 10]) + " ";
    chunk += line + "\r\n";
    if (chunk.size() > (1 << 20)) {
      out << chunk;
      chunk.clear();
    }
  }
  out << chunk;
  return path;
}

// Processor time (ns) and times scheduled of all the process's threads, from the scheduler's
// own account.
struct Scheduled {
  long long nanos = 0;
  long long runs = 0;
};

Scheduled ScheduledOf(pid_t pid) {
  Scheduled total;
  const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : fs::directory_iterator(tasks, error)) {
    std::ifstream in(task.path() / "schedstat");
    long long nanos = 0, waited = 0, runs = 0;
    if (in >> nanos >> waited >> runs) {
      total.nanos += nanos;
      total.runs += runs;
    }
  }
  return total;
}

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// The window host under an X server of its own: wake-ups and processor time while it waits
// for ten seconds, and processor time for one move of the bar (Right), against copying the
// screen's picture once (720 x 400, four bytes a pixel).
void WindowHost(const fs::path& program, int runs) {
  if (Output("command -v Xvfb && command -v xdotool").empty()) {
    std::printf("window host: no Xvfb or xdotool, not measured\n");
    return;
  }
  const fs::path dir = ProgramCopy(program, false);
  const std::string display = Output(
      "Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp "
      "2>/dev/null & echo $! > " +
      (dir / "xvfb.pid").string());
  const std::string xpid = Output("cat " + (dir / "xvfb.pid").string());
  const std::string env = "DISPLAY=:" + display + " ";
  const std::string pid = Output("cd " + dir.string() + " && " + env +
                                 "KAL_HOST=window SDL_VIDEO_X11_WMCLASS=kalbench "
                                 "./KALIDORO.EXE >/dev/null 2>&1 & echo $!");
  std::string window;
  for (int k = 0; k < 100 && window.empty(); ++k) {
    ::usleep(100000);
    window = Output(env + "xdotool search --onlyvisible --class kalbench 2>/dev/null | head -1");
  }
  const auto child = static_cast<pid_t>(std::atol(pid.c_str()));
  if (window.empty()) {
    std::printf("window host: no window came up\n");
  } else {
    ::usleep(1000000);
    const Scheduled before = ScheduledOf(child);
    ::sleep(10);
    const Scheduled after = ScheduledOf(child);
    std::vector<double> moves;
    for (int r = 0; r < std::max(runs, 10); ++r) {
      const Scheduled start = ScheduledOf(child);
      Output(env + "xdotool key --window " + window + " Right");
      ::usleep(200000);
      moves.push_back(static_cast<double>(ScheduledOf(child).nanos - start.nanos) / 1e6);
    }
    std::vector<std::uint32_t> from(720 * 400, 0x00aa5500), to(720 * 400);
    const auto copyStart = Clock::now();
    for (int k = 0; k < 100; ++k) {
      std::copy(from.begin(), from.end(), to.begin());
      from[static_cast<std::size_t>(k)] = to[static_cast<std::size_t>(k + 1)];
    }
    const double copyMs = Ms(Clock::now() - copyStart) / 100;
    std::printf("%-46s %-22s %9d       KALIDORO %9lld      (%.2f ms processor time)\n",
                "window host idle 10 s: times woken", "", 0, after.runs - before.runs,
                static_cast<double>(after.nanos - before.nanos) / 1e6);
    Report("window host, one bar move (processor time)", "memcpy of the picture", copyMs,
           Median(moves));
  }
  ::kill(child, SIGTERM);
  ::usleep(300000);
  ::kill(static_cast<pid_t>(std::atol(xpid.c_str())), SIGTERM);
  fs::remove_all(dir);
}

// A program of size bytes that is running (so that its file cannot be written): /bin/sleep
// with filler and an attribute block at its end; its process id.
pid_t RunningTarget(const fs::path& path, std::size_t size) {
  {
    std::ifstream in("/bin/sleep", std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    const std::string block = std::string("KALI") + "DORO" + std::string(45, '@');
    bytes.resize(size - block.size() - 4096, '\x90');
    bytes += block + std::string(4096, '\x90');
    std::ofstream(path, std::ios::binary) << bytes;
  }
  ::chmod(path.c_str(), 0755);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl(path.c_str(), path.c_str(), "600", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::usleep(100000);
  return pid;
}

// Saving the delivered colours into a running target, from Enter to the last byte of the
// screen after it, less the two seconds its wait boxes stand however fast the work (the check's
// and the save's): the search for the block and the save itself, beside cp of the same file and
// fsync of the copy.
void SaveIntoRunningTarget(const fs::path& program, int runs) {
  for (const std::size_t mib : {16, 64, 256}) {
    std::vector<double> copy, save;
    for (int r = 0; r < runs; ++r) {
      const fs::path dir = ProgramCopy(program, false);
      const pid_t target = RunningTarget(dir / "P.EXE", mib << 20);
      copy.push_back(Run({"sh", "-c", "cp P.EXE Q.EXE && sync Q.EXE && rm Q.EXE"}, dir));
      {
        PtyChild child({"./KALIDORO.EXE"}, dir);
        child.Settled();
        child.Key("i");
        child.Key("s");
        std::string dels;
        for (int k = 0; k < 66; ++k) dels += "\x1b[3~";
        child.Key(dels + "P");
        constexpr double kBoxesMs = 2000;
        save.push_back(child.Key("\r", nullptr, 3000) - kBoxesMs);
      }
      ::kill(target, SIGKILL);
      ::waitpid(target, nullptr, 0);
      fs::remove_all(dir);
    }
    const std::string what = "save into a running " + std::to_string(mib) + " MiB target";
    Report(what.c_str(), "cp + fsync", Median(copy), Median(save));
  }
}

// What the comparisons on documents share: the runs each, the built program and a directory
// for the yardsticks and the documents.
struct DocumentBench {
  int runs;
  fs::path program;
  fs::path work;
};

constexpr const char* kExe = "./KALIDORO.EXE";
const char* const kCtrlPgDn = "\x1b[6;5~";
const char* const kCtrlPgUp = "\x1b[5;5~";
const char* const kF5 = "\x1b[15~";
const char* const kF6 = "\x1b[17~";

std::string Name(const char* what, int lines, bool coded) {
  return std::string(what) + ", " + std::to_string(lines / 1000000) + "M " +
         (coded ? "coded" : "plain") + " lines";
}

// One document: its first page (a first start opens the manual, here the document) and its
// count; the end at once after opening (Ctrl+PgDn: the page, and the counter when the count
// follows); the peak memory at the end; an absent word searched (F6) from the start. Each
// program ends as soon as it is measured.
void OneDocument(const DocumentBench& bench, int lines, bool coded) {
  const fs::path doc = Document(bench.work, lines, coded);
  std::vector<double> less, first, counted, wc, endPage, endCounted, grep, search, lessMem, ourMem;
  for (int r = 0; r < bench.runs; ++r) {
    wc.push_back(Run({"wc", "-l", doc.string()}));
    grep.push_back(Run({"grep", "-c", "-i", kAbsentWord, doc.string()}));
    {
      PtyChild child({"less", doc.string()}, bench.work);
      less.push_back(child.FirstFrame());
      child.Key("G");
      lessMem.push_back(child.PeakMiB());
    }
    const fs::path dir = ProgramCopy(bench.program, true, doc);
    {
      PtyChild child({kExe}, dir);
      first.push_back(child.FirstFrame());
      counted.push_back(child.Settled());
    }
    {
      PtyChild child({kExe}, dir);
      child.FirstFrame();
      const auto [page, all] = child.KeyFrames(kCtrlPgDn);
      endPage.push_back(page);
      endCounted.push_back(all);
      ourMem.push_back(child.PeakMiB());
      child.Key(kCtrlPgUp);
      child.Key(kF5);
      child.Key(kAbsentWord);
      child.Key("\x1b");  // the first search, to the question at the end
      child.Key("\x1b");  // no further document: back at the start
      search.push_back(child.Key(kF6));
    }
    fs::remove_all(dir);
  }
  Report(Name("first page", lines, coded).c_str(), "less", Median(less), Median(first));
  Report("  ... and its line count shown", "less", Median(less), Median(counted));
  Report("  its end at once (Ctrl+PgDn), key to page", "wc -l", Median(wc), Median(endPage));
  Report("  ... and to its numbers after the count", "wc -l", Median(wc), Median(endCounted));
  Report("  peak memory at its end", "less (after G)", Median(lessMem), Median(ourMem), "MiB");
  Report("  absent word (F6), key to frame", "LC_ALL=C grep -c -i", Median(grep), Median(search));
}

void Documents(const DocumentBench& bench) {
  for (const int lines : {1000000, 10000000}) {
    for (const bool coded : {false, true}) OneDocument(bench, lines, coded);
  }
}

// The answer to a key (Down in the reader) that comes 10 ms after the last, as key repeat,
// the wheel or a script send them, beside the same key at human speed: the time from the key
// to the last byte of its answer (a gap of 3 ms ends it). An answer slower than the keys sends
// the next key at once.
void KeysAtSpeed(const DocumentBench& bench) {
  const fs::path doc = Document(bench.work, 1000000, false);
  const fs::path dir = ProgramCopy(bench.program, true, doc);
  std::vector<double> human, fast;
  for (int r = 0; r < bench.runs; ++r) {
    PtyChild child({kExe}, dir);
    child.Settled();
    for (int k = 0; k < 10; ++k) human.push_back(child.Key("\x1b[B", nullptr, 50));
    for (int k = 0; k < 50; ++k) {
      const auto sent = Clock::now();
      child.Send("\x1b[B");
      fast.push_back(child.UntilQuiet(sent, nullptr, 3, 1, 50));
      const double left = 10 - Ms(Clock::now() - sent);
      if (left > 0) ::usleep(static_cast<useconds_t>(left * 1000));
    }
  }
  fs::remove_all(dir);
  Report("a key 10 ms after the last, key to answer", "the key at human speed", Median(human),
         Median(fast));
}

// The same text in UTF-8, as a terminal shows it: less sends a document in code page 437 as
// its raw bytes, one for each umlaut, which a UTF-8 terminal does not show as umlauts.
fs::path Utf8Copy(const fs::path& doc) {
  fs::path copy = doc;
  copy.replace_extension(".utf8");
  if (fs::exists(copy)) return copy;
  std::ifstream in(doc, std::ios::binary);
  std::ofstream out(copy, std::ios::binary);
  std::string chunk(1 << 20, '\0');
  std::string converted;
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
    converted.clear();
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      const auto byte = static_cast<unsigned char>(chunk[static_cast<std::size_t>(i)]);
      if (byte == 0x81) {
        converted += "\xc3\xbc";
      } else if (byte >= 0x80) {
        std::fprintf(stderr, "bench: no UTF-8 for byte 0x%02X of %s\n", byte, doc.c_str());
        std::exit(1);
      } else {
        converted += static_cast<char>(byte);
      }
    }
    out << converted;
  }
  return copy;
}

// Bytes less writes for j, the second one (less draws its first scroll differently).
double LessScroll(const fs::path& doc, const fs::path& work, const char* charset) {
  PtyChild child({"less", doc.string()}, work, charset);
  child.FirstFrame();
  child.Key("j");
  std::string bytes;
  child.Key("j", &bytes);
  return static_cast<double>(bytes.size());
}

// Bytes written for one line scrolled at the page's bottom (the bar on its last row, then
// Down), beside less's for j on the same text, on the long plain document: in UTF-8, as both
// show it, and as less sends the code page's bytes.
void Scrolling(const DocumentBench& bench) {
  const fs::path doc = Document(bench.work, 1000000, false);
  const fs::path utf8 = Utf8Copy(doc);
  const fs::path dir = ProgramCopy(bench.program, true, doc);
  std::vector<double> less, lessRaw, ours;
  for (int r = 0; r < bench.runs; ++r) {
    less.push_back(LessScroll(utf8, bench.work, "utf-8"));
    lessRaw.push_back(LessScroll(doc, bench.work, "dos"));
    {
      PtyChild child({kExe}, dir);
      child.Settled();
      // The bar on the last row, one line down, then the one measured.
      child.Key("\x1b[F");
      child.Key("\x1b[B");
      std::string bytes;
      child.Key("\x1b[B", &bytes);
      ours.push_back(static_cast<double>(bytes.size()));
    }
  }
  fs::remove_all(dir);
  for (const auto* figures : {&less, &lessRaw, &ours}) {
    if (std::find(figures->begin(), figures->end(), 0.0) != figures->end()) {
      std::fprintf(stderr, "bench: a scroll wrote nothing; no figure\n");
      std::exit(1);
    }
  }
  Report("one line scrolled at the page bottom", "less j, UTF-8", Median(less), Median(ours), "B ");
  Report("  beside less sending code page bytes", "less j, code page", Median(lessRaw),
         Median(ours), "B ");
}

// Start-up to the first full frame (not a first start: the menu bar), and the start through
// the source tree's ./kalidoro.
void StartUp(const DocumentBench& bench, const fs::path& tree) {
  std::vector<double> dialog, ours, command;
  const fs::path dir = ProgramCopy(bench.program, false);
  for (int r = 0; r < bench.runs; ++r) {
    {
      PtyChild child({"dialog", "--msgbox", "KALIDORO", "6", "30"}, bench.work);
      dialog.push_back(child.FirstFrame());
    }
    {
      PtyChild child({kExe}, dir);
      ours.push_back(child.FirstFrame());
    }
    {
      PtyChild child({(tree / "kalidoro").string()}, dir);
      command.push_back(child.FirstFrame());
    }
  }
  fs::remove_all(dir);
  Report("start-up to the first full frame", "dialog --msgbox", Median(dialog), Median(ours));
  Report("./kalidoro with nothing to build", "the program itself", Median(ours), Median(command));
}

// --apply of a look over many large programs (64 MiB each, every byte written), beside one read
// of each of them (cat to /dev/null): what the look command reads more than once shows here.
void ApplyOverManyTargets(const DocumentBench& bench) {
  constexpr int kTargets = 16;
  const fs::path dir = ProgramCopy(bench.program, false);
  std::vector<std::string> apply{kExe, "--apply", "look.txt"};
  std::vector<std::string> cat{"cat"};
  {
    std::ifstream in("/bin/sleep", std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    const std::string block = std::string("KALI") + "DORO" + std::string(45, '@');
    bytes.resize((std::size_t{64} << 20) - block.size() - 4096, '\x90');
    bytes += block + std::string(4096, '\x90');
    for (int k = 0; k < kTargets; ++k) {
      const std::string name = "T" + std::to_string(k) + ".EXE";
      std::ofstream(dir / name, std::ios::binary) << bytes;
      apply.push_back(name);
      cat.push_back(name);
    }
  }
  Output("cd " + dir.string() + " && ./KALIDORO.EXE --show T0.EXE > look.txt");
  std::vector<double> theirs, ours;
  for (int r = 0; r < bench.runs; ++r) {
    theirs.push_back(Run(cat, dir));
    ours.push_back(Run(apply, dir, false));
  }
  fs::remove_all(dir);
  Report("--apply over 16 programs of 64 MiB", "cat of them", Median(theirs), Median(ours));
}

}  // namespace

int main(int argc, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const fs::path program = argc > 2 ? fs::path(argv[2]) : fs::path(KALIDORO_PROGRAM_DIR);
  const fs::path tree = argc > 3 ? fs::path(argv[3]) : fs::path(KALIDORO_SOURCE_DIR);
  // BENCH_ONLY=window or save: that part alone.
  const std::string only = std::getenv("BENCH_ONLY") != nullptr ? std::getenv("BENCH_ONLY") : "";
  if (only == "window") {
    WindowHost(program, runs);
    return 0;
  }
  if (only == "save") {
    SaveIntoRunningTarget(program, runs);
    return 0;
  }
  const fs::path work =
      fs::temp_directory_path() / ("kal-bench-docs-" + std::to_string(::getpid()));
  fs::create_directories(work);
  const DocumentBench bench{runs, program, work};
  std::printf("%d runs each, medians; pseudo-terminal 80 x 25\n", runs);
  // BENCH_ONLY=documents, keys, scroll, start, apply: that part alone.
  if (only.empty() || only == "documents") Documents(bench);
  if (only.empty() || only == "keys") KeysAtSpeed(bench);
  if (only.empty() || only == "scroll") Scrolling(bench);
  if (only.empty() || only == "start") StartUp(bench, tree);
  if (only.empty() || only == "apply") ApplyOverManyTargets(bench);
  if (only.empty()) {
    SaveIntoRunningTarget(program, runs);
    WindowHost(program, runs);
  }
  fs::remove_all(work);
  return 0;
}
