// The staff import end to end, on report files written by real spreadsheet programs.
#include "destek_hizmet.h"
#include "veri/hizmet/hizmet.h"
#include "veri/rapor_okuma.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace hizmet;
using hizmet::test::Denetim;
using hizmet::test::SemaliVeritabani;

namespace {

QString ornek(const QString& ad)
{
    // The macro has to expand to a string literal, because it is joined with the folder name at
    // compile time.
    return QStringLiteral(KELVORA_TEST_VERI "/ornekler/") + ad;
}

// Each preview row as "name: action".
QStringList eylemler(const AktarimOzeti& o)
{
    QStringList liste;
    for (const QStringList& satir : o.satirlar)
        liste.append(satir.first() + u": "_s + satir.last());
    return liste;
}

QStringList pasifler(const veri::Veritabani& vt)
{
    QStringList adlar;
    // Passing false is essential here: the default call leaves out the passive people this helper
    // looks for.
    for (const cekirdek::Personel& p : personelleri_getir(vt, false)) {
        if (!p.aktif_mi)
            adlar.append(p.ad);
    }
    return adlar;
}

} // namespace

TEST(PersonelRaporu, XlsxVeXlsDosyalari_OnizlenirOnaylanir_EksikOlanPasifeAlinir)
{
    SemaliVeritabani gv;
    // Unlike the tests on prepared reports, this call takes a path, so reading the file and
    // computing its digest are part of what is tested.
    const AktarimOzeti ilk = personel_onizle(gv.vt, ornek(u"personel_gecerli.xlsx"_s));
    EXPECT_EQ(eylemler(ilk),
              (QStringList{u"Ali Veli: eklenecek"_s, u"Can Çetin: eklenecek"_s, u"Can Çetin: eklenecek"_s,
                           u"Deniz Ak: eklenecek"_s, u"Elif Su: eklenecek"_s}));
    // The cells are name, title, staff status, branch and planned action, in that order.
    EXPECT_EQ(ilk.satirlar[3],
              (QStringList{u"Deniz Ak"_s, u"Müdür Yardımcısı"_s, u"Görevlendirme"_s, u"Kimya"_s, u"eklenecek"_s}));
    const QString aktarim = gv.vt.oku(
        [](veri::Baglanti& b) { return b.tek_deger(u"SELECT dosya_adi || '|' || sha256 FROM ice_aktarim"_s).metin(); });
    // Only the bare file name is stored, without its folder. The digest has to match what
    // veri::dosya_ozeti computes from the same file.
    EXPECT_EQ(aktarim, u"personel_gecerli.xlsx|"_s + veri::dosya_ozeti(ornek(u"personel_gecerli.xlsx"_s)));
    const AktarimOzeti ilk_onay = personel_onayla(gv.vt, ilk.aktarim_id);
    EXPECT_EQ(ilk_onay.eklenen, 5);

    // The two teachers named Can Çetin have their own register numbers: two people, told apart
    // by their branches on screen.
    QStringList gorunen;
    // The map iterates by id, so the names come out in the order in which the people were
    // inserted.
    for (const auto& [kimlik, ad] : personel_gorunen_adlari(personelleri_getir(gv.vt)))
        gorunen.append(ad);
    EXPECT_EQ(gorunen, (QStringList{u"Ali Veli"_s, u"Can Çetin (Fizik)"_s, u"Can Çetin (Tarih)"_s, u"Deniz Ak"_s,
                                    u"Elif Su"_s}));

    // The legacy workbook stores register numbers as 502.0: they still find their people.
    const AktarimOzeti eksik = personel_onizle(gv.vt, ornek(u"personel_bir_eksik.xls"_s));
    EXPECT_EQ(eylemler(eksik), (QStringList{u"Ali Veli: degismedi"_s, u"Can Çetin: degismedi"_s,
                                            u"Can Çetin: degismedi"_s, u"Elif Su: degismedi"_s}));
    // The one person leaving is Deniz Ak, the only name of the first report that is absent here.
    EXPECT_EQ(eksik.cikan, 1);
    const AktarimOzeti eksik_onay = personel_onayla(gv.vt, eksik.aktarim_id);
    EXPECT_EQ(pasifler(gv.vt), (QStringList{u"Deniz Ak"_s}));

    // The first file stays refused even though another report has been confirmed since.
    hizmet::test::reddedilir(
        gv.vt, [&] { personel_onizle(gv.vt, ornek(u"personel_gecerli.xlsx"_s)); },
        u"Bu personel raporu daha önce onaylanmıştır."_s);

    // Listed again, in the other format, the passive teacher comes back under the same id.
    const AktarimOzeti geri = personel_onizle(gv.vt, ornek(u"personel_gecerli.xls"_s));
    // The row is an update only because the person is passive. The file is accepted because the
    // other format gives it a different digest, whatever its content.
    EXPECT_EQ(eylemler(geri)[3], u"Deniz Ak: guncellenecek"_s);
    const AktarimOzeti geri_onay = personel_onayla(gv.vt, geri.aktarim_id);
    EXPECT_TRUE(pasifler(gv.vt).isEmpty());
    // Still five people: the returning one was matched and not inserted again.
    EXPECT_EQ(personelleri_getir(gv.vt).size(), 5);

    // The audit trail holds ids and counts, no names, and verifies.
    const QList<Denetim> kayitlar = hizmet::test::denetimler(gv.vt);
    // The whole trail is compared, so it also proves that previews, the refused attempt and the
    // branches added by confirmation leave no entries of their own.
    EXPECT_EQ(kayitlar, (QList<Denetim>{{u"ice_aktarim"_s, ilk.aktarim_id, u"personel_onaylandi"_s, u"+5 ~0 -0"_s},
                                        {u"ice_aktarim"_s, eksik.aktarim_id, u"personel_onaylandi"_s, u"+0 ~0 -1"_s},
                                        {u"ice_aktarim"_s, geri.aktarim_id, u"personel_onaylandi"_s, u"+0 ~1 -0"_s}}));
    EXPECT_EQ(geri_onay.degismedi, 4);
    EXPECT_EQ(eksik_onay.degismedi, 4);
    EXPECT_TRUE(gv.vt.denetim_izi_saglam_mi());
}

