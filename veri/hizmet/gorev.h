#pragma once

// Duties that staff already hold in the school year's valid plans: the starting counts of the
// planner, the earlier duties of validation and the duty counter report with its unpaid duties.

#include "cekirdek/dogrulama.h"
#include "cekirdek/gorevlendirme.h"
#include "cekirdek/modeller.h"
#include "veri/hizmet/plan_kayitlari.h"
#include "veri/veritabani.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>

namespace hizmet {

/// A plan of a school year named by its window code and kind.
using PlanAnahtari = EtkinPlanlar::key_type;

/// Commission and proctor duties of one person, in that order.
using RolSayilari = std::pair<int, int>;

/// One person's duties in the current school year, as the duty counter report shows them.
struct GorevOzeti {
    int kimlik = 0;
    /// "#{id}" for a person no longer in the live staff list; branch and title are then empty.
    QString ad{};
    QString brans{};
    QString unvan{};
    /// Window code to its counts; a window's single-course plan adds to the window's counts.
    std::map<QString, RolSayilari> pencereler{};
    int komisyon = 0;
    int gozcu = 0;
    int toplam = 0;
    /// Duties beyond the yearly pay limit, per role.
    int ucretsiz_komisyon = 0;
    int ucretsiz_gozcu = 0;
    bool asildi_mi = false;
    /// False for administrators, whose duties are never paid.
    bool ucretlendirilebilir = true;

    bool operator==(const GorevOzeti&) const = default;
};

/// The duties of the current year's valid plans except the plan `haric` (the one being
/// produced or edited), by session date and then assignment.
QList<cekirdek::OncekiGorev> onceki_gorev_kayitlari(const veri::Veritabani& vt,
                                                    const std::optional<PlanAnahtari>& haric = std::nullopt);
/// The same duties counted per person: the planner's starting counts.
cekirdek::GorevSayaci::Baslangic onceki_gorev_sayaclari(const veri::Veritabani& vt,
                                                        const std::optional<PlanAnahtari>& haric = std::nullopt);
/// Every person with a duty in the current year's valid plans, in Turkish order of names.
QList<GorevOzeti> gorev_havuzu_ozeti(const veri::Veritabani& vt);
/// Names of the windows whose valid plan is still a draft ("Şubat", "Haziran (tek ders)").
QStringList taslak_pencereler(const veri::Veritabani& vt);

namespace ic {

/// One duty with the window of its plan.
struct GorevKaydi {
    int personel_kimligi = 0;
    cekirdek::GorevRolu rol = cekirdek::GorevRolu::KOMISYON_UYESI;
    QDate tarih{};
    QString pencere_kodu{};
};

/// The live assignments of the live sessions of the plans, by session date and then
/// assignment id; empty for no plan.
QList<GorevKaydi> gorev_kayitlari(veri::Baglanti& b, const QList<qint64>& plan_kimlikleri);
/// The duties of the current year's valid plans except the plan `haric`.
QList<GorevKaydi> yilin_gorevleri(veri::Baglanti& b, const std::optional<PlanAnahtari>& haric = std::nullopt);
/// Duties counted per person and role.
cekirdek::GorevSayaci::Baslangic sayaclara_cevir(const QList<cekirdek::OncekiGorev>& gorevler);

} // namespace ic

} // namespace hizmet
