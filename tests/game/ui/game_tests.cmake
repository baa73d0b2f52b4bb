marblemob_test(game_ui_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventManagerTest.cpp DEPS game)
