#include "installer/byte_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Expected: the first occurrence as the standard library finds it, -1 for none.
long Expected(const std::string& hay, const std::string& needle) {
  if (needle.empty()) return -1;
  const auto at = hay.find(needle);
  return at == std::string::npos ? -1 : static_cast<long>(at);
}

long Found(const char* hit, const std::vector<char>& bytes) {
  return hit == nullptr ? -1 : static_cast<long>(hit - bytes.data());
}

TEST(FindBytes, AgreesWithAPlainSearchOnBothPaths) {
  std::mt19937 random(99);
  const std::vector<std::string> needles = {"",         "K",    "KA",
                                            "KALIDORO", "AAAB", std::string(40, 'A') + "B"};
  for (int round = 0; round < 4000; ++round) {
    const std::string& needle = needles[static_cast<std::size_t>(round) % needles.size()];
    const std::string alphabet = needle.empty() ? "xy" : needle + "x";
    // Each test buffer lives in its own allocation of exactly its size, so that the
    // sanitizers see any read past its end.
    std::vector<char> bytes(random() % 200);
    for (char& b : bytes) b = alphabet[random() % alphabet.size()];
    if (!needle.empty() && random() % 2 == 0 && bytes.size() >= needle.size()) {
      std::copy(needle.begin(), needle.end(),
                bytes.end() - static_cast<long>(needle.size()) -
                    static_cast<long>(random() % (bytes.size() - needle.size() + 1)));
    }
    const std::string hay(bytes.begin(), bytes.end());
    const long expected = Expected(hay, needle);
    ASSERT_EQ(Found(FindBytes(bytes.data(), bytes.size(), needle), bytes), expected)
        << "round " << round;
    ASSERT_EQ(Found(FindBytesBaseline(bytes.data(), bytes.size(), needle), bytes), expected)
        << "round " << round;
  }
}

}  // namespace
