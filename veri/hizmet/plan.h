#pragma once

// The plan of an exam window from the stored data and back: the context that validation needs,
// the planner run that writes nothing, saving in one transaction, loading, finalising by the
// principal's approval and deleting drafts. A final plan is never replaced: its barrier stops
// every preparation and save of the same window.

#include "cekirdek/dogrulama.h"
#include "cekirdek/modeller.h"
#include "cekirdek/planlayici.h"
#include "cekirdek/takvim.h"
#include "cekirdek/talep.h"
#include "veri/hizmet/ortak.h"
#include "veri/veritabani.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTime>

#include <map>
#include <optional>
#include <utility>

namespace hizmet {

/// Raised daily limits by student key, as the planner reports and the plan row stores them.
using KisiselSinirlar = std::map<QString, int>;

/// Everything outside a plan that its validation and display need.
struct PlanBaglami {
    cekirdek::Pencere pencere{};
    /// All staff, passive people included, by id.
    QHash<int, cekirdek::Personel> personel{};
    /// Active halls by id.
    QHash<int, cekirdek::Salon> salonlar{};
    QHash<QString, QString> ogrenci_adlari{};
    QSet<QString> iki_asamali_dersler{};
    QString ogretim_yili{};
    KisiselSinirlar kisisel_sinirlar{};
    QSet<QString> basvuru_kapsami{};
    QSet<QString> gecerli_basvurular{};
    QList<cekirdek::OncekiGorev> onceki_gorevler{};
    cekirdek::Tatiller tatiller{};
    QHash<int, QList<cekirdek::Musaitsizlik>> musaitsizlikler{};

    cekirdek::DogrulamaBaglami dogrulama_baglami() const;
    /// The person's name, or "#{kimlik}".
    QString personel_adi(int kimlik) const;
    /// The hall's name, or "#{kimlik}".
    QString salon_adi(int kimlik) const;
};

/// The plan id names no live plan: it never existed, or it was deleted or replaced by a later
/// save, perhaps by another copy of the program on the same database.
class PlanBulunamadi : public HizmetHatasi {
public:
    PlanBulunamadi() : HizmetHatasi(QStringLiteral("Plan bulunamadı.")) {}
};

/// What `plan_yukle` tells besides the plan itself.
struct PlanBilgisi {
    qint64 plan_id = 0;
    bool kesin_mi = false;
    /// Empty when none.
    QString mudur_onay_no{};
    KisiselSinirlar kisisel_sinirlar{};

    bool operator==(const PlanBilgisi&) const = default;
};

PlanBaglami plan_baglami(const veri::Veritabani& vt, const QString& pencere_kodu,
                         const KisiselSinirlar& kisisel_sinirlar = {},
                         cekirdek::PlanTuru tur = cekirdek::PlanTuru::OLAGAN);
/// First and last day of a plan: the window itself, or for the single-course exam the week
/// after the window's last regular exam.
cekirdek::Pencere pencere_araligi(const veri::Veritabani& vt, const QString& pencere_kodu,
                                  cekirdek::PlanTuru tur = cekirdek::PlanTuru::OLAGAN);
/// Fails when an accepted branch of one of the courses names no branch of the pool.
void brans_eslemelerini_denetle(const veri::Veritabani& vt, const QSet<QString>& ders_adlari);
/// The exam units of a window (every active record when no window is given).
QList<cekirdek::SinavBirimi> sinav_birimleri(const veri::Veritabani& vt,
                                             const std::optional<QString>& pencere_kodu = std::nullopt,
                                             cekirdek::PlanTuru tur = cekirdek::PlanTuru::OLAGAN);
cekirdek::YukOzeti yuk_ozetini_getir(const veri::Veritabani& vt, cekirdek::IkiAsamaliSayim sayim, int gunluk_sinir,
                                     const std::optional<QString>& pencere_kodu = std::nullopt,
                                     cekirdek::PlanTuru tur = cekirdek::PlanTuru::OLAGAN);
/// Runs the planner over the stored data; writes nothing, so a worker thread may call it.
/// `iyilestirme` reports the improvement's progress and lets the caller end it early.
cekirdek::PlanlamaSonucu plan_hazirla(const veri::Veritabani& vt, const cekirdek::PlanParametreleri& parametreler,
                                      cekirdek::IyilestirmeDenetimi iyilestirme = {});
/// Every violation of the plan, blockers first.
QList<cekirdek::Ihlal> plani_dogrula(const veri::Veritabani& vt, const cekirdek::Plan& plan,
                                     const KisiselSinirlar& kisisel_sinirlar = {});
/// Stores the plan as the new draft of its window, replacing the earlier draft; returns its id.
/// `kaynak` is the stored plan that the one being saved was loaded from: when it is given and no
/// longer live, somebody else replaced or deleted it meanwhile, and the save fails with
/// PlanBulunamadi instead of silently replacing their draft.
qint64 plan_kaydet(const veri::Veritabani& vt, const cekirdek::PlanlamaSonucu& sonuc,
                   std::optional<qint64> kaynak = std::nullopt);
/// A stored plan; unreadable stored parameters fall back to their defaults.
std::pair<cekirdek::Plan, PlanBilgisi> plan_yukle(const veri::Veritabani& vt, qint64 plan_id);
/// Makes a plan without blockers final under the principal's approval number.
void plan_kesinlestir(const veri::Veritabani& vt, qint64 plan_id, const QString& onay_no);
/// The principal's approval number, trimmed; raises HizmetHatasi when it is empty (SP-05).
/// The plan page asks it before its confirmation question: an empty field is refused first.
QString kesinlestirme_onay_no(const QString& onay_no);
/// Deletes a draft.
void plan_sil(const veri::Veritabani& vt, qint64 plan_id);
/// The start times typed into the "Oturum saatleri" field.
QList<QTime> slot_saatlerini_coz(const QString& metin);

/// The stored form of the parameters: keys sorted, ", " and ": " between items, non-ASCII
/// characters written as themselves.
QString parametre_belgesi(const cekirdek::PlanParametreleri& parametreler);
/// The parameters of a stored document; what is missing or unreadable takes its default.
cekirdek::PlanParametreleri parametre_belgesini_oku(const QString& belge, const QString& pencere_kodu,
                                                    cekirdek::PlanTuru tur);

namespace ic {

/// Whether the person is an administrator by title; false for an unknown id.
bool yonetici_mi(veri::Baglanti& b, int personel_kimligi);
/// Fails with the barrier's message when the window already has a final plan.
void kesin_plan_engeli(veri::Baglanti& b, const QString& pencere_kodu, cekirdek::PlanTuru tur);

} // namespace ic

} // namespace hizmet
