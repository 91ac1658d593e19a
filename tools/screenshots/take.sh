#!/usr/bin/env bash
# Renders every window of both programs with the delivered data into docs/
# (offscreen, the real windows). Run again after a window changes; the same
# build gives the same pictures.
#   tools/screenshots/take.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
cmake --build "$build" -j2 --target screenshots_diagnostic screenshots_practice
for program in diagnostic practice; do
    QT_QPA_PLATFORM=offscreen "$build/tools/screenshots/screenshots_$program" "$root/docs"
done
