# The match's court art: the paper-doll parts, the shuttlecock, net and props, the hall backgrounds
# (included by tools/assetgen/CMakeLists.txt). The parts are cut from the shop's figure and outfit
# drawings, so this module needs the shop art's sources in the same target.
target_sources(assetgen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/court_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/doll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/doll_preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hall_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/props_art.cpp
)
target_compile_definitions(assetgen PRIVATE ASSETGEN_HAVE_MATCH_COURT_ART)
