# Sound effects and music loops (included by tools/assetgen/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/files.cmake)
target_sources(assetgen PRIVATE ${ASSETGEN_SOUND_SOURCES})
target_include_directories(assetgen PRIVATE ${ASSETGEN_MP3LAME_INCLUDE})
target_link_libraries(assetgen PRIVATE ${ASSETGEN_SOUND_LIBS})
target_compile_definitions(assetgen PRIVATE ASSETGEN_HAVE_SOUND)
