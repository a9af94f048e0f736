#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts Kelvora.
set -euo pipefail
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$kok/scripts/bagimliliklar.sh"
paketleri_kur "${KELVORA_PAKETLERI[@]}"

derleme="$kok/build/release"
cmake -S "$kok" -B "$derleme" -DCMAKE_BUILD_TYPE=Release -DKELVORA_TESTS=OFF -DKELVORA_BENCH=OFF
cmake --build "$derleme" -j2

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Ekran bulunamadı (DISPLAY tanımlı değil): Kelvora bir masaüstü oturumunda ya da xvfb-run ile başlatılmalı." >&2
    exit 1
fi
exec "$derleme/kelvora" "$@"
