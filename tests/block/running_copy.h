// A copy of a program that waits long enough (/bin/sleep, with bytes of the test's after it),
// started from its copy and ended with the test: a target that is running.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

class RunningCopy {
 public:
  // hole: that many bytes never written between the program and appended, a hole in the file.
  RunningCopy(const std::string& path, mode_t mode, const std::string& appended = "",
              off_t hole = 0, const std::function<void(const std::string&)>& prepare = {})
      : path_(path) {
    std::ifstream in("/bin/sleep", std::ios::binary);
    {
      std::ofstream out(path, std::ios::binary);
      out << std::string(std::istreambuf_iterator<char>(in), {});
      out.seekp(hole, std::ios::cur);
      out << appended;
    }
    ::chmod(path.c_str(), mode);
    if (prepare) prepare(path);
    char* argv[] = {const_cast<char*>(path_.c_str()), const_cast<char*>("600"), nullptr};
    if (::posix_spawn(&pid_, path_.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = 0;
    for (int i = 0; i < 400 && !Busy(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~RunningCopy() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

  // Running: its file can no longer be opened for writing.
  bool Busy() const {
    const int fd = ::open(path_.c_str(), O_RDWR);
    if (fd >= 0) ::close(fd);
    return fd < 0 && errno == ETXTBSY;
  }
  bool Alive() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  std::string path_;
  pid_t pid_ = 0;
};
