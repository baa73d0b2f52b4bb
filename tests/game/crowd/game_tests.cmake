marblemob_test(game_crowd_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RigTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CrowdTest.cpp
  DEPS game engine_app)
