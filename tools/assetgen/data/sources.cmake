# Seed database, strings files and the body-shape file (included by tools/assetgen/CMakeLists.txt).
target_sources(assetgen PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/data_gen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plist_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seed_database.cpp
)
target_link_libraries(assetgen PRIVATE engine SQLite::SQLite3)
