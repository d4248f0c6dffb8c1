// The program's own environment variables become the settings of its run.
#include "environment/run_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets each variable (nullptr: unset) for one reading, and unsets them all after it.
class Environment {
 public:
  Environment(const char* adapter, const char* printer, const char* tempo) {
    Set("KAL_ADAPTER", adapter);
    Set("KAL_PRINTER", printer);
    Set("KAL_TEST_TEMPO", tempo);
  }
  ~Environment() {
    for (const char* name : {"KAL_ADAPTER", "KAL_PRINTER", "KAL_TEST_TEMPO"}) ::unsetenv(name);
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  static void Set(const char* name, const char* value) {
    if (value == nullptr) {
      ::unsetenv(name);
    } else {
      ::setenv(name, value, 1);
    }
  }
};

std::optional<zeb::host::RunSettings> Read(const char* adapter, const char* printer,
                                           const char* tempo, std::string& refusal) {
  const Environment environment(adapter, printer, tempo);
  return RunSettingsFromEnvironment(refusal);
}

TEST(RunEnvironment, TheAdapterIsNamedInAnyCaseOrRefused) {
  using zeb::pc::Adapter;
  const struct {
    const char* setting;
    Adapter adapter;
  } cases[] = {{nullptr, Adapter::Vga}, {"", Adapter::Vga},    {"VGA", Adapter::Vga},
               {"ega", Adapter::Ega},   {"Cga", Adapter::Cga}, {"mono", Adapter::Mda},
               {"MDA", Adapter::Mda}};
  for (const auto& c : cases) {
    std::string refusal;
    const std::optional<zeb::host::RunSettings> settings =
        Read(c.setting, nullptr, nullptr, refusal);
    ASSERT_TRUE(settings.has_value()) << (c.setting ? c.setting : "unset");
    EXPECT_EQ(settings->adapter, c.adapter) << (c.setting ? c.setting : "unset");
    EXPECT_TRUE(settings->refusalPrefix.empty());
  }
  // One line, with what cannot be printed made printable.
  std::string refusal;
  EXPECT_FALSE(Read("herc\x1b[2J", nullptr, nullptr, refusal).has_value());
  EXPECT_EQ(refusal, "KAL_ADAPTER=herc?[2J ist unbekannt: erlaubt sind vga, ega, cga und mono.\n");
}

// Only a whole number from 1 to 100 is a tempo: whatever else the variable holds is normal speed,
// never a refusal.
TEST(RunEnvironment, TheTestTempoIsAWholeNumberUpToAHundred) {
  const struct {
    const char* setting;
    int tempo;
  } cases[] = {{nullptr, 1}, {"10", 10},  {"1", 1},   {"100", 100},
               {"0", 1},     {"-10", 1},  {"", 1},    {"x", 1},
               {"10x", 1},   {" 10 ", 1}, {"101", 1}, {"99999999999999999999", 1}};
  for (const auto& c : cases) {
    std::string refusal;
    const std::optional<zeb::host::RunSettings> settings =
        Read(nullptr, nullptr, c.setting, refusal);
    ASSERT_TRUE(settings.has_value()) << (c.setting ? c.setting : "unset") << refusal;
    EXPECT_EQ(settings->tempo, c.tempo) << (c.setting ? c.setting : "unset");
  }
}

// The printer is used as named, bytes and all; unset or empty leaves the library's default.
TEST(RunEnvironment, ThePrinterIsTakenAsNamed) {
  const char* const settings[] = {"/dev/usb/lp0", "/tmp/drucker \xe4.txt", "", nullptr};
  for (const char* setting : settings) {
    std::string refusal;
    const std::optional<zeb::host::RunSettings> read = Read(nullptr, setting, nullptr, refusal);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->printer, setting == nullptr ? "" : setting);
  }
}

}  // namespace
