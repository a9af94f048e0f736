#pragma once

// Every list on every screen: a table view over row records with Turkish sorting and search,
// check-box columns that only report clicks, a selection that survives reloading, an
// empty-state text, fixed columns sized to their content that shrink to fit a narrow window,
// and cut cells that show their whole text as a tip.

#include "arayuz/satir_modeli.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QTableView;

namespace arayuz {

class AramaKutusu;

/// Pixels kept for each stretching column when the fixed ones are squeezed.
inline constexpr int UZAYAN_EN_AZ = 110;
/// The narrowest width a fixed column is squeezed to.
inline constexpr int SUTUN_EN_DAR = 48;

/// What a table takes besides its columns.
struct TabloSecenekleri {
    /// Key, colours, bold and extra search text of a row.
    SatirIslevleri islevler{};
    /// Shown when no row is visible.
    QString bos_metin = QStringLiteral("Kayıt yok.");
    /// Several rows may be selected with Shift and Ctrl.
    bool coklu_secim = false;
    /// The user may sort by clicking a header.
    bool siralanabilir = true;
    /// Starting sort (column, order); without it rows keep their load order.
    std::optional<std::pair<int, Qt::SortOrder>> siralama{};
};

/// A table of row records.
class Tablo : public QWidget {
    Q_OBJECT
public:
    explicit Tablo(QList<Sutun> sutunlar, TabloSecenekleri secenekler = {}, QWidget* parent = nullptr);

    /// Replaces every row; with `secimi_koru` the rows of the same keys are selected again.
    void yukle(const QList<Satir>& satirlar, bool secimi_koru = true);
    /// Selects the first visible row with the key as the only selection and scrolls to it;
    /// false when no visible row has it.
    bool sec(const QVariant& anahtar);
    /// Selected rows, top to bottom in the current view order.
    QList<Satir> secili_satirlar() const;
    std::optional<Satir> secili_satir() const;
    /// Rows that pass the search and the condition, in view order.
    QList<Satir> gorunen_satirlar() const;
    /// Replaces the stored row of the same key; selection and scroll position stay.
    void guncelle(const Satir& satir);
    /// The box's delayed text becomes the search.
    void aramaya_bagla(AramaKutusu* kutu);
    /// Sets or clears the extra row condition.
    void kosulu_ayarla(std::function<bool(const Satir&)> kosul);
    void bos_metni(const QString& metin);

    SatirModeli* model() const { return model_; }
    SuzgecModeli* suzgec() const { return suzgec_; }
    QTableView* gorunum() const { return gorunum_; }
    QLabel* bos_etiketi() const { return bos_etiketi_; }

Q_SIGNALS:
    void secim_degisti();
    void cift_tiklandi(const arayuz::Satir& satir);
    /// The user clicked a check-box cell, or pressed Space on one, asking for `durum`.
    void onay_degisti(const arayuz::Satir& satir, int sutun, bool durum);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void gorunumu_kur(const TabloSecenekleri& secenekler);
    void sutunlari_kur();
    /// Measures the fixed columns' content; the widths follow at once.
    void icerigi_olc();
    void sutunlari_sigdir();
    void bos_durumu_yenile();
    void secimi_geri_yukle(const QList<QVariant>& anahtarlar);
    bool bosluk_tusu();

    SatirModeli* model_;
    SuzgecModeli* suzgec_;
    QTableView* gorunum_;
    QLabel* bos_etiketi_;
    QList<int> esnek_sutunlar_;
    /// Widest cell of each fixed column at the last load.
    QList<int> icerik_genislikleri_;
    bool elle_boyutlandi_ = false;
    bool genislik_ayarlaniyor_ = false;
};

} // namespace arayuz
