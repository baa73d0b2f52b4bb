marblemob_test(game_store_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoreDataMgrTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SavedStateFixtureTest.cpp
  DEPS game)
