# The program directory the run command starts: bin/ of the build, a copy of the program
# directory as built (dist/). The program writes its settings into its data file there and may
# save blocks into the executables there; the build's own files stay as built. A file is copied
# again when it is built anew; the data file then keeps the settings head it had.
set(KALIDORO_RUN_DIR ${PROJECT_BINARY_DIR}/bin)
set(run_copies)
function(kalidoro_run_copy name dependency)
  add_custom_command(
    OUTPUT ${KALIDORO_RUN_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KALIDORO_RUN_DIR}
    COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/run_copy.sh ${KALIDORO_PROGRAM_DIR}/${name}
            ${KALIDORO_RUN_DIR}/${name} ${ARGN}
    DEPENDS ${dependency} ${KALIDORO_PROGRAM_DIR}/${name} ${PROJECT_SOURCE_DIR}/cmake/run_copy.sh
    VERBATIM)
  set(run_copies ${run_copies} ${KALIDORO_RUN_DIR}/${name} PARENT_SCOPE)
endfunction()

kalidoro_run_copy(KALIDORO.EXE kalidoro)
if(TARGET demo)
  kalidoro_run_copy(DEMO.EXE demo)
endif()
kalidoro_run_copy(KALIDORO.ZEB kalidoro_zeb keep-head)
foreach(document ${KALIDORO_DOCUMENT_FILES})
  get_filename_component(name ${document} NAME)
  kalidoro_run_copy(${name} kalidoro_documents)
endforeach()
if(TARGET kalidoro_window)
  kalidoro_run_copy(zebmenu-window.so kalidoro_window)
endif()
add_custom_target(kalidoro_run_dir ALL DEPENDS ${run_copies})
