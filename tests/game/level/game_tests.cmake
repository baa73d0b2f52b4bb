marblemob_test(game_level_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EnemyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MovingObstacleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScoreBoardTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValidatorTest.cpp
  DEPS game engine_physics)
