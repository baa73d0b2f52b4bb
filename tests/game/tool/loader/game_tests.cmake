marblemob_test(game_loader_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/AssetManagerTest.cpp DEPS game)
