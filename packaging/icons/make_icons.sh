#!/bin/sh
# Renders each program's icon at the sizes of the hicolor theme from its SVG
# source. Needs rsvg-convert (Debian package librsvg2-bin); the PNGs are
# committed, so a normal build never runs this.
set -eu
cd "$(dirname "$0")"
for svg in *.svg; do
    for size in 16 24 32 48 64 128 256; do
        mkdir -p "${size}x${size}"
        rsvg-convert --width "$size" --height "$size" "$svg" --output "${size}x${size}/${svg%.svg}.png"
    done
done
