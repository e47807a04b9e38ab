# Installation by GNUInstallDirs; debian/ packages what it installs.
include(GNUInstallDirs)

set(ZELVATO_LINUX_DIR ${PROJECT_SOURCE_DIR}/resources/linux)
configure_file(${ZELVATO_LINUX_DIR}/${ZELVATO_APP_ID}.desktop.in
               ${PROJECT_BINARY_DIR}/${ZELVATO_APP_ID}.desktop @ONLY)
configure_file(${ZELVATO_LINUX_DIR}/${ZELVATO_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${ZELVATO_APP_ID}.metainfo.xml @ONLY)
# The manual page's NAME line is the summary, begun in lower case as man pages have it.
string(SUBSTRING "${ZELVATO_SUMMARY}" 0 1 first)
string(SUBSTRING "${ZELVATO_SUMMARY}" 1 -1 rest)
string(TOLOWER "${first}" first)
set(ZELVATO_SUMMARY_LOWER "${first}${rest}")
configure_file(${ZELVATO_LINUX_DIR}/zelvato.1.in ${PROJECT_BINARY_DIR}/zelvato.1 @ONLY)
# The project's facts that the Windows package managers' manifests and the bills of materials
# are made from (scripts/windows-manifests.py).
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/release.json.in
               ${PROJECT_BINARY_DIR}/release.json @ONLY)
# The installer's source, which scripts/windows-msi.sh builds from the staged folder.
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/zelvato.wxs.in
               ${PROJECT_BINARY_DIR}/zelvato.wxs @ONLY)

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsDeploy.cmake)
    return()
endif()

install(TARGETS zelvato RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(UNIX AND NOT APPLE)
    install(FILES ${PROJECT_BINARY_DIR}/${ZELVATO_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_BINARY_DIR}/${ZELVATO_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size 16 32 48 64 128 256)
        install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zelvato-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${ZELVATO_APP_ID}.png)
    endforeach()
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zelvato.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${ZELVATO_APP_ID}.svg)

    install(FILES ${PROJECT_BINARY_DIR}/zelvato.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
