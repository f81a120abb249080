# What `cmake --install` puts beside the program, and the Debian package that
# `cpack -G DEB` makes of it. Only the program, its menu entry and its emblem
# are installed: the tests, the tools and the benchmarks stay in the build tree.
include(GNUInstallDirs)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/spiral-insert.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/emblem-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME spiral-insert.png)
endforeach()

set(CPACK_PACKAGE_NAME spiral-insert)
set(CPACK_PACKAGE_VENDOR "spiral-insert developers")
set(CPACK_PACKAGE_CONTACT "spiral-insert maintainers <maintainers@spiral-insert.invalid>" CACHE STRING
    "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spiral insert of a gas-cleaning drum, step by step (in Russian)")
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop program, in Russian, that illustrates a gas-cleaning installation\n\
whose separator drum carries a helical insert. It builds the side profile of the\n\
insert step by step over a schematic of the plant, places the throttling dampers\n\
along it and shows the plant layout with the gas route to the smoke exhauster.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts are found at run time, so dpkg-shlibdeps cannot see them: the faces that
# stand in for the design's "MS Sans Serif" and "Times New Roman".
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation")
# Qt's Wayland plugin: without it the program runs through Xwayland on a
# Wayland desktop, blurred by the compositor at fractional scales.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)

if(SPIRAL_BUILD_TESTS)
  add_test(NAME package_contents COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-package.sh ${PROJECT_BINARY_DIR})
endif()
