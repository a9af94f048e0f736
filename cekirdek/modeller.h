#pragma once

// The records and enumerations that every layer exchanges. Records are plain values; those
// that stand for stored facts are created whole and replaced, never changed. Only `Oturum`
// and `Plan` are edited in place, because a plan is edited in memory before it is saved.
// Every field has a default initializer, so designated initializers may leave any field out
// without a missing-initializer warning.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace cekirdek {

// ---------------------------------------------------------------------------------------
// Enumerations. Each member has a fixed text value, which is what the database and the
// stored plan parameters hold; `metne` writes it and `metinden<T>` reads it back.

/// Severity of a rule violation; the declaration order is the order of sorted findings.
enum class Ciddiyet { ENGEL, UYARI, BILGI };

/// Duty role: member of the two-teacher commission, or proctor of one hall.
enum class GorevRolu { KOMISYON_UYESI, GOZCU };

/// Session kind: written, or the practical session of a two-stage course.
enum class OturumTuru { YAZILI, UYGULAMA };

/// How the two sessions of a two-stage course count in a student's daily exam count.
enum class IkiAsamaliSayim { TEK, AYRI };

/// Plan kind: the regular plan of a window, or the single-course exam of final-year students.
enum class PlanTuru { OLAGAN, TEK_DERS };

/// Text value of a member ("ENGEL", "komisyon_uyesi", "yazili", "tek", "olagan", ...).
QString metne(Ciddiyet deger);
QString metne(GorevRolu deger);
QString metne(OturumTuru deger);
QString metne(IkiAsamaliSayim deger);
QString metne(PlanTuru deger);

/// The member whose text value is exactly `metin`; any other text raises GecersizDeger.
template <typename T>
T metinden(const QString& metin);
template <>
Ciddiyet metinden<Ciddiyet>(const QString& metin);
template <>
GorevRolu metinden<GorevRolu>(const QString& metin);
template <>
OturumTuru metinden<OturumTuru>(const QString& metin);
template <>
IkiAsamaliSayim metinden<IkiAsamaliSayim>(const QString& metin);
template <>
PlanTuru metinden<PlanTuru>(const QString& metin);

// ---------------------------------------------------------------------------------------
// Title predicates. A null text counts as absent, which counts as empty.

/// The title, trimmed and lower-cased in Turkish, is "müdür" or "okul müdürü".
bool mudur_mu(const QString& unvan);
/// A principal title, or "müdür yardımcısı" / "müdür başyardımcısı".
bool yonetici_mi(const QString& unvan);
/// Title and branch name a guidance counsellor ("rehber", "psikolojik danışman").
bool rehber_mi(const QString& unvan, const QString& brans);

// ---------------------------------------------------------------------------------------
// Records.

/// One student's responsibility for one failed course.
struct SorumlulukKaydi {
    QString okul_no{};
    QString ad_soyad{};
    /// Current class section as the report gives it, e.g. "10/A".
    QString sube{};
    /// Grade level of the failed course.
    int sinif_duzeyi = 0;
    QString ders_adi{};
    /// "basarisizlik" (failure) or "nakil_gecis" (transfer).
    QString kaynak = QStringLiteral("basarisizlik");

    /// Student key "okul_no|sube": one student whatever the level of the failed course.
    QString ogrenci_anahtari() const;

    bool operator==(const SorumlulukKaydi&) const = default;
};

/// A staff member.
struct Personel {
    int kimlik = 0;
    QString ad{};
    QString brans{};
    QString unvan{};
    bool aktif_mi = true;

    bool yonetici_mi() const;
    bool mudur_mu() const;
    bool rehber_mi() const;
    /// Active, and neither a principal nor a guidance counsellor. Deputies may take duty.
    bool gorev_alabilir_mi() const;

    bool operator==(const Personel&) const = default;
};

/// The staff who may take duty (`gorev_alabilir_mi`), in ascending id order.
QList<Personel> gorev_alabilenler(const QList<Personel>& personel);

/// A time at which a staff member cannot take exam duty: a weekly recurring day or a date
/// range, for the whole day unless both times are given.
struct Musaitsizlik {
    int personel_kimligi = 0;
    /// 0 = Monday .. 6 = Sunday.
    std::optional<int> hafta_gunu{};
    std::optional<QTime> bas_saat{};
    std::optional<QTime> bit_saat{};
    std::optional<QDate> bas_tarih{};
    /// Absent: the range is the single day `bas_tarih`.
    std::optional<QDate> bit_tarih{};

    /// Whether a duty from `bas` to `bit` (half-open) on `tarih` falls in this record.
    bool kapsar_mi(const QDate& tarih, const QTime& bas, const QTime& bit) const;

    bool operator==(const Musaitsizlik&) const = default;
};

/// An exam hall.
struct Salon {
    int kimlik = 0;
    QString ad{};
    int kapasite = 0;

