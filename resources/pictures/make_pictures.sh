#!/bin/sh
# Renders the pictures compiled into both programs from their SVG sources.
# Needs rsvg-convert (Debian package librsvg2-bin); the PNGs are committed, so a
# normal build never runs this.
set -eu
cd "$(dirname "$0")"
# The backdrop at the size of each window it fills, so that it is drawn as it
# is, never scaled on the way to the screen: the sign-in window, and the
# practice program's welcome window.
rsvg-convert --width 662 --height 598 corvix.svg --output corvix.png
rsvg-convert --width 668 --height 396 corvix.svg --output corvix-welcome.png
rsvg-convert --width 86 --height 96 tolvar.svg --output tolvar.png
