// Preview and confirmation of responsibility reports that have already been read.
#include "destek_hizmet.h"
#include "veri/hizmet/hizmet.h"
#include "veri/hizmet/sorumluluk_aktarimi.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace hizmet;
using cekirdek::SorumlulukKaydi;
using hizmet::test::Denetim;
using hizmet::test::reddedilir;
using hizmet::test::SemaliVeritabani;
using hizmet::test::sorumluluk_kaydi;
using hizmet::test::sorumluluk_raporu;

namespace {

// Puts the records into a report under one fixed file name, so two calls differ by records and
// `ozet` alone. A test that wants a fresh import passes a new `ozet`, since repeating a report
// that is already confirmed is refused.
AktarimOzeti onizle(const veri::Veritabani& vt, const QList<SorumlulukKaydi>& kayitlar, const QString& ozet)
{
    return sorumluluk_raporunu_onizle(vt, sorumluluk_raporu(kayitlar, ozet), u"sorumluluk.csv"_s);
}

// The four counters in the order added, updated, unchanged, dropped. The defaulted comparison lets
// one EXPECT_EQ check them together, so a record that slips from one group into another is
// noticed.
struct Sayilar {
    int eklenen, guncellenen, degismedi, cikan;
    bool operator==(const Sayilar&) const = default;
};
Sayilar sayilar(const AktarimOzeti& o)
{
    return {o.eklenen, o.guncellenen, o.degismedi, o.cikan};
}

// The planned action is the last cell of a preview row, so this yields one action per row, in the
// order of the preview.
QStringList eylemler(const AktarimOzeti& o)
{
    QStringList liste;
    for (const QStringList& satir : o.satirlar)
        liste.append(satir.last());
    return liste;
}

// Every stored record as "id:number:name:section:course:level:state".
QStringList kayitlar(const veri::Veritabani& vt)
{
    // Ordering by record id shows the records in order of insertion. A record that is switched off
    // and on again therefore keeps its place, while a newly inserted one appears at the end. The
    // state closes each text so that records out of use stay visible in comparisons.
    return vt.oku([](veri::Baglanti& b) {
        QStringList liste;
        for (const veri::Satir& s : b.satirlar(
                 u"SELECT o.id || ':' || o.okul_no || ':' || o.ad_soyad || ':' || o.sube || ':' || d.ad || ':' || "
                 u"r.duzey || ':' || r.durum AS k FROM sorumluluk_kaydi AS r JOIN ogrenci AS o ON o.id = "
                 u"r.ogrenci_id "
                 u"JOIN ders AS d ON d.id = r.ders_id ORDER BY r.id"_s))
            liste.append(s.metin(u"k"));
        return liste;
    });
}

qint64 sayi(const veri::Veritabani& vt, const QString& sql)
{
    return vt.oku([&](veri::Baglanti& b) { return b.tek_deger(sql).tamsayi(); });
}

// Two students with three records in three courses. No level is passed, so the helper's default
// applies, which the expected rows show as 9.
const QList<SorumlulukKaydi> ILK = {
    sorumluluk_kaydi(u"10"_s, u"Ali Kaya"_s, u"11/A"_s, u"Matematik"_s),
    sorumluluk_kaydi(u"10"_s, u"Ali Kaya"_s, u"11/A"_s, u"Fizik"_s),
    sorumluluk_kaydi(u"20"_s, u"Ayşe Su"_s, u"10/B"_s, u"Tarih"_s),
};

} // namespace

