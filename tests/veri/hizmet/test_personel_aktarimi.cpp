// Preview and confirmation of staff reports that have already been read.
#include "destek_hizmet.h"
#include "veri/hizmet/hizmet.h"
#include "veri/hizmet/personel_aktarimi.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace hizmet;
using hizmet::test::Denetim;
using hizmet::test::reddedilir;
using hizmet::test::SemaliVeritabani;
using veri::PersonelKaydi;
using veri::PersonelRaporu;

namespace {

PersonelKaydi kisi(const QString& ad, const QString& brans, const QString& sicil = {},
                   const QString& unvan = u"Öğretmen"_s)
{
    // The leading 0 is a row number that rapor overwrites. The register number is the last field
    // and is empty unless a test passes one.
    return {0, ad, unvan, u"Kadrolu"_s, brans, u"kadrolu"_s, sicil};
}

// A read report: row numbers follow a header on row 3, the digest stands for the file.
PersonelRaporu rapor(QList<PersonelKaydi> kayitlar, const QString& ozet)
{
    // With the header on row 3 the first record is row 4, so three records get rows 4, 5 and 6.
    for (qsizetype i = 0; i < kayitlar.size(); ++i)
        kayitlar[i].satir_no = int(i) + 4;
    // The short tag is repeated up to the 64 characters of a SHA-256 in hex: "a1" is repeated 32
    // times. The tag must not be empty, and its length has to divide 64 for the result to be full
    // length.
    return {kayitlar, ozet.repeated(64 / ozet.size())};
}

AktarimOzeti onizle(const veri::Veritabani& vt, const PersonelRaporu& r)
{
    // Each preview uses the same file name, so only the digest can tell two reports apart in these
    // tests.
    return personel_raporunu_onizle(vt, r, u"personel.xlsx"_s);
}

QStringList eylemler(const AktarimOzeti& o)
{
    QStringList liste;
    // The planned action is the last cell of a preview row, after name, title, staff status and
    // branch.
    for (const QStringList& satir : o.satirlar)
        liste.append(satir.last());
    return liste;
}

struct Sayilar {
    // The order matters, because the tests fill this by position: added, updated, unchanged,
    // leaving. The defaulted comparison lets one EXPECT_EQ check all four.
    int eklenen, guncellenen, degismedi, cikan;
    bool operator==(const Sayilar&) const = default;
};
Sayilar sayilar(const AktarimOzeti& o)
{
    return {o.eklenen, o.guncellenen, o.degismedi, o.cikan};
}

// Name, branch, register number and active flag of every live person, by id.
QList<QStringList> personel_tablosu(const veri::Veritabani& vt)
{
    return vt.oku([](veri::Baglanti& b) {
        QList<QStringList> satirlar;
        for (const veri::Satir& s :
             b.satirlar(u"SELECT ad, brans, kurum_sicil_no, aktif_mi FROM v_personel ORDER BY id"_s))
            satirlar.append({s.metin(u"ad"), s.metin(u"brans"), s.metin(u"kurum_sicil_no"), s.metin(u"aktif_mi")});
        return satirlar;
    });
}

qint64 sayi(const veri::Veritabani& vt, const QString& sql)
{
    return vt.oku([&](veri::Baglanti& b) { return b.tek_deger(sql).tamsayi(); });
}

// The shared starting report has three different names and no register numbers, so its people can
// only be matched by name. Tests that need the same people in another file pass its records to
// rapor with a new tag.
const PersonelRaporu ILK = rapor(
    {kisi(u"Ali Veli"_s, u"Matematik"_s), kisi(u"Ayşe Kaya"_s, u"Fizik"_s), kisi(u"Can Öz"_s, u"Kimya"_s)}, u"a1"_s);

} // namespace

TEST(PersonelAktarimi, Onizleme_SatirlariHazirlarPersoneleDokunmaz_IkinciOnizlemeAyniAktarim)
{
    SemaliVeritabani gv;
    const AktarimOzeti ilk = onizle(gv.vt, ILK);
    EXPECT_EQ(sayilar(ilk), (Sayilar{3, 0, 0, 0}));
    EXPECT_EQ(ilk.toplam(), 3);
    EXPECT_EQ(ilk.satirlar.first(),
              (QStringList{u"Ali Veli"_s, u"Öğretmen"_s, u"Kadrolu"_s, u"Matematik"_s, u"eklenecek"_s}));
    // A preview writes the import and its staged rows, but touches no staff row and leaves no
    // audit entry.
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM personel"_s), 0);
    EXPECT_TRUE(hizmet::test::denetimler(gv.vt).isEmpty());

    // While an import is still unconfirmed, the same digest leads back to it. The staged rows do
    // not pile up either: there are still 3 after the second preview, not 6.
    const AktarimOzeti ikinci = onizle(gv.vt, ILK);
    EXPECT_EQ(ikinci.aktarim_id, ilk.aktarim_id);
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM ice_aktarim"_s), 1);
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM personel_aktarim_satiri"_s), 3);
    EXPECT_EQ(sayi(gv.vt, u"SELECT eklenen FROM ice_aktarim"_s), 3);
}

