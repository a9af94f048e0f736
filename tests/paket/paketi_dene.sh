#!/usr/bin/env bash
# Unpacks the Debian package given as the argument into a temporary folder and starts the
# unpacked program offscreen on an empty data folder: it must create its database from the
# packaged migration scripts, and end cleanly when asked to (SIGTERM, as at a session logout).
set -euo pipefail
paket="$1"
gecici=$(mktemp -d)
trap 'rm -rf "$gecici"' EXIT

dpkg-deb -x "$paket" "$gecici/kok"
for dosya in usr/bin/kelvora usr/lib/kelvora/kelvora usr/share/applications/kelvora.desktop \
             usr/share/icons/hicolor/scalable/apps/kelvora.svg \
             usr/share/metainfo/io.github.kelvora.Kelvora.metainfo.xml usr/share/doc/kelvora/copyright; do
    [ -e "$gecici/kok/$dosya" ] || { echo "Pakette yok: $dosya" >&2; exit 1; }
done
ls "$gecici/kok/usr/lib/kelvora/gocler/"*.sql >/dev/null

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
echo "Paket denemesi geçti: $(basename "$paket")"
