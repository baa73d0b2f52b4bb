marblemob_game_test_sources(${CMAKE_CURRENT_LIST_DIR}/PoolsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/TemplatePoolsTest.cpp)
