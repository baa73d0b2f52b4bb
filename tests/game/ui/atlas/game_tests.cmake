marblemob_test(game_atlas_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/AtlasManagerTest.cpp DEPS game_ui)
