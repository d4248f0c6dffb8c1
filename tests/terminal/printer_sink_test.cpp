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

#include "host/terminal/terminal.h"
#include "host/terminal/terminal_host.h"

namespace {

namespace fs = std::filesystem;

struct Sink {
  explicit Sink(const std::string& path)
      : host(terminal, host::term::ColourDepth::Palette256, path) {}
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
  EXPECT_TRUE(sink.host.PrinterWrite("eins\r\n"));
  EXPECT_TRUE(sink.host.PrinterWrite("\f\r\n"));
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
    EXPECT_FALSE(sink.host.PrinterWrite("eins\r\n"));
  }
  fs::remove_all(dir);
}

}  // namespace
