#include "shell/data_file.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "state/program_state.h"
#include "zebmenu/pc/dos.h"
#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/helpers.h"

using namespace zeb;

namespace {

constexpr char kSep = '\xff';
constexpr int kHeadSize = 12;

// Fields the program decodes: six settings, fourteen key names, eleven texts (up to the
// default block) and seven title lines. Whatever follows them is never looked at.
constexpr int kFieldsUsed = 6 + UiState::KeyNameCount + 11 + 7;

// Nothing the program writes comes anywhere near this; it only keeps a foreign file of
// gigabytes without separators from filling the memory.
constexpr std::int64_t kMostRead = std::int64_t{64} << 20;

std::string DataFileName() {
  return S.ProgramDir + S.ProgramName + ".ZEB";
}

// Opened as the program always opens this file: read and write, else write only, else read
// only; a missing file is created by the first two where the directory allows it.
int OpenDataFile() {
  auto& dos = pc::M().dos;
  const std::string name = DataFileName();
  int handle = dos.Open(name, pc::FileAccess::ReadWrite, true);
  if (handle < 0) handle = dos.Open(name, pc::FileAccess::Write, true);
  if (handle < 0) handle = dos.Open(name, pc::FileAccess::Read, false);
  if (handle < 0) S.LastError = -handle;
  return handle;
}

// The data file open for the head's write, held against every other save into the program
// directory (the refresh of a private one carries the head into its new copy): a data file
// put in its place while this waited is the one written.
int OpenHeldDataFile() {
  constexpr int kAttempts = 3;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int handle = OpenDataFile();
    if (handle < 0 || pc::M().dos.LockForSave(handle, DataFileName()) != -pc::kErrDiskChanged) {
      return handle;
    }
    pc::M().dos.Close(handle);
  }
  return -1;
}

bool Failed(std::int64_t result) {
  if (result >= 0) return false;
  S.LastError = static_cast<int>(-result);
  return true;
}

// The file's bytes up to the separator of the last field used (all of them if it has fewer).
std::string ReadFields(int handle) {
  auto& dos = pc::M().dos;
  std::string bytes;
  const std::int64_t length = dos.Size(handle);
  if (Failed(length)) return bytes;
  const std::int64_t limit = std::min(length, kMostRead);
  int separators = 0;
  while (static_cast<std::int64_t>(bytes.size()) < limit && separators < kFieldsUsed) {
    const std::size_t from = bytes.size();
    const auto step =
        std::min<std::int64_t>(limit - static_cast<std::int64_t>(from), std::int64_t{1} << 16);
    bytes.resize(from + static_cast<std::size_t>(step));
    const std::int64_t got = dos.Read(handle, bytes.data() + from, step);
    if (Failed(got) || got == 0) {
      bytes.resize(from);
      break;
    }
    bytes.resize(from + static_cast<std::size_t>(got));
    separators += static_cast<int>(
        std::count(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), kSep));
  }
  return bytes;
}

// A settings field: the code of its first byte; an empty field leaves the value as it was
// (false).
bool TakeSetting(int& value) {
  const std::string field = NextField();
  if (field.empty()) return false;
  value = static_cast<std::uint8_t>(field[0]);
  return true;
}

// A stored line count the adapter cannot show comes from a damaged head: 0 or 1 would take
// the status line off the screen, 50 on an EGA would put it below the last row shown. It is
// read as the line mode the adapter takes for it, so the layout and the screen agree again
// and the head holds a sound count after the next exit. The count found at start-up is on
// the screen already, whatever it is.
int ShowableLines(int lines) {
  if (lines == S.StartLines) return lines;
  if (IsEGA()) return lines <= 25 ? 25 : 43;
  if (IsVGA()) return lines <= 25 ? 25 : 50;
  return S.StartLines;  // older adapters have one text mode only
}

