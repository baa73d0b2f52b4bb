target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseDatabaseAsset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DatabaseFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableDatabase.cpp)
