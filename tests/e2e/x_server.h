// An X server of its own (Xvfb) for the tests of programs in windows, and pictures of its
// windows (xwd).
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "tests/e2e/tmux_session.h"
#include "zebmenu/host/vga/text_picture.h"

namespace e2e {

inline bool Have(const std::string& command) {
  int status = -1;
  Shell("command -v " + command + " >/dev/null", &status);
  return status == 0;
}

// What produce gives once it is not empty, trying for up to 10 seconds; else empty.
inline std::string WaitFor(const std::function<std::string()>& produce) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    const std::string got = produce();
    if (!got.empty()) return got;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

class XServer {
 public:
  explicit XServer(const fs::path& dir) {
    const std::string pid = Shell("Xvfb -displayfd 1 -screen 0 4096x2304x24 -nolisten tcp > " +
                                  Quote((dir / "display").string()) + " 2>/dev/null & echo $!");
    pid_ = std::atoi(pid.c_str());
    display_ = ":" + WaitFor([&] { return ReadLine(dir / "display"); });
  }
  ~XServer() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& display() const { return display_; }
  // A command line run with this display.
  std::string Run(const std::string& command) const {
    return Shell("DISPLAY=" + display_ + " " + command);
  }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

// Sends the window the request to close that a window manager sends for its close button.
bool AskToClose(const std::string& display, const std::string& window);

// The picture of a window as xwd takes it (24 bits in 32-bit pixels); nothing when xwd failed.
inline std::optional<zeb::host::vga::Picture> WindowPicture(const XServer& x,
                                                            const std::string& window,
                                                            const fs::path& file) {
  x.Run("xwd -silent -id " + window + " > " + Quote(file.string()));
  const std::string data = ReadFile(file);
  const auto field = [&data](int i) -> std::uint32_t {
    const std::size_t at = static_cast<std::size_t>(i) * 4;
    if (at + 4 > data.size()) return 0;
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(data[at + k]); };
    return std::uint32_t{b(0)} << 24 | std::uint32_t{b(1)} << 16 | std::uint32_t{b(2)} << 8 | b(3);
  };
  const std::uint32_t headerSize = field(0), width = field(4), height = field(5);
  const std::uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
  const std::uint32_t colours = field(19);
  const std::size_t start = headerSize + std::size_t{colours} * 12;
  if (data.size() < 100 || bitsPerPixel != 32 || data.size() < start + bytesPerLine * height) {
    return std::nullopt;
  }
  zeb::host::vga::Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.rgb.reserve(std::size_t{width} * height * 3);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = start + y * bytesPerLine + x * 4;
      std::uint32_t pixel = 0;
      for (int k = 0; k < 4; ++k) {
        const auto b = static_cast<std::uint8_t>(data[at + static_cast<std::size_t>(k)]);
        pixel |= std::uint32_t{b} << (byteOrder == 0 ? 8 * k : 8 * (3 - k));
      }
      picture.rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
      picture.rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
      picture.rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
  }
  return picture;
}

}  // namespace e2e
