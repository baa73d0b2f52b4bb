marblemob_test(game_tool_anim_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimatorStateMachineUtilTest.cpp
  DEPS game_tool_anim)
