// The command shape both data builders share: TOOL SOURCE OUTPUT, a source refused with its
// reason and no file left, the output written beside the target and renamed, so that a failed
// write leaves no half file.
#pragma once

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

// compile(text) gives a result with .error (optional) and .bytes; formatError(error, source)
// the message for a refused source.
template <typename Compile, typename FormatError>
int RunCompileCommand(int argc, char** argv, std::string_view tool, Compile compile,
                      FormatError formatError) {
  if (argc != 3) {
    std::cerr << "usage: " << tool << " SOURCE OUTPUT\n";
    return 2;
  }
  const std::string sourcePath = argv[1];
  const std::filesystem::path outputPath = argv[2];
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    std::cerr << tool << ": cannot read " << sourcePath << "\n";
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::error_code ignored;
  const auto result = compile(text);
  if (result.error) {
    std::filesystem::remove(outputPath, ignored);
    std::cerr << tool << ": " << formatError(*result.error, sourcePath) << "\n";
    return 1;
  }
  const auto temporary = std::filesystem::path(outputPath).concat(".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(result.bytes.data(), static_cast<std::streamsize>(result.bytes.size()));
    if (!out.flush()) {
      std::filesystem::remove(temporary, ignored);
      std::cerr << tool << ": cannot write " << temporary.string() << "\n";
      return 1;
    }
  }
  std::filesystem::rename(temporary, outputPath, ignored);
  if (ignored) {
    std::filesystem::remove(temporary, ignored);
    std::cerr << tool << ": cannot write " << outputPath.string() << "\n";
    return 1;
  }
  return 0;
}
