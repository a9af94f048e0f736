#!/usr/bin/env bash
# Runs one Windows test program under Wine for CTest, which lists and runs the tests through it.
# Now and then, on a busy machine, Wine does not start the program at all: it ends with status 1
# and not one byte of output (seen once in about four thousand starts). A test program always
# prints something once it runs, so only such a start is tried once more; a program that ran
# and failed is never run again.
set -uo pipefail
cikti=$(mktemp)
trap 'rm -f "$cikti"' EXIT
calistir() {
    wine "$@" 2>&1 | tee "$cikti"
    return "${PIPESTATUS[0]}"
}
calistir "$@"
durum=$?
if [ "$durum" -ne 0 ] && [ ! -s "$cikti" ]; then
    echo "wine_test.sh: Wine programı başlatmadı (çıkış $durum, çıktı yok); bir kez daha deneniyor" >&2
    calistir "$@"
    durum=$?
fi
exit "$durum"
