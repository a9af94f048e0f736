#pragma once

// Repairing a plan when a teacher or a hall drops out after it was made: only the duties and
// sessions that the loss breaks change, everything else stays as it was. A draft is repaired in
// memory and comes back as one edited plan; a final plan takes approved assignee changes and
// hall changes only, written at once.

#include "cekirdek/modeller.h"
#include "veri/hizmet/duzenleme.h"
#include "veri/hizmet/plan.h"
#include "veri/veritabani.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace hizmet {

/// Days (optionally hours of each day) at which a person cannot take the duties given to them.
struct GorevliYoklugu {
    int personel_kimligi = 0;
    QDate bas_tarih{};
    QDate bit_tarih{};
    std::optional<QTime> bas_saat{};
    std::optional<QTime> bit_saat{};
    /// Written into the availability record and the change records ("izinli", "raporlu").
    QString gerekce{};
};

/// The proposed replacement of one duty of the absent person.
struct YedekOnerisi {
    QString oturum_anahtari{};
    cekirdek::GorevRolu rol = cekirdek::GorevRolu::KOMISYON_UYESI;
    int eski_kimlik = 0;
    /// Absent when nobody can take the duty.
    std::optional<int> yeni_kimlik{};
    /// Why this person was chosen, or why nobody could be.
    QString neden{};
    /// The eligible people the user may choose instead, best first.
    QList<GorevliAdayi> adaylar{};
};

/// The replacement the user settled on for one duty.
struct YedekSecimi {
    QString oturum_anahtari{};
    int eski_kimlik = 0;
    int yeni_kimlik = 0;
};

/// A repaired draft: the edited plan when the repair was kept, the given plan otherwise.
struct DuzeltilmisPlan {
    TasimaSonucu sonuc{};
    cekirdek::Plan plan{};
};

/// Every duty of the person in the plan that the absence covers, in plan order, each with the
/// eligible person who keeps the spread of duty counts smallest. No two replacements give one
/// person two duties at the same time. Writes nothing.
QList<YedekOnerisi> yedek_gorevlileri_oner(const veri::Veritabani& vt, const cekirdek::Plan& plan,
                                           const GorevliYoklugu& yokluk);
/// Records the absence and replaces the chosen duties of a draft in one edit; the given plan is
/// not changed. New blockers keep the plan and record nothing.
DuzeltilmisPlan yedekleri_uygula(const veri::Veritabani& vt, const cekirdek::Plan& plan, const GorevliYoklugu& yokluk,
                                 const QList<YedekSecimi>& secimler, const KisiselSinirlar& kisisel_sinirlar = {});
/// The same on a final plan: the absence and every change are written in one transaction, the
/// changes under one approval number with the absence's reason, as approved changes are.
TasimaSonucu kesin_planda_yedekleri_uygula(const veri::Veritabani& vt, qint64 plan_id, const GorevliYoklugu& yokluk,
                                           const QList<YedekSecimi>& secimler, const QString& onay_no);

/// A hall that cannot be used from one day to another.
struct SalonKaybi {
    int salon_kimligi = 0;
    QDate bas_tarih{};
    QDate bit_tarih{};
};

/// What became of one session of the lost hall.
struct SalonDuzeltmesi {
    enum class Tur { SALON_DEGISTI, TASINDI, KALAMADI };
    QString oturum_anahtari{};
    Tur tur = Tur::KALAMADI;
    QList<int> yeni_salonlar{};
    QDate yeni_tarih{};
    QTime yeni_saat{};
    /// For the list: what was done, or why the session could not be kept.
    QString aciklama{};
};

/// A plan repaired after a hall loss, with what became of each session of that hall.
struct SalonKaybiSonucu {
    DuzeltilmisPlan duzeltme{};
    QList<SalonDuzeltmesi> oturumlar{};
};

/// Seats the sessions of the lost hall in the smallest free hall of the same time, or, where none
/// is large enough and the session is not locked, over several free halls of that time, each
/// with a proctor. A session that still does not fit moves to the nearest time at which it fits
/// with no new blocker: alone where some time allows it, otherwise with one unlocked session in
/// its way moved to that session's nearest such time (both are listed). The given plan is not
/// changed.
SalonKaybiSonucu salon_kaybini_duzelt(const veri::Veritabani& vt, const cekirdek::Plan& plan, const SalonKaybi& kayip,
                                      const KisiselSinirlar& kisisel_sinirlar = {});
/// The same on a final plan, where sessions never move and keep their number of halls: writes
/// the hall changes that are possible under the approval number and reports the sessions that
/// could not be kept.
SalonKaybiSonucu kesin_planda_salon_kaybini_duzelt(const veri::Veritabani& vt, qint64 plan_id, const SalonKaybi& kayip,
                                                   const QString& onay_no, const QString& gerekce);

} // namespace hizmet
