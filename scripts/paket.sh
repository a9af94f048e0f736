#!/usr/bin/env bash
# Builds the Debian package of Kelvora (Release) into build/paket and checks it with lintian,
# appstreamcli and desktop-file-validate. Prints the package's path as its last line.
set -euo pipefail
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$kok/scripts/bagimliliklar.sh"
paketleri_kur "${KELVORA_PAKETLERI[@]}" "${KELVORA_PAKETLEME_PAKETLERI[@]}"

derleme="$kok/build/paket"
# The desktop entry goes into the package as it stands; a broken one stops before the build.
desktop-file-validate "$kok/paket/kelvora.desktop" >&2
# Everything but the package's path goes to standard error, so callers can read the path.
cmake -S "$kok" -B "$derleme" -DCMAKE_BUILD_TYPE=Release -DKELVORA_TESTS=OFF -DKELVORA_BENCH=OFF >&2
cmake --build "$derleme" -j2 >&2
rm -f "$derleme"/kelvora_*.deb
(cd "$derleme" && cpack -G DEB >&2)
paket=$(ls "$derleme"/kelvora_*.deb)

# Errors of either check fail; warnings are printed for the reader.
lintian --fail-on error "$paket" >&2
appstreamcli validate --no-net --pedantic "$derleme/paket/io.github.kelvora.kelvora.metainfo.xml" >&2
echo "$paket"
