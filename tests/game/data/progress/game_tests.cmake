marblemob_test(game_progress_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameDataAdapterTest.cpp
  DEPS game)
