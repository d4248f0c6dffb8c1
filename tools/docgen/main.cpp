// docgen SOURCE OUTPUT: builds one documentation file of the program directory from its
// readable source (format: document.h). A source the reader could not show as written is
// refused with the line and the reason, and no file is left.
#include "tools/compile_command.h"
#include "tools/docgen/document.h"

int main(int argc, char** argv) {
  return RunCompileCommand(
      argc, argv, "docgen", [](std::string_view text) { return docgen::CompileDocument(text); },
      [](const auto& error, const std::string& source) {
        return docgen::FormatError(error, source);
      });
}
