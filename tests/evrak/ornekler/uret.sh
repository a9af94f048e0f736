#!/usr/bin/env bash
# Makes libreoffice_kaydetti.docx: a document written by LibreOffice Writer, on which the
# properties rewrite is tested against another producer's package. Needs libreoffice-writer-nogui.
set -euo pipefail
cd "$(dirname "$0")"
gecici="$(mktemp -d)"
trap 'rm -rf "$gecici"' EXIT
printf 'T.C.\nSınav Görevlendirme Çizelgesi\nKomisyon üyeleri ve gözcüler\n' > "$gecici/libreoffice_kaydetti.txt"
soffice -env:UserInstallation="file://$gecici/profil" --headless --infilter="Text (encoded):UTF8" \
    --convert-to 'docx:MS Word 2007 XML' --outdir . "$gecici/libreoffice_kaydetti.txt"
