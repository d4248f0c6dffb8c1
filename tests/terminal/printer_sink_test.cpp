// The printer file of the terminal host: what it cannot write is reported, and nothing makes
// it wait for ever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "zebmenu/host/terminal/internal/terminal.h"
#include "zebmenu/host/terminal/internal/terminal_host.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;

struct Sink {
  explicit Sink(host::PrinterChoice choice)
      : host(terminal, host::term::ColourDepth::Palette256, std::move(choice)) {}
  host::term::Terminal terminal;
  host::term::TerminalHost host;
};

fs::path FreshDir() {
  const fs::path dir = fs::temp_directory_path() / ("kal-printer-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(PrinterSink, AppendsToItsFile) {
  const fs::path dir = FreshDir();
  Sink sink((dir / "lpt1.prn").string());
  EXPECT_EQ(sink.host.PrinterWrite("eins\r\n", 0), 6);
  EXPECT_EQ(sink.host.PrinterWrite("\f\r\n", 0), 3);
  std::ifstream in(dir / "lpt1.prn", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "eins\r\n\f\r\n");
  fs::remove_all(dir);
}

TEST(PrinterSink, ReportsWhatItCannotTake) {
  const fs::path dir = FreshDir();
  // A pipe that nobody reads must not hold the program in open().
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path :
       {(dir / "missing" / "lpt1.prn").string(), fifo.string(), std::string("/dev/full")}) {
    SCOPED_TRACE(path);
    Sink sink(path);
    EXPECT_EQ(sink.host.PrinterWrite("eins\r\n", 0), -1);
  }
  fs::remove_all(dir);
}

// A printer that takes nothing more (a pipe whose reader stopped reading) keeps the program
// no longer than the time given: what it took comes back, and the program decides.
TEST(PrinterSink, ABusyPrinterIsWaitedForOnlyAsLongAsAsked) {
  const fs::path dir = FreshDir();
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Sink sink(fifo.string());
  const std::string lots(1 << 20, 'x');
  const std::int64_t taken = sink.host.PrinterWrite(lots, 50000);
  EXPECT_GT(taken, 0);
  EXPECT_LT(taken, static_cast<std::int64_t>(lots.size()));
  EXPECT_EQ(sink.host.PrinterWrite(lots, 0), 0) << "still busy, not failed";
  ::close(reader);
  fs::remove_all(dir);
}

// The default file in the start directory is the user's own regular file under that name:
// a link planted there, or another kind of file, gets nothing, and the file it leads to
// stays as it was. A printer named by the user is used as named, through a link too.
TEST(PrinterSink, TheDefaultFileIsNeverReachedThroughALink) {
  const fs::path dir = FreshDir();
  const fs::path victim = dir / "victim";
  std::ofstream(victim) << "mine";
  fs::create_symlink(victim, dir / "LPT1.PRN");
  {
    Sink sink(host::PrinterChoice((dir / "LPT1.PRN").string(), true));
    EXPECT_EQ(sink.host.PrinterWrite("eins\r\n", 0), -1);
  }
  fs::create_symlink(dir / "missing", dir / "DANGLING.PRN");
  {
    Sink sink(host::PrinterChoice((dir / "DANGLING.PRN").string(), true));
    EXPECT_EQ(sink.host.PrinterWrite("eins\r\n", 0), -1);
  }
  EXPECT_FALSE(fs::exists(dir / "missing"));
  const fs::path fifo = dir / "FIFO.PRN";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  {
    Sink sink(host::PrinterChoice(fifo.string(), true));
    EXPECT_EQ(sink.host.PrinterWrite("eins\r\n", 0), -1);
  }
  ::close(reader);
  {
    Sink sink((dir / "LPT1.PRN").string());  // named by the user
    EXPECT_EQ(sink.host.PrinterWrite("eins\r\n", 0), 6);
  }
  std::ifstream in(victim, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "mine"
            "eins\r\n");
  {
    Sink sink(host::PrinterChoice((dir / "NEW.PRN").string(), true));
    EXPECT_EQ(sink.host.PrinterWrite("eins\r\n", 0), 6);  // made anew, as before
  }
  fs::remove_all(dir);
}

}  // namespace
