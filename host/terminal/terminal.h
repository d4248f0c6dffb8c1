// The terminal's life cycle: raw mode, the alternate screen, mouse and paste reports on;
// everything off again on every way out, signals and crashes included; the signals that
// the program must act on arrive through a self-pipe.
#pragma once

#include <string>
#include <string_view>

namespace host::term {

// What a signal asks of the program; read from the self-pipe.
enum class Notice : char {
  Resize = 'w',     // SIGWINCH
  Resume = 'c',     // SIGCONT, or back from a stop
  Terminate = 't',  // SIGTERM, SIGHUP, SIGINT: run the exit sequence
};

struct Size {
  int rows = 25;
  int cols = 80;
};

// The escape sequences that set the terminal up and take it back.
std::string_view SetupSequence();
std::string_view RestoreSequence();

class Terminal {
 public:
  Terminal() = default;
  ~Terminal() { Close(); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Takes over the terminal on inFd/outFd; false when either is no terminal. Only one
  // Terminal can be open at a time, as the signal handlers are the process's.
  bool Open(int inFd, int outFd);
  // Gives the terminal back as it was: modes off, pending input drained, colours reset,
  // cursor shown, normal screen, termios restored. Harmless when not open.
  void Close();
  bool open() const { return open_; }

  // After a stop: raw mode and the modes again (the caller repaints everything).
  void Reenter();

  int inFd() const { return in_; }
  int outFd() const { return out_; }
  // Readable when a signal has left a notice.
  int noticeFd() const;
  // The notices that have come in since the last call, oldest first.
  std::string TakeNotices();

  // Writes everything, retrying after interruptions; gives up when the terminal is gone.
  void Write(std::string_view bytes);
  Size size() const;

 private:
  int in_ = -1;
  int out_ = -1;
  bool open_ = false;
};

}  // namespace host::term
