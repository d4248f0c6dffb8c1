// The sound and display libraries under SDL write their own complaints (no sound card, no
// Wayland) straight to standard error; a user who asked for a window wants to read only what
// this program has to say there.
#pragma once

namespace zeb::host::window {

// Standard error goes nowhere while one of these lives, and comes back as it was after.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace zeb::host::window
