# The match's court art: the paper-doll parts, the shuttlecock, net and props, the hall backgrounds
# (included by tools/assetgen/CMakeLists.txt after the shop art). The parts are cut from the shop's
# figure and outfit drawings, so the court art is built only when the shop art is in the target.
get_target_property(assetgen_court_defs assetgen COMPILE_DEFINITIONS)
if(NOT "ASSETGEN_HAVE_SHOP_ART" IN_LIST assetgen_court_defs)
  message(STATUS "assetgen: no shop art, so no court art either")
  return()
endif()
target_sources(assetgen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/court_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/doll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/doll_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/doll_preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hall_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/props_art.cpp
)
target_compile_definitions(assetgen PRIVATE ASSETGEN_HAVE_MATCH_COURT_ART)
