#pragma once

// What the official documents read from a plan (sessions with halls and assignees, the public
// calendar and student chart, the assignees and each person's duties), the versions of every
// produced document, and the handover of exam papers after each session (TS-01 to TS-03).

#include "cekirdek/modeller.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/gorev.h"
#include "veri/veritabani.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace hizmet {

/// A key with the name shown for it, in a table whose order matters.
struct AnahtarAdi {
    QString anahtar{};
    QString ad{};

    bool operator==(const AnahtarAdi&) const = default;
};

/// The paper kinds of a session's handover, in the order of the handover dialog.
extern const QList<AnahtarAdi> EVRAK_TURLERI;
/// The same as key to name.
extern const std::map<QString, QString> EVRAK_ADLARI;
/// The papers every session must hand back, in the order of the chart.
extern const QStringList BEKLENEN_EVRAK;
/// Business days after the exam date within which the papers are due.
inline constexpr int TESLIM_SURESI_IS_GUNU = 1;

/// How the public student chart shows a student, in the order of the choice box.
extern const QList<AnahtarAdi> OGRENCI_GOSTERIMI;
/// The same as key to label.
extern const std::map<QString, QString> OGRENCI_GOSTERIM_ADLARI;

/// One expected or recorded paper of one session on the handover chart.
struct TeslimSatiri {
    qint64 oturum_id = 0;
    QString oturum_etiketi{};
    /// Exam date.
    QDate tarih{};
    /// Paper-kind key.
    QString evrak_turu{};
    std::optional<int> adet{};
    /// Handover date as ISO text; empty while not handed over.
    QString teslim_at{};
    /// Names of giver and receiver; empty when none.
    QString teslim_eden{};
    QString teslim_alan{};
    QString aciklama{};
    /// Holidays the deadline skips.
    cekirdek::Tatiller tatiller{};

    /// The kind's name, or the key itself for a kind this program does not know.
    QString evrak_adi() const;
    bool teslim_edildi_mi() const { return !teslim_at.isEmpty(); }
    /// The exam date plus TESLIM_SURESI_IS_GUNU business days, skipping `tatiller` when given,
    /// else the row's own holidays.
    QDate son_gun(const std::optional<cekirdek::Tatiller>& tatiller = std::nullopt) const;
    /// Still outstanding on a day after the deadline (TS-02); `bugun` defaults to today.
    bool gecikti_mi(const std::optional<QDate>& bugun = std::nullopt) const;
    /// "teslim alındı", "gecikti" or "bekleniyor".
    QString durum(const std::optional<QDate>& bugun = std::nullopt) const;

    bool operator==(const TeslimSatiri&) const = default;
};

/// A handover as the user enters it.
struct TeslimGirdisi {
    /// Staff ids of the giver and the receiver; both are required and must differ (TS-03).
    std::optional<qint64> teslim_eden{};
    std::optional<qint64> teslim_alan{};
    /// Count of sheets or items; zero or more when given.
    std::optional<int> adet{};
    QString aciklama{};
    /// Handover date; today when absent.
    std::optional<QDate> tarih{};
};

/// Counts over the handover chart on one day.
struct TeslimOzeti {
    int toplam = 0;
    int teslim = 0;
    int gecikti = 0;
    int bekliyor = 0;

    bool operator==(const TeslimOzeti&) const = default;
};

/// One assignee of a session.
struct OturumGorevlisi {
    /// The display name: followed by the branch when another person has the same name.
    QString ad{};
    cekirdek::GorevRolu rol = cekirdek::GorevRolu::KOMISYON_UYESI;
    /// Empty when none.
    QString brans{};
    /// The hall a proctor watches; empty for the commission.
    QString salon{};

    bool operator==(const OturumGorevlisi&) const = default;
};

/// A session of a plan as the documents list it.
struct PlanOturumu {
    qint64 id = 0;
    /// Levels joined by "/".
    QString duzey{};
    QString ders{};
    cekirdek::OturumTuru tur = cekirdek::OturumTuru::YAZILI;
    QDate tarih{};
    /// Start time, HH:MM.
    QString saat{};
    /// Minutes.
    int sure = 0;
    /// The course's main branch; empty while not matched.
    QString brans{};
    /// Hall names in the session's hall order.
    QStringList salonlar{};
    /// Commission members before proctors, then by hall (no hall first), then by name.
    QList<OturumGorevlisi> gorevliler{};
    int ogrenci_sayisi = 0;
    QString etiket{};

    bool operator==(const PlanOturumu&) const = default;
};

/// A student of a session in seating order.
struct OturumOgrencisi {
    int sira = 0;
    QString okul_no{};
    QString ad_soyad{};
    QString sube{};
    /// Empty when the student has no hall.
    QString salon{};

    bool operator==(const OturumOgrencisi&) const = default;
};

/// A session of the public calendar: no person's name.
struct IlanOturumu {
    QString duzey{};
    QString ders{};
    cekirdek::OturumTuru tur = cekirdek::OturumTuru::YAZILI;
    QDate tarih{};
    QString saat{};
    int sure = 0;
    /// Hall names in the session's hall order joined by ", "; empty when none.
    QString salonlar{};
    QString etiket{};

    bool operator==(const IlanOturumu&) const = default;
};

/// One exam of a student on the public chart.
struct IlanSinavi {
    /// Session label.
    QString etiket{};
    QDate tarih{};
    QString saat{};
    /// The student's own hall, or else the session's halls joined by ", ".
    QString salonlar{};

    bool operator==(const IlanSinavi&) const = default;
};

