// docgen SOURCE OUTPUT: builds one documentation file of the program directory from its
// readable source (format: document.h). A source the reader could not show as written is
// refused with the line and the reason, and no file is left.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

#include "tools/docgen/document.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: docgen SOURCE OUTPUT\n";
    return 2;
  }
  const std::string sourcePath = argv[1];
  const std::filesystem::path outputPath = argv[2];
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    std::cerr << "docgen: cannot read " << sourcePath << "\n";
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::error_code ignored;
  const auto result = docgen::CompileDocument(text);
  if (result.error) {
    std::filesystem::remove(outputPath, ignored);
    std::cerr << "docgen: " << docgen::FormatError(*result.error, sourcePath) << "\n";
    return 1;
  }
  // Written beside the target and renamed, so that a failed write leaves no half file.
  const auto temporary = std::filesystem::path(outputPath).concat(".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(result.bytes.data(), static_cast<std::streamsize>(result.bytes.size()));
    if (!out.flush()) {
      std::filesystem::remove(temporary, ignored);
      std::cerr << "docgen: cannot write " << temporary.string() << "\n";
      return 1;
    }
  }
  std::filesystem::rename(temporary, outputPath, ignored);
  if (ignored) {
    std::filesystem::remove(temporary, ignored);
    std::cerr << "docgen: cannot write " << outputPath.string() << "\n";
    return 1;
  }
  return 0;
}
