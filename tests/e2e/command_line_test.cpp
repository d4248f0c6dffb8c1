// The command as every Linux command answers: the help and the version without a terminal and
// without touching a file; an option or a host setting it does not know refused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "tests/e2e/tmux_session.h"

namespace {

namespace fs = std::filesystem;

struct Answer {
  std::string out;
  int status = -1;
};

// The program run from a copy of the program directory, its input and output not a terminal.
Answer RunIn(const fs::path& dir, const std::string& line) {
  Answer answer;
  int status = -1;
  answer.out =
      e2e::Shell("cd " + e2e::Quote(dir.string()) + " && " + line + " </dev/null 2>&1", &status);
  answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return answer;
}

TEST(CommandLine, HelpAndVersionAnswerAndEndWithoutAFileChanged) {
  const fs::path dir = e2e::CopyProgramDir("command");
  const std::string zeb = e2e::ReadFile(dir / "KALIDORO.ZEB");

  for (const std::string args : {"--version", "-V", "/M -V /50"}) {
    const Answer version = RunIn(dir, "./KALIDORO.EXE " + args);
    EXPECT_EQ(version.status, 0) << args;
    EXPECT_EQ(version.out, "ZEB-005-V12 KALIDORO.EXE VERSION 1.21\n") << args;
  }
  for (const std::string args : {"--help", "-h", "'-?'", "/M --help"}) {
    const Answer help = RunIn(dir, "./KALIDORO.EXE " + args);
    EXPECT_EQ(help.status, 0) << args;
    EXPECT_EQ(help.out.rfind("Aufruf: kalidoro [/M] [/25|/43|/50] [/F] [/X] [/B]\n", 0), 0u)
        << args << help.out;
    EXPECT_NE(help.out.find("man kalidoro"), std::string::npos) << args;
    for (const std::string variable :
         {"KAL_HOST", "KAL_ADAPTER", "KAL_PRINTER", "KAL_TEST_TEMPO"}) {
      EXPECT_NE(help.out.find(variable + " ("), std::string::npos) << variable;
    }
  }

  // The DOS switches and any other text are the program's own: here it needs a terminal first.
  for (const std::string args : {"/M /50", "-x", "-H", "DEMO", "-help"}) {
    const Answer other = RunIn(dir, "./KALIDORO.EXE " + args);
    EXPECT_EQ(other.status, 1) << args;
    EXPECT_NE(other.out.find("braucht ein Terminal"), std::string::npos) << args << other.out;
  }
  EXPECT_EQ(e2e::ReadFile(dir / "KALIDORO.ZEB"), zeb);
  EXPECT_FALSE(fs::exists(dir / "LPT1.PRN"));
  fs::remove_all(dir);
}

// A mistyped long option says what is wrong on standard error, with the help's first lines,
// and starts nothing: not even in a terminal, where the full screen would otherwise open.
TEST(CommandLine, AnUnknownLongOptionIsNamedAndStartsNothing) {
  SKIP_WITHOUT_TMUX();
  const std::string usage =
      "Aufruf: kalidoro [/M] [/25|/43|/50] [/F] [/X] [/B]\n"
      "        kalidoro --show PROGRAMM\n"
      "        kalidoro --apply LOOKDATEI|- PROGRAMM...\n"
      "        kalidoro --copy VON PROGRAMM...\n"
      "        kalidoro -h|--help | -V|--version\n";
  struct Case {
    std::string args, line;
  };
  for (const Case& c : {Case{"--shw DEMO", "kalidoro: unbekannte Option --shw"},
                        {"--bogus", "kalidoro: unbekannte Option --bogus"},
                        {"/M --versions", "kalidoro: unbekannte Option --versions"},
                        {"--", "kalidoro: unbekannte Option --"},
                        {"--bogus --help", "kalidoro: unbekannte Option --bogus"},
                        {"/50 --show DEMO", "kalidoro: --show geht nur als erstes Argument."}}) {
    // In a terminal of the right size, so that only the option can keep the program from
    // starting.
    e2e::TmuxRun run(25, 80, c.args + " 2>err.out >out.out");
    const std::string zeb = e2e::ReadFile(run.dir() / "KALIDORO.ZEB");
    run.Go();
    ASSERT_EQ(run.WaitForEnd(), "") << c.args << "\n" << run.Text();
    EXPECT_NE(run.Text().find("EXIT=2"), std::string::npos) << c.args << "\n" << run.Text();
    EXPECT_EQ(e2e::ReadFile(run.dir() / "err.out"), c.line + "\n" + usage) << c.args;
    EXPECT_EQ(e2e::ReadFile(run.dir() / "out.out"), "") << c.args;
    EXPECT_EQ(e2e::ReadFile(run.dir() / "KALIDORO.ZEB"), zeb) << c.args;
    EXPECT_FALSE(fs::exists(run.dir() / "printer.out")) << c.args;
  }
}

TEST(CommandLine, AnAdapterSettingItDoesNotKnowIsRefused) {
  const fs::path dir = e2e::CopyProgramDir("adapter");
  const std::string zeb = e2e::ReadFile(dir / "KALIDORO.ZEB");
  for (const std::string value : {"foo", "vga2", "VGA "}) {
    const Answer answer = RunIn(dir, "KAL_ADAPTER=" + e2e::Quote(value) + " ./KALIDORO.EXE");
    EXPECT_EQ(answer.status, 1) << value;
    EXPECT_EQ(answer.out,
              "KAL_ADAPTER=" + value + " ist unbekannt: erlaubt sind vga, ega, cga und mono.\n");
  }
  // Known values in any case, and an empty one, reach the program (which then wants a
  // terminal).
  for (const std::string value : {"VGA", "ega", "Cga", "mono", "mda", ""}) {
    const Answer answer = RunIn(dir, "KAL_ADAPTER=" + e2e::Quote(value) + " ./KALIDORO.EXE");
    EXPECT_NE(answer.out.find("braucht ein Terminal"), std::string::npos) << value;
  }
  const Answer host = RunIn(dir, "KAL_HOST=screen ./KALIDORO.EXE");
  EXPECT_EQ(host.status, 1);
  EXPECT_EQ(host.out, "KAL_HOST=screen ist unbekannt: erlaubt sind terminal und window.\n");
  EXPECT_EQ(e2e::ReadFile(dir / "KALIDORO.ZEB"), zeb);
  fs::remove_all(dir);
}

// The window host where no display answers ends at once with one line, as the other
// refusals do, instead of running unseen until it is killed; a build without it says so,
// whatever display there is.
TEST(CommandLine, AWindowWithoutADisplayIsRefused) {
  const fs::path dir = e2e::CopyProgramDir("nodisplay");
  const std::string zeb = e2e::ReadFile(dir / "KALIDORO.ZEB");
  const std::string noDisplay =
      "KAL_HOST=window: kein Bildschirm für ein Fenster (DISPLAY oder WAYLAND_DISPLAY fehlt oder "
      "lässt sich nicht öffnen).\n";
  const std::string notBuilt =
      "KAL_HOST=window: dieses Programm ist ohne Fenster gebaut (SDL2 fehlte).\n";
  for (const std::string display : {"env -u DISPLAY -u WAYLAND_DISPLAY", "env DISPLAY=:7391"}) {
    // The display libraries leave memory behind on their way out; that is not this program's.
    const Answer answer = RunIn(
        dir, display + " ASAN_OPTIONS=detect_leaks=0 KAL_HOST=window timeout 20 ./KALIDORO.EXE");
    EXPECT_EQ(answer.status, 1) << display << "\n" << answer.out;
    EXPECT_EQ(answer.out, KALIDORO_WINDOW_BUILT ? noDisplay : notBuilt) << display;
  }
  EXPECT_EQ(e2e::ReadFile(dir / "KALIDORO.ZEB"), zeb);
  fs::remove_all(dir);
}

}  // namespace
