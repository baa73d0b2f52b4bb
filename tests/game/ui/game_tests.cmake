marblemob_game_test_sources(${CMAKE_CURRENT_LIST_DIR}/EventManagerTest.cpp)
marblemob_test(game_ui_framework_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/UIManagerTest.cpp ${CMAKE_CURRENT_LIST_DIR}/UIBaseTest.cpp
  DEPS game_ui_framework engine_ui engine_tween)
marblemob_test(game_ui_helper_tools_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HelperFuncToolsTest.cpp
  DEPS game_ui_framework)
marblemob_test(game_ui_helper_capture_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HelperFuncCaptureTest.cpp
  DEPS game_ui_framework engine_render_gl)
