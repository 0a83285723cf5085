include(GoogleTest)
find_package(GTest REQUIRED)

# shuttleduel_add_test(<name> LABEL <group> SOURCES ... [LIBS ...] [TIMEOUT s])
# Builds one GoogleTest executable and registers each of its cases with ctest under the group label.
# Tests run from the build folder, where the generated assets live.
function(shuttleduel_add_test name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  shuttleduel_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SHUTTLEDUEL_ASSET_DIR="${SHUTTLEDUEL_ASSET_DIR}"
    SHUTTLEDUEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SHUTTLEDUEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(extra)
  if(SHUTTLEDUEL_SANITIZE AND T_LABEL STREQUAL "render")
    set(extra ENVIRONMENT "LD_PRELOAD=${SHUTTLEDUEL_SANITIZER_GL_PRELOAD}")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} ${extra})
endfunction()
