# Qt's headers take about half of each compile for Windows (5.7 of the 10.5 seconds of the
# longest suite). With ZELVATO_PCH, the Qt headers the sources use most are compiled once per
# build folder, into one precompiled header for the program's Qt code and one for the Qt test
# suites, and every target that links Qt Widgets (or, for the second, Qt's test library) reuses
# one. The Windows builds turn it on (CMakePresets.json): the cross build and its uncached
# reproducibility build take a sixth less time, and still give the same bytes twice. The Linux
# builds leave it off: with their debug information the header's types are written into every
# object, and the gain there was under a tenth.
option(ZELVATO_PCH "Precompile the Qt headers the sources use most" OFF)

set(zelvato_pch_widgets_headers
    <QAccessible> <QAccessibleWidget> <QAction> <QApplication> <QKeyEvent> <QLabel> <QLineEdit>
    <QMenu> <QMenuBar> <QMessageBox> <QMouseEvent> <QPainter> <QPointer> <QPushButton>
    <QRadioButton> <QStatusBar> <QString> <QStyle> <QTimer> <QVBoxLayout> <QWidget>
    <array> <chrono> <memory> <optional> <string> <string_view> <vector>)
set(zelvato_pch_test_headers ${zelvato_pch_widgets_headers} <QSignalSpy> <QTest>)

# zelvato_links_to(TARGET QT_TARGET OUT): whether TARGET links QT_TARGET, itself or through the
# project's own libraries.
function(zelvato_links_to target qt_target out)
    set(seen ${ARGN})
    set(found FALSE)
    get_target_property(type ${target} TYPE)
    set(libraries "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(libraries ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(library IN LISTS libraries interface)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
        if(library STREQUAL qt_target)
            set(found TRUE)
        elseif(TARGET ${library} AND library MATCHES "^zelvato_" AND NOT library IN_LIST seen)
            list(APPEND seen ${library})
            zelvato_links_to(${library} ${qt_target} found ${seen})
        endif()
        if(found)
            break()
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# zelvato_targets_in(DIRECTORY OUT): every target defined in DIRECTORY and below.
function(zelvato_targets_in directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        zelvato_targets_in(${subdirectory} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once every target is defined. A donor is an object library of one empty source that
# compiles its header with the same options as the targets that reuse it.
function(zelvato_precompile_qt_headers)
    if(NOT ZELVATO_PCH)
        return()
    endif()
    zelvato_targets_in(${CMAKE_SOURCE_DIR} targets)
    set(donor_source ${CMAKE_BINARY_DIR}/zelvato_pch.cpp)
    file(CONFIGURE OUTPUT ${donor_source} CONTENT "// The precompiled headers' own compile.\n")
    set(kinds widgets)
    if(TARGET zelvato_qt_test)
        # Qt's imported targets belong to the folder that found them (tests/).
        find_package(Qt6 REQUIRED COMPONENTS Test)
        list(APPEND kinds test)
    endif()
    foreach(kind IN LISTS kinds)
        add_library(zelvato_pch_${kind} OBJECT ${donor_source})
        target_precompile_headers(zelvato_pch_${kind} PRIVATE ${zelvato_pch_${kind}_headers})
        set_target_properties(zelvato_pch_${kind} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endforeach()
    target_link_libraries(zelvato_pch_widgets PRIVATE Qt6::Widgets zelvato_warnings)
    if(TARGET zelvato_qt_test)
        target_link_libraries(zelvato_pch_test PRIVATE Qt6::Widgets zelvato_qt_test zelvato_warnings)
    endif()

    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        # A Windows GUI executable's sources see Qt's QT_NEEDS_QMAIN, which the header was
        # compiled without (its one source, main.cpp, compiles on its own).
        get_target_property(gui ${target} WIN32_EXECUTABLE)
        zelvato_links_to(${target} Qt6::Widgets widgets)
        if(NOT widgets OR gui)
            continue()
        endif()
        set(test FALSE)
        if(TARGET zelvato_qt_test)
            zelvato_links_to(${target} zelvato_qt_test test)
        endif()
        if(test)
            target_precompile_headers(${target} REUSE_FROM zelvato_pch_test)
        else()
            target_precompile_headers(${target} REUSE_FROM zelvato_pch_widgets)
        endif()
    endforeach()
endfunction()
