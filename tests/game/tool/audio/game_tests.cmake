marblemob_game_test_sources(${CMAKE_CURRENT_LIST_DIR}/AudioMrgTest.cpp ${CMAKE_CURRENT_LIST_DIR}/VibrationManagerTest.cpp)
