#pragma once

#include "arayuz/sayfalar/temel.h"
#include "veri/hizmet/ortak.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace arayuz {
class Tablo;
} // namespace arayuz

namespace arayuz::sayfalar {

/// How to export the staff report from e-Okul so that it can be read.
extern const QString RAPOR_YONERGESI;
/// Display names of the preview actions.
extern const std::map<QString, QString> ONIZLEME_ADLARI;
/// Row background (palette key) of each preview action; other actions have none.
extern const std::map<QString, QString> ONIZLEME_ZEMINI;

/// A row of the staff table: a stored person in list mode, a report row in preview mode.
struct PersonelGorunumu {
    /// Staff id in list mode, position in the report in preview mode.
    qint64 anahtar = 0;
    QString ad{};
    QString unvan{};
    QString kadro{};
    QString brans{};
    QString durum_metni{};
    /// Absent in preview mode.
    std::optional<int> gorev_sayisi{};
    QString musait_metni{};
    bool aktif_mi = true;
    /// Colour texts, empty for none.
    QString zemin{};
    QString yazi_rengi{};
};

/// Step 02: the staff list, its import from the e-Okul report in two steps (a preview of the
/// differences, then confirmation), and the availability, state and deletion of people.
class PersonelSayfasi : public Sayfa {
    Q_OBJECT
public:
    explicit PersonelSayfasi(Uygulama& uyg);

    /// Reloads the list; a preview on display stays.
    void goster() override;

    /// Reads the report at `yol` in the background and shows the preview. Does nothing while
    /// a job of this page is running.
    void onizle(const QString& yol);
    /// Asks, then applies the preview in the background.
    void onayla();
    /// Drops the preview and returns to the list.
    void onizlemeyi_kapat();
    void musaitlik_ac();
    void durum_degistir();
    void sil();
    void elle_ekle();

    bool onizleme_modu() const { return ozet_.has_value(); }
    bool is_suruyor() const { return is_suruyor_; }
    Tablo* tablo() const { return tablo_; }
    QComboBox* brans_suzgeci() const { return brans_; }
    QComboBox* durum_suzgeci() const { return durum_; }
    QLabel* sayac() const { return sayac_; }
    /// The row of summary chips.
    QWidget* cip_kutusu() const { return cip_kutusu_; }

private:
    QWidget* rapor_karti();
    QWidget* liste_karti();
    void rapor_sec();
    void onizleme_geldi(hizmet::AktarimOzeti ozet);
    void onay_geldi(const hizmet::AktarimOzeti& sonuc);
    void is_bitti();
    void listeyi_yenile();
    void brans_suzgecini_doldur(const QList<PersonelGorunumu>& satirlar);
    void suzgecleri_uygula();
    void sayaci_yenile();
    void dugmeleri_yenile();
    void cipleri_goster(const hizmet::AktarimOzeti& ozet);
    void cipleri_temizle();

    std::optional<hizmet::AktarimOzeti> ozet_;
    bool is_suruyor_ = false;
    QWidget* cip_kutusu_ = nullptr;
    QPushButton* onizle_dugmesi_ = nullptr;
    QPushButton* onayla_dugmesi_ = nullptr;
    QPushButton* kapat_dugmesi_ = nullptr;
    QPushButton* musaitlik_dugmesi_ = nullptr;
    QPushButton* durum_dugmesi_ = nullptr;
    QPushButton* sil_dugmesi_ = nullptr;
    QComboBox* brans_ = nullptr;
    QComboBox* durum_ = nullptr;
    QLabel* sayac_ = nullptr;
    Tablo* tablo_ = nullptr;
};

} // namespace arayuz::sayfalar
