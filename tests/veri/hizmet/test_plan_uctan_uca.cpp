// A school year's first plan from the two e-Okul reports to an approved change on the final plan,
// through the services only.
#include "destek_hizmet.h"
#include "destek_okul.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace hizmet;
using namespace hizmet::test;
using cekirdek::Oturum;
using cekirdek::Plan;

namespace {

// Walks through a school year using the services alone: both reports are imported, courses, halls
// and a holiday are set, and a plan is prepared, saved, moved, restored, finalised and finally
// changed with approval. The responsibility report is generated from running numbers, so its
// contents are the same in every run. Each stage needs the data of the one before it, and the
// audit entries at the end confirm which steps were recorded. These course names feed the report
// and are also used as branch names, so the staff report has to contain teachers for them.
const QStringList DERSLER = {u"Matematik"_s, u"Fizik"_s,    u"Kimya"_s,     u"Biyoloji"_s,
                             u"Tarih"_s,     u"Coğrafya"_s, u"İngilizce"_s, u"Türk Dili ve Edebiyatı"_s};

QString csv_satiri(const QStringList& hucreler)
{
    // Cells are joined without quoting, so none of them may contain a comma or a line break. An
    // empty QString becomes an empty cell.
    return hucreler.join(u',') + u"\r\n"_s;
}

// The responsibility report as a CSV file: sections with their students, each failing one to three courses.
QString sorumluluk_raporu()
{
    QString metin = csv_satiri({u"Sorumluluk Sınavına Girecek Öğrenciler Listesi"_s}) + u"\r\n"_s;
    // The empty entries keep the columns in place. Each data row below also has ten cells, with
    // the level and the course as the last two.
    const QStringList baslik = {u"Sıra"_s, u"Öğrenci No"_s, u"Adı Soyadı"_s, {}, u"Cinsiyeti"_s, {}, u"Alan"_s,
                                {},        u"Sınıfı"_s,     u"Dersi"_s};
    // Raised before use, so the 3 × 2 × 12 students get the numbers 1001 to 1072.
    int no = 1000;
    for (int duzey = 10; duzey <= 12; ++duzey) {
        for (const QString& harf : {u"A"_s, u"B"_s}) {
            metin += csv_satiri({u"Kelvora Anadolu Lisesi - %1. Sınıf / %2 Şubesi"_s.arg(duzey).arg(harf)});
            metin += csv_satiri(baslik);
            for (int sira = 1; sira <= 12; ++sira) {
                ++no;
                // The remainder decides how many courses a student has: 1001 % 3 is 2, which gives
                // three rows, while 1002 gives one.
                for (int k = 0; k <= no % 3; ++k) {
                    // The step of three never repeats a course for one student, because 0, 3 and 6
                    // differ modulo eight. Student 1001 gets indexes 1, 4 and 7: Fizik, Tarih and
                    // Türk Dili ve Edebiyatı.
                    const QString& ders = DERSLER[(no + 3 * k) % DERSLER.size()];
                    // Keeps the course level below the student's own grade: grade 10 always gives
                    // 9, and grade 12 gives 9, 10 or 11.
                    const QString duzeyi = QString::number(9 + (no + k) % (duzey - 9));
                    // Only a student's first row carries the running number, school number and
                    // name. The following rows leave them blank, so the import has to assign those
                    // courses to the student above.
                    metin += csv_satiri({k == 0 ? QString::number(sira) : QString(),
                                         k == 0 ? QString::number(no) : QString(),
                                         k == 0 ? u"Öğrenci %1"_s.arg(no) : QString(),
                                         {},
                                         {},
                                         {},
                                         {},
                                         {},
                                         duzeyi,
                                         ders});
                }
            }
        }
    }
    return metin;
}

// Sessions with their assignments, each written as one text, in any order.
QStringList oturum_ve_gorevler(const Plan& plan)
{
    QStringList metinler;
    for (const Oturum& o : plan.oturumlar) {
        QString metin =
            u"%1 %2 %3 %4 [%5]"_s
                .arg(o.anahtar, o.tarih.toString(Qt::ISODate), o.saat.toString(), o.ogrenci_anahtarlari.join(u' '))
                .arg(o.salon_kimlikleri.size());
        // Duties are appended in the order the plan returns them, so a changed order within one
        // session would still show as a difference. A duty without a hall is written with 0.
        for (const cekirdek::Gorevlendirme& g : plan.oturum_gorevleri(o.anahtar))
            metin +=
                u" %1/%2/%3"_s.arg(g.personel_kimligi).arg(cekirdek::metne(g.rol)).arg(g.salon_kimligi.value_or(0));
        metinler.append(metin);
    }
    // Sorting removes the order of the sessions, which may differ between a prepared and a loaded
    // plan.
    metinler.sort();
    return metinler;
}

TEST(PlanUctanUca, RaporlardanOnayliGorevliDegisikligineKadar)
{
    SemaliVeritabani db;
    const veri::Veritabani& vt = db.vt;
    ayarlari_kaydet(vt, gecerli_ayarlar());
    // The staff report written by openpyxl: four teachers for each course's branch, a
    // principal, a deputy and a counsellor.
    personel_onayla(vt,
                    personel_onizle(vt, QStringLiteral(KELVORA_TEST_VERI "/ornekler/personel_okul.xlsx")).aktarim_id);
    veri::test::dosya_yaz(db.klasor(), u"sorumluluk.csv"_s, sorumluluk_raporu());
    sorumluluk_onayla(vt, sorumluluk_onizle(vt, db.klasor() + u"/sorumluluk.csv"_s).aktarim_id);
    // Read after the import, since the courses come into being with the responsibility report.
    const QList<DersSatiri> dersler = dersleri_listele(vt);
    // Each course is matched to the branch of the same name, which has to be in the branch pool
    // already. The staff import therefore comes first.
    for (const DersSatiri& ders : dersler)
        ders_brans_esle(vt, ders.kimlik, ders.ad, u"Dersin kendi alanı"_s);
    const auto ingilizce =
        std::find_if(dersler.begin(), dersler.end(), [](const DersSatiri& d) { return d.ad == u"İngilizce"_s; });
    ASSERT_NE(ingilizce, dersler.end());
    ders_ozellik_guncelle(vt, ingilizce->kimlik, {.iki_asamali_mi = true, .yabanci_dil_mi = true});
    for (const auto& [ad, kapasite] : {std::pair{u"Konferans"_s, 40},
                                       {u"Z-1"_s, 30},
                                       {u"Z-2"_s, 30},
                                       {u"1-1"_s, 24},
                                       {u"1-2"_s, 24},
                                       {u"Kütüphane"_s, 16}})
        salon_ekle(vt, ad, kapasite);
    // A Friday inside the window. It would be an ordinary exam day, so the check below that no
    // session falls on it has meaning.
    tatil_ekle(vt, QDate(2026, 9, 18), u"İdari izin"_s);

    cekirdek::PlanParametreleri parametreler;
    parametreler.pencere_kodu = u"P1"_s;
    const cekirdek::PlanlamaSonucu sonuc = plan_hazirla(vt, parametreler);
    // Eight courses were reported, so at least one session for each is expected.
    ASSERT_GE(sonuc.plan.oturumlar.size(), 8);
    EXPECT_TRUE(cekirdek::engelleri_ayikla(sonuc.ihlaller).isEmpty());
    EXPECT_TRUE(std::none_of(sonuc.plan.oturumlar.begin(), sonuc.plan.oturumlar.end(),
                             [](const Oturum& o) { return o.tarih == QDate(2026, 9, 18); }));

    // Saved and read back: the same sessions and duties, validated to the same findings.
    const qint64 kimlik = plan_kaydet(vt, sonuc);
    // Bound as a modifiable copy, because the move and the restore below change plan in memory.
    auto [plan, bilgi] = plan_yukle(vt, kimlik);
    EXPECT_EQ(oturum_ve_gorevler(plan), oturum_ve_gorevler(sonuc.plan));
    EXPECT_EQ(bulgu_metinleri(plani_dogrula(vt, plan, bilgi.kisisel_sinirlar)), bulgu_metinleri(sonuc.ihlaller));

    // A move that validation keeps, taken back with its snapshot.
    const Plan yuklenen = plan;
    const PlanAnlikGoruntusu goruntu = plan_anlik_goruntusu(plan);
    bool tasindi = false;
    const QList<QDate> gunler = cekirdek::gunleri_listele(QDate(2026, 9, 14), QDate(2026, 9, 25), false);
    // Tries the days from the last one backwards, and every slot of each, until a move is
    // accepted. The index is signed, so the loop can end below zero.
    for (qsizetype i = gunler.size() - 1; i >= 0 && !tasindi; --i) {
        for (const QTime& saat : parametreler.slot_saatleri) {
            tasindi = oturum_tasi(vt, plan, plan.oturumlar.first().anahtar, gunler[i], saat, bilgi.kisisel_sinirlar)
                          .uygulandi;
            if (tasindi)
                break;
            // A refused move must leave the plan exactly as it was, otherwise the next attempt
            // would start from a changed plan.
            ASSERT_EQ(plan, yuklenen);
        }
    }
    ASSERT_TRUE(tasindi);
    EXPECT_NE(plan, yuklenen);
    plani_geri_yukle(plan, goruntu);
    EXPECT_EQ(plan, yuklenen);

    // Finalised; an approved change of an assignee; no new plan over the final one.
    plan_kesinlestir(vt, kimlik, u"2026/123"_s);
    // Loaded again because finalising changed the stored plan, while the copy in memory still
    // describes the draft.
    plan = plan_yukle(vt, kimlik).first;
    const cekirdek::Gorevlendirme gorev = plan.gorevlendirmeler.first();
    const QList<GorevliAdayi> adaylar =
        gorevli_adaylari(vt, plan, gorev.oturum_anahtari, gorev.rol, gorev.personel_kimligi);
    // Suitable candidates are expected ahead of unsuitable ones, so an unsuitable first entry
    // would mean there is nobody to swap in.
    ASSERT_TRUE(adaylar.first().uygun_mu);
    // Changing a final plan needs an approval number and a reason of its own, separate from the
    // number used for finalising.
    const TasimaSonucu degisim = kesin_plan_gorevli_degistir(vt, kimlik, gorev.oturum_anahtari, gorev.personel_kimligi,
                                                             adaylar.first().kimlik, u"2026/124"_s, u"izinli"_s);
    ASSERT_TRUE(degisim.uygulandi) << degisim.mesaj().toStdString();
    EXPECT_FALSE(gorevli_degisiklikleri(vt, kimlik).isEmpty());
    // The change does not reopen the plan: it stays final, and both saving and preparing for this
    // window are still refused.
    EXPECT_TRUE(plan_yukle(vt, kimlik).second.kesin_mi);
    EXPECT_THROW(plan_kaydet(vt, sonuc), HizmetHatasi);
    EXPECT_THROW(plan_hazirla(vt, parametreler), HizmetHatasi);

    EXPECT_TRUE(vt.denetim_izi_saglam_mi());
    QStringList islemler;
    // Imports and settings also leave audit entries, so only those of the plan and its assignments
    // are kept.
    for (const Denetim& d : denetimler(vt)) {
        if (d.tablo == u"plan"_s || d.tablo == u"gorevlendirme"_s)
            islemler.append(d.islem);
    }
    // Preparing, moving and restoring come before finalising and yet add nothing between these two
    // entries, as they work in memory only.
    EXPECT_EQ(islemler.first(2), (QStringList{u"kaydedildi"_s, u"kesinlestirildi"_s}));
    EXPECT_EQ(islemler.last(), u"gorevli_degisti"_s);
}

} // namespace
