/*
 * Shows row records in a table view through two models: model_ holds the records, and suzgec_
 * filters and sorts them for the view. Row numbers from the view belong to suzgec_ and are mapped
 * back before a record is read from model_. A load replaces the records, measures the columns,
 * then restores selection and scroll position. icerigi_olc stores how wide the content is, and
 * sutunlari_sigdir fits the fixed columns to the viewport on loads and resizes until the user
 * drags one. Check-box requests leave as the signal onay_degisti.
 */
#include "arayuz/tablo.h"

#include "arayuz/girdiler.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

constexpr int SATIR_YUKSEKLIGI = 32;
constexpr int BOS_METIN_KENARI = 20;
/// Rows measured when fitting columns to their content; enough for every visible row, cheap on
/// tables of thousands.
constexpr int OLCULEN_SATIR = 200;
/// A column grows to its content at most this many times its starting width, so one long value
/// does not take the room of every other column.
constexpr int ICERIK_CARPANI = 2;

/// Keys bucketed by their text, so re-selecting thousands of rows stays linear; equality is
/// still decided by QVariant itself.
class AnahtarKumesi {
public:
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
        const QVariant zemin = indeks.data(Qt::BackgroundRole);
        // An invalid value means the row has no colour of its own. Selected cells are skipped so
        // that the base class shows the selection colour without the mark beneath it.
        if (zemin.isValid() && !(secenek.state & QStyle::State_Selected))
            ressam->fillRect(secenek.rect, zemin.value<QBrush>());
        QStyledItemDelegate::paint(ressam, secenek, indeks);
    }

    /// A cell too narrow for its text shows the whole text as its tip.
    bool helpEvent(QHelpEvent* olay, QAbstractItemView* gorunum, const QStyleOptionViewItem& secenek,
                   const QModelIndex& indeks) override
    {
        // A cell that needs 140 pixels in a 90-pixel column gets its full text as a tip; one that
        // fits, or has no such text, falls through to the base class.
        if (olay->type() == QEvent::ToolTip && sizeHint(secenek, indeks).width() > secenek.rect.width()) {
            const QString ipucu = indeks.data(KESIK_IPUCU_ROLU).toString();
            if (!ipucu.isEmpty()) {
                QToolTip::showText(olay->globalPos(), ipucu, gorunum->viewport(), secenek.rect);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(olay, gorunum, secenek, indeks);
    }
};

/// Widths of fixed columns for `oda` pixels. Each column has three widths, each at least the
/// one before: its header, its content and the width it prefers; the widest set that fits is
/// used, with the room left shared out toward the next set. When not even the headers fit,
/// the preferred widths shrink in proportion.
QList<int> sigan_genislikler(const std::array<QList<int>, 3>& basamaklar, int oda)
{
    const auto toplam = [](const QList<int>& g) { return std::accumulate(g.begin(), g.end(), 0); };
    const QList<int>& tercih = basamaklar[2];
    if (toplam(tercih) <= oda)
        return tercih;
    if (toplam(basamaklar[0]) > oda) {
        // For preferred widths 100 and 60 with room for 80 the scale is 0.5, giving 50 and 30, and
        // 30 is raised to 48. The total may thus exceed the room. Negative room counts as scale 0
        // and leaves each column at the minimum.
        const double olcek = std::clamp(oda / static_cast<double>(toplam(tercih)), 0.0, 1.0);
        QList<int> sonuc;
        for (int g : tercih)
            sonuc.append(std::max(SUTUN_EN_DAR, static_cast<int>(std::floor(g * olcek))));
        return sonuc;
    }
    const int k = toplam(basamaklar[1]) <= oda ? 1 : 0;
    const QList<int>& alt = basamaklar[k];
    const QList<int>& ust = basamaklar[k + 1];
    // With headers 60 and 60, content 100 and 80 and room 150, the content needs 180, so the start
    // is the headers, pay is 30 / 60 = 0.5 and the widths become 80 and 70. The divisor is above
    // zero because the upper set did not fit while the lower one did.
    const double pay = (oda - toplam(alt)) / static_cast<double>(toplam(ust) - toplam(alt));
    QList<int> sonuc;
    for (int i = 0; i < alt.size(); ++i)
        sonuc.append(alt[i] + static_cast<int>(std::floor((ust[i] - alt[i]) * pay)));
    return sonuc;
}

} // namespace

