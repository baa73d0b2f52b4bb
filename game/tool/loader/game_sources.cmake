target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AssetManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoaderTypes.cpp)
