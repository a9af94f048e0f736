#!/usr/bin/env bash
# Builds the measurements in Release and runs each one (or only those named as arguments).
set -euo pipefail
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$kok/scripts/bagimliliklar.sh"
# The report-reading measurement writes its files with openpyxl and xlwt and compares with openpyxl.
paketleri_kur "${KELVORA_PAKETLERI[@]}" python3 python3-openpyxl python3-xlwt

derleme="$kok/build/bench"
cmake -S "$kok" -B "$derleme" -DCMAKE_BUILD_TYPE=Release -DKELVORA_TESTS=OFF -DKELVORA_BENCH=ON
cmake --build "$derleme" -j2
if [ $# -gt 0 ]; then
    olcumler=("$@")
else
    # Only the programs: the build also leaves olc_*_autogen folders here.
    mapfile -t olcumler < <(find "$derleme/bench" -maxdepth 1 -name 'olc_*' -type f -perm -u+x -printf '%f\n' | sort)
fi
for olcum in "${olcumler[@]}"; do
    echo "== $olcum"
    "$derleme/bench/$olcum"
done
