# Warnings are errors in the project's own developer and CI builds. A Release
# build is what a user makes with whatever compiler they have, whose newer
# warnings must not stop it; CI turns the option on for its Release build too.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  set(gdl_werror_default OFF)
else()
  set(gdl_werror_default ON)
endif()
option(GDL_WARNINGS_AS_ERRORS "Treat the compiler's warnings as errors" ${gdl_werror_default})

function(gdl_project_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(GDL_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 at -O3 warns of overlapping copies in "x" + std::string, where none
  # can overlap (fixed in GCC 13).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Sanitizers on request.
if(GDL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# A test executable per folder, registered with CTest.
function(gdl_add_test name)
  add_executable(${name} ${ARGN})
  gdl_project_target(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# A fuzz target's driver run as a test, on its fixed, seeded inputs:
# gdl_add_fuzz_test(NAME SOURCES... [LABELS label...]).
function(gdl_add_fuzz_test name)
  cmake_parse_arguments(PARSE_ARGV 1 fuzz "" "" "LABELS")
  add_executable(${name} ${fuzz_UNPARSED_ARGUMENTS})
  gdl_project_target(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(fuzz_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${fuzz_LABELS}")
  endif()
endfunction()

# With Clang, the libFuzzer build of a fuzz target over the sources it
# fuzzes, made only when asked for.
function(gdl_add_libfuzzer name)
  add_executable(${name} EXCLUDE_FROM_ALL ${ARGN})
  gdl_project_target(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# Labels for the cases of a gtest executable, by the regular expressions
# their names match: gdl_label_tests(TARGET REGEX LABELS [REGEX LABELS]...),
# LABELS separated by commas. CTest sets them when it reads the cases that
# discovery found, so `ctest -L` and `-LE` choose by them. A target that a
# build option left out has no cases to label.
function(gdl_label_tests target)
  if(NOT TARGET ${target})
    return()
  endif()
  set(rules ${ARGN})
  list(LENGTH rules count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "gdl_label_tests(${target}): pairs of a regular expression and labels")
  endif()
  get_target_property(source_folder ${target} SOURCE_DIR)
  get_target_property(folder ${target} BINARY_DIR)
  set(body "foreach(case IN LISTS ${target}_TESTS)\n  set(labels)\n")
  while(rules)
    list(POP_FRONT rules regex labels)
    string(REPLACE "," " " labels "${labels}")
    string(APPEND body "  if(case MATCHES [==[${regex}]==])\n    list(APPEND labels ${labels})\n  endif()\n")
  endwhile()
  string(APPEND body "  if(labels)\n    set_tests_properties(\"\${case}\" PROPERTIES LABELS \"\${labels}\")\n  endif()\nendforeach()\n")
  set(file "${folder}/${target}_labels.cmake")
  file(WRITE "${file}" "${body}")
  set_property(DIRECTORY "${source_folder}" APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()
