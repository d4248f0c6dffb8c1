# The menu system: the emulated PC, the toolkit, the user-interface library and the terminal
# and headless hosts as one library, zebmenu. KALIDORO is built on it like any other program;
# installed, it comes with its headers and a package config:
#
#   find_package(ZebMenu 1.21 REQUIRED)
#   target_link_libraries(myprogram PRIVATE ZebMenu::zebmenu)
#
# ZebMenu::vga (console fonts, the text screen in pixels, PNG files) is a library of its own,
# so that only a program that draws pixels needs zlib and libpng.
set(zebmenu_dirs pc host/posix toolkit ui host/headless host/terminal)
set(zebmenu_sources)
set(zebmenu_headers)
foreach(dir ${zebmenu_dirs})
  file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB dir_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  list(APPEND zebmenu_sources ${dir_sources})
  list(APPEND zebmenu_headers ${dir_headers})
endforeach()
# The terminal's main belongs to KALIDORO.
list(REMOVE_ITEM zebmenu_sources ${CMAKE_SOURCE_DIR}/host/terminal/main.cpp)
# The sources that only carry what a program makes of its input (the fuzz build leaves their
# comparisons untraced).
file(GLOB zebmenu_plain_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/pc/*.cpp
     ${CMAKE_SOURCE_DIR}/host/posix/*.cpp ${CMAKE_SOURCE_DIR}/toolkit/*.cpp
     ${CMAKE_SOURCE_DIR}/host/headless/*.cpp)

# terminfo (libtinfo from ncurses) tells the terminal's capabilities.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(TINFO QUIET tinfo)
endif()
find_library(tinfo_library NAMES tinfo ncursesw ncurses HINTS ${TINFO_LIBRARY_DIRS})
if(NOT tinfo_library)
  message(FATAL_ERROR "terminfo (libtinfo) was not found: apt install libncurses-dev")
endif()

add_library(zebmenu STATIC ${zebmenu_sources})
add_library(ZebMenu::zebmenu ALIAS zebmenu)
target_compile_features(zebmenu PUBLIC cxx_std_20)
target_include_directories(zebmenu PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
                                          $<INSTALL_INTERFACE:include/zebmenu>)
# The installed config finds terminfo again on the machine that uses the package. The window
# host is loaded by name (dlopen) only when asked for.
target_link_libraries(zebmenu PUBLIC $<BUILD_INTERFACE:${tinfo_library}> ${CMAKE_DL_LIBS})
if(KALIDORO_SANITIZE)
  # Whatever links a checked library in this tree needs the checker's run time; an installed
  # library carries no flags of ours.
  target_link_options(zebmenu INTERFACE $<BUILD_INTERFACE:-fsanitize=address,undefined>)
endif()

set(zebmenu_exports zebmenu)
set(zebmenu_vga_headers)
if(KALIDORO_VGA)
  file(GLOB vga_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/vga/*.cpp)
  file(GLOB zebmenu_vga_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/vga/*.h)
  add_library(zebmenu_vga STATIC ${vga_sources})
  add_library(ZebMenu::vga ALIAS zebmenu_vga)
  set_target_properties(zebmenu_vga PROPERTIES EXPORT_NAME vga)
  target_link_libraries(zebmenu_vga PUBLIC zebmenu ZLIB::ZLIB PNG::PNG)
  list(APPEND zebmenu_exports zebmenu_vga)
endif()

# The window host (SDL2): a VGA text screen in a window. Programs load it only when asked for
# (KAL_HOST=window), so that a start in a terminal loads neither SDL2 nor X11: it is a module
# beside the executable, which takes the menu system from the executable that loads it (that
# exports it whole). The static library is for the tests.
if(KALIDORO_WINDOW_HOST)
  file(GLOB window_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/window/*.cpp)
  add_library(zebmenu_window STATIC ${window_sources})
  target_link_libraries(zebmenu_window PUBLIC zebmenu_vga SDL2::SDL2)

  add_library(kalidoro_window MODULE ${window_sources} ${vga_sources})
  target_include_directories(kalidoro_window PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_features(kalidoro_window PRIVATE cxx_std_20)
  target_link_libraries(kalidoro_window PRIVATE SDL2::SDL2 ZLIB::ZLIB PNG::PNG)
  set_target_properties(kalidoro_window PROPERTIES
    PREFIX ""
    OUTPUT_NAME "zebmenu-window"
    LIBRARY_OUTPUT_DIRECTORY ${KALIDORO_PROGRAM_DIR})
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
foreach(header ${zebmenu_headers} ${zebmenu_vga_headers})
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${header})
  get_filename_component(subdir ${relative} DIRECTORY)
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zebmenu/${subdir}
          COMPONENT zebmenu)
endforeach()
install(TARGETS ${zebmenu_exports} EXPORT ZebMenuTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT zebmenu)
set(zebmenu_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ZebMenu)
install(EXPORT ZebMenuTargets NAMESPACE ZebMenu:: DESTINATION ${zebmenu_config_dir}
        COMPONENT zebmenu)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/ZebMenuConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/ZebMenuConfig.cmake
                              INSTALL_DESTINATION ${zebmenu_config_dir})
# A program asking for 1.21 takes any 1.x from 1.21 on.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/ZebMenuConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/ZebMenuConfig.cmake ${CMAKE_BINARY_DIR}/ZebMenuConfigVersion.cmake
        DESTINATION ${zebmenu_config_dir} COMPONENT zebmenu)
