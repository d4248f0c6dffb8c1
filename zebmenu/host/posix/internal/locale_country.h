// The DOS country code as DOS took it from its configuration, here from the locale.
#pragma once

#include <functional>
#include <string>

namespace zeb::host {

// 49 when LC_ALL, LC_TIME or LANG (the first one set) names a German locale (de_*), else 1.
int CountryCodeFromLocale(const std::function<const char*(const char*)>& getVariable);

}  // namespace zeb::host
