#include "arayuz/bildirim.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

constexpr int EN_DAR = 320;
constexpr int EN_GENIS = 620;
constexpr int YAN_PAY = 80;
constexpr int ALT_PAY = 24;
// Gap kept above the focused control when the notice rises out of its way.
constexpr int ODAK_PAYI = 12;
// A notice with an action stays longer so the user has time to reach the button.
constexpr int EYLEM_EK_SURESI_MS = 3500;

} // namespace

Bildirim::Bildirim(QWidget* ust)
    : QFrame(ust), metin_etiketi_(new QLabel), dugme_yeri_(new QWidget), eylem_dugmesi_(new QPushButton(ust)),
      zamanlayici_(new QTimer(this))
{
    setObjectName(u"Bildirim"_s);
    // The notice only shows; a click on it belongs to the page below. Transparency here would hide
    // the action button from the mouse as well, so the button is a sibling laid over the notice's
    // right end (where dugme_yeri_ keeps its room in the layout) and the only part that takes a click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(16, 10, 10, 10);
    satir->setSpacing(12);
    metin_etiketi_->setWordWrap(true);
    satir->addWidget(metin_etiketi_, 1);
    dugme_yeri_->hide();
    satir->addWidget(dugme_yeri_);
    eylem_dugmesi_->setObjectName(u"BildirimEylem"_s);
    eylem_dugmesi_->setCursor(Qt::PointingHandCursor);
    // Clicking the action must not pull the focus out of the field the user is typing in.
    eylem_dugmesi_->setFocusPolicy(Qt::NoFocus);
    eylem_dugmesi_->hide();
    zamanlayici_->setObjectName(u"BildirimZamanlayici"_s);
    zamanlayici_->setSingleShot(true);
    connect(zamanlayici_, &QTimer::timeout, this, [this] {
        eylem_ = nullptr;
        hide();
    });
    connect(eylem_dugmesi_, &QPushButton::clicked, this, &Bildirim::eylemi_calistir);
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (!isHidden())
            yerlestir();
    });
    hide();
    ust->installEventFilter(this);
}

// The button belongs to the parent, not to the notice, so the notice takes it along when it goes.
Bildirim::~Bildirim()
{
    delete eylem_dugmesi_;
}

void Bildirim::goster(const QString& metin, const QString& eylem_metni, std::function<void()> eylem, int sure_ms)
{
    metin_etiketi_->setText(metin);
    const bool eylemli = static_cast<bool>(eylem);
    eylem_ = std::move(eylem);
    eylem_dugmesi_->setText(eylem_metni);
    const bool dugmeli = eylemli && !eylem_metni.isEmpty();
    dugme_yeri_->setFixedSize(eylem_dugmesi_->sizeHint());
    dugme_yeri_->setVisible(dugmeli);
    eylem_dugmesi_->setVisible(dugmeli);
    show();
    yerlestir();
    raise();
    eylem_dugmesi_->raise();
    zamanlayici_->start(sure_ms + (eylemli ? EYLEM_EK_SURESI_MS : 0));
}

bool Bildirim::eventFilter(QObject* nesne, QEvent* olay)
{
    // Resizes are ignored while hidden, because goster positions the notice anew each time.
    if (nesne == parentWidget() && olay->type() == QEvent::Resize && !isHidden())
        yerlestir();
    return QFrame::eventFilter(nesne, olay);
}

void Bildirim::hideEvent(QHideEvent* olay)
{
    // Only when the notice itself is hidden: a hidden parent hides the button on its own.
    if (isHidden())
        eylem_dugmesi_->hide();
    QFrame::hideEvent(olay);
}

void Bildirim::yerlestir()
{
    const QWidget* ust = parentWidget();
    const int genislik = std::min(EN_GENIS, std::max(EN_DAR, ust->width() - YAN_PAY));
    setFixedWidth(genislik);
    const int yukseklik =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(genislik) : layout()->totalSizeHint().height();
    setFixedHeight(yukseklik);
    // Floor division: on a parent narrower than the notice the left edge goes negative.
    const int fark = ust->width() - genislik;
    const int sol = fark >= 0 ? fark / 2 : -((-fark + 1) / 2);
    int tepe = ust->height() - ALT_PAY - yukseklik;
    // The control the user is working in stays in sight: the notice rises above it while there is room.
    const QWidget* odak = window()->focusWidget();
    if (odak != nullptr && ust->isAncestorOf(odak)) {
        const QRect odak_yeri(odak->mapTo(ust, QPoint()), odak->size());
        const int ustunde = odak_yeri.top() - ODAK_PAYI - yukseklik;
        if (odak_yeri.intersects(QRect(sol, tepe, genislik, yukseklik)) && ustunde >= 0)
            tepe = ustunde;
    }
    move(sol, tepe);
    layout()->activate();
    eylem_dugmesi_->setGeometry(dugme_yeri_->geometry().translated(pos()));
}

void Bildirim::eylemi_calistir()
{
    // Taken out before running so a second click (or a re-entrant one) finds nothing to run.
    std::function<void()> eylem = std::exchange(eylem_, nullptr);
    // Stopping and hiding come before the action, so a notice that the action itself shows keeps
    // its timer and stays visible.
    zamanlayici_->stop();
    hide();
    if (eylem)
        eylem();
}

} // namespace arayuz
