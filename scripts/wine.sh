# A throwaway Wine prefix for the Windows tests, benchmarks and screenshots. Sourced, not run:
#
#   source scripts/wine.sh
#   make_wine_prefix PREFIX [DPI [COLOURS]]
#                                   # a new prefix, its screen at DPI (96 unless told), in the
#                                   # colour scheme COLOURS ("high-contrast-black", or the
#                                   # default); exports WINEPREFIX and WINEDEBUG

make_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all
    local dpi=${2:-96} colours=${3:-} log
    log=$(mktemp)
    # A prefix that cannot be made says why, instead of ending its caller without a word.
    if ! wineboot -i >"$log" 2>&1; then
        echo "could not make the Wine prefix $WINEPREFIX:" >&2
        tail -n 20 "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
    if [ "$dpi" != 96 ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
            >/dev/null 2>&1
    fi
    if [ "$colours" = high-contrast-black ]; then
        set_high_contrast_black
    fi
    wineserver -w
}

# Windows' "High Contrast Black" scheme, as the desktop settings set it: the system colours, and
# no visual styles, which Windows turns off while a high-contrast scheme is on. (Wine would go on
# drawing its light theme's button faces and menu bar under the white text otherwise.)
set_high_contrast_black() {
    local entry
    for entry in "Background:0 0 0" "Window:0 0 0" "WindowText:255 255 255" \
                 "ButtonFace:0 0 0" "ButtonText:255 255 255" "ButtonHilight:255 255 255" \
                 "ButtonLight:255 255 255" "ButtonShadow:255 255 255" \
                 "ButtonDkShadow:255 255 255" "ButtonAlternateFace:0 0 0" \
                 "Hilight:26 235 255" "HilightText:0 0 0" "GrayText:63 242 63" \
                 "HotTrackingColor:255 255 0" "Menu:0 0 0" "MenuText:255 255 255" \
                 "MenuBar:0 0 0" "MenuHilight:26 235 255" "InfoWindow:0 0 0" \
                 "InfoText:255 255 255" "ActiveTitle:0 0 0" "TitleText:255 255 255" \
                 "InactiveTitle:0 0 0" "InactiveTitleText:63 242 63" "WindowFrame:255 255 255" \
                 "ActiveBorder:0 0 0" "InactiveBorder:0 0 0" "AppWorkspace:0 0 0" \
                 "Scrollbar:0 0 0" "GradientActiveTitle:0 0 0" "GradientInactiveTitle:0 0 0"; do
        wine reg add 'HKCU\Control Panel\Colors' /v "${entry%%:*}" /t REG_SZ /d "${entry#*:}" /f \
            >/dev/null 2>&1
    done
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive \
        /t REG_SZ /d 0 /f >/dev/null 2>&1
}
