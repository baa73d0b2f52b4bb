marblemob_test(game_scene_helper_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SceneHelperTest.cpp
  DEPS game engine_physics engine_render engine_ui)
