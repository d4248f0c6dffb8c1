// The attribute block as a look file: UTF-8 text, one "key = value" a line, the six level
// records and the shadow each in a section of its own, so that one look can be kept, read,
// changed by hand and applied to many programs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zebmenu/ui/working_block.h"

inline constexpr int kLookFields = zeb::kBlockSize - zeb::kMarkerLength;

// The settings a look file gives, by their place in the block after the marker; a field the
// file does not name stays empty and keeps the target's value. The fields are those of the
// menu system's zeb::app::Look, which the file is read into and written from.
struct Look {
  std::array<std::optional<std::uint8_t>, kLookFields> fields{};
};

struct LookError {
  int line = 0;      // counted from 1
  std::string text;  // UTF-8, printable
};

struct LookReading {
  Look look;
  std::vector<LookError> errors;  // in the order of the lines; any error: nothing is applied
};

// Reads a look file, its lines ended by LF, CR LF or CR. Comments ("#" to the end of the line) and
// blank lines are skipped; a line that is not "key = value" or a section, a section or key it does
// not know, one named twice and a value that is not a number from 0 to 255 (decimal or 0x hex) are
// errors.
LookReading ReadLook(std::string_view text);

// The look file of a whole block (53 bytes), its look's fields section by section. programName
// heads it; note, when not empty,
// follows as a comment line.
std::string LookText(std::string_view block, std::string_view programName,
                     std::string_view note = {});

// block (53 bytes, its marker kept) with every field that look sets put in.
std::string AppliedLook(const Look& look, std::string block);

// Text from outside as a message may show it: valid UTF-8 on one line whatever it held
// (control characters and broken sequences as "?"), cut after most characters.
std::string ShownText(std::string_view text, std::size_t most);
