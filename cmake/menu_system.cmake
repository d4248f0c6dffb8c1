# The menu system, zebmenu: one library per layer, each linking only the layers below it, and
# ZebMenu::zebmenu over them all, the library a program links. KALIDORO is built on it like any
# other program; installed, it comes with its public headers and a package config:
#
#   find_package(ZebMenu 1.21 REQUIRED)
#   target_link_libraries(myprogram PRIVATE ZebMenu::zebmenu)
#
#   pc        the emulated PC
#   posix     what every host takes from Linux: files, the clock, the printer, the set-up
#   hostcore  what the hosts with a screen share: the input on its way in, the glyphs, the
#             printer, the console lines, the pauses and waits
#   toolkit   the PC's text screen, keyboard and mouse as a program sees them
#   ui        menus, windows, dialogs and input
#   headless  a host without a screen, for tests and tools
#   terminal  the host on a terminal
#   vga       console fonts, the text screen in pixels, PNG files (zlib, libpng): ZebMenu::vga,
#             so that only a program that draws pixels needs those libraries
#   window    the host in a window of its own (SDL2): ZebMenu::window
#
# Only the headers listed here are installed; the others are the layers' own.
set(zebmenu_public_headers
    pc/cp437.h pc/dos.h pc/file_system.h pc/host_port.h pc/keyboard.h pc/keys.h pc/machine.h
    pc/mouse.h pc/program_end.h pc/video.h
    host/posix/posix_file_system.h
    toolkit/toolkit.h
    ui/bar_pull_down.h ui/dialogs.h ui/helpers.h ui/input.h ui/menu_system.h ui/menus.h
    ui/rounding.h ui/stored_block.h ui/switches.h ui/ui_state.h ui/window_output.h
    ui/window_text.h ui/windows.h ui/working_block.h
    host/headless/headless_host.h
    host/terminal/run_on_terminal.h)
set(zebmenu_vga_public_headers host/vga/console_font.h host/vga/png_file.h
    host/vga/text_picture.h)
set(zebmenu_window_public_headers host/window/run_in_window.h)

# The public headers as a program outside this tree sees them, in the build tree: links under
# build/public/zebmenu laid out as include/zebmenu of an install, included as
# <zebmenu/ui/menus.h>. DEMO is built on them alone.
function(zebmenu_link_public_headers headers)
  foreach(header ${headers})
    get_filename_component(subdir ${header} DIRECTORY)
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/public/zebmenu/${subdir})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${PROJECT_BINARY_DIR}/public/zebmenu/${header}
         SYMBOLIC)
  endforeach()
endfunction()
set(ZEBMENU_PUBLIC_INCLUDE_DIR ${PROJECT_BINARY_DIR}/public)
file(REMOVE_RECURSE ${ZEBMENU_PUBLIC_INCLUDE_DIR})
zebmenu_link_public_headers("${zebmenu_public_headers}")

# terminfo (libtinfo from ncurses) tells the terminal's capabilities.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(TINFO QUIET tinfo)
endif()
find_library(tinfo_library NAMES tinfo ncursesw ncurses HINTS ${TINFO_LIBRARY_DIRS})
if(NOT tinfo_library)
  message(FATAL_ERROR "terminfo (libtinfo) was not found: apt install libncurses-dev")
endif()

