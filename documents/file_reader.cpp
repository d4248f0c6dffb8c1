#include "documents/file_reader.h"

#include <cstdint>
#include <string>

#include "documents/printing.h"
#include "documents/reader_page.h"
#include "documents/word_search.h"
#include "pc/machine.h"
#include "state/program_state.h"
#include "toolkit/toolkit.h"
#include "ui/dialogs.h"
#include "ui/helpers.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/window_text.h"
#include "ui/windows.h"

namespace {

constexpr int kUp = 1072;
constexpr int kDown = 1080;
constexpr int kPgUp = 1073;
constexpr int kPgDn = 1081;
constexpr int kHome = 1071;
constexpr int kEnd = 1079;
constexpr int kCtrlPgUp = 1132;
constexpr int kCtrlPgDn = 1118;
constexpr int kF1 = 1059;
constexpr int kF4 = 1062;
constexpr int kF5 = 1063;
constexpr int kF6 = 1064;
constexpr int kEsc = 27;
constexpr int kEnter = 13;

constexpr int kScrollUp = 6;
constexpr int kScrollDown = 7;
constexpr int kTextColour = 0x30;
constexpr std::int64_t kReadStep = 1 << 20;

int LastRow() {
  return Ui.ScreenLines;
}

// The whole file; a read that fails keeps what came before it, and LastError tells why.
std::string ReadWholeFile(int handle) {
  pc::Dos& dos = pc::M().dos;
  // Room for the size the file has now and one byte more, so that its end shows without
  // growing the buffer; it grows in steps only should the file have grown meanwhile.
  std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(dos.Size(handle), 0)) + 1,
                    '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(filled + static_cast<std::size_t>(kReadStep));
    const auto room = static_cast<std::int64_t>(bytes.size() - filled);
    const std::int64_t got = dos.Read(handle, bytes.data() + filled, room);
    if (got < 0) S.LastError = static_cast<int>(-got);
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

void DrawKeyLine() {
  PrintHotkeyItem(LastRow(), S.ReaderKeyLine, 0x78, 0x7F);
}

// The key line's buttons, and one area over the text rows (and the key line) whose key does
// nothing by itself: the click is read from the pointer.
void RegisterMouseAreas() {
  ClearMouseAreas();
  MouseFullRange();
  AddButtonAreas(LastRow());
  MouseAreaAdd(2, 1, LastRow() - 1, 80, 0, 15);
  Ui.KeptMouseAreas = MouseAreaCount();
}

void ShowCounter() {
  const auto lastDigits = [](std::int64_t number) {
    return ZeroPad(static_cast<std::int32_t>(number % 10000), 4);
  };
  PrintAt(1, 65, "Satz: " + lastDigits(S.CurrentLine) + "/" + lastDigits(S.ReaderLines.Count()),
          PickColour(0x1C, 0x7F));
}

void TakeClick() {
  if (MouseLeftDown() != -1) return;
  int row = 0;
  int col = 0;
  MousePos(row, col);
  if (row <= 1 || row >= LastRow()) return;
  if (row == S.CursorRow) {
    Ui.KeyCode = kEnter;
    return;
  }
  S.CursorRow = row;
  S.CurrentLine = row + S.TopLine - 2;
}

void LineUp() {
  --S.CursorRow;
  --S.CurrentLine;
  if (S.CursorRow >= 2) return;
  S.CursorRow = 2;
  if (S.CurrentLine < 1) {
    S.CurrentLine = 1;
    return;
  }
  ScrollRegion(2, 1, LastRow() - 2, 80, 1, kScrollDown, kTextColour);
  ShowReaderLine(kNormalLine);
  --S.TopLine;
}

void LineDown() {
  ++S.CursorRow;
  ++S.CurrentLine;
  if (S.CursorRow <= LastRow() - 1) return;
  S.CursorRow = LastRow() - 1;
  if (S.CurrentLine > S.ReaderLines.Count()) {
    --S.CurrentLine;
    return;
  }
  ScrollRegion(2, 1, LastRow() - 2, 80, 1, kScrollUp, kTextColour);
  ShowReaderLine(kNormalLine);
  ++S.TopLine;
}

void PageUp() {
  const int page = LastRow() - 3;
  S.TopLine -= page;
  S.CurrentLine -= page;
  if (S.TopLine < 1) {
    S.CurrentLine += 1 - S.TopLine;
    S.TopLine = 1;
  }
  RedrawReaderPage();
}

// Never beyond the page that ends with the last line: from a page that starts further down
// the step is 0 or goes back.
void PageDown() {
  const std::int64_t count = S.ReaderLines.Count();
  if (count <= LastRow() - 2) return;
  std::int64_t step = LastRow() - 3;
  if (S.TopLine + step > count - step) step = count - S.TopLine - step;
  S.TopLine += step;
  S.CurrentLine += step;
  RedrawReaderPage();
}

void ToStart() {
  S.CursorRow = 2;
  S.CurrentLine = 1;
  S.TopLine = 1;
  RedrawReaderPage();
  DrawKeyLine();
}

void ToEnd() {
  const std::int64_t count = S.ReaderLines.Count();
  if (count <= LastRow() - 2) return;
  S.CursorRow = LastRow() - 1;
  S.TopLine = count - LastRow() + 3;
  S.CurrentLine = count;
  RedrawReaderPage();
}

// Acts on one key; true when the mouse areas must be registered again (a box opened over
// the reader took them).
bool ActOn(int key) {
  switch (key) {
    case kUp:
      LineUp();
      return false;
    case kDown:
      LineDown();
      return false;
    case kPgUp:
      PageUp();
      return false;
    case kPgDn:
      PageDown();
      return false;
    case kHome:
      S.CursorRow = 2;
      S.CurrentLine = S.TopLine;
      return false;
    case kEnd:
      S.CursorRow = LastRow() - 1;
      S.CurrentLine = S.TopLine + LastRow() - 3;
      return false;
    case kCtrlPgUp:
      ToStart();
      return true;
    case kCtrlPgDn:
      ToEnd();
      return false;
    case kF1:
      HelpBox("DER DATEI-LESER", S.ReaderHelpText);
      return true;
    case kF4:
      PrintDocument();
      return true;
    case kF5:
      EnterSearchWords();
      return true;
    case kF6:
      SearchOn();
      return true;
    default:
      return false;
  }
}

void Browse() {
  bool registerAreas = true;
  for (;;) {
    if (registerAreas) RegisterMouseAreas();
    ShowCounter();
    ShowReaderLine(kCursorBar);
    GetKeyWithWheel("", 3);  // three lines a notch, as a terminal scrolls
    ShowReaderLine(kNormalLine);
    TakeClick();
    if (Ui.KeyCode == kEsc) return;
    registerAreas = ActOn(Ui.KeyCode);
  }
}

}  // namespace

void FileReader(std::string_view path) {
  S.LastError = 0;
  pc::Dos& dos = pc::M().dos;
  const int handle = dos.Open(path, pc::FileAccess::Read, false);
  if (handle < 0) return;

  OpenFullScreenLevel();
  PaintDesktop(3, 0x30, ' ');
  PrintHotkeyItem(1, " " + Ui.MenuChoice.substr(0, 49), 0x1B, 0x1F);
  WaitBox(0, 0, "DATEI WIRD EINGELESEN");
  ShowScreenNow();
  S.ReaderLines.Load(ReadWholeFile(handle));
  dos.Close(handle);
  CloseWindow();

  S.ShownLineNumber = 0;
  S.CursorRow = 2;
  S.CurrentLine = 1;
  S.TopLine = 1;
  RedrawReaderPage();
  DrawKeyLine();
  Browse();

  S.ReaderLines.Clear();
  CloseWindow();
}
