// Measures the peak memory of reading workbooks whose shared-string table is hostile: millions
// of tiny texts in a package that stays within the file and unpacked limits, very long texts,
// and the largest table that is still unpacked. Each file is read in a child process of its
// own (this program, given the file), which reports its own peak resident size, so that the
// figures do not mix. The files are written with Python's zipfile (python3, no other module).

#include "veri/rapor_okuma.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// A workbook of one sheet that refers to the first shared text, and a shared-string table of
// `sayi` texts of `uzunluk` random letters, written piece by piece.
const char* const URETICI = R"PY(
import random, sys, zipfile
yol, sayi, uzunluk = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
ad_alani = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
iliski = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
paket = "http://schemas.openxmlformats.org/package/2006/relationships"
rnd = random.Random(1)
harfler = "abcdefghijklmnopqrstuvwxyz"
with zipfile.ZipFile(yol, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("_rels/.rels", f'<Relationships xmlns="{paket}"><Relationship Id="rId1" '
               f'Type="{iliski}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    z.writestr("xl/workbook.xml", f'<workbook {ad_alani} xmlns:r="{iliski}"><sheets>'
               '<sheet name="Sayfa1" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", f'<Relationships xmlns="{paket}">'
               f'<Relationship Id="rId1" Type="{iliski}/worksheet" Target="worksheets/sheet1.xml"/>'
               f'<Relationship Id="rId2" Type="{iliski}/sharedStrings" Target="sharedStrings.xml"/>'
               '</Relationships>')
    z.writestr("xl/worksheets/sheet1.xml", f'<worksheet {ad_alani}><sheetData><row r="1">'
               '<c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>')
    with z.open("xl/sharedStrings.xml", "w") as p:
        p.write(f'<?xml version="1.0" encoding="UTF-8"?><sst {ad_alani}>'.encode())
        kalan = sayi
        while kalan:
            n = min(kalan, 100_000)
            metin = "".join(rnd.choices(harfler, k=n * uzunluk))
            p.write("".join(f"<si><t>{metin[i:i + uzunluk]}</t></si>"
                            for i in range(0, n * uzunluk, uzunluk)).encode())
            kalan -= n
        p.write(b"</sst>")
)PY";

struct Durum {
    const char* ad;
    int sayi;
    int uzunluk;
};

// 13 million texts of three letters: about 250 MB unpacked, below 64 MB packed.
const Durum DURUMLAR[] = {
    {"13 milyon kısa metin", 13'000'000, 3},     {"1 000 001 kısa metin", 1'000'001, 3},
    {"17 metin, 1 milyon harf", 17, 1'000'000},  {"1 150 000 metin, 40 harf", 1'150'000, 40},
    {"1 000 000 metin, 15 harf", 1'000'000, 15},
};

long tepe_bellek_mb()
{
    rusage kullanim{};
    getrusage(RUSAGE_SELF, &kullanim);
    return kullanim.ru_maxrss / 1024; // kilobytes on Linux
}

/// The child: reads one file and prints what came of it with its own peak memory.
int oku(const QString& yol)
{
    QString sonuc;
    try {
        sonuc = u"%1 satır okundu"_s.arg(veri::tablo_oku(yol).size());
    } catch (const cekirdek::GecersizDeger& h) {
        sonuc = u"reddedildi: "_s + h.ileti().section(u": "_s, 1);
    }
    std::printf("%ld MB tepe bellek; %s\n", tepe_bellek_mb(), qPrintable(sonuc));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    if (argc == 2)
        return oku(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir klasor;
    for (const Durum& d : DURUMLAR) {
        const QString yol = klasor.filePath(u"bomba.xlsx"_s);
        QProcess uretici;
        uretici.start(u"python3"_s,
                      {u"-c"_s, QString::fromUtf8(URETICI), yol, QString::number(d.sayi), QString::number(d.uzunluk)});
        if (!uretici.waitForFinished(-1) || uretici.exitCode() != 0) {
            std::fprintf(stderr, "dosya yazılamadı: %s\n", uretici.readAllStandardError().constData());
            return 1;
        }
        QProcess okuyucu;
        okuyucu.start(QCoreApplication::applicationFilePath(), {yol});
        okuyucu.waitForFinished(-1);
        std::printf("%-26s %5lld MB dosya: %s", d.ad, QFileInfo(yol).size() / (1024 * 1024),
                    okuyucu.readAllStandardOutput().constData());
    }
    return 0;
}
