marblemob_game_test_sources(
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdBarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OverlayPresenterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuellmarkSDKToolsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdkSettingsTest.cpp)
