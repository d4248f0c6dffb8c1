# The program as installed: the program directory (executables, data file, documents) under
# lib/kalidoro/ of the prefix, the kalidoro command in bin/ and the manual page; and the
# Debian package made of just that (cpack -G DEB).
set(KALIDORO_INSTALL_DIR lib/kalidoro)
install(TARGETS kalidoro demo RUNTIME DESTINATION ${KALIDORO_INSTALL_DIR} COMPONENT program)
install(FILES ${KALIDORO_PROGRAM_DIR}/KALIDORO.ZEB ${KALIDORO_DOCUMENT_FILES}
        DESTINATION ${KALIDORO_INSTALL_DIR} COMPONENT program)

file(RELATIVE_PATH KALIDORO_PROGRAM_DIR_FROM_BIN /prefix/bin /prefix/${KALIDORO_INSTALL_DIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/kalidoro.sh.in ${CMAKE_BINARY_DIR}/kalidoro @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/kalidoro DESTINATION bin COMPONENT program)
# Manual pages are kept compressed; -n leaves the time out, so the same page gives the same file.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/kalidoro.1.gz
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/man/kalidoro.1 > ${CMAKE_BINARY_DIR}/kalidoro.1.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/man/kalidoro.1
  VERBATIM)
add_custom_target(kalidoro_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/kalidoro.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/kalidoro.1.gz DESTINATION share/man/man1 COMPONENT program)

# cpack -G DEB: the program component alone, its library dependencies found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME kalidoro)
set(CPACK_PACKAGE_VERSION 1.21.0)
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
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_STRIP_FILES ON)
include(CPack)