TEST(SorumlulukAktarimi, Onizleme_HicbirSeyDegistirmez_AyniDosyaAyniAktarim_OnaydanSonraReddedilir)
{
    SemaliVeritabani gv;
    veri::SorumlulukRaporu rapor = sorumluluk_raporu(ILK, u"a1"_s);
    // Column titles the reader did not use travel with the report. The preview turns them into a
    // single warning that lists them, joined by a comma.
    rapor.okunmayan_basliklar = QStringList{u"Sıra"_s, u"Alan"_s};
    const AktarimOzeti ilk = sorumluluk_raporunu_onizle(gv.vt, rapor, u"rapor.xlsx"_s);
    // Against an empty database all three records count as new.
    EXPECT_EQ(sayilar(ilk), (Sayilar{3, 0, 0, 0}));
    // A preview row holds number, name, section, level, course and action, in that order. The
    // tests that look at the last cell depend on this layout.
    EXPECT_EQ(ilk.satirlar.first(),
              (QStringList{u"10"_s, u"Ali Kaya"_s, u"11/A"_s, u"9"_s, u"Matematik"_s, u"eklenecek"_s}));
    EXPECT_EQ(ilk.uyarilar,
              QStringList{u"Raporda programın okumadığı sütunlar var: Sıra, Alan. Biri nakil ya da geçiş kaynağını "
                          u"gösteriyorsa geliştiriciye yalnız sütun adını bildirin; program şimdilik bütün kayıtları "
                          u"başarısızlık kaynaklı sayar (SG-05)."_s});
    // Counts cannot be negative, so a sum of 0 proves that neither students nor courses were
    // written. The preview may leave staging rows, but the real tables and the audit trail must
    // stay empty until confirmation.
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM ogrenci"_s) + sayi(gv.vt, u"SELECT count(*) FROM ders"_s), 0);
    EXPECT_TRUE(hizmet::test::denetimler(gv.vt).isEmpty());

    // Previewing the same report again must reuse the pending import. If it staged the rows a
    // second time there would be 6 instead of 3, and confirmation would work on duplicates.
    const AktarimOzeti ikinci = sorumluluk_raporunu_onizle(gv.vt, rapor, u"rapor.xlsx"_s);
    EXPECT_EQ(ikinci.aktarim_id, ilk.aktarim_id);
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM sorumluluk_aktarim_satiri"_s), 3);
    EXPECT_EQ(sayi(gv.vt, u"SELECT eklenen FROM ice_aktarim"_s), 3);

    const AktarimOzeti onay = sorumluluk_onayla(gv.vt, ilk.aktarim_id);
    EXPECT_EQ(sayilar(onay), (Sayilar{3, 0, 0, 0}));
    // The audit detail gives the number of rows and, after the minus sign, the number of dropped
    // records: three rows and none dropped here.
    EXPECT_EQ(hizmet::test::denetimler(gv.vt).last(),
              (Denetim{u"ice_aktarim"_s, ilk.aktarim_id, u"sorumluluk_onaylandi"_s, u"3 satır, -0"_s}));
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM sorumluluk_kaydi WHERE ice_aktarim_id = 1 AND durum = 'aktif'"_s), 3);
    // After confirmation both ways back in are closed, each with its own message: previewing the
    // same report again and confirming the same import again.
    reddedilir(
        gv.vt, [&] { sorumluluk_raporunu_onizle(gv.vt, rapor, u"rapor.xlsx"_s); },
        u"Bu sorumluluk raporu daha önce onaylanmıştır."_s);
    reddedilir(
        gv.vt, [&] { sorumluluk_onayla(gv.vt, ilk.aktarim_id); }, u"Bu içe aktarım zaten onaylanmıştır."_s);
}

TEST(SorumlulukAktarimi, OnayHatalari_HicbirSeyYazilmaz)
{
    SemaliVeritabani gv;
    // A staff import (7) and a responsibility import without staging rows (8).
    gv.vt.baglan([](veri::Baglanti& b) {
        b.calistir(u"INSERT INTO ice_aktarim (id, tur, dosya_adi, sha256, olusturuldu_at) VALUES "
                   u"(7, 'personel', 'p.xlsx', 'x', 'z'), (8, 'sorumluluk', 's.xlsx', 'y', 'z')"_s);
    });
    // Id 99 does not exist and id 7 belongs to a staff import; both get the same answer, so the
    // lookup has to check the type as well as the id. Id 8 has the right type but nothing staged,
    // which is an error and not an empty success.
    const QList<std::pair<qint64, QString>> durumlar = {
        {99, u"Sorumluluk içe aktarımı bulunamadı."_s},
        {7, u"Sorumluluk içe aktarımı bulunamadı."_s},
        {8, u"Onaylanacak satır yok."_s},
    };
    for (const auto& [kimlik, ileti] : durumlar)
        reddedilir(
            gv.vt, [&] { sorumluluk_onayla(gv.vt, kimlik); }, ileti);
}

