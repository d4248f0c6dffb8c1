#include "documents/printing.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "documents/late_wait_box.h"
#include "documents/reader_page.h"
#include "state/program_state.h"
#include "state/warning_box.h"
#include "zebmenu/pc/cp437.h"
#include "zebmenu/pc/dos.h"
#include "zebmenu/pc/keys.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/dialogs.h"

using namespace zeb;

namespace {

constexpr std::size_t kPrinterWidth = 80;
const std::string kLineEnd = "\r\n";
// Lines go to the printer in batches of about this size rather than one by one.
constexpr std::size_t kBatch = 1 << 16;
// The longest one look at the printer takes: ESC is seen at least this often, however slow
// the printer is.
constexpr std::int64_t kLookMicros = 20000;
// A printer that takes nothing for 10 seconds has timed out, as a PC's printer port says; so
// has a command that has not ended 10 seconds after it was given the whole print.
constexpr std::int64_t kSilentMicros = 10000000;

// Silent: the printer took nothing for too long; Unfinished: a command given the whole print
// did not end in that time.
enum class Sent { All, Stopped, Failed, Silent, Unfinished };

// Whether ESC was typed since the last look. Every other key typed during the print is
// dropped: typed ahead into a screen that did not answer, it must not act afterwards.
bool EscTyped() {
  PollInput();
  bool esc = false;
  while (KeyWaiting()) esc = ReadKeyNoWait() == pc::keys::KeyText(pc::keys::kEsc) || esc;
  return esc;
}

// Waits in looks short enough for ESC to end the print at once, whatever the printer does:
// step() is one look, 1 when it is done, 0 when it wants another, -1 when it failed; a
// printer that made no progress for kSilentMicros has failed too.
template <typename Step>
Sent Looking(LateWaitBox& box, Step step) {
  std::int64_t lastProgress = pc::M().NowMicros();
  for (;;) {
    const int got = step(lastProgress);
    if (got < 0) return Sent::Failed;
    box.Tick();
    if (got > 0) return Sent::All;
    if (pc::M().NowMicros() - lastProgress >= kSilentMicros) return Sent::Silent;
    if (EscTyped()) return Sent::Stopped;
  }
}

// Stopped with ESC, what the printer has not taken goes; the page is ended if the printer
// takes that at once, so that the next print starts on a new one.
Sent Stop() {
  PrinterWrite("\f" + kLineEnd, 0);
  return Sent::Stopped;
}

Sent Send(std::string_view bytes, LateWaitBox& box) {
  std::size_t done = 0;
  const Sent sent = Looking(box, [&](std::int64_t& lastProgress) {
    const std::int64_t taken = PrinterWrite(bytes.substr(done), kLookMicros);
    if (taken < 0) return -1;
    if (taken > 0) lastProgress = pc::M().NowMicros();
    done += static_cast<std::size_t>(taken);
    return done == bytes.size() ? 1 : 0;
  });
  return sent == Sent::Stopped ? Stop() : sent;
}

// The print is written: a command still at work is waited for, as long as a printer is.
Sent Finish(LateWaitBox& box) {
  const Sent sent = Looking(box, [](std::int64_t&) { return PrinterEnd(kLookMicros); });
  return sent == Sent::Silent ? Sent::Unfinished : sent;
}

Sent PrintLines(LateWaitBox& box) {
  // The printer's line width is 80: every line is exactly that wide, and the line end that
  // the 80th character brings is written here.
  const std::int64_t count = S.ReaderLines.Count();
  std::string batch;
  std::string line;
  for (std::int64_t number = 1; number <= count; ++number) {
    ExpandedLine(number, line, kPrinterWidth);
    line.resize(kPrinterWidth, ' ');
    batch += line;
    batch += kLineEnd;
    if (batch.size() < kBatch) continue;
    const Sent sent = Send(batch, box);
    if (sent != Sent::All) return sent;
    // A printer that takes each batch at once never waits: ESC is looked for between them too.
    if (EscTyped()) return Stop();
    batch.clear();
  }
  batch += "\f" + kLineEnd;
  const Sent sent = Send(batch, box);
  return sent == Sent::All ? Finish(box) : sent;
}

// The reason in the words of the program's other failures (code page 437: 0x81 "ü", 0x84
// "ä", 0xE1 "ß").
std::string Reason(Sent sent, const pc::PrintOutcome& outcome) {
  if (sent == Sent::Silent) return "nimmt nichts mehr an.";
  if (sent == Sent::Unfinished) return "endete nicht.";
  switch (outcome.fault) {
    case pc::PrinterFault::NoDirectory:
      return "sein Verzeichnis fehlt.";
    case pc::PrinterFault::ReadOnly:
      return "ist schreibgesch\x81tzt.";
    case pc::PrinterFault::IsDirectory:
      return "ist ein Verzeichnis.";
    case pc::PrinterFault::NotOwn:
      return "ist nicht Ihre eigene Datei.";
    case pc::PrinterFault::Full:
      return "liegt auf vollem Datentr\x84ger.";
    case pc::PrinterFault::NoReader:
      return "wird von niemandem gelesen.";
    case pc::PrinterFault::Offline:
      return "ist nicht bereit.";
    case pc::PrinterFault::NoCommand:
      return "lie\xe1 sich nicht starten.";
    case pc::PrinterFault::CommandEnded:
      return "endete vorzeitig.";
    case pc::PrinterFault::CommandFailed:
      return "endete mit Status " + std::to_string(outcome.status) + ".";
    case pc::PrinterFault::None:
    case pc::PrinterFault::Broken:
      break;
  }
  return "lie\xe1 sich nicht schreiben.";
}

}  // namespace

std::string PrintDocument() {
  QuestionBox(0, 0,
              "DATEI MIT " + std::to_string(S.ReaderLines.Count()) + " ZEILEN WIRKLICH DRUCKEN ?");
  if (zeb::Ui.KeyUpper != "J") return {};
  LateWaitBox box("Die Datei wird gedruckt...");
  const Sent sent = PrintLines(box);
  // A printer that failed has let go by itself; one that is given up is let go here.
  if (sent != Sent::All && sent != Sent::Failed) PrinterDrop();
  const bool failed = sent != Sent::All && sent != Sent::Stopped;
  EscTyped();  // what was typed during the last lines goes too
  box.Close();

  const pc::PrintOutcome outcome = LastPrint();
  // The name as the user wrote it, shown in the PC's characters.
  const std::string name = pc::Utf8ToCp437(outcome.name);
  if (failed) {
    S.LastError = pc::kErrWriteFault;
    ShowWarning(0, 0, FailureLine("Nicht gedruckt: ", name, Reason(sent, outcome)));
    return {};
  }
  if (sent == Sent::All && outcome.intoFile) return "gedruckt in " + name;
  return {};
}
