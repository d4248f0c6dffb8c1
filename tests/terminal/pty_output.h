// Everything a program in a pseudo-terminal writes, until it has gone.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <string>

// Reads the master side until the slave is closed (the child has gone) or nothing comes for
// five seconds.
inline std::string ReadUntilClosed(int master) {
  std::string output;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) break;
    char buffer[4096];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  return output;
}
