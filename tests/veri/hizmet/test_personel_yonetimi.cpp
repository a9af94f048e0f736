// Staff added, made passive or active and deleted by hand, and the staff page's list.
#include "destek_hizmet.h"
#include "destek_kayitlar.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace hizmet;
using namespace hizmet::test;

namespace {

// The stored columns that hand entry sets or keeps.
QStringList personel_satiri(const veri::Veritabani& vt, qint64 kimlik)
{
    return vt.oku([&](veri::Baglanti& b) {
        // Tests read these columns by position: 7 is the active flag, 8 the deleted flag and the
        // last one the import id. Keep the order when adding a column. The "-" marks a null, so it
        // cannot be confused with an empty text.
        const auto s = b.satir(u"SELECT ad, ad_anahtari, brans, unvan, personel_tipi, kadro_durumu, "
                               u"ifnull(kurum_sicil_no, '-') AS sicil, aktif_mi, silindi_mi, "
                               u"ifnull(kaynak_aktarim_id, '-') AS aktarim FROM personel WHERE id = ?"_s,
                               {kimlik});
        QStringList hucreler;
        // If no row has this id, the loop does not run and the list stays empty.
        for (qsizetype i = 0; s && i < s->sutun_sayisi(); ++i)
            hucreler.append(s->deger(i).metin());
        return hucreler;
    });
}

// A person confirmed by a staff import and deleted later.
qint64 aktarilmis_silinmis_yaz(const veri::Veritabani& vt)
{
    return vt.baglan([](veri::Baglanti& b) {
        b.calistir(u"INSERT INTO ice_aktarim (tur, dosya_adi, sha256, durum, olusturuldu_at) "
                   u"VALUES ('personel', 'p.xlsx', 'ab', 'onaylandi', 'z')"_s);
        // The import id must be read before the person is inserted, because that insert changes
        // the last id.
        const qint64 aktarim = b.son_eklenen_id();
        const qint64 kisi = personel_yaz(b, u"Ayşe Işık"_s, u"Öğretmen"_s, true);
        // The number and the import link are set here because the shared helper does not take
        // them. They are the two values that must survive when the person is added again.
        b.calistir(u"UPDATE personel SET kaynak_aktarim_id = ?, kurum_sicil_no = '77', aktif_mi = 0 WHERE id = ?"_s,
                   {aktarim, kisi});
        return kisi;
    });
}

} // namespace

