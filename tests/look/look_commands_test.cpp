// --show, --apply and --copy on a headless PC whose program directory is a temporary folder
// with the delivered data file: what they print, what they write, and what they refuse.
#include "shell/look_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "installer/look_file.h"
#include "tests/block/block_fixture.h"
#include "tests/block/running_copy.h"
#include "zebmenu/host/headless/headless_host.h"
#include "zebmenu/pc/machine.h"

using namespace zeb;

namespace {

using block_test::ReadHostFile;
using block_test::WriteHostFile;

using block_test::kMarker;

// The default block of the delivered data file, after its marker.
const std::string kDefaults =
    "\x01\x30\x3f\x30\x34\x1f\x38"
    "\x02\x1b\x1e\x1f\x1e\x30\x17"
    "\x01\x70\x7f\x70\x74\x2f\x78"
    "\x04\x3f\x3e\x30\x31\x1f\x38"
    "\x03\x5f\x5e\x5f\x5e\x70\x57"
    "\x01\x70\x0f\x70\x7f\x0f\x07"
    "\x04\x02\x08";

// A configured block: byte n (from 1) holds n but the frame styles, 9 for the menu bar and
// one less for each level after it; the shadow 3, 1 and 128.
std::string Configured() {
  std::string block = kMarker;
  // Positions 9 to 50 are six levels of seven bytes, each led by its frame style. Position 16 gets
  // 9 - 7 / 7 = 8 and position 17 simply holds 17, so a byte read or written at the wrong place
  // shows up as a wrong number.
  for (int n = 9; n <= 50; ++n) block += static_cast<char>((n - 9) % 7 == 0 ? 9 - (n - 9) / 7 : n);
  return block + "\x03\x01\x80";
}

// The 45 '@' bytes after the marker are what a block holds before it was ever configured: the
// commands take the data file's defaults for it instead of the bytes themselves.
std::string Unconfigured() {
  return kMarker + std::string(45, '@');
}

// An executable with its block somewhere inside.
std::string ProgramWith(const std::string& block) {
  // The block starts at offset 502 and 300 bytes follow it. Comparing whole files therefore also
  // catches a write before or past the block.
  return "MZ" + std::string(500, '\x90') + block + std::string(300, '\xCC');
}

// The real file system, but writing refused to some files, as it is to a file without write
// permission, and some reported in use, as a running program is.
class GuardedFiles final : public block_test::FileSystemOverPosix {
 public:
  int Open(const std::string& path, pc::FileAccess access, bool create) override {
    // Opening to read still succeeds, so a command can find the block and fails only when it wants
    // to write. The error goes back as a negative number.
    if (access != pc::FileAccess::Read && readOnly.count(path) != 0) return -pc::kErrAccessDenied;
    return FileSystemOverPosix::Open(path, access, create);
  }
  // Compared as plain strings with the path given to Open, so a test enters the full path under
  // dir.
  std::set<std::string> readOnly;
};

// Each test gets a fresh folder that is both the program's directory and the current one. The
// order of the members matters: they are destroyed in reverse, so the scope goes before the
// machine it was made from, the machine before the host and files handed to it, and the folder
// last.
class LookCommands : public ::testing::Test {
 protected:
  LookCommands() {
    // The source of the defaults for blocks never configured; the test without defaults removes it
    // again.
    std::filesystem::copy_file(std::string(KALIDORO_PROGRAM_DIR) + "/KALIDORO.ZEB",
                               dir / "KALIDORO.ZEB");
    pc::MachineConfig config;
    // No file of this name is put there; the path tells the program's directory, where the data
    // file is looked for.
    config.exeHostPath = dir / "KALIDORO.EXE";
    config.currentHostDir = dir.path();
    machine = std::make_unique<pc::Machine>(host, files, config);
    scope = std::make_unique<pc::MachineScope>(*machine);
  }

  // Leaving input out stands for a standard input that could not be read, and "--apply -" then
  // reports it so.
  CommandRun Run(std::initializer_list<std::string> args,
                 const std::optional<std::string>& input = std::nullopt) {
    std::vector<const char*> argv = {"KALIDORO.EXE"};
    // The pointers lead into the caller's strings, which live until Run returns. No null pointer
    // ends the list, so the count alone bounds it.
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return RunLookCommand(static_cast<int>(argv.size()), argv.data(), input);
  }

