/*
 * Measures time from construction, and lets Tick open the box once that time is up.
 */
#include "documents/late_wait_box.h"

#include <utility>

#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/toolkit.h"
#include "zebmenu/ui/dialogs.h"
#include "zebmenu/ui/windows.h"

using namespace zeb;

namespace {

constexpr std::int64_t kFrameMicros = 20000;

}  // namespace

LateWaitBox::LateWaitBox(std::string text) : text_(std::move(text)), start_(pc::M().NowMicros()) {}

void LateWaitBox::Tick() {
  if (shown_ || pc::M().NowMicros() - start_ < kFrameMicros) return;
  WaitBox(0, 0, text_);
  ShowScreenNow();
  shown_ = true;
}

void LateWaitBox::Close() {
  // Clearing shown_ here keeps a second Close from closing a window that belongs to someone else.
  if (std::exchange(shown_, false)) CloseWindow();
}
