#include "arayuz/takvim.h"

#include "arayuz/bilesenler.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace arayuz {

const QStringList GUN_KISALTMALARI = {u"Pzt"_s, u"Sal"_s, u"Çar"_s, u"Per"_s, u"Cum"_s, u"Cmt"_s, u"Paz"_s};

namespace {

constexpr int SECIM_PAYI = 40;

bool hafta_sonu_mu(const QDate& gun)
{
    return gun.dayOfWeek() >= Qt::Saturday;
}

/// A card line cut with "…" to the card's width: a wrapping label would make the layout measure
/// every card's height for its width, which is most of the cost of a large calendar. The card's
/// tooltip carries the whole text.
class KisaltilanEtiket : public QLabel {
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter boyaci(this);
        boyaci.setPen(palette().color(foregroundRole()));
        const QRect alan = contentsRect();
        boyaci.drawText(alan, Qt::AlignLeft | Qt::AlignVCenter,
                        fontMetrics().elidedText(text(), Qt::ElideRight, alan.width()));
    }
};

/// One line of a card, plain text like every text from course names and the user's notes.
QLabel* kart_satiri(const QString& metin, const QString& ad)
{
    auto* e = new KisaltilanEtiket(metin);
    e->setObjectName(ad);
    e->setTextFormat(Qt::PlainText);
    return e;
}

/// Card texts come from course names and the user's notes: plain text, never markup.
QLabel* duz_etiket(const QString& metin, const QString& ad)
{
    auto* e = new QLabel(metin);
    e->setObjectName(ad);
    e->setTextFormat(Qt::PlainText);
    // Long course names wrap, so a day column keeps its width and a week fits the window.
    e->setWordWrap(true);
    return e;
}

QString oturum_anahtari(const QMimeData* veri)
{
    return QString::fromUtf8(veri->data(QString::fromLatin1(MIME_TURU)));
}

bool bizim_mi(const QMimeData* veri)
{
    return veri != nullptr && veri->hasFormat(QString::fromLatin1(MIME_TURU));
}

} // namespace

Hucre::Hucre(const QDate& tarih, const QTime& saat, SurukleBirakTakvim* takvim)
    : tarih_(tarih), saat_(saat), takvim_(takvim), duzen_(new QVBoxLayout(this))
{
    setObjectName(u"Hucre"_s);
    setProperty("hafta_sonu", hafta_sonu_mu(tarih));
    setProperty("hedef", false);
    setAcceptDrops(true);
    duzen_->setContentsMargins(5, 5, 5, 5);
    duzen_->setSpacing(4);
    duzen_->setAlignment(Qt::AlignTop);
}

QSize Hucre::minimumSizeHint() const
{
    // Never smaller than its contents: a crowded cell grows and the calendar scrolls. A fixed
    // minimum height would win over the contents and squeeze the cards on top of each other.
    return QFrame::minimumSizeHint().expandedTo(QSize(0, HUCRE_EN_AZ));
}

void Hucre::ekle(QWidget* oge)
{
    duzen_->addWidget(oge);
}

void Hucre::dragEnterEvent(QDragEnterEvent* olay)
{
    if (!bizim_mi(olay->mimeData())) {
        olay->ignore();
        return;
    }
    olay->acceptProposedAction();
    turu_ayarla(this, "hedef", true);
}

void Hucre::dragMoveEvent(QDragMoveEvent* olay)
{
    if (bizim_mi(olay->mimeData()))
        olay->acceptProposedAction();
    else
        olay->ignore();
}

void Hucre::dragLeaveEvent(QDragLeaveEvent*)
{
    turu_ayarla(this, "hedef", false);
}

void Hucre::dropEvent(QDropEvent* olay)
{
    turu_ayarla(this, "hedef", false);
    if (!bizim_mi(olay->mimeData())) {
        olay->ignore();
        return;
    }
    const QString anahtar = oturum_anahtari(olay->mimeData());
    olay->acceptProposedAction();
    takvim_->birakildi(anahtar, tarih_, saat_);
}

OturumKarti::OturumKarti(const KartKaydi& kart, SurukleBirakTakvim* takvim)
    : anahtar_(kart.anahtar), kilitli_(kart.kilitli), takvim_(takvim)
{
    setObjectName(u"OturumKarti"_s);
    setProperty("tur", kart.tur);
    setProperty("kilitli", kart.kilitli);
    setProperty("secili", false);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(8, 5, 8, 5);
    duzen->setSpacing(1);
    duzen->addWidget(kart_satiri(kart.kilitli ? kart.baslik + u" ✓"_s : kart.baslik, u"KartBasligi"_s));
    if (!kart.alt.isEmpty())
        duzen->addWidget(kart_satiri(kart.alt, u"KartAlti"_s));
    setToolTip(kart.ipucu.isEmpty() ? kart.baslik : kart.ipucu);
    setCursor(kart.kilitli ? Qt::ForbiddenCursor : Qt::OpenHandCursor);
}

void OturumKarti::secili_yap(bool secili)
{
    turu_ayarla(this, "secili", secili);
}

void OturumKarti::mousePressEvent(QMouseEvent* olay)
{
    if (olay->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(olay);
        return;
    }
    basma_noktasi_ = olay->position().toPoint();
}

void OturumKarti::mouseMoveEvent(QMouseEvent* olay)
{
    if (!(olay->buttons() & Qt::LeftButton) || !basma_noktasi_)
        return;
    const QPoint konum = olay->position().toPoint();
    if ((konum - *basma_noktasi_).manhattanLength() < QApplication::startDragDistance())
        return;
    basma_noktasi_.reset();
    // A final plan's sessions do not move; the forbidden cursor has already said so.
    if (!kilitli_)
        surukle(konum);
}

