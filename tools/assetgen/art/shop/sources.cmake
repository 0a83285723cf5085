# The role, shop, preview and task-board art (included by tools/assetgen/CMakeLists.txt).
target_sources(assetgen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../figure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../skill_icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bottoms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clothes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/equip_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/items_sheets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outfit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rackets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/role_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_images.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shop_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shop_kit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/task_sheet.cpp
)
target_compile_definitions(assetgen PRIVATE ASSETGEN_HAVE_SHOP_ART)

# Screen mock-ups of these sheets, drawn from the built assets (not part of the build):
#   ninja assetgen_shop_mockups && tools/assetgen/assetgen_shop_mockups assets assets-preview/shop
add_executable(assetgen_shop_mockups EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/preview_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../image.cpp ${CMAKE_CURRENT_LIST_DIR}/../../paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../palette.cpp)
target_include_directories(assetgen_shop_mockups PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(assetgen_shop_mockups PRIVATE engine PkgConfig::CAIRO)
shuttleduel_warnings(assetgen_shop_mockups)
