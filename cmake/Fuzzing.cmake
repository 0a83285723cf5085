# SHUTTLEDUEL_FUZZ=ON (with clang) builds the libFuzzer targets fuzz_<name> of fuzz/, and
# instruments everything for them: coverage for the fuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer with no recovery, so a fault stops the run with its input saved.
# Use a build folder of its own (tools/scripts/fuzz does): the whole tree is instrumented.
option(SHUTTLEDUEL_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(SHUTTLEDUEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SHUTTLEDUEL_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  set(fuzz_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(-fsanitize=fuzzer-no-link ${fuzz_flags})
  add_link_options(${fuzz_flags})
  message(STATUS "fuzzing: libFuzzer targets, address and undefined sanitizers")
endif()
