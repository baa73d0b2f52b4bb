# The screens, driven through the whole game by scripted pointer input.
marblemob_test(game_ui_panels_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StartScreensTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResultScreensTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreScreenTest.cpp
  DEPS game engine_app)
get_target_property(panels_streaming_dir tables STREAMING_ASSETS_DIR)
target_compile_definitions(game_ui_panels_tests PRIVATE MARBLEMOB_STREAMING_ASSETS="${panels_streaming_dir}")
add_dependencies(game_ui_panels_tests tables)

# Widgets of the real templates drawn offscreen and compared with reference pictures; needs an
# OpenGL 3.3 context (SDL's offscreen driver, which the test preset selects).
marblemob_test(game_ui_panels_gl_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WidgetPictureTest.cpp
  DEPS game engine_render_gl
  LABELS gl)
