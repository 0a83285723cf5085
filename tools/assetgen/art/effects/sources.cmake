# The match's effects and screens: skill animations, halos, beams and sparks, the HUD, the pause
# and result panels (included by tools/assetgen/CMakeLists.txt).
target_sources(assetgen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/effects_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/halos_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hits_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pause_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/signs_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skills_spell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skills_strike.cpp
  ${CMAKE_CURRENT_LIST_DIR}/small_anims.cpp
)
target_compile_definitions(assetgen PRIVATE ASSETGEN_HAVE_MATCH_EFFECTS_ART)
