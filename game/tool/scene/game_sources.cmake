target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SceneHelper.cpp)
# Layer names come from the physics layer table; the ray from the interface to the scene needs cameras.
target_link_libraries(game PRIVATE engine_physics engine_render)
