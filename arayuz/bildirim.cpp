/*
 * Shows one reusable notice whose text, action and timer are overwritten by each new call. Showing
 * it positions it over the parent and restarts the countdown; it ends by timeout, which drops the
 * action, or by a click, which runs it. An event filter on the parent keeps the notice in place
 * while it is visible.
 */
#include "arayuz/bildirim.h"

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
// A notice with an action stays longer so the user has time to reach the button.
constexpr int EYLEM_EK_SURESI_MS = 3500;

} // namespace

Bildirim::Bildirim(QWidget* ust)
    : QFrame(ust), metin_etiketi_(new QLabel), eylem_dugmesi_(new QPushButton), zamanlayici_(new QTimer(this))
{
    setObjectName(u"Bildirim"_s);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(16, 10, 10, 10);
    satir->setSpacing(12);
    metin_etiketi_->setWordWrap(true);
    satir->addWidget(metin_etiketi_, 1);
    eylem_dugmesi_->setCursor(Qt::PointingHandCursor);
    eylem_dugmesi_->hide();
    satir->addWidget(eylem_dugmesi_);
    zamanlayici_->setObjectName(u"BildirimZamanlayici"_s);
    zamanlayici_->setSingleShot(true);
    connect(zamanlayici_, &QTimer::timeout, this, [this] {
        // Dropping the callback also releases whatever it captured.
        eylem_ = nullptr;
        hide();
    });
    connect(eylem_dugmesi_, &QPushButton::clicked, this, &Bildirim::eylemi_calistir);
    hide();
    ust->installEventFilter(this);
}

void Bildirim::goster(const QString& metin, const QString& eylem_metni, std::function<void()> eylem, int sure_ms)
{
    metin_etiketi_->setText(metin);
    // Read before the move below, after which the parameter's content is unspecified.
    const bool eylemli = static_cast<bool>(eylem);
    eylem_ = std::move(eylem);
    eylem_dugmesi_->setText(eylem_metni);
    eylem_dugmesi_->setVisible(eylemli && !eylem_metni.isEmpty());
    show();
    yerlestir();
    raise();
    // Starting a running timer restarts it, so a replacing notice gets its full time: 4500 ms by
    // default, 8000 ms with an action.
    zamanlayici_->start(sure_ms + (eylemli ? EYLEM_EK_SURESI_MS : 0));
}

bool Bildirim::eventFilter(QObject* nesne, QEvent* olay)
{
    // Resizes are ignored while hidden, because goster positions the notice anew each time.
    if (nesne == parentWidget() && olay->type() == QEvent::Resize && !isHidden())
        yerlestir();
    return QFrame::eventFilter(nesne, olay);
}

void Bildirim::yerlestir()
{
    const QWidget* ust = parentWidget();
    // A parent 1000 wide gives 620, one 500 wide gives 420, and one 300 wide gives 320, which is
    // wider than the parent.
    const int genislik = std::min(EN_GENIS, std::max(EN_DAR, ust->width() - YAN_PAY));
    setFixedWidth(genislik);
    // The label wraps, so the height depends on the width chosen above.
    const int yukseklik =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(genislik) : layout()->totalSizeHint().height();
    setFixedHeight(yukseklik);
    // Floor division: on a parent narrower than the notice the left edge goes negative.
    const int fark = ust->width() - genislik;
    // For a parent 299 wide, fark is -21 and sol is -11; plain integer division would give -10.
    const int sol = fark >= 0 ? fark / 2 : -((-fark + 1) / 2);
    move(sol, ust->height() - ALT_PAY - yukseklik);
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