TEST(PersonelYonetimi, ElleEkleme_SadelesirBransHavuzunaGirerDenetlenir)
{
    SemaliVeritabani gv;
    const qint64 kimlik = personel_ekle(
        gv.vt, {.ad = u"  Ali   Kaya "_s, .brans = u" Bilişim  Teknolojileri"_s, .unvan = u"Öğretmen "_s});
    // Blanks are tidied in all three texts and the key is in lower case. The staff type was not
    // given and becomes "kadrolu", the staff status stays empty, and there is neither a register
    // number nor an import.
    EXPECT_EQ(personel_satiri(gv.vt, kimlik), (QStringList{u"Ali Kaya"_s,
                                                           u"ali kaya"_s,
                                                           u"Bilişim Teknolojileri"_s,
                                                           u"Öğretmen"_s,
                                                           u"kadrolu"_s,
                                                           {},
                                                           u"-"_s,
                                                           u"1"_s,
                                                           u"0"_s,
                                                           u"-"_s}));
    const QList<BransGirdisi> havuz = brans_havuzu_listele(gv.vt);
    // An assertion that stops the test is needed here, since the next lines read the first
    // element.
    ASSERT_EQ(havuz.size(), 1);
    EXPECT_EQ(havuz[0].ad, u"Bilişim Teknolojileri"_s);
    EXPECT_EQ(havuz[0].kaynak, u"manuel_ilce_mem"_s);
    EXPECT_EQ(denetimler(gv.vt).last(), (Denetim{u"personel"_s, kimlik, u"elle_eklendi"_s, {}}));

    const QString zorunlu = u"Ad, branş ve görev alanları zorunludur."_s;
    // A tab counts as blank, so the third row fails like an empty title. The staff type is
    // compared exactly, so "Kadrolu" with a capital is refused although "kadrolu" is the default.
    // The last message shows the name with its blanks tidied but its capitals kept: "ALİ  KAYA"
    // becomes "ALİ KAYA".
    const struct {
        PersonelGirdisi girdi;
        QString ileti;
    } retler[] = {
        {{.ad = u"  "_s, .brans = u"Fizik"_s, .unvan = u"Öğretmen"_s}, zorunlu},
        {{.ad = u"Can Öz"_s, .brans = {}, .unvan = u"Öğretmen"_s}, zorunlu},
        {{.ad = u"Can Öz"_s, .brans = u"Fizik"_s, .unvan = u"\t"_s}, zorunlu},
        {{.ad = u"Can Öz"_s, .brans = u"Fizik"_s, .unvan = u"Öğretmen"_s, .personel_tipi = u"Kadrolu"_s},
         u"Geçersiz personel tipi."_s},
        // Only letter case differs from the live person's name.
        {{.ad = u"ALİ  KAYA"_s, .brans = u"Fizik"_s, .unvan = u"Öğretmen"_s},
         u"'ALİ KAYA' zaten kayıtlı. Aynı adlı ikinci kişi ayırt edilemez."_s},
    };
    for (const auto& r : retler) {
        SCOPED_TRACE(r.ileti.toStdString());
        reddedilir(
            gv.vt, [&] { personel_ekle(gv.vt, r.girdi); }, r.ileti);
    }
}

TEST(PersonelYonetimi, SilinmisAdEklenince_EskiKimlikleCanlanir_AktarimBagiKalir)
{
    SemaliVeritabani gv;
    const qint64 eski = aktarilmis_silinmis_yaz(gv.vt);
    // The last cell is the import id, kept as text so that it can be compared after the person is
    // revived.
    const QString aktarim = personel_satiri(gv.vt, eski).last();
    const qint64 kimlik = personel_ekle(gv.vt, {.ad = u"AYŞE IŞIK"_s,
                                                .brans = u"Fizik"_s,
                                                .unvan = u"Müdür Yardımcısı"_s,
                                                .personel_tipi = u"ucretli"_s,
                                                .kadro_durumu = u"Ücretli Öğretmen"_s});
    EXPECT_EQ(kimlik, eski);
    // Name, branch, title, type and status are replaced by the new entry, and the flags go back to
    // active and not deleted. Number 77 and the import link are left as they were, so later
    // reports can still match the person by number.
    EXPECT_EQ(personel_satiri(gv.vt, kimlik),
              (QStringList{u"AYŞE IŞIK"_s, u"ayşe ışık"_s, u"Fizik"_s, u"Müdür Yardımcısı"_s, u"ucretli"_s,
                           u"Ücretli Öğretmen"_s, u"77"_s, u"1"_s, u"0"_s, aktarim}));
    // The source label follows the import link, so a person revived by hand is still shown as
    // coming from the report.
    EXPECT_EQ(personel_ayrintili_liste(gv.vt).first().kaynak, u"e-Okul raporu"_s);
}