void OturumKarti::surukle(const QPoint& tutma_noktasi)
{
    auto* veri = new QMimeData;
    veri->setData(QString::fromLatin1(MIME_TURU), anahtar_.toUtf8());
    auto* surukleme = new QDrag(this);
    surukleme->setMimeData(veri);
    surukleme->setPixmap(grab());
    surukleme->setHotSpot(tutma_noktasi);
    // Runs a nested event loop; the drop callback may build a new calendar meanwhile, which is
    // why the owner deletes the old one only later.
    surukleme->exec(Qt::MoveAction);
}

void OturumKarti::mouseReleaseEvent(QMouseEvent* olay)
{
    if (olay->button() == Qt::LeftButton && basma_noktasi_) {
        basma_noktasi_.reset();
        takvim_->secildi(anahtar_);
        return;
    }
    basma_noktasi_.reset();
    QFrame::mouseReleaseEvent(olay);
}

SurukleBirakTakvim::SurukleBirakTakvim(QList<QDate> gunler, QList<QTime> saatler, QList<KartKaydi> kartlar,
                                       Birakinca birakinca, Secilince secilince, QWidget* parent)
    : QScrollArea(parent), gunler_(std::move(gunler)), saatler_(std::move(saatler)), kayitlar_(std::move(kartlar)),
      birakinca_(std::move(birakinca)), secilince_(std::move(secilince))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    izgarayi_kur();
    kartlari_yerlestir();
}

void SurukleBirakTakvim::izgarayi_kur()
{
    auto* izgara = new QWidget;
    izgara->setObjectName(u"TakvimIzgara"_s);
    auto* duzen = new QGridLayout(izgara);
    duzen->setContentsMargins(0, 0, 4, 4);
    duzen->setSpacing(6);
    duzen->setColumnMinimumWidth(0, SAAT_SUTUNU_EN_AZ);
    for (int g = 0; g < gunler_.size(); ++g) {
        const QDate& gun = gunler_[g];
        auto* baslik = new QLabel(GUN_KISALTMALARI[gun.dayOfWeek() - 1] + u"  "_s + gun.toString(u"dd.MM"_s));
        baslik->setObjectName(u"TakvimGun"_s);
        baslik->setAlignment(Qt::AlignCenter);
        baslik->setProperty("hafta_sonu", hafta_sonu_mu(gun));
        duzen->addWidget(baslik, 0, g + 1);
        duzen->setColumnMinimumWidth(g + 1, SUTUN_GENISLIGI);
    }
    for (int s = 0; s < saatler_.size(); ++s) {
        const QTime& saat = saatler_[s];
        auto* etiket_ = new QLabel(saat.toString(u"HH:mm"_s));
        etiket_->setObjectName(u"TakvimSaat"_s);
        etiket_->setAlignment(Qt::AlignTop | Qt::AlignRight);
        duzen->addWidget(etiket_, s + 1, 0);
        for (int g = 0; g < gunler_.size(); ++g) {
            auto* h = new Hucre(gunler_[g], saat, this);
            hucreler_[{gunler_[g], saat}] = h;
            duzen->addWidget(h, s + 1, g + 1);
        }
    }
    // Spare room goes below and to the right, so the grid stays packed at the top left.
    duzen->setRowStretch(static_cast<int>(saatler_.size()) + 1, 1);
    duzen->setColumnStretch(static_cast<int>(gunler_.size()) + 1, 1);
    setWidget(izgara);
}

void SurukleBirakTakvim::kartlari_yerlestir()
{
    for (const KartKaydi& kayit_ : kayitlar_) {
        Hucre* yer = hucre(kayit_.tarih, kayit_.saat);
        if (yer == nullptr)
            continue;
        auto* k = new OturumKarti(kayit_, this);
        yer->ekle(k);
        kartlar_.insert(kayit_.anahtar, k);
        for (const QTime& suren : kayit_.suren_saatler) {
            if (Hucre* sonraki = hucre(kayit_.tarih, suren)) {
                QLabel* isaret = duz_etiket(u"↳ "_s + kayit_.baslik + u" sürüyor"_s, u"Suren"_s);
                isaret->setToolTip(kayit_.ipucu.isEmpty() ? kayit_.baslik : kayit_.ipucu);
                sonraki->ekle(isaret);
            }
        }
    }
}

Hucre* SurukleBirakTakvim::hucre(const QDate& tarih, const QTime& saat) const
{
    const auto bulunan = hucreler_.find({tarih, saat});
    return bulunan == hucreler_.end() ? nullptr : bulunan->second;
}

void SurukleBirakTakvim::birakildi(const QString& anahtar, const QDate& tarih, const QTime& saat)
{
    birakinca_(anahtar, tarih, saat);
}

void SurukleBirakTakvim::secildi(const QString& anahtar)
{
    secimi_goster(anahtar);
    if (secilince_)
        secilince_(anahtar);
}

void SurukleBirakTakvim::secimi_goster(const std::optional<QString>& anahtar)
{
    if (secili_) {
        if (OturumKarti* eski = kart(*secili_))
            eski->secili_yap(false);
    }
    secili_ = anahtar;
    if (!anahtar)
        return;
    if (OturumKarti* yeni = kart(*anahtar)) {
        yeni->secili_yap(true);
        ensureWidgetVisible(yeni, SECIM_PAYI, SECIM_PAYI);
    }
}

} // namespace arayuz
