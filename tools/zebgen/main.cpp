// zebgen SOURCE OUTPUT: builds KALIDORO.ZEB from its readable source (format: zeb_source.h).
// A source the program could not live with is refused with the reason, and no file is left.
#include "tools/compile_command.h"
#include "tools/zebgen/zeb_fields.h"

int main(int argc, char** argv) {
  return RunCompileCommand(
      argc, argv, "zebgen", [](std::string_view text) { return zebgen::CompileZeb(text); },
      [](const auto& error, const std::string& source) {
        return zebgen::FormatError(error, source);
      });
}
