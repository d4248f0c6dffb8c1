#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test the program; with --program
# only what building the program itself needs.
set -euo pipefail
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
[ -f /usr/include/term.h ] || need+=(libncurses-dev)
if [ "${1-}" != --program ]; then
  # Console fonts come gzip-compressed, pictures of the screen are PNG files: the window host,
  # the README's pictures and the tests draw with them.
  [ -f /usr/include/zlib.h ] || need+=(zlib1g-dev)
  [ -f /usr/include/png.h ] || need+=(libpng-dev)
  command -v clang++ >/dev/null || need+=(clang)
  # libFuzzer and the sanitizers' runtimes for clang, for the fuzz targets.
  compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a" >/dev/null ||
    need+=(libclang-rt-dev)
  command -v tmux >/dev/null || need+=(tmux)
  [ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
  [ -f /usr/include/gmock/gmock.h ] || need+=(libgmock-dev)
  [ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
  # The end-to-end tests ask windows to close as a window manager does.
  [ -f /usr/include/X11/Xlib.h ] || need+=(libx11-dev)
  # The manual page's check, and the Debian package's dependencies.
  command -v groff >/dev/null || need+=(groff-base)
  command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
  # Debian's own check of the packages, and the library's API reference.
  command -v lintian >/dev/null || need+=(lintian)
  command -v doxygen >/dev/null || need+=(doxygen)
  # The packaging check finds the program's process among the terminal's.
  command -v pgrep >/dev/null || need+=(procps)
  # The terminals the program is tried in besides tmux.
  command -v screen >/dev/null || need+=(screen)
  command -v xterm >/dev/null || need+=(xterm)
  command -v Xvfb >/dev/null || need+=(xvfb)
  command -v xdotool >/dev/null || need+=(xdotool)
  # The yardsticks the benchmarks of the program run beside it.
  command -v less >/dev/null || need+=(less)
  command -v dialog >/dev/null || need+=(dialog)
  # The window host: SDL2, the console fonts it draws with, and xwd for its pictures in the
  # tests.
  [ -f /usr/include/SDL2/SDL.h ] || need+=(libsdl2-dev)
  [ -d /usr/share/consolefonts ] || need+=(kbd)
  command -v xwd >/dev/null || need+=(x11-apps)
fi
[ ${#need[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${need[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${need[@]}" >/dev/null
