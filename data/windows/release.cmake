# The Windows release: a folder that runs as it stands, packed as a zip and, where CPack finds
# makensis, as an installer with a Start-menu entry and an uninstaller. Qt stays in its own DLLs
# beside the game, so a player can replace them (Qt's LGPL); the licence texts go with them.

foreach(module IN ITEMS Core Gui Widgets)
    install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
# Qt loads these from folders of these names beside the executable.
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

# The MinGW-w64 runtime that the compiler links against, wherever this toolchain keeps it.
foreach(dll IN ITEMS libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE runtime_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${runtime_dll}" OR NOT EXISTS "${runtime_dll}")
        message(FATAL_ERROR "The compiler does not know where ${dll} is")
    endif()
    install(FILES ${runtime_dll} DESTINATION .)
endforeach()

# The DLLs come with their symbol tables, which the game does not need at run time: stripped, the
# release is less than half the size.
install(CODE "
    file(GLOB_RECURSE installed_dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(dll IN LISTS installed_dlls)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
")

# The game's licence, and Qt's: the LGPL (with the GPL it builds on), our notice of where that Qt
# comes from, and the copyright record of Qt's bundled libraries. tools/windows-qt puts the texts
# beside the Qt it builds.
set(QUADERFLUCHT_QT_LICENSES ${Qt6_DIR}/../../../LICENSES CACHE PATH "Licence texts of the Qt that the release ships")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
configure_file(windows/qt-notice.txt.in qt-notice.txt @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt-notice.txt DESTINATION licenses RENAME Qt.txt)
install(FILES
    ${QUADERFLUCHT_QT_LICENSES}/LGPL-3.0-only.txt
    ${QUADERFLUCHT_QT_LICENSES}/GPL-3.0-only.txt
    DESTINATION licenses)
install(FILES ${QUADERFLUCHT_QT_LICENSES}/debian-copyright.txt DESTINATION licenses RENAME Qt-copyright.txt)

set(CPACK_PACKAGE_NAME Quaderflucht)
set(CPACK_PACKAGE_VENDOR "The Quaderflucht developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME quaderflucht-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quaderflucht)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The Start-menu entry: the executable and the entry's name.
set(CPACK_PACKAGE_EXECUTABLES quaderflucht Quaderflucht)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME quaderflucht.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/icons/quaderflucht.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/icons/quaderflucht.ico)
set(CPACK_NSIS_DISPLAY_NAME Quaderflucht)
set(CPACK_NSIS_PACKAGE_NAME Quaderflucht)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer for the 64-bit game, from the 64-bit stubs that Debian's nsis ships: it installs
# into the 64-bit Program Files and registry view, and runs where 32-bit programs cannot. It keeps
# no file's time (NSIS keeps each one's by default), so its bytes do not change with the build's time.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\nSetDateSave off")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The installer keeps the install folder under "Software\<vendor>\Quaderflucht"; CPack's
# uninstaller removes that key but leaves the vendor's key above it behind, empty. Remove both
# (the vendor's only if nothing else is in it). Four backslashes here make one in NSIS's script,
# whose single quotes pass through CPack's configuration unchanged.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}\\\\${CPACK_PACKAGE_INSTALL_DIRECTORY}'
  DeleteRegKey /ifempty SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}'")
find_program(QUADERFLUCHT_MAKENSIS makensis)
if(QUADERFLUCHT_MAKENSIS)
    set(CPACK_NSIS_EXECUTABLE ${CMAKE_CURRENT_SOURCE_DIR}/windows/makensis-in-name-order)
    set(CPACK_GENERATOR ZIP NSIS)
else()
    set(CPACK_GENERATOR ZIP)
endif()
include(CPack)
