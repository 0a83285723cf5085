# The sound generator's sources, shared by assetgen (sources.cmake) and the sound tests.
set(ASSETGEN_SOUND_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/analysis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codec_mp3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codec_vorbis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crowd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dsp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects_match.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music_tracks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reverb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_gen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tones.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voice.cpp
)
# Codecs (Ogg Vorbis out and back in, MP3 out through LAME and back in through mpg123) and cairo
# for the waveform previews.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ASSETGEN_SOUND_CODECS REQUIRED IMPORTED_TARGET ogg vorbis vorbisenc vorbisfile libmpg123 cairo)
find_library(ASSETGEN_MP3LAME_LIBRARY mp3lame REQUIRED)
find_path(ASSETGEN_MP3LAME_INCLUDE lame/lame.h REQUIRED)
set(ASSETGEN_SOUND_LIBS PkgConfig::ASSETGEN_SOUND_CODECS ${ASSETGEN_MP3LAME_LIBRARY} Threads::Threads engine)
