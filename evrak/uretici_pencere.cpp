// The documents of an exam window that come before any plan: the public application notice
// and the minutes of the marked students left out of the plan (OKY md.58/2-d).

#include "evrak/belge.h"
#include "evrak/uretici.h"
#include "evrak/uretici_ortak.h"

#include "cekirdek/takvim.h"
#include "veri/hizmet/hizmet.h"

using namespace Qt::StringLiterals;

namespace evrak {

using namespace ic;

namespace {

// Ends without a full stop because its two users continue it differently: the notice adds ". " and
// the privacy note, the minutes go on with " uyarınca".
const QString DAYANAK_58_2_D = u"Millî Eğitim Bakanlığı Ortaöğretim Kurumları Yönetmeliği'nin 58 inci maddesinin "
                               u"ikinci fıkrasının (d) bendi (Ek:RG-8/9/2023-32303)"_s;
// Compared with the `ozet` text of the student rows in `plan_disi_tutanagi`, so it must match the
// service's wording exactly. A different spelling there would bring the count of pending decisions
// to zero without any error.
const QString KARAR_BEKLIYOR = u"KARAR BEKLİYOR"_s;

// Returns the window's first and last day by value, so the result outlives the local map it was
// found in. An unknown code throws, which keeps a notice from being printed without real dates.
cekirdek::Pencere pencere_getir(const veri::Veritabani& vt, const QString& pencere_kodu)
{
    const cekirdek::Pencereler pencereler = hizmet::pencereleri_getir(vt);
    const auto pencere = pencereler.find(pencere_kodu);
    if (pencere == pencereler.end())
        throw hizmet::HizmetHatasi(u"Bilinmeyen sınav penceresi: %1"_s.arg(pencere_kodu));
    return pencere->second;
}

// Keeps the publication place in the minutes from being blank when none was recorded.
QString ya_da_cizgi(const QString& metin)
{
    return metin.isEmpty() ? u"—"_s : metin;
}

} // namespace

// The announcement and the window are both fetched before the `Belge` is built, so a missing
// announcement or an unknown window throws before anything is written to `hedef`.
QString basvuru_duyurusu(const veri::Veritabani& vt, const QString& pencere_kodu, const QString& hedef)
{
    const QString pencere_adi = cekirdek::pencere_adi(pencere_kodu);
    const std::optional<hizmet::Duyuru> duyuru = hizmet::duyuru_getir(vt, pencere_kodu);
    if (!duyuru)
        throw hizmet::HizmetHatasi(
            u"%1 penceresi için duyuru kaydedilmemiş; önce Başvuru adımından duyuruyu kaydedin."_s.arg(pencere_adi));
    const Kurum kurum = kurum_getir(vt);
    const auto [ilk, son] = pencere_getir(vt, pencere_kodu);
    const QString donem = u"%1 – %2"_s.arg(tr_tarih(ilk), tr_tarih(son));

    Belge b(kurum.antet, u"Sorumluluk Sınavı Başvuru Duyurusu"_s, pencere_alt_basligi(kurum, pencere_kodu));
    // The four values go into a single `arg` call, which fills all places in one pass; a percent
    // sign inside a value is therefore not taken for another placeholder.
    b.paragraf(u"%1 öğretim yılı %2 dönemi sorumluluk sınavları %3 – %4 tarihleri arasında yapılacaktır."_s.arg(
                   kurum.yil, pencere_adi, tr_tarih(ilk), tr_tarih(son)),
               {.sonra = 10});
    b.paragraf(u"Okulumuzdan mezun olamayan 12. sınıf öğrencileri ile devamsızlık tebligatı yapıldığı hâlde okula "
               u"veya sınavlara katılımları sağlanamayan öğrenciler, sorumluluk sınavına girmek istediklerini yazılı "
               u"olarak okul müdürlüğüne bildirmedikleri takdirde sınav planına dâhil EDİLMEZ."_s,
               {.kalin = true, .sonra = 10});
    // An empty publication place becomes a full phrase here, since the public reads it, while the
    // minutes show a dash for the same field.
    b.bilgi_satirlari({
        {u"Başvuru son günü"_s, tr_tarih(duyuru->basvuru_son_gunu)},
        {u"Başvuru şekli"_s, u"Okul müdürlüğüne yazılı dilekçe"_s},
        {u"Sınav dönemi"_s, donem},
        {u"Duyuru tarihi"_s, tr_tarih(duyuru->duyuru_tarihi)},
        {u"Yayım yeri"_s, duyuru->yayim_yeri.isEmpty() ? u"Okul müdürlüğünce belirlenir"_s : duyuru->yayim_yeri},
    });
    b.paragraf(u"Belirtilen son günden sonra yapılan başvurular, sınav tarihinden en az beş iş günü önce ulaşmış "
               u"olmak kaydıyla okul müdürünün onayıyla değerlendirilir. Diğer öğrencilerimizin başvuru yapmasına "
               u"gerek yoktur; onlar plana doğrudan alınır."_s,
               {.punto = 11, .sonra = 8});
    b.dayanak_notu(DAYANAK_58_2_D + u". "_s + KVKK_NOTU);
    b.makam_satiri(u"Okul Müdürlüğü"_s);
    return b.kaydet(hedef);
}

// Unlike the notice, the minutes can be produced without a recorded announcement: the document
// then carries a warning and leaves the announcement's details out. The student list does not
// depend on the announcement.
QString plan_disi_tutanagi(const veri::Veritabani& vt, const QString& pencere_kodu, const QString& hedef)
{
    const Kurum kurum = kurum_getir(vt);
    const std::optional<hizmet::Duyuru> duyuru = hizmet::duyuru_getir(vt, pencere_kodu);
    Belge b(kurum.antet, u"Başvuru Yapmayanların Plan Dışı Bırakılması Tutanağı"_s,
            pencere_alt_basligi(kurum, pencere_kodu));
    if (!duyuru)
        b.uyari(u"Bu pencere için başvuru duyurusu kaydedilmemiştir; tutanağın dayanağı eksiktir."_s);
    b.paragraf(u"%1 öğretim yılı %2 dönemi sorumluluk sınavı planı hazırlanırken, aşağıda kimlikleri yazılı "
               u"öğrencilerin yazılı başvurusu bulunmadığından plana dâhil edilmedikleri tespit edilmiştir."_s.arg(
                   kurum.yil, cekirdek::pencere_adi(pencere_kodu)),
               {.sonra = 10});
    // `duyuru` may be empty at this point, so the details are read under this check; the warning
    // above covers the other case.
    if (duyuru)
        b.bilgi_satirlari({
            {u"Duyuru tarihi"_s, tr_tarih(duyuru->duyuru_tarihi)},
            {u"Duyuru belge referansı"_s, duyuru->belge_referansi},
            {u"Yayım yeri"_s, ya_da_cizgi(duyuru->yayim_yeri)},
            {u"Başvuru son günü"_s, tr_tarih(duyuru->basvuru_son_gunu)},
        });
    const QList<hizmet::BasvuruSatiri> ogrenciler = hizmet::plan_disi_birakilanlar(vt, pencere_kodu);
    // With nobody left out, a plain sentence replaces the table, which would otherwise consist of
    // headings alone, and the total is skipped too.
    if (ogrenciler.isEmpty()) {
        b.paragraf(u"Bu dönemde plan dışı bırakılan öğrenci bulunmamaktadır."_s, {.sonra = 8});
    } else {
        QList<QVariantList> satirlar;
        qsizetype bekleyen = 0;
        for (const hizmet::BasvuruSatiri& o : ogrenciler) {
            satirlar.append({o.okul_no, o.ad_soyad, o.sube, o.grup, o.ozet});
            // The comparison adds 1 or 0, so this counts the rows whose decision is still open.
            // These students remain in the table and in the total.
            bekleyen += o.ozet == KARAR_BEKLIYOR;
        }
        b.tablo({u"Okul no"_s, u"Adı Soyadı"_s, u"Şube"_s, u"Grup"_s, u"Durum"_s}, satirlar, {12, 30, 10, 30, 18});
        // The second sentence describes a part of the first number, not an addition to it: 12
        // listed students with 3 open decisions read as 12 in total, 3 of them pending. With none
        // pending it is left out.
        QString toplam = u"Toplam %1 öğrenci plan dışında bırakılmıştır."_s.arg(ogrenciler.size());
        if (bekleyen > 0)
            toplam += u" Bunlardan %1 öğrencinin başvuru kararı henüz girilmemiştir (\"Karar bekliyor\"); plan "
                      u"üretilmeden önce bu kayıtların tamamlanması gerekir."_s.arg(bekleyen);
        b.paragraf(toplam, {.punto = 11, .sonra = 8});
    }
    b.dayanak_notu(DAYANAK_58_2_D +
                   u" uyarınca, yazılı başvurusu bulunmayan öğrenciler sorumluluk sınavı planına dâhil "
                   u"edilmemiştir. Bu belge okul içi kayıt niteliğindedir; ilan edilmez."_s);
    // The `true` asks for a second preparer's place, so these minutes have one signatory more than
    // the plan documents, which use the default.
    b.imza_blogu(imzacilar(kurum, true));
    return b.kaydet(hedef);
}

} // namespace evrak
