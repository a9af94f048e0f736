/*
 * Manages staff by hand: new people are added or deleted ones revived, their active flag is
 * switched, they are soft-deleted, and the staff page gets its list. Each write runs inside one
 * baglan call and first passes its checks, so a refusal is thrown as HizmetHatasi before anything
 * is written. Adding goes through a cleaned copy of the input and also feeds the branch pool,
 * while switching and deleting first confirm that the person is live. The list joins the duties of
 * the year, counted in memory, with one query over the live staff.
 */
#include "veri/hizmet/personel_yonetimi.h"

#include "cekirdek/metin.h"
#include "veri/hizmet/gorev.h"
#include "veri/hizmet/ortak.h"
#include "veri/hizmet/personel_aktarimi.h"
#include "veri/hizmet/silme.h"

#include <QStringList>

#include <map>

using namespace Qt::StringLiterals;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

namespace {

// The types the staff report reader gives a person.
const QStringList PERSONEL_TIPLERI = {u"diger"_s, u"kadrolu"_s, u"ucretli"_s, u"yonetici"_s, u"sozlesmeli"_s};

// Only name, branch and title are simplified, and they are tested after that, so input made up of
// spaces counts as empty. Employment status passes through unchanged and may be empty.
PersonelGirdisi denetlenmis_girdi(const PersonelGirdisi& girdi)
{
    PersonelGirdisi sade = girdi;
    sade.ad = cekirdek::sadelestir(girdi.ad);
    sade.brans = cekirdek::sadelestir(girdi.brans);
    sade.unvan = cekirdek::sadelestir(girdi.unvan);
    if (sade.ad.isEmpty() || sade.brans.isEmpty() || sade.unvan.isEmpty())
        throw HizmetHatasi(u"Ad, branş ve görev alanları zorunludur."_s);
    // The type is compared exactly as given, so a different letter case or a stray space is
    // refused.
    if (!PERSONEL_TIPLERI.contains(girdi.personel_tipi))
        throw HizmetHatasi(u"Geçersiz personel tipi."_s);
    return sade;
}

// The name of the live person, or the refusal every operation on a missing person gives.
QString canli_personel_adi(Baglanti& b, qint64 kimlik)
{
    const auto ad = b.tek_deger(u"SELECT ad FROM v_personel WHERE id = ?"_s, {kimlik}).secimli_metin();
    if (!ad)
        throw HizmetHatasi(u"Personel bulunamadı."_s);
    return *ad;
}

} // namespace

// The name key decides between three outcomes: a live match is refused, a deleted match is
// revived, and no match inserts a new row. The live check has to come first, because reviving
// beside a live namesake would leave two live people with one key.
qint64 personel_ekle(const Veritabani& vt, const PersonelGirdisi& girdi)
{
    const PersonelGirdisi p = denetlenmis_girdi(girdi);
    const QString anahtar = cekirdek::esitle(p.ad);
    return vt.baglan([&](Baglanti& b) {
        if (b.tek_deger(u"SELECT count(*) FROM v_personel WHERE ad_anahtari = ?"_s, {anahtar}).tamsayi() > 0)
            throw HizmetHatasi(u"'%1' zaten kayıtlı. Aynı adlı ikinci kişi ayırt edilemez."_s.arg(p.ad));
        // Reads the table itself, since the live view does not show deleted people. If several
        // deleted rows share the key, the highest id wins: of 4 and 9, row 9 is revived.
        const auto silinen = b.tek_deger(u"SELECT id FROM personel WHERE ad_anahtari = ? AND silindi_mi = 1 "
                                         u"ORDER BY id DESC LIMIT 1"_s,
                                         {anahtar})
                                 .secimli_tamsayi();
        qint64 kimlik = 0;
        if (silinen) {
            // Reviving keeps the id, so the person's history and import reference stay linked.
            kimlik = *silinen;
            // The name key is not written because the row was found by it; the spelling of the
            // name may still change.
            b.calistir(u"UPDATE personel SET ad = ?, brans = ?, unvan = ?, personel_tipi = ?, kadro_durumu = ?, "
                       u"aktif_mi = 1, silindi_mi = 0 WHERE id = ?"_s,
                       {p.ad, p.brans, p.unvan, p.personel_tipi, p.kadro_durumu, kimlik});
        } else {
            b.calistir(u"INSERT INTO personel (ad, ad_anahtari, brans, unvan, personel_tipi, kadro_durumu) "
                       u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                       {p.ad, anahtar, p.brans, p.unvan, p.personel_tipi, p.kadro_durumu});
            // Must be read before the branch and audit writes below, whose own inserts could
            // replace the last inserted id.
            kimlik = b.son_eklenen_id();
        }
        brans_kaydet(b, p.brans, u"manuel_ilce_mem"_s, veri::simdi());
        Veritabani::denetim_yaz(b, u"personel"_s, kimlik, u"elle_eklendi"_s);
        return kimlik;
    });
}

