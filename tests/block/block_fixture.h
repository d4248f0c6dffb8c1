// A fresh run on a headless PC whose current directory is a temporary folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "host/headless/headless_host.h"
#include "state/program_state.h"

namespace block_test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kal_block_XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void WriteHostFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ASSERT_FALSE(dir.path().empty());
    StartPc(pc::Adapter::Vga);
  }
  void TearDown() override {
    pcPtr.reset();
    ResetProgramState();
  }
  void StartPc(pc::Adapter adapter, const std::string& commandTail = "") {
    pcPtr.reset();
    pc::MachineConfig config;
    config.adapter = adapter;
    config.exeHostPath = dir / "KALIDORO.EXE";
    config.currentHostDir = dir.path();
    config.commandTail = commandTail;
    pcPtr = std::make_unique<host::HeadlessPc>(config);
  }
  // The DOS name of a file in the temporary folder.
  std::string DosName(const std::string& name) const {
    return pcPtr->machine.dos.ToDosPath(dir / name);
  }

  TempDir dir;
  std::unique_ptr<host::HeadlessPc> pcPtr;
};

}  // namespace block_test
