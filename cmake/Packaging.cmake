# The Debian package, made by `cpack -G DEB` in a Release build (scripts/package.sh does both):
# what `cmake --install` puts in place, under /usr, stripped, with the shared libraries it needs
# found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The stripview developers")
set(CPACK_PACKAGE_CONTACT "The stripview developers <developers@stripview.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture viewer with a see-through strip and an edit box")
set(CPACK_PACKAGE_DESCRIPTION
  "stripview opens one window showing the picture test.png from the folder it is\n\
started in, at its natural size, and lays a see-through black strip over the\n\
picture's lowest 55 rows. The strip holds an edit box with Japanese sample\n\
text that you can type into.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no library pulls in: Wine's Tahoma, the form's font, which the program loads from its file;
# the Japanese font for the edit box's text; Qt's own texts (the edit box's menu) in Japanese.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-ipafont-gothic, qt6-translations-l10n")
# Qt's Wayland plugin: where a Wayland desktop has no XWayland, the window needs it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_GENERATOR DEB)
include(CPack)