void personel_durumu_degistir(const Veritabani& vt, qint64 kimlik, bool aktif_mi)
{
    vt.baglan([&](Baglanti& b) {
        // Called for its refusal only; the returned name is not needed.
        canli_personel_adi(b, kimlik);
        b.calistir(u"UPDATE personel SET aktif_mi = ? WHERE id = ?"_s, {aktif_mi, kimlik});
        Veritabani::denetim_yaz(b, u"personel"_s, kimlik, aktif_mi ? u"etkinlestirildi"_s : u"pasife_alindi"_s);
    });
}

void personel_sil(const Veritabani& vt, qint64 kimlik)
{
    vt.baglan([&](Baglanti& b) {
        const QString ad = canli_personel_adi(b, kimlik);
        // Duties of any year count: a deleted person would leave a hole in last year's documents.
        const qint64 gorev_sayisi =
            b.tek_deger(u"SELECT count(*) FROM v_gorevlendirme WHERE personel_id = ?"_s, {kimlik}).tamsayi();
        if (gorev_sayisi > 0)
            throw HizmetHatasi(
                u"%1 için %2 sınav görevi kayıtlı; silinemez. Yeni görev almaması için pasife alın."_s.arg(
                    ad, QString::number(gorev_sayisi)));
        // Both flags change on deletion, and personel_ekle sets both back when it revives the
        // person.
        b.calistir(u"UPDATE personel SET aktif_mi = 0 WHERE id = ?"_s, {kimlik});
        silindi_isaretle(b, u"personel"_s, kimlik);
    });
}

QList<PersonelSatiri> personel_ayrintili_liste(const Veritabani& vt)
{
    return vt.oku([](Baglanti& b) {
        std::map<int, int> gorevler;
        // Counted in one pass, so the loop below needs no duty query per person.
        for (const ic::GorevKaydi& g : ic::yilin_gorevleri(b))
            ++gorevler[g.personel_kimligi];

        QList<PersonelSatiri> liste;
        for (const veri::Satir& s :
             b.satirlar(u"SELECT p.id, p.ad, p.unvan, p.brans, p.kadro_durumu, p.aktif_mi, "
                        u"p.kaynak_aktarim_id IS NOT NULL AS aktarimdan, "
                        u"(SELECT count(*) FROM v_personel_musaitlik m WHERE m.personel_id = p.id) AS musaitlik "
                        u"FROM v_personel p ORDER BY p.aktif_mi DESC, p.ad, p.id"_s)) {
            const int kimlik = static_cast<int>(s.tamsayi(u"id"));
            const auto gorev = gorevler.find(kimlik);
            // Someone without duties has no entry in the map and gets 0.
            liste.append({kimlik, s.metin(u"ad"), s.metin(u"unvan"), s.metin(u"brans"), s.metin(u"kadro_durumu"),
                          s.bayrak(u"aktif_mi"), s.bayrak(u"aktarimdan") ? u"e-Okul raporu"_s : u"elle eklendi"_s,
                          gorev == gorevler.end() ? 0 : gorev->second, static_cast<int>(s.tamsayi(u"musaitlik"))});
        }
        return liste;
    });
}

} // namespace hizmet
