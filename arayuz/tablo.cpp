/*
 * Shows row records in a table view and turns what the user does there into signals that carry
 * whole rows. Rows flow from the row model through the filter and sort model to the view, so an
 * index taken from the view must pass through `mapToSource` before it can address a model row.
 * Check-box requests are passed on as `onay_degisti` and no row is changed here; the new state
 * shows once the owner stores it with `guncelle` or `yukle`. The fixed column widths and the
 * empty-state label are recomputed on viewport resizes, and the label also whenever the rows, the
 * search or the condition change.
 */
#include "arayuz/tablo.h"

#include "arayuz/girdiler.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

constexpr int SATIR_YUKSEKLIGI = 32;
constexpr int BOS_METIN_KENARI = 20;

/// Keys bucketed by their text, so re-selecting thousands of rows stays linear; equality is
/// still decided by QVariant itself.
class AnahtarKumesi {
public:
    // Keys 7 and 12 go to the buckets "7" and "12". Different keys with the same text share a
    // bucket, which costs a longer scan but gives no false match.
    explicit AnahtarKumesi(const QList<QVariant>& anahtarlar)
    {
        for (const QVariant& a : anahtarlar)
            kovalar_[a.toString()].append(a);
    }
    bool iceriyor_mu(const QVariant& anahtar) const
    {
        const auto kova = kovalar_.constFind(anahtar.toString());
        return kova != kovalar_.cend() && kova->contains(anahtar);
    }

private:
    QHash<QString, QList<QVariant>> kovalar_;
};

/// Paints a row's own background under the cell. The theme gives table items a box of their
/// own, and a style-sheet box draws only its own background, which would hide the colours
/// with which pages mark rows.
class ZeminBoyayici : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* ressam, const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override
    {
        // A row without a colour of its own yields an invalid variant and is left to the base
        // class. Selected cells are skipped so that the selection colour stays visible. The fill
        // has to come before the base call, which draws the text over it.
        const QVariant zemin = indeks.data(Qt::BackgroundRole);
        if (zemin.isValid() && !(secenek.state & QStyle::State_Selected))
            ressam->fillRect(secenek.rect, zemin.value<QBrush>());
        QStyledItemDelegate::paint(ressam, secenek, indeks);
    }
};

} // namespace

// `setModel` must come before the two set-up calls and the connections: it creates the header
// sections they size and the selection model they listen to. `model_` must also stay declared
// before `suzgec_`, whose initialiser uses it.
Tablo::Tablo(QList<Sutun> sutunlar, TabloSecenekleri secenekler, QWidget* parent)
    : QWidget(parent), model_(new SatirModeli(std::move(sutunlar), secenekler.islevler, this)),
      suzgec_(new SuzgecModeli(model_, this)), gorunum_(new QTableView(this)), bos_etiketi_(new QLabel)
{
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(gorunum_);
    gorunum_->setModel(suzgec_);
    // The view does not take ownership of a delegate, so the parent argument is what frees it.
    gorunum_->setItemDelegate(new ZeminBoyayici(gorunum_));
    gorunumu_kur(secenekler);
    sutunlari_kur();

    // The label floats over the viewport outside any layout, which is why `bos_durumu_yenile` has
    // to set its geometry by hand.
    bos_etiketi_->setParent(gorunum_->viewport());
    bos_etiketi_->setObjectName(u"Soluk"_s);
    // Empty-state texts may quote what the user typed; never read them as markup.
    bos_etiketi_->setTextFormat(Qt::PlainText);
    bos_etiketi_->setAlignment(Qt::AlignCenter);
    bos_etiketi_->setWordWrap(true);
    // Lets clicks and wheel turns over the label reach the viewport beneath it.
    bos_etiketi_->setAttribute(Qt::WA_TransparentForMouseEvents);
    bos_etiketi_->setText(secenekler.bos_metin);

    connect(model_, &SatirModeli::onay_istendi, this, &Tablo::onay_degisti);
    connect(gorunum_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Tablo::secim_degisti);
    connect(gorunum_, &QTableView::doubleClicked, this, [this](const QModelIndex& indeks) {
        Q_EMIT cift_tiklandi(model_->satir(suzgec_->mapToSource(indeks).row()));
    });
    connect(suzgec_, &QAbstractItemModel::modelReset, this, &Tablo::bos_durumu_yenile);
    connect(suzgec_, &QAbstractItemModel::layoutChanged, this, &Tablo::bos_durumu_yenile);
    connect(suzgec_, &QAbstractItemModel::rowsInserted, this, &Tablo::bos_durumu_yenile);
    connect(suzgec_, &QAbstractItemModel::rowsRemoved, this, &Tablo::bos_durumu_yenile);
    // Both objects are watched because key presses arrive at the view, while resizes that matter
    // for the columns arrive at its viewport.
    gorunum_->installEventFilter(this);
    gorunum_->viewport()->installEventFilter(this);
    bos_durumu_yenile();
}

