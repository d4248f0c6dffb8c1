# The menu system: the emulated PC, the toolkit, the user-interface library and both hosts
# (terminal and headless) as one library, zebmenu. KALIDORO is built on it like any other
# program; installed, it comes with its headers and a package config:
#
#   find_package(ZebMenu REQUIRED)
#   target_link_libraries(myprogram PRIVATE ZebMenu::zebmenu)
set(zebmenu_dirs pc host/posix toolkit ui host/headless host/terminal host/vga)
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

# Console fonts come gzip-compressed; pictures of the screen are PNG files.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)

# terminfo (libtinfo from ncurses) tells the terminal's capabilities.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(TINFO QUIET tinfo)
endif()
find_library(tinfo_library NAMES tinfo ncursesw ncurses HINTS ${TINFO_LIBRARY_DIRS} REQUIRED)

add_library(zebmenu STATIC ${zebmenu_sources})
add_library(ZebMenu::zebmenu ALIAS zebmenu)
target_compile_features(zebmenu PUBLIC cxx_std_20)
target_include_directories(zebmenu PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>
                                          $<INSTALL_INTERFACE:include/zebmenu>)
# The installed config finds terminfo again on the machine that uses the package.
target_link_libraries(zebmenu PUBLIC $<BUILD_INTERFACE:${tinfo_library}> ZLIB::ZLIB PNG::PNG)
if(KALIDORO_SANITIZE)
  # Whatever links a checked library needs the checker's run time.
  target_link_options(zebmenu INTERFACE -fsanitize=address,undefined)
endif()

# The window host (SDL2), where SDL2 is there to build it: a VGA text screen in a window.
find_package(SDL2 QUIET)
if(SDL2_FOUND)
  file(GLOB window_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/window/*.cpp)
  add_library(zebmenu_window STATIC ${window_sources})
  target_link_libraries(zebmenu_window PUBLIC zebmenu SDL2::SDL2)
endif()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
foreach(header ${zebmenu_headers})
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${header})
  get_filename_component(subdir ${relative} DIRECTORY)
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zebmenu/${subdir}
          COMPONENT zebmenu)
endforeach()
install(TARGETS zebmenu EXPORT ZebMenuTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        COMPONENT zebmenu)
set(zebmenu_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ZebMenu)
install(EXPORT ZebMenuTargets NAMESPACE ZebMenu:: DESTINATION ${zebmenu_config_dir}
        COMPONENT zebmenu)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/ZebMenuConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/ZebMenuConfig.cmake
                              INSTALL_DESTINATION ${zebmenu_config_dir})
install(FILES ${CMAKE_BINARY_DIR}/ZebMenuConfig.cmake DESTINATION ${zebmenu_config_dir}
        COMPONENT zebmenu)