TEST(SorumlulukAktarimi, AdDegisirSubeDegisir_OgrenciKimligiIsaretiBasvurusuKalir)
{
    SemaliVeritabani gv;
    ayarlari_kaydet(gv.vt, hizmet::test::gecerli_ayarlar());
    hizmet::test::sorumluluk_yukle(gv.vt, ILK, u"a1"_s);
    // Ali's id is read before the second import, so the later checks can show that his flag and
    // his application still hang on the same student.
    const qint64 ali = sayi(gv.vt, u"SELECT id FROM ogrenci WHERE okul_no = '10'"_s);
    ogrenci_bayrak_guncelle(gv.vt, ali, {true, false});
    duyuru_kaydet(gv.vt, u"P1"_s, {QDate(2026, 8, 20), QDate(2026, 9, 4), u"İlan"_s});
    basvuru_kaydet(gv.vt, ali, u"P1"_s, {u"basvurdu"_s, QDate(2026, 9, 1), u"D/3"_s});

    // Ali moved from 11/A to 12/B; Ayşe's name is spelled anew.
    const QList<SorumlulukKaydi> ikinci = {
        sorumluluk_kaydi(u"10"_s, u"Ali Kaya"_s, u"12/B"_s, u"Matematik"_s),
        sorumluluk_kaydi(u"10"_s, u"Ali Kaya"_s, u"12/B"_s, u"Fizik"_s),
        sorumluluk_kaydi(u"20"_s, u"Ayşe Su Demir"_s, u"10/B"_s, u"Tarih"_s),
    };
    const AktarimOzeti o = onizle(gv.vt, ikinci, u"b1"_s);
    // The preview treats a number in another section as new, so Ali's two rows are to be added and
    // his two old records count as dropped. Ayşe keeps number and section, so her new name is a
    // mere update. That gives 2 added, 1 updated, 0 unchanged, 2 dropped.
    EXPECT_EQ(eylemler(o), (QStringList{u"eklenecek"_s, u"eklenecek"_s, u"guncellenecek"_s}));
    EXPECT_EQ(sayilar(o), (Sayilar{2, 1, 0, 2}));

    const AktarimOzeti onay = sorumluluk_onayla(gv.vt, o.aktarim_id);
    // Confirmation recognises Ali by his number and moves the existing student to 12/B. His
    // records move along with him, so the 2 announced as dropped become 0 and the ids in the list
    // below stay 1 and 2.
    EXPECT_EQ(onay.cikan, 0);
    EXPECT_EQ(kayitlar(gv.vt),
              (QStringList{u"1:10:Ali Kaya:12/B:Matematik:9:aktif"_s, u"1:10:Ali Kaya:12/B:Fizik:9:aktif"_s,
                           u"2:20:Ayşe Su Demir:10/B:Tarih:9:aktif"_s}));
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM ogrenci"_s), 2);
    // The student's class level follows the new section, 12/B giving 12, while the level of the
    // responsibility records stays 9.
    EXPECT_EQ(sayi(gv.vt, u"SELECT sinif_duzeyi FROM ogrenci WHERE id = 1"_s), 12);
    // Applications are looked up by number and section joined with a bar. The key changes with the
    // move, yet it must lead to the old id and to the application entered before the move.
    EXPECT_EQ(basvuru_kapsamindaki_ogrenciler(gv.vt).at(u"10|12/B"_s).ogrenci_id, ali);
    EXPECT_EQ(gecerli_basvurular(gv.vt, u"P1"_s), (std::set<QString>{u"10|12/B"_s}));
}

TEST(SorumlulukAktarimi, IkiYazilisliDers_TekDers_IlkAdKalir)
{
    SemaliVeritabani gv;
    hizmet::test::sorumluluk_yukle(gv.vt, ILK, u"a1"_s);
    // The same courses in other spellings: capitals with the Turkish dotted İ, and lower case with
    // blanks around the name. Only Fizik is written as before.
    const QList<SorumlulukKaydi> ikinci = {
        sorumluluk_kaydi(u"10"_s, u"Ali Kaya"_s, u"11/A"_s, u"MATEMATİK"_s),
        sorumluluk_kaydi(u"10"_s, u"Ali Kaya"_s, u"11/A"_s, u"Fizik"_s),
        sorumluluk_kaydi(u"20"_s, u"Ayşe Su"_s, u"10/B"_s, u"  tarih "_s),
    };
    const AktarimOzeti o = onizle(gv.vt, ikinci, u"b1"_s);
    // The preview still tells the spellings apart, so two rows look new and the two stored records
    // look dropped. Confirmation resolves both names to the existing courses: nothing drops, three
    // courses remain and the first spelling is kept.
    EXPECT_EQ(eylemler(o), (QStringList{u"eklenecek"_s, u"degismedi"_s, u"eklenecek"_s}));
    EXPECT_EQ(o.cikan, 2);
    const AktarimOzeti onay = sorumluluk_onayla(gv.vt, o.aktarim_id);
    EXPECT_EQ(onay.cikan, 0);
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM ders"_s), 3);
    EXPECT_EQ(kayitlar(gv.vt),
              (QStringList{u"1:10:Ali Kaya:11/A:Matematik:9:aktif"_s, u"1:10:Ali Kaya:11/A:Fizik:9:aktif"_s,
                           u"2:20:Ayşe Su:10/B:Tarih:9:aktif"_s}));
}

