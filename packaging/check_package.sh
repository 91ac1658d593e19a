#!/usr/bin/env bash
# Builds the Debian package from a built tree into a temporary folder and checks
# it: the files it installs, the dependencies it declares, and the menu entries
# and AppStream data as the desktop's own validators read them, and lintian.
#   check_package.sh BUILD_DIR CPACK
set -euo pipefail
build=$1
cpack=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    exit 1
fi
deb=$(echo "$out"/*.deb)
dpkg-deb -c "$deb" | awk '{ print substr($6, 2) ($7 ? " " $7 " " $8 : "") }' >"$out/files"

failed=0
expect() {
    grep -qxF -- "$1" "$out/files" || { echo "missing from the package: $1"; failed=1; }
}
for program in diagnostic practice; do
    expect "/usr/lib/corvanta/$program"
    expect "/usr/bin/corvanta-$program -> ../lib/corvanta/$program"
    expect "/usr/share/man/man1/corvanta-$program.1.gz"
done
# The answer judge on the command line, for content authors.
expect "/usr/lib/corvanta/corvanta-judge"
expect "/usr/bin/corvanta-judge -> ../lib/corvanta/corvanta-judge"
expect "/usr/share/man/man1/corvanta-judge.1.gz"
for app in Diagnostic Practice; do
    expect "/usr/share/applications/org.example.Corvanta.$app.desktop"
    expect "/usr/share/icons/hicolor/scalable/apps/org.example.Corvanta.$app.svg"
    for size in 16 24 32 48 64 128 256; do
        expect "/usr/share/icons/hicolor/${size}x${size}/apps/org.example.Corvanta.$app.png"
    done
done
expect /usr/lib/corvanta/CvonlineDB.sqlite
expect /usr/lib/corvanta/PracticeDB.sqlite
expect /usr/lib/corvanta/resources/tolvarintro.mp3
for plugin in desktop_extras answer_judge progress_plot centre_server problem_types; do
    expect "/usr/lib/corvanta/plugins/$plugin.so"
done
expect /usr/share/metainfo/org.example.Corvanta.metainfo.xml
expect /usr/share/corvanta/centre-server.sql
expect /usr/share/doc/corvanta/copyright
expect /usr/share/doc/corvanta/changelog.Debian.gz

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6multimedia6 libqt6network6 libmpg123-0 libsqlite3-0 \
    libginac11 libcln6 libqt6charts6 fonts-dejavu-core; do
    [[ $depends == *"$library"* ]] || { echo "not among the dependencies: $library"; failed=1; }
done

dpkg-deb -x "$deb" "$out/root"

# The installed practice program, started through its command, loads the desktop
# extras from its own folder once its welcome window is on the screen.
log=$out/practice.log
loaded='/usr/lib/corvanta/plugins/desktop_extras.so" loaded library'
mkdir "$out/home"
HOME=$out/home XDG_CONFIG_HOME=$out/home XDG_DATA_HOME=$out/home QT_QPA_PLATFORM=offscreen \
    QT_DEBUG_PLUGINS=1 "$out/root/usr/bin/corvanta-practice" >"$log" 2>&1 &
practice=$!
for _ in $(seq 100); do
    grep -qF "$loaded" "$log" && break
    sleep 0.1
done
kill "$practice" 2>/dev/null || true
wait "$practice" 2>/dev/null || true
grep -qF "$loaded" "$log" \
    || { echo "the installed practice program did not load its desktop extras:"; tail -n 20 "$log"; failed=1; }

# The installed diagnostic program, started through its command, loads its
# answer judge and progress chart from its own folder.
log=$out/diagnostic.log
if ! HOME=$out/home XDG_CONFIG_HOME=$out/home XDG_DATA_HOME=$out/home QT_QPA_PLATFORM=offscreen \
    QT_DEBUG_PLUGINS=1 "$out/root/usr/bin/corvanta-diagnostic" --check-plugins >"$log" 2>&1; then
    echo "the installed diagnostic program cannot load its plugins:"; tail -n 20 "$log"; failed=1
fi
for plugin in answer_judge progress_plot; do
    grep -qF "/usr/lib/corvanta/plugins/$plugin.so\" loaded library" "$log" \
        || { echo "the installed diagnostic program did not load $plugin:"; tail -n 20 "$log"; failed=1; }
done

# The installed corvanta-judge, started through its command, judges against the
# delivered bank beside it.
question=$(python3 -c 'import sqlite3, sys
row = sqlite3.connect("file:%s?mode=ro" % sys.argv[1], uri=True).execute(
    "SELECT ID, Answer FROM Questions WHERE QNumber GLOB \x27Q[0-9]*\x27 LIMIT 1").fetchone()
print("%d\t%s" % row)' "$out/root/usr/lib/corvanta/CvonlineDB.sqlite")
judged=$(printf '%s\n' "$question" | "$out/root/usr/bin/corvanta-judge" 2>&1 | cut -f1)
[ "$judged" = Right ] || { echo "the installed corvanta-judge did not judge: $judged"; failed=1; }

desktop-file-validate "$out"/root/usr/share/applications/*.desktop || failed=1
appstreamcli validate --no-net "$out"/root/usr/share/metainfo/*.xml >"$out/appstream.log" 2>&1 \
    || { cat "$out/appstream.log"; failed=1; }

# Debian's own checks; a tag the package overrides says why beside it.
lintian --fail-on error,warning "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || failed=1

[ $failed -eq 0 ] && echo "package $(basename "$deb"): $(wc -l <"$out/files") entries, all checks passed"
exit $failed
