// The responsibility import end to end, from report files written by real spreadsheet programs
// to the records that planning receives behind the application gate.
#include "destek_hizmet.h"
#include "veri/hizmet/hizmet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace hizmet;
using hizmet::test::SemaliVeritabani;

namespace {

QString ornek(const QString& ad)
{
    // The macro has to expand to a plain string literal, because it is joined with the folder name
    // at compile time.
    return QStringLiteral(KELVORA_TEST_VERI "/ornekler/") + ad;
}

// With std::nullopt the records come back without the application gate; with a window code the
// gate of that window applies. Each text holds course, level, number and name.
QStringList kayitlar(const veri::Veritabani& vt, const std::optional<QString>& pencere)
{
    QStringList liste;
    for (const cekirdek::SorumlulukKaydi& k : sorumluluk_kayitlari(vt, pencere))
        liste.append(u"%1 %2 %3 %4"_s.arg(k.ders_adi).arg(k.sinif_duzeyi).arg(k.okul_no, k.ad_soyad));
    return liste;
}

qint64 ogrenci(const veri::Veritabani& vt, const QString& no)
{
    return vt.oku([&](veri::Baglanti& b) {
        return b.tek_deger(u"SELECT id FROM v_ogrenci WHERE okul_no = ?"_s, {no}).tamsayi();
    });
}

// The expected records in order of course. Zeynep's two stand at the front and Can's at the end,
// and the first test cuts the list by position, so this order must be kept. The number is the
// record's level: Can is in 12/B but owes a course of level 11.
const QStringList HEPSI = {
    u"Biyoloji 10 2001 Zeynep Kaya"_s,
    u"Felsefe 10 2001 Zeynep Kaya"_s,
    u"Fizik 9 1234 Ayşe Yılmaz"_s,
    u"Kimya 9 1234 Ayşe Yılmaz"_s,
    u"Matematik 9 1234 Ayşe Yılmaz"_s,
    u"Tarih 9 1240 Mehmet Öz"_s,
    u"Türk Dili ve Edebiyatı 11 3005 Can Demir"_s,
};

} // namespace

TEST(SorumlulukRaporu, UcBicim_OnaydanPlanKaydina_IsaretliOgrenciBasvuruylaGirer)
{
    // Each format gets a database of its own. In a shared one the second file would find the
    // records already stored and report nothing as added.
    for (const QString& ad :
         {u"sorumluluk_bolumlu.xlsx"_s, u"sorumluluk_bolumlu.xls"_s, u"sorumluluk_bom_crlf.csv"_s}) {
        SCOPED_TRACE(ad.toStdString());
        SemaliVeritabani gv;
        ayarlari_kaydet(gv.vt, hizmet::test::gecerli_ayarlar());
        const AktarimOzeti o = sorumluluk_onizle(gv.vt, ornek(ad));
        EXPECT_EQ(o.eklenen, 7);
        EXPECT_EQ(o.satirlar.last(), (QStringList{u"3005"_s, u"Can Demir"_s, u"12/B"_s, u"11"_s,
                                                  u"Türk Dili ve Edebiyatı"_s, u"eklenecek"_s}));
        EXPECT_EQ(o.uyarilar.size(), 1);
        // The import keeps the bare file name, although a full path was passed in.
        EXPECT_EQ(
            gv.vt.oku([](veri::Baglanti& b) { return b.tek_deger(u"SELECT dosya_adi FROM ice_aktarim"_s); }).metin(),
            ad);
        EXPECT_EQ(sorumluluk_onayla(gv.vt, o.aktarim_id).eklenen, 7);
        EXPECT_EQ(kayitlar(gv.vt, std::nullopt), HEPSI);
        // No student carries a flag yet, so the gate of P1 holds nobody back and both lists are
        // equal.
        EXPECT_EQ(kayitlar(gv.vt, u"P1"_s), HEPSI);

        // Can Demir could not graduate and applied in time; Zeynep Kaya was served a notice
        // of absence and has not applied.
        const qint64 can = ogrenci(gv.vt, u"3005"_s), zeynep = ogrenci(gv.vt, u"2001"_s);
        ogrenci_bayrak_guncelle(gv.vt, can, {true, false});
        ogrenci_bayrak_guncelle(gv.vt, zeynep, {false, true});
        duyuru_kaydet(gv.vt, u"P1"_s, {QDate(2026, 8, 24), QDate(2026, 9, 4), u"İlan 2026/1"_s});
        basvuru_kaydet(gv.vt, can, u"P1"_s, {u"basvurdu"_s, QDate(2026, 9, 2), u"Dilekçe 2026/9"_s});
        // Removing index 0 twice takes out Biyoloji and Felsefe, both Zeynep's, because she is
        // flagged and has no application.
        QStringList beklenen = HEPSI;
        beklenen.removeAt(0);
        beklenen.removeAt(0);
        EXPECT_EQ(kayitlar(gv.vt, u"P1"_s), beklenen);
        // Can applied for P1 only. In P2 his record, the last of the remaining five, is held back
        // too, which leaves the first four.
        EXPECT_EQ(kayitlar(gv.vt, u"P2"_s), beklenen.mid(0, 4));
        EXPECT_EQ(kayitlar(gv.vt, std::nullopt), HEPSI);
        // Zeynep is listed once although two of her records are held back.
        EXPECT_EQ(plan_disi_birakilanlar(gv.vt, u"P1"_s).size(), 1);
    }
}

TEST(SorumlulukRaporu, BaskaBicimdeAyniListe_HicbirSeyDegismez)
{
    SemaliVeritabani gv;
    sorumluluk_onayla(gv.vt, sorumluluk_onizle(gv.vt, ornek(u"sorumluluk_bolumlu.xlsx"_s)).aktarim_id);
    // These previews are not confirmed, so both files are compared with the state that the xlsx
    // import left. All seven records must match it, whatever the format.
    for (const QString& ad : {u"sorumluluk_bolumlu.xls"_s, u"sorumluluk_bom_crlf.csv"_s}) {
        const AktarimOzeti o = sorumluluk_onizle(gv.vt, ornek(ad));
        EXPECT_EQ(o.degismedi, 7) << ad.toStdString();
        EXPECT_EQ(o.eklenen + o.guncellenen + o.cikan, 0) << ad.toStdString();
    }
}
