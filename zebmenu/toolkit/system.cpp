// What DOS and the machine tell the program about its surroundings.
#include <array>

#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/toolkit.h"

namespace zeb {

std::string CurrentDrive() {
  return pc::M().dos.CurrentDrive();
}
std::string CurrentDir() {
  return pc::M().dos.CurrentDir();
}

std::string ExeDirectory() {
  return pc::M().dos.ProgramDirectory();
}

std::string DayName() {
  // Both tables start at Sunday and keep the same order, because one index serves either language.
  static constexpr std::array<const char*, 7> kGerman{
      "Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
  static constexpr std::array<const char*, 7> kEnglish{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
  const pc::Dos& dos = pc::M().dos;
  // C++ keeps the sign of a remainder, so 7 is added before the second % to keep the index within
  // 0..6: a weekday of -1 gives -1, then 6, Saturday; 7 gives 0, Sunday.
  const int day = ((dos.Today().weekday % 7) + 7) % 7;
  return dos.countryCode() == 49 ? kGerman[static_cast<std::size_t>(day)]
                                 : kEnglish[static_cast<std::size_t>(day)];
}

std::string CommandLineTail() {
  return pc::M().config().commandTail;
}

void Pause(std::int64_t micros) {
  pc::M().Pause(micros);
}

// Goes through the machine's Print, while the other printer calls ask the host directly. The count
// returned can be below bytes.size(), so the caller has to offer the rest again.
std::int64_t PrinterWrite(std::string_view bytes, std::int64_t waitMicros) {
  return pc::M().Print(bytes, waitMicros);
}

int PrinterEnd(std::int64_t waitMicros) {
  return pc::M().host().PrinterEnd(waitMicros);
}

void PrinterDrop() {
  pc::M().host().PrinterDrop();
}

pc::PrintOutcome LastPrint() {
  return pc::M().host().LastPrint();
}

void ShowScreenNow() {
  pc::M().ShowScreen();
}

void Sound(int hz, int ticks) {
  // Negative ticks count as 0, and widening before the multiplication keeps a large tick count
  // from overflowing an int.
  pc::M().Beep(hz, static_cast<std::int64_t>(ticks < 0 ? 0 : ticks) * pc::kMicrosPerTick);
}

}  // namespace zeb
