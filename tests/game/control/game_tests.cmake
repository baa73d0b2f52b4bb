marblemob_test(game_control_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PlayerMovePartTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayerMoveGUITest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CameraTest.cpp
  DEPS game engine_app)
