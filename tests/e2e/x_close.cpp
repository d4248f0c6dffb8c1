// Asking a window to close, as a window manager does when its close button is clicked.
// The declaration first: Xlib's macros (None, Status, ...) must not meet the test headers.
#include "tests/e2e/x_server.h"
// clang-format off
#include <X11/Xlib.h>
// clang-format on

#include <string>

namespace e2e {

bool AskToClose(const std::string& display, const std::string& window) {
  ::Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(window);
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(x, event.xclient.window, False, NoEventMask, &event) != 0;
  XFlush(x);
  XCloseDisplay(x);
  return sent;
}

}  // namespace e2e
