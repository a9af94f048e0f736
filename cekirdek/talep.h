#pragma once

// Demand: the exam units that planning places as wholes, and each student's exam load with
// the window length and daily limits it implies.

#include "cekirdek/kurallar.h"
#include "cekirdek/modeller.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace cekirdek {

/// Percentile of the loads that defines the load of the majority of students.
inline constexpr int COGUNLUK_YUZDELIGI = 95;

/// Exam unit: one course, one or more merged grade levels, a fixed set of students and one
/// session (written) or two (written, then practical) held on one day in consecutive slots.
struct SinavBirimi {
    /// 16 lower-case hexadecimal digits, stable for the same course, levels and students.
    QString anahtar;
    QString ders_adi;
    /// Merged grade levels, ascending.
    QList<int> duzeyler;
    QString alan_bransi;
    /// Each student once, ascending.
    QStringList ogrenci_anahtarlari;
    /// Written only, or written then practical.
    QList<OturumTuru> oturum_turleri;
    /// Halls each of its sessions needs.
    int salon_sayisi = 0;
    QStringList esdeger_branslar;

    /// `alan_bransi` followed by `esdeger_branslar`.
    QStringList alan_branslari() const;
    bool iki_asamali_mi() const;
    /// Number of sessions, 1 or 2.
    int slot_ihtiyaci() const;
    int ogrenci_sayisi() const;
    /// Staff each session needs: two commission members and one proctor per hall.
    int gorevli_ihtiyaci() const;
    /// What the unit adds to each of its students' daily exam count.
    int sinav_yuku(IkiAsamaliSayim sayim) const;
    /// Levels joined by "/", a space and the course name ('9/10 Matematik').
    QString etiket() const;

    bool operator==(const SinavBirimi&) const = default;
};

/// Unit key: first 16 hex digits of SHA-256 over "course|levels joined by ,|students joined by |".
QString birim_anahtari(const QString& ders_adi, const QList<int>& duzeyler, const QStringList& ogrenci_anahtarlari);

/// Groups one course's levels (level -> its student keys) into merged sessions of at most
/// `ust_sinir` students, never putting two levels with a common student together.
/// Each group holds its levels ascending; the groups come in ascending order.
QList<QList<int>> duzeyleri_birlestir(const std::map<int, QStringList>& duzey_ogrencileri, int ust_sinir);

/// Builds the exam units of the responsibility records, courses in Turkish order.
/// `ders_ayarlari` is keyed by course name (matched by its equality key). Raises GecersizDeger
/// when a course has no branch, or when the halls cannot seat a unit.
QList<SinavBirimi> birimleri_olustur(const QList<SorumlulukKaydi>& kayitlar,
                                     const QHash<QString, DersAyari>& ders_ayarlari, const QList<Salon>& salonlar,
                                     int salon_ust_siniri = SALON_OGRENCI_UST_SINIRI,
                                     int birlestirme_ust_siniri = BIRLESTIRME_UST_SINIRI);

/// Load summary: how many exams each student must sit and what that means for the window.
struct YukOzeti {
    /// Student key -> sum of the unit loads the student sits.
    std::map<QString, int> ogrenci_yukleri;
    /// The parameters' default daily limit.
    int gunluk_sinir = GUNLUK_SINAV_ESASI;

    /// The largest load, 0 without students.
    int azami_yuk() const;
    /// The load at the majority percentile, 0 without students.
    int cogunluk_yuku() const;
    /// Days a load needs at the default limit (rounded up).
    int gereken_gun(int yuk) const;
    /// A student's daily ceiling with that many slots: at most the slots, at most 3.
    static int gunluk_tavan(int slot_sayisi);
    /// Shortest window in which the most loaded student can finish; 1 without students.
    int asgari_gun_sayisi(int slot_sayisi) const;
    /// Suggested window: one week, two weeks or the majority's need, never below the least.
    int onerilen_gun_sayisi(int slot_sayisi) const;
    /// Raised daily limits (student key -> limit) for a window of `gun_sayisi` days. With a
    /// slot count, raises GecersizDeger when a raised limit exceeds the daily ceiling;
    /// `etiketler` name students in that message (the key stands in for a missing label).
    std::map<QString, int> kisisel_sinirlar(int gun_sayisi, std::optional<int> slot_sayisi = std::nullopt,
                                            const QHash<QString, QString>& etiketler = {}) const;

    bool operator==(const YukOzeti&) const = default;
};

/// Load summary of the units under the counting mode and the default daily limit.
YukOzeti yuk_ozeti(const QList<SinavBirimi>& birimler, IkiAsamaliSayim sayim, int gunluk_sinir);

} // namespace cekirdek
