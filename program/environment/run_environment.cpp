/*
 * Turns environment variables into the run's settings. The adapter is looked at first, since an
 * unknown one ends the call with a refusal; a bad tempo falls back to 1, and the printer's name is
 * passed on unchecked.
 */
#include "environment/run_environment.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>

#include "zebmenu/host/posix/internal/machine_setup.h"

namespace {

constexpr long kMaxTempo = 100;

// vga (the default), ega, cga or mono; nothing for any other value.
std::optional<zeb::pc::Adapter> AdapterFrom(const char* setting) {
  using zeb::pc::Adapter;
  if (setting == nullptr || *setting == '\0') return Adapter::Vga;
  if (::strcasecmp(setting, "mono") == 0 || ::strcasecmp(setting, "mda") == 0) return Adapter::Mda;
  if (::strcasecmp(setting, "cga") == 0) return Adapter::Cga;
  if (::strcasecmp(setting, "ega") == 0) return Adapter::Ega;
  if (::strcasecmp(setting, "vga") == 0) return Adapter::Vga;
  return std::nullopt;
}

// The tempo is for tests only, so anything but a whole number from 1 to 100 means normal
// speed, unrefused.
int TempoFrom(const char* setting) {
  if (setting == nullptr) return 1;
  char* end = nullptr;
  errno = 0;
  const long tempo = std::strtol(setting, &end, 10);
  // strtol stops at the first character it cannot use, so "12x" leaves end on the x and gives 1;
  // "100" passes, "101" does not.
  if (end == setting || *end != '\0' || errno != 0 || tempo < 1 || tempo > kMaxTempo) return 1;
  return static_cast<int>(tempo);
}

}  // namespace

std::optional<zeb::host::RunSettings> RunSettingsFromEnvironment(std::string& refusal) {
  const char* adapterSetting = std::getenv("KAL_ADAPTER");
  const std::optional<zeb::pc::Adapter> adapter = AdapterFrom(adapterSetting);
  if (!adapter) {
    // An unset variable counts as vga, so adapterSetting is not null here.
    refusal = "KAL_ADAPTER=" + zeb::host::Printable(adapterSetting) +
              " ist unbekannt: erlaubt sind vga, ega, cga und mono.\n";
    return std::nullopt;
  }
  zeb::host::RunSettings settings;
  settings.adapter = *adapter;
  // Unset keeps the default that RunSettings brings; an empty value is still assigned.
  if (const char* printer = std::getenv("KAL_PRINTER")) settings.printer = printer;
  settings.tempo = TempoFrom(std::getenv("KAL_TEST_TEMPO"));
  return settings;
}
