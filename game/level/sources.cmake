target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ChanceRoll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColliderEntityRandom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DynamicObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Enemy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelValidator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScoreBoard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScoreBoardMgr.cpp)
