# The parts of the tree that need libraries the program does not: each is built where its
# libraries are found, and a part left out says so in one line, with the Debian packages
# that bring it. The presets CI runs require them all (CMAKE_REQUIRE_FIND_PACKAGE_<name>), so
# that nothing is left out there without failing.

# Console fonts come gzip-compressed and pictures of the screen are PNG files: the window
# host, the README's pictures and the tests draw with them.
find_package(ZLIB QUIET)
find_package(PNG QUIET)
if(ZLIB_FOUND AND PNG_FOUND)
  set(KALIDORO_VGA ON)
else()
  set(KALIDORO_VGA OFF)
  message(STATUS "Left out: the window host, the README's pictures and the tests, which need "
                 "zlib and libpng (apt install zlib1g-dev libpng-dev)")
endif()

set(KALIDORO_WINDOW_HOST OFF)
# Without zlib and libpng the window host has been named above.
if(KALIDORO_WINDOW STREQUAL "AUTO")
  if(KALIDORO_VGA)
    find_package(SDL2 QUIET)
    if(SDL2_FOUND)
      set(KALIDORO_WINDOW_HOST ON)
    else()
      message(STATUS "Left out: the window host (KAL_HOST=window), which needs SDL2 "
                     "(apt install libsdl2-dev)")
    endif()
  endif()
elseif(KALIDORO_WINDOW)
  if(NOT KALIDORO_VGA)
    message(FATAL_ERROR "KALIDORO_WINDOW=ON: the window host needs zlib and libpng "
                        "(apt install zlib1g-dev libpng-dev)")
  endif()
  find_package(SDL2 QUIET)
  if(NOT SDL2_FOUND)
    message(FATAL_ERROR "KALIDORO_WINDOW=ON: the window host needs SDL2 (apt install libsdl2-dev)")
  endif()
  set(KALIDORO_WINDOW_HOST ON)
else()
  message(STATUS "Left out: the window host (KAL_HOST=window), as KALIDORO_WINDOW is OFF")
endif()

set(KALIDORO_TESTS OFF)
set(KALIDORO_BENCHMARKS OFF)
# The tests run the program, DEMO.EXE and the pictures tool; the benchmarks the program.
if(BUILD_TESTING AND KALIDORO_BUILD_TESTS AND NOT (KALIDORO_BUILD_PROGRAM AND KALIDORO_BUILD_DEMO
                                                   AND KALIDORO_BUILD_TOOLS))
  message(STATUS "Left out: the tests and the benchmarks, which need KALIDORO_BUILD_PROGRAM, "
                 "KALIDORO_BUILD_DEMO and KALIDORO_BUILD_TOOLS")
elseif(BUILD_TESTING AND KALIDORO_BUILD_TESTS)
  find_package(GTest QUIET)
  # The end-to-end tests ask windows to close as a window manager does.
  find_package(X11 QUIET)
  find_package(Threads REQUIRED)
  if(GTest_FOUND AND TARGET GTest::gmock AND X11_FOUND AND KALIDORO_VGA)
    set(KALIDORO_TESTS ON)
    include(GoogleTest)
    enable_testing()
  elseif(KALIDORO_VGA)
    message(STATUS "Left out: the tests, which need GoogleTest, GoogleMock and Xlib "
                   "(apt install libgtest-dev libgmock-dev libx11-dev)")
  endif()
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    set(KALIDORO_BENCHMARKS ON)
  else()
    message(STATUS "Left out: the benchmarks, which need Google Benchmark "
                   "(apt install libbenchmark-dev)")
  endif()
endif()
