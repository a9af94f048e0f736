// The same inputs give the same plan in two separate processes: hash seeds, addresses and
// the clock differ between processes, so an order that leaks from any of them shows here and
// not in a repeat within one process.

#include "cekirdek/metin.h"
#include "cekirdek/modeller.h"
#include "cekirdek/planlayici.h"

#include "destek_planlayici_kurucu.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace {

/// Where the child process writes its plan's digest; the child test runs only when it is set.
const QString OZET_DOSYASI = u"KELVORA_PLAN_OZETI_DOSYASI"_s;

/// Every field of every session and assignment, the notes and the findings, in plan order.
QString plan_ozeti(const PlanlamaSonucu& sonuc)
{
    QStringList satirlar;
    for (const Oturum& o : sonuc.plan.oturumlar) {
        QStringList salonlar;
        for (const int salon : o.salon_kimlikleri)
            salonlar.append(QString::number(salon));
        satirlar.append(QStringList{o.anahtar, o.ders_adi, o.tarih.toString(Qt::ISODate), o.saat.toString(),
                                    QString::number(o.sure_dakika), salonlar.join(u","_s),
                                    o.ogrenci_anahtarlari.join(u","_s), o.birim_anahtari, o.hafta_sonu_gerekcesi}
                            .join(u"|"_s));
    }
    for (const Gorevlendirme& g : sonuc.plan.gorevlendirmeler)
        satirlar.append(u"%1|%2|%3|%4|%5"_s.arg(g.oturum_anahtari, QString::number(g.personel_kimligi), metne(g.rol),
                                                g.gerekce, QString::number(g.salon_kimligi.value_or(0))));
    satirlar.append(sonuc.plan.notlar);
    for (const Ihlal& ihlal : sonuc.ihlaller)
        satirlar.append(ihlal.kural_kimligi + ihlal.etkilenen_kayit + ihlal.aciklama);
    return kisa_ozet(satirlar.join(u"\n"_s));
}

/// The medium school with the improvement on (a smaller budget keeps the sanitised run short).
PlanlamaSonucu planla()
{
    PlanlamaGirdisi g = test_planlayici::planlama_girdisi(test_planlayici::orta_okul(20260202u));
    g.iyilestirme_butcesi = 20000;
    return plan_uret(g);
}

TEST(SurecArasiTekrar, AltSurecPlanOzetiniYazar)
{
    const QString dosya = qEnvironmentVariable(qPrintable(OZET_DOSYASI));
    if (dosya.isEmpty())
        GTEST_SKIP() << "yalnız alt süreç olarak çalışır";
    QFile cikti(dosya);
    ASSERT_TRUE(cikti.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cikti.write(plan_ozeti(planla()).toUtf8());
}

/// Runs this test program as a child that plans the school and gives the digest it wrote.
QString alt_surecte_ozet(const QString& dosya)
{
    QProcess surec;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(OZET_DOSYASI, dosya);
    // Each child draws its own hash seed, as any run of the program does.
    ortam.remove(u"QT_HASH_SEED"_s);
    surec.setProcessEnvironment(ortam);
    surec.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter=SurecArasiTekrar.AltSurecPlanOzetiniYazar"_s});
    if (!surec.waitForFinished(240000) || surec.exitCode() != 0)
        return u"alt süreç başarısız: "_s + QString::fromUtf8(surec.readAllStandardOutput().right(2000));
    QFile girdi(dosya);
    if (!girdi.open(QIODevice::ReadOnly))
        return u"özet dosyası yok"_s;
    return QString::fromUtf8(girdi.readAll());
}

TEST(SurecArasiTekrar, IkiAyriSurecAyniPlaniVerir)
{
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    const QString birinci = alt_surecte_ozet(klasor.filePath(u"1.txt"_s));
    const QString ikinci = alt_surecte_ozet(klasor.filePath(u"2.txt"_s));
    ASSERT_EQ(birinci.size(), 16) << birinci.toStdString();
    EXPECT_EQ(birinci, ikinci);
    EXPECT_EQ(plan_ozeti(planla()), birinci);
}

} // namespace
