#pragma once

// Step 04: the import of the e-Okul responsibility report in two steps (a preview of the
// differences read on a worker thread, then a confirmation) and, outside a preview, the list of
// the registered active responsibility records.

#include "arayuz/sayfalar/temel.h"
#include "veri/hizmet/ortak.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace arayuz {
class Serit;
class Tablo;
} // namespace arayuz

namespace arayuz::sayfalar {

/// One row of the list or of the preview.
struct SorumlulukSatiri {
    /// Position in the list.
    int anahtar = 0;
    QString no{};
    QString ad{};
    QString sube{};
    QString duzey{};
    QString ders{};
    /// "kayitli" in the list; the preview's action otherwise.
    QString eylem{};
};

/// Screen name of a row action; an unknown action stays as it is.
QString onizleme_adi(const QString& eylem);

class SorumlulukSayfasi : public Sayfa {
    Q_OBJECT
public:
    explicit SorumlulukSayfasi(Uygulama& uyg);

    /// Reloads the records in list mode; a preview on display stays as it is.
    void goster() override;

    /// Asks for the report file; empty when cancelled. A file dialog unless replaced.
    std::function<QString()> dosya_sor;

    bool onizlemede_mi() const { return ozet_.has_value(); }
    Tablo* tablo() const { return tablo_; }
    QLabel* sayac() const { return sayac_; }

private:
    QWidget* rapor_karti();
    QWidget* liste_karti();
    void onizle();
    void onizleme_geldi(hizmet::AktarimOzeti ozet);
    void onizlemeyi_kapat();
    void onayla();
    void kayitlari_yukle();
    void satirlari_goster(const QList<SorumlulukSatiri>& satirlar);
    void suzgecleri_uygula();
    void kipi_ayarla();

    std::optional<hizmet::AktarimOzeti> ozet_;
    bool okunuyor_ = false;
    QPushButton* onizle_dugmesi_;
    QPushButton* onay_dugmesi_;
    QPushButton* kapat_dugmesi_;
    QCheckBox* tam_liste_;
    QWidget* cipler_;
    Serit* uyari_;
    QComboBox* sube_;
    QComboBox* eylem_;
    QLabel* sayac_;
    Tablo* tablo_;
};

} // namespace arayuz::sayfalar
