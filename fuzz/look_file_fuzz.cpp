// A look file as --apply takes it from standard input: the reader's verdict on every line,
// and the target written exactly when the file has no error, with the fields it sets and
// nothing else; what --show makes of the block reads back the same.
//
// Input: the look file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "installer/look_file.h"
#include "installer/program_file.h"
#include "shell/look_commands.h"

namespace {

using fuzz::Require;

const std::string kHostPath = std::string(fuzz::kProgramHostDir) + "/TARGET.EXE";
const std::string kMarker = std::string("KALI") + "DORO";

// A configured block whose every byte differs from its neighbours', its frame styles and
// shadow position in their ranges.
std::string TargetBlock() {
  std::string block = kMarker;
  for (int i = 0; i < kLookFields; ++i) {
    const bool small = i % 7 == 0;  // the frame styles, and at 42 the shadow position
    block += static_cast<char>(small ? i % 5 : 0x11 + 5 * i);
  }
  return block;
}

// Lines ended by LF, CR LF or CR alone.
std::size_t LineCount(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    lines += (text[i] == '\n' || text[i] == '\r') && !crlf ? 1 : 0;
  }
  const char last = text.empty() ? '\n' : text.back();
  return lines + (last == '\n' || last == '\r' ? 0 : 1);
}

// One line of printable UTF-8, as a message must be.
bool OneLine(const std::string& text) {
  if (ShownText(text, text.size()) != text) return false;
  return text.find('\n') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const LookReading reading = ReadLook(text);
  int previous = 0;
  for (const LookError& error : reading.errors) {
    Require(error.line > previous, "errors come in the order of their lines, one a line");
    Require(static_cast<std::size_t>(error.line) <= LineCount(text), "an error names a line");
    Require(OneLine(error.text), "an error is one printable line");
    previous = error.line;
  }

  const std::string file = "MZ" + std::string(64, '\0') + TargetBlock() + "tail";
  const std::string applied = AppliedLook(reading.look, TargetBlock());
  // A frame style or shadow position out of range would leave no program to write into.
  const bool written = reading.errors.empty() && SoundBlockLayout(applied);
  const std::string expected = written ? "MZ" + std::string(64, '\0') + applied + "tail" : file;
  {
    fuzz::FuzzPc pc;
    pc.files.Put(kHostPath, file);
    const char* argv[] = {"KALIDORO.EXE", "--apply", "-", "TARGET"};
    const CommandRun run = RunLookCommand(4, argv, text);
    Require(run.status == (written ? 0 : 1), "the status tells whether it was done");
    Require(pc.files.Get(kHostPath) == expected,
            "written with the look's fields exactly when the look has no error and the block "
            "is sound");
    Require(run.out.empty(), "apply prints nothing on standard output");
    Require(pc.files.openHandles() == 0, "every file is closed again");
  }

  if (reading.errors.empty()) {
    const std::string block = AppliedLook(reading.look, TargetBlock());
    const LookReading again = ReadLook(LookText(block, kMarker));
    Require(again.errors.empty(), "a shown block reads without errors");
    Require(AppliedLook(again.look, kMarker + std::string(kLookFields, '@')) == block,
            "a shown block reads back the same");
  }
  return 0;
}
