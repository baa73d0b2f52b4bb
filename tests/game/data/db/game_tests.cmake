marblemob_test(game_db_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DatabaseTest.cpp
  DEPS game)
