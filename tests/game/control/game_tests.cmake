marblemob_game_test_sources(
  ${CMAKE_CURRENT_LIST_DIR}/PlayerMovePartTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerMoveGUITest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraTest.cpp)
