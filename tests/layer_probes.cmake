# Each layer sees the headers of the layers below it and no others. A probe includes one header
# from a layer's point of view and is built on its own (not with the rest); the test of a header
# from above expects the compiler to find no such file, the test of one from below that it
# builds, so that a broken probe cannot pass for a kept rule.
set(layer_probes
    # layer           header                                            found
    "zebmenu_pc       zebmenu/toolkit/toolkit.h                         NO"
    "zebmenu_toolkit  zebmenu/ui/menus.h                                NO"
    "zebmenu_toolkit  zebmenu/pc/keys.h                                 YES"
    "zebmenu_ui       zebmenu/host/terminal/run_on_terminal.h           NO"
    "zebmenu_ui       zebmenu/toolkit/toolkit.h                         YES"
    "zebmenu_ui       zebmenu/app/menus.h                               NO"
    "zebmenu_app      zebmenu/ui/menus.h                                YES"
    "zebmenu_posix    zebmenu/host/terminal/run_on_terminal.h           NO"
    "zebmenu_terminal shell/program.h                                   NO"
    "zebmenu_terminal zebmenu/host/posix/posix_file_system.h            YES"
    "zebmenu_hostcore zebmenu/host/terminal/internal/terminal_host.h    NO"
    "zebmenu_terminal zebmenu/host/core/internal/screen_host.h          YES"
    "kal_state        installer/look_file.h                             NO"
    "kal_shell        installer/look_file.h                             YES")
# The pixels and the window host share with the terminal only what lies below both.
if(TARGET zebmenu_vga)
  list(APPEND layer_probes "zebmenu_vga zebmenu/host/terminal/internal/colour_map.h NO")
endif()
if(TARGET zebmenu_window)
  list(APPEND layer_probes "zebmenu_window zebmenu/host/terminal/internal/terminal_host.h NO"
       "zebmenu_window zebmenu/host/core/internal/input_queue.h YES")
endif()
foreach(probe ${layer_probes})
  string(REGEX REPLACE " +" ";" probe "${probe}")
  list(GET probe 0 layer)
  list(GET probe 1 header)
  list(GET probe 2 found)
  # A probe of a header that is not there would pass as "not found" from anywhere.
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${header}
     AND NOT EXISTS ${PROJECT_SOURCE_DIR}/program/${header})
    message(FATAL_ERROR "the layer probe's ${header} is no header of the tree")
  endif()
  string(MAKE_C_IDENTIFIER "${layer}_${header}" name)
  set(source ${PROJECT_BINARY_DIR}/layer_probes/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  add_library(probe_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  # What the layer's own sources see.
  target_include_directories(probe_${name} PRIVATE $<TARGET_PROPERTY:${layer},INCLUDE_DIRECTORIES>)
  add_test(NAME Layers.${layer}.Includes.${header}
           COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target probe_${name})
  # The probes build in the tree the tests run from, one at a time.
  set_tests_properties(Layers.${layer}.Includes.${header} PROPERTIES LABELS layers
                       RESOURCE_LOCK layer_probes)
  if(found)
    continue()
  endif()
  set_tests_properties(Layers.${layer}.Includes.${header} PROPERTIES
                       PASS_REGULAR_EXPRESSION "${header}: No such file|'${header}' file not found")
endforeach()