TEST(PersonelAktarimi, Onay_EklerBransHavuzunuDoldururDenetimYazar_OnaylananDosyaReddedilir)
{
    SemaliVeritabani gv;
    // Fizik is in the pool before the import, so that the check below can show that confirmation
    // keeps its manual source and adds only the two missing branches.
    brans_havuzu_ekle(gv.vt, u"Fizik"_s);
    const AktarimOzeti o = onizle(gv.vt, ILK);
    const AktarimOzeti onay = personel_onayla(gv.vt, o.aktarim_id);
    EXPECT_EQ(sayilar(onay), (Sayilar{3, 0, 0, 0}));
    // Confirmation returns the counts but no rows; a caller that wants to show the rows has to
    // keep those of the preview.
    EXPECT_TRUE(onay.satirlar.isEmpty());
    EXPECT_EQ(personel_tablosu(gv.vt), (QList<QStringList>{{u"Ali Veli"_s, u"Matematik"_s, QString(), u"1"_s},
                                                           {u"Ayşe Kaya"_s, u"Fizik"_s, QString(), u"1"_s},
                                                           {u"Can Öz"_s, u"Kimya"_s, QString(), u"1"_s}}));
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM personel WHERE kaynak_aktarim_id = %1"_s.arg(o.aktarim_id)), 3);
    QStringList havuz;
    for (const BransGirdisi& g : brans_havuzu_listele(gv.vt))
        havuz.append(g.ad + u'/' + g.kaynak);
    EXPECT_EQ(havuz,
              (QStringList{u"Fizik/manuel_ilce_mem"_s, u"Kimya/personel_raporu"_s, u"Matematik/personel_raporu"_s}));
    // The detail text reads as added, updated and leaving. Unchanged rows are not part of it.
    EXPECT_EQ(hizmet::test::denetimler(gv.vt).last(),
              (Denetim{u"ice_aktarim"_s, o.aktarim_id, u"personel_onaylandi"_s, u"+3 ~0 -0"_s}));
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM ice_aktarim WHERE durum = 'onaylandi' AND onaylandi_at IS NOT NULL"_s),
              1);

    reddedilir(
        gv.vt, [&] { personel_onayla(gv.vt, o.aktarim_id); }, u"Bu içe aktarım zaten onaylanmıştır."_s);
    // The same digest that was reused before confirmation is refused after it, so one file cannot
    // be applied twice.
    reddedilir(
        gv.vt, [&] { onizle(gv.vt, ILK); }, u"Bu personel raporu daha önce onaylanmıştır."_s);
    // Another digest is another file, however alike.
    EXPECT_NE(onizle(gv.vt, rapor(ILK.kayitlar, u"a2"_s)).aktarim_id, o.aktarim_id);
}

