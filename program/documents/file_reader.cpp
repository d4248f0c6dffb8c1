#include "documents/file_reader.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "documents/late_wait_box.h"
#include "documents/printing.h"
#include "documents/reader_page.h"
#include "documents/word_search.h"
#include "state/program_state.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/dialogs.h"
#include "zebmenu/ui/helpers.h"
#include "zebmenu/ui/input.h"
#include "zebmenu/ui/menus.h"
#include "zebmenu/ui/window_text.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace keys = pc::keys;
using pc::keys::KeyCodeOf;

namespace {

constexpr int kScrollUp = 6;
constexpr int kScrollDown = 7;
constexpr int kTextColour = 0x30;
// How much of a document is looked through for its lines between two looks at the keyboard.
constexpr std::int64_t kFindStep = 4 << 20;
// The first page needs a few lines only: no more is looked at before it shows.
constexpr std::int64_t kFirstStep = 1 << 18;

int LastRow() {
  return zeb::Ui.ScreenLines;
}

// The document's bytes, read through the handle it was opened with as they are wanted; a
// read that fails keeps what came before it, and LastError tells why.
class DocumentFile final : public ByteSource {
 public:
  explicit DocumentFile(int handle) : handle_(handle) {}
  ~DocumentFile() override { pc::M().dos.Close(handle_); }
  DocumentFile(const DocumentFile&) = delete;
  DocumentFile& operator=(const DocumentFile&) = delete;

  std::int64_t ReadAt(std::int64_t offset, char* buffer, std::int64_t count) override {
    pc::Dos& dos = pc::M().dos;
    std::int64_t got = dos.Seek(handle_, offset);
    if (got >= 0) got = dos.Read(handle_, buffer, count);
    if (got < 0) S.LastError = static_cast<int>(-got);
    return got;
  }

