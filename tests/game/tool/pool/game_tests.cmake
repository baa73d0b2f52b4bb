marblemob_test(game_pool_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PoolsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TemplatePoolsTest.cpp
  DEPS game)
