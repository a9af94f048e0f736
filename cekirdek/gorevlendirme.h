#pragma once

// Duty assignment of one exam session: the two-teacher commission and one proctor per hall,
// chosen so that every teacher's yearly duty count stays balanced. Used by the planner once
// the sessions have their places and halls.

#include "cekirdek/modeller.h"
#include "cekirdek/talep.h"
#include "cekirdek/yerlesim.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

namespace cekirdek {

/// Reason recorded when an administrator has to take a duty.
extern const QString YONETICI_GEREKCESI;

/// Duty counter of one planning run: commission and proctor duties per staff id, starting
/// from the counts of the school year's other valid plans.
class GorevSayaci {
public:
    /// Staff id -> (commission count, proctor count).
    using Baslangic = QHash<int, std::pair<int, int>>;

    /// A counter that starts from the given counts; unseen ids start at 0.
    static GorevSayaci baslangicla(const Baslangic& sayaclar);

    /// Both roles together.
    int toplam(int kimlik) const;
    int rol_sayisi(int kimlik, GorevRolu rol) const;
    void ekle(int kimlik, GorevRolu rol);

private:
    QHash<int, std::array<int, 2>> sayilar_;
};

namespace ic {

/// A staff member who may take duty, with what the choice of candidates reads of him
/// worked out once per planning run.
struct Aday {
    Personel kisi;
    /// Equality key of the branch.
    QString brans_anahtari;
    bool yonetici_mi = false;
};

/// Candidates of the given staff, in the given order.
QList<Aday> adaylar(const QList<Personel>& personel);

/// Candidates ordered for a role: preferred ones first, then non-administrators before
/// administrators, then fewer duties in that role, fewer duties in all, lower staff id.
QList<Aday> aday_sirala(const QList<Aday>& adaylar, GorevRolu rol, const GorevSayaci& sayac,
                        const QList<int>& tercih = {});

/// Session key: first 16 hex digits of SHA-256 over "unit key|kind".
QString oturum_anahtari(const QString& birim_anahtari, OturumTuru tur);

/// A session assigned after this one at the same place, or at a later place this one still
/// runs into: its field set (branch signature) and its label ('11 Kimya'), which names it in a
/// reason.
struct SonrakiOturum {
    QStringList alan;
    QString etiket;
    /// At a later place: the candidates still free there (at the same place they are this
    /// session's own).
    std::optional<QList<Aday>> havuz{};
    /// The later place, or -1 at the same place.
    int yer = -1;
};

/// Assignments of one session, commission first and then the proctors in hall order, and the
/// notes the choice left for the user.
struct GorevlendirmeSonucu {
    QList<Gorevlendirme> gorevler;
    QStringList notlar;
};

/// Chooses the commission and proctors of a session among the candidates (those free at its
/// place, in id order) and counts their duties. The practical session of a two-stage course
/// passes its written session's commission and proctors as preferences. `sonrakiler` are the
/// sessions assigned after this one at the same place or at the later places it runs into: a
/// choice that would leave one of them without a free field teacher is passed over while
/// another candidate remains. Raises PlanlamaBasarisiz when no field
/// teacher, no second member or too few proctors remain.
GorevlendirmeSonucu gorevlendir(const Oturum& oturum, const SinavBirimi& birim, const QList<Aday>& adaylar,
                                GorevSayaci& sayac, const QList<int>& tercih_komisyon, const QList<int>& tercih_gozcu,
                                bool gozcu_farkli_brans, const QList<SonrakiOturum>& sonrakiler = {});

/// Phase 3 of planning: builds every placed unit's sessions into `plan`, place by place in day
/// and slot order, with their halls (largest first), commissions and proctors, and appends the
/// choices' notes to `notlar`. `uygun_personel` are the staff who may take duty, in id order;
/// `baslangic` the duty counts of the school year's other plans.
void oturumlari_gorevlendir(const QList<SinavBirimi>& birimler, const PlanParametreleri& parametreler,
                            const YerlesimSonucu& yerlesim, const QList<Personel>& uygun_personel,
                            const QList<Salon>& salonlar, const GorevSayaci::Baslangic& baslangic,
                            bool gozcu_farkli_brans, Plan& plan, QStringList& notlar);

} // namespace ic

} // namespace cekirdek
