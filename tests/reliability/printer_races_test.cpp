// The printer of the program in a real terminal (tmux) when someone else laid it out: a link
// planted as the default printer file, and a printer that takes 512 bytes a second or nothing
// at all, stopped with ESC while keys typed meanwhile wait.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tests/e2e/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::PrintTheManual;
using e2e::Shows;
using e2e::TmuxRun;

std::string Gone(const TmuxRun& run, const std::string& utf8) {
  return run.Text().find(utf8) == std::string::npos ? "" : "still \"" + utf8 + "\"";
}

// Neither the question nor the wait box nor a warning: the print is over and the page is back.
std::string PrintOver(const TmuxRun& run) {
  const std::string text = run.Text();
  const bool over = text.find("WIRKLICH") == std::string::npos &&
                    text.find("Die Datei wird gedruckt") == std::string::npos &&
                    text.find("A C H T U N G") == std::string::npos &&
                    text.find("Drucken") != std::string::npos;
  return over ? "" : "printing";
}

// F4 again, until it is asked: a key that comes while the print still ends is dropped.
void AskToPrint(const TmuxRun& run) {
  for (int i = 0; i < 20 && !Shows(run, "WIRKLICH DRUCKEN").empty(); ++i) {
    run.Keys("F4");
    run.WaitUntil([&] { return Shows(run, "WIRKLICH DRUCKEN"); }, 0.5);
  }
  ASSERT_EQ(Shows(run, "WIRKLICH DRUCKEN"), "") << run.Text();
}

// Another user's link in a shared start directory gets nothing; once it is gone the default
// file is made and printed into as before.
TEST(PrinterRaces, ALinkPlantedAsTheDefaultPrinterFileGetsNothing) {
  SKIP_WITHOUT_TMUX();
  TmuxRun run(
      25, 80, "",
      [](const fs::path& dir) {
        e2e::NotFirstStart(dir);
        std::ofstream(dir / "victim") << "mine";
        fs::create_symlink(dir / "victim", dir / "LPT1.PRN");
      },
      "KALIDORO.EXE", "KAL_PRINTER=");
  run.Go();
  PrintTheManual(run);
  EXPECT_EQ(run.WaitUntil([&] {
    return Shows(run, "Nicht gedruckt: [LPT1.PRN] ist nicht Ihre eigene Datei.");
  }),
            "")
      << run.Text();
  EXPECT_EQ(e2e::ReadFile(run.dir() / "victim"), "mine");
  EXPECT_TRUE(fs::is_symlink(run.dir() / "LPT1.PRN"));
  run.Keys("Escape");
  ASSERT_EQ(run.WaitUntil([&] { return PrintOver(run); }), "") << run.Text();

  fs::remove(run.dir() / "LPT1.PRN");
  AskToPrint(run);
  run.Keys("j");
  EXPECT_EQ(run.WaitUntil([&] {
    return fs::is_regular_file(run.dir() / "LPT1.PRN") &&
                   e2e::ReadFile(run.dir() / "LPT1.PRN").ends_with("\f\r\n")
               ? ""
               : "not printed";
  }),
            "");
  EXPECT_EQ(run.WaitUntil([&] { return Shows(run, "gedruckt in LPT1.PRN"); }), "") << run.Text();
}

// A pipe of one page, read at 512 bytes a second, or never read at all (a printer that has
// stalled).
class SlowPrinter {
 public:
  SlowPrinter(const fs::path& fifo, bool reads) {
    ::mkfifo(fifo.c_str(), 0600);
    fd_ = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ::fcntl(fd_, F_SETPIPE_SZ, 4096);
    reader_ = std::thread([this, reads] {
      char chunk[64];
      while (!stop_) {
        const ssize_t n = reads ? ::read(fd_, chunk, sizeof chunk) : 0;
        if (n > 0) Add(chunk, n);
        std::this_thread::sleep_for(std::chrono::milliseconds(125));
      }
    });
  }
  ~SlowPrinter() {
    stop_ = true;
    reader_.join();
    ::close(fd_);
  }
  SlowPrinter(const SlowPrinter&) = delete;
  SlowPrinter& operator=(const SlowPrinter&) = delete;

  std::size_t size() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return taken_.size();
  }
  // Everything, once the program writes no more: the pipe read empty at full speed.
  std::string Drain() {
    stop_ = true;
    reader_.join();
    char chunk[4096];
    for (ssize_t n; (n = ::read(fd_, chunk, sizeof chunk)) > 0;) Add(chunk, n);
    stop_ = false;
    reader_ = std::thread([] {});
    const std::lock_guard<std::mutex> lock(mutex_);
    return taken_;
  }

 private:
  void Add(const char* bytes, ssize_t n) {
    const std::lock_guard<std::mutex> lock(mutex_);
    taken_.append(bytes, static_cast<std::size_t>(n));
  }

  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string taken_;
  std::thread reader_;
};

// The wait box stays while the printer takes its time, or takes nothing; ESC ends the print
// at once, what the printer has not taken is dropped, and nothing more is said; F5, typed
// meanwhile, does not open the search after.
TEST(PrinterRaces, ASlowOrStalledPrinterIsStoppedWithEsc) {
  SKIP_WITHOUT_TMUX();
  for (const bool reads : {true, false}) {
    SCOPED_TRACE(reads ? "slow" : "stalled");
    std::unique_ptr<SlowPrinter> printer;
    TmuxRun run(
        25, 80, "",
        [&printer, reads](const fs::path& dir) {
          e2e::NotFirstStart(dir);
          printer = std::make_unique<SlowPrinter>(dir / "slow.prn", reads);
        },
        "KALIDORO.EXE", "KAL_PRINTER=slow.prn");
    run.Go();
    PrintTheManual(run);
    if (reads) {
      ASSERT_EQ(run.WaitUntil([&] { return printer->size() >= 1024 ? "" : "printing"; }), "");
    }
    ASSERT_EQ(run.WaitUntil([&] { return Shows(run, "Die Datei wird gedruckt..."); }), "")
        << run.Text();
    run.Keys("F5");
    run.Keys("Escape");
    // A print that timed out would show its warning instead.
    ASSERT_EQ(run.WaitUntil([&] { return PrintOver(run); }), "") << run.Text();
    // The reader reads keys again: F4 asks its question, and an F5 kept from the print would
    // have opened the search before it.
    AskToPrint(run);
    EXPECT_EQ(Gone(run, "SUCHWORTE"), "") << run.Text();
    run.Keys("n");
    EXPECT_EQ(run.WaitUntil([&] { return PrintOver(run); }), "") << "the reader is back";
    const std::string printed = printer->Drain();
    const std::string manual = e2e::ReadFile(run.dir() / "HANDBUCH.TXT");
    const auto lines = static_cast<std::size_t>(std::count(manual.begin(), manual.end(), '\n'));
    EXPECT_LT(printed.size(), lines * 82) << "the print went on to the end";
  }
}

}  // namespace
