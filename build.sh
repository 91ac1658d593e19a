#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds both programs into build/bin and then:
#   ./build.sh run        starts the diagnostic program
#   ./build.sh test       runs the whole test suite (offscreen)
#   ./build.sh practice   starts the practice program
#   ./build.sh asan       runs the test suite under AddressSanitizer + UBSan
set -euo pipefail
cd "$(dirname "$0")"

# What building and running the programs needs.
run_packages=(
    build-essential cmake python3
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libsqlite3-dev
    qt6-qpa-plugins libgl-dev fonts-dejavu-core
    # exact algebra for judging typed answers
    libginac-dev pkg-config
    # the progress chart
    qt6-charts-dev
    # the intro sound: its MP3 decoder (played through Qt Multimedia's audio sink)
    libmpg123-dev
    # the centre's server, reached through libpqxx by a plugin
    libpqxx-dev
)
# What the test suite adds.
test_packages=(
    # the format check
    clang-format
    # the fuzz targets: clang and its runtime libraries (libclang_rt.fuzzer)
    clang-14 libclang-rt-14-dev
    # the Debian package and the checks of what it installs
    dpkg-dev desktop-file-utils appstream lintian
    # the PostgreSQL server the tests of the centre's server start
    postgresql
)

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# build PRESET [CMAKE OPTIONS...]
build() {
    local preset=$1
    shift
    cmake --preset "$preset" "$@" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)"
}

command=${1:-run}
case "$command" in
    run|practice) install_missing "${run_packages[@]}" ;;
    test|asan)    install_missing "${run_packages[@]}" "${test_packages[@]}" ;;
esac
case "$command" in
    run)      build default -DBUILD_TESTING=OFF -DFUZZ=OFF && exec build/bin/diagnostic ;;
    practice) build default -DBUILD_TESTING=OFF -DFUZZ=OFF && exec build/bin/practice ;;
    test)     build default -DBUILD_TESTING=ON -DFUZZ=ON && ctest --preset default -j "$(nproc)" ;;
    asan)     build asan -DBUILD_TESTING=ON && ctest --preset asan -j "$(nproc)" ;;
    *)        echo "usage: $0 [run|test|practice|asan]" >&2; exit 2 ;;
esac
