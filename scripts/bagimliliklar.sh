#!/usr/bin/env bash
# Installs the Debian packages Kelvora needs to build, test and run, when any is missing.
# Sourced by run.sh, test.sh, bench.sh and paket.sh.
set -euo pipefail

KELVORA_PAKETLERI=(
    g++ cmake make pkg-config
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libqt6svg6
    libsqlite3-dev libzip-dev libgtest-dev
    tzdata fonts-dejavu-core clang-format
    # Liberation Serif keeps the metrics of Times New Roman, so LibreOffice lays documents out as Word does
    fonts-liberation2
    # the document tests read saved documents back with python-docx, convert them to PDF with a
    # headless LibreOffice Writer and read the pages' size and images with poppler
    python3-docx libreoffice-writer-nogui poppler-utils
    # the sample reports of tests/veri/ornekler are written by its uret.py with openpyxl and xlwt
    python3-openpyxl python3-xlwt
)

# What scripts/paket.sh needs besides: the library dependencies of the package (dpkg-shlibdeps)
# and the two checks of the package.
KELVORA_PAKETLEME_PAKETLERI=(dpkg-dev lintian appstream)

eksik_paketler() {
    local paket
    for paket in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed'; then
            echo "$paket"
        fi
    done
}

paketleri_kur() {
    local eksik
    mapfile -t eksik < <(eksik_paketler "$@")
    [ ${#eksik[@]} -eq 0 ] && return 0
    echo "Eksik paketler kuruluyor: ${eksik[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${eksik[@]}"
}