TEST(PersonelRaporu, SayfaAltiVeToplamSatiri_PersonelSayilmaz)
{
    // The staff of the valid sample over two printed pages, with the export's page foot (its
    // date and time as serials, report code, page number) and the closing total line placed
    // where the export's layouts put them.
    const QStringList kadro{u"Ali Veli"_s, u"Can Çetin"_s, u"Can Çetin"_s, u"Deniz Ak"_s, u"Elif Su"_s};
    for (const QString& sekil : {u"ilk_sutunlarda"_s, u"ad_sutununda"_s, u"her_sutunda"_s, u"toplam_ad_sutununda"_s}) {
        for (const QString& tur : {u"xlsx"_s, u"xls"_s}) {
            const QString ad = u"personel_sayfa_alti_%1.%2"_s.arg(sekil, tur);
            SCOPED_TRACE(ad.toStdString());
            SemaliVeritabani gv;
            try {
                const AktarimOzeti onizleme = personel_onizle(gv.vt, ornek(ad));
                QStringList beklenen;
                for (const QString& kisi : kadro)
                    beklenen.append(kisi + u": eklenecek"_s);
                EXPECT_EQ(eylemler(onizleme), beklenen);
                EXPECT_EQ(personel_onayla(gv.vt, onizleme.aktarim_id).eklenen, kadro.size());
            } catch (const cekirdek::GecersizDeger& h) {
                ADD_FAILURE() << h.what();
            }
            QStringList kayitli;
            for (const cekirdek::Personel& p : personelleri_getir(gv.vt, false))
                kayitli.append(p.ad);
            EXPECT_EQ(kayitli, kadro);
        }
    }
}

TEST(PersonelRaporu, OkunamayanRapor_HatasiGecer_HicbirSeyYazilmaz)
{
    SemaliVeritabani gv;
    const auto once = hizmet::test::tum_satirlar(gv.vt);
    // Whatever is wrong with the file, a caller sees the same exception type, and the error comes
    // before anything is stored.
    for (const QString& ad : {u"personel_baslik_21_satirda.xlsx"_s, u"sorumluluk_bom_crlf.csv"_s, u"yok.xlsx"_s}) {
        SCOPED_TRACE(ad.toStdString());
        EXPECT_THROW(personel_onizle(gv.vt, ornek(ad)), veri::RaporHatasi);
    }
    EXPECT_EQ(hizmet::test::tum_satirlar(gv.vt), once);
}
