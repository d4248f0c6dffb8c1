#include "documents/printing.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "documents/late_wait_box.h"
#include "documents/reader_page.h"
#include "state/program_state.h"
#include "zebmenu/pc/dos.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/dialogs.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

constexpr std::size_t kPrinterWidth = 80;
const std::string kLineEnd = "\r\n";
constexpr std::size_t kLineBytes = kPrinterWidth + 2;
// Lines go to the printer in batches of about this size rather than one by one.
constexpr std::size_t kBatch = 1 << 16;
// The longest one look at the printer takes: ESC is seen at least this often, however slow
// the printer is.
constexpr std::int64_t kLookMicros = 100000;
// A printer that takes nothing for 10 seconds has timed out, as a PC's printer port says.
constexpr int kLooksWithoutProgress = 100;

enum class Sent { All, Stopped, Failed };

// Whether ESC was typed since the last look. Every other key typed during the print is
// dropped: typed ahead into a screen that did not answer, it must not act afterwards.
bool EscTyped() {
  PollInput();
  bool esc = false;
  while (KeyWaiting()) esc = ReadKeyNoWait() == pc::keys::KeyText(pc::keys::kEsc) || esc;
  return esc;
}

// bytes are whole printed lines (or the closing form feed). ESC ends them after the line
// being printed when it comes.
Sent Send(std::string_view bytes, bool watchEsc, LateWaitBox& box) {
  std::size_t done = 0;
  int looksWithoutProgress = 0;
  bool stopping = false;
  while (done < bytes.size()) {
    const std::int64_t taken = PrinterWrite(bytes.substr(done), kLookMicros);
    if (taken < 0) return Sent::Failed;
    box.Tick();
    if (taken > 0) {
      done += static_cast<std::size_t>(taken);
      looksWithoutProgress = 0;
    } else if (++looksWithoutProgress >= kLooksWithoutProgress) {
      return Sent::Failed;
    }
    if (watchEsc && !stopping && EscTyped()) {
      stopping = true;
      const std::size_t lineEnd = (done + kLineBytes - 1) / kLineBytes * kLineBytes;
      bytes = bytes.substr(0, std::min(lineEnd, bytes.size()));
    }
  }
  return stopping ? Sent::Stopped : Sent::All;
}

}  // namespace

void PrintDocument() {
  const std::int64_t count = S.ReaderLines.Count();
  QuestionBox(0, 0, "DATEI MIT " + std::to_string(count) + " ZEILEN WIRKLICH DRUCKEN ?");
  if (zeb::Ui.KeyUpper != "J") return;
  LateWaitBox box("Die Datei wird gedruckt...");

  // The printer's line width is 80: every line is exactly that wide, and the line end that
  // the 80th character brings is written here.
  std::string batch;
  std::string line;
  Sent sent = Sent::All;
  for (std::int64_t number = 1; number <= count && sent == Sent::All; ++number) {
    ExpandedLine(number, line, kPrinterWidth);
    line.resize(kPrinterWidth, ' ');
    batch += line;
    batch += kLineEnd;
    if (batch.size() >= kBatch) {
      sent = Send(batch, true, box);
      batch.clear();
    }
  }
  if (sent == Sent::All) sent = Send(batch, true, box);
  // A print stopped with ESC still ends its page, so that the next one starts on a new one.
  if (sent != Sent::Failed && Send("\f" + kLineEnd, false, box) == Sent::Failed) {
    sent = Sent::Failed;
  }
  // A printer that fails once is given up for this document: nothing further would arrive,
  // and every further line would only wait for it again.
  if (sent == Sent::Failed) S.LastError = pc::kErrWriteFault;  // missing, full or silent
  EscTyped();  // what was typed during the last lines goes too
  box.Close();
}
