# SHUTTLEDUEL_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer.
# Nothing recovers: the first undefined behaviour aborts the test that ran into it, as a memory fault
# does. The runtime is the shared one, so the JNI library (linked with --no-undefined) resolves its
# sanitizer entries against the same runtime the host process loaded.
option(SHUTTLEDUEL_SANITIZE "Build with ASan and UBSan (no recovery)" OFF)
if(SHUTTLEDUEL_SANITIZE)
  set(sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    list(APPEND sanitize_flags -shared-libsan)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # gcc's flow analysis sees through the sanitizers' instrumentation poorly and reports
    # maybe-uninitialized on code it accepts without them.
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  add_compile_options(${sanitize_flags})
  add_link_options(${sanitize_flags})
  # The render group's tests run with Mesa's libraries loaded for the whole process: SDL unloads
  # them before the leak check, which would leave their frames without a name the suppressions in
  # tools/sanitizers/lsan.supp can match. The sanitizer runtime has to come first.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(gl_preload ${asan_runtime})
  foreach(lib libGLX_mesa.so.0 libEGL_mesa.so.0 dri/swrast_dri.so)
    find_file(found_${lib} ${lib} PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} NO_DEFAULT_PATH)
    if(found_${lib})
      string(APPEND gl_preload ":${found_${lib}}")
    endif()
  endforeach()
  set(SHUTTLEDUEL_SANITIZER_GL_PRELOAD ${gl_preload})
  message(STATUS "sanitizers: address, undefined (no recovery)")
endif()