  void Put(const std::string& name, const std::string& bytes) { WriteHostFile(dir / name, bytes); }
  std::string Get(const std::string& name) { return ReadHostFile(dir / name); }
  std::string BlockIn(const std::string& name) {
    const std::string file = Get(name);
    // 53 is the marker's 8 bytes plus the 45 of the look. Without a marker find gives npos and
    // substr throws, which fails the test.
    return file.substr(file.find(kMarker), 53);
  }

  block_test::TempDir dir;
  host::HeadlessHost host;
  GuardedFiles files;
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<pc::MachineScope> scope;
};

TEST_F(LookCommands, ShowPrintsTheBlockAndForOneNeverConfiguredTheDefaultsALoadGives) {
  Put("CONF.EXE", ProgramWith(Configured()));
  Put("NEW.EXE", ProgramWith(Unconfigured()));

  // A name without an extension finds the .EXE file, here CONF.EXE.
  const CommandRun shown = Run({"--show", "CONF"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.err, "");
  EXPECT_EQ(shown.out.rfind("# " + kMarker + "-Look 1\n\n[Menüleiste]\nRahmenart = 9\n", 0), 0u)
      << shown.out;
  EXPECT_NE(shown.out.find("\n[Ebene 1]\nRahmenart = 8\nFensterfarbe = 0x11\n"), std::string::npos);
  // The shadow is printed in decimal, 0x80 as 128, while the colours are in hex.
  EXPECT_TRUE(shown.out.ends_with("\n[Schatten]\nPosition = 3\nBreite = 1\nFarbe = 128\n"));

  const CommandRun fresh = Run({"--show", "NEW.EXE"});
  EXPECT_EQ(fresh.status, 0);
  const std::size_t secondLine = fresh.out.find('\n') + 1;
  // 26 is the length of the expected text in bytes, so the rest of that line is left open.
  EXPECT_EQ(fresh.out.substr(secondLine, 26), "# noch nicht eingestellt: ") << fresh.out;
  // The defaults, applied, are the block.
  const LookReading reading = ReadLook(fresh.out);
  ASSERT_TRUE(reading.errors.empty());
  // Applied onto Configured() and not onto the defaults, so that a field missing from the text
  // would show: it would keep Configured()'s byte.
  EXPECT_EQ(AppliedLook(reading.look, Configured()), kMarker + kDefaults);
  EXPECT_EQ(Get("NEW.EXE"), ProgramWith(Unconfigured())) << "show writes nothing";

  // A block the end of the file cuts short gets the defaults for what it lacks.
  Put("SHORT.EXE", "MZ" + Configured().substr(0, 20));
  const CommandRun cut = Run({"--show", "SHORT"});
  EXPECT_EQ(cut.status, 0);
  const LookReading cutReading = ReadLook(cut.out);
  // The 20 bytes are the marker and 12 look bytes, ending inside level 1. Those 12 stay, and the
  // other 33 come from the defaults, from index 12 on.
  EXPECT_EQ(AppliedLook(cutReading.look, Configured()),
            Configured().substr(0, 20) + kDefaults.substr(12));
  EXPECT_NE(cut.out.find("abgeschnitten"), std::string::npos);
}

TEST_F(LookCommands, ApplyWritesOnlyTheBlockAndKeepsWhatTheLookLeavesOut) {
  Put("A.EXE", ProgramWith(Configured()));
  Put("B.EXE", ProgramWith(Unconfigured()));
  Put("look.txt", "# Balken\n[Ebene 2]\nBalkenfarbe = 0x4F\n[Schatten]\nPosition = 0\n");

  const CommandRun run = Run({"--apply", "look.txt", "A", "B.EXE"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");
  std::string a = Configured();
  // Index 27 is position 28: level 2 starts at 23 and the bar colour is its sixth byte. Index 50
  // is position 51, the first byte of the shadow.
  a[27] = '\x4F';
  a[50] = 0;
  EXPECT_EQ(Get("A.EXE"), ProgramWith(a)) << "nothing but the two bytes changes";
  // Never configured: it starts from the defaults, as a load does.
  std::string b = kMarker + kDefaults;
  b[27] = '\x4F';
  b[50] = 0;
  EXPECT_EQ(Get("B.EXE"), ProgramWith(b));
}

TEST_F(LookCommands, ATargetThatCannotBeWrittenIsNamedAndTheOthersAreStillDone) {
  for (const char* name : {"ONE.EXE", "LOCKED.EXE", "TWO.EXE"})
    Put(name, ProgramWith(Configured()));
  Put("NOBLOCK.EXE", "MZ" + std::string(1000, 'x'));
  files.readOnly.insert(dir / "LOCKED.EXE");
  const std::string look = LookText(kMarker + kDefaults, kMarker);

  // The failing targets stand between two good ones, so TWO.EXE changes only if the run goes on
  // after each failure.
  const CommandRun run =
      Run({"--apply", "-", "ONE", "LOCKED", "MISSING", "NOBLOCK", "TWO.EXE"}, look);
  // One failed target is enough for status 1, although two others were written.
  EXPECT_EQ(run.status, 1);
  // The messages come in the order of the arguments and give each name with the .EXE that was
  // added.
  EXPECT_EQ(run.err,
            "Das Programm [LOCKED.EXE]: die Menüattribute wurden nicht gespeichert, es ist "
            "schreibgeschützt.\n"
            "Das Programm [MISSING.EXE] wurde nicht gefunden !!!\n"
            "Das Programm [NOBLOCK.EXE]: Keine Menüattributliste gefunden !!!\n");
  EXPECT_EQ(BlockIn("ONE.EXE"), kMarker + kDefaults);
  EXPECT_EQ(BlockIn("TWO.EXE"), kMarker + kDefaults);
  EXPECT_EQ(Get("LOCKED.EXE"), ProgramWith(Configured()));
  EXPECT_EQ(Get("NOBLOCK.EXE"), "MZ" + std::string(1000, 'x'));
  EXPECT_FALSE(std::filesystem::exists(dir / "MISSING.EXE"));
}

TEST_F(LookCommands, ALookWithErrorsIsRefusedWithItsLinesAndNothingIsWritten) {
  Put("A.EXE", ProgramWith(Configured()));
  Put("B.EXE", ProgramWith(Unconfigured()));
  Put("bad.txt", "[Menüleiste]\nTextfarbe = 0x1F\nTextfarbe = 0x2F\n[Schatten]\nBreite = 300\n");
  const CommandRun run = Run({"--apply", "bad.txt", "A", "B"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "bad.txt, Zeile 3: „Textfarbe“ in [Menüleiste] steht schon in Zeile 2\n"
            "bad.txt, Zeile 5: „300“ ist größer als 255\n"
            "Die Look-Datei hat Fehler: kein Programm wurde geändert.\n");
  EXPECT_EQ(Get("A.EXE"), ProgramWith(Configured()));
  EXPECT_EQ(Get("B.EXE"), ProgramWith(Unconfigured()));

  // Many errors: the first ten and how many more.
  std::string many = "[Ebene 1]\n";
  for (int i = 0; i < 25; ++i) many += "Unsinn\n";
  const CommandRun flood = Run({"--apply", "-", "A"}, many);
  EXPECT_EQ(flood.status, 1);
  EXPECT_NE(flood.err.find("Standardeingabe, Zeile 11: „Unsinn“"), std::string::npos);
  EXPECT_EQ(flood.err.find("Zeile 12:"), std::string::npos);
  EXPECT_NE(flood.err.find("… und 15 weitere Fehler\n"), std::string::npos);
  EXPECT_EQ(Get("A.EXE"), ProgramWith(Configured()));
}

TEST_F(LookCommands, CopyGivesEveryTargetTheSameBytes) {
  Put("FROM.EXE", ProgramWith(Configured()));
  Put("T1.EXE", ProgramWith(Unconfigured()));
  // The block lies at offset 79 here and at 502 in the source, so its place must be found in each
  // target and not taken over from the source.
  Put("T2.EXE", "MZ" + std::string(77, '\0') + Unconfigured());
  const CommandRun run = Run({"--copy", "FROM", "T1", "T2"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Get("T1.EXE"), ProgramWith(Configured()));
  EXPECT_EQ(Get("T2.EXE"), "MZ" + std::string(77, '\0') + Configured());

  // A source that cannot be read: nothing is written.
  const CommandRun none = Run({"--copy", "NOWHERE", "T1"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "Das Programm [NOWHERE.EXE] wurde nicht gefunden !!!\n");
}

TEST_F(LookCommands, ARunningTargetIsReplacedByAPatchedCopy) {
  const std::string path = dir / "BUSY.EXE";
  const RunningCopy running(path, 0755, ProgramWith(Configured()));
  // Were the file not held by a running program, it could be written in place, and the test would
  // show nothing about replacing it.
  ASSERT_TRUE(running.Busy());
  // Read back from the disk, so that the expectation holds whatever the running copy has around
  // its block.
  const std::string before = ReadHostFile(path);
  const CommandRun run = Run({"--apply", "-", "BUSY"}, "[Ebene 1]\nTextfarbe = 0x4E\n");
  EXPECT_EQ(run.status, 0) << run.err;
  std::string expected = before;
  // Index 18 from the marker is position 19: level 1 starts at 16 and the text colour is its
  // fourth byte.
  expected[expected.find(kMarker) + 18] = '\x4E';
  EXPECT_EQ(ReadHostFile(path), expected);
}

TEST_F(LookCommands, NamesCommandsAndInputItCannotTakeAreRefused) {
  Put("A.EXE", ProgramWith(Configured()));
  Put("prog", ProgramWith(Configured()));  // a name as given is taken as it is
  EXPECT_EQ(Run({"--show", "prog"}).status, 0);
  // A name with an extension of its own gets no .EXE added, as the message shows.
  EXPECT_EQ(Run({"--show", "prog.com"}).err, "Das Programm [prog.com] wurde nicht gefunden !!!\n");
  EXPECT_EQ(Run({"--show", ""}).err, "Das Programm [] wurde nicht gefunden !!!\n");

  struct Refusal {
    std::vector<std::string> args;
    std::optional<std::string> input;
    std::string err;
  };
  const std::string usage = "Aufruf: kalidoro --show PROGRAMM\n";
  // The input that is too big is one byte over the limit and nothing but '#', a single comment, so
  // only its size can be the reason for the refusal.
  const std::vector<Refusal> refusals = {
      {{"--show"}, {}, usage},
      {{"--show", "A", "A"}, {}, usage},
      {{"--apply", "look.txt"}, {}, usage},
      {{"--copy", "A"}, {}, usage},
      {{"--apply", "look.txt", "A"}, {}, "Die Look-Datei [look.txt] wurde nicht gefunden !!!\n"},
      {{"--apply", "-", "A"}, std::nullopt, "Die Standardeingabe ließ sich nicht lesen.\n"},
      {{"--apply", "-", "A"},
       std::string(kLookFileMost + 1, '#'),
       "Die Standardeingabe ist zu groß für eine Look-Datei (mehr als 1 MiB).\n"},
  };
  for (const Refusal& r : refusals) {
    // Built here because Run takes an initializer list, which cannot be made from a vector.
    std::vector<const char*> argv = {"KALIDORO.EXE"};
    for (const std::string& arg : r.args) argv.push_back(arg.c_str());
    const CommandRun run = RunLookCommand(static_cast<int>(argv.size()), argv.data(), r.input);
    EXPECT_EQ(run.status, 1) << r.args.size();
    // Only the start is compared, so the usage text may go on after its first line.
    EXPECT_EQ(run.err.substr(0, r.err.size()), r.err) << run.err;
  }
  // A directory is there under its name but cannot be read as a file, so the message is not the
  // one for a missing look file.
  std::filesystem::create_directory(dir / "look.dir");
  EXPECT_NE(Run({"--apply", "look.dir", "A"}).err.find("ließ sich nicht lesen"), std::string::npos);
  Put("big.txt", std::string(kLookFileMost + 1, '#'));
  EXPECT_NE(Run({"--apply", "big.txt", "A"}).err.find("zu groß"), std::string::npos);
  // Several of the refusals above name A.EXE as their target, and none may have changed it.
  EXPECT_EQ(Get("A.EXE"), ProgramWith(Configured()));
}

TEST_F(LookCommands, WithoutDefaultsANeverConfiguredTargetIsRefusedAndNoDataFileMade) {
  std::filesystem::remove(dir / "KALIDORO.ZEB");
  Put("NEW.EXE", ProgramWith(Unconfigured()));
  Put("OLD.EXE", ProgramWith(Unconfigured()));
  Put("CONF.EXE", ProgramWith(Unconfigured()));
  // This look sets all 45 fields, so nothing has to come from the missing data file.
  const CommandRun run = Run({"--apply", "-", "NEW", "CONF"}, LookText(Configured(), kMarker));
  EXPECT_EQ(run.status, 0) << "a whole look needs no defaults: " << run.err;
  // One field leaves 44 open, and a block never configured has no values of its own to keep, so
  // here the defaults are needed.
  const CommandRun partial = Run({"--apply", "-", "OLD"}, "[Ebene 1]\nTextfarbe = 1\n");
  EXPECT_EQ(partial.status, 1);
  EXPECT_EQ(partial.err, "Das Programm [OLD.EXE]: noch nicht eingestellt, und " + dir.path() +
                             "/KALIDORO.ZEB hat keine Vorgaben dafür.\n");
  EXPECT_EQ(Get("OLD.EXE"), ProgramWith(Unconfigured()));
  // Looking for the defaults must not leave a new data file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "KALIDORO.ZEB"));
}

}  // namespace
