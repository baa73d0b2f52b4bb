marblemob_game_test_sources(${CMAKE_CURRENT_LIST_DIR}/RigTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CrowdTest.cpp)