TEST(SorumlulukAktarimi, KismiListeHicbirSeyiDusurmez_TamListeDusurur_GeriGelenEtkinlesir)
{
    SemaliVeritabani gv;
    hizmet::test::sorumluluk_yukle(gv.vt, ILK, u"a1"_s);
    const QList<SorumlulukKaydi> kismi = {sorumluluk_kaydi(u"30"_s, u"Can Öz"_s, u"9/C"_s, u"Kimya"_s)};

    const AktarimOzeti k = onizle(gv.vt, kismi, u"b1"_s);
    EXPECT_EQ(k.cikan, 3); // the preview does not know yet that the list is partial
    // The last argument, false, marks the list as partial, so records missing from it are left
    // alone. Can's record joins the three from the first import, which makes four active ones, and
    // the audit detail ends in -0.
    const AktarimOzeti k_onay = sorumluluk_onayla(gv.vt, k.aktarim_id, false);
    EXPECT_EQ(sayilar(k_onay), (Sayilar{1, 0, 0, 0}));
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM v_sorumluluk_kaydi WHERE durum = 'aktif'"_s), 4);
    EXPECT_EQ(hizmet::test::denetimler(gv.vt).last().ayrinti, u"1 satır, -0"_s);

    // Without that argument the list counts as complete. It names Ali's Matematik and Ayşe's
    // Tarih, so Ali's Fizik and Can's Kimya fall out: 2 dropped, reported in the result and stored
    // with the import.
    const QList<SorumlulukKaydi> tam = {ILK[0], ILK[2]};
    const AktarimOzeti t_onay = sorumluluk_onayla(gv.vt, onizle(gv.vt, tam, u"c1"_s).aktarim_id);
    EXPECT_EQ(t_onay.cikan, 2);
    EXPECT_EQ(sayi(gv.vt, u"SELECT cikan FROM ice_aktarim WHERE id = %1"_s.arg(t_onay.aktarim_id)), 2);
    EXPECT_EQ(kayitlar(gv.vt),
              (QStringList{u"1:10:Ali Kaya:11/A:Matematik:9:aktif"_s, u"1:10:Ali Kaya:11/A:Fizik:9:pasif_aktarim"_s,
                           u"2:20:Ayşe Su:10/B:Tarih:9:aktif"_s, u"3:30:Can Öz:9/C:Kimya:9:pasif_aktarim"_s}));
    // Students missing from the report stay; only their records fall out.
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM v_ogrenci"_s), 3);

    // Fizik returns at index 1, its old place in id order. The existing record was made active
    // again; no second one was inserted.
    sorumluluk_onayla(gv.vt, onizle(gv.vt, ILK, u"d1"_s).aktarim_id);
    EXPECT_EQ(kayitlar(gv.vt)[1], u"1:10:Ali Kaya:11/A:Fizik:9:aktif"_s);
}

TEST(SorumlulukAktarimi, AyniNumaraIkiSubede_IkiOgrenci_SilinmisOgrenciGeriGelir)
{
    SemaliVeritabani gv;
    // The school number alone does not identify a student. Number 5 in 10/A and in 11/B makes two
    // students, while the third row matches the first in number and section and adds a record to
    // student 1.
    hizmet::test::sorumluluk_yukle(gv.vt,
                                   {sorumluluk_kaydi(u"5"_s, u"Ece Ay"_s, u"10/A"_s, u"Kimya"_s),
                                    sorumluluk_kaydi(u"5"_s, u"Efe Ay"_s, u"11/B"_s, u"Kimya"_s, 10),
                                    sorumluluk_kaydi(u"5"_s, u"Ece Ay"_s, u"10/A"_s, u"Tarih"_s)},
                                   u"a1"_s);
    EXPECT_EQ(kayitlar(gv.vt), (QStringList{u"1:5:Ece Ay:10/A:Kimya:9:aktif"_s, u"2:5:Efe Ay:11/B:Kimya:10:aktif"_s,
                                            u"1:5:Ece Ay:10/A:Tarih:9:aktif"_s}));

    // Ece, deleted meanwhile, comes back in 11/A under her id; Efe, the live student of the
    // number, is not taken for her because the report lists him in his own section further down.
    gv.vt.baglan([](veri::Baglanti& b) { b.calistir(u"UPDATE ogrenci SET silindi_mi = 1 WHERE id = 1"_s); });
    hizmet::test::sorumluluk_yukle(gv.vt,
                                   {sorumluluk_kaydi(u"5"_s, u"Ece Ay"_s, u"11/A"_s, u"Kimya"_s, 10),
                                    sorumluluk_kaydi(u"5"_s, u"Efe Ay"_s, u"11/B"_s, u"Kimya"_s, 10)},
                                   u"b1"_s);
    // The level is part of what identifies a record. Ece's Kimya at level 10 is therefore a fourth
    // record, and her Kimya at level 9 falls out together with Tarih. The section belongs to the
    // student, so 11/A shows on her old records too.
    EXPECT_EQ(kayitlar(gv.vt),
              (QStringList{u"1:5:Ece Ay:11/A:Kimya:9:pasif_aktarim"_s, u"2:5:Efe Ay:11/B:Kimya:10:aktif"_s,
                           u"1:5:Ece Ay:11/A:Tarih:9:pasif_aktarim"_s, u"1:5:Ece Ay:11/A:Kimya:10:aktif"_s}));
    // Two students in the view mean that Ece is live again and that no third student was created
    // for her.
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM v_ogrenci"_s), 2);
}
