# What `make install` puts under the prefix, declared once for the install rules (Install.cmake)
# and for `make uninstall` (Uninstall.cmake).
set(RC_ICON_SIZES 16 24 32 48 64 128 256 512)
set(RC_DESKTOP_ENTRY share/applications/rail-charge.desktop)
set(RC_INSTALLED_FILES bin/rail-charge ${RC_DESKTOP_ENTRY})
foreach(size ${RC_ICON_SIZES})
  list(APPEND RC_INSTALLED_FILES share/icons/hicolor/${size}x${size}/apps/rail-charge.png)
endforeach()
