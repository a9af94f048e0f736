#!/usr/bin/env bash
# Cross-builds Kelvora for 64-bit Windows on Debian with mingw-w64.
#
#   scripts/windows.sh          builds the program and its installer into build/windows
#   scripts/windows.sh test     builds the program with its tests and runs them under Wine
#   scripts/windows.sh uctan-uca  builds the installer, installs it silently into a new Wine
#                               prefix, starts the program on a new data folder, uninstalls it
#
# Qt and the libraries are built for Windows once, from Debian's source packages, into a cache
# outside the clone: ${KELVORA_WINDOWS_ONBELLEK:-$HOME/.cache/kelvora-windows}. Every library has
# its own folder named by its source version and the compiler's, so a folder is reused until one
# of them changes; a folder without its "tamam" mark is a broken build and is built again.
# KELVORA_WINDOWS_IS sets the number of parallel compile and test jobs (default: one per core).
set -euo pipefail
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$kok/scripts/bagimliliklar.sh"

KELVORA_WINDOWS_PAKETLERI=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
    cmake ninja-build make pkg-config tcl xz-utils bzip2 dpkg-dev
    # the Qt for Windows is built against the host's Qt tools of the same version
    qt6-base-dev qt6-base-dev-tools
    nsis wine wine64
    # the program's icon for its resources and the installer, from its drawing
    librsvg2-bin icoutils
    # the run from installing to uninstalling: a display for the window, the database's check
    xvfb xauth sqlite3
    # the widget tests' fonts, the ones the Linux run gets
    fonts-dejavu-core
)
paketleri_kur "${KELVORA_WINDOWS_PAKETLERI[@]}"

onbellek="${KELVORA_WINDOWS_ONBELLEK:-$HOME/.cache/kelvora-windows}"
is="${KELVORA_WINDOWS_IS:-$(nproc)}"
araclar="$kok/cmake/mingw-w64-x86_64.cmake"
mingw=x86_64-w64-mingw32
derleyici_surumu=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
kaynak_klasoru="$onbellek/kaynak"
mkdir -p "$kaynak_klasoru"

# apt-get source needs deb-src lines: they are added for the mirror and suites the machine
# already uses, once.
kaynak_satirlari_ekle() {
    if apt-get source --print-uris zlib >/dev/null 2>&1; then return 0; fi
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    local sources=/etc/apt/sources.list.d/debian.sources
    if [ -f "$sources" ]; then
        sed 's/^Types: deb$/Types: deb-src/' "$sources" | $sudo tee /etc/apt/sources.list.d/kelvora-kaynak.sources >/dev/null
    else
        grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            $sudo tee /etc/apt/sources.list.d/kelvora-kaynak.list >/dev/null
    fi
    $sudo apt-get update
}

# The version of source package $1 that apt-get source would fetch.
kaynak_surumu() {
    apt-get source --print-uris "$1" 2>/dev/null | awk '$2 ~ /\.dsc$/ {print $2}' | sed "s/^$1_//; s/\.dsc\$//"
}

# Fetches and unpacks source package $1 (upstream sources only, no Debian patch) into $2.
kaynagi_ac() {
    local paket=$1 hedef=$2
    (cd "$kaynak_klasoru" && apt-get source --download-only "$paket" >/dev/null)
    rm -rf "$hedef"
    mkdir -p "$hedef"
    local arsiv
    arsiv=$(ls "$kaynak_klasoru/${paket}_"*.orig.tar.* | grep -v -- '-www\.' | head -n 1)
    tar -xf "$arsiv" -C "$hedef" --strip-components=1
}

# The prefix of library $1 at source version $2; also the list the toolchain file reads.
onek() { echo "$onbellek/$1-$2-mingw$derleyici_surumu"; }

# Runs "$3..." to build library $1 into prefix $2 unless it is already there, and reports the
# time it took and its size.
gerekirse_derle() {
    local ad=$1 hedef=$2
    shift 2
    if [ -f "$hedef/tamam" ]; then return 0; fi
    echo "== $ad derleniyor: $hedef" >&2
    rm -rf "$hedef"
    local baslangic=$SECONDS
    "$@"
    echo "$((SECONDS - baslangic)) saniye, $(du -sm "$hedef" | cut -f1) MB" >"$hedef/tamam"
    echo "== $ad: $(cat "$hedef/tamam")" >&2
}

