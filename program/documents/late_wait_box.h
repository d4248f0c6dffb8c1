// A wait box that shows only once a task has taken longer than about a frame: a quick task is
// done before anyone could read the box, and the box would only hold its result back.
#pragma once

#include <cstdint>
#include <string>

class LateWaitBox {
 public:
  explicit LateWaitBox(std::string text);
  LateWaitBox(const LateWaitBox&) = delete;
  LateWaitBox& operator=(const LateWaitBox&) = delete;
  // Called as the task goes on: opens the box (and shows it) once the time has come.
  void Tick();
  // Takes the box away if it was opened.
  void Close();

 private:
  std::string text_;
  std::int64_t start_;
  bool shown_ = false;
};
