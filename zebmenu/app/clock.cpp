#include "zebmenu/app/clock.h"

#include "zebmenu/app/internal/misuse.h"
#include "zebmenu/pc/machine.h"

namespace zeb::app {

Date Today() {
  RequireRun("zeb::app::Today");
  const pc::Date today = pc::M().dos.Today();
  return Date{today.year, today.month, today.day, today.weekday};
}

}  // namespace zeb::app
