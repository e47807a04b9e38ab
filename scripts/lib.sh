# shellcheck shell=bash
# What the project's bash scripts share. Sourced, not run; it moves to the checkout's root.
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit

# A command as root: through sudo unless this is root already.
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The same commit builds the same bytes: every time a build records is the last commit's.
: "${SOURCE_DATE_EPOCH:=$(git log -1 --format=%ct 2>/dev/null)}"
[ -z "$SOURCE_DATE_EPOCH" ] || export SOURCE_DATE_EPOCH

# CI builds treat warnings as errors (the presets read this).
if [ "${CI:-}" = true ]; then export ZELVATO_WERROR=ON; fi

# logged LOG COMMAND...: runs the command with its output in LOG; on failure shows its tail.
logged() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 && return 0
    tail -n 60 "$log" >&2
    echo "failed: $* (the whole log: $log)" >&2
    return 1
}

# debian_entries TYPE FORM [APT_ETC]: this machine's Debian archive entries (those in APT_ETC,
# /etc/apt unless told) rewritten as TYPE entries (deb or deb-src), in one of three forms:
#   stanzas  the deb822 entries (*.sources) as stanzas, each with its own options (Signed-By ...)
#   lines    the one-line entries (*.list), each with its own options ("[signed-by=...]")
#   bare     all of them as bare "TYPE URI SUITE COMPONENTS" lines
# A sources list of its own given "stanzas" and "lines" reads them exactly as the machine's apt
# does. Disabled stanzas and other archives are left out.
debian_entries() {
    local type=$1 form=$2 etc=${3:-/etc/apt} file
    if [ "$form" != lines ]; then
        for file in "$etc"/sources.list.d/*.sources; do
            [ -f "$file" ] || continue
            awk -v RS= -v type="$type" -v form="$form" '
                { delete v; n = split($0, l, "\n"); out = ""; key = ""
                  for (i = 1; i <= n; i++) {
                      if (l[i] ~ /^#/) continue
                      if (l[i] ~ /^[ \t]/) { v[key] = v[key] " " l[i]; out = out "\n" l[i]; continue }
                      key = tolower(substr(l[i], 1, index(l[i], ":") - 1))
                      v[key] = substr(l[i], index(l[i], ":") + 1)
                      out = out "\n" (key == "types" ? "Types: " type : l[i]) } }
                v["types"] !~ /(^|[ \t])deb([ \t]|$)/ || v["uris"] !~ /debian/ { next }
                tolower(v["enabled"]) ~ /no/ { next }
                form == "stanzas" { print substr(out, 2) "\n"; next }
                { split(v["uris"], u, " "); m = split(v["suites"], s, " ")
                  for (j = 1; j <= m; j++) print type " " u[1] " " s[j] v["components"] }' "$file"
        done
    fi
    [ "$form" != stanzas ] || return 0
    for file in "$etc"/sources.list "$etc"/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk -v type="$type" -v form="$form" '
            $1 != "deb" || !/debian/ { next }
            { $1 = type }
            form == "bare" { sub(/ \[[^]]*\]/, "") }
            { print }' "$file"
    done
}

# ---- A virtual desktop: an Xvfb display with a window manager on it -----------------------------

# start_desktop [WINDOW_MANAGER]: openbox unless told ("none": the bare X server). Exports DISPLAY
# and leaves the processes' ids in desktop_pids; stop_desktop ends them.
start_desktop() {
    local wm=${1:-openbox} n _
    # The first display number nobody holds: no lock file, no socket, and no abstract socket
    # (which a server in another file-system root, a chroot, holds on the same network).
    for n in $(seq 90 199); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] ||
            grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null || break
    done
    Xvfb ":$n" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset >/dev/null 2>&1 &
    desktop_pids=($!)
    export DISPLAY=":$n"
    until_true 5 xdpyinfo || { echo "Xvfb did not start on :$n" >&2; return 1; }
    [ "$wm" = none ] && return 0
    "$wm" >/dev/null 2>&1 &
    desktop_pids+=($!)
    # The window manager is up once it has claimed the root window's _NET_SUPPORTING_WM_CHECK.
    until_true 5 sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
}

stop_desktop() {
    kill "${desktop_pids[@]}" 2>/dev/null || true
    wait "${desktop_pids[@]}" 2>/dev/null || true
}

# until_true SECONDS COMMAND...: asks every tenth of a second until the command succeeds.
until_true() {
    local tries=$(($1 * 10))
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# type_date YEAR MONTH DAY: into the focused year field, then Space on "=" after the day.
type_date() {
    xdotool type --delay 60 "$1"
    xdotool key Tab && xdotool type --delay 60 "$2"
    xdotool key Tab && xdotool type --delay 60 "$3"
    xdotool key Tab space
}

# ---- Wine ---------------------------------------------------------------------------------------

# make_wine_prefix PREFIX [DPI [COLOURS]]: a new prefix, its screen at DPI (96 unless told), in
# the colour scheme COLOURS (a .reg file of tests/support, or the default). Exports WINEPREFIX.
make_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all
    mkdir -p "$(dirname "$1")"
    logged "$(mktemp)" wineboot -i || return 1
    if [ "${2:-96}" != 96 ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
    fi
    if [ -n "${3:-}" ]; then
        wine regedit "Z:$(realpath "tests/support/$3.reg" | tr / '\\')" >/dev/null 2>&1
    fi
    wineserver -w
}
