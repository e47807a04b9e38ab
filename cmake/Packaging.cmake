# Installation by GNUInstallDirs, and a Debian package through CPack.
include(GNUInstallDirs)

set(ZELVATO_LINUX_DIR ${PROJECT_SOURCE_DIR}/resources/linux)
configure_file(${ZELVATO_LINUX_DIR}/${ZELVATO_APP_ID}.desktop.in
               ${PROJECT_BINARY_DIR}/${ZELVATO_APP_ID}.desktop @ONLY)
configure_file(${ZELVATO_LINUX_DIR}/${ZELVATO_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${ZELVATO_APP_ID}.metainfo.xml @ONLY)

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

    # What Debian asks of a package's documentation: the copyright in the machine-readable
    # format, the changelog and the manual page, the last two compressed as dpkg would.
    configure_file(${ZELVATO_LINUX_DIR}/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
    configure_file(${ZELVATO_LINUX_DIR}/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
    set(ZELVATO_COMPRESSED_DOCS)
    foreach(doc ${PROJECT_BINARY_DIR}/changelog ${ZELVATO_LINUX_DIR}/zelvato.1)
        get_filename_component(name ${doc} NAME)
        add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}.gz
                           COMMAND gzip -9n -c ${doc} > ${PROJECT_BINARY_DIR}/${name}.gz
                           DEPENDS ${doc} VERBATIM)
        list(APPEND ZELVATO_COMPRESSED_DOCS ${PROJECT_BINARY_DIR}/${name}.gz)
    endforeach()
    add_custom_target(zelvato_docs ALL DEPENDS ${ZELVATO_COMPRESSED_DOCS})
    install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zelvato)
    install(FILES ${PROJECT_BINARY_DIR}/zelvato.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME zelvato)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_VENDOR Quorinex)
set(CPACK_PACKAGE_CONTACT "Quorinex <support@quorinex.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gregorian and Solar Hijri date converter")
set(CPACK_PACKAGE_DESCRIPTION
    "Converts a date between the Gregorian and the Solar Hijri (Iranian)\ncalendars, both ways, for 21 March 1925 to 19 March 2028, with the\nweekday and the month names in English and Persian.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quorinex.example/")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so shlibdeps cannot see it: the Tahoma-compatible font the window is laid
# out for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine")
include(CPack)
