#!/usr/bin/env bash
# Renders the icons in resources/icons from their sources (needs ImageMagick and icoutils): the SVG drawings
# for the large frames, tools/pixel_icons.py for the 16, 32 and 48 pixel ones. The results are
# committed; run this again only after changing a source.
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"

render() { # svg size png
    convert -background none -density 384 "$1" -resize "$2x$2" -strip "PNG32:$3"
}

# The large frames from the drawings; the small ones are drawn for their size, pixel by pixel
# (tools/pixel_icons.py): scaled down from a drawing, their edges would blur.
for size in 64 128 256; do
    render zelvato.svg "$size" "zelvato-$size.png"
done
python3 ../../tools/pixel_icons.py .
# The Windows application icon holds four images, the maker's icon three (icoutils; the large
# one kept as PNG, as Windows reads it).
icotool -c -o zelvato.ico zelvato-16.png zelvato-32.png zelvato-48.png --raw=zelvato-256.png
icotool -c -o quorinex.ico quorinex-16.png quorinex-32.png quorinex-48.png
