marblemob_game_test_sources(${CMAKE_CURRENT_LIST_DIR}/AssetManagerTest.cpp)
