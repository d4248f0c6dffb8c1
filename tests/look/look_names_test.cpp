// The look commands take Linux names as the kernel does, and write only into programs: names
// code page 437 shows alike are different files, a backslash is a letter, ".." after a link
// is beside its target, and a document or the data file is never patched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/look_commands.h"
#include "tests/block/block_fixture.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/host/posix/posix_file_system.h"
#include "zebmenu/pc/machine.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;
using block_test::ReadHostFile;
using block_test::WriteHostFile;

using block_test::kMarker;
const std::string kLook = "[Ebene 1]\nTextfarbe = 0x4E\n";

// An executable with a configured block at offset 100: frame style 1, colours 7, shadow off.
std::string Program() {
  std::string block = kMarker;
  for (int level = 0; level < 6; ++level) block += std::string("\x01") + std::string(6, '\x07');
  block += std::string("\x00\x02\x07", 3);
  return "MZ" + std::string(98, '\x90') + block + "tail";
}

std::string Applied() {
  std::string file = Program();
  file[100 + 18] = '\x4E';  // the text colour of level 1
  return file;
}

class LookNames : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.path().empty()); }

  // Runs the command started in cwd, with the program in program.
  CommandRun Run(const std::vector<std::string>& args, const std::string& cwd,
                 const std::string& program, const std::optional<std::string>& input = {}) {
    pc::MachineConfig config;
    config.exeHostPath = program + "/KALIDORO.EXE";
    config.currentHostDir = cwd;
    pc::Machine machine(host, files, config);
    pc::MachineScope scope(machine);
    std::vector<const char*> argv = {"KALIDORO.EXE"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return RunLookCommand(static_cast<int>(argv.size()), argv.data(), input);
  }

  // Every regular file under the folder and its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
      if (entry.is_regular_file() && !entry.is_symlink()) {
        out[fs::relative(entry.path(), dir.path()).string()] = ReadHostFile(entry.path());
      }
    }
    return out;
  }

  block_test::TempDir dir;
  host::HeadlessHost host;
  host::PosixFileSystem files;
};

TEST_F(LookNames, EachNameWritesTheFileTheKernelMeansAndNoOther) {
  const std::vector<std::string> programs = {
      "文档/DEMO.EXE", "下载/DEMO.EXE",  "проба1/DEMO.EXE", "папка1/DEMO.EXE", "αβ/DEMO.EXE",
      "γδ/DEMO.EXE",   "\xe4x/DEMO.EXE", "\xf6x/DEMO.EXE",  "sub\\X.EXE",      "sub/X.EXE",
      "a/T.EXE",       "T.EXE",          "Case/DEMO.EXE",   "case/DEMO.EXE"};
  fs::create_directories(dir.path() + "/a/b");
  fs::create_directory_symlink(dir.path() + "/a/b", dir.path() + "/link");
  struct Case {
    std::string argument;
    std::string written;  // the file that must change, under the folder
  };
  const std::vector<Case> cases = {
      {"文档/DEMO.EXE", "文档/DEMO.EXE"},
      {"下载/DEMO", "下载/DEMO.EXE"},
      {"проба1/DEMO.EXE", "проба1/DEMO.EXE"},
      {"папка1/DEMO.EXE", "папка1/DEMO.EXE"},
      {"γδ/DEMO.EXE", "γδ/DEMO.EXE"},
      {"\xf6x/DEMO.EXE", "\xf6x/DEMO.EXE"},
      {"sub\\X.EXE", "sub\\X.EXE"},
      {"link/../T.EXE", "a/T.EXE"},
      {dir.path() + "/link/../T.EXE", "a/T.EXE"},
      {"case/DEMO.EXE", "case/DEMO.EXE"},
  };
  const auto putPrograms = [&] {
    for (const std::string& name : programs) {
      fs::create_directories(fs::path(dir / name).parent_path());
      WriteHostFile(dir / name, Program());
    }
  };
  for (const Case& c : cases) {
    putPrograms();
    const CommandRun run = Run({"--apply", "-", c.argument}, dir.path(), dir.path(), kLook);
    EXPECT_EQ(run.status, 0) << c.argument << ": " << run.err;
    for (const auto& [name, bytes] : Files()) {
      EXPECT_EQ(bytes, name == c.written ? Applied() : Program()) << c.argument << ": " << name;
    }
  }

  // A name only like one that is there names nothing.
  putPrograms();
  for (const std::string missing : {"?"
                                    "?/DEMO.EXE",
                                    "CASE/DEMO.EXE", "sub/x.exe", "t.exe"}) {
    const CommandRun run = Run({"--apply", "-", missing}, dir.path(), dir.path(), kLook);
    EXPECT_EQ(run.status, 1) << missing;
    EXPECT_EQ(run.err, "Das Programm [" + missing + "] wurde nicht gefunden !!!\n");
  }
  for (const auto& [name, bytes] : Files()) EXPECT_EQ(bytes, Program()) << name;
}

// The program finds its data file by its own directory's bytes, beside a look-alike one.
TEST_F(LookNames, TheDataFileIsTheOneBesideTheProgram) {
  for (const std::string folder : {"проба1", "папка1"}) fs::create_directory(dir / folder);
  fs::copy_file(std::string(KALIDORO_PROGRAM_DIR) + "/KALIDORO.ZEB", dir / "проба1/KALIDORO.ZEB");
  WriteHostFile(dir / "NEW.EXE", "MZ" + std::string(98, '\x90') + kMarker + std::string(45, '@'));
  // The sibling has none: a partial look on a never configured program needs the defaults.
  const CommandRun run =
      Run({"--apply", "-", "NEW.EXE"}, dir.path(), dir / "проба1", std::string(kLook));
  EXPECT_EQ(run.status, 0) << run.err;
  WriteHostFile(dir / "NEW.EXE", "MZ" + std::string(98, '\x90') + kMarker + std::string(45, '@'));
  const CommandRun sibling =
      Run({"--apply", "-", "NEW.EXE"}, dir.path(), dir / "папка1", std::string(kLook));
  EXPECT_EQ(sibling.status, 1);
  EXPECT_NE(sibling.err.find(dir / "папка1/KALIDORO.ZEB hat keine Vorgaben"), std::string::npos)
      << sibling.err;
}

// "kalidoro --apply LOOK *" in the program directory: only the executables change; the
// documents, which name the program, and the data file, with its default block, stay.
TEST_F(LookNames, ApplyOverAProgramDirectoryChangesOnlyThePrograms) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(KALIDORO_PROGRAM_DIR)) {
    if (!entry.is_regular_file()) continue;
    fs::copy_file(entry.path(), dir / entry.path().filename().string());
    names.push_back(entry.path().filename().string());
  }
  ASSERT_GE(names.size(), 8u);
  const std::map<std::string, std::string> before = Files();
  std::vector<std::string> args = {"--apply", "-"};
  args.insert(args.end(), names.begin(), names.end());
  const CommandRun run = Run(args, dir.path(), dir.path(), kLook);
  EXPECT_EQ(run.status, 1) << "some could not be done";
  for (const auto& [name, bytes] : Files()) {
    const bool program = name.ends_with(".EXE");
    EXPECT_EQ(bytes != before.at(name), program) << name;
    if (!program && bytes.find(kMarker) != std::string::npos) {
      EXPECT_NE(run.err.find("[" + name + "]: Keine Menüattributliste gefunden !!!\n"),
                std::string::npos)
          << name << ": " << run.err;
    }
  }
}

}  // namespace
