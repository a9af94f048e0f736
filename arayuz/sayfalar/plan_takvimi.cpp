/*
 * Turns a plan into a calendar widget and carries later edits over to it. The grid's days and
 * start times are derived in one place for both the first build and the refresh. A refresh can
 * therefore compare the grid the plan needs now with the one the widget holds. Single cards are
 * swapped only while the two agree; otherwise the caller has to build a new calendar.
 */
#include "arayuz/sayfalar/plan_takvimi.h"

#include "arayuz/sayfalar/plan_kartlari.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/hizmet.h"

#include <algorithm>

namespace arayuz::sayfalar {

namespace {

/// Sorted without repeats.
template <typename T>
QList<T> sirali_birlesim(QList<T> liste)
{
    // Sorting has to come first, because std::unique drops only neighbouring repeats: 09:00,
    // 13:00, 09:00 becomes 09:00, 13:00.
    std::sort(liste.begin(), liste.end());
    liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
    return liste;
}

/// The calendar's days and slot times: the window's days and the plan's slots, with any day
/// or start a session was moved to outside them.
std::pair<QList<QDate>, QList<QTime>> izgara(const cekirdek::Plan& plan, const cekirdek::Pencere& aralik)
{
    QList<QDate> gunler = cekirdek::gunleri_listele(aralik.first, aralik.second, plan.parametreler.hafta_sonu_kullan);
    QList<QTime> saatler = plan.parametreler.slot_saatleri;
    // Sessions already on the grid add repeats that the union removes. With slots 09:00 and 13:00,
    // a session moved to 10:30 gives the rows 09:00, 10:30, 13:00.
    for (const cekirdek::Oturum& o : plan.oturumlar) {
        gunler.append(o.tarih);
        saatler.append(o.saat);
    }
    return {sirali_birlesim(gunler), sirali_birlesim(saatler)};
}

} // namespace

SurukleBirakTakvim* plan_takvimi_kur(const veri::Veritabani& vt, const cekirdek::Plan& plan,
                                     const cekirdek::Pencere& aralik, SurukleBirakTakvim::Birakinca birakinca,
                                     SurukleBirakTakvim::Secilince secilince)
{
    const QList<hizmet::TatilGunu> tatiller =
        penceredeki_tatiller(hizmet::tatil_listesi(vt), aralik, plan.parametreler.hafta_sonu_kullan);
    const auto [gunler, saatler] = izgara(plan, aralik);
    const QHash<int, QString> salonlar = aktif_salon_adlari(vt);
    QList<KartKaydi> kartlar;
    kartlar.reserve(plan.oturumlar.size());
    for (const cekirdek::Oturum& o : plan.oturumlar)
        kartlar.append(kart_bilgisi(o, salonlar, saatler));

    // The widget gets no parent here, so the caller has to give it one or delete it.
    auto* takvim = new SurukleBirakTakvim(gunler, saatler, kartlar, std::move(birakinca), std::move(secilince));
    for (const hizmet::TatilGunu& t : tatiller)
        takvim->tatil_isaretle(t.tarih, t.aciklama);
    return takvim;
}

bool kartlari_tazele(SurukleBirakTakvim& takvim, const veri::Veritabani& vt, const cekirdek::Plan& plan,
                     const cekirdek::Pencere& aralik, const QStringList& anahtarlar)
{
    // The grid can shrink as well as grow: moving the last session off an extra day removes that
    // day, which also ends here.
    if (izgara(plan, aralik) != std::pair(takvim.gunler(), takvim.saatler()))
        return false;
    const QHash<int, QString> salonlar = aktif_salon_adlari(vt);
    QList<KartKaydi> kartlar;
    for (const QString& anahtar : anahtarlar) {
        // A key the plan no longer holds is skipped, so no card is built for it.
        if (const cekirdek::Oturum* o = plan.oturum_bul(anahtar))
            kartlar.append(kart_bilgisi(*o, salonlar, takvim.saatler()));
    }
    takvim.kartlari_degistir(kartlar);
    return true;
}

} // namespace arayuz::sayfalar
