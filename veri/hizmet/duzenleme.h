#pragma once

// Changing a plan by hand: moving a session, replacing an assignee of a draft, and replacing
// one on a final plan with the principal's approval. Every change is judged by the same
// validation as the planner's output: one that creates a blocker that was not there before is
// taken back exactly and reported; warnings never stop a change.

#include "cekirdek/modeller.h"
#include "veri/hizmet/plan.h"
#include "veri/veritabani.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace hizmet {

/// The weekend reason offered when a session is moved onto a Saturday or Sunday by hand.
extern const QString ELLE_HAFTA_SONU_GEREKCESI;

/// The outcome of one attempted change.
struct TasimaSonucu {
    bool uygulandi = false;
    /// New blockers when the change was taken back, by kind.
    QList<cekirdek::Ihlal> ogrenci_engelleri{};
    QList<cekirdek::Ihlal> ogretmen_engelleri{};
    QList<cekirdek::Ihlal> salon_engelleri{};
    QList<cekirdek::Ihlal> diger_engeller{};
    /// When kept: every non-blocking finding of the whole plan after the change.
    QList<cekirdek::Ihlal> uyarilar{};
    /// When kept: every finding of the whole plan after the change, as the validation lists them.
    QList<cekirdek::Ihlal> ihlaller{};
    /// When kept: a moved session was given free halls.
    bool salon_degisti = false;

    /// The four blocker lists: student, teacher, hall, other.
    QList<cekirdek::Ihlal> engeller() const;
    /// The blockers by kind, ready for a message box.
    QString mesaj() const;
};

/// What of a session an edit can change.
struct OturumKonumu {
    QString anahtar{};
    QDate tarih{};
    QTime saat{};
    QList<int> salon_kimlikleri{};
    QString hafta_sonu_gerekcesi{};

    bool operator==(const OturumKonumu&) const = default;
};

/// A copy of everything an edit can change, for undo and redo.
struct PlanAnlikGoruntusu {
    QList<OturumKonumu> oturumlar{};
    QList<cekirdek::Gorevlendirme> gorevlendirmeler{};

    bool operator==(const PlanAnlikGoruntusu&) const = default;
};

/// One person who might take over a duty.
struct GorevliAdayi {
    int kimlik = 0;
    QString ad{};
    QString brans{};
    /// The person's branch is one the session's course accepts.
    bool alan_mi = false;
    bool yonetici_mi = false;
    bool uygun_mu = false;
    /// Why the person may not take the duty; empty when eligible.
    QString neden{};
    /// Duties in this plan and in the school year's other valid plans.
    int gorev_sayisi = 0;

    bool operator==(const GorevliAdayi&) const = default;
};

/// One approved change of an assignee on a final plan.
struct GorevliDegisikligiSatiri {
    QDate tarih{};
    /// Start time as HH:MM.
    QString saat{};
    QString ders{};
    cekirdek::OturumTuru tur = cekirdek::OturumTuru::YAZILI;
    cekirdek::GorevRolu rol = cekirdek::GorevRolu::KOMISYON_UYESI;
    /// Names of the replaced and the assigned person.
    QString eski{};
    QString yeni{};
    QString onay_no{};
    QString gerekce{};
    QString degisti_at{};

    bool operator==(const GorevliDegisikligiSatiri&) const = default;
};

/// The stored data that edits of one plan are judged against: read once, it serves every edit
/// for as long as the data it was read from stays the same.
struct DuzenlemeBaglami {
    PlanBaglami plan{};
    cekirdek::DogrulamaBaglami dogrulama{};

    /// The context of the plan's window with the plan's raised student limits.
    static DuzenlemeBaglami oku(const veri::Veritabani& vt, const cekirdek::Plan& plan,
                                const KisiselSinirlar& kisisel_sinirlar);
    /// Every violation of the plan, blockers first.
    QList<cekirdek::Ihlal> dogrula(const cekirdek::Plan& plan) const;
};

/// Whether moving the session to `yeni_tarih` puts it, or a partner moving with it, onto a
/// weekend day without a reason.
bool hafta_sonu_gerekcesi_gerekir_mi(const cekirdek::Plan& plan, const QString& anahtar, const QDate& yeni_tarih);
/// Moves the session (a written session with its partners) in memory.
TasimaSonucu oturum_tasi(const veri::Veritabani& vt, cekirdek::Plan& plan, const QString& anahtar,
                         const QDate& yeni_tarih, const QTime& yeni_saat, const KisiselSinirlar& kisisel_sinirlar = {},
                         const QString& hafta_sonu_gerekcesi = {});
/// The same move judged against a context read before; `onceki` are the plan's findings before
/// the move under that context, whose blockers the move may keep.
TasimaSonucu oturum_tasi(const DuzenlemeBaglami& baglam, const QList<cekirdek::Ihlal>& onceki, cekirdek::Plan& plan,
                         const QString& anahtar, const QDate& yeni_tarih, const QTime& yeni_saat,
                         const QString& hafta_sonu_gerekcesi = {});
PlanAnlikGoruntusu plan_anlik_goruntusu(const cekirdek::Plan& plan);
/// Writes the snapshot back into the sessions it names and replaces the assignments.
void plani_geri_yukle(cekirdek::Plan& plan, const PlanAnlikGoruntusu& goruntu);
/// Every active person but the one replaced, eligible ones first, best first.
QList<GorevliAdayi> gorevli_adaylari(const veri::Veritabani& vt, const cekirdek::Plan& plan, const QString& anahtar,
                                     cekirdek::GorevRolu rol, int degisecek_kimlik);
/// Replaces an assignee of a draft in memory.
TasimaSonucu gorevli_degistir(const veri::Veritabani& vt, cekirdek::Plan& plan, const QString& anahtar, int eski_kimlik,
                              int yeni_kimlik, const KisiselSinirlar& kisisel_sinirlar = {},
                              const QString& gerekce = {}, bool es_oturuma_da = true);
/// The same change judged against a context read before, as `oturum_tasi`.
TasimaSonucu gorevli_degistir(const DuzenlemeBaglami& baglam, const QList<cekirdek::Ihlal>& onceki,
                              cekirdek::Plan& plan, const QString& anahtar, int eski_kimlik, int yeni_kimlik,
                              const QString& gerekce = {}, bool es_oturuma_da = true);
/// Replaces an assignee of a final plan in the database, with the principal's approval.
TasimaSonucu kesin_plan_gorevli_degistir(const veri::Veritabani& vt, qint64 plan_id, const QString& anahtar,
                                         int eski_kimlik, int yeni_kimlik, const QString& onay_no,
                                         const QString& gerekce, bool es_oturuma_da = true);
/// The approved assignee changes of a plan, in the order they were made.
QList<GorevliDegisikligiSatiri> gorevli_degisiklikleri(const veri::Veritabani& vt, qint64 plan_id);

} // namespace hizmet
