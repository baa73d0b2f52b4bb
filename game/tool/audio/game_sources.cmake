target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioMrg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VibrationManager.cpp)
target_link_libraries(game PUBLIC engine_audio)
