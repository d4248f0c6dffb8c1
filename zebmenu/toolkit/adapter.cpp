// Start-up of the toolkit and what it tells about the display adapter.
#include "zebmenu/pc/machine.h"
#include "zebmenu/toolkit/internal/toolkit_internal.h"
#include "zebmenu/toolkit/toolkit.h"

namespace zeb {

void ToolkitInit() {
  toolkit::ResetKeyboardState();
  toolkit::ResetMouseState();
  pc::Machine& machine = pc::M();
  machine.mouse.Reset(machine.video.rowsShown());
  machine.video.SetBlinking(false);
  machine.video.SetCursor(machine.video.cursorRow(), machine.video.cursorCol(), false);
}

// The window layer confines the pointer itself; it starts from the whole screen.
void WindowInit() {
  MouseFullRange();
}

int ScreenRows() {
  return pc::M().video.rowsShown();
}
int VideoMode() {
  return pc::M().video.mode();
}
bool IsMono() {
  return pc::M().video.adapter() == pc::Adapter::Mda;
}

bool IsEGA() {
  return pc::M().video.adapter() == pc::Adapter::Ega;
}

bool IsVGA() {
  return pc::M().video.adapter() == pc::Adapter::Vga;
}

void SetScreenLines(int lines) {
  if (!IsEGA() && !IsVGA()) return;  // older adapters have one text mode only
  pc::Video& video = pc::M().video;
  video.SetLineMode(lines);
  video.SetBlinking(false);
  // The mode switch gives the pointer the new screen height.
  pc::Mouse& mouse = pc::M().mouse;
  if (mouse.present()) mouse.SetVerticalRange(0, (video.rowsShown() - 1) * 8);
}

void SetBorderColour(int colour) {
  pc::M().video.SetBorder(colour);
}

}  // namespace zeb