void Tablo::gorunumu_kur(const TabloSecenekleri& secenekler)
{
    gorunum_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gorunum_->setSelectionMode(secenekler.coklu_secim ? QAbstractItemView::ExtendedSelection
                                                      : QAbstractItemView::SingleSelection);
    gorunum_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gorunum_->setAlternatingRowColors(true);
    gorunum_->setShowGrid(false);
    gorunum_->setWordWrap(false);
    gorunum_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    gorunum_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* satirlar = gorunum_->verticalHeader();
    satirlar->setSectionResizeMode(QHeaderView::Fixed);
    satirlar->setDefaultSectionSize(SATIR_YUKSEKLIGI);
    satirlar->hide();
    QHeaderView* baslik = gorunum_->horizontalHeader();
    baslik->setSectionsMovable(false);
    baslik->setHighlightSections(false);
    baslik->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // No column is sorted until asked: rows keep their load order.
    baslik->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting at once sorts by the header's current indicator, so the indicator has to be
    // cleared before this line.
    gorunum_->setSortingEnabled(secenekler.siralanabilir);
    // With user sorting on, the view does the starting sort and the header arrow matches it.
    // Otherwise the filter model is sorted directly and the header shows no arrow.
    if (secenekler.siralama) {
        if (secenekler.siralanabilir)
            gorunum_->sortByColumn(secenekler.siralama->first, secenekler.siralama->second);
        else
            suzgec_->sort(secenekler.siralama->first, secenekler.siralama->second);
    }
}

void Tablo::sutunlari_kur()
{
    const QList<Sutun>& sutunlar = model_->sutunlar();
    for (int i = 0; i < sutunlar.size(); ++i) {
        if (sutunlar[i].uzat)
            esnek_sutunlar_.append(i);
    }
    // With no column marked as stretching, the last one takes the spare width, so a table with
    // columns has at least one stretching column.
    if (esnek_sutunlar_.isEmpty() && !sutunlar.isEmpty())
        esnek_sutunlar_.append(static_cast<int>(sutunlar.size()) - 1);
    QHeaderView* baslik = gorunum_->horizontalHeader();
    baslik->setStretchLastSection(false);
    genislik_ayarlaniyor_ = true;
    for (int i = 0; i < sutunlar.size(); ++i) {
        baslik->resizeSection(i, sutunlar[i].genislik);
        baslik->setSectionResizeMode(i, esnek_sutunlar_.contains(i) ? QHeaderView::Stretch : QHeaderView::Interactive);
    }
    genislik_ayarlaniyor_ = false;
    // Stretching columns are ignored here because they change width whenever the window or a
    // neighbour does; `genislik_ayarlaniyor_` likewise masks the changes made by
    // `sutunlari_sigdir`.
    connect(baslik, &QHeaderView::sectionResized, this, [this](int sutun, int, int) {
        // A hand-sized column means the user chose its width; fitting never overrides it again.
        if (!genislik_ayarlaniyor_ && !esnek_sutunlar_.contains(sutun))
            elle_boyutlandi_ = true;
    });
}

