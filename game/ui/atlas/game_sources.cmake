target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AtlasManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFontMap.cpp)
