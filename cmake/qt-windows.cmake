# Qt for Windows as scripts/windows-qt.sh builds it (cmake -C): what the program and its tests
# use, and nothing more: Core, Gui, Widgets and Test; the windows platform plugin and the
# windowsvista style; PNG, ICO and XPM images (the styles' own pixmaps); FreeType and HarfBuzz
# (Persian shaping, and the glyphs under Wine); accessibility; rich text in labels; the message
# box, the main window with its menu bar and status bar, labels, line edits, radio and push
# buttons. Everything else is off, and the libraries are optimised for size: the download is
# what users wait for, and this window draws little.
# Kept although the program never shows them, because Qt 6.4 needs them to build what it does
# use: the item, list, tree and table views, tabs, spin boxes, combo boxes, text edits and the
# input dialog (the windowsvista style names their classes whatever the features say), and the
# tool bar (Widgets' removed_api.cpp includes its header).
# Without regular expressions, Qt's FreeType font list under Wine keeps the sizes in the names of
# bitmap fonts ("MS Sans Serif 8,10,12"), fonts the program never asks for.
# (tabletevent is off because Debian's source drops the third-party header that Windows tablet
# support includes; dynamicgl must follow opengl; and directwrite3 must follow direct2d, or the
# windows plugin of a shared build refers to a font database that QtGui then does not have.)

set(CMAKE_BUILD_TYPE Release CACHE STRING "")
foreach(option FEATURE_optimize_size BUILD_SHARED_LIBS)
    set(${option} ON CACHE BOOL "")
endforeach()
foreach(option QT_BUILD_EXAMPLES QT_BUILD_TESTS QT_BUILD_BENCHMARKS)
    set(${option} OFF CACHE BOOL "")
endforeach()
foreach(feature
    # Bundled, not the system's.
    system_zlib system_png system_freetype system_harfbuzz system_pcre2
    # Modules.
    sql network opengl dynamicgl dbus printsupport concurrent xml icu vulkan direct2d
    directwrite3 tabletevent
    # Core.
    mimetype mimetype_database xmlstream sharedmemory systemsemaphore commandlineparser
    filesystemwatcher gestures datetimeparser jalalicalendar hijricalendar islamiccivilcalendar
    timezone process proxymodel regularexpression
    # Gui.
    jpeg gif imageformat_ppm imageformat_xbm textodfwriter textmarkdownreader textmarkdownwriter
    movie pdf picture systemtrayicon whatsthis undocommand filesystemmodel tuiotouch
    raster_64bit raster_fp
    # Widgets.
    style_fusion style_stylesheet effects commandlinkbutton datetimeedit calendarwidget
    textbrowser splashscreen splitter lcdnumber toolbox dockwidget mdiarea progressbar dial
    scroller graphicsview graphicseffect rubberband keysequenceedit columnview listwidget
    tablewidget treewidget datawidgetmapper completer fontcombobox colordialog filedialog
    fontdialog progressdialog errormessage wizard)
    set(FEATURE_${feature} OFF CACHE BOOL "")
endforeach()
