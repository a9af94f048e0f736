#include "veri/hizmet/personel_aktarimi.h"

#include "cekirdek/metin.h"
#include "veri/hizmet/aktarim.h"
#include "veri/hizmet/personel.h"

#include <QFileInfo>

#include <optional>
#include <set>

using namespace Qt::StringLiterals;
using veri::Baglanti;
using veri::PersonelKaydi;
using veri::Veritabani;

namespace hizmet {

namespace {

const AktarimTuru PERSONEL_AKTARIMI = {
    u"personel"_s,
    u"personel_aktarim_satiri"_s,
    u"Bu personel raporu daha önce onaylanmıştır."_s,
    u"Personel içe aktarımı bulunamadı."_s,
};

// A live staff member as the import compares them.
struct KayitliPersonel {
    qint64 kimlik = 0;
    QString ad_anahtari{};
    QString kurum_sicil_no{};
    QString brans{};
    QString unvan{};
    QString personel_tipi{};
    QString kadro_durumu{};
    bool aktif_mi = true;
};

QList<KayitliPersonel> kayitli_personel(Baglanti& b)
{
    QList<KayitliPersonel> liste;
    for (const veri::Satir& s :
         b.satirlar(u"SELECT id, ad_anahtari, kurum_sicil_no, brans, unvan, personel_tipi, kadro_durumu, aktif_mi "
                    u"FROM v_personel ORDER BY id"_s))
        liste.append({s.tamsayi(u"id"), s.metin(u"ad_anahtari"), s.metin(u"kurum_sicil_no"), s.metin(u"brans"),
                      s.metin(u"unvan"), s.metin(u"personel_tipi"), s.metin(u"kadro_durumu"), s.bayrak(u"aktif_mi")});
    return liste;
}

// The stored person of each report row (an index into `kayitli`), or none for a new person.
// A row with a register number takes the person who has that number; failing that, and for a
// row without a number, a person of the same name key, the active ones and the oldest first.
// A row with a number never takes a person who has another number: two teachers of the same
// name whom the report tells apart by their numbers are two people. No person is taken twice.
QList<std::optional<qsizetype>> eslestir(const QList<KayitliPersonel>& kayitli, const QList<PersonelKaydi>& satirlar)
{
    QList<std::optional<qsizetype>> eslesme(satirlar.size());
    std::set<qsizetype> alinan;
    // Numbers first, so that a row matched by name cannot take the person a later row names
    // by number.
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const QString sicil = satirlar[i].kurum_sicil_no.trimmed();
        if (sicil.isEmpty())
            continue;
        for (qsizetype k = 0; k < kayitli.size(); ++k) {
            if (kayitli[k].kurum_sicil_no == sicil && !alinan.contains(k)) {
                eslesme[i] = k;
                alinan.insert(k);
                break;
            }
        }
    }
    for (int aktif = 1; aktif >= 0; --aktif) {
        for (qsizetype i = 0; i < satirlar.size(); ++i) {
            if (eslesme[i])
                continue;
            const QString anahtar = cekirdek::esitle(satirlar[i].ad);
            const bool sicilli = !satirlar[i].kurum_sicil_no.trimmed().isEmpty();
            for (qsizetype k = 0; k < kayitli.size(); ++k) {
                const KayitliPersonel& p = kayitli[k];
                if (p.aktif_mi == bool(aktif) && p.ad_anahtari == anahtar && !alinan.contains(k) &&
                    !(sicilli && !p.kurum_sicil_no.isEmpty())) {
                    eslesme[i] = k;
                    alinan.insert(k);
                    break;
                }
            }
        }
    }
    return eslesme;
}

QString eylem(const std::optional<KayitliPersonel>& p, const PersonelKaydi& k)
{
    if (!p)
        return EKLENECEK;
    const bool ayni = p->brans == k.brans && p->unvan == k.unvan && p->personel_tipi == k.personel_tipi &&
                      p->kadro_durumu == k.kadro_durumu && p->aktif_mi;
    return ayni ? DEGISMEDI : GUNCELLENECEK;
}

// Active people whom no report row matched: they drop out of the staff list.
QList<qint64> cikanlar(const QList<KayitliPersonel>& kayitli, const QList<std::optional<qsizetype>>& eslesme)
{
    std::set<qsizetype> eslesen;
    for (const auto& e : eslesme) {
        if (e)
            eslesen.insert(*e);
    }
    QList<qint64> liste;
    for (qsizetype k = 0; k < kayitli.size(); ++k) {
        if (kayitli[k].aktif_mi && !eslesen.contains(k))
            liste.append(kayitli[k].kimlik);
    }
    return liste;
}

// The confirmable staging rows of an import, in file order; `eylemler` receives their actions.
QList<PersonelKaydi> hazirlanan_satirlar(Baglanti& b, qint64 aktarim_id, QStringList& eylemler)
{
    onaylanabilir_mi(b, PERSONEL_AKTARIMI, aktarim_id);
    QList<PersonelKaydi> satirlar;
    for (const veri::Satir& s :
         b.satirlar(u"SELECT satir_no, ad, unvan, kadro_durumu, brans, personel_tipi, kurum_sicil_no, eylem "
                    u"FROM personel_aktarim_satiri WHERE ice_aktarim_id = ? ORDER BY satir_no"_s,
                    {aktarim_id})) {
        satirlar.append({static_cast<int>(s.tamsayi(u"satir_no")), s.metin(u"ad"), s.metin(u"unvan"),
                         s.metin(u"kadro_durumu"), s.metin(u"brans"), s.metin(u"personel_tipi"),
                         s.metin(u"kurum_sicil_no")});
        eylemler.append(s.metin(u"eylem"));
    }
    if (satirlar.isEmpty())
        throw HizmetHatasi(u"Onaylanacak satır yok."_s);
    return satirlar;
}

std::optional<QString> sicil_ya_da_bos(const QString& sicil)
{
    const QString sade = sicil.trimmed();
    return sade.isEmpty() ? std::nullopt : std::optional<QString>(sade);
}

} // namespace

