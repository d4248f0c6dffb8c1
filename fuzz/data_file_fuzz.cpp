// The data file as the program meets it: start-up loads it (settings head, key names and
// texts split at their separators, the title picture's run-length coded lines) and the exit
// writes the head back. The input is the file's content.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "shell/data_file.h"
#include "shell/exit_sequence.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "state/program_state.h"
#include "state/run_length.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/helpers.h"

using namespace zeb;

namespace {

using fuzz::Require;

constexpr char kSep = '\xff';
constexpr std::size_t kHeadSize = 12;
constexpr int kSettings = 6;
constexpr int kTitleLines = 7;

const std::string kDataFile = std::string(fuzz::kProgramHostDir) + "/KALIDORO.ZEB";

// The fields of the file, each ended by its separator; bytes after the last one are none.
std::vector<std::string> Fields(const std::string& bytes) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t at = bytes.find(kSep); at != std::string::npos; at = bytes.find(kSep, start)) {
    fields.push_back(bytes.substr(start, at - start));
    start = at + 1;
  }
  return fields;
}

// The key names, the texts and the title lines are the file's fields in their order.
void CheckLoadedFields(const std::string& bytes) {
  const std::vector<std::string> fields = Fields(bytes);
  std::size_t next = kSettings;
  const auto field = [&]() { return next < fields.size() ? fields[next++] : std::string(); };
  for (int i = 1; i <= UiState::KeyNameCount; ++i) {
    Require(zeb::Ui.KeyNames[static_cast<std::size_t>(i)] == field(), "key name is its field");
  }
  for (const std::string* text :
       {&zeb::Ui.BarText, &S.ReaderKeyLine, &S.ReaderHelpText, &S.LoadSaveMenuText,
        &S.LevelMenuText, &S.ElementMenuText, &S.ShadowMenuText, &S.ShadowPositionMenuText,
        &S.ShadowWidthMenuText, &S.ShadowColourMenuText, &S.DefaultBlock}) {
    Require(*text == field(), "text is its field");
  }
  for (int line = 0; line < kTitleLines; ++line) {
    Require(ExpandRuns(NextField()) == fuzz::ExpandRunsSimply(field()),
            "title line expands as its field");
  }
}

// The adapter varies with the file's length, so that every line-mode rule meets every kind of
// file while the input stays exactly the file.
pc::Adapter AdapterFor(std::size_t size) {
  constexpr std::array<pc::Adapter, 4> kAdapters = {pc::Adapter::Vga, pc::Adapter::Ega,
                                                    pc::Adapter::Cga, pc::Adapter::Mda};
  return kAdapters[size % kAdapters.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    // The loader alone, on the state start-up gives it.
    ResetProgramState();
    fuzz::FuzzPc pc(AdapterFor(size));
    pc.files.Put(kDataFile, bytes);
    S.ProgramDir = ExeDirectory();
    S.ProgramName = "KALIDORO";
    LoadDataFile();
    Require(pc.files.openHandles() == 0, "the data file is closed after loading");
    CheckLoadedFields(bytes);
  }
  {
    // The whole start, then the exit that writes the head back.
    ResetProgramState();
    fuzz::FuzzPc pc(AdapterFor(size));
    pc.files.Put(kDataFile, bytes);
    try {
      StartUp();
      PrepareMenuBar();
      ExitSequence();
    } catch (const host::ScriptEnded&) {
      Require(false, "start-up and exit never wait for input");
    }
    Require(pc.files.openHandles() == 0, "the data file is closed after the exit");
    const std::string& after = pc.files.Get(kDataFile);
    // Only the head may change: a short file may get a whole head, nothing else moves.
    Require(after.size() == std::max(bytes.size(), kHeadSize) || after == bytes,
            "the saved file keeps its length");
    Require(bytes.size() <= kHeadSize || after.compare(kHeadSize, std::string::npos, bytes,
                                                       kHeadSize, std::string::npos) == 0,
            "nothing after the head changes");
  }
  ResetProgramState();
  return 0;
}
