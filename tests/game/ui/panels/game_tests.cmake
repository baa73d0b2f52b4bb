# The screens, driven through the whole game by scripted pointer input; and widgets of the real
# templates drawn offscreen and compared with reference pictures (an OpenGL 3.3 context on SDL's
# offscreen driver, which the test preset selects).
marblemob_game_test_sources(
  ${CMAKE_CURRENT_LIST_DIR}/StartScreensTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultScreensTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetPictureTest.cpp)
