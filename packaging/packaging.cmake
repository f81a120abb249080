# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# What `cmake --install` puts beside the program, and the Debian package that
# `cpack -G DEB` makes of it: the program, its menu entry, emblem, AppStream
# metadata, manual pages in English and Russian, and the copyright file and
# changelog. The tests, the tools and the benchmarks stay in the build tree.
include(GNUInstallDirs)
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows.cmake)
  return()
endif()

install(FILES ${CMAKE_CURRENT_LIST_DIR}/spiral-insert.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/emblem-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME spiral-insert.png)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/spiral-insert.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual pages get the version filled in; they and the changelog are
# compressed as Debian wants them (gzip -9, no name or time stamp inside).
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(docs ${PROJECT_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/man/spiral-insert.1 ${docs}/man/man1/spiral-insert.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/man/ru/spiral-insert.1 ${docs}/man/ru/man1/spiral-insert.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${docs}/changelog COPYONLY)
set(compressed)
foreach(file man/man1/spiral-insert.1 man/ru/man1/spiral-insert.1 changelog)
  add_custom_command(OUTPUT ${docs}/${file}.gz
                     COMMAND ${GZIP_EXECUTABLE} -9nkf ${docs}/${file}
                     DEPENDS ${docs}/${file} VERBATIM)
  list(APPEND compressed ${docs}/${file}.gz)
endforeach()
add_custom_target(spiral_package_docs ALL DEPENDS ${compressed})
install(FILES ${docs}/man/man1/spiral-insert.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${docs}/man/ru/man1/spiral-insert.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME spiral-insert)
set(CPACK_PACKAGE_VENDOR "The spiral-insert authors")
# The project has no mail address yet: the reserved .invalid domain says so.
set(CPACK_PACKAGE_CONTACT "The spiral-insert authors <maintainers@spiral-insert.invalid>" CACHE STRING
    "Maintainer of the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spiral insert of a gas-cleaning drum, step by step (in Russian)")
set(CPACK_PACKAGE_DESCRIPTION
    "A small teaching program, in Russian, that illustrates a gas-cleaning\n\
installation whose separator drum carries a helical insert. It builds the\n\
side profile of the insert step by step over a schematic of the plant,\n\
places the throttling dampers along it and shows the plant layout with\n\
the gas route to the smoke exhauster.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts are found at run time, so dpkg-shlibdeps cannot see them: the faces that
# stand in for the design's "MS Sans Serif" and "Times New Roman".
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation")
# Qt's platform plugin for Wayland desktops.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)

if(SPIRAL_BUILD_TESTS AND NOT WIN32)
  # Both make the package in the build tree: one at a time.
  add_test(NAME package_contents COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-package.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(package_contents PROPERTIES RESOURCE_LOCK cpack)
  # lintian and the validators judge the package that is shipped, not a build
  # made for the sanitizers.
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    add_test(NAME package_lint
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-lint.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
    set_tests_properties(package_lint PROPERTIES RESOURCE_LOCK cpack)
  endif()
  add_test(NAME reuse_lint COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-reuse.sh ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
endif()
