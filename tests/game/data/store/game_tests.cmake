marblemob_game_test_sources(${CMAKE_CURRENT_LIST_DIR}/StoreDataMgrTest.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/SavedStateFixtureTest.cpp)