 private:
  int handle_;
};

// The document is let go however the reader is left (also by the end of the program from
// within it), while the machine its file is open on is still there.
struct ClosedOnLeaving {
  ClosedOnLeaving() = default;
  ClosedOnLeaving(const ClosedOnLeaving&) = delete;
  ClosedOnLeaving& operator=(const ClosedOnLeaving&) = delete;
  ~ClosedOnLeaving() { S.ReaderLines.Clear(); }
};

void DrawKeyLine() {
  PrintHotkeyItem(LastRow(), S.ReaderKeyLine, 0x78, 0x7F);
}

// A line over the key line that says how something ended, until the next key.
void ShowNotice(const std::string& text) {
  std::string row = text.substr(0, 79);
  row.resize(79, ' ');
  PrintAt(LastRow(), 1, " " + row, 0x70);
}

// The key line's buttons (unless a notice hides them), and one area over the text rows (and
// the key line) whose key does nothing by itself: the click is read from the pointer.
void RegisterMouseAreas(bool buttons) {
  ClearMouseAreas();
  MouseFullRange();
  if (buttons) AddButtonAreas(LastRow());
  MouseAreaAdd(2, 1, LastRow() - 1, 80, 0, 15);
  zeb::Ui.KeptMouseAreas = MouseAreaCount();
}

// The line count shows once the document's end is known; until then its four places are
// blank.
void ShowCounter() {
  const auto lastDigits = [](std::int64_t number) {
    return ZeroPad(static_cast<std::int32_t>(number % 10000), 4);
  };
  const std::string count =
      S.ReaderLines.Complete() ? lastDigits(S.ReaderLines.KnownCount()) : "    ";
  PrintAt(1, 65, "Satz: " + lastDigits(S.CurrentLine) + "/" + count, PickColour(0x1C, 0x7F));
}

// The rest of a long document's lines are looked for while no key waits: the page goes out as
// soon as the frame rate allows, keys are taken as they come, and the count follows as soon as
// the end is known.
void FindRestWhileIdle() {
  if (S.ReaderLines.Complete()) return;
  do {
    WaitForInput(0);
    if (KeyWaiting()) return;
  } while (!S.ReaderLines.FindMore(kFindStep));
  ShowCounter();
}

void TakeClick() {
  if (MouseLeftDown() != -1) return;
  int row = 0;
  int col = 0;
  MousePos(row, col);
  if (row <= 1 || row >= LastRow()) return;
  if (row == S.CursorRow) {
    zeb::Ui.KeyCode = KeyCodeOf(keys::kEnter);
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
  if (!S.ReaderLines.Exists(S.CurrentLine)) {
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
// The count is needed only near the end: a line two steps on shows it is not.
void PageDown() {
  if (!S.ReaderLines.Exists(LastRow() - 1)) return;
  std::int64_t step = LastRow() - 3;
  if (!S.ReaderLines.Exists(S.TopLine + 2 * step)) {
    step = S.ReaderLines.KnownCount() - S.TopLine - step;
  }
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
// the reader took them). A print may leave a notice to show.
bool ActOn(int key, std::string& notice) {
  switch (key) {
    case KeyCodeOf(keys::kUp):
      LineUp();
      return false;
    case KeyCodeOf(keys::kDown):
      LineDown();
      return false;
    case KeyCodeOf(keys::kPgUp):
      PageUp();
      return false;
    case KeyCodeOf(keys::kPgDn):
      PageDown();
      return false;
    case KeyCodeOf(keys::kHome):
      S.CursorRow = 2;
      S.CurrentLine = S.TopLine;
      return false;
    case KeyCodeOf(keys::kEnd):
      S.CursorRow = LastRow() - 1;
      S.CurrentLine = S.TopLine + LastRow() - 3;
      return false;
    case KeyCodeOf(keys::kCtrlPgUp):
      ToStart();
      return true;
    case KeyCodeOf(keys::kCtrlPgDn):
      ToEnd();
      return false;
    case KeyCodeOf(keys::F(1)):
      HelpBox("DER DATEI-LESER", S.ReaderHelpText);
      return true;
    case KeyCodeOf(keys::F(4)):
      notice = PrintDocument();
      return true;
    case KeyCodeOf(keys::F(5)):
      EnterSearchWords();
      return true;
    case KeyCodeOf(keys::F(6)):
      SearchOn();
      return true;
    default:
      return false;
  }
}

void Browse() {
  bool registerAreas = true;
  std::string notice;
  for (;;) {
    if (!notice.empty()) ShowNotice(notice);
    if (registerAreas) RegisterMouseAreas(notice.empty());
    ShowCounter();
    ShowReaderLine(kCursorBar);
    FindRestWhileIdle();
    GetKeyWithWheel("", 3);  // three lines a notch, as a terminal scrolls
    ShowReaderLine(kNormalLine);
    const bool noticeShown = !std::exchange(notice, {}).empty();
    if (noticeShown) DrawKeyLine();
    TakeClick();
    if (zeb::Ui.KeyCode == KeyCodeOf(keys::kEsc)) return;
    registerAreas = ActOn(zeb::Ui.KeyCode, notice) || noticeShown;
  }
}

}  // namespace

void FileReader(std::string_view path) {
  S.LastError = 0;
  pc::Dos& dos = pc::M().dos;
  const int handle = dos.Open(path, pc::FileAccess::Read, false);
  if (handle < 0) return;
  // What the file holds now is the document: one that grows meanwhile is not followed.
  const std::int64_t size = dos.Size(handle);
  S.ReaderLines.Open(std::make_unique<DocumentFile>(handle), size);
  const ClosedOnLeaving closed;

  OpenFullScreenLevel();
  const int depth = zeb::Ui.WindowDepth;
  PaintDesktop(3, 0x30, ' ');
  PrintHotkeyItem(1, " " + zeb::Ui.MenuChoice.substr(0, 49), 0x1B, 0x1F);
  try {
    // The first page's lines; for most documents the whole document at once.
    LateWaitBox box("DATEI WIRD EINGELESEN");
    while (!S.ReaderLines.FindMore(kFirstStep) && S.ReaderLines.KnownCount() < LastRow() - 1) {
      box.Tick();
    }
    box.Close();

    S.ShownLineNumber = 0;
    S.CursorRow = 2;
    S.CurrentLine = 1;
    S.TopLine = 1;
    RedrawReaderPage();
    DrawKeyLine();
    Browse();
  } catch (const std::bad_alloc&) {
    // No memory for what was asked: the reader closes, with whatever box it had open, and
    // the program goes on.
    while (zeb::Ui.WindowDepth > depth) CloseWindow();
  }

  S.ReaderLines.Clear();
  CloseWindow();
}
