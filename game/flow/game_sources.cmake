target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DebugCtrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DelayCall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Logger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MethodTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateMachine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateMachineRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateMapping.cpp)
