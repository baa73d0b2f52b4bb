marblemob_game_test_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ColourMarkTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MovingObstacleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScoreBoardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValidatorTest.cpp)