// Scales from the configured widths, not the current ones, so columns squeezed in a narrow window
// grow back when it widens, but not past their configured size unless that is below SUTUN_EN_DAR.
void Tablo::sutunlari_sigdir()
{
    if (elle_boyutlandi_)
        return;
    const QList<Sutun>& sutunlar = model_->sutunlar();
    int toplam = 0;
    for (int i = 0; i < sutunlar.size(); ++i) {
        if (!esnek_sutunlar_.contains(i))
            toplam += sutunlar[i].genislik;
    }
    // Without fixed columns there is nothing to squeeze, and the division below would be by zero.
    if (toplam == 0)
        return;
    // Fixed columns of 200 and 100 beside one stretching column in a 260-pixel viewport leave 150
    // of room, so the scale is 0.5 and they become 100 and 50. At 185 pixels the scale is 0.25,
    // giving 50 and 25, and the second is raised to 48. Negative room clamps to scale 0, which
    // puts the fixed columns at the minimum.
    const double oda = gorunum_->viewport()->width() - UZAYAN_EN_AZ * static_cast<double>(esnek_sutunlar_.size());
    const double olcek = std::clamp(oda / toplam, 0.0, 1.0);
    genislik_ayarlaniyor_ = true;
    for (int i = 0; i < sutunlar.size(); ++i) {
        if (!esnek_sutunlar_.contains(i)) {
            const int genislik = static_cast<int>(std::floor(sutunlar[i].genislik * olcek));
            gorunum_->horizontalHeader()->resizeSection(i, std::max(SUTUN_EN_DAR, genislik));
        }
    }
    genislik_ayarlaniyor_ = false;
}

void Tablo::bos_durumu_yenile()
{
    bos_etiketi_->setGeometry(gorunum_->viewport()->rect().adjusted(BOS_METIN_KENARI, BOS_METIN_KENARI,
                                                                    -BOS_METIN_KENARI, -BOS_METIN_KENARI));
    // Counts the filtered rows, so the text also appears when rows are loaded but the search or
    // condition hides them all.
    bos_etiketi_->setVisible(suzgec_->rowCount() == 0);
}

bool Tablo::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == gorunum_->viewport() && olay->type() == QEvent::Resize) {
        sutunlari_sigdir();
        bos_durumu_yenile();
    } else if (nesne == gorunum_ && olay->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(olay)->key() == Qt::Key_Space) {
        // True swallows the key press; false leaves Space to the view's own handling, as on a cell
        // without a check box.
        return bosluk_tusu();
    }
    return QWidget::eventFilter(nesne, olay);
}

// Acts on the current cell, not on the selection, and asks for the opposite of the state that the
// column's `onay` reads from the row.
bool Tablo::bosluk_tusu()
{
    const QModelIndex indeks = gorunum_->currentIndex();
    if (!indeks.isValid())
        return false;
    const QModelIndex kaynak = suzgec_->mapToSource(indeks);
    const Sutun& sutun = model_->sutunlar()[kaynak.column()];
    if (!sutun.onay_mi())
        return false;
    const Satir& satir = model_->satir(kaynak.row());
    Q_EMIT onay_degisti(satir, kaynak.column(), !sutun.onay(satir));
    return true;
}

void Tablo::yukle(const QList<Satir>& satirlar, bool secimi_koru)
{
    // Keys are collected before the model is loaded, because the selected indexes refer to the old
    // rows.
    QList<QVariant> anahtarlar;
    if (secimi_koru) {
        for (const QModelIndex& indeks : gorunum_->selectionModel()->selectedRows())
            anahtarlar.append(indeks.data(ANAHTAR_ROLU));
    }
    QScrollBar* kaydirma = gorunum_->verticalScrollBar();
    const int konum = kaydirma->value();
    model_->yukle(satirlar);

    if (!anahtarlar.isEmpty())
        secimi_geri_yukle(anahtarlar);
    // The scroll range follows the new rows only after a layout pass.
    gorunum_->doItemsLayout();
    // Comes last so that it overrides any scrolling caused by restoring the current row. The
    // scroll bar clamps the value when the new rows are fewer.
    kaydirma->setValue(konum);
    bos_durumu_yenile();
}

