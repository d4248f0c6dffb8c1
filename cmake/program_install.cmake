# The program as installed: the program directory (executables, data file, documents) under
# lib/kalidoro/ of the prefix, the kalidoro command in bin/ and the manual page, all taken from
# the program directory as built, whatever was run in the build tree; and the Debian packages
# (cpack -G DEB):
#   kalidoro         the program for terminals (component program);
#   kalidoro-window  the window host it loads for KAL_HOST=window, with SDL2 and the console
#                    fonts (component window);
#   libzebmenu-dev   the menu system's static libraries, headers and CMake package (component
#                    zebmenu).
set(KALIDORO_INSTALL_DIR lib/kalidoro)
install(TARGETS kalidoro RUNTIME DESTINATION ${KALIDORO_INSTALL_DIR} COMPONENT program)
if(TARGET demo)
  install(TARGETS demo RUNTIME DESTINATION ${KALIDORO_INSTALL_DIR} COMPONENT program)
endif()
install(FILES ${KALIDORO_PROGRAM_DIR}/KALIDORO.ZEB ${KALIDORO_DOCUMENT_FILES}
        DESTINATION ${KALIDORO_INSTALL_DIR} COMPONENT program)
if(TARGET kalidoro_window)
  install(TARGETS kalidoro_window LIBRARY DESTINATION ${KALIDORO_INSTALL_DIR} COMPONENT window)
endif()

file(RELATIVE_PATH KALIDORO_PROGRAM_DIR_FROM_BIN /prefix/bin /prefix/${KALIDORO_INSTALL_DIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/kalidoro.sh.in ${PROJECT_BINARY_DIR}/kalidoro @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/kalidoro DESTINATION bin COMPONENT program)
# Manual pages are kept compressed; -n leaves the time out, so the same page gives the same file.
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/kalidoro.1.gz
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/man/kalidoro.1 > ${PROJECT_BINARY_DIR}/kalidoro.1.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/man/kalidoro.1
  VERBATIM)
add_custom_target(kalidoro_manual ALL DEPENDS ${PROJECT_BINARY_DIR}/kalidoro.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/kalidoro.1.gz DESTINATION share/man/man1 COMPONENT program)

# The Debian packages are made from a build of static libraries: the program's package then
# needs no library of this project at run time, and libzebmenu-dev carries the libraries a
# program links into itself.
if(BUILD_SHARED_LIBS)
  message(STATUS "Left out: the Debian packages, which are made from a build with static "
                 "libraries (BUILD_SHARED_LIBS=OFF)")
  return()
endif()
set(CPACK_PACKAGE_NAME kalidoro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZEB-Software")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ZEB-Software <kalidoro@zeb-software.invalid>")
# Each package's description: its summary line, then lines short enough for any list of
# packages.
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "sets the frames, colours and shadow of the menus of ZEB menu system programs
A full-screen, German-language text-mode utility. It finds the attribute
block in the executable of a program built on the ZEB menu system, lets you
change its frame styles, its colours from a chart of all 256 text attributes
and its window shadow while a preview shows the result, and writes the block
back in place. With a sample program, DEMO.EXE.")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
    "KALIDORO in a window of its own
The window host of KALIDORO, for KAL_HOST=window: the PC as a VGA text
screen in a window, drawn with the system's console fonts.")
set(CPACK_DEBIAN_ZEBMENU_DESCRIPTION
    "ZEB menu system, C++20 library for text-mode programs
The ZEB menu system as a C++20 library: the emulated PC, the toolkit,
menus, windows and dialogs and the terminal host, with its headers, its
CMake package (find_package(ZebMenu)) and its pkg-config file (zebmenu).")

# Every package carries its copyright and its changelog, as Debian's packages do. The
# changelog is compressed without a time stamp, so that the same release gives the same file.
function(kalidoro_package_docs package component)
  set(dir ${PROJECT_BINARY_DIR}/package-docs/${package})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${dir}/changelog @ONLY)
  add_custom_command(OUTPUT ${dir}/changelog.gz
                     COMMAND gzip -9n -c ${dir}/changelog > ${dir}/changelog.gz
                     DEPENDS ${dir}/changelog VERBATIM)
  add_custom_target(kalidoro_changelog_${component} ALL DEPENDS ${dir}/changelog.gz)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${dir}/changelog.gz
          DESTINATION share/doc/${package} COMPONENT ${component})
endfunction()
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_STRIP_FILES ON)

set(CPACK_COMPONENTS_ALL program)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME kalidoro)
set(CPACK_DEBIAN_PROGRAM_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS kalidoro-window)
kalidoro_package_docs(kalidoro program)
if(TARGET kalidoro_window)
  list(APPEND CPACK_COMPONENTS_ALL window)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME kalidoro-window)
  set(CPACK_DEBIAN_WINDOW_FILE_NAME DEB-DEFAULT)
  kalidoro_package_docs(kalidoro-window window)
  # The fonts it draws with are the console fonts. Its libraries (SDL2 among them) are asked of
  # dpkg-shlibdeps when the package is made (packaging/package_config.cmake.in): CPack's own
  # scan would take the module for a library of the system's and call ldconfig after every
  # install and removal.
  set(CPACK_DEBIAN_WINDOW_PACKAGE_SHLIBDEPS OFF)
  set(KALIDORO_WINDOW_DEPENDS "kalidoro (= ${PROJECT_VERSION}), kbd")
endif()
list(APPEND CPACK_COMPONENTS_ALL zebmenu)
set(CPACK_DEBIAN_ZEBMENU_PACKAGE_NAME libzebmenu-dev)
set(CPACK_DEBIAN_ZEBMENU_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_ZEBMENU_PACKAGE_SECTION libdevel)
kalidoro_package_docs(libzebmenu-dev zebmenu)
# The static libraries need terminfo at link time, and ZebMenu::vga zlib and libpng.
set(CPACK_DEBIAN_ZEBMENU_PACKAGE_DEPENDS "libncurses-dev")
set(CPACK_DEBIAN_ZEBMENU_PACKAGE_SUGGESTS "zlib1g-dev, libpng-dev")
configure_file(${PROJECT_SOURCE_DIR}/packaging/package_config.cmake.in
               ${PROJECT_BINARY_DIR}/package_config.cmake.in @ONLY)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/package_config.cmake
     INPUT ${PROJECT_BINARY_DIR}/package_config.cmake.in)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_config.cmake)
include(CPack)
