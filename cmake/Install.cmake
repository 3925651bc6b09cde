# Installing the game (cmake --install, honours DESTDIR and CMAKE_INSTALL_PREFIX) and packaging it
# for Debian (cpack -G DEB in the build folder). The installed binary finds its data at run time in
# ../share/edgeguard beside itself (engine/content/DataPaths.h), so an installed tree can be moved.
include(GNUInstallDirs)

set(EDGEGUARD_APP_ID org.edgeguard.Edgeguard)
set(_eg_dist ${CMAKE_SOURCE_DIR}/dist)
set(_eg_metainfo ${_eg_dist}/${EDGEGUARD_APP_ID}.metainfo.xml)

# The version is the newest release of the metainfo file: one place to bump it.
file(STRINGS ${_eg_metainfo} _eg_release REGEX "<release version=\"" LIMIT_COUNT 1)
string(REGEX REPLACE ".*<release version=\"([^\"]+)\".*" "\\1" EDGEGUARD_VERSION "${_eg_release}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_eg_metainfo})

# Icons: the scalable SVG, and PNGs of the sizes desktops ask for, rasterised from it at build time.
set_property(TARGET icon_png PROPERTY LINK_LIBRARIES SDL2::SDL2 SDL2_image::SDL2_image)
set(EDGEGUARD_ICON_SIZES 16 24 32 48 64 128 256 512)
set(_eg_icons)
foreach(size ${EDGEGUARD_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${EDGEGUARD_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND icon_png ${_eg_dist}/edgeguard.svg ${size} ${png}
    DEPENDS icon_png ${_eg_dist}/edgeguard.svg
    VERBATIM)
  list(APPEND _eg_icons ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page, gzipped as Debian keeps them.
configure_file(${_eg_dist}/edgeguard.6 ${CMAKE_BINARY_DIR}/man/edgeguard.6 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/edgeguard.6.gz
  COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/man/edgeguard.6
  DEPENDS ${CMAKE_BINARY_DIR}/man/edgeguard.6
  VERBATIM)
add_custom_target(desktop_files ALL DEPENDS ${_eg_icons} ${CMAKE_BINARY_DIR}/man/edgeguard.6.gz)

install(TARGETS edgeguard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/edgeguard
  PATTERN README.md EXCLUDE)
if(DEFINED _edgeguard_audio_files)
  install(FILES ${_edgeguard_audio_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/edgeguard/audio)
endif()
install(FILES ${_eg_dist}/${EDGEGUARD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_eg_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_eg_dist}/edgeguard.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${EDGEGUARD_APP_ID}.svg)
install(FILES ${CMAKE_BINARY_DIR}/man/edgeguard.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: its library dependencies are computed by dpkg-shlibdeps; the font is data,
# looked up through fontconfig, so its package is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME edgeguard)
set(CPACK_PACKAGE_VERSION ${EDGEGUARD_VERSION})
set(CPACK_PACKAGE_VENDOR "The Edgeguard developers")
set(CPACK_PACKAGE_CONTACT "The Edgeguard developers <edgeguard@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D defense shooter: hold the edge of the farm")
set(CPACK_PACKAGE_DESCRIPTION "Raiders walk in and birds fly in from the right while you fire four guns,
drag explosives onto the battlefield and spend your coins in the shop, through
60 levels and a quick mission.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.com/edgeguard-studio/games")
include(CPack)
