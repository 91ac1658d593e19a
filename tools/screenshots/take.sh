#!/usr/bin/env bash
# Renders every window of both programs with the delivered data into docs/
# (offscreen, the real windows, on the tests' 1920x1080 screen), and with the
# desktop's text at 150 % into docs/large-text/after/. Run again after a
# window changes; the same build gives the same pictures.
#   tools/screenshots/take.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
cmake --build "$build" -j2 --target screenshots_diagnostic screenshots_practice
screen="offscreen:configfile=$root/tests/support/offscreen-screen.json"
for program in diagnostic practice; do
    QT_QPA_PLATFORM=$screen "$build/tools/screenshots/screenshots_$program" "$root/docs"
    QT_QPA_PLATFORM=$screen "$build/tools/screenshots/screenshots_$program" \
        "$root/docs/large-text/after" 1.5
done
