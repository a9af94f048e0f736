/*
 * Turns row records into the text, colours, check boxes and tool tips of a table view, and sorts
 * and searches them. SatirModeli keeps two derived stores beside the rows: a search text per row,
 * worked out at load, and a flat cache of sort keys filled on demand. SuzgecModeli reads both
 * straight from the source model when it filters and compares. Whatever replaces a row must renew
 * both stores before it signals the change. A click on a check box leaves the data alone and goes
 * out as a signal, so the new state shows once the row is given back through guncelle or yukle.
 */
#include "arayuz/satir_modeli.h"

#include "arayuz/bilesenler.h"
#include "arayuz/palet.h"

#include <QBrush>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

/// Longer cell texts than this show in full as a tool tip.
constexpr int IPUCU_ESIGI = 28;

// Goes by the stored type and not the content: the text "12" is no number here and reaches
// kisa_sayi instead.
bool sayi_mi(const QVariant& deger)
{
    switch (deger.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

/// Whether the value adds nothing to a row's search text: absent, empty, zero or false.
bool bos_deger_mi(const QVariant& deger)
{
    if (!deger.isValid() || deger.isNull())
        return true;
    if (deger.typeId() == QMetaType::Bool)
        return !deger.toBool();
    // Only a numeric zero is dropped; the text "0" is not empty and stays searchable.
    if (sayi_mi(deger))
        return deger.toDouble() == 0.0;
    return deger.toString().isEmpty();
}

/// School numbers are held as text; up to nine digits they sort by value (9 < 10 < 100).
std::optional<double> kisa_sayi(const QString& metin)
{
    if (metin.isEmpty() || metin.size() > 9)
        return std::nullopt;
    for (QChar c : metin) {
        // Only plain digits pass, so "-5" and "1.5" sort as ordinary texts, while "007" and "7"
        // get the same key.
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return metin.toDouble();
}

Qt::Alignment hizalama(const QString& hiza)
{
    if (hiza == u"sag")
        return Qt::AlignRight | Qt::AlignVCenter;
    if (hiza == u"orta")
        return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// An empty QVariant leaves the colour to the view, both when the row function is missing and when
// it returns no text.
QVariant renk_firca(const std::function<QString(const Satir&)>& islev, const Satir& satir)
{
    if (!islev)
        return {};
    const QString renk_metni = islev(satir);
    if (renk_metni.isEmpty())
        return {};
    return QBrush(renk_coz(renk_metni));
}

QString hucre_metni(const QVariant& deger)
{
    return deger.isValid() ? deger.toString() : QString();
}

} // namespace

// The first test that fits decides the group. The number 12 and the text "12" both give {0, 12.0},
// "12A" gives {1, text key}, and an empty text gives the default group 2.
SiralamaDegeri siralama_degeri(const QVariant& deger)
{
    if (deger.typeId() == QMetaType::QVariantList) {
        std::vector<SiralamaDegeri> uyeler;
        // Members are keyed by the same rules, so a list of 5 and "A" becomes a group 0 value
        // holding {0, 5.0} and {1, text key}.
        for (const QVariant& uye : deger.toList())
            uyeler.push_back(siralama_degeri(uye));
        return {0, std::move(uyeler)};
    }
    if (!deger.isValid() || deger.isNull())
        return {};
    if (deger.typeId() == QMetaType::Bool)
        return {0, deger.toBool() ? 1.0 : 0.0};
    if (sayi_mi(deger))
        return {0, deger.toDouble()};
    // ISO text has the year first and a fixed width, so comparing it as a string gives the order
    // in time. The time and date-time forms below rely on the same property.
    if (deger.typeId() == QMetaType::QDate)
        return {0, deger.toDate().toString(Qt::ISODate)};
    if (deger.typeId() == QMetaType::QTime)
        return {0, deger.toTime().toString(u"HH:mm:ss.zzz"_s)};
    if (deger.typeId() == QMetaType::QDateTime)
        return {0, deger.toDateTime().toString(Qt::ISODateWithMs)};
    const QString metin = deger.toString();
    if (metin.isEmpty())
        return {};
    if (const auto sayi = kisa_sayi(metin))
        return {0, *sayi};
    return {1, cekirdek::siralama_anahtari(metin)};
}

// The group decides first, then the kind of value, then the value itself. The result is a partial
// ordering because doubles are among the values compared.
std::partial_ordering SiralamaDegeri::operator<=>(const SiralamaDegeri& diger) const
{
    if (grup != diger.grup)
        return grup <=> diger.grup;
    // Inside group 0 a column holds one kind; mixed kinds simply order by kind.
    if (deger.index() != diger.deger.index())
        return deger.index() <=> diger.deger.index();
    if (const auto* sayi = std::get_if<double>(&deger))
        return *sayi <=> std::get<double>(diger.deger);
    if (const auto* metin = std::get_if<QString>(&deger))
        return QString::compare(*metin, std::get<QString>(diger.deger)) <=> 0;
    if (const auto* anahtar = std::get_if<cekirdek::SiralamaAnahtari>(&deger))
        return *anahtar <=> std::get<cekirdek::SiralamaAnahtari>(diger.deger);
    if (const auto* uyeler = std::get_if<std::vector<SiralamaDegeri>>(&deger)) {
        const auto& obur = std::get<std::vector<SiralamaDegeri>>(diger.deger);
        // When one list is the beginning of the other, the shorter comes first: [1] before [1, 2].
        return std::lexicographical_compare_three_way(uyeler->begin(), uyeler->end(), obur.begin(), obur.end());
    }
    // Reached when neither side holds a value, so two empties count as equal.
    return std::partial_ordering::equivalent;
}

// The column list stays fixed from here on, which keeps the row-by-column layout of the sort cache
// valid between loads.
SatirModeli::SatirModeli(QList<Sutun> sutunlar, SatirIslevleri islevler, QObject* parent)
    : QAbstractTableModel(parent), sutunlar_(std::move(sutunlar)), islevler_(std::move(islevler))
{
}

// Joins the cell values and the page's extra text with spaces, so that words of neighbouring cells
// do not run together, and folds the result once for all later searches. Check-box columns add
// nothing.
QString SatirModeli::arama_metni_hesapla(const Satir& satir) const
{
    QStringList parcalar;
    parcalar.reserve(sutunlar_.size() + 1);
    for (const Sutun& sutun : sutunlar_) {
        if (sutun.onay_mi())
            continue;
        const QVariant deger = sutun.deger(satir);
        parcalar.append(bos_deger_mi(deger) ? QString() : deger.toString());
    }
    if (islevler_.arama_eki)
        parcalar.append(islevler_.arama_eki(satir));
    return cekirdek::arama_anahtari(parcalar.join(u' '));
}

// Everything derived from the rows is rebuilt before endResetModel, because an attached filter may
// read search texts and sort keys as soon as the reset ends.
void SatirModeli::yukle(const QList<Satir>& satirlar)
{
    beginResetModel();
    satirlar_ = satirlar;
    arama_metinleri_.clear();
    arama_metinleri_.reserve(satirlar_.size());
    for (const Satir& satir : satirlar_)
        arama_metinleri_.append(arama_metni_hesapla(satir));
    // A record loaded anew is a new record unless the page tells rows apart by a key.
    kimlikler_.clear();
    if (!islevler_.anahtar) {
        // The counter runs on across loads: if three rows got 1 to 3, the next load starts at 4. A
        // key remembered from an earlier load therefore matches no new row.
        kimlikler_.reserve(satirlar_.size());
        for (qsizetype i = 0; i < satirlar_.size(); ++i)
            kimlikler_.append(sonraki_kimlik_++);
    }
    // One slot per cell, with row r and column c at r * column count + c; with 7 columns, row 2
    // and column 3 use slot 17. Empty slots are filled by siralama_anahtari.
    siralama_onbellegi_.assign(static_cast<std::size_t>(satirlar_.size() * sutunlar_.size()), std::nullopt);
    endResetModel();
}

QVariant SatirModeli::anahtar(int sira) const
{
    if (islevler_.anahtar)
        return islevler_.anahtar(satirlar_[sira]);
    return QVariant::fromValue(kimlikler_[sira]);
}

// Scans from the top and works out a key per row, so the cost grows with the number of rows.
std::optional<int> SatirModeli::sira_bul(const QVariant& aranan) const
{
    for (int i = 0; i < satirlar_.size(); ++i) {
        if (anahtar(i) == aranan)
            return i;
    }
    return std::nullopt;
}

// Works only with a key function: without one, a new record has no identity that could match a
// loaded row.
void SatirModeli::guncelle(const Satir& yeni)
{
    if (!islevler_.anahtar)
        return;
    const auto sira = sira_bul(islevler_.anahtar(yeni));
    if (!sira)
        return;
    satirlar_[*sira] = yeni;
    // The search text and the row's cached sort keys are renewed before dataChanged, since a
    // listening filter would otherwise place the row by its old values.
    arama_metinleri_[*sira] = arama_metni_hesapla(yeni);
    for (int s = 0; s < sutunlar_.size(); ++s)
        siralama_onbellegi_[static_cast<std::size_t>(*sira * sutunlar_.size() + s)].reset();
    Q_EMIT dataChanged(index(*sira, 0), index(*sira, static_cast<int>(sutunlar_.size()) - 1));
}

// Takes a source index, not a proxy index. The column's own sort function comes first, then the
// check state, then the cell value. The reference stays valid until the next load; filling another
// slot does not move it, so lessThan can hold two at once.
const SiralamaDegeri& SatirModeli::siralama_anahtari(const QModelIndex& indeks) const
{
    auto& yer = siralama_onbellegi_[static_cast<std::size_t>(indeks.row() * sutunlar_.size() + indeks.column())];
    if (!yer) {
        const Sutun& sutun = sutunlar_[indeks.column()];
        const Satir& satir = satirlar_[indeks.row()];
        if (sutun.siralama)
            yer = siralama_degeri(sutun.siralama(satir));
        else if (sutun.onay_mi())
            yer = SiralamaDegeri{0, sutun.onay(satir) ? 1.0 : 0.0};
        else
            yer = siralama_degeri(sutun.deger(satir));
    }
    return *yer;
}

// The table is flat: a valid parent is a cell, and cells have no children.
int SatirModeli::rowCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : static_cast<int>(satirlar_.size());
}

int SatirModeli::columnCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : static_cast<int>(sutunlar_.size());
}

QVariant SatirModeli::data(const QModelIndex& indeks, int rol) const
{
    if (!indeks.isValid())
        return {};
    const Sutun& sutun = sutunlar_[indeks.column()];
    const Satir& satir = satirlar_[indeks.row()];
    switch (rol) {
    case Qt::DisplayRole:
        return sutun.onay_mi() ? QVariant() : QVariant(hucre_metni(sutun.deger(satir)));
    case Qt::CheckStateRole:
        if (!sutun.onay_mi())
            return {};
        return sutun.onay(satir) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(hizalama(sutun.hiza));
    case Qt::BackgroundRole:
        return renk_firca(islevler_.zemin, satir);
    case Qt::ForegroundRole:
        return renk_firca(islevler_.yazi_rengi, satir);
    case Qt::FontRole:
        if (islevler_.kalin && islevler_.kalin(satir)) {
            QFont kalin;
            kalin.setBold(true);
            return kalin;
        }
        return {};
    case Qt::ToolTipRole: {
        // The column's own tip takes precedence: when it returns an empty text there is no tip,
        // even if the cell text is long.
        if (sutun.ipucu) {
            const QString ipucu = sutun.ipucu(satir);
            return ipucu.isEmpty() ? QVariant() : QVariant(duz_ipucu(ipucu));
        }
        if (sutun.onay_mi())
            return {};
        const QString metin = hucre_metni(sutun.deger(satir));
        // A text of 28 characters gets no tip, one of 29 does.
        return metin.size() > IPUCU_ESIGI ? QVariant(duz_ipucu(metin)) : QVariant();
    }
    case KESIK_IPUCU_ROLU: {
        if (sutun.onay_mi())
            return {};
        QString metin = hucre_metni(sutun.deger(satir));
        const QString ek = sutun.ipucu ? sutun.ipucu(satir) : QString();
        if (!ek.isEmpty() && !ek.contains(metin))
            metin += u"\n\n"_s + ek;
        return metin.isEmpty() ? QVariant() : QVariant(duz_ipucu(metin));
    }
    case ANAHTAR_ROLU:
        return anahtar(indeks.row());
    case NESNE_ROLU:
        return satir;
    default:
        return {};
    }
}

QVariant SatirModeli::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    if (yon != Qt::Horizontal || bolum < 0 || bolum >= sutunlar_.size())
        return QAbstractTableModel::headerData(bolum, yon, rol);
    if (rol == Qt::DisplayRole)
        return sutunlar_[bolum].baslik;
    if (rol == Qt::TextAlignmentRole)
        return QVariant::fromValue(hizalama(sutunlar_[bolum].hiza));
    return {};
}

