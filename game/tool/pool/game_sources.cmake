target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EffectPools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExplosionPools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjPools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Pool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoolTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Pools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplatePool.cpp)
