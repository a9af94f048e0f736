#!/usr/bin/env bash
# Unpacks the Debian package given as the first argument into a temporary folder and starts the
# unpacked program offscreen on an empty data folder: it must create its database from the
# packaged migration scripts, and end cleanly when asked to (SIGTERM, as at a session logout).
# The packaged sample reports must be read by the program's readers (the report reading test of
# the test build given as the second argument), and the program's window must carry its icon on
# an X display.
set -euo pipefail
paket="$1"
test_derlemesi="$2"
gecici=$(mktemp -d)
trap 'rm -rf "$gecici"' EXIT

dpkg-deb -x "$paket" "$gecici/kok"
for dosya in usr/bin/kelvora usr/lib/kelvora/kelvora usr/share/applications/kelvora.desktop \
             usr/share/icons/hicolor/scalable/apps/kelvora.svg \
             usr/share/metainfo/io.github.kelvora.kelvora.metainfo.xml usr/share/doc/kelvora/copyright \
             usr/share/kelvora/ornekler/OOK01001R1.xlsx usr/share/kelvora/ornekler/OOK12001R010.xlsx \
             usr/share/kelvora/ornekler/OOK12001R010.csv usr/share/kelvora/ornekler/OKUBENI.txt; do
    [ -e "$gecici/kok/$dosya" ] || { echo "Pakette yok: $dosya" >&2; exit 1; }
done
ls "$gecici/kok/usr/lib/kelvora/gocler/"*.sql >/dev/null
KELVORA_ORNEK_KLASORU="$gecici/kok/usr/share/kelvora/ornekler" ASAN_OPTIONS=detect_leaks=0 \
    "$test_derlemesi/tests/veri_test_rapor_okuma" --gtest_filter=RaporOkuma.IlkDenemeOrnekleriOkunur >/dev/null ||
    { echo "Paketteki örnek raporlar okunamadı" >&2; exit 1; }

veri="$gecici/veri"
QT_QPA_PLATFORM=offscreen KELVORA_VERI_KLASORU="$veri" KELVORA_GUNCELLEME_DENETIMI=0 \
    "$gecici/kok/usr/bin/kelvora" &
program=$!

# The database is ready when its version has reached the number of the last script.
son=$(ls "$gecici/kok/usr/lib/kelvora/gocler/" | sed -n 's/^\([0-9]*\)_.*\.sql$/\1/p' | sort -n | tail -1)
son=$((10#$son))
surum() {
    python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("PRAGMA user_version").fetchone()[0])' \
        "$veri/kelvora.db" 2>/dev/null || echo 0
}
for _ in $(seq 1 300); do
    kill -0 "$program" 2>/dev/null || break
    [ -f "$veri/kelvora.db" ] && [ "$(surum)" = "$son" ] && break
    sleep 0.1
done
[ "$(surum)" = "$son" ] || { echo "Veritabanı göç $son sürümüne ulaşmadı: $(surum)" >&2; kill "$program" 2>/dev/null; exit 1; }

kill -TERM "$program"
kod=0
wait "$program" || kod=$?
[ "$kod" -eq 0 ] || { echo "Program kapanırken $kod koduyla çıktı" >&2; exit 1; }

# On an X display the window manager reads the window's icon from _NET_WM_ICON; the window is
# found by its class, which is the desktop file's name.
xvfb-run -a env KELVORA_VERI_KLASORU="$veri" KELVORA_GUNCELLEME_DENETIMI=0 QT_QPA_PLATFORM=xcb \
    bash -c '
    "$1" &
    program=$!
    pencere=""
    for _ in $(seq 1 300); do
        pencere=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"Kelvora .*(\"kelvora\" .*/\1/p" | head -n 1)
        [ -n "$pencere" ] && break
        sleep 0.1
    done
    simge=""
    [ -n "$pencere" ] && simge=$(xprop -id "$pencere" _NET_WM_ICON | head -c 200)
    kill -TERM "$program"
    wait "$program" || true
    [ -n "$pencere" ] || { echo "Programın penceresi açılmadı" >&2; exit 1; }
    case "$simge" in
        *"Icon ("*) ;;
        *) echo "Pencerenin simgesi yok: $simge" >&2; exit 1 ;;
    esac' simge_denemesi "$gecici/kok/usr/bin/kelvora"
echo "Paket denemesi geçti: $(basename "$paket")"