Tablo::Tablo(QList<Sutun> sutunlar, TabloSecenekleri secenekler, QWidget* parent)
    : QWidget(parent), model_(new SatirModeli(std::move(sutunlar), secenekler.islevler, this)),
      suzgec_(new SuzgecModeli(model_, this)), gorunum_(new QTableView(this)), bos_etiketi_(new QLabel)
{
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(gorunum_);
    // The model is set first: column sizes and sorting need its columns, and setModel gives the
    // view a new selection model, which the selectionChanged connection below must use.
    gorunum_->setModel(suzgec_);
    gorunum_->setItemDelegate(new ZeminBoyayici(gorunum_));
    gorunumu_kur(secenekler);
    sutunlari_kur();

    // The label lies over the viewport outside any layout, so bos_durumu_yenile sets its geometry
    // by hand.
    bos_etiketi_->setParent(gorunum_->viewport());
    bos_etiketi_->setObjectName(u"Soluk"_s);
    // Empty-state texts may quote what the user typed; never read them as markup.
    bos_etiketi_->setTextFormat(Qt::PlainText);
    bos_etiketi_->setAlignment(Qt::AlignCenter);
    bos_etiketi_->setWordWrap(true);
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
    // Key presses reach the view while size changes of the visible area reach its viewport, so
    // both are watched.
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
    // Enabling sorting sorts at once by the header's current indicator, so the indicator has to be
    // cleared before this line.
    gorunum_->setSortingEnabled(secenekler.siralanabilir);
    if (secenekler.siralama) {
        // Going through the view also sets the arrow in the header; a table the user cannot sort
        // gets its order from suzgec_ alone.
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
    // With no column marked to stretch, the last one does, so the table still fills its width.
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
    connect(baslik, &QHeaderView::sectionResized, this, [this](int sutun, int, int) {
        // A hand-sized column means the user chose its width; fitting never overrides it again.
        if (!genislik_ayarlaniyor_ && !esnek_sutunlar_.contains(sutun))
            elle_boyutlandi_ = true;
    });
}

void Tablo::icerigi_olc()
{
    const QList<Sutun>& sutunlar = model_->sutunlar();
    // Starting from zero lets columns become narrower again when the new rows hold shorter values.
    icerik_genislikleri_.fill(0, sutunlar.size());
    // Rows are taken in view order after filtering, so a long value beyond the first 200 does not
    // widen its column.
    const int satir_sayisi = std::min(suzgec_->rowCount(), OLCULEN_SATIR);
    for (int i = 0; i < sutunlar.size(); ++i) {
        if (esnek_sutunlar_.contains(i))
            continue;
        for (int r = 0; r < satir_sayisi; ++r)
            icerik_genislikleri_[i] =
                std::max(icerik_genislikleri_[i], gorunum_->sizeHintForIndex(suzgec_->index(r, i)).width());
    }
    sutunlari_sigdir();
}

void Tablo::sutunlari_sigdir()
{
    if (elle_boyutlandi_)
        return;
    const QList<Sutun>& sutunlar = model_->sutunlar();
    QList<int> sabitler;
    std::array<QList<int>, 3> basamaklar;
    for (int i = 0; i < sutunlar.size(); ++i) {
        if (esnek_sutunlar_.contains(i))
            continue;
        const int genislik = sutunlar[i].genislik;
        const int baslik = std::max(SUTUN_EN_DAR, gorunum_->horizontalHeader()->sectionSizeHint(i));
        // With a starting width of 100, a header of 70 and content of 260, the content is capped
        // at 200 and the preferred width is 200 too; with content of 40 the three widths are 70,
        // 70 and 100. The maxima keep the widths in rising order, as sigan_genislikler requires. A
        // resize before the first load finds nothing measured, and value then gives 0.
        const int icerik = std::max(baslik, std::min(icerik_genislikleri_.value(i), ICERIK_CARPANI * genislik));
        sabitler.append(i);
        basamaklar[0].append(baslik);
        basamaklar[1].append(icerik);
        basamaklar[2].append(std::max(genislik, icerik));
    }
    if (sabitler.isEmpty())
        return;
    // A stretching column keeps at least its own header's width, or the header gets cut.
    int uzayanlar = 0;
    for (int i : esnek_sutunlar_)
        uzayanlar += std::max(UZAYAN_EN_AZ, gorunum_->horizontalHeader()->sectionSizeHint(i));
    const int oda = gorunum_->viewport()->width() - uzayanlar;
    const QList<int> genislikler = sigan_genislikler(basamaklar, oda);
    // resizeSection emits sectionResized at once; without the flag the handler would take this for
    // a drag by the user and fitting would stop for good.
    genislik_ayarlaniyor_ = true;
    for (int j = 0; j < sabitler.size(); ++j)
        gorunum_->horizontalHeader()->resizeSection(sabitler[j], genislikler[j]);
    genislik_ayarlaniyor_ = false;
}

void Tablo::bos_durumu_yenile()
{
    bos_etiketi_->setGeometry(gorunum_->viewport()->rect().adjusted(BOS_METIN_KENARI, BOS_METIN_KENARI,
                                                                    -BOS_METIN_KENARI, -BOS_METIN_KENARI));
    // Counts filtered rows, so the text also appears when a search or condition hides everything.
    bos_etiketi_->setVisible(suzgec_->rowCount() == 0);
}

bool Tablo::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == gorunum_->viewport() && olay->type() == QEvent::Resize) {
        sutunlari_sigdir();
        bos_durumu_yenile();
    } else if (nesne == gorunum_ && olay->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(olay)->key() == Qt::Key_Space) {
        // Returning true keeps Space from the view, which could otherwise change the selection as
        // well; on other cells false lets the view handle it.
        return bosluk_tusu();
    }
    return QWidget::eventFilter(nesne, olay);
}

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
    // Asks for the opposite of the state read from the record and leaves the record alone, so the
    // owner has to update the row for the change to take effect.
    Q_EMIT onay_degisti(satir, kaynak.column(), !sutun.onay(satir));
    return true;
}

