#pragma once

#include "arayuz/sayfalar/temel.h"
#include "veri/hizmet/ortak.h"

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;

namespace arayuz {
class AkisDuzeni;
class Tablo;
class TarihAlani;
} // namespace arayuz

namespace arayuz::sayfalar {

/// The settings of the school card in display order; the term dates are date fields.
using hizmet::AYAR_ALANLARI;
using hizmet::AyarTanimi;

/// Most days added as holidays in one step: a longer range is more likely a typing error
/// than a real closure.
inline constexpr int EN_UZUN_TATIL_GUNU = 40;

/// Step 01: the school's identity and term dates (with the exam windows that follow from
/// them), holidays and administrative leave, the data folder and the backup.
class KurumSayfasi : public Sayfa {
    Q_OBJECT
public:
    explicit KurumSayfasi(Uygulama& uyg);

    void goster() override;
    void kisayol_kaydet() override { kaydet(); }

    /// Saves every field of the school card.
    void kaydet();
    /// Adds the days of the holiday input row.
    void tatil_ekle();
    /// Writes a backup into `klasor` and remembers the folder.
    void yedek_al(const QString& klasor);

    /// The field of a setting: a QLineEdit or a TarihAlani.
    QWidget* alan(const QString& anahtar) const;
    QLabel* antet_etiketi() const { return antet_; }
    /// The row of window chips.
    QWidget* pencere_kutusu() const { return pencere_kutusu_; }
    Tablo* tatil_tablosu() const { return tatil_tablosu_; }
    TarihAlani* tatil_baslangici() const { return tatil_bas_; }
    TarihAlani* tatil_bitisi() const { return tatil_bit_; }
    QLineEdit* tatil_aciklamasi() const { return tatil_aciklama_; }

private:
    QWidget* okul_karti();
    QWidget* tatil_karti();
    QWidget* veri_karti();
    void okul_kartini_doldur();
    void pencereleri_goster();
    void tatilleri_yukle();
    void tatilleri_sil();
    void yedek_klasoru_sec();

    struct Alan {
        QString anahtar;
        QLineEdit* metin = nullptr;
        TarihAlani* tarih = nullptr;
    };
    QList<Alan> alanlar_;
    QWidget* pencere_kutusu_ = nullptr;
    AkisDuzeni* pencere_satiri_ = nullptr;
    QLabel* antet_ = nullptr;
    Tablo* tatil_tablosu_ = nullptr;
    TarihAlani* tatil_bas_ = nullptr;
    TarihAlani* tatil_bit_ = nullptr;
    QLineEdit* tatil_aciklama_ = nullptr;
};

} // namespace arayuz::sayfalar
