# What `cmake --install` lays out besides the program (installed from src/), and the Debian
# package CPack makes of it.

install(DIRECTORY ${SPRINGSHOT_ASSETS_DIR}/ DESTINATION ${SPRINGSHOT_INSTALL_ASSETS_DIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/springshot.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_PACKAGE_NAME springshot)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Springshot")
set(CPACK_PACKAGE_CONTACT "Springshot developers <springshot@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D basketball race")
set(CPACK_PACKAGE_DESCRIPTION
    "Race the bots lane by lane, bouncing on trampolines and throwing balls through the hoops.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links are found by dpkg-shlibdeps. What it cannot see: the fonts are
# opened by path, SDL loads OpenGL at run time, and the game opens SDL and SDL2_ttf themselves at
# run time (platform/loader).
set(SPRINGSHOT_RUNTIME_DEPENDS
    "fonts-dejavu-core, fonts-wqy-microhei, libgl1, libsdl2-2.0-0, libsdl2-ttf-2.0-0")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${SPRINGSHOT_RUNTIME_DEPENDS}")
else()
  # Debian 12's names of the shared libraries the program links.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libgcc-s1, libepoxy0, libbullet3.24, libsqlite3-0, libfmt9, libstb0, \
${SPRINGSHOT_RUNTIME_DEPENDS}")
endif()
set(CPACK_GENERATOR DEB)
include(CPack)
