# Every public header compiles in a program that links only the library it belongs to: a probe
# per header, made from the layout (the headers in each layer's folder), includes it first and
# alone and links that layer's library and nothing else, so that a header needing a library
# its layer does not hand on fails the build.
foreach(library ${ZEBMENU_LIBRARIES})
  get_target_property(headers ${library} ZEBMENU_PUBLIC_HEADERS)
  if(NOT headers)
    continue()
  endif()
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER "${header}" name)
    set(source ${PROJECT_BINARY_DIR}/header_probes/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include <zebmenu/${header}>\n")
    add_library(header_probe_${name} OBJECT ${source})
    target_link_libraries(header_probe_${name} PRIVATE ${library})
  endforeach()
endforeach()
