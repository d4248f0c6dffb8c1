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

set(CPACK_PACKAGE_NAME kalidoro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZEB-Software")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "sets the frames, colours and shadow of the menus of ZEB menu system programs")
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen, German-language text-mode utility. It finds the attribute block in the\
 executable of a program built on the ZEB menu system, lets you change its frame styles,\
 its colours from a chart of all 256 text attributes and its window shadow while a preview\
 shows the result, and writes the block back in place. With a sample program, DEMO.EXE.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ZEB-Software <kalidoro@zeb-software.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_STRIP_FILES ON)

set(CPACK_COMPONENTS_ALL program)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME kalidoro)
set(CPACK_DEBIAN_PROGRAM_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS kalidoro-window)
if(TARGET kalidoro_window)
  list(APPEND CPACK_COMPONENTS_ALL window)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME kalidoro-window)
  set(CPACK_DEBIAN_WINDOW_FILE_NAME DEB-DEFAULT)
  # SDL2 comes through dpkg-shlibdeps; the fonts it draws with are the console fonts.
  set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "kalidoro (= ${PROJECT_VERSION}), kbd")
  set(CPACK_COMPONENT_WINDOW_DESCRIPTION
      "KALIDORO in a window of its own (KAL_HOST=window): the PC as a VGA text screen, drawn\
 with the system's console fonts.")
endif()
list(APPEND CPACK_COMPONENTS_ALL zebmenu)
set(CPACK_DEBIAN_ZEBMENU_PACKAGE_NAME libzebmenu-dev)
set(CPACK_DEBIAN_ZEBMENU_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_ZEBMENU_PACKAGE_SECTION libdevel)
# The static libraries need terminfo at link time, and ZebMenu::vga zlib and libpng.
set(CPACK_DEBIAN_ZEBMENU_PACKAGE_DEPENDS "libncurses-dev")
set(CPACK_DEBIAN_ZEBMENU_PACKAGE_SUGGESTS "zlib1g-dev, libpng-dev")
set(CPACK_COMPONENT_ZEBMENU_DESCRIPTION
    "The ZEB menu system as a C++20 library: the emulated PC, the toolkit, menus, windows and\
 dialogs and the terminal host, with its headers and CMake package (find_package(ZebMenu)).")
include(CPack)