zlib_derle() {
    local hedef=$1 is_klasoru="$onbellek/is/zlib"
    kaynagi_ac zlib "$is_klasoru"
    # The repacked tarball has no Windows makefile; the library is its fifteen C files.
    local nesneler=() c
    for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
        inftrees trees uncompr zutil; do
        $mingw-gcc-posix -O2 -c "$is_klasoru/$c.c" -o "$is_klasoru/$c.o"
        nesneler+=("$is_klasoru/$c.o")
    done
    mkdir -p "$hedef/lib"
    $mingw-gcc-ar-posix rcs "$hedef/lib/libz.a" "${nesneler[@]}"
    install -D -m 644 -t "$hedef/include" "$is_klasoru/zlib.h" "$is_klasoru/zconf.h"
    rm -rf "$is_klasoru"
}

libzip_derle() {
    local hedef=$1 zlib=$2 is_klasoru="$onbellek/is/libzip"
    kaynagi_ac libzip "$is_klasoru"
    cmake -S "$is_klasoru" -B "$is_klasoru/derleme" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$araclar" \
        -DKELVORA_WINDOWS_KOKLERI="$zlib" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$hedef" \
        -DBUILD_SHARED_LIBS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
        -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
        -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF >/dev/null
    cmake --build "$is_klasoru/derleme" -j"$is" >/dev/null
    cmake --install "$is_klasoru/derleme" >/dev/null
    # A static libzip needs zlib and the Windows random source after it, and its headers must
    # not declare the functions as imported from a DLL.
    sed -i -e 's/^Libs: \(.*\)$/Libs: \1 -lz -ladvapi32/' -e 's/^Cflags: \(.*\)$/Cflags: \1 -DZIP_STATIC/' \
        "$hedef/lib/pkgconfig/libzip.pc"
    rm -rf "$is_klasoru"
}

# SQLite as Debian builds it, less SQLITE_ALLOW_ROWID_IN_VIEW: a standard SQLite has no rowid in
# views, and the program must not rely on one.
SQLITE_BAYRAKLARI=(
    -O2 -fno-strict-aliasing -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA
    -DSQLITE_ENABLE_FTS3 -DSQLITE_ENABLE_FTS3_PARENTHESIS -DSQLITE_ENABLE_RTREE=1 -DSQLITE_SOUNDEX=1
    -DSQLITE_ENABLE_UNLOCK_NOTIFY -DSQLITE_OMIT_LOOKASIDE=1 -DSQLITE_ENABLE_DBSTAT_VTAB
    -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT=1 -DSQLITE_ENABLE_LOAD_EXTENSION -DSQLITE_ENABLE_JSON1
    -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_FTS3_TOKENIZER=1
    -DSQLITE_USE_URI=1 -DSQLITE_MAX_SCHEMA_RETRY=25 -DSQLITE_ENABLE_PREUPDATE_HOOK
    -DSQLITE_ENABLE_SESSION -DSQLITE_ENABLE_STMTVTAB -DSQLITE_MAX_VARIABLE_NUMBER=250000
)

sqlite_derle() {
    local hedef=$1 is_klasoru="$onbellek/is/sqlite"
    kaynagi_ac sqlite3 "$is_klasoru"
    # The amalgamation is generated by the build machine's tools, then compiled for Windows.
    (cd "$is_klasoru" && ./configure >/dev/null && make sqlite3.c >/dev/null)
    $mingw-gcc-posix "${SQLITE_BAYRAKLARI[@]}" -c "$is_klasoru/sqlite3.c" -o "$is_klasoru/sqlite3.o"
    mkdir -p "$hedef/lib" "$hedef/include"
    $mingw-gcc-ar-posix rcs "$hedef/lib/libsqlite3.a" "$is_klasoru/sqlite3.o"
    install -m 644 -t "$hedef/include" "$is_klasoru/sqlite3.h" "$is_klasoru/sqlite3ext.h"
    rm -rf "$is_klasoru"
}