TEST(PersonelYonetimi, PasifeAlmaVeEtkinlestirme_DenetimKaydiyla)
{
    SemaliVeritabani gv;
    const qint64 kimlik = personel_ekle(gv.vt, {.ad = u"Ali Kaya"_s, .brans = u"Fizik"_s, .unvan = u"Öğretmen"_s});
    personel_durumu_degistir(gv.vt, kimlik, false);
    EXPECT_EQ(personel_satiri(gv.vt, kimlik)[7], u"0"_s);
    EXPECT_TRUE(personelleri_getir(gv.vt).isEmpty());
    personel_durumu_degistir(gv.vt, kimlik, true);
    EXPECT_EQ(personel_satiri(gv.vt, kimlik)[7], u"1"_s);
    const QList<Denetim> kayitlar = denetimler(gv.vt);
    // Earlier entries, such as the one for adding the person, are cut off; only the last two
    // belong to the status changes.
    EXPECT_EQ(kayitlar.mid(kayitlar.size() - 2), (QList<Denetim>{{u"personel"_s, kimlik, u"pasife_alindi"_s, {}},
                                                                 {u"personel"_s, kimlik, u"etkinlestirildi"_s, {}}}));

    const qint64 silinen = aktarilmis_silinmis_yaz(gv.vt);
    // A deleted person is treated exactly like an id that never existed, both for changing the
    // status and for deleting. Only adding the name again brings such a person back.
    for (const qint64 yok : {silinen, qint64(999)}) {
        reddedilir(
            gv.vt, [&] { personel_durumu_degistir(gv.vt, yok, true); }, u"Personel bulunamadı."_s);
        reddedilir(
            gv.vt, [&] { personel_sil(gv.vt, yok); }, u"Personel bulunamadı."_s);
    }
}

TEST(PersonelYonetimi, Silme_DegistirilenTaslaktakiGorevEngelDegil_GecenYilinKesinPlaniEngel)
{
    SemaliVeritabani gv;
    ayarlari_kaydet(gv.vt, gecerli_ayarlar());
    // Two people are set up for opposite outcomes: serbest has a duty only in a draft that is then
    // replaced, gorevli has duties in a final plan of an earlier year.
    const auto [serbest, gorevli] = gv.vt.baglan([](veri::Baglanti& b) {
        const qint64 serbest = personel_yaz(b, u"Cem Er"_s);
        const qint64 gorevli = personel_yaz(b, u"Deniz Şen"_s);
        const qint64 ders = ders_yaz(b, u"Fizik"_s);
        const qint64 taslak = plan_yaz(b, u"P1"_s);
        gorev_yaz(b, oturum_yaz(b, taslak, ders, QDate(2026, 9, 15)), serbest, u"gozcu"_s);
        // The draft is deleted after the duty has been written, and a new P1 takes its place. The
        // duty belongs to the replaced draft, so it must not keep serbest from being deleted.
        plan_sil(b, taslak);
        plan_yaz(b, u"P1"_s);
        const qint64 gecen_yil = plan_yaz(b, u"P3"_s, u"kesin"_s, u"olagan"_s, u"2025-2026"_s);
        const qint64 oturum = oturum_yaz(b, gecen_yil, ders, QDate(2026, 6, 15));
        // The two duties have different roles and lie in different sessions, and both count, which
        // gives the 2 in the message below.
        gorev_yaz(b, oturum, gorevli, u"komisyon_uyesi"_s);
        gorev_yaz(b, oturum_yaz(b, gecen_yil, ders, QDate(2026, 6, 16)), gorevli, u"gozcu"_s);
        return std::make_pair(serbest, gorevli);
    });

    reddedilir(
        gv.vt, [&] { personel_sil(gv.vt, gorevli); },
        u"Deniz Şen için 2 sınav görevi kayıtlı; silinemez. Yeni görev almaması için pasife alın."_s);

    personel_sil(gv.vt, serbest);
    // The cut takes columns 7 and 8: deleting also clears the active flag and keeps the row in the
    // table.
    EXPECT_EQ(personel_satiri(gv.vt, serbest).mid(7, 2), (QStringList{u"0"_s, u"1"_s}));
    EXPECT_EQ(denetimler(gv.vt).last(), (Denetim{u"personel"_s, serbest, u"silindi"_s, {}}));
    EXPECT_EQ(personelleri_getir(gv.vt, false).size(), 1);
}

