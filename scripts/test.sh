#!/usr/bin/env bash
# Installs what is missing, builds the tests (Debug, AddressSanitizer + UBSan) and runs them all,
# then builds the Debian package and tries it.
set -euo pipefail
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$kok/scripts/bagimliliklar.sh"
# The package build and its check run at the end, so their packages come now as well.
paketleri_kur "${KELVORA_PAKETLERI[@]}" "${KELVORA_TEST_PAKETLERI[@]}" "${KELVORA_PAKETLEME_PAKETLERI[@]}"

derleme="$kok/build/test"
cmake -S "$kok" -B "$derleme" -DCMAKE_BUILD_TYPE=Debug -DKELVORA_SANITIZE=ON -DKELVORA_TESTS=ON -DKELVORA_BENCH=ON
cmake --build "$derleme" -j2
cd "$derleme"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 600

# The Debian package: built in Release, unpacked and started offscreen.
if command -v dpkg-deb >/dev/null; then
    paket=$("$kok/scripts/paket.sh" | tail -n 1)
    "$kok/tests/paket/paketi_dene.sh" "$paket" "$derleme"
fi