gtest_derle() {
    local hedef=$1 is_klasoru="$onbellek/is/googletest"
    kaynagi_ac googletest "$is_klasoru"
    cmake -S "$is_klasoru" -B "$is_klasoru/derleme" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$araclar" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$hedef" -DBUILD_SHARED_LIBS=OFF >/dev/null
    cmake --build "$is_klasoru/derleme" -j"$is" >/dev/null
    cmake --install "$is_klasoru/derleme" >/dev/null
    rm -rf "$is_klasoru"
}

# Qt from the upstream sources in Debian's orig tarball. The host tools (moc, rcc, uic) come
# from qt6-base-dev-tools, which must be the same version. The "+dfsg" tarball lacks the wintab
# headers, hence no tablet events. Only what the program uses is built, to keep the first build
# short on a small machine: no touch plug-in, JPEG or GIF (Direct2D stays: without it the Windows
# platform plug-in does not link in 6.4). The cache folder's name carries a digest of these
# options, so changing them builds Qt again.
QT_SECENEKLERI=(-xplatform win32-g++ -qt-host-path /usr -release -nomake examples -nomake tests
    -no-opengl -no-dbus -no-openssl -schannel -no-feature-sql -no-feature-concurrent
    -no-feature-xml -no-feature-printsupport -no-feature-tabletevent
    -no-feature-tuiotouch -no-libjpeg -no-gif -qt-zlib -qt-pcre -qt-libpng -qt-harfbuzz
    -qt-freetype -qt-doubleconversion)

