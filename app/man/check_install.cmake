# Installs the build into PREFIX and looks at what landed there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(page ${PAGES})
  set(path ${PREFIX}/${MANDIR}/man1/${page}.1)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "no manual page ${path}")
  endif()
  # The page must format without warnings.
  execute_process(COMMAND groff -man -Tutf8 -ww -z ${path} ERROR_VARIABLE warnings
                  RESULT_VARIABLE formatted)
  if(NOT formatted EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${page}.1 does not format: ${warnings}")
  endif()
endforeach()
foreach(program gdl gdl-analyze)
  execute_process(COMMAND ${PREFIX}/bin/${program} --version OUTPUT_VARIABLE version
                  RESULT_VARIABLE ran)
  if(NOT ran EQUAL 0 OR NOT version MATCHES "^${program} [0-9]+\\.[0-9]+\\.[0-9]+")
    message(FATAL_ERROR "${program} --version gave '${version}'")
  endif()
endforeach()
# The installed program takes a picture through the PNG plugin installed
# with it, the one plugin every build makes.
execute_process(COMMAND bash ${SOURCE}/scripts/prepare-folder.sh ${PREFIX}/folder OUTPUT_QUIET)
file(WRITE ${PREFIX}/keys.txt "snap ${PREFIX}/screen.png\n")
execute_process(COMMAND ${PREFIX}/bin/gdl --display headless --dir ${PREFIX}/folder
                        --keys ${PREFIX}/keys.txt OUTPUT_QUIET ERROR_VARIABLE said)
if(EXISTS ${PREFIX}/screen.png)
  file(READ ${PREFIX}/screen.png signature LIMIT 4 HEX)
endif()
if(NOT signature STREQUAL "89504e47")
  message(FATAL_ERROR "the installed program wrote no picture: ${said}")
endif()
# Without a display the installed program still loads its window plugin,
# which then says what is missing.
if(NOT WINDOW)
  file(REMOVE_RECURSE ${PREFIX})
  return()
endif()
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY ${PREFIX}/bin/gdl --display window
                ERROR_VARIABLE said OUTPUT_QUIET)
if(NOT said MATCHES "graphical session")
  message(FATAL_ERROR "the installed program did not load its window plugin: ${said}")
endif()
file(REMOVE_RECURSE ${PREFIX})
