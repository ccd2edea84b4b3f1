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

# A fuzz target's driver run as a test, on its fixed, seeded inputs.
function(gdl_add_fuzz_test name)
  add_executable(${name} ${ARGN})
  gdl_project_target(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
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
