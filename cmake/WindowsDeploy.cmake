# The Windows program as a folder that runs as it is, laid out as windeployqt lays out a Qt
# program: the executable beside the Qt and compiler runtime DLLs, the platform and style plugins
# in their folders, and the licence notices of everything shipped. Installed into a prefix and
# zipped by scripts/windows.sh.

# The name of the staged folder, the zip and the installer package.
set(ZELVATO_WINDOWS_PACKAGE zelvato-${PROJECT_VERSION}-win64 CACHE INTERNAL "")

install(TARGETS zelvato RUNTIME DESTINATION .)
# What the zip's reader needs first (the installers leave it out), with Windows' line ends.
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/README.txt.in
               ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)

foreach(module Core Gui Widgets)
    install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

# The GCC and winpthreads runtime DLLs that the program and Qt import (WindowsRuntime.cmake).
install(FILES ${ZELVATO_RUNTIME_DLLS} DESTINATION .)

# Notices: Qt and the libraries built into it (collected by scripts/windows-qt.sh), and the
# compiler runtime as Debian describes its copyright.
if(NOT EXISTS ${ZELVATO_QT_PREFIX}/licenses)
    message(FATAL_ERROR "No licence notices in ${ZELVATO_QT_PREFIX}/licenses: build Qt with "
                        "scripts/windows-qt.sh")
endif()
install(DIRECTORY ${ZELVATO_QT_PREFIX}/licenses/ DESTINATION licenses)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright
        DESTINATION licenses/mingw-w64-gcc-runtime RENAME copyright.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright
        DESTINATION licenses/mingw-w64-winpthreads RENAME copyright.txt)
