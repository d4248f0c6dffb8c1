// In-process micro-benchmark: the line table and the search on a document of a million lines
// (about 74 MB), plain and with every line run-length coded, with no process start, no terminal
// and no frame: the line count side by side with `wc -l`, a search for an absent word through
// the open document side by side with `grep -c -i`, all on the same files in the same run.
// What a user waits for is measured by bench_program.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "documents/word_matcher.h"
#include "documents/word_search.h"
#include "state/line_table.h"

extern char** environ;

namespace {

constexpr int kLines = 1000000;
const char* const kAbsentWord = "nirgendwo";

struct Document {
  std::string dir;
  std::string plain;
  std::string coded;
  std::uintmax_t size = 0;

  Document() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kal_reader_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    plain = dir + "/plain.txt";
    coded = dir + "/coded.txt";
    std::ofstream plainOut(plain, std::ios::binary);
    std::ofstream codedOut(coded, std::ios::binary);
    const std::string words[] = {"Satz",  "Farbe",  "Fenster", "Men\x81", "Schatten",
                                 "Datei", "Rahmen", "Taste",   "Maus",    "Zeile"};
    for (int k = 1; k <= kLines; ++k) {
      std::string line;
      while (line.size() < 70) line += words[(k * 7 + line.size()) % 10] + " ";
      plainOut << line << "\r\n";
      codedOut << "\x04 " << line << "\r\n";  // an indent of four blanks
    }
    plainOut.close();
    codedOut.close();
    size = std::filesystem::file_size(plain);
  }
  ~Document() { std::filesystem::remove_all(dir); }
};

const Document& TheDocument() {
  static const Document document;
  return document;
}

// The document's bytes as the reader takes them: read where they are wanted.
class FileSource final : public ByteSource {
 public:
  explicit FileSource(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY)) {
    if (fd_ < 0) std::abort();
  }
  ~FileSource() override { ::close(fd_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  std::int64_t ReadAt(std::int64_t offset, char* buffer, std::int64_t count) override {
    const ssize_t got = ::pread(fd_, buffer, static_cast<std::size_t>(count), offset);
    return got < 0 ? -errno : got;
  }

 private:
  int fd_;
};

void Open(LineTable& table, const std::string& path) {
  table.Open(std::make_unique<FileSource>(path),
             static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// Runs a command with its output thrown away, as a user would run it in a shell.
void Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

const std::string& PathOf(const benchmark::State& state) {
  return state.range(0) == 0 ? TheDocument().plain : TheDocument().coded;
}

void BM_WcLines(benchmark::State& state) {
  for (auto _ : state) Run({"wc", "-l", PathOf(state)});
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheDocument().size));
}

// Opening and counting every line, as the reader does while it waits for keys.
void BM_LineCount(benchmark::State& state) {
  std::int64_t lines = 0;
  for (auto _ : state) {
    LineTable table;
    Open(table, PathOf(state));
    lines = table.Count();
  }
  if (lines != kLines) state.SkipWithError("the document's lines were not all counted");
  state.counters["lines"] = static_cast<double>(lines);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheDocument().size));
}

void BM_GrepCountIgnoringCase(benchmark::State& state) {
  for (auto _ : state) Run({"grep", "-c", "-i", kAbsentWord, PathOf(state)});
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheDocument().size));
}

// A word that no line holds: the search reads every line up to the end of the open document.
void BM_SearchAbsentWord(benchmark::State& state) {
  LineTable table;
  Open(table, PathOf(state));
  if (table.Count() != kLines) state.SkipWithError("the document has not its lines");
  std::string word = kAbsentWord;
  ToSearchCapitals(word);
  const WordMatcher matcher({word});
  std::int64_t hit = 0;
  for (auto _ : state) hit = matcher.NextHit(table, 1);
  if (hit != 0) state.SkipWithError("an absent word was found");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheDocument().size));
}

// Argument 0: plain lines; 1: coded lines.
BENCHMARK(BM_WcLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LineCount)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepCountIgnoringCase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchAbsentWord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The yardsticks compare bytes, as the program does: grep -i in the C locale.
  ::setenv("LC_ALL", "C", 1);
  const Document& document = TheDocument();
  std::printf("documents: %d lines, %.1f MB plain (0) and coded (1)\n", kLines,
              static_cast<double>(document.size) / (1024.0 * 1024.0));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
