# The libraries of the browser build, under the names the desktop build finds them by. tools/web/build
# builds each of them with emscripten from Debian's source into SHUTTLEDUEL_WEB_PREFIX (static
# archives; the module links them all in).
if(NOT SHUTTLEDUEL_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs SHUTTLEDUEL_WEB_PREFIX (tools/web/build sets it)")
endif()
set(web_lib ${SHUTTLEDUEL_WEB_PREFIX}/lib)
set(web_include ${SHUTTLEDUEL_WEB_PREFIX}/include)

function(shuttleduel_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDES;ARCHIVES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
                                           INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${arg_INCLUDES}")
  foreach(archive ${arg_ARCHIVES})
    if(NOT EXISTS ${web_lib}/${archive})
      message(FATAL_ERROR "the browser build's ${archive} is missing from ${web_lib} (run tools/web/build)")
    endif()
    set_property(TARGET ${name} APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${web_lib}/${archive})
  endforeach()
endfunction()

# The one thread of a page: nothing to link for it.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
shuttleduel_web_library(SQLite::SQLite3 INCLUDES ${web_include} ARCHIVES libsqlite3.a)
shuttleduel_web_library(box2d::box2d INCLUDES ${web_include} ARCHIVES libbox2d.a)
shuttleduel_web_library(pugixml::pugixml INCLUDES ${web_include} ARCHIVES libpugixml.a)
shuttleduel_web_library(PkgConfig::ENET INCLUDES ${web_include} ARCHIVES libenet.a)
shuttleduel_web_library(PkgConfig::SDL2 INCLUDES ${web_include}/SDL2 ${web_include} ${web_include}/freetype2
  ARCHIVES libSDL2_ttf.a libSDL2_mixer.a libSDL2_image.a libSDL2.a libfreetype.a libpng16.a libz.a)
# WebGL is emscripten's own; OpenGL ES 2 calls map onto it.
add_library(PkgConfig::GLES2 INTERFACE IMPORTED GLOBAL)

# The game's objects register themselves from static initialisers, so its archive is linked whole;
# emscripten's linker takes the same flags as the desktop one, CMake only does not know it.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
