# Installs the game into a standard prefix and packs it as a Debian package (cpack -G DEB).
#
#   <prefix>/bin/marblemob
#   <prefix>/share/marblemob/{Scenes,Resources,StreamingAssets/Config,Icons}   found from the program
#   <prefix>/share/applications, metainfo, icons/hicolor/<size>/apps           the desktop's files
#   <prefix>/share/doc/marblemob/{copyright,changelog.gz}
include(GNUInstallDirs)

# Debian keeps games in /usr/games (scripts/package sets "games"); other prefixes use bin.
set(MARBLEMOB_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the program is installed, under the prefix")
set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/marblemob)

set(MARBLEMOB_APP_ID io.marblemob.MarbleMob)
set(data_dir ${CMAKE_INSTALL_DATADIR}/marblemob)

install(TARGETS marblemob RUNTIME DESTINATION ${MARBLEMOB_INSTALL_BINDIR})
install(DIRECTORY ${MARBLEMOB_ASSETS_DIR}/Scenes ${MARBLEMOB_ASSETS_DIR}/Resources DESTINATION ${data_dir})
get_target_property(streaming_dir tables STREAMING_ASSETS_DIR)
install(DIRECTORY ${streaming_dir}/Config DESTINATION ${data_dir}/StreamingAssets)

get_target_property(icon_dir app_icons ICON_DIR)
get_target_property(icon_sizes app_icons ICON_SIZES)
install(FILES ${icon_dir}/marblemob-64.png DESTINATION ${data_dir}/Icons)
foreach(size IN LISTS icon_sizes)
  install(FILES ${icon_dir}/marblemob-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME marblemob.png)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${MARBLEMOB_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${MARBLEMOB_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${MARBLEMOB_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${MARBLEMOB_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants the copyright and a changelog compressed without a time stamp.
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${changelog_gz})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog_gz}
        DESTINATION ${doc_dir})

# The manual page, compressed as Debian wants it.
set(man_gz ${CMAKE_BINARY_DIR}/packaging/marblemob.6.gz)
add_custom_command(OUTPUT ${man_gz}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/marblemob.6 > ${man_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/marblemob.6
  VERBATIM)
add_custom_target(package_man ALL DEPENDS ${man_gz})
add_dependencies(package_docs package_man)
install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME marblemob)
set(CPACK_PACKAGE_VENDOR "Marble Mob developers")
set(CPACK_PACKAGE_CONTACT "Marble Mob developers <developers@marblemob.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D runner game with a crowd of marbles")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface's fonts come from Debian's font packages (assets/Resources/Fonts/FontMap.json); DejaVu
# is every face's fall-back.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, fonts-quicksand, fonts-comfortaa, fonts-droid-fallback")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Steer a figure drawn by many small marbles down a track: gates change the
 count, bigger counts ride bigger vehicles, hazards knock marbles off, and a
 tap battle at the end launches a ragdoll boss. Play with the mouse, the
 keyboard or a game controller.")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