// Walks the visible rows once and joins matching neighbours. If rows 1, 2 and 4 of 0 to 5 match,
// row 3 closes the range 1–2 and row 5 closes 4–4. Keys whose rows are gone or filtered out are
// dropped, and the topmost match becomes the current row.
void Tablo::secimi_geri_yukle(const QList<QVariant>& anahtarlar)
{
    const AnahtarKumesi kume(anahtarlar);
    QItemSelection secim;
    QModelIndex ilk;
    const int son_sutun = suzgec_->columnCount() - 1;
    // Neighbouring rows go in as one range: a selection of thousands of one-row ranges makes
    // every later look-up of the selection crawl.
    int aralik_basi = -1;
    // Does nothing when no range is open, so it can be called for each row that doesn't match,
    // even for row 0, where `son` is -1.
    const auto araligi_kapat = [&](int son) {
        if (aralik_basi >= 0)
            secim.append(QItemSelectionRange(suzgec_->index(aralik_basi, 0), suzgec_->index(son, son_sutun)));
        aralik_basi = -1;
    };
    for (int r = 0; r < suzgec_->rowCount(); ++r) {
        const QModelIndex indeks = suzgec_->index(r, 0);
        if (!kume.iceriyor_mu(indeks.data(ANAHTAR_ROLU))) {
            araligi_kapat(r - 1);
            continue;
        }
        if (!ilk.isValid())
            ilk = indeks;
        if (aralik_basi < 0)
            aralik_basi = r;
    }
    // Closes a range that runs to the last row, which the loop leaves open.
    araligi_kapat(suzgec_->rowCount() - 1);
    if (!ilk.isValid())
        return;
    QItemSelectionModel* secici = gorunum_->selectionModel();
    // `NoUpdate` moves the current row without touching the selection; the next call then replaces
    // the selection in one step.
    secici->setCurrentIndex(ilk, QItemSelectionModel::NoUpdate);
    secici->select(secim, QItemSelectionModel::ClearAndSelect);
}

bool Tablo::sec(const QVariant& anahtar)
{
    for (int r = 0; r < suzgec_->rowCount(); ++r) {
        const QModelIndex indeks = suzgec_->index(r, 0);
        if (indeks.data(ANAHTAR_ROLU) == anahtar) {
            gorunum_->selectionModel()->setCurrentIndex(indeks, QItemSelectionModel::ClearAndSelect |
                                                                    QItemSelectionModel::Rows);
            gorunum_->scrollTo(indeks);
            return true;
        }
    }
    return false;
}

QList<Satir> Tablo::secili_satirlar() const
{
    QModelIndexList secili = gorunum_->selectionModel()->selectedRows();
    // The selection model promises no order, so the rows are sorted by their position in the view,
    // before mapping to source rows loses that position.
    std::sort(secili.begin(), secili.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<Satir> sonuc;
    for (const QModelIndex& indeks : secili)
        sonuc.append(model_->satir(suzgec_->mapToSource(indeks).row()));
    return sonuc;
}

// With several rows selected, this is the topmost one in the view.
std::optional<Satir> Tablo::secili_satir() const
{
    const QList<Satir> secili = secili_satirlar();
    if (secili.isEmpty())
        return std::nullopt;
    return secili.first();
}

QList<Satir> Tablo::gorunen_satirlar() const
{
    QList<Satir> sonuc;
    sonuc.reserve(suzgec_->rowCount());
    for (int r = 0; r < suzgec_->rowCount(); ++r)
        sonuc.append(model_->satir(suzgec_->mapToSource(suzgec_->index(r, 0)).row()));
    return sonuc;
}

void Tablo::guncelle(const Satir& satir)
{
    model_->guncelle(satir);
    // A changed row may start or stop passing the filter, so the empty state is checked again.
    bos_durumu_yenile();
}

void Tablo::aramaya_bagla(AramaKutusu* kutu)
{
    // Passing `this` as the context ends the connection when the table is destroyed, even if the
    // search box lives on.
    connect(kutu, &AramaKutusu::degisti, this, [this](const QString& metin) {
        suzgec_->aramayi_ayarla(metin);
        bos_durumu_yenile();
    });
}

void Tablo::kosulu_ayarla(std::function<bool(const Satir&)> kosul)
{
    suzgec_->kosulu_ayarla(std::move(kosul));
    bos_durumu_yenile();
}

void Tablo::bos_metni(const QString& metin)
{
    bos_etiketi_->setText(metin);
}

} // namespace arayuz
