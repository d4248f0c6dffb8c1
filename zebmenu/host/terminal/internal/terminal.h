// The terminal's life cycle: raw mode, the alternate screen, mouse and paste reports on;
// everything off again on every way out, signals and crashes included; the signals that
// the program must act on arrive through a self-pipe. While another process group has the
// terminal (the program was put in the background), nothing is sent and no mode is set.
#pragma once

#include <string>
#include <string_view>

namespace zeb::host::term {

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

  // After a stop: raw mode and the modes again, true when done (the caller repaints
  // everything); false while the program is in the background, where the terminal is not ours.
  bool Reenter();
  // Stops the program as a background job that wants the terminal, as shells expect: the
  // next fg continues it, in the foreground. Returns once it runs again.
  void StopInBackground();
  // Ctrl+Z: gives the terminal back and stops the program's job, as the terminal's suspend
  // character does, until the shell continues it (then a Resume notice comes). False, and
  // nothing done, where no job control would continue it.
  bool Suspend();
  // Whether the program's process group is the terminal's foreground group.
  bool Foreground() const;

  int inFd() const { return in_; }
  int outFd() const { return out_; }
  // Readable when a signal has left a notice.
  int noticeFd() const;
  // The notices that have come in since the last call, oldest first.
  std::string TakeNotices();

  // Writes everything, waiting for room as long as it takes, also on a non-blocking
  // descriptor. False when it gave up (the terminal has gone, or the program is in the
  // background): the terminal then shows only part of the bytes.
  bool Write(std::string_view bytes);
  Size size() const;

 private:
  int in_ = -1;
  int out_ = -1;
  bool open_ = false;
};

}  // namespace zeb::host::term