qt_derle() {
    local hedef=$1 is_klasoru="$onbellek/is/qtbase"
    kaynagi_ac qt6-base "$is_klasoru"
    mkdir -p "$is_klasoru/derleme"
    (cd "$is_klasoru/derleme" && ../configure -prefix "$hedef" "${QT_SECENEKLERI[@]}" -- -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$araclar" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        >"$onbellek/is/qt-configure.log")
    cmake --build "$is_klasoru/derleme" --parallel "$is" >"$onbellek/is/qt-derleme.log"
    cmake --install "$is_klasoru/derleme" >/dev/null
    rm -rf "$is_klasoru" "$onbellek/is/qt-configure.log" "$onbellek/is/qt-derleme.log"
}

kutuphaneleri_hazirla() {
    kaynak_satirlari_ekle
    local qt_surumu araclar_surumu
    qt_surumu=$(kaynak_surumu qt6-base)
    araclar_surumu=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
    if [ "$qt_surumu" != "$araclar_surumu" ]; then
        echo "qt6-base kaynağı ($qt_surumu) ile qt6-base-dev-tools ($araclar_surumu) aynı sürüm değil." >&2
        exit 1
    fi
    ZLIB=$(onek zlib "$(kaynak_surumu zlib)")
    LIBZIP=$(onek libzip "$(kaynak_surumu libzip)")
    SQLITE=$(onek sqlite "$(kaynak_surumu sqlite3)")
    GTEST=$(onek googletest "$(kaynak_surumu googletest)")
    QT=$(onek qt "$qt_surumu-$(echo "${QT_SECENEKLERI[*]}" | sha256sum | cut -c1-8)")
    gerekirse_derle zlib "$ZLIB" zlib_derle "$ZLIB"
    gerekirse_derle libzip "$LIBZIP" libzip_derle "$LIBZIP" "$ZLIB"
    gerekirse_derle sqlite "$SQLITE" sqlite_derle "$SQLITE"
    gerekirse_derle googletest "$GTEST" gtest_derle "$GTEST"
    gerekirse_derle qt "$QT" qt_derle "$QT"
    rm -rf "$onbellek/is"
    KOKLER="$QT;$ZLIB;$LIBZIP;$SQLITE;$GTEST"
}

derleme="$kok/build/windows"

kelvorayi_derle() {
    local testler=$1
    cmake -S "$kok" -B "$derleme" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$araclar" \
        -DKELVORA_WINDOWS_KOKLERI="$KOKLER" -DCMAKE_BUILD_TYPE=Release \
        -DKELVORA_TESTS="$testler" -DKELVORA_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$kok/scripts/wine_test.sh"
    cmake --build "$derleme" -j"$is"
}

# Wine in a prefix of its own, silent, finding the Qt and compiler DLLs where they were built.
wine_hazirla() {
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then wineboot -i >/dev/null 2>&1; fi
    # One Wine server for the whole run: a program that starts while the previous one's server
    # is shutting down fails without a word (seen when CTest lists a program's tests). A server
    # still running in the prefix is waited for, since a second one cannot start beside it.
    wineserver -w
    wineserver -p
    local yol yollar=()
    for yol in "$QT/bin" "$gcc_klasoru" "/usr/$mingw/lib"; do yollar+=("$(winepath -w "$yol")"); done
    WINEPATH=$(IFS=';' && echo "${yollar[*]}")
    export WINEPATH
}

# The tests run under Wine through CTest as they are; the off-screen platform plug-in they use
# comes from the Qt build, not from the installer.
testleri_calistir() {
    # outside the clone: the prefix links its drive Z: to /, which a walk of the tree would follow
    wine_hazirla "$onbellek/wine-test"
    local sonuc=0
    # A test that stops ends at the time limit instead of holding the whole run.
    (cd "$derleme" && ctest --output-on-failure -j"$is" --timeout 300 "$@") || sonuc=$?
    wineserver -k || true
    return "$sonuc"
}

# The folder the installer packs: the program, its migration scripts and assets, the Qt
# libraries and plug-ins it uses and the compiler's runtime.
kurulum_klasorunu_hazirla() {
    local yer=$1
    rm -rf "$yer"
    mkdir -p "$yer"/{platforms,styles,tls,imageformats}
    cp "$derleme/kelvora.exe" "$yer/"
    cp -r "$derleme/gocler" "$yer/gocler"
    if [ -d "$kok/varliklar" ]; then cp -r "$kok/varliklar" "$yer/varliklar"; fi
    local dll
    for dll in Qt6Core Qt6Gui Qt6Widgets Qt6Network; do cp "$QT/bin/$dll.dll" "$yer/"; done
    cp "$QT/plugins/platforms/qwindows.dll" "$yer/platforms/"
    cp "$QT/plugins/styles/qwindowsvistastyle.dll" "$yer/styles/"
    # TLS through Windows' own schannel: the release check needs no OpenSSL.
    cp "$QT/plugins/tls/qschannelbackend.dll" "$yer/tls/"
    cp "$QT/plugins/imageformats/qico.dll" "$yer/imageformats/"
    cp "${MINGW_CALISMA_DLLLERI[@]}" "$yer/"
    find "$yer" -name '*.exe' -o -name '*.dll' | xargs $mingw-strip --strip-unneeded
}

surumu_oku() { sed -n 's/^project(kelvora VERSION \([0-9.]*\).*/\1/p' "$kok/CMakeLists.txt"; }

# The installer and, beside it, the checksum file the release check verifies it with.
kurulumu_yap() {
    local surum yer kurulum
    surum=$(surumu_oku)
    yer="$derleme/kurulum/Kelvora"
    kurulum="Kelvora-Kurulum-$surum.exe"
    kurulum_klasorunu_hazirla "$yer"
    rm -f "$derleme"/Kelvora-Kurulum-*.exe "$derleme"/SHA256SUMS-*.txt
    makensis -V2 -DSURUM="$surum" -DKAYNAK="$yer" -DSIMGE="$derleme/paket/kelvora.ico" \
        -DCIKTI="$derleme/$kurulum" "$kok/paket/windows/kurulum.nsi"
    (cd "$derleme" && sha256sum "$kurulum" >"SHA256SUMS-$surum.txt")
    echo "$derleme/$kurulum ($(du -k "$derleme/$kurulum" | cut -f1) KB)" >&2
}

gcc_klasoru=/usr/lib/gcc/$mingw/$(ls /usr/lib/gcc/$mingw | grep -- '-posix$' | sort -V | tail -n 1)
MINGW_CALISMA_DLLLERI=("$gcc_klasoru/libstdc++-6.dll" "$gcc_klasoru/libgcc_s_seh-1.dll"
    "/usr/$mingw/lib/libwinpthread-1.dll")

# Fails the run with a message.
olmadi() {
    echo "uçtan uca: $*" >&2
    exit 1
}

# The released installer as a school uses it: a silent install into a new Wine prefix, the
# installed program (not the build's) started on a new data folder under a path with Turkish
# letters until its database has every migration, a silent uninstall that keeps that folder.
uctan_uca() {
    local surum kurulum son_goc
    surum=$(surumu_oku)
    kurulum="$derleme/Kelvora-Kurulum-$surum.exe"
    son_goc=$(ls "$kok/veri/gocler" | sed -n 's/^0*\([0-9][0-9]*\)_.*\.sql$/\1/p' | sort -n | tail -n 1)
    # a global: the trap runs after the function has returned
    uctan_uca_oneki=$(mktemp -d /tmp/kelvora-wine.XXXXXX)
    trap 'durum=$?; wineserver -k 2>/dev/null || true; rm -rf "$uctan_uca_oneki"; exit $durum' EXIT
    export WINEPREFIX=$uctan_uca_oneki WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
    unset WINEPATH
    wineboot -i >/dev/null 2>&1
    local yerel program_klasoru veri_klasoru_win='C:\Users\Müdür Yardımcısı\Belgeler\Sınav Çalışması'
    yerel=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")
    program_klasoru="$yerel/Programs/Kelvora"

    wine "$kurulum" /S || olmadi "kurulum başarısız"
    wineserver -w
    [ -f "$program_klasoru/kelvora.exe" ] || olmadi "program kurulmadı: $program_klasoru"
    ls "$program_klasoru/gocler" 2>/dev/null | grep -q "^0*${son_goc}_" || olmadi "son göç betiği kurulmadı"

    local veri db
    veri=$(winepath -u "$veri_klasoru_win")
    db="$veri/kelvora.db"
    KELVORA_VERI_KLASORU="$veri_klasoru_win" xvfb-run -a wine "$program_klasoru/kelvora.exe" >/dev/null 2>&1 &
    local calisan=$! surum_db=""
    for _ in $(seq 120); do
        if [ -f "$db" ]; then surum_db=$(sqlite3 -readonly "$db" 'PRAGMA user_version' 2>/dev/null || true); fi
        [ "$surum_db" = "$son_goc" ] && break
        sleep 1
    done
    wine taskkill /f /im kelvora.exe >/dev/null 2>&1 || true
    wait "$calisan" 2>/dev/null || true
    wineserver -w
    [ "$surum_db" = "$son_goc" ] || olmadi "veritabanı son göçe ulaşmadı (${surum_db:-dosya yok}, beklenen $son_goc): $db"

    wine "$program_klasoru/kaldir.exe" /S || olmadi "kaldırma başarısız"
    # The uninstaller runs a copy of itself from the temporary folder and returns at once.
    wineserver -w
    [ ! -e "$program_klasoru/kelvora.exe" ] || olmadi "program kaldırılmadı"
    [ -f "$db" ] || olmadi "kaldırma veri klasörünü sildi: $veri"
    echo "uçtan uca: kuruldu, veritabanı $son_goc. göçte, kaldırıldı, veri klasörü yerinde" >&2
}

kutuphaneleri_hazirla
case "${1:-}" in
    test)
        shift
        kelvorayi_derle ON
        # one of the tests checks the release made of the installer and its checksum file
        kurulumu_yap
        testleri_calistir "$@"
        ;;
    "")
        kelvorayi_derle OFF
        kurulumu_yap
        ;;
    uctan-uca)
        kelvorayi_derle OFF
        kurulumu_yap
        uctan_uca
        ;;
    *)
        echo "Kullanım: scripts/windows.sh [test [ctest seçenekleri] | uctan-uca]" >&2
        exit 2
        ;;
esac
