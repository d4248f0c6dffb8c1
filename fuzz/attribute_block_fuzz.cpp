// A program file as LADEN and SPEICHERN meet it: the marker search, the block read into the
// working block with the preview drawn from it, one attribute changed, the block written back
// in place (only into a program, and only a block of sound layout) and read again.
//
// Input: the byte to change and its value, the length of a search word from the file's end;
// then the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "installer/attribute_block.h"
#include "installer/block_file.h"
#include "installer/byte_search.h"
#include "installer/preview.h"
#include "installer/program_file.h"
#include "state/program_state.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

using fuzz::Require;

const std::string kHostPath = std::string(fuzz::kProgramHostDir) + "/TARGET.EXE";
// As typed, in small letters: the file is found without regard to case.
constexpr std::string_view kDosName = "c:\\p\\target.exe";

// The block delivered with the program: every level its own colours, shadow below right.
std::string DeliveredBlock() {
  return std::string("KALI") + "DORO" +
         "\x01\x30\x3f\x30\x34\x1f\x38"
         "\x02\x1b\x1e\x1f\x1e\x30\x17"
         "\x01\x70\x7f\x70\x74\x2f\x78"
         "\x04\x3f\x3e\x30\x31\x1f\x38"
         "\x03\x5f\x5e\x5f\x5e\x70\x57"
         "\x01\x70\x0f\x70\x7f\x0f\x07"
         "\x04\x02\x08";
}

// The offset FindInFile reports: the first occurrence, none when that is at the start.
std::int32_t FirstMarker(const std::string& file, std::string_view marker) {
  const std::size_t at = file.find(marker);
  return at == std::string::npos ? 0 : static_cast<std::int32_t>(at);
}

// Both ways of the byte search find the first occurrence, as a plain search does.
void CheckByteSearch(const std::string& file, std::string_view needle) {
  const std::size_t at = file.find(needle);
  const char* expected = needle.empty() || at == std::string::npos ? nullptr : file.data() + at;
  Require(FindBytes(file.data(), file.size(), needle) == expected, "FindBytes finds the first");
  Require(FindBytesBaseline(file.data(), file.size(), needle) == expected,
          "FindBytesBaseline finds the first");
}

// The start-up state: the screen and the window stack of 25 lines, the delivered block.
void PrepareProgram() {
  ToolkitInit();
  WindowInit();
  zeb::Ui.ScreenLines = S.StartLines = 25;
  zeb::Ui.WinHeight[0] = 27;
  zeb::Ui.WinWidth[0] = 82;
  SelectWindow(0);
  zeb::Ui.WorkingBlock = DeliveredBlock();
  S.ProgramName = zeb::Ui.WorkingBlock.substr(0, kMarkerLength);
  ApplyShadowBytes();
}

// LADEN: the marker where it first occurs, the block there read into the working block and
// the preview drawn from it. The block's position, 0 when there is none.
std::int32_t Load(const std::string& file, const std::string& marker) {
  std::int32_t position = -1;
  FindInFile(kDosName, marker, position);
  Require(S.FileStatus == 0, "the file checks out");
  Require(position == FirstMarker(file, marker), "the marker is where it first occurs");
  const std::string block = ReadAtPosition(kDosName, position, kBlockSize);
  Require(block == (position > 0 ? file.substr(static_cast<std::size_t>(position), kBlockSize)
                                 : std::string()),
          "the block read is the file's bytes there");
  const LoadResult loaded = LoadBlockFrom(kDosName, marker);
  Require((loaded.kind == LoadKind::Loaded) == (position > 0), "a block loads where one is found");
  Require(loaded.block == block && loaded.position == position,
          "the load through one open file reads the same block");
  TakeWorkingBlock(block);
  Require(zeb::Ui.WorkingBlock.size() == static_cast<std::size_t>(kBlockSize),
          "the working block keeps its size");
  ApplyShadowBytes();
  try {
    DrawPreview();
  } catch (const host::ScriptEnded&) {
    Require(false, "the preview never waits for input");
  }
  Require(zeb::Ui.WindowDepth == 0, "the preview leaves no window open");
  return position;
}

// Whether a save may write the working block into the file at position: a program (an ELF or
// DOS head) with a block of sound layout there, and the working block of sound layout too.
bool Writable(const std::string& file, std::int32_t position) {
  if (position <= 0) return false;
  const bool head = file.starts_with("MZ") || file.starts_with(
                                                  "\x7f"
                                                  "ELF");
  return head &&
         SoundBlockLayout(
             std::string_view(file).substr(static_cast<std::size_t>(position), kBlockSize)) &&
         SoundBlockLayout(zeb::Ui.WorkingBlock);
}

// After SPEICHERN: the working block in place of the file's, every other byte as it was.
void CheckSaved(const std::string& file, const std::string& after, std::int32_t position) {
  if (position <= 0) {
    Require(after == file, "a file without a block a save may write stays as it was");
    return;
  }
  // The block goes in place; past the end of the file it makes the file longer.
  const auto at = static_cast<std::size_t>(position);
  const std::size_t end = at + zeb::Ui.WorkingBlock.size();
  Require(after.size() == std::max(file.size(), end), "the file keeps its length");
  Require(after.compare(0, at, file, 0, at) == 0, "the bytes before the block stay");
  Require(after.compare(at, zeb::Ui.WorkingBlock.size(), zeb::Ui.WorkingBlock) == 0,
          "the block is written in place");
  Require(end >= file.size() || after.compare(end, std::string::npos, file, end) == 0,
          "the bytes after the block stay");
  // Loaded again, it gives back what was saved.
  Require(ReadAtPosition(kDosName, position, kBlockSize) == zeb::Ui.WorkingBlock,
          "the saved block reads back");
}

// The same save as one operation: written where the block is, nothing where none is.
void CheckSavedAgain(fuzz::FuzzPc& pc, const std::string& marker, std::int32_t position) {
  const std::string saved = pc.files.Get(kHostPath);
  const SaveResult again = SaveBlockInto(kDosName, zeb::Ui.WorkingBlock, marker);
  Require((again.kind == SaveKind::Saved) == (position > 0),
          "a save finds the block it loaded, where it may write");
  Require(again.kind != SaveKind::Saved || again.position == position, "at the same place");
  Require(pc.files.Get(kHostPath) == saved, "saving the same block again changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::uint8_t changed = in.Byte();
  const std::uint8_t value = in.Byte();
  const std::uint8_t wordLength = in.Byte();
  const std::string file = in.Rest();

  ResetProgramState();
  fuzz::FuzzPc pc;
  pc.files.Put(kHostPath, file);
  PrepareProgram();
  const std::string marker = S.ProgramName;

  CheckByteSearch(file, marker);
  CheckByteSearch(file, std::string_view(file).substr(
                            file.size() - std::min<std::size_t>(file.size(), wordLength)));

  const std::int32_t position = Load(file, marker);
  // An attribute changed, as the colour editor does, then SPEICHERN.
  SetWorkingBlockByte(kMarkerLength + 1 + changed % (kBlockSize - kMarkerLength), value);
  const std::int32_t writable = Writable(file, position) ? position : 0;
  WriteAtPosition(kDosName, position, zeb::Ui.WorkingBlock);
  CheckSaved(file, pc.files.Get(kHostPath), writable);
  CheckSavedAgain(pc, marker, writable);
  Require(pc.files.openHandles() == 0, "every file is closed again");
  ResetProgramState();
  return 0;
}
