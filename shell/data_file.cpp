#include "shell/data_file.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "pc/machine.h"
#include "state/helpers.h"
#include "state/program_state.h"

namespace {

constexpr char kSep = '\xff';
constexpr int kHeadSize = 12;

// Fields the program decodes: six settings, fourteen key names, eleven texts (up to the
// default block) and seven title lines. Whatever follows them is never looked at.
constexpr int kFieldsUsed = 6 + ProgramState::KeyNameCount + 11 + 7;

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

// A settings field: the code of its first byte; an empty field leaves the value as it was.
void TakeSetting(int& value) {
  const std::string field = NextField();
  if (!field.empty()) value = static_cast<std::uint8_t>(field[0]);
}

bool HeadIntact(const std::string& head) {
  for (int at = 1; at < kHeadSize; at += 2) {
    if (head[static_cast<std::size_t>(at)] != kSep) return false;
  }
  return true;
}

char HeadByte(int value) {
  return static_cast<char>(static_cast<std::uint8_t>(value & 0xff));
}

}  // namespace

void LoadDataFile() {
  S.ParseBuffer.clear();
  const int handle = OpenDataFile();
  if (handle >= 0) {
    S.ParseBuffer = ReadFields(handle);
    pc::M().dos.Close(handle);
  }
  S.FieldSep = std::string(1, kSep);

  TakeSetting(S.FirstStart);
  TakeSetting(S.ScreenLines);
  TakeSetting(S.BarChoice1);
  TakeSetting(S.BarChoice2);
  TakeSetting(S.BarChoice3);
  TakeSetting(S.InfoChoice);
  for (int i = 1; i <= ProgramState::KeyNameCount; ++i) {
    S.KeyNames[static_cast<std::size_t>(i)] = NextField();
  }
  for (std::string* text :
       {&S.BarText, &S.ReaderKeyLine, &S.ReaderHelpText, &S.LoadSaveMenuText, &S.LevelMenuText,
        &S.ElementMenuText, &S.ShadowMenuText, &S.ShadowPositionMenuText, &S.ShadowWidthMenuText,
        &S.ShadowColourMenuText, &S.DefaultBlock}) {
    *text = NextField();
  }
}

void SaveSettingsHead() {
  // Run from a floppy (drive A: or B:), the disk may be write-protected or not the own one.
  if (S.ProgramDir.empty() || static_cast<std::uint8_t>(S.ProgramDir[0]) <= 'B') return;
  const int handle = OpenDataFile();
  if (handle < 0) return;
  auto& dos = pc::M().dos;

  // The head is written over in place, so a file whose head is not six one-byte fields
  // (damaged, or not this program's file) is left alone rather than corrupted further.
  bool writable = false;
  const std::int64_t length = dos.Size(handle);
  if (!Failed(length)) {
    if (length < kHeadSize) {
      writable = true;
    } else {
      std::string head(kHeadSize, '\0');
      const std::int64_t got = dos.Read(handle, head.data(), kHeadSize);
      writable = !Failed(got) && got == kHeadSize && HeadIntact(head);
    }
  }
  if (writable) {
    const std::string head = {HeadByte(S.FirstStart), kSep, HeadByte(S.ScreenLines), kSep,
                              HeadByte(S.BarChoice1), kSep, HeadByte(S.BarChoice2),  kSep,
                              HeadByte(S.BarChoice3), kSep, HeadByte(S.InfoChoice),  kSep};
    if (!Failed(dos.Seek(handle, 0))) {
      const std::int64_t done = dos.Write(handle, head.data(), kHeadSize);
      if (!Failed(done) && done < kHeadSize) S.LastError = 29;
    }
  }
  dos.Close(handle);
}