AktarimOzeti personel_raporunu_onizle(const Veritabani& vt, const veri::PersonelRaporu& rapor, const QString& dosya_adi)
{
    return vt.baglan([&](Baglanti& b) {
        AktarimOzeti ozet;
        ozet.aktarim_id = aktarim_hazirla(b, PERSONEL_AKTARIMI, rapor.dosya_ozeti, dosya_adi);
        const QList<KayitliPersonel> kayitli = kayitli_personel(b);
        const auto eslesme = eslestir(kayitli, rapor.kayitlar);
        veri::Komut ekle =
            b.hazirla(u"INSERT INTO personel_aktarim_satiri (ice_aktarim_id, satir_no, ad, unvan, kadro_durumu, brans, "
                      u"personel_tipi, kurum_sicil_no, eylem) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        for (qsizetype i = 0; i < rapor.kayitlar.size(); ++i) {
            const PersonelKaydi& k = rapor.kayitlar[i];
            const QString e = eylem(eslesme[i] ? std::optional(kayitli[*eslesme[i]]) : std::nullopt, k);
            say(ozet, e);
            ekle.calistir({ozet.aktarim_id, k.satir_no, k.ad, k.unvan, k.kadro_durumu, k.brans, k.personel_tipi,
                           sicil_ya_da_bos(k.kurum_sicil_no), e});
            ozet.satirlar.append({k.ad, k.unvan, k.kadro_durumu, k.brans, e});
        }
        ozet.cikan = static_cast<int>(cikanlar(kayitli, eslesme).size());
        sayilari_yaz(b, ozet);
        return ozet;
    });
}

AktarimOzeti personel_onizle(const Veritabani& vt, const QString& yol)
{
    // The file is read before the transaction opens: a slow read holds no lock.
    const veri::PersonelRaporu rapor = veri::personel_raporu_oku(yol);
    return personel_raporunu_onizle(vt, rapor, QFileInfo(yol).fileName());
}

AktarimOzeti personel_onayla(const Veritabani& vt, qint64 aktarim_id)
{
    return vt.baglan([&](Baglanti& b) {
        QStringList eylemler;
        const QList<PersonelKaydi> satirlar = hazirlanan_satirlar(b, aktarim_id, eylemler);
        // One instant for every time stamp of the confirmation.
        const QString an = veri::simdi();
        const QList<KayitliPersonel> kayitli = kayitli_personel(b);
        const auto eslesme = eslestir(kayitli, satirlar);

        AktarimOzeti ozet;
        ozet.aktarim_id = aktarim_id;
        veri::Komut guncelle =
            b.hazirla(u"UPDATE personel SET ad = ?, ad_anahtari = ?, brans = ?, unvan = ?, personel_tipi = ?, "
                      u"kadro_durumu = ?, "
                      u"kurum_sicil_no = ?, aktif_mi = 1, kaynak_aktarim_id = ? WHERE id = ?"_s);
        veri::Komut ekle = b.hazirla(
            u"INSERT INTO personel (ad, ad_anahtari, brans, unvan, personel_tipi, kadro_durumu, kurum_sicil_no, "
            u"kaynak_aktarim_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s);
        for (qsizetype i = 0; i < satirlar.size(); ++i) {
            const PersonelKaydi& k = satirlar[i];
            veri::Degerler degerler = {k.ad,
                                       cekirdek::esitle(k.ad),
                                       k.brans,
                                       k.unvan,
                                       k.personel_tipi,
                                       k.kadro_durumu,
                                       sicil_ya_da_bos(k.kurum_sicil_no),
                                       aktarim_id};
            if (eslesme[i]) {
                degerler.append(kayitli[*eslesme[i]].kimlik);
                guncelle.calistir(degerler);
                // Someone added by hand since the preview was staged as new: updated, but
                // counted neither as added nor as updated.
                if (eylemler[i] != EKLENECEK)
                    say(ozet, eylemler[i]);
            } else {
                ekle.calistir(degerler);
                ++ozet.eklenen;
            }
            if (!cekirdek::sadelestir(k.brans).isEmpty())
                brans_kaydet(b, k.brans, u"personel_raporu"_s, an);
        }
        const QList<qint64> pasifler = cikanlar(kayitli, eslesme);
        for (const qint64 kimlik : pasifler)
            b.calistir(u"UPDATE personel SET aktif_mi = 0 WHERE id = ?"_s, {kimlik});
        ozet.cikan = static_cast<int>(pasifler.size());

        onaylandi_isaretle(b, aktarim_id, an);
        sayilari_yaz(b, ozet);
        Veritabani::denetim_yaz(b, u"ice_aktarim"_s, aktarim_id, u"personel_onaylandi"_s,
                                u"+%1 ~%2 -%3"_s.arg(ozet.eklenen).arg(ozet.guncellenen).arg(ozet.cikan));
        return ozet;
    });
}

} // namespace hizmet