TEST(PersonelAktarimi, RapordaOlmayanPasifeAlinir_GeriGelenEtkinlesir_SayilarDogru)
{
    SemaliVeritabani gv;
    personel_onayla(gv.vt, onizle(gv.vt, ILK).aktarim_id);
    // This person never came from a report. That does not protect the row: confirming a report
    // that lacks the name makes it passive as well.
    const qint64 elle = gv.vt.baglan([](veri::Baglanti& b) {
        b.calistir(u"INSERT INTO personel (ad, ad_anahtari, brans) VALUES ('Elle Eklenen', 'elle eklenen', 'Tarih')"_s);
        return b.son_eklenen_id();
    });

    // Ayşe Kaya is missing, Can Öz changed branch, a newcomer arrives; names differing only
    // in case and blanks are the same person.
    const PersonelRaporu ikinci =
        rapor({kisi(u"ALİ  VELİ"_s, u"Matematik"_s), kisi(u"Can Öz"_s, u"Biyoloji"_s), kisi(u"Deniz Ay"_s, u"Müzik"_s)},
              u"b1"_s);
    const AktarimOzeti o = onizle(gv.vt, ikinci);
    // Ali Veli counts as unchanged because only case and blanks differ, but confirmation still
    // stores the new spelling, as the table check below shows.
    EXPECT_EQ(eylemler(o), (QStringList{u"degismedi"_s, u"guncellenecek"_s, u"eklenecek"_s}));
    // Deniz Ay is added, Can Öz is updated and Ali Veli is unchanged. The two leaving are Ayşe
    // Kaya and the person entered by hand.
    EXPECT_EQ(sayilar(o), (Sayilar{1, 1, 1, 2}));
    EXPECT_EQ(sayilar(personel_onayla(gv.vt, o.aktarim_id)), (Sayilar{1, 1, 1, 2}));
    // Rows come in id order, so the person entered by hand stands before Deniz Ay, who was
    // inserted at confirmation. Missing people keep their rows and only lose the active flag.
    EXPECT_EQ(personel_tablosu(gv.vt), (QList<QStringList>{{u"ALİ  VELİ"_s, u"Matematik"_s, QString(), u"1"_s},
                                                           {u"Ayşe Kaya"_s, u"Fizik"_s, QString(), u"0"_s},
                                                           {u"Can Öz"_s, u"Biyoloji"_s, QString(), u"1"_s},
                                                           {u"Elle Eklenen"_s, u"Tarih"_s, QString(), u"0"_s},
                                                           {u"Deniz Ay"_s, u"Müzik"_s, QString(), u"1"_s}}));
    EXPECT_EQ(hizmet::test::denetimler(gv.vt).last().ayrinti, u"+1 ~1 -2"_s);

    // Listed again, the passive teacher is an update and becomes active under the same id.
    const qint64 ayse = sayi(gv.vt, u"SELECT id FROM personel WHERE ad = 'Ayşe Kaya'"_s);
    const AktarimOzeti ucuncu = onizle(gv.vt, rapor(ILK.kayitlar, u"c1"_s));
    // Ayşe Kaya is an update because she was passive, Can Öz because his branch goes back to
    // Kimya.
    EXPECT_EQ(eylemler(ucuncu), (QStringList{u"degismedi"_s, u"guncellenecek"_s, u"guncellenecek"_s}));
    // Only Deniz Ay leaves. The person entered by hand is missing too, but is already passive and
    // so is not counted a second time.
    EXPECT_EQ(ucuncu.cikan, 1);
    personel_onayla(gv.vt, ucuncu.aktarim_id);
    EXPECT_EQ(sayi(gv.vt, u"SELECT aktif_mi FROM personel WHERE id = %1"_s.arg(ayse)), 1);
    EXPECT_EQ(sayi(gv.vt, u"SELECT aktif_mi FROM personel WHERE id = %1"_s.arg(elle)), 0);
    EXPECT_TRUE(gv.vt.denetim_izi_saglam_mi());
}

TEST(PersonelAktarimi, OnizlemedenSonraElleEklenen_GuncellenirAmaSayilmaz)
{
    SemaliVeritabani gv;
    const AktarimOzeti o = onizle(gv.vt, ILK);
    // This row appears between preview and confirmation, with the key of a person the preview had
    // marked as new.
    const qint64 elle = gv.vt.baglan([](veri::Baglanti& b) {
        b.calistir(u"INSERT INTO personel (ad, ad_anahtari, brans) VALUES ('Can Öz', 'can öz', 'Tarih')"_s);
        return b.son_eklenen_id();
    });
    // Confirmation looks the people up again instead of trusting the staged action, so Can Öz is
    // updated rather than inserted twice. He is counted neither as added nor as updated, which
    // gives 2 added although the table ends up with 3 people.
    EXPECT_EQ(sayilar(personel_onayla(gv.vt, o.aktarim_id)), (Sayilar{2, 0, 0, 0}));
    EXPECT_EQ(sayi(gv.vt, u"SELECT count(*) FROM personel"_s), 3);
    // The row entered by hand is now linked to the import, which shows that the update reached it.
    EXPECT_EQ(sayi(gv.vt, u"SELECT kaynak_aktarim_id FROM personel WHERE id = %1"_s.arg(elle)), o.aktarim_id);
}

