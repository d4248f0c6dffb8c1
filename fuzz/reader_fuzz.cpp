// A document in the file reader: its bytes split into lines and expanded, the page drawn and
// the search for the next line with a search word, then the reader itself opened on it over
// the desktop with a short key script (when the script runs out the run ends where it
// waits). Printing gives every line of the document.
//
// Input: the display (low two bits: 25, 50 or 43 lines, or monochrome) and the script's
// length in bytes (the next four); the lengths of the three search words (two bits each);
// the words; the script; then the document.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "documents/file_reader.h"
#include "documents/reader_page.h"
#include "documents/word_search.h"
#include "fuzz/fuzz_support.h"
#include "shell/data_file.h"
#include "state/line_table.h"
#include "state/program_state.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/window_output.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

using fuzz::Require;

struct Display {
  pc::Adapter adapter;
  int lines;
};
constexpr std::array<Display, 4> kDisplays = {Display{pc::Adapter::Vga, 25},
                                              {pc::Adapter::Vga, 50},
                                              {pc::Adapter::Ega, 43},
                                              {pc::Adapter::Mda, 25}};

constexpr int kWidth = 80;
const std::string kDocumentHostPath = std::string(fuzz::kProgramHostDir) + "/DOC.TXT";
constexpr const char* kDocumentDosPath = "C:\\P\\DOC.TXT";

// The delivered data file, for the key line, the help text and the key names.
std::string& DataFile() {
  static std::string bytes;
  return bytes;
}