Qt::ItemFlags SatirModeli::flags(const QModelIndex& indeks) const
{
    if (!indeks.isValid())
        return Qt::NoItemFlags;
    // No column is editable as text. The checkable flag is what lets the view pass a click on to
    // setData.
    Qt::ItemFlags bayraklar = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (sutunlar_[indeks.column()].onay_mi())
        bayraklar |= Qt::ItemIsUserCheckable;
    return bayraklar;
}

// Returns false on every path, which tells the view that nothing was stored; the signal is the
// only effect.
bool SatirModeli::setData(const QModelIndex& indeks, const QVariant& deger, int rol)
{
    if (!indeks.isValid() || rol != Qt::CheckStateRole || !sutunlar_[indeks.column()].onay_mi())
        return false;
    // The box keeps its state until the page has stored the change and given the row back.
    Q_EMIT onay_istendi(satirlar_[indeks.row()], indeks.column(), deger.toInt() == Qt::Checked);
    return false;
}

// The typed pointer is kept beside the base class's source model because search texts and sort
// keys are not offered through item roles.
SuzgecModeli::SuzgecModeli(SatirModeli* kaynak, QObject* parent) : QSortFilterProxyModel(parent), kaynak_(kaynak)
{
    setSourceModel(kaynak);
}

// The words are split once here, not again for each row tested.
void SuzgecModeli::aramayi_ayarla(const QString& metin)
{
    kelimeler_ = cekirdek::arama_sozcukleri(metin);
    invalidateFilter();
}

// An empty function removes the condition.
void SuzgecModeli::kosulu_ayarla(std::function<bool(const Satir&)> kosul)
{
    kosul_ = std::move(kosul);
    invalidateFilter();
}

// The row number is a source position, so it can index the source model directly. The page's
// condition is tested first and spares the word search for rows it refuses.
bool SuzgecModeli::filterAcceptsRow(int kaynak_satiri, const QModelIndex&) const
{
    if (kosul_ && !kosul_(kaynak_->satir(kaynak_satiri)))
        return false;
    return cekirdek::sozcukleri_icerir_mi(kaynak_->arama_metni(kaynak_satiri), kelimeler_);
}

// Compares the typed sort keys, not the displayed text, so 9 comes before 10 and a date sorts by
// its day in time.
bool SuzgecModeli::lessThan(const QModelIndex& sol, const QModelIndex& sag) const
{
    const auto sonuc = kaynak_->siralama_anahtari(sol) <=> kaynak_->siralama_anahtari(sag);
    if (sonuc != 0)
        return sonuc < 0;
    // Equal keys keep their load order; a descending sort calls this with the rows swapped.
    return sortOrder() == Qt::AscendingOrder ? sol.row() < sag.row() : sol.row() > sag.row();
}

} // namespace arayuz
