/*
 * Picks the country code from the first locale variable that has a value.
 */
#include "zebmenu/host/posix/internal/locale_country.h"

#include <string_view>

namespace zeb::host {

int CountryCodeFromLocale(const std::function<const char*(const char*)>& getVariable) {
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = getVariable(name);
    // Empty counts as unset, but LC_ALL=C decides: the result is 1 even with LANG=de_DE.
    if (value == nullptr || *value == '\0') continue;
    return std::string_view(value).starts_with("de_") ? 49 : 1;
  }
  return 1;
}

}  // namespace zeb::host
