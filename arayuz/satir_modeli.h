#pragma once

// The model behind every table: plain row records, column descriptions that read them, and a
// filter that sorts in Turkish order and searches with Turkish folding. The records are held
// as they were loaded; nothing is copied into per-cell items.

#include "cekirdek/metin.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMetaType>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace arayuz {

/// A row record as the table holds it: a service record wrapped with QVariant::fromValue,
/// or a QVariantMap.
using Satir = QVariant;

/// The record of type T inside a row, without copying it. The row must hold a T.
template <typename T>
const T& kayit(const Satir& satir)
{
    Q_ASSERT(satir.metaType() == QMetaType::fromType<T>());
    return *static_cast<const T*>(satir.constData());
}

/// Rows from a list of records.
template <typename T>
QList<Satir> satirlar(const QList<T>& kayitlar)
{
    QList<Satir> sonuc;
    sonuc.reserve(kayitlar.size());
    for (const T& k : kayitlar)
        sonuc.append(QVariant::fromValue(k));
    return sonuc;
}

/// Item role of a row's key.
inline constexpr int ANAHTAR_ROLU = Qt::UserRole;
/// Item role of the row record as it was loaded.
inline constexpr int NESNE_ROLU = Qt::UserRole + 1;
/// Item role of a cell's tool tip when its text is cut: the whole text, then the column's own
/// tip.
inline constexpr int KESIK_IPUCU_ROLU = Qt::UserRole + 2;

/// Description of one column.
struct Sutun {
    QString baslik;
    /// The cell value; shown as text, an invalid QVariant as empty.
    std::function<QVariant(const Satir&)> deger;
    /// Starting width in pixels.
    int genislik = 120;
    /// "sol", "sag" or "orta"; anything else means left.
    QString hiza = QStringLiteral("sol");
    /// When given the column shows only a check box in this state.
    std::function<bool(const Satir&)> onay{};
    /// Value to sort by instead of the cell value.
    std::function<QVariant(const Satir&)> siralama{};
    /// Tool tip of the cell.
    std::function<QString(const Satir&)> ipucu{};
    /// The column takes the spare width.
    bool uzat = false;

    bool onay_mi() const { return static_cast<bool>(onay); }
};

/// Functions of a whole row; each may be left empty.
struct SatirIslevleri {
    /// The row's key; empty means the identity of the loaded record.
    std::function<QVariant(const Satir&)> anahtar{};
    /// Background colour text, or empty for none.
    std::function<QString(const Satir&)> zemin{};
    /// Text colour text, or empty for none.
    std::function<QString(const Satir&)> yazi_rengi{};
    std::function<bool(const Satir&)> kalin{};
    /// Extra text the search also looks at.
    std::function<QString(const Satir&)> arama_eki{};
};

/// Sort key of one value. Group 0 holds numbers, truth values, dates, times, texts of one to
/// nine digits and compound values; group 1 other texts in Turkish order; group 2 empties,
/// so that they come last in ascending order.
struct SiralamaDegeri {
    int grup = 2;
    std::variant<std::monostate, double, QString, cekirdek::SiralamaAnahtari, std::vector<SiralamaDegeri>> deger{};

    std::partial_ordering operator<=>(const SiralamaDegeri& diger) const;
    bool operator==(const SiralamaDegeri& diger) const { return (*this <=> diger) == 0; }
};

/// The sort key of a value; a QVariantList is a compound value compared member by member.
SiralamaDegeri siralama_degeri(const QVariant& deger);

/// Table model over row records.
class SatirModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    SatirModeli(QList<Sutun> sutunlar, SatirIslevleri islevler, QObject* parent = nullptr);

    /// Replaces every row and recomputes the search texts.
    void yukle(const QList<Satir>& satirlar);
    const Satir& satir(int sira) const { return satirlar_[sira]; }
    const QString& arama_metni(int sira) const { return arama_metinleri_[sira]; }
    QVariant anahtar(int sira) const;
    /// First source position whose key equals `anahtar`.
    std::optional<int> sira_bul(const QVariant& anahtar) const;
    /// Replaces the first row with the same key; nothing happens when there is none.
    void guncelle(const Satir& yeni);
    /// Sort key of a cell, worked out at the first comparison that needs it.
    const SiralamaDegeri& siralama_anahtari(const QModelIndex& indeks) const;

    const QList<Sutun>& sutunlar() const { return sutunlar_; }

    int rowCount(const QModelIndex& ust = {}) const override;
    int columnCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& indeks, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indeks) const override;
    /// A check-box change is only reported through `onay_istendi`; the data stay as they are.
    bool setData(const QModelIndex& indeks, const QVariant& deger, int rol = Qt::EditRole) override;

Q_SIGNALS:
    /// The user asked to set the check box of `sutun` on the row to `durum`.
    void onay_istendi(const arayuz::Satir& satir, int sutun, bool durum);

private:
    QString arama_metni_hesapla(const Satir& satir) const;

    QList<Sutun> sutunlar_;
    SatirIslevleri islevler_;
    QList<Satir> satirlar_;
    QStringList arama_metinleri_;
    /// Identity keys of rows loaded without a key function.
    QList<quint64> kimlikler_;
    quint64 sonraki_kimlik_ = 1;
    mutable std::vector<std::optional<SiralamaDegeri>> siralama_onbellegi_;
};

/// Sorting and filtering over a SatirModeli: every search word must occur in a row's search
/// text, and the page's extra condition must accept the row.
class SuzgecModeli : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit SuzgecModeli(SatirModeli* kaynak, QObject* parent = nullptr);

    void aramayi_ayarla(const QString& metin);
    void kosulu_ayarla(std::function<bool(const Satir&)> kosul);

protected:
    bool filterAcceptsRow(int kaynak_satiri, const QModelIndex& ust) const override;
    bool lessThan(const QModelIndex& sol, const QModelIndex& sag) const override;

private:
    SatirModeli* kaynak_;
    QStringList kelimeler_;
    std::function<bool(const Satir&)> kosul_;
};

} // namespace arayuz