// Six one-byte values, each followed by its separator, as far as the bytes go: an empty file
// or the start of a head may be completed, anything else is not this program's head.
bool HeadIntact(const std::string& head) {
  for (std::size_t at = 0; at < head.size(); ++at) {
    if ((head[at] == kSep) != (at % 2 == 1)) return false;
  }
  return true;
}

// 255 is the field separator: stored as a value it would shift every field at the next
// start. A value the head cannot hold is stored as the nearest one it can; only the choice
// of a pull-down longer than 254 entries gets that far, and it then reopens near the entry
// chosen last.
char HeadByte(int value) {
  return static_cast<char>(static_cast<std::uint8_t>(std::clamp(value, 0, 254)));
}

}  // namespace

void LoadDataFile() {
  zeb::Ui.ParseBuffer.clear();
  const int handle = OpenDataFile();
  if (handle >= 0) {
    zeb::Ui.ParseBuffer = ReadFields(handle);
    pc::M().dos.Close(handle);
  }
  S.HeadAtStart = zeb::Ui.ParseBuffer.substr(0, kHeadSize);
  zeb::Ui.FieldSep = std::string(1, kSep);

  TakeSetting(S.FirstStart);
  if (TakeSetting(zeb::Ui.ScreenLines)) zeb::Ui.ScreenLines = ShowableLines(zeb::Ui.ScreenLines);
  TakeSetting(S.BarChoice1);
  TakeSetting(S.BarChoice2);
  TakeSetting(S.BarChoice3);
  TakeSetting(S.InfoChoice);
  for (int i = 1; i <= UiState::KeyNameCount; ++i) {
    zeb::Ui.KeyNames[static_cast<std::size_t>(i)] = NextField();
  }
  for (std::string* text :
       {&zeb::Ui.BarText, &S.ReaderKeyLine, &S.ReaderHelpText, &S.LoadSaveMenuText,
        &S.LevelMenuText, &S.ElementMenuText, &S.ShadowMenuText, &S.ShadowPositionMenuText,
        &S.ShadowWidthMenuText, &S.ShadowColourMenuText, &S.DefaultBlock}) {
    *text = NextField();
  }
}

void SaveSettingsHead() {
  // Run from a floppy (drive A: or B:), the disk may be write-protected or not the own one.
  if (S.ProgramDir.empty() || static_cast<std::uint8_t>(S.ProgramDir[0]) <= 'B') return;
  const int handle = OpenHeldDataFile();
  if (handle < 0) return;
  auto& dos = pc::M().dos;
  // Only the program's own file: a symbolic link that leads out of the program directory
  // leads to a file of somebody's that merely begins like a head.
  if (!dos.OpenedInDirectory(handle, S.ProgramDir)) {
    dos.Close(handle);
    return;
  }

  // The head is written over in place. A head of six one-byte fields is this program's; one
  // that is not, but is still the head this run started with, is healed: its damage shifted
  // the texts behind it, which stay as they are and read right again with a sound head. Any
  // other (a file put there since the start) is left alone rather than corrupted.
  bool writable = false;
  const std::int64_t length = dos.Size(handle);
  if (!Failed(length)) {
    const std::int64_t wanted = std::min<std::int64_t>(length, kHeadSize);
    std::string head(static_cast<std::size_t>(wanted), '\0');
    const std::int64_t got = dos.Read(handle, head.data(), wanted);
    writable = !Failed(got) && got == wanted && (HeadIntact(head) || head == S.HeadAtStart);
  }
  if (writable) {
    const std::string head = {HeadByte(S.FirstStart), kSep, HeadByte(zeb::Ui.ScreenLines), kSep,
                              HeadByte(S.BarChoice1), kSep, HeadByte(S.BarChoice2),        kSep,
                              HeadByte(S.BarChoice3), kSep, HeadByte(S.InfoChoice),        kSep};
    if (!Failed(dos.Seek(handle, 0))) {
      const std::int64_t done = dos.Write(handle, head.data(), kHeadSize);
      if (!Failed(done) && done < kHeadSize) S.LastError = pc::kErrWriteFault;
    }
  }
  dos.Close(handle);
}
