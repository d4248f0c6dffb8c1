#include "documents/file_reader.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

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
// The first page needs a few lines only: no more is looked at before it shows.
constexpr std::int64_t kFirstStep = 1 << 18;
// However long its lines, a page shows after this many steps at most: what is not found by
// then follows while the reader waits for keys.
constexpr int kFirstSteps = 16;

// The last page shows from the end of the file while the lines are still being counted; this
// is its last line, to tell once the count is known whether the text really ends there.
bool g_endUncounted = false;
LineTable::Span g_uncountedEnd;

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
// blank, and so are the current line's while the last page shows before the count.
void ShowCounter() {
  const auto lastDigits = [](std::int64_t number) {
    return ZeroPad(static_cast<std::int32_t>(number % 10000), 4);
  };
  const std::string count =
      S.ReaderLines.Complete() ? lastDigits(S.ReaderLines.KnownCount()) : "    ";
  const std::string current = g_endUncounted ? "    " : lastDigits(S.CurrentLine);
  PrintAt(1, 65, "Satz: " + current + "/" + count, PickColour(0x1C, 0x7F));
}

void ToStart() {
  S.CursorRow = 2;
  S.CurrentLine = 1;
  S.TopLine = 1;
  RedrawReaderPage();
  DrawKeyLine();
}

void ToCountedEnd() {
  const std::int64_t count = S.ReaderLines.Count();
  if (count <= LastRow() - 2) return;
  S.CursorRow = LastRow() - 1;
  S.TopLine = count - LastRow() + 3;
  S.CurrentLine = count;
  RedrawReaderPage();
}

// The end at once: while the lines are still being counted, the last page is read back from
// the end of the file, as far as that tells it for certain, and its numbers follow the count.
void ToEnd() {
  if (g_endUncounted) return;
  if (!S.ReaderLines.Complete()) {
    const std::vector<LineTable::Span> last = S.ReaderLines.LastLines(LastRow() - 2);
    if (!last.empty()) {
      ShowLastPage(last);
      g_endUncounted = true;
      g_uncountedEnd = last.back();
      return;
    }
    if (!ReachLine(std::numeric_limits<std::int64_t>::max())) return;
  }
  ToCountedEnd();
}

// Once the count is known, the last page shown before it gets its numbers; where the text
// ended sooner than the file (a Ctrl+Z, or a file cut short meanwhile) the page is that of the
// text's real end. False while the count is not known yet (a key came first).
bool NumberTheEnd() {
  if (!g_endUncounted) return true;
  if (!ReachLine(std::numeric_limits<std::int64_t>::max())) return false;
  g_endUncounted = false;
  const std::int64_t count = S.ReaderLines.Count();
  S.ShownLineNumber = 0;
  if (count > LastRow() - 2 && S.ReaderLines.SpanOf(count) == g_uncountedEnd) {
    S.CursorRow = LastRow() - 1;
    S.TopLine = count - LastRow() + 3;
    S.CurrentLine = count;
    return true;
  }
  ToStart();
  ToCountedEnd();
  return true;
}

// The rows of the page that lie beyond the lines found so far.
bool PageBeyond(std::int64_t known) {
  return S.TopLine + LastRow() - 3 > known;
}

// The rest of a long document's lines are looked for while no key waits: the page goes out at
// once, keys are taken as they come, and the count follows as soon as the end is known. A
// page that showed lines not found yet is drawn again as they are found. True when the page
// or the counter changed.
bool FindRestWhileIdle() {
  LineTable& lines = S.ReaderLines;
  while (!lines.Complete()) {
    if (KeyTyped()) return false;
    const std::int64_t known = lines.KnownCount();
    lines.FindMore(kFindStep);
    if (g_endUncounted) {
      if (lines.Complete()) return NumberTheEnd();
      continue;
    }
    if (PageBeyond(known) && (lines.KnownCount() != known || lines.Complete())) {
      S.ShownLineNumber = 0;
      RedrawReaderPage();
      return true;
    }
  }
  return false;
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
  if (!ReachLine(S.CurrentLine) || !S.ReaderLines.Exists(S.CurrentLine)) {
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
  std::int64_t step = LastRow() - 3;
  if (!ReachLine(S.TopLine + 2 * step) || !S.ReaderLines.Exists(LastRow() - 1)) return;
  if (!S.ReaderLines.Exists(S.TopLine + 2 * step)) {
    step = S.ReaderLines.KnownCount() - S.TopLine - step;
  }
  S.TopLine += step;
  S.CurrentLine += step;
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
    registerAreas = false;
    if (FindRestWhileIdle()) continue;
    GetKeyWithWheel("", 3);  // three lines a notch, as a terminal scrolls
    ShowReaderLine(kNormalLine);
    const bool noticeShown = !std::exchange(notice, {}).empty();
    if (noticeShown) DrawKeyLine();
    if (zeb::Ui.KeyCode == KeyCodeOf(keys::kEsc)) return;
    // Every other key acts on numbered lines: one typed before the count of a document of
    // huge lines is known does nothing but end the wait for it.
    if (!NumberTheEnd()) {
      registerAreas = noticeShown;
      continue;
    }
    TakeClick();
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
    for (int step = 1; !S.ReaderLines.FindMore(kFirstStep) &&
                       S.ReaderLines.KnownCount() < LastRow() - 1 && step < kFirstSteps;
         ++step) {
      box.Tick();
    }
    box.Close();
    g_endUncounted = false;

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
