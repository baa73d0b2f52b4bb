marblemob_test(game_sdk_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AdsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AdBarTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlayPresenterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuellmarkSDKToolsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdkSettingsTest.cpp
  DEPS game tablegen_core)
