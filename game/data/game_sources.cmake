# The data classes that need the engine; the pure table code is the game_data library.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConfigDataMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameDataAdapter.cpp)
