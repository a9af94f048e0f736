#pragma once

// The official documents of an exam period: seven per stored plan and two per exam window
// that come before any plan. Each generator reads the current data through the services,
// builds its pages with `Belge` and returns the content digest of the file it wrote; the two
// entry points write a selection into a folder and record a version of every file.

#include "veri/veritabani.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

namespace evrak {

/// One kind of document as the documents page lists it.
struct EvrakTuru {
    QString anahtar{};
    /// Shown on the documents page.
    QString ad{};
    /// Written into the chosen folder.
    QString dosya_adi{};

    bool operator==(const EvrakTuru&) const = default;
};

/// The documents of a stored plan, in the order they are produced.
extern const QList<EvrakTuru> EVRAKLAR;
/// The documents of an exam window, in the order they are produced.
extern const QList<EvrakTuru> PENCERE_EVRAKLARI;
/// Keys of the notices meant for the school's web page: they carry no person's name.
extern const QStringList ILAN_EVRAKLARI;

/// Internal documents are prepared from the school's own records, not the state system.
extern const QString ALTBILGI_NOTU;
/// The collective agreements that suspend the yearly pay limits.
extern const QString TOPLU_SOZLESME_NOTU;
/// Why a public notice shows neither a student's plain name nor a teacher's name.
extern const QString KVKK_NOTU;

/// Role value to its printed name.
extern const std::map<QString, QString> ROL_ADLARI;
/// Monday first.
extern const QStringList GUN_ADLARI;
extern const QStringList GUN_KISALTMALARI;

/// A generator of a plan document: database, plan id, target path; returns the digest.
using PlanUreticisi = std::function<QString(const veri::Veritabani&, qint64, const QString&)>;
/// The public student chart also takes the student display mode.
using GosterimliUretici = std::function<QString(const veri::Veritabani&, qint64, const QString&, const QString&)>;
/// A generator of a window document: database, window code, target path; returns the digest.
using PencereUreticisi = std::function<QString(const veri::Veritabani&, const QString&, const QString&)>;

extern const std::map<QString, PlanUreticisi> URETICILER;
extern const std::map<QString, GosterimliUretici> GOSTERIM_ALAN_URETICILER;
extern const std::map<QString, PencereUreticisi> PENCERE_URETICILER;

/// A written file and the content digest recorded for it.
struct UretilenEvrak {
    QString yol{};
    QString ozet{};

    bool operator==(const UretilenEvrak&) const = default;
};

/// Writes the selected documents of the plan (all of them when none are given) into `klasor`,
/// creating it, and records a version of each; a final plan's versions count as approved.
/// Files written before a failure stay written and recorded.
QList<UretilenEvrak> evrak_uret(const veri::Veritabani& vt, qint64 plan_id, const QString& klasor,
                                const std::optional<QStringList>& secim = std::nullopt,
                                const QString& gosterim = QStringLiteral("no_ve_maskeli_ad"));
/// The same for the documents of an exam window of the current school year.
QList<UretilenEvrak> pencere_evraki_uret(const veri::Veritabani& vt, const QString& pencere_kodu, const QString& klasor,
                                         const std::optional<QStringList>& secim = std::nullopt);

/// The second letterhead line: the governorship of the province for a central district, else
/// the district governorship.
QString ust_idare(const QString& il, const QString& ilce);
/// The third letterhead line: the school's directorate.
QString birim_adi(const QString& okul_adi);

/// 01 and 02: the exam programme, the staff copy with the assignees of every session.
QString sinav_programi(const veri::Veritabani& vt, qint64 plan_id, const QString& hedef, bool gorevli = false);
/// 03: the commissions and proctors for the principal's approval, with the acknowledgement sheet.
QString gorevlendirme_cizelgesi(const veri::Veritabani& vt, qint64 plan_id, const QString& hedef);
/// 04: every person's duties over the whole school year, with the duties that cannot be paid.
QString gorev_sayac_raporu(const veri::Veritabani& vt, qint64 plan_id, const QString& hedef);
/// 05: the public exam calendar, without any person's name.
QString ilan_sinav_takvimi(const veri::Veritabani& vt, qint64 plan_id, const QString& hedef);
/// 06: the public student chart; students appear only as the display mode shows them.
QString ilan_ogrenci_cizelgesi(const veri::Veritabani& vt, qint64 plan_id, const QString& hedef,
                               const QString& gosterim = QStringLiteral("no_ve_maskeli_ad"));
/// 09: each person's duties with room for the acknowledgement.
QString kisi_bazli_gorev_cizelgesi(const veri::Veritabani& vt, qint64 plan_id, const QString& hedef);
/// 07: the public application notice of the window; needs the window's announcement.
QString basvuru_duyurusu(const veri::Veritabani& vt, const QString& pencere_kodu, const QString& hedef);
/// 08: the minutes of the marked students left out of the window's plan.
QString plan_disi_tutanagi(const veri::Veritabani& vt, const QString& pencere_kodu, const QString& hedef);

} // namespace evrak
