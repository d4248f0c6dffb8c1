// The printer of the terminal host, a file, a device or a command: what it cannot write is
// reported with its reason, and nothing makes it wait for ever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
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

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each print is a whole: the file is appended to and let go at its end, and the program is
// told that the print went into a plain file, and its name.
TEST(PrinterSink, AppendsToItsFile) {
  const fs::path dir = FreshDir();
  Sink sink((dir / "lpt1.prn").string());
  for (int print = 0; print < 2; ++print) {
    EXPECT_EQ(sink.host.PrinterWrite("eins\r\n", 0), 6);
    EXPECT_EQ(sink.host.PrinterWrite("\f\r\n", 0), 3);
    EXPECT_EQ(sink.host.PrinterEnd(0), 1);
  }
  EXPECT_EQ(Read(dir / "lpt1.prn"), "eins\r\n\f\r\neins\r\n\f\r\n");
  const pc::PrintOutcome outcome = sink.host.LastPrint();
  EXPECT_EQ(outcome.name, "lpt1.prn");
  EXPECT_TRUE(outcome.intoFile);
  EXPECT_EQ(outcome.fault, pc::PrinterFault::None);

  Sink device("/dev/null");
  EXPECT_EQ(device.host.PrinterWrite("eins\r\n", 0), 6);
  EXPECT_EQ(device.host.PrinterEnd(0), 1);
  EXPECT_FALSE(device.host.LastPrint().intoFile) << "a device is no file to name";
  fs::remove_all(dir);
}

// Every printer that takes nothing says why, and the program lives on: a pipe whose reader
// went away mid-print gives no deadly signal.
TEST(PrinterSink, ReportsWhatItCannotTake) {
  const fs::path dir = FreshDir();
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    pc::PrinterFault fault;
  } cases[] = {
      {(dir / "missing" / "lpt1.prn").string(), pc::PrinterFault::NoDirectory},
      {fifo.string(), pc::PrinterFault::NoReader},
      {"/dev/full", pc::PrinterFault::Full},
      {dir.string(), pc::PrinterFault::IsDirectory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Sink sink(c.path);
    EXPECT_EQ(sink.host.PrinterWrite("eins\r\n", 0), -1);
    EXPECT_EQ(sink.host.LastPrint().fault, c.fault);
  }
  EXPECT_EQ(Sink((dir / "missing" / "lpt1.prn").string()).host.LastPrint().name, "lpt1.prn");

  struct sigaction deadly {};
  deadly.sa_handler = SIG_DFL;
  struct sigaction before {};
  ::sigaction(SIGPIPE, &deadly, &before);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Sink sink(fifo.string());
  EXPECT_EQ(sink.host.PrinterWrite("eins\r\n", 0), 6);
  ::close(reader);
  EXPECT_EQ(sink.host.PrinterWrite("zwei\r\n", 0), -1);
  EXPECT_EQ(sink.host.LastPrint().fault, pc::PrinterFault::NoReader);
  ::sigaction(SIGPIPE, &before, nullptr);
  fs::remove_all(dir);
}

// "|command": the print is the command's input, through the shell; the command's end tells
// how the print went.
TEST(PrinterSink, ACommandTakesThePrintAsItsInput) {
  const fs::path dir = FreshDir();
  const std::string out = (dir / "out").string();
  // More than a pipe holds, so that a command that stops reading stops the writes too.
  const std::string page(200000, 'x');
  struct sigaction deadly {};
  deadly.sa_handler = SIG_DFL;
  struct sigaction before {};
  ::sigaction(SIGPIPE, &deadly, &before);
  const struct {
    std::string setting;
    std::string bytes;
    pc::PrinterFault fault;
    int status;
  } cases[] = {
      {"| cat > '" + out + "'", page, pc::PrinterFault::None, 0},
      {"|cat > /dev/null; exit 3", "eins\r\n", pc::PrinterFault::CommandFailed, 3},
      {"|kill -9 $$", "eins\r\n", pc::PrinterFault::CommandFailed, 128 + SIGKILL},
      {"|kal-no-such-command", "eins\r\n", pc::PrinterFault::NoCommand, 0},
      {"|", "eins\r\n", pc::PrinterFault::NoCommand, 0},
      {"|true", "eins\r\n", pc::PrinterFault::CommandEnded, 0},
      {"|head -c 10 > /dev/null", page, pc::PrinterFault::CommandEnded, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    Sink sink(c.setting);
    std::size_t done = 0;
    int end = 0;
    for (int look = 0; look < 200 && end == 0; ++look) {
      const std::int64_t taken =
          sink.host.PrinterWrite(std::string_view(c.bytes).substr(done), 50000);
      if (taken < 0) {
        end = -1;
        break;
      }
      done += static_cast<std::size_t>(taken);
      if (done == c.bytes.size()) end = sink.host.PrinterEnd(50000);
    }
    EXPECT_EQ(end, c.fault == pc::PrinterFault::None ? 1 : -1);
    EXPECT_EQ(sink.host.LastPrint().fault, c.fault);
    EXPECT_EQ(sink.host.LastPrint().status, c.status);
    EXPECT_FALSE(sink.host.LastPrint().intoFile);
  }
  EXPECT_EQ(Read(out), page);
  EXPECT_EQ(Sink("|  lp -d office ").host.LastPrint().name, "lp -d office");
  ::sigaction(SIGPIPE, &before, nullptr);
  fs::remove_all(dir);
}

// A command that takes nothing, or does not end, is ended with the print when it is given up.
TEST(PrinterSink, AGivenUpPrintEndsItsCommand) {
  const fs::path dir = FreshDir();
  const fs::path pidFile = dir / "pid";
  for (const std::string tail : {"exec sleep 30", "cat > /dev/null; sleep 30"}) {
    SCOPED_TRACE(tail);
    Sink sink("|echo $$ > '" + pidFile.string() + "'; " + tail);
    const std::string lots(1 << 20, 'x');
    const std::int64_t taken = sink.host.PrinterWrite(lots, 20000);
    ASSERT_GE(taken, 0);
    if (taken == static_cast<std::int64_t>(lots.size())) {
      EXPECT_EQ(sink.host.PrinterEnd(20000), 0) << "still at work";
    }
    for (int i = 0; i < 500 && Read(pidFile).empty(); ++i) ::usleep(10000);
    const pid_t pid = std::stoi(Read(pidFile));
    sink.host.PrinterDrop();
    EXPECT_NE(::kill(pid, 0), 0) << "the command is gone and reaped";
    fs::remove(pidFile);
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
    EXPECT_EQ(sink.host.LastPrint().fault, pc::PrinterFault::NotOwn);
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