void Tablo::yukle(const QList<Satir>& satirlar, bool secimi_koru)
{
    // Keys and scroll position are taken before the model is refilled, because indexes of the old
    // rows cannot be used afterwards.
    QList<QVariant> anahtarlar;
    if (secimi_koru) {
        for (const QModelIndex& indeks : gorunum_->selectionModel()->selectedRows())
            anahtarlar.append(indeks.data(ANAHTAR_ROLU));
    }
    QScrollBar* kaydirma = gorunum_->verticalScrollBar();
    const int konum = kaydirma->value();
    model_->yukle(satirlar);
    icerigi_olc();

    if (!anahtarlar.isEmpty())
        secimi_geri_yukle(anahtarlar);
    // The scroll range follows the new rows only after a layout pass.
    gorunum_->doItemsLayout();
    // Comes after the selection is restored, since making a row current may scroll the view. With
    // fewer rows the scroll bar limits the value to its range.
    kaydirma->setValue(konum);
    bos_durumu_yenile();
}

void Tablo::secimi_geri_yukle(const QList<QVariant>& anahtarlar)
{
    const AnahtarKumesi kume(anahtarlar);
    QItemSelection secim;
    QModelIndex ilk;
    const int son_sutun = suzgec_->columnCount() - 1;
    // Neighbouring rows go in as one range: a selection of thousands of one-row ranges makes
    // every later look-up of the selection crawl.
    int aralik_basi = -1;
    const auto araligi_kapat = [&](int son) {
        if (aralik_basi >= 0)
            secim.append(QItemSelectionRange(suzgec_->index(aralik_basi, 0), suzgec_->index(son, son_sutun)));
        aralik_basi = -1;
    };
    // If rows 2, 3, 4 and 7 match, row 5 closes the range 2 to 4 and row 8 closes 7 to 7; closing
    // with no open range does nothing.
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
    // A run that reaches the last row has no later row to close it.
    araligi_kapat(suzgec_->rowCount() - 1);
    if (!ilk.isValid())
        return;
    QItemSelectionModel* secici = gorunum_->selectionModel();
    // The current row moves without touching the selection; one select call then replaces it as a
    // whole instead of changing it row by row.
    secici->setCurrentIndex(ilk, QItemSelectionModel::NoUpdate);
    secici->select(secim, QItemSelectionModel::ClearAndSelect);
}

bool Tablo::sec(const QVariant& anahtar)
{
    for (int r = 0; r < suzgec_->rowCount(); ++r) {
        const QModelIndex indeks = suzgec_->index(r, 0);
        if (indeks.data(ANAHTAR_ROLU) == anahtar) {
            // The index covers one cell; the Rows flag extends the selection to its whole row.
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
    // selectedRows makes no promise about order, and secili_satir relies on the first row being
    // the topmost.
    std::sort(secili.begin(), secili.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<Satir> sonuc;
    for (const QModelIndex& indeks : secili)
        sonuc.append(model_->satir(suzgec_->mapToSource(indeks).row()));
    return sonuc;
}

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
    // The new record may start or stop passing the filter, so the empty-state text is checked
    // again.
    bos_durumu_yenile();
}

void Tablo::aramaya_bagla(AramaKutusu* kutu)
{
    // With the table as context object, the connection ends when either the table or the box is
    // destroyed.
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
