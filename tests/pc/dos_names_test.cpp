// Names on drive C: are the host's bytes: what the DOS view shows with "?" is still the file it
// was shown for, a typed name is matched exactly first, and no lossy or case-blind form picks
// one file of several.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/dos.h"

using namespace zeb;

namespace {

namespace fs = std::filesystem;

// Directories whose names code page 437 shows alike, each holding a DEMO.EXE that says
// which one it is.
const std::vector<std::string> kLookAlikes = {
    "文档",   "下载",   "??",  // Chinese, and a name that is really "??"
    "проба1", "папка1",        // Cyrillic
    "αβ",     "γδ",            // Greek letters code page 437 lacks, "?" each
    "\xe4x",  "\xf6x",         // Latin-1 bytes, not UTF-8
    "a\\b",                    // a backslash in a name
};

class DosNames : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kal-names-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const std::string& name : kLookAlikes) Put(name + "/DEMO.EXE");
    Put("a/b/DEMO.EXE");
    Put("Tools/Prog.exe");
    Put("Twice/x");
    Put("TWICE/x");
    Put("a/T.EXE");
    Put("T.EXE");
    fs::create_directory_symlink(root_ / "a" / "b", root_ / "link");
  }
  void TearDown() override { fs::remove_all(root_); }

  // A file whose bytes are its own name under root_.
  void Put(const std::string& relative) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << relative;
  }
  std::string Root() const { return root_.string(); }

  // What the DOS view opens for a name, started in cwd: the file's own text, or the error.
  static std::string Opened(pc::Dos& dos, const std::string& name) {
    const int handle = dos.Open(name, pc::FileAccess::Read, false);
    if (handle < 0) return "error " + std::to_string(-handle);
    std::string text(256, '\0');
    text.resize(static_cast<std::size_t>(dos.Read(handle, text.data(), 256)));
    dos.Close(handle);
    return text;
  }

  std::string OpenedFrom(const std::string& cwd, const std::string& name) {
    pc::MachineConfig config;
    config.currentHostDir = Root() + (cwd.empty() ? "" : "/" + cwd);
    config.exeHostPath = Root() + "/KALIDORO.EXE";
    host::HeadlessPc pc(config);
    return Opened(pc.machine.dos, name);
  }

  fs::path root_;
};

TEST_F(DosNames, TheCurrentDirectoryAsShownIsTheOneItWasShownFor) {
  for (const std::string& name : kLookAlikes) {
    pc::MachineConfig config;
    config.currentHostDir = Root() + "/" + name;
    host::HeadlessPc pc(config);
    pc::Dos& dos = pc.machine.dos;
    // The prompt offers the current directory so; the user adds the program's name.
    const std::string kept = dos.CurrentDrive() + dos.CurrentDir() + "\\DEMO.EXE";
    EXPECT_EQ(Opened(dos, kept), name + "/DEMO.EXE") << kept;
    // Up and down the same way again: still that directory.
    const std::string back =
        dos.CurrentDrive() + dos.CurrentDir() + "\\..\\" + pc::Utf8ToCp437(name) + "\\DEMO.EXE";
    EXPECT_EQ(Opened(dos, back), name + "/DEMO.EXE") << back;
    EXPECT_EQ(Opened(dos, "DEMO.EXE"), name + "/DEMO.EXE");
  }
}

TEST_F(DosNames, ATypedNameIsExactFirstAndNoQuestionMarkOrCaseBlindMatchPicksOneOfSeveral) {
  const std::string top = "C:" + Root();
  struct Case {
    std::string cwd;
    std::string typed;
    std::string opened;
  };
  const std::vector<Case> cases = {
      // What "?" shows is never the file: only a name that is "?" itself.
      {"", "??\\DEMO.EXE",
       "?"
       "?/DEMO.EXE"},
      {"", "?????1\\DEMO.EXE", "error 2"},
      {"", "?x\\DEMO.EXE", "error 2"},
      // A backslash typed is a separator; the directory "a\b" is only reached as shown.
      {"", "a\\b\\DEMO.EXE", "a/b/DEMO.EXE"},
      // Capitals as a DOS user types them, where exactly one entry fits.
      {"", "TOOLS\\PROG.EXE", "Tools/Prog.exe"},
      {"", "twice\\x", "error 87"},
      {"", "TWICE\\x", "TWICE/x"},
      {"", "Twice\\x", "Twice/x"},
      // ".." after a link is the kernel's: beside the link's target.
      {"", "link\\..\\T.EXE", "a/T.EXE"},
      {"", top + "\\link\\..\\T.EXE", "a/T.EXE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpenedFrom(c.cwd, c.typed), c.opened) << c.cwd << " " << c.typed;
  }
}

TEST_F(DosNames, AHostNameIsTakenByItsBytes) {
  pc::MachineConfig config;
  config.currentHostDir = Root();
  host::HeadlessPc pc(config);
  pc::Dos& dos = pc.machine.dos;
  for (const std::string& name : kLookAlikes) {
    EXPECT_EQ(Opened(dos, dos.HostName(name + "/DEMO.EXE")), name + "/DEMO.EXE") << name;
  }
  EXPECT_EQ(Opened(dos, dos.HostName("link/../T.EXE")), "a/T.EXE");
  EXPECT_EQ(Opened(dos, dos.HostName("tools/Prog.exe")), "error 2") << "no case-blind match";
  EXPECT_EQ(Opened(dos, dos.HostName(Root() + "/Tools/Prog.exe")), "Tools/Prog.exe");
  EXPECT_EQ(pc::Dos::HostPathOf(dos.HostName("x")), Root() + "/x");
  EXPECT_FALSE(pc::Dos::HostPathOf("C:\\x"));
  EXPECT_EQ(dos.HostName(""), "");
}

TEST_F(DosNames, MatchesListExactEntriesFirstAndNeverALossyOne) {
  Put("p/PRIV");
  Put("p/Prog.exe");
  Put("p/pr文");
  Put("p/prog");
  pc::MachineConfig config;
  host::HeadlessPc pc(config);
  const pc::Dos& dos = pc.machine.dos;
  const std::string dir = Root() + "/p";
  using M = pc::Dos::NameMatch;
  EXPECT_EQ(dos.Matches(dir, "PROG.EXE"), std::vector<std::string>{"Prog.exe"});
  EXPECT_EQ(dos.Matches(dir, "prog"), std::vector<std::string>{"prog"});
  EXPECT_EQ(dos.Matches(dir, "PROG"), std::vector<std::string>{"prog"});
  EXPECT_EQ(dos.Matches(dir, "pr?"), std::vector<std::string>{});
  EXPECT_EQ(dos.Matches(dir, "PR", M::Start),
            (std::vector<std::string>{"PRIV", "Prog.exe", "prog"}));
  EXPECT_EQ(dos.Matches(dir, "pr", M::Start),
            (std::vector<std::string>{"prog", "pr文", "PRIV", "Prog.exe"}));
}

}  // namespace
