#pragma once

// Inside of plan validation, shared by its two source files; not for use elsewhere.

#include "cekirdek/dogrulama.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace cekirdek::detay {

/// A number as text.
QString sayi(qint64 deger);
/// YYYY-MM-DD as record keys carry it.
QString iso_tarih(const QDate& tarih);

/// Runs the checks over one plan (the steps are split over dogrulama.cpp and
/// dogrulama_gorev.cpp). Everything that is looked up more than once (session of a
/// key, sessions of a student, person or hall, equality keys) is indexed once up front, so a
/// plan of a few hundred sessions validates in a few milliseconds: editing validates twice
/// per change.
class Dogrulayici {
public:
    /// (first session of the group, the sessions starting together)
    using GrupBildirimi = std::function<void(int, const QList<int>&)>;
    /// (first session starting at the moment, running text)
    using SurenBildirimi = std::function<void(int, const QString&)>;

    Dogrulayici(const Plan& plan, const DogrulamaBaglami& baglam, const SalonEslemesi& salonlar);

    QList<Ihlal> calistir();

private:
    const Plan& plan_;
    const DogrulamaBaglami& baglam_;
    const SalonEslemesi& salonlar_;
    const QList<Oturum>& oturumlar_;

    /// Start and end of each session in seconds on one continuous clock (Julian day based).
    QList<qint64> bas_;
    QList<qint64> bit_;
    /// Session key to the index of the first session with it.
    QHash<QString, int> anahtar_dizini_;
    /// Session key to the indices of its assignments, in list order.
    QHash<QString, QList<int>> oturum_gorevleri_;
    /// Sessions of each student, each session once, ordered by start and plan order.
    QHash<QString, QList<int>> ogrenci_oturumlari_;
    /// The same, students in ascending key order.
    std::vector<std::pair<QString, QList<int>>> sirali_ogrenciler_;
    QHash<QString, QString> esit_onbellek_;
    /// What the duty checks ask of a known person, worked out once per person.
    struct KisiBilgisi {
        const Personel* kayit = nullptr;
        QString brans_anahtari;
        bool gorev_alabilir = true;
    };
    QHash<int, KisiBilgisi> kisi_bilgileri_;
    const KisiBilgisi& kisi_bilgisi(int kimlik);
    QList<Ihlal> bulgular_;

    void dizinle();
    void ekle(const QString& kural, const QString& kayit, const QString& ileti,
              std::optional<Ciddiyet> ciddiyet = std::nullopt);
    const QString& esit(const QString& metin);
    QString kisi(int kimlik) const;
    QString salon_adi(int kimlik) const;
    QString tarih_iso(int i) const { return iso_tarih(oturumlar_[i].tarih); }
    QString saat_iso(int i) const { return saat_yaz(oturumlar_[i].saat, true); }
    QString tarih_yazisi(int i) const { return tarih_yaz(oturumlar_[i].tarih); }
    QString saat_yazisi(int i) const { return saat_yaz(oturumlar_[i].saat); }
    bool ayni_gun(int a, int b) const { return oturumlar_[a].tarih == oturumlar_[b].tarih; }
    void sirala_zamana_gore(QList<int>& dizinler) const;
    QString dersler(const QList<int>& dizinler) const;

    void pencere();
    void basvuru();
    void birlestirme();
    void hafta_sonu();
    void iki_asama();
    void tatil();
    void sure();
    void ogrenci_cakismalari();
    void gunluk_sayi();
    void gorevler();
    /// The duty checks of session `i`, in this order: counts and field teachers, double roles,
    /// people who may not take duty.
    void gorev_sayilari(int i);
    QStringList alan_anahtarlari(const Oturum& o);
    void komisyon_ve_gozcu(int i, const QList<int>& gorevler);
    void cifte_roller(int i, const QList<int>& gorevler);
    void gorev_alamayanlar(int i, const QList<int>& gorevler);
    void musaitlik();
    void personel_cakismalari();
    void yillik_sayac();
    void salon_cakismalari();
    /// Sessions with more students than their halls seat.
    void salon_kapasitesi();
    /// A hall listed twice in one session takes two shares of its students.
    void salon_doluluk(const Oturum& o);

    /// Reports every same-start group of more than one session of a time-ordered list.
    void ayni_baslangic(const QList<int>& sirali, const GrupBildirimi& bildir) const;
    /// Reports every running clash of a time-ordered list with its running text.
    void suren_cakismalar(const QList<int>& sirali, const SurenBildirimi& bildir) const;
};

} // namespace cekirdek::detay
