#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "block_fixture.h"
#include "installer/attribute_block.h"

namespace {

using block_test::ReadHostFile;

const std::string kProbe = KALIDORO_BINARY_DIR "/tools/block_probe";

std::string Hex(const std::string& bytes) {
  std::string out;
  char digits[3];
  for (const char c : bytes) {
    // Without the cast a signed char such as 0x80 would be widened to ffffff80, and the three-byte
    // buffer would keep only ff of it.
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    out += digits;
  }
  return out;
}

// What the program prints, its first line.
std::string Output(const std::string& path) {
  FILE* pipe = ::popen(("'" + path + "'").c_str(), "r");
  if (pipe == nullptr) return "(no start)";
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  const int status = ::pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "(failed) " + out;
  return out.substr(0, out.find('\n'));
}

using ProbeTest = block_test::BlockTest;

TEST_F(ProbeTest, PatchedExecutableRunsWithItsPatchedBlock) {
  ASSERT_TRUE(std::filesystem::exists(kProbe)) << "build the block_probe target first";
  const std::string marker = "KALIDORO";
  const std::string delivered = marker + std::string(45, '@');

  // The name occurs once in the executable, in the block, and that is where it is found.
  const std::string image = ReadHostFile(kProbe);
  const auto first = image.find(marker);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(image.find(marker, first + 1), std::string::npos);
  EXPECT_EQ(image.substr(first, delivered.size()), delivered);
  EXPECT_EQ(Output(kProbe), Hex(delivered));

  const std::string copy = dir / "PROBE.EXE";
  std::filesystem::copy_file(kProbe, copy);
  std::int32_t position = 0;
  FindInFile("PROBE.EXE", marker, position);
  ASSERT_EQ(S.FileStatus, 0);
  EXPECT_EQ(position, static_cast<std::int32_t>(first));

  std::string patched = marker;
  for (int i = 0; i < 45; ++i) patched += static_cast<char>(i * 37 % 256);
  // Laid out as a block is: frame styles and the shadow's position in their ranges.
  for (std::size_t level = 0; level < 6; ++level) patched[8 + 7 * level] = static_cast<char>(level);
  patched[50] = 4;
  WriteAtPosition("PROBE.EXE", position, patched);
  const std::string after = ReadHostFile(copy);
  ASSERT_EQ(after.size(), image.size());
  EXPECT_EQ(after.substr(0, first), image.substr(0, first));
  EXPECT_EQ(after.substr(first + patched.size()), image.substr(first + patched.size()));

  EXPECT_EQ(Output(copy), Hex(patched));
}

TEST_F(ProbeTest, ProgramFindsItsOwnBlockFirst) {
  const std::string program = KALIDORO_PROGRAM_DIR "/KALIDORO.EXE";
  ASSERT_TRUE(std::filesystem::exists(program)) << "build the program first";
  const std::string marker = "KALIDORO";
  const std::string image = ReadHostFile(program);
  const auto first = image.find(marker);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(image.find(marker, first + 1), std::string::npos)
      << "the program's name is written somewhere besides its block";
  EXPECT_EQ(image[first + 8], '@') << "the program as built carries an unconfigured block";
  std::filesystem::copy_file(program, dir / "OWN.EXE");
  std::int32_t position = 0;
  FindInFile("OWN.EXE", marker, position);
  EXPECT_EQ(position, static_cast<std::int32_t>(first));
}

}  // namespace
