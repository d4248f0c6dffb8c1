// The whole program on the emulated PC, in a program directory of its own, driven by a script
// of keys into which a test puts looks of its own. A look runs at the moment the program
// waits for its next key: it can read the screen and the program's state, change the files
// around the program, and add to the script, so that one run can go through thousands of
// steps and check each of them.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "shell/program.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/host/posix/posix_file_system.h"
#include "zebmenu/pc/host_port.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"

namespace reliability {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A whole row of the emulated screen, as the PC's bytes.
inline std::string ScreenRow(int row) {
  std::string text;
  for (int c = 0; c < 80; ++c) text += static_cast<char>(zeb::pc::M().video.At(row - 1, c).ch);
  return text;
}

// The file reader's line counter, "Satz: n/count", from its place on the first row.
inline std::string ReaderCounter() {
  return ScreenRow(1).substr(64, 15);
}

inline void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ProbeHost final : public zeb::pc::HostPort {
 public:
  using Look = std::function<void()>;

  ProbeHost& Key(zeb::pc::Key key) {
    steps_.emplace_back(key);
    return *this;
  }
  ProbeHost& Keys(std::initializer_list<zeb::pc::Key> keys) {
    for (const zeb::pc::Key key : keys) Key(key);
    return *this;
  }
  // Each character as typed on a US keyboard.
  ProbeHost& Type(std::string_view text) {
    for (const char c : text) Key(zeb::pc::keys::Typed(static_cast<std::uint8_t>(c)));
    return *this;
  }
  ProbeHost& Repeat(zeb::pc::Key key, int times) {
    for (int i = 0; i < times; ++i) Key(key);
    return *this;
  }
  // Runs when the program next waits for a key, before the key after it arrives.
  ProbeHost& Then(Look look) {
    steps_.emplace_back(std::move(look));
    return *this;
  }

  const std::string& printed() const { return printed_; }

  // zeb::pc::HostPort
  void WaitForInput(zeb::pc::Machine& machine, std::int64_t timeoutMicros) override {
    for (;;) {
      if (steps_.empty()) throw zeb::host::ScriptEnded{};
      Step step = std::move(steps_.front());
      steps_.pop_front();
      if (Look* look = std::get_if<Look>(&step)) {
        (*look)();
        continue;
      }
      machine.keyboard.Push(std::get<zeb::pc::Key>(step));
      // A key arrives a moment after the wait began, never beyond its limit.
      now_ += timeoutMicros >= 0 && timeoutMicros < 1000 ? timeoutMicros : 1000;
      return;
    }
  }
  void Sleep(zeb::pc::Machine&, std::int64_t micros) override {
    if (micros > 0) now_ += micros;
  }
  std::int64_t NowMicros() override { return now_; }
  zeb::pc::Date Today() override { return zeb::pc::Date{2026, 12, 22, 2}; }
  void Beep(zeb::pc::Machine& machine, int, std::int64_t micros) override {
    Sleep(machine, micros);
  }
  std::int64_t PrinterWrite(std::string_view bytes, std::int64_t) override {
    printed_.append(bytes);
    return static_cast<std::int64_t>(bytes.size());
  }
  void ShowScreen(zeb::pc::Machine&) override {}
  void ConsoleWrite(std::string_view, int) override {}

 private:
  using Step = std::variant<zeb::pc::Key, Look>;
  std::deque<Step> steps_;
  std::string printed_;
  std::int64_t now_ = 0;
};

class ProbeRun {
 public:
  // A fresh program directory: the delivered data file, marked as not the first start, and
  // the delivered documents if asked for.
  explicit ProbeRun(bool withDocuments = false) {
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("kal-rel-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(KALIDORO_PROGRAM_DIR)) {
      const std::string name = entry.path().filename().string();
      const bool document = entry.path().extension() == ".TXT";
      if (name == "KALIDORO.ZEB" || (withDocuments && document)) {
        fs::copy_file(entry.path(), dir_ / name);
      }
    }
    std::string zeb = ReadBytes(dir_ / "KALIDORO.ZEB");
    zeb[0] = 0;
    WriteBytes(dir_ / "KALIDORO.ZEB", zeb);
  }
  ~ProbeRun() {
    scope_.reset();
    machine_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  ProbeRun(const ProbeRun&) = delete;
  ProbeRun& operator=(const ProbeRun&) = delete;

  const fs::path& dir() const { return dir_; }
  ProbeHost& host() { return host_; }

  // Runs the program from its directory, with files as its file system if given: true when
  // it ended, false when it waited for a key with the script used up.
  bool Start(const std::string& tail = "", zeb::pc::FileSystem* files = nullptr) {
    zeb::pc::MachineConfig config;
    config.exeHostPath = (dir_ / "KALIDORO.EXE").string();
    config.currentHostDir = dir_.string();
    config.commandTail = tail;
    scope_.reset();
    machine_.reset();
    machine_ = std::make_unique<zeb::pc::Machine>(host_, files ? *files : files_, config);
    scope_ = std::make_unique<zeb::pc::MachineScope>(*machine_);
    try {
      RunProgram();
      return true;
    } catch (const zeb::host::ScriptEnded&) {
      return false;
    }
  }

 private:
  fs::path dir_;
  ProbeHost host_;
  zeb::host::PosixFileSystem files_;
  std::unique_ptr<zeb::pc::Machine> machine_;
  std::unique_ptr<zeb::pc::MachineScope> scope_;
};

}  // namespace reliability
