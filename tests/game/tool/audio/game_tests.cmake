marblemob_test(game_audio_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AudioMrgTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VibrationManagerTest.cpp
  DEPS game engine_audio engine_platform)
