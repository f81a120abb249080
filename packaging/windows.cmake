# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# The folders below start with CMAKE_INSTALL_BINDIR, which is "." here: CMake
# 3.31 takes "./platforms" as "platforms", which is what is meant, and warns
# unless told so.
if(POLICY CMP0177)
  cmake_policy(SET CMP0177 NEW)
endif()

# What the Windows zip and installer hold, all in one folder: the program, the
# Qt libraries and plugins it loads, MinGW's runtime, and the licence texts of
# everything shipped. `cpack` makes spiral-insert-<version>-win64.zip and an
# NSIS installer spiral-insert-<version>-win64.exe of it.
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
# Windows' own look: Qt 6.8 has it in the plugin that also draws Windows 11's,
# Qt 6.4 in a plugin of Windows Vista's style alone.
if(TARGET Qt6::QModernWindowsStylePlugin)
  set(windows_style_plugin Qt6::QModernWindowsStylePlugin)
else()
  set(windows_style_plugin Qt6::QWindowsVistaStylePlugin)
endif()
install(FILES $<TARGET_FILE:${windows_style_plugin}> DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
# The pictures are JPEG and the emblem an icon; PNG is built into Qt.
install(FILES $<TARGET_FILE:Qt6::QJpegPlugin> $<TARGET_FILE:Qt6::QICOPlugin>
        DESTINATION ${CMAKE_INSTALL_BINDIR}/imageformats)

# MinGW's C++ runtime, where the compiler itself says it is.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "MinGW's ${dll} was not found; is g++-mingw-w64-x86-64-posix installed?")
  endif()
  install(FILES ${path} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# The licences: this program's, Qt's (the LGPL and every bundled part, as
# tools/build-qt keeps them beside Qt), and MinGW's runtime, as Debian's
# packages of it state them.
set(licences ${CMAKE_INSTALL_BINDIR}/licenses)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${licences} RENAME spiral-insert-LICENSE.txt)
install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION ${licences}/qt)
install(FILES /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright
        DESTINATION ${licences}/mingw RENAME gcc-runtime-copyright.txt)
install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright
        DESTINATION ${licences}/mingw RENAME mingw-w64-copyright.txt)

set(CPACK_PACKAGE_NAME spiral-insert)
set(CPACK_PACKAGE_VENDOR "The spiral-insert authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Спиральная вставка")
set(CPACK_PACKAGE_FILE_NAME spiral-insert-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "spiral-insert")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "spiral-insert")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_EXECUTABLES spiral-insert "Спиральная вставка")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR ZIP NSIS)

set(CPACK_NSIS_PACKAGE_NAME "Спиральная вставка")
set(CPACK_NSIS_DISPLAY_NAME "Спиральная вставка")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/emblem.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/assets/emblem.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME spiral-insert.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The Start-menu entry and the installer's pages are Russian, which the ANSI
# installer that CPack's template makes cannot spell: the template is used
# with NSIS's Unicode mode switched on after its first line (a comment behind
# the byte-order mark).
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_template)
string(FIND "${nsis_template}" "\n" first_line_end)
math(EXPR rest_start "${first_line_end} + 1")
string(SUBSTRING "${nsis_template}" 0 ${rest_start} nsis_first_line)
string(SUBSTRING "${nsis_template}" ${rest_start} -1 nsis_rest)
file(WRITE ${PROJECT_BINARY_DIR}/nsis/NSIS.template.in "${nsis_first_line}Unicode true\n${nsis_rest}")
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_BINARY_DIR}/nsis)
include(CPack)
