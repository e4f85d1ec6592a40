# `make install` and `make package`: the executable, a desktop entry and the icon in several
# sizes, drawn by tools/render_icon from the game's own engine model, where desktop menus look.
include(${CMAKE_CURRENT_LIST_DIR}/InstallFiles.cmake)

set(rc_icon_dir ${CMAKE_BINARY_DIR}/icons)
set(rc_icons)
foreach(size ${RC_ICON_SIZES})
  list(APPEND rc_icons ${rc_icon_dir}/${size}.png)
endforeach()
add_custom_command(OUTPUT ${rc_icons} COMMAND render_icon ${rc_icon_dir} ${RC_ICON_SIZES} DEPENDS render_icon
                   COMMENT "Drawing the icon")
# Drawn for `make install` and `make package` (which build this target first), not by every build
# of the game: render_icon links the game, so the icons would be drawn again after each change to
# it. A build with the tests draws them, for the install test.
set(in_default_build)
if(RC_TESTS)
  set(in_default_build ALL)
endif()
add_custom_target(rc_icons ${in_default_build} DEPENDS ${rc_icons})

install(TARGETS rail-charge RUNTIME DESTINATION bin)
foreach(size ${RC_ICON_SIZES})
  install(FILES ${rc_icon_dir}/${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME rail-charge.png)
endforeach()
# The entry names the executable by its full path, which is known only at install time (the
# package installs under /usr whatever the build was configured with).
install(CODE "
  set(RC_EXEC \"\${CMAKE_INSTALL_PREFIX}/bin/rail-charge\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${RC_DESKTOP_ENTRY}\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/rail-charge.desktop.in \${entry} @ONLY)
")

set(CPACK_PACKAGE_NAME rail-charge)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Rail Charge developers <rail-charge@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade game: hold to charge, release to launch, stop among the coins")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries the executable links, as dpkg-shlibdeps finds them, plus what it loads
# at run time: the Mesa drivers, the UI's font and libcurl (loaded for the first web call).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, fonts-dejavu-core, libcurl4")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
