// In-process micro-benchmark: the marker search through the emulated DOS, side by side with one
// memmem over the same file held in memory: the search must run at about memory speed with its
// small buffer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "installer/attribute_block.h"
#include "installer/built_in_block.h"
#include "state/program_state.h"
#include "zebmenu/host/headless/headless_host.h"

using namespace zeb;

namespace {

// Builds one 256 MiB file of random bytes with a marker near its end, then times two searches for
// that marker: FindInFile on the file on disk and memmem on the same bytes in memory. The
// benchmarks share one BenchFile, made on the first call of File() ahead of the timing loops, so
// its set-up is not measured. The two single benchmarks check the offset found; the side-by-side
// one only adds up times.
constexpr std::size_t kFileSize = std::size_t{256} << 20;
constexpr std::size_t kMarkerOffset = kFileSize - 1000;

struct BenchFile {
  std::string dir;
  std::string path;
  std::string marker;
  std::string bytes;  // the whole file, for memmem

  BenchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kal_bench_XXXXXX").string();
    // mkdtemp writes the unique name over the X characters, so pattern holds the real directory
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    path = dir + "/TARGET.EXE";
    marker = OwnStoredBlock().substr(0, kMarkerLength);
    bytes.resize(kFileSize);
    // The fixed seed gives the same bytes on every run, which keeps results comparable.
    std::mt19937_64 random(42);
    for (std::size_t i = 0; i + 8 <= kFileSize; i += 8) {
      const std::uint64_t word = random();
      std::memcpy(bytes.data() + i, &word, 8);
    }
    bytes.replace(kMarkerOffset, marker.size(), marker);
    // The first hit must be the planted one: a chance match further forward would end both
    // searches early while the full size is still counted.
    if (memmem(bytes.data(), bytes.size(), marker.data(), marker.size()) !=
        bytes.data() + kMarkerOffset) {
      std::abort();  // the random part happens to hold the marker
    }
    // The stream is a temporary, closed at the end of this statement, so the file is written out
    // before a search opens it.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
  }
  ~BenchFile() { std::filesystem::remove_all(dir); }
};

BenchFile& File() {
  static BenchFile file;
  return file;
}

std::int32_t SearchThroughDos(host::HeadlessPc&, const BenchFile& file) {
  // Zero differs from kMarkerOffset, so a search that leaves position untouched fails the caller's
  // check.
  std::int32_t position = 0;
  FindInFile("TARGET.EXE", file.marker, position);
  return position;
}

std::size_t SearchInMemory(const BenchFile& file) {
  // The constructor has already found the marker in these bytes, so hit is not null.
  const void* hit =
      memmem(file.bytes.data(), file.bytes.size(), file.marker.data(), file.marker.size());
  return static_cast<std::size_t>(static_cast<const char*>(hit) - file.bytes.data());
}

pc::MachineConfig Config(const BenchFile& file) {
  pc::MachineConfig config;
  // The bare name TARGET.EXE is looked up from here, so this must be the directory that holds the
  // file.
  config.currentHostDir = file.dir;
  config.exeHostPath = file.dir + "/PROG.EXE";
  return config;
}

void BM_FindInFile(benchmark::State& state) {
  const BenchFile& file = File();
  ResetProgramState();
  host::HeadlessPc machine(Config(file));
  for (auto _ : state) {
    const std::int32_t position = SearchThroughDos(machine, file);
    if (position != static_cast<std::int32_t>(kMarkerOffset)) state.SkipWithError("wrong");
    benchmark::DoNotOptimize(position);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

void BM_MemmemInMemory(benchmark::State& state) {
  const BenchFile& file = File();
  for (auto _ : state) {
    const std::size_t at = SearchInMemory(file);
    if (at != kMarkerOffset) state.SkipWithError("wrong");
    benchmark::DoNotOptimize(at);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

// Both in turn in every iteration, so that both see the same machine state; the ratio is
// FindInFile's speed as a share of memmem's.
void BM_SideBySide(benchmark::State& state) {
  const BenchFile& file = File();
  ResetProgramState();
  host::HeadlessPc machine(Config(file));
  using Clock = std::chrono::steady_clock;
  // The braces matter: without them the durations would start with indeterminate values.
  Clock::duration dos{}, memory{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(SearchThroughDos(machine, file));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(SearchInMemory(file));
    const auto t2 = Clock::now();
    dos += t1 - t0;
    memory += t2 - t1;
  }
  const double bytes = static_cast<double>(state.iterations()) * kFileSize;
  const double dosSeconds = std::chrono::duration<double>(dos).count();
  const double memorySeconds = std::chrono::duration<double>(memory).count();
  state.counters["find_GBps"] = bytes / dosSeconds / 1e9;
  state.counters["memmem_GBps"] = bytes / memorySeconds / 1e9;
  // Both sides cover equal bytes, so the times alone suffice: 20 ms for memmem against 25 ms gives
  // 0.8.
  state.counters["ratio"] = memorySeconds / dosSeconds;
}

}  // namespace

BENCHMARK(BM_FindInFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemmemInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
