#pragma once

#include "arayuz/sayfalar/temel.h"
#include "veri/guncelleme.h"

#include <QString>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace arayuz {
class Serit;
} // namespace arayuz

namespace arayuz::sayfalar {

/// The school-network hint added after every update error on the About page.
QString meb_ipucu();
/// A size in bytes as the About page writes it: "24,0 MB"; empty for 0 or less.
QString boyut_metni(qint64 bayt);

/// Step 10: name and version of the program, the update panel (check, verified download of the
/// Windows installer) and the licence and terms.
class HakkindaSayfasi : public Sayfa {
    Q_OBJECT
public:
    explicit HakkindaSayfasi(Uygulama& uyg);

    /// Shows the state the start-up check delivered before the page was first opened.
    void goster() override;
    /// Shows an update state and keeps it on the page and on the main window.
    void durumu_goster(const veri::GuncellemeDurumu& durum);

    const std::optional<veri::GuncellemeDurumu>& durum() const { return durum_; }
    const std::optional<QString>& indirilen() const { return indirilen_; }

Q_SIGNALS:
    /// Download progress (bytes so far, total or 0), emitted on the downloading thread.
    void indirme_ilerledi(qint64 inen, qint64 toplam);

private:
    QWidget* baslik_karti_kur();
    QWidget* guncelleme_karti_kur();
    QWidget* lisans_karti_kur();
    void denetle();
    void denetim_hatasi(const std::exception_ptr& hata);
    void indir();
    void indirme_ilerlemesi(qint64 inen, qint64 toplam);
    void indirildi(const QString& yol);
    void indirme_hatasi(const std::exception_ptr& hata);
    void kurulumu_baslat();
    void hatayi_goster(const std::exception_ptr& hata, bool indir_gorunur);
    /// Shows the banner with the text and kind and only the given buttons.
    void seridi_goster(const QString& metin, const QString& tur, bool indir_gorunur, bool kur_gorunur,
                       bool sayfa_gorunur);

    std::optional<veri::GuncellemeDurumu> durum_;
    std::optional<QString> indirilen_;

    QPushButton* denetle_dugmesi_ = nullptr;
    QCheckBox* acilis_kutusu_ = nullptr;
    QLabel* son_surum_etiketi_ = nullptr;
    Serit* serit_ = nullptr;
    QPushButton* indir_dugmesi_ = nullptr;
    QPushButton* kur_dugmesi_ = nullptr;
    QPushButton* sayfa_dugmesi_ = nullptr;
    QLabel* durum_cipi_ = nullptr;
};

} // namespace arayuz::sayfalar
