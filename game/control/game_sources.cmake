target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CameraAdaptation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraFollow.cpp)
