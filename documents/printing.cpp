#include "documents/printing.h"

#include <cstdint>
#include <string>

#include "documents/late_wait_box.h"
#include "documents/reader_page.h"
#include "state/program_state.h"
#include "toolkit/toolkit.h"
#include "ui/dialogs.h"
#include "ui/windows.h"

namespace {

constexpr std::size_t kPrinterWidth = 80;
const std::string kLineEnd = "\r\n";
// DOS's "write fault": the printer is missing, full or no longer answers.
constexpr int kPrinterFault = 29;
// Lines go to the printer in batches of about this size rather than one by one.
constexpr std::size_t kBatch = 1 << 16;

}  // namespace

void PrintDocument() {
  const std::int64_t count = S.ReaderLines.Count();
  QuestionBox(0, 0, "DATEI MIT " + std::to_string(count) + " ZEILEN WIRKLICH DRUCKEN ?");
  if (Ui.KeyUpper != "J") return;
  LateWaitBox box("Die Datei wird gedruckt...");

  // The printer's line width is 80: every line is exactly that wide, and the line end that
  // the 80th character brings is written here.
  std::string batch;
  std::string line;
  bool taken = true;
  for (std::int64_t number = 1; number <= count && taken; ++number) {
    ExpandedLine(number, line, kPrinterWidth);
    line.resize(kPrinterWidth, ' ');
    batch += line;
    batch += kLineEnd;
    if (batch.size() >= kBatch) {
      taken = PrinterWrite(batch);
      batch.clear();
      box.Tick();
    }
  }
  if (taken) taken = PrinterWrite(batch + "\f" + kLineEnd);
  // A printer that fails once is given up for this document: nothing further would arrive,
  // and every further line would only wait for it again.
  if (!taken) S.LastError = kPrinterFault;
  box.Close();
}