# A layer of the menu system: ZebMenu::<name>, built from every source file of its folder; the
# rest of the arguments are its links.
function(zebmenu_layer name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  add_library(zebmenu_${name} STATIC ${sources})
  kalidoro_layer_includes(zebmenu_${name} ${dir} zebmenu/)
  target_link_libraries(zebmenu_${name} ${ARGN})
  add_library(ZebMenu::${name} ALIAS zebmenu_${name})
  set_target_properties(zebmenu_${name} PROPERTIES EXPORT_NAME ${name})
  target_compile_features(zebmenu_${name} PUBLIC cxx_std_20)
  target_include_directories(zebmenu_${name} INTERFACE $<INSTALL_INTERFACE:include>)
endfunction()

zebmenu_layer(pc pc)
# The window host is loaded by name (dlopen) only when asked for.
zebmenu_layer(posix host/posix PUBLIC zebmenu_pc PRIVATE ${CMAKE_DL_LIBS})
zebmenu_layer(hostcore host/core PUBLIC zebmenu_posix zebmenu_pc)
zebmenu_layer(toolkit toolkit PUBLIC zebmenu_pc)
zebmenu_layer(ui ui PRIVATE zebmenu_pc zebmenu_toolkit)
zebmenu_layer(headless host/headless PUBLIC zebmenu_posix zebmenu_pc)
# The installed config finds terminfo again on the machine that uses the package.
zebmenu_layer(terminal host/terminal PUBLIC zebmenu_hostcore zebmenu_posix zebmenu_pc
              PRIVATE $<BUILD_INTERFACE:${tinfo_library}>)
set(ZEBMENU_LAYERS zebmenu_pc zebmenu_posix zebmenu_hostcore zebmenu_toolkit zebmenu_ui
    zebmenu_headless zebmenu_terminal)
if(KALIDORO_SANITIZE)
  # Whatever links a checked library in this tree needs the checker's run time; an installed
  # library carries no flags of ours.
  target_link_options(zebmenu_pc INTERFACE $<BUILD_INTERFACE:-fsanitize=address,undefined>)
endif()

add_library(zebmenu INTERFACE)
add_library(ZebMenu::zebmenu ALIAS zebmenu)
target_link_libraries(zebmenu INTERFACE ${ZEBMENU_LAYERS})

set(zebmenu_exports zebmenu ${ZEBMENU_LAYERS})
set(zebmenu_installed_headers ${zebmenu_public_headers})
if(KALIDORO_VGA)
  zebmenu_layer(vga host/vga PUBLIC zebmenu_pc PRIVATE ZLIB::ZLIB PNG::PNG)
  list(APPEND zebmenu_exports zebmenu_vga)
  list(APPEND zebmenu_installed_headers ${zebmenu_vga_public_headers})
  zebmenu_link_public_headers("${zebmenu_vga_public_headers}")
endif()

# The window host (SDL2): a VGA text screen in a window. KALIDORO loads it only when asked for
# (KAL_HOST=window), so that a start in a terminal loads neither SDL2 nor X11: it is a module
# beside the executable, which takes the menu system from the executable that loads it (that
# exports it whole). ZebMenu::window is the same host for a program that links it.
if(KALIDORO_WINDOW_HOST)
  zebmenu_layer(window host/window PUBLIC zebmenu_hostcore zebmenu_posix zebmenu_vga zebmenu_pc
                SDL2::SDL2)
  list(APPEND zebmenu_exports zebmenu_window)
  list(APPEND zebmenu_installed_headers ${zebmenu_window_public_headers})
  zebmenu_link_public_headers("${zebmenu_window_public_headers}")

  get_target_property(window_sources zebmenu_window SOURCES)
  get_target_property(vga_sources zebmenu_vga SOURCES)
  add_library(kalidoro_window MODULE ${window_sources} ${vga_sources})
  target_include_directories(kalidoro_window PRIVATE
                             $<TARGET_PROPERTY:zebmenu_window,INCLUDE_DIRECTORIES>)
  target_compile_features(kalidoro_window PRIVATE cxx_std_20)
  target_link_libraries(kalidoro_window PRIVATE SDL2::SDL2 ZLIB::ZLIB PNG::PNG)
  set_target_properties(kalidoro_window PROPERTIES
    PREFIX ""
    OUTPUT_NAME "zebmenu-window"
    LIBRARY_OUTPUT_DIRECTORY ${KALIDORO_PROGRAM_DIR})
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
foreach(header ${zebmenu_installed_headers})
  get_filename_component(subdir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header}
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zebmenu/${subdir} COMPONENT zebmenu)
endforeach()
install(TARGETS ${zebmenu_exports} EXPORT ZebMenuTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT zebmenu)
set(zebmenu_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ZebMenu)
install(EXPORT ZebMenuTargets NAMESPACE ZebMenu:: DESTINATION ${zebmenu_config_dir}
        COMPONENT zebmenu)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZebMenuConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/ZebMenuConfig.cmake
                              INSTALL_DESTINATION ${zebmenu_config_dir})
# A program asking for 1.21 takes any 1.x from 1.21 on.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZebMenuConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZebMenuConfig.cmake
              ${PROJECT_BINARY_DIR}/ZebMenuConfigVersion.cmake
        DESTINATION ${zebmenu_config_dir} COMPONENT zebmenu)
