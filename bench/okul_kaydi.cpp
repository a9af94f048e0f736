/*
 * Feeds the in-memory school to the service layer in a fixed order: branches, then staff and
 * halls, then the report. Course settings come last because the course rows they attach to are
 * listed from the database after the report is confirmed.
 */
#include "okul_kaydi.h"

#include "olcum_ortak.h"

#include "veri/hizmet/hizmet.h"
#include "veri/hizmet/sorumluluk_aktarimi.h"
#include "veri/rapor_okuma.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace olcum {

void okulu_kaydet(const veri::Veritabani& vt, const Okul& okul)
{
    hizmet::ayarlari_kaydet(vt, okul_ayarlari());
    // Teachers and courses share branches, so the set passes each name on once.
    QSet<QString> branslar;
    for (const cekirdek::Personel& p : okul.personel)
        branslar.insert(p.brans);
    for (const cekirdek::DersAyari& d : okul.ders_ayarlari)
        branslar.insert(d.brans);
    for (const QString& brans : std::as_const(branslar))
        if (!brans.isEmpty())
            hizmet::brans_havuzu_ekle(vt, brans);
    for (const cekirdek::Personel& p : okul.personel) {
        try {
            hizmet::personel_ekle(vt, {p.ad, p.brans, p.unvan});
        } catch (const hizmet::HizmetHatasi&) {
            // a generated name given twice: one of them is enough here
        }
    }
    for (const cekirdek::Salon& s : okul.salonlar)
        hizmet::salon_ekle(vt, s.ad, s.kapasite);
    veri::SorumlulukRaporu rapor;
    rapor.kayitlar = okul.kayitlar;
    // The records come from memory, not from a file, so the digest is a constant of 64 characters.
    rapor.dosya_ozeti = QString(64, u'a');
    hizmet::sorumluluk_onayla(vt, hizmet::sorumluluk_raporunu_onizle(vt, rapor, u"okul.xlsx"_s).aktarim_id);
    for (const hizmet::DersSatiri& ders : hizmet::dersleri_listele(vt)) {
        // A course name without settings yields a default DersAyari here.
        const cekirdek::DersAyari ayar = okul.ders_ayarlari.value(ders.ad);
        hizmet::ders_brans_esle(vt, ders.kimlik, ayar.brans, u"Ölçüm"_s);
        if (ayar.iki_asamali_mi)
            hizmet::ders_ozellik_guncelle(vt, ders.kimlik, {.iki_asamali_mi = true, .yabanci_dil_mi = false});
    }
}

} // namespace olcum
