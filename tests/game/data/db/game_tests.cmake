marblemob_game_test_sources(${CMAKE_CURRENT_LIST_DIR}/DatabaseTest.cpp)