    bool operator==(const Salon&) const = default;
};

/// What of a course matters to planning.
struct DersAyari {
    /// Main branch whose teachers form the commission.
    QString brans{};
    /// Examined in a written and a practical session.
    bool iki_asamali_mi = false;
    bool yabanci_dil_mi = false;
    /// Further accepted branches for a course whose field is not one branch.
    QStringList esdeger_branslar{};

    /// `brans` followed by `esdeger_branslar`; the first is the main field.
    QStringList alan_branslari() const;

    bool operator==(const DersAyari&) const = default;
};

/// Default start times of the day's slots: 08:00, 09:00, 10:00, 11:00, 13:30, 14:30.
QList<QTime> varsayilan_slot_saatleri();

/// The answers the user gives before a plan is made.
struct PlanParametreleri {
    /// Window code "P1", "P2" or "P3".
    QString pencere_kodu{};
    bool hafta_sonu_kullan = false;
    /// Default daily exam limit of a student, 1 to 3.
    int ogrenci_gunluk_sinav_siniri = 2;
    IkiAsamaliSayim iki_asamali_sayim = IkiAsamaliSayim::TEK;
    /// Start times of the day's slots, strictly increasing.
    QList<QTime> slot_saatleri = varsayilan_slot_saatleri();
    /// Length of a written session: one lesson hour.
    int oturum_suresi_dakika = 40;
    /// A fixed number of exam days; absent lets the planner choose.
    std::optional<int> hedef_gun_sayisi{};
    int uygulama_suresi_dakika = 40;
    PlanTuru plan_turu = PlanTuru::OLAGAN;

    /// Length in minutes of a session of the given kind.
    int oturum_suresi(OturumTuru tur) const;
    /// Raises GecersizDeger with the first failed check's message.
    void dogrula() const;

    bool operator==(const PlanParametreleri&) const = default;
};

/// An exam session (edited in place while a plan is edited).
struct Oturum {
    /// Unique in a plan.
    QString anahtar{};
    QString ders_adi{};
    /// Grade levels merged into this session, ascending.
    QList<int> duzeyler{};
    /// Student keys, in the order in which they are seated over the halls.
    QStringList ogrenci_anahtarlari{};
    OturumTuru oturum_turu = OturumTuru::YAZILI;
    QDate tarih{};
    QTime saat{};
    int sure_dakika = 0;
    /// Halls in order; students are distributed over them in this order.
    QList<int> salon_kimlikleri{};
    QString alan_bransi{};
    QStringList esdeger_branslar{};
    /// Exam unit key; set only on the two sessions of a two-stage course, which share it.
    QString birim_anahtari{};
    /// Reason for holding the session on a Saturday or Sunday.
    QString hafta_sonu_gerekcesi{};
    bool kilitli_mi = false;

    /// `alan_bransi` followed by `esdeger_branslar`.
    QStringList alan_branslari() const;
    int salon_sayisi() const;
    int ogrenci_sayisi() const;

    bool operator==(const Oturum&) const = default;
};

/// One person's duty in one session.
struct Gorevlendirme {
    QString oturum_anahtari{};
    int personel_kimligi = 0;
    GorevRolu rol = GorevRolu::KOMISYON_UYESI;
    /// Why only one field teacher, why an administrator, why a replacement.
    QString gerekce{};
    bool kilitli_mi = false;
    /// The hall a proctor watches; absent for commission members.
    std::optional<int> salon_kimligi{};

    bool operator==(const Gorevlendirme&) const = default;
};

/// The sessions and assignments made for one window (edited in place).
struct Plan {
    PlanParametreleri parametreler{};
    QList<Oturum> oturumlar{};
    QList<Gorevlendirme> gorevlendirmeler{};
    /// Notes of the planner for the user.
    QStringList notlar{};

    /// The first session with the key, or null. The pointer lives until `oturumlar` changes.
    const Oturum* oturum_bul(const QString& anahtar) const;
    Oturum* oturum_bul(const QString& anahtar);
    /// The assignments of the session, in list order.
    QList<Gorevlendirme> oturum_gorevleri(const QString& anahtar) const;
    /// Number of distinct session dates.
    int gun_sayisi() const;

    bool operator==(const Plan&) const = default;
};

/// One finding of plan validation.
struct Ihlal {
    /// Rule id such as "SP-02".
    QString kural_kimligi{};
    /// Legal basis, copied from the rule's definition.
    QString dayanak_metni{};
    /// Key of the affected record; with the rule id it tells old findings from new ones.
    QString etkilenen_kayit{};
    Ciddiyet ciddiyet = Ciddiyet::ENGEL;
    /// The message shown to the user.
    QString aciklama{};

    bool engel_mi() const;

    bool operator==(const Ihlal&) const = default;
};

} // namespace cekirdek
