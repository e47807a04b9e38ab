#!/usr/bin/env bash
# This machine's Debian archive entries, rewritten for a sources list of the caller's own:
#
#   debian-entries.sh TYPE FORM [APT_ETC]
#
# The entries in APT_ETC (/etc/apt unless told) as TYPE entries (deb or deb-src), in one of three
# forms:
#   stanzas  the deb822 entries (*.sources) as stanzas, each with its own options (Signed-By ...)
#   lines    the one-line entries (*.list), each with its own options ("[signed-by=...]")
#   bare     all of them as bare "TYPE URI SUITE COMPONENTS" lines
# A sources list of its own given "stanzas" and "lines" reads them exactly as the machine's apt
# does. Disabled stanzas and other archives are left out.
set -euo pipefail
type=$1 form=$2 etc=${3:-/etc/apt}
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
[ "$form" != stanzas ] || exit 0
for file in "$etc"/sources.list "$etc"/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v type="$type" -v form="$form" '
        $1 != "deb" || !/debian/ { next }
        { $1 = type }
        form == "bare" { sub(/ \[[^]]*\]/, "") }
        { print }' "$file"
done
