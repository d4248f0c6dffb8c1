/*
 * Turns UTF-8 source text into the run-length coded bytes of a DOS text file, or into one error
 * with its line number. CompileDocument goes through the text line by line: DocumentLine checks a
 * line and converts it to code page 437, then EncodeLine shortens its runs. A refusal at any depth
 * is a thrown DocError, which CompileDocument catches, so its callers find it in the DocResult.
 */
#include "tools/docgen/document.h"

#include <cstdint>
#include <cstdio>

#include "tools/run_coding.h"
#include "tools/source_lines.h"
#include "zebmenu/pc/cp437.h"

using namespace zeb;

namespace docgen {

namespace {

[[noreturn]] void Refuse(int line, const std::string& message) {
  throw DocError{line, message};
}

std::string CodePointName(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

// The character as the author wrote it, for a message; controls have no picture.
std::string Named(char32_t code, std::string_view utf8) {
  const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
  return control ? CodePointName(code) : CodePointName(code) + " '" + std::string(utf8) + "'";
}

}  // namespace

std::string FormatError(const DocError& error, std::string_view sourceName) {
  return std::string(sourceName) + ":" + std::to_string(error.line) + ": " + error.message;
}

std::string DocumentLine(std::string_view utf8, int line) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const pc::Utf8Char c = pc::DecodeUtf8(utf8.substr(i));
    if (c.status != pc::Utf8Char::kOk) Refuse(line, "the text is not valid UTF-8");
    const std::string_view written = utf8.substr(i, c.length);
    i += c.length;
    // Must come before the control test, which would refuse a tab. The output has one byte per
    // column, so its size is the current column: at 3 a tab adds 5 blanks, at 8 it adds 8.
    if (c.code == '\t') {
      out.append(kTabStop - out.size() % kTabStop, ' ');
      continue;
    }
    if (c.code < 0x20 || c.code == 0x7F) {
      Refuse(line, "control character " + Named(c.code, written) + " in the text");
    }
    const auto byte = pc::UnicodeToCp437(c.code);
    if (!byte) Refuse(line, "character " + Named(c.code, written) + " is not in code page 437");
    if (*byte < 0x20 || *byte == 0x7F) {
      Refuse(line, "character " + Named(c.code, written) + " has the code " +
                       std::to_string(*byte) +
                       ", which the reader takes for a run count or a control");
    }
    // The reader turns these two into blanks as it reads the file.
    if (*byte == 0xA9 || *byte == 0xAA) {
      Refuse(line, "character " + Named(c.code, written) + " is shown as a blank by the reader");
    }
    out += static_cast<char>(*byte);
  }
  // Measured after the tabs are expanded: 75 characters and a tab make 80 and pass, one more
  // character is refused.
  if (out.size() > kWidestLine) {
    Refuse(line, "the line is " + std::to_string(out.size()) +
                     " characters wide; the reader shows at most " + std::to_string(kWidestLine));
  }
  return out;
}

std::string EncodeLine(std::string_view line) {
  // One count byte, and no count a reader of DOS text stops at.
  return tools::EncodeRuns(line, {.longestCount = 255, .avoidTextControls = true});
}

DocResult CompileDocument(std::string_view utf8) {
  DocResult result;
  try {
    tools::ForEachSourceLine(utf8, [&](std::string_view raw, int line) {
      // CR LF goes on after the coding, so it stays as plain bytes between the coded lines.
      result.bytes += EncodeLine(DocumentLine(raw, line)) + "\r\n";
    });
  } catch (const DocError& error) {
    // The bytes of the lines before the refused one are dropped.
    return {{}, error};
  }
  return result;
}

}  // namespace docgen
