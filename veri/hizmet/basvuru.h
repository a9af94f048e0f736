#pragma once

// Applications of waiting and absent students (OKY md.58/2-d): students who could not graduate
// from grade 12 and students served a notice of absence enter an exam window's plan only after
// applying in writing. This module keeps their two marks, the announcement of each window's
// application period and each marked student's decision per window, and answers who may enter
// the plan; the gate itself is applied by `sorumluluk_kayitlari`.

#include "veri/veritabani.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>

namespace hizmet {

/// Calendar days: the school's practice for publishing the announcement before a window, and
/// the age beyond which the imported student list counts as stale.
inline constexpr int DUYURU_ONCE_GUN = 15;
/// Business days an application must come before the exam.
inline constexpr int BASVURU_IS_GUNU = 5;
/// Windows before whose planning the freshness of the student list is checked.
extern const QStringList LISTE_HATIRLATMA_PENCERELERI;

/// A marked student and the name of its group.
struct KapsamdakiOgrenci {
    qint64 ogrenci_id = 0;
    QString grup{};

    bool operator==(const KapsamdakiOgrenci&) const = default;
};

/// The announcement of a window's application period.
struct Duyuru {
    QDate duyuru_tarihi{};
    QDate basvuru_son_gunu{};
    QString belge_referansi{};
    QString yayim_yeri{};

    bool operator==(const Duyuru&) const = default;
};

/// The two marks of a student.
struct BasvuruIsaretleri {
    bool mezun_olamayan_mi = false;
    bool devamsizlik_tebligati_mi = false;

    bool operator==(const BasvuruIsaretleri&) const = default;
};

/// A change of marks for many students: a mark that is not given is left as it is.
struct IsaretDegisikligi {
    std::optional<bool> mezun_olamayan_mi{};
    std::optional<bool> devamsizlik_tebligati_mi{};
};

/// One number of a pasted list and what it resolved to.
struct NumaraSonucu {
    /// The number as typed.
    QString no{};
    /// "bulundu", "birden_cok", "sorumlulugu_yok" or "bulunamadi".
    QString durum{};
    /// Only for "bulundu".
    std::optional<qint64> ogrenci_id{};
    QString ad_soyad{};
    /// For "birden_cok" every matching section, joined by ", ".
    QString sube{};
    /// The student's marks, for "bulundu".
    BasvuruIsaretleri isaretler{};

    bool operator==(const NumaraSonucu&) const = default;
};

/// A student whose mark was set in another school year.
struct EskiIsaret {
    qint64 ogrenci_id = 0;
    QString okul_no{};
    QString ad_soyad{};
    QString sube{};
    /// The stored year, or "bilinmiyor".
    QString isaret_yili{};

    bool operator==(const EskiIsaret&) const = default;
};

/// A decision recorded for a marked student.
struct BasvuruKarari {
    /// "basvurdu" or "basvurmadi".
    QString durum{};
    std::optional<QDate> tarih{};
    /// Petition date and number.
    QString belge_referansi{};
    /// The principal's approval of a late application.
    QString mudur_onay_no{};
};

/// One student of the application table.
struct BasvuruSatiri {
    qint64 ogrenci_id = 0;
    QString okul_no{};
    QString ad_soyad{};
    QString sube{};
    std::optional<int> sinif{};
    BasvuruIsaretleri isaretler{};
    bool bayrakli_mi = false;
    QString isaret_yili{};
    bool eski_isaret_mi = false;
    QString grup{};
    QString grup_ekran{};
    int ders_sayisi = 0;
    /// "basvurdu", "basvurmadi", or absent when no decision is stored for the window.
    std::optional<QString> basvuru_durumu{};
    std::optional<QDate> basvuru_tarihi{};
    QString belge_referansi{};
    bool gec_basvuru_mu = false;
    QString mudur_onay_no{};
    QString ozet{};
};

/// Every live student with a mark, by student key "okul_no|sube".
std::map<QString, KapsamdakiOgrenci> basvuru_kapsamindaki_ogrenciler(const veri::Veritabani& vt);
/// Student keys with a valid application for the window in the current school year.
std::set<QString> gecerli_basvurular(const veri::Veritabani& vt, const QString& pencere);
/// "{ad_soyad} (No: {okul_no}, {sube})" of every live student, by student key.
std::map<QString, QString> ogrenci_etiketleri(const veri::Veritabani& vt);

/// Saves the announcement of the window's application period; returns warnings.
QStringList duyuru_kaydet(const veri::Veritabani& vt, const QString& pencere, const Duyuru& duyuru);
/// The announcement of the window in the current school year.
std::optional<Duyuru> duyuru_getir(const veri::Veritabani& vt, const QString& pencere);

/// Sets both marks of a student; the mark year becomes the current one while a mark is set.
void ogrenci_bayrak_guncelle(const veri::Veritabani& vt, qint64 ogrenci_id, const BasvuruIsaretleri& isaretler);
/// Changes the given marks of many students at once, all or none; returns how many changed.
int ogrenci_bayraklarini_toplu_guncelle(const veri::Veritabani& vt, const QList<qint64>& ogrenci_idleri,
                                        const IsaretDegisikligi& degisiklik);
/// Resolves the school numbers in a pasted text, in input order, each number once.
QList<NumaraSonucu> numara_listesini_coz(const veri::Veritabani& vt, const QString& metin);
/// Marked students whose mark year is not the current school year, by section and name.
QList<EskiIsaret> eski_yildan_isaretler(const veri::Veritabani& vt);
/// The reminder about marks of earlier years, or empty.
QString isaret_tazeligi_uyarisi(const veri::Veritabani& vt);

/// Records a marked student's decision for the window in the current school year.
void basvuru_kaydet(const veri::Veritabani& vt, qint64 ogrenci_id, const QString& pencere, const BasvuruKarari& karar);
/// The class level at the start of a section ("12/A" gives 12).
std::optional<int> sube_duzeyi(const QString& sube);
/// Every live student with an active responsibility: marked first, then by section and name.
QList<BasvuruSatiri> basvuru_tablosu(const veri::Veritabani& vt, const QString& pencere);
/// The marked students without a decision for the window.
QList<BasvuruSatiri> basvuru_bekleyenler(const veri::Veritabani& vt, const QString& pencere);
/// The marked students left out of the window's plan: no decision, or did not apply.
QList<BasvuruSatiri> plan_disi_birakilanlar(const veri::Veritabani& vt, const QString& pencere);
/// The reminder to import the student list again before planning P2 or P3, or empty.
QString liste_tazeligi_uyarisi(const veri::Veritabani& vt, const QString& pencere);

} // namespace hizmet
