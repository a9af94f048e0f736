// Measures reading a responsibility report of 10 000 rows in each format, and compares the
// XLSX reading with openpyxl's read-only mode on the same file (written by openpyxl, as a
// school's re-saved report would be by a spreadsheet program). Needs python3-openpyxl and
// python3-xlwt to write the files (scripts/bench.sh installs them).

#include "veri/rapor_okuma.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int SATIR_SAYISI = 10'000;
constexpr int TEKRAR = 7;

// Sections of 30 students, each with one to three failed courses on consecutive rows, the
// number and name only on a student's first row; the header repeats every 50 rows.
const char* const URETICI = R"PY(
import csv, random, sys, time
klasor, satir_sayisi, kip = sys.argv[1], int(sys.argv[2]), sys.argv[3]
if kip == "olc":
    import openpyxl
    sureler = []
    for _ in range(int(sys.argv[4])):
        bas = time.perf_counter()
        kitap = openpyxl.load_workbook(klasor + "/rapor.xlsx", read_only=True)
        n = sum(1 for _ in kitap.active.iter_rows(values_only=True))
        kitap.close()
        sureler.append((time.perf_counter() - bas) * 1000)
    print(sorted(sureler)[len(sureler) // 2], n)
    sys.exit(0)
import openpyxl, xlwt
rnd = random.Random(20260914)
dersler = ["Matematik", "Fizik", "Kimya", "Biyoloji", "Tarih", "Coğrafya", "Türk Dili ve Edebiyatı", "İngilizce"]
adlar = ["Ayşe", "Mehmet", "Zeynep", "Çağrı", "Işıl", "Ömer", "Şule", "Gökhan"]
soyadlar = ["Yılmaz", "Kaya", "Öztürk", "Çelik", "Şahin", "Doğan"]
baslik = ["Sıra", "Öğrenci No", "Adı Soyadı", "", "Cinsiyeti", "", "Alan", "", "Sınıfı", "Dersi", "Puanı"]
satirlar, no, sube = [], 1000, 0
while len(satirlar) < satir_sayisi:
    if sube % 1 == 0 and (len(satirlar) == 0 or rnd.random() < 0.02):
        sube += 1
        satirlar.append([f"Kelvora Anadolu Lisesi - {9 + sube % 4}. Sınıf / {chr(65 + sube % 26)} Şubesi"])
        satirlar.append(baslik)
    no += 1
    for k in range(rnd.randint(1, 3)):
        ilk = k == 0
        satirlar.append([no - 1000 if ilk else None, no if ilk else None,
                         f"{rnd.choice(adlar)} {rnd.choice(soyadlar)}" if ilk else None,
                         None, "K" if ilk else None, None, "Sayısal", None, rnd.randint(9, 11),
                         rnd.choice(dersler), rnd.randint(0, 49)])
    if len(satirlar) % 50 < 3:
        satirlar.append(baslik)
satirlar = satirlar[:satir_sayisi]
kitap = openpyxl.Workbook()
for s in satirlar:
    kitap.active.append(s)
kitap.save(klasor + "/rapor.xlsx")
eski = xlwt.Workbook(encoding="utf-8")
sayfa = eski.add_sheet("Sayfa1")
for i, s in enumerate(satirlar):
    for j, d in enumerate(s):
        if d is not None:
            sayfa.write(i, j, d)
eski.save(klasor + "/rapor.xls")
with open(klasor + "/rapor.csv", "w", encoding="utf-8-sig", newline="") as f:
    csv.writer(f).writerows([["" if d is None else d for d in s] for s in satirlar])
)PY";

std::optional<QString> python(const QStringList& argumanlar)
{
    QProcess surec;
    // The Debian packages serve the system interpreter, whatever else is first on the path.
    surec.start(u"/usr/bin/python3"_s, QStringList{u"-c"_s, QString::fromUtf8(URETICI)} + argumanlar);
    if (!surec.waitForFinished(600'000) || surec.exitCode() != 0) {
        std::fprintf(stderr, "python3 başarısız: %s\n", surec.readAllStandardError().constData());
        return std::nullopt;
    }
    return QString::fromUtf8(surec.readAllStandardOutput()).trimmed();
}

/// Median wall-clock time of reading the file, in milliseconds, and the record count.
std::pair<double, qsizetype> olc(const QString& yol)
{
    std::vector<double> sureler;
    qsizetype kayit = 0;
    for (int i = 0; i < TEKRAR; ++i) {
        QElapsedTimer sure;
        sure.start();
        kayit = veri::sorumluluk_raporu_oku(yol).kayitlar.size();
        sureler.push_back(static_cast<double>(sure.nsecsElapsed()) / 1e6);
    }
    std::sort(sureler.begin(), sureler.end());
    return {sureler[sureler.size() / 2], kayit};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    QTemporaryDir klasor;
    const QString satir = QString::number(SATIR_SAYISI);
    if (!python({klasor.path(), satir, u"uret"_s}))
        return 1;

    std::printf("%d satırlık sorumluluk raporu, %d okumanın ortancası (dosyayı açma, özet ve ayrıştırma dahil)\n",
                SATIR_SAYISI, TEKRAR);
    double xlsx_ms = 0;
    for (const QString& tur : {u"xlsx"_s, u"xls"_s, u"csv"_s}) {
        const auto [ms, kayit] = olc(klasor.filePath(u"rapor."_s + tur));
        std::printf("  %-5s: %8.2f ms, %lld kayıt\n", tur.toUtf8().constData(), ms, static_cast<long long>(kayit));
        if (tur == u"xlsx"_s)
            xlsx_ms = ms;
    }
    const QStringList openpyxl =
        python({klasor.path(), satir, u"olc"_s, QString::number(TEKRAR)}).value_or(QString()).split(u' ');
    if (openpyxl.size() == 2) {
        const double ms = openpyxl[0].toDouble();
        std::printf("  openpyxl read_only (yalnız satırları gezme, %s satır): %8.2f ms; Kelvora %.1f kat hızlı\n",
                    openpyxl[1].toUtf8().constData(), ms, ms / xlsx_ms);
    }
    return 0;
}
