# An optional part as a plugin: built beside the commands and installed where
# they look for it. It exports its entry only, and it needs nothing from the
# program: what it calls back comes in the table the program hands it.
function(gdl_add_plugin name)
  add_library(${name} MODULE ${ARGN})
  gdl_project_target(${name})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                                           CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(NOT GDL_SANITIZE)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/gdl)
  set_property(GLOBAL APPEND PROPERTY GDL_PLUGINS ${name})
endfunction()
