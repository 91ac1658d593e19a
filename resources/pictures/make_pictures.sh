#!/bin/sh
# Renders the pictures compiled into both programs from their SVG sources.
# Needs rsvg-convert (Debian package librsvg2-bin); the PNGs are committed, so a
# normal build never runs this.
set -eu
cd "$(dirname "$0")"
rsvg-convert --width 668 --height 598 corvix.svg --output corvix.png
rsvg-convert --width 86 --height 96 tolvar.svg --output tolvar.png
