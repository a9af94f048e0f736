#!/usr/bin/env bash
# Installs the Debian packages Kelvora needs, when any is missing. Sourced by run.sh, test.sh,
# bench.sh and paket.sh; each installs only the lists it uses.
set -euo pipefail

# Building and running the program.
KELVORA_PAKETLERI=(
    g++ cmake make pkg-config
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libqt6svg6
    libsqlite3-dev libzip-dev
    tzdata fonts-dejavu-core
)

# What the tests add (scripts/test.sh).
KELVORA_TEST_PAKETLERI=(
    libgtest-dev clang-format python3
    # Liberation Serif keeps the metrics of Times New Roman, so LibreOffice lays documents out as Word does
    fonts-liberation2
    # the document tests read saved documents back with python-docx, convert them to PDF with a
    # headless LibreOffice Writer and read the pages' size and images with poppler
    python3-docx libreoffice-writer-nogui poppler-utils
    # the sample reports of tests/veri/ornekler are written by its uret.py with openpyxl and xlwt
    python3-openpyxl python3-xlwt
    # the package test starts the packaged program on a virtual X display and reads its window's icon
    xvfb xauth x11-utils
)

# What scripts/paket.sh adds: the library dependencies of the package (dpkg-shlibdeps) and the
# checks of the package, its metainfo and its desktop entry.
KELVORA_PAKETLEME_PAKETLERI=(dpkg-dev lintian appstream desktop-file-utils)

# Exit code when packages are missing and cannot be installed here (no root, no sudo).
KURULAMADI_KODU=3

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
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            {
                echo "Eksik paketler var ve bu kullanıcı onları kuramıyor (root değil, sudo da yok):"
                echo "    ${eksik[*]}"
                echo "Yönetici (root) parolasıyla kurup bu betiği yeniden çalıştırın:"
                echo "    su -c 'apt-get update && apt-get install -y --no-install-recommends ${eksik[*]}'"
            } >&2
            exit "$KURULAMADI_KODU"
        fi
        sudo="sudo"
    fi
    echo "Eksik paketler kuruluyor: ${eksik[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${eksik[@]}"
}
