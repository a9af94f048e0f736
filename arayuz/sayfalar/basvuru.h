#pragma once

// Step 05: the application gate for waiting and absent students. Three tabs: the marks (valid
// for the whole school year, saved at each click with an undo in the notice), the announcement
// of the window's application period with its two documents, and each marked student's decision
// for the window.

#include "arayuz/sayfalar/temel.h"
#include "veri/hizmet/basvuru.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace arayuz {
class AramaKutusu;
class Serit;
class Tablo;
class TarihAlani;
} // namespace arayuz

namespace arayuz::sayfalar {

/// The windows the page offers, in the order of its window box.
extern const QStringList PENCERE_KODLARI;
/// The mark behind the first and the second check-box column.
extern const QStringList ISARET_ALANLARI;
/// Screen name of a mark field.
QString isaret_adi(const QString& alan);

class BasvuruSayfasi : public Sayfa {
    Q_OBJECT
public:
    explicit BasvuruSayfasi(Uygulama& uyg);

    /// The first time picks the default window; every time refreshes with the announcement.
    void goster() override;
    /// Saves the announcement or the selected decision, by the tab on display.
    void kisayol_kaydet() override;

    /// Asks for the documents' folder starting at the given one; empty when cancelled.
    std::function<QString(const QString&)> klasor_sor;

    const QString& kod() const { return kod_; }
    QTabWidget* sekmeler() const { return sekmeler_; }
    Tablo* isaret_tablosu() const { return isaret_tablosu_; }
    Tablo* karar_tablosu() const { return karar_tablosu_; }

private:
    QWidget* ust_kart();
    QWidget* isaret_sekmesi();
    QWidget* duyuru_sekmesi();
    QWidget* karar_sekmesi();
    QWidget* karar_formu();

    void pencere_secildi(int sira);
    void tazele(bool duyuru_ile);
    void duyuru_sekmesini_doldur();
    void evrak_ozetini_yaz();
    void cipleri_yenile();
    void isaret_suzgecini_uygula();
    void isaret_sayacini_yaz();

    void isaretleri_uygula(const QList<hizmet::BasvuruSatiri>& satirlar, const hizmet::IsaretDegisikligi& degisiklik,
                           const QString& bildiri);
    void geri_al(const QList<QPair<qint64, hizmet::BasvuruIsaretleri>>& eskiler);
    void kutu_tiklandi(const hizmet::BasvuruSatiri& satir, int sutun, bool durum);
    void secilenleri_isaretle(const QString& alan);
    void isaretleri_kaldir();
    void numara_listesi();

    void duyuruyu_kaydet();
    void belgeleri_uret();

    void secimi_forma_al();
    void alan_durumlarini_ayarla();
    void karari_kaydet(bool sonrakine);
    void sonraki_bekleyene_gec(const QList<qint64>& sira, qint64 kaydedilen);
    void basvurmadi_kaydet();

    QString kod_;
    QList<hizmet::BasvuruSatiri> satirlar_;
    std::optional<hizmet::Duyuru> duyuru_;

    QComboBox* pencere_;
    QWidget* cipler_;
    Serit* eski_serit_;
    QTabWidget* sekmeler_;

    AramaKutusu* isaret_arama_;
    QComboBox* sube_;
    QCheckBox* yalniz_12_;
    QCheckBox* yalniz_isaretli_;
    QCheckBox* eski_isaretler_;
    QLabel* isaret_sayaci_;
    Tablo* isaret_tablosu_;

    TarihAlani* duyuru_tarihi_;
    TarihAlani* son_gun_;
    QLineEdit* belge_;
    QLineEdit* yayim_yeri_;
    QLabel* duyuru_ipucu_;
    QLabel* evrak_ozeti_;

    Serit* duyurusuz_serit_;
    QCheckBox* bekleyenler_;
    Tablo* karar_tablosu_;
    QLabel* karar_basligi_;
    QRadioButton* basvurdu_;
    QRadioButton* basvurmadi_;
    TarihAlani* basvuru_tarihi_;
    QLineEdit* dilekce_;
    QLineEdit* onay_no_;
    QLabel* karar_ipucu_;
    QPushButton* karar_kaydet_;
    QPushButton* karar_sonraki_;
};

} // namespace arayuz::sayfalar
