# What `cmake --install` puts in place, and the Debian package CPack makes of it: the game, its
# menu entry, its icons drawn from the art, its manual page, its software-centre metadata, and
# the README, the licence (also as a copyright file) and the changelog. Included at the end of the root CMakeLists.txt.
include(GNUInstallDirs)

# The one name desktops, icon themes and software centres know the game by.
set(GLOMBA_APP_ID org.orvane.Glomba)
# The day PROJECT_VERSION was released; move it on with the version, and add its entry to
# cmake/debian/changelog.
set(GLOMBA_RELEASE_DATE 2026-12-22)
set(GLOMBA_ICON_SIZES 16 32 48 64 128 256)

# The icons, drawn from the source tile of the art at every size desktops ask for.
set(icon_files "")
foreach(size ${GLOMBA_ICON_SIZES})
  set(icon_dir ${PROJECT_BINARY_DIR}/icons/${size}x${size})
  set(icon ${icon_dir}/${GLOMBA_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND icon_maker ${PROJECT_SOURCE_DIR}/assets/atlas.png ${size} ${icon}
    DEPENDS icon_maker ${PROJECT_SOURCE_DIR}/assets/atlas.png
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(glomba_icons ALL DEPENDS ${icon_files})

configure_file(${PROJECT_SOURCE_DIR}/assets/${GLOMBA_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/${GLOMBA_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/glomba.6.in ${PROJECT_BINARY_DIR}/glomba.6 @ONLY)

# The manual page and the changelog, compressed as Debian keeps them (-n: no name or time in
# the file, so the same source gives the same bytes).
find_program(GZIP gzip REQUIRED)
set(compressed ${PROJECT_BINARY_DIR}/compressed)
foreach(source ${PROJECT_BINARY_DIR}/glomba.6 ${PROJECT_SOURCE_DIR}/cmake/debian/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${compressed}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${compressed}/${name}
    COMMAND ${GZIP} -9nf ${compressed}/${name}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND compressed_files ${compressed}/${name}.gz)
endforeach()
add_custom_target(glomba_compressed_docs ALL DEPENDS ${compressed_files})

# The package build puts the game in games/ (CMAKE_INSTALL_BINDIR in its preset), where Debian
# keeps games; other installs keep bin/.
install(TARGETS glomba RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/${GLOMBA_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${GLOMBA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${compressed}/glomba.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The licence also as Debian's machine-readable copyright file, and the changelog.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
  ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${compressed}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/glomba)

# The Debian package: `cpack -G DEB` in the build tree makes glomba_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glomba)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Orvane)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "pipe-laying puzzle: lead the goo from the source into the drain")
# Kept in lines under 80 characters: the package's description shows as it is written here.
set(CPACK_PACKAGE_DESCRIPTION
  "Glomba is a pipe-laying puzzle for one player. When the countdown runs out,
green goo pours out of the source and runs through whatever pipes it finds;
lay the pieces from the queue so that it reaches the drain before it spills.
Each level has a shorter countdown and fewer pieces. Played with the mouse or
the keyboard, in a window or full screen.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://orvane.org/glomba)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orvane <glomba@orvane.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the game links, as dpkg-shlibdeps finds them, with their versions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