// A document's lines the plain way: Ctrl+Z ends it, 0xA9 and 0xAA are blanks, a line ends at
// CR LF, LF or a lone CR, and a last line without an end counts when it holds anything.
std::vector<std::string> LinesOf(std::string bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  for (char& c : bytes) {
    if (c == '\xa9' || c == '\xaa') c = ' ';
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// What the reader shows of a line and the printer gets: expanded, cut or filled to 80.
std::string Shown(const std::string& line) {
  std::string shown = fuzz::ExpandRunsSimply(line);
  shown.resize(kWidth, ' ');
  return shown;
}

std::string Capitals(std::string text) {
  ToSearchCapitals(text);
  return text;
}

// What start-up leaves for the reader: the display's lines with the window stack's level 0
// over all of them.
void PrepareScreen(const Display& display) {
  ToolkitInit();
  WindowInit();
  zeb::Ui.MonoMode = display.adapter == pc::Adapter::Mda ? 1 : 0;
  zeb::Ui.ScreenLines = S.StartLines = display.lines;
  SetScreenLines(display.lines);
  zeb::Ui.WinHeight[0] = display.lines + 2;
  zeb::Ui.WinWidth[0] = 82;
  SelectWindow(0);
  zeb::Ui.FieldSep = "|";
}

// The table, the page and the search, on a screen of the display's lines.
void CheckPageAndSearch(const Display& display, const std::array<std::string, 4>& words,
                        const std::string& document) {
  ResetProgramState();
  fuzz::FuzzPc pc(display.adapter);
  S.SearchWords = words;
  PrepareScreen(display);

  const std::vector<std::string> lines = LinesOf(document);
  S.ReaderLines.Load(document);
  const auto count = static_cast<std::int64_t>(lines.size());
  Require(S.ReaderLines.Count() == count, "the document has its lines");
  std::string expanded;
  for (std::int64_t n = 1; n <= count; ++n) {
    const std::string& line = lines[static_cast<std::size_t>(n - 1)];
    Require(S.ReaderLines.Line(n) == line, "a line is the document's bytes");
    ExpandedLine(n, expanded, std::string::npos);
    Require(expanded == fuzz::ExpandRunsSimply(line), "a line expands in full");
  }

  S.TopLine = 1;
  S.CurrentLine = 1;
  S.CursorRow = 2;
  RedrawReaderPage();
  for (int row = 2; row <= display.lines - 1; ++row) {
    const auto n = static_cast<std::size_t>(row - 1);
    const std::string want = Shown(n <= lines.size() ? lines[n - 1] : std::string());
    for (int col = 1; col <= kWidth; ++col) {
      Require(pc.machine.video.At(row - 1, col - 1).ch == static_cast<std::uint8_t>(want[col - 1]),
              "the page shows the document's lines");
    }
  }

  // The search from the first line: the next line that holds a word, or the question at the
  // end of the document. Without words there is nothing to look for.
  if (words[1].empty() && words[2].empty() && words[3].empty()) return;
  std::int64_t found = 0;
  for (std::int64_t n = 2; n <= count && found == 0; ++n) {
    const std::string capitals = Capitals(fuzz::ExpandRunsSimply(lines[n - 1]));
    for (const std::string& word : words) {
      if (!word.empty() && capitals.find(word) != std::string::npos) found = n;
    }
  }
  try {
    SearchOn();
    Require(found != 0, "the search asks at the end of the document");
    Require(S.CurrentLine == found && S.TopLine == found, "the search stops at the next hit");
  } catch (const host::ScriptEnded&) {
    Require(found == 0, "the search asks only at the end");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::ifstream in(KALIDORO_PROGRAM_DIR "/KALIDORO.ZEB", std::ios::binary);
  DataFile().assign(std::istreambuf_iterator<char>(in), {});
  if (DataFile().empty()) {
    std::fprintf(stderr, "no %s\n", KALIDORO_PROGRAM_DIR "/KALIDORO.ZEB");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::uint8_t head = in.Byte();
  const Display display = kDisplays[head & 3];
  const std::uint8_t wordLengths = in.Byte();
  std::array<std::string, 4> words;
  for (int w = 1; w <= 3; ++w) {
    // As the entry leaves them: capitals, without trailing blanks.
    std::string word = Capitals(in.Take((wordLengths >> (2 * (w - 1))) & 3));
    word.erase(word.find_last_not_of(' ') + 1);
    words[static_cast<std::size_t>(w)] = word;
  }
  const std::string scriptBytes = in.Take((head >> 2) & 15);
  const std::string document = in.Rest();

  // With an empty script the search's question at the end has no answer, so it runs alone.
  CheckPageAndSearch(display, words, document);
  ResetProgramState();

  fuzz::FuzzPc pc(display.adapter);
  pc.files.Put(std::string(fuzz::kProgramHostDir) + "/KALIDORO.ZEB", DataFile());
  pc.files.Put(kDocumentHostPath, document);
  S.ProgramDir = ExeDirectory();
  S.ProgramName = "KALIDORO";
  LoadDataFile();
  PrepareScreen(display);
  PaintDesktop(3, 112, 176);
  try {
    S.SearchWords = words;
    zeb::Ui.MenuChoice = "DOC.TXT";
    fuzz::Input script(reinterpret_cast<const std::uint8_t*>(scriptBytes.data()),
                       scriptBytes.size());
    while (!script.empty()) fuzz::AddScriptStep(pc.host, script);
    const fuzz::Screen before = fuzz::Snapshot(pc.machine.video);
    FileReader(kDocumentDosPath);
    Require(zeb::Ui.WindowDepth == 0, "the reader closes what it opened");
    Require(fuzz::Snapshot(pc.machine.video) == before, "the reader gives back the screen");
  } catch (const host::ScriptEnded&) {
    // Waiting with the script used up: the run ends here.
  }
  Require(pc.files.openHandles() == 0, "the document is closed");

  // Every print is the whole document, a line of 80 characters each, then a form feed.
  std::string print;
  for (const std::string& line : LinesOf(document)) print += Shown(line) + "\r\n";
  print += "\f\r\n";
  const std::string& printed = pc.host.printed();
  Require(printed.size() % print.size() == 0, "the printer gets whole documents");
  for (std::size_t at = 0; at < printed.size(); at += print.size()) {
    Require(printed.compare(at, print.size(), print) == 0, "the printer gets the document");
  }
  ResetProgramState();
  return 0;
}
