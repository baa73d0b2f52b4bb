target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AllStoreData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreDataMgr.cpp)
