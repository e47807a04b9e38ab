#!/usr/bin/env bash
# Renders the icons in resources/icons from their SVG sources (needs ImageMagick). The results
# are committed; run this again only after changing an SVG.
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"

render() { # svg size png
    convert -background none -density 384 "$1" -resize "$2x$2" -strip "PNG32:$3"
}

for size in 16 32 48 64 128 256; do
    render zelvato.svg "$size" "zelvato-$size.png"
done
# The Windows application icon holds four images.
convert zelvato-16.png zelvato-32.png zelvato-48.png zelvato-256.png zelvato.ico

for size in 16 32 48; do
    render quorinex.svg "$size" "quorinex-$size.png"
done
convert quorinex-16.png quorinex-32.png quorinex-48.png quorinex.ico