TEST(PersonelYonetimi, AyrintiliListe_EtkinlerOnceKodNoktasiSirasi_GorevVeMusaitlikSayilari)
{
    SemaliVeritabani gv;
    ayarlari_kaydet(gv.vt, gecerli_ayarlar());
    const QList<qint64> id = gv.vt.baglan([](veri::Baglanti& b) {
        const qint64 zeki = personel_yaz(b, u"Zeki Ak"_s);
        const qint64 cetin = personel_yaz(b, u"Çetin Bal"_s);
        const qint64 ali = personel_yaz(b, u"Ali Can"_s);
        const qint64 pasif = personel_yaz(b, u"Bora Tan"_s);
        personel_yaz(b, u"Silinen Kişi"_s, u"Öğretmen"_s, true);
        b.calistir(u"UPDATE personel SET aktif_mi = 0 WHERE id = ?"_s, {pasif});
        b.calistir(u"INSERT INTO ice_aktarim (tur, dosya_adi, sha256, olusturuldu_at) "
                   u"VALUES ('personel', 'p.xlsx', 'ab', 'z')"_s);
        // The last id is that of the import inserted just above. Any insert between the two
        // statements would link the person to the wrong id.
        b.calistir(u"UPDATE personel SET kaynak_aktarim_id = ?, kadro_durumu = 'Kadrolu' WHERE id = ?"_s,
                   {b.son_eklenen_id(), zeki});
        const qint64 ders = ders_yaz(b, u"Fizik"_s);
        const qint64 oturum = oturum_yaz(b, plan_yaz(b, u"P1"_s, u"kesin"_s), ders, QDate(2026, 9, 15));
        gorev_yaz(b, oturum, zeki, u"komisyon_uyesi"_s);
        gorev_yaz(b, oturum, pasif, u"gozcu"_s);
        // P2 has no final plan, so its draft counts. Together with the final P1 this makes two
        // duties for Zeki Ak.
        gorev_yaz(b, oturum_yaz(b, plan_yaz(b, u"P2"_s), ders, QDate(2027, 2, 2)), zeki, u"gozcu"_s);
        // Neither another year's plan nor a draft replaced by the final plan of its window counts.
        gorev_yaz(
            b, oturum_yaz(b, plan_yaz(b, u"P1"_s, u"kesin"_s, u"olagan"_s, u"2025-2026"_s), ders, QDate(2025, 9, 15)),
            ali, u"gozcu"_s);
        gorev_yaz(b, oturum_yaz(b, plan_yaz(b, u"P1"_s), ders, QDate(2026, 9, 16)), ali, u"gozcu"_s);
        return QList<qint64>{zeki, cetin, ali, pasif};
    });
    musaitlik_ekle(gv.vt, id[1], {.hafta_gunu = 0});
    musaitlik_ekle(gv.vt, id[1], {.hafta_gunu = 1});
    // Added and deleted at once, so the expected availability count stays at 2 and not 3.
    musaitlik_sil(gv.vt, musaitlik_ekle(gv.vt, id[1], {.hafta_gunu = 2}));

    const QString ogretmen = u"Öğretmen"_s;
    const QString matematik = u"Matematik"_s;
    const QString elle = u"elle eklendi"_s;
    // Active people come first, then names by code point: A, Z, Ç. Bora Tan is last because he is
    // passive, although B sorts before Z, and his duty still counts. Ali Can shows 0 duties
    // despite two assignments, since neither plan counts here. The check made before deletion is
    // wider and includes final plans of past years, so a 0 in this list does not mean that the
    // person can be deleted.
    EXPECT_EQ(personel_ayrintili_liste(gv.vt),
              (QList<PersonelSatiri>{
                  {id[2], u"Ali Can"_s, ogretmen, matematik, {}, true, elle, 0, 0},
                  {id[0], u"Zeki Ak"_s, ogretmen, matematik, u"Kadrolu"_s, true, u"e-Okul raporu"_s, 2, 0},
                  {id[1], u"Çetin Bal"_s, ogretmen, matematik, {}, true, elle, 0, 2},
                  {id[3], u"Bora Tan"_s, ogretmen, matematik, {}, false, elle, 1, 0},
              }));
}