/// A student of the public chart. Carries no plain name by construction: the only text
/// about the student besides the number is the display text of the chosen mode.
struct IlanOgrencisi {
    QString okul_no{};
    QString etiket{};
    QString sube{};
    QList<IlanSinavi> sinavlar{};

    bool operator==(const IlanOgrencisi&) const = default;
};

/// A person with duties in a plan and their counts in that plan.
struct PlanGorevlisi {
    qint64 kimlik = 0;
    QString ad{};
    QString brans{};
    QString unvan{};
    int komisyon = 0;
    int gozcu = 0;

    bool operator==(const PlanGorevlisi&) const = default;
};

/// One duty of a person.
struct KisiGorevi {
    QDate tarih{};
    QString saat{};
    int sure = 0;
    /// Session label.
    QString sinav{};
    cekirdek::GorevRolu rol = cekirdek::GorevRolu::KOMISYON_UYESI;
    /// The assignment's own hall, or else the session's halls joined by ", ".
    QString salon{};

    bool operator==(const KisiGorevi&) const = default;
};

/// A person with every duty in a plan, by date and start time.
struct KisiGorevleri {
    qint64 kimlik = 0;
    QString ad{};
    QString brans{};
    QString unvan{};
    QList<KisiGorevi> gorevler{};

    bool operator==(const KisiGorevleri&) const = default;
};

/// A version that replaced an approved one.
struct BelgeDegisikligi {
    QString tur{};
    int surum = 0;
    /// The change note.
    QString foy{};
    /// The version's time stamp.
    QString tarih{};

    bool operator==(const BelgeDegisikligi&) const = default;
};

/// One content version of a document.
struct BelgeSurumu {
    QString tur{};
    int surum = 0;
    QString sha256{};
    QString tarih{};

    bool operator==(const BelgeSurumu&) const = default;
};

/// The handover chart of a plan: the expected papers of every session, then any other kind
/// recorded for it, sessions by date, start time and course name.
QList<TeslimSatiri> teslim_cizelgesi(const veri::Veritabani& vt, qint64 plan_id);
/// Records the handover of one paper kind of a session, or overwrites (and revives) the
/// earlier record of that pair. A handover dated before the exam is refused.
void teslim_kaydet(const veri::Veritabani& vt, qint64 oturum_id, const QString& evrak_turu, const TeslimGirdisi& girdi);
/// Takes a handover back: the pair counts as outstanding again.
void teslim_geri_al(const veri::Veritabani& vt, qint64 oturum_id, const QString& evrak_turu);
/// Counts over the chart on `gun` (default today).
TeslimOzeti teslim_ozeti(const veri::Veritabani& vt, qint64 plan_id, const std::optional<QDate>& gun = std::nullopt);

/// The plan's sessions with halls, assignees and student counts.
QList<PlanOturumu> plan_oturumlari(const veri::Veritabani& vt, qint64 plan_id);
/// The students of a session in seating order.
QList<OturumOgrencisi> oturum_ogrencileri(const veri::Veritabani& vt, qint64 oturum_id);
/// The duty summary of the school year for the duty counter report.
QList<GorevOzeti> gorev_sayaclari(const veri::Veritabani& vt);

/// Records a produced file under the content version of its digest, opening a new version
/// when the content changed; returns the version's id.
qint64 evrak_surumu_kaydet(const veri::Veritabani& vt, const QString& tur, const QString& kayit_anahtari,
                           const QString& dosya_yolu, const QString& sha256, bool onaylandi = false);
/// The versions of the record key that replaced an approved one, by type and version.
QList<BelgeDegisikligi> onayli_belge_degisiklikleri(const veri::Veritabani& vt, const QString& kayit_anahtari);
/// Every version of the record key, by type and version.
QList<BelgeSurumu> evrak_gecmisi(const veri::Veritabani& vt, const QString& kayit_anahtari);

/// The text that stands for a student on a public list in the display mode `gosterim`; never
/// the plain name.
QString ogrenci_etiketi_uret(const QString& okul_no, const QString& ad_soyad, const QString& gosterim);
/// The plan's sessions for the public calendar.
QList<IlanOturumu> ilan_takvimi(const veri::Veritabani& vt, qint64 plan_id);
/// The plan's students with their exams for the public chart, by school number (99 before 100).
QList<IlanOgrencisi> ilan_ogrenci_cizelgesi(const veri::Veritabani& vt, qint64 plan_id,
                                            const QString& gosterim = QStringLiteral("no_ve_maskeli_ad"));
/// Everyone with a duty in the plan, in Turkish order of names.
QList<PlanGorevlisi> gorevli_listesi(const veri::Veritabani& vt, qint64 plan_id);
/// Everyone with a duty in the plan with those duties, in Turkish order of names.
QList<KisiGorevleri> kisi_bazli_gorevler(const veri::Veritabani& vt, qint64 plan_id);

namespace ic {

/// A live session of a plan with its course.
struct OturumKaydi {
    qint64 id = 0;
    /// Levels as stored ("10,11").
    QString duzey_kumesi{};
    QString ders{};
    QString brans{};
    cekirdek::OturumTuru tur = cekirdek::OturumTuru::YAZILI;
    QDate tarih{};
    QString saat{};
    int sure = 0;
    QString etiket{};
};

/// "10/11 Matematik", with " (uygulama)" after a practical session.
QString oturum_etiketi(const QString& duzey_kumesi, const QString& ders, cekirdek::OturumTuru tur);
/// The plan's live sessions by date, start time and course name.
QList<OturumKaydi> plan_oturum_kayitlari(veri::Baglanti& b, qint64 plan_id);

} // namespace ic

} // namespace hizmet