TEST(PersonelAktarimi, AyniAdFarkliSicil_IkiKisi_SicilleEslesir)
{
    SemaliVeritabani gv;
    // First a report without register numbers: one Ali Kaya.
    personel_onayla(gv.vt, onizle(gv.vt, rapor({kisi(u"Ali Kaya"_s, u"Matematik"_s)}, u"d1"_s)).aktarim_id);

    // Then one with numbers and two Ali Kaya: the stored one takes a number, the other is new.
    const PersonelRaporu iki =
        rapor({kisi(u"Ali Kaya"_s, u"Fizik"_s, u"202"_s), kisi(u"Ali Kaya"_s, u"Matematik"_s, u"101"_s)}, u"d2"_s);
    const AktarimOzeti o = onizle(gv.vt, iki);
    // The first row takes the stored person who has no number yet, so that person becomes 202 with
    // branch Fizik. The second row is new, even though its branch is the one the stored person
    // had: the branch plays no part in matching.
    EXPECT_EQ(eylemler(o), (QStringList{u"guncellenecek"_s, u"eklenecek"_s}));
    personel_onayla(gv.vt, o.aktarim_id);
    EXPECT_EQ(personel_tablosu(gv.vt), (QList<QStringList>{{u"Ali Kaya"_s, u"Fizik"_s, u"202"_s, u"1"_s},
                                                           {u"Ali Kaya"_s, u"Matematik"_s, u"101"_s, u"1"_s}}));

    // Rows in another order, and one of them dropping out: the numbers decide who is who.
    const AktarimOzeti uc =
        onizle(gv.vt, rapor({kisi(u"Ali Kaya"_s, u"Matematik"_s, u"101"_s), kisi(u"Ali Kaya"_s, u"Fizik"_s, u"202"_s)},
                            u"d3"_s));
    // Swapping the rows changes nothing, because a row with a number finds its person by that
    // number before the name matters.
    EXPECT_EQ(sayilar(uc), (Sayilar{0, 0, 2, 0}));
    const AktarimOzeti dort = onizle(
        gv.vt, rapor({kisi(u"Ali Kaya"_s, u"Fizik"_s, u"202"_s), kisi(u"Ali  Kaya"_s, u"Kimya"_s, u"303"_s)}, u"d4"_s));
    // Number 303 is new, so this row is a new person despite the shared name. It must not take
    // over the record of 101, who is missing from the report and leaves.
    EXPECT_EQ(eylemler(dort), (QStringList{u"degismedi"_s, u"eklenecek"_s}));
    EXPECT_EQ(dort.cikan, 1);
    personel_onayla(gv.vt, dort.aktarim_id);
    // Index 1 is the person with id 2, who turns passive but keeps branch and number.
    EXPECT_EQ(personel_tablosu(gv.vt)[1], (QStringList{u"Ali Kaya"_s, u"Matematik"_s, u"101"_s, u"0"_s}));

    // The passive person with id 2 is not in the list. The remaining two still count as namesakes,
    // since the double blank is ignored in the comparison, so both show their branch.
    EXPECT_EQ(personel_gorunen_adlari(personelleri_getir(gv.vt)),
              (std::map<int, QString>{{1, u"Ali Kaya (Fizik)"_s}, {3, u"Ali  Kaya (Kimya)"_s}}));
}

TEST(PersonelAktarimi, OnayHatalari_HicbirSeyYazilmaz)
{
    SemaliVeritabani gv;
    // Two imports are written by hand: id 7 is of another kind, and the second is a staff import
    // without staged rows. The id returned is that of the second.
    const qint64 bos = gv.vt.baglan([](veri::Baglanti& b) {
        b.calistir(u"INSERT INTO ice_aktarim (id, tur, dosya_adi, sha256, olusturuldu_at) "
                   u"VALUES (7, 'sorumluluk', 's.xlsx', 'x', 'z')"_s);
        b.calistir(u"INSERT INTO ice_aktarim (tur, dosya_adi, sha256, olusturuldu_at) "
                   u"VALUES ('personel', 'p.xlsx', 'y', 'z')"_s);
        return b.son_eklenen_id();
    });
    reddedilir(
        gv.vt, [&] { personel_onayla(gv.vt, 99); }, u"Personel içe aktarımı bulunamadı."_s);
    // Import 7 exists, but its kind is not "personel", so it is reported as not found, just like
    // the unknown id 99.
    reddedilir(
        gv.vt, [&] { personel_onayla(gv.vt, 7); }, u"Personel içe aktarımı bulunamadı."_s);
    reddedilir(
        gv.vt, [&] { personel_onayla(gv.vt, bos); }, u"Onaylanacak satır yok."_s);
}

TEST(PersonelAktarimi, OnizlemeYaridaKalirsa_AktarimSatiriDahilHicbirSeyKalmaz)
{
    SemaliVeritabani gv;
    // Two records claiming one file row: the second staging row breaks the row key.
    PersonelRaporu bozuk = rapor({kisi(u"Ali Veli"_s, u"Matematik"_s), kisi(u"Can Öz"_s, u"Kimya"_s)}, u"e1"_s);
    // rapor numbered the two rows 4 and 5; now both are 4.
    bozuk.kayitlar[1].satir_no = bozuk.kayitlar[0].satir_no;
    const auto once = hizmet::test::tum_satirlar(gv.vt);
    EXPECT_THROW(onizle(gv.vt, bozuk), veri::VeritabaniHatasi);
    // The import row and the first staged row must disappear along with the failed one, so the
    // whole preview has to run in one transaction.
    EXPECT_EQ(hizmet::test::tum_satirlar(gv.vt), once);
}
