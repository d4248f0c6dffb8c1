// Runs the whole program headless from a copy of the built program directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "shell/program.h"
#include "zebmenu/host/headless/headless_host.h"

class ProgramRun {
 public:
  // A fresh program directory holding a copy of the delivered data file (or none).
  explicit ProgramRun(bool withDataFile = true) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("kal-run-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    if (withDataFile) {
      std::filesystem::copy_file(std::filesystem::path(KALIDORO_PROGRAM_DIR) / "KALIDORO.ZEB",
                                 zeb());
    }
  }
  ~ProgramRun() { std::filesystem::remove_all(dir_); }

  std::filesystem::path zeb() const { return dir_ / "KALIDORO.ZEB"; }
  std::filesystem::path dir() const { return dir_; }

  std::string ReadZeb() const {
    std::ifstream in(zeb(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteZeb(const std::string& bytes) const {
    std::ofstream(zeb(), std::ios::binary | std::ios::trunc) << bytes;
  }
  // The delivered file marks a first start, which opens the information menu; most tests
  // want the plain start screen.
  ProgramRun& NotFirstStart() {
    std::string bytes = ReadZeb();
    bytes[0] = 0;
    WriteZeb(bytes);
    return *this;
  }

  // Starts the program; it runs until it ends (true) or waits with the script used up (false).
  bool Start(zeb::pc::MachineConfig config = {}) {
    config.exeHostPath = (dir_ / "KALIDORO.EXE").string();
    config.currentHostDir = dir_.string();
    pc_.reset();  // one machine at a time: scopes nest
    pc_ = std::make_unique<zeb::host::HeadlessPc>(config);
    script_(pc_->host);
    try {
      exitStatus_ = RunProgram();
      return true;
    } catch (const zeb::host::ScriptEnded&) {
      return false;
    }
  }

  // The keys and clicks to give the program, set before Start.
  template <typename F>
  ProgramRun& Script(F f) {
    script_ = f;
    return *this;
  }

  zeb::host::HeadlessPc& pc() { return *pc_; }
  int exitStatus() const { return exitStatus_; }

 private:
  std::filesystem::path dir_;
  std::function<void(zeb::host::HeadlessHost&)> script_ = [](zeb::host::HeadlessHost&) {};
  std::unique_ptr<zeb::host::HeadlessPc> pc_;
  int exitStatus_ = -1;
};
