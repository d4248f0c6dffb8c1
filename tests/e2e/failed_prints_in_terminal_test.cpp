// Prints that do not happen, in the built program in a real terminal (tmux): each opens the
// warning box with the printer's name and the reason, and the reader goes on after it; a
// print into a command goes through the shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/e2e/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::Shows;
using e2e::TmuxRun;

// The reader's key line, with nothing over it and no box left.
std::string ReaderBack(const TmuxRun& run) {
  const std::string text = run.Text();
  if (text.find("A C H T U N G") != std::string::npos) return "still the box";
  if (text.find("gedruckt") != std::string::npos) return "a line about the print";
  return Shows(run, "[F4] Drucken");
}

TEST(FailedPrintsInTerminal, EachSaysWhyAndTheReaderGoesOn) {
  SKIP_WITHOUT_TMUX();
  const struct {
    std::string printer;  // KAL_PRINTER as a shell word
    std::function<void(const fs::path&)> prepare;
    std::string line;  // empty: printed
  } cases[] = {
      {"missing/LPT1.PRN", {}, "Nicht gedruckt: [LPT1.PRN] sein Verzeichnis fehlt."},
      {"/dev/full", {}, "Nicht gedruckt: [full] liegt auf vollem Datenträger."},
      {"nobody.prn", [](const fs::path& dir) { ::mkfifo((dir / "nobody.prn").c_str(), 0600); },
       "Nicht gedruckt: [nobody.prn] wird von niemandem gelesen."},
      {"'|false'", {}, "Nicht gedruckt: [false] endete mit Status 1."},
      {"'|cat > /dev/null; exit 3'",
       {},
       "Nicht gedruckt: [cat > /dev/null; exit 3] endete mit Status 3."},
      {"'|kal-no-such-command'",
       {},
       "Nicht gedruckt: [kal-no-such-command] ließ sich nicht starten."},
      {"'|head -c 100 > /dev/null'",
       {},
       "Nicht gedruckt: [head -c 100 > /dev/null] endete vorzeitig."},
      {"'|cat > printed.txt'", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printer);
    TmuxRun run(
        25, 80, "",
        [&c](const fs::path& dir) {
          e2e::NotFirstStart(dir);
          if (c.prepare) c.prepare(dir);
        },
        "KALIDORO.EXE", "KAL_PRINTER=" + c.printer);
    run.Go();
    ASSERT_NO_FATAL_FAILURE(e2e::PrintTheManual(run));
    if (c.line.empty()) {
      // A command is no file to name: the key line comes back as it was.
      EXPECT_EQ(run.WaitUntil([&] {
        return e2e::ReadFile(run.dir() / "printed.txt").ends_with("\f\r\n") ? "" : "printing";
      }),
                "");
      EXPECT_EQ(run.WaitUntil([&] { return ReaderBack(run); }), "") << run.Text();
      continue;
    }
    EXPECT_EQ(run.WaitUntil([&] { return Shows(run, c.line); }), "") << run.Text();
    EXPECT_EQ(Shows(run, "<<< A C H T U N G >>>"), "") << run.Text();
    run.Keys("Escape");
    EXPECT_EQ(run.WaitUntil([&] { return ReaderBack(run); }), "") << run.Text();
  }
}

}  // namespace
