// In-process micro-benchmark: the file reader headless on a document of 100,000 lines (about
// 8 MB), with no process start, no terminal and no frame: the time to the first page side by
// side with `wc -l`, a search through the whole document side by side with `grep -c -i`, both
// on the same file in the same run. What a user waits for is measured by bench_program.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "documents/file_reader.h"
#include "documents/word_search.h"
#include "state/program_state.h"
#include "tests/support/ui_state.h"
#include "zebmenu/host/headless/headless_host.h"

using namespace zeb;

extern char** environ;

namespace {

constexpr int kLines = 100000;
const char* const kAbsentWord = "nirgendwo";

struct Document {
  std::string dir;
  std::string path;
  std::uintmax_t size = 0;

  Document() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kal_reader_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    path = dir + "/HANDBUCH.TXT";
    std::ofstream out(path, std::ios::binary);
    const std::string words[] = {"Satz",  "Farbe",  "Fenster", "Men\x81", "Schatten",
                                 "Datei", "Rahmen", "Taste",   "Maus",    "Zeile"};
    for (int k = 1; k <= kLines; ++k) {
      std::string line = k % 25 == 0 ? "\x02\x4f-" : "";  // a ruled line now and then
      while (line.size() < 76) line += words[(k * 7 + line.size()) % 10] + " ";
      out << line << "\r\n";
    }
    out.close();
    size = std::filesystem::file_size(path);
  }
  ~Document() { std::filesystem::remove_all(dir); }
};

const Document& TheDocument() {
  static const Document document;
  return document;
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

// Opens the document in the reader and returns once its first page is drawn: the reader
// then waits for a key, which the empty script ends.
void OpenInReader(const std::string& path) {
  PrepareUiState();
  zeb::Ui.MenuChoice = "ANLEITUNG        HANDBUCH.TXT";
  try {
    FileReader(path);
  } catch (const host::ScriptEnded&) {
  }
}

void BM_WcLines(benchmark::State& state) {
  const Document& document = TheDocument();
  for (auto _ : state) Run({"wc", "-l", document.path});
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size));
}

void BM_ReaderFirstPage(benchmark::State& state) {
  const Document& document = TheDocument();
  host::HeadlessPc pc;
  for (auto _ : state) OpenInReader(document.path);
  state.counters["lines"] = static_cast<double>(S.ReaderLines.Count());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size));
}

void BM_GrepCountIgnoringCase(benchmark::State& state) {
  const Document& document = TheDocument();
  for (auto _ : state) Run({"grep", "-c", "-i", kAbsentWord, document.path});
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size));
}

// A word that no line holds: the search reads every line up to the end of the document.
void BM_SearchWholeDocument(benchmark::State& state) {
  const Document& document = TheDocument();
  host::HeadlessPc pc;
  OpenInReader(document.path);
  std::string word = kAbsentWord;
  ToSearchCapitals(word);
  const int readerLevel = zeb::Ui.WindowDepth;
  for (auto _ : state) {
    zeb::Ui.WindowDepth = readerLevel;
    S.CurrentLine = 1;
    S.SearchWords[1] = word;
    try {
      SearchOn();  // ends in the question at the end of the document
    } catch (const host::ScriptEnded&) {
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size));
}

BENCHMARK(BM_WcLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepCountIgnoringCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWholeDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const Document& document = TheDocument();
  std::printf("document: %d lines, %.1f MB\n", kLines,
              static_cast<double>(document.size) / (1024.0 * 1024.0));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
