/*
 * Implements a busy cover that outside code opens, feeds with progress and closes. Opening,
 * closing and a button click all go through one routine that hides the button and drops its stored
 * action, so an action does not outlive the display it was offered for. The cover is sized from
 * its parent when built, when opened and at each parent resize seen by the event filter.
 */
#include "arayuz/mesgul_ortusu.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

constexpr int ADIM_SAYISI = 1000;

} // namespace

MesgulOrtusu::MesgulOrtusu(QWidget* ust)
    : QFrame(ust), metin_etiketi_(new QLabel), cubuk_(new QProgressBar), dugme_(new QPushButton)
{
    setObjectName(u"MesgulOrtusu"_s);
    auto* duzen = new QVBoxLayout(this);
    duzen->addStretch(1);
    metin_etiketi_->setObjectName(u"MesgulMetin"_s);
    metin_etiketi_->setAlignment(Qt::AlignCenter);
    duzen->addWidget(metin_etiketi_, 0, Qt::AlignHCenter);
    cubuk_->setTextVisible(false);
    cubuk_->setFixedWidth(260);
    duzen->addWidget(cubuk_, 0, Qt::AlignHCenter);
    dugme_->hide();
    connect(dugme_, &QPushButton::clicked, this, [this] {
        // Taken first: the action may open the overlay anew or show another button.
        const std::function<void()> eylem = std::exchange(eylem_, {});
        dugmeyi_kaldir();
        if (eylem)
            eylem();
    });
    duzen->addWidget(dugme_, 0, Qt::AlignHCenter);
    duzen->addStretch(1);
    hide();
    setGeometry(ust->rect());
    ust->installEventFilter(this);
}

void MesgulOrtusu::ac(const QString& metin)
{
    metin_etiketi_->setText(metin);
    cubuk_->setRange(0, 0);
    dugmeyi_kaldir();
    setGeometry(parentWidget()->rect());
    show();
    // Siblings created after the overlay would otherwise be stacked above it and stay clickable.
    raise();
}

void MesgulOrtusu::ilerleme(qint64 deger, qint64 toplam, const QString& metin)
{
    metin_etiketi_->setText(metin);
    // This guard also keeps the division below from dividing by zero.
    if (toplam <= 0) {
        cubuk_->setRange(0, 0);
        return;
    }
    cubuk_->setRange(0, ADIM_SAYISI);
    // 64-bit arithmetic: byte counts of a download times 1000 overflow an int.
    const qint64 oran = std::clamp<qint64>(deger * ADIM_SAYISI / toplam, 0, ADIM_SAYISI);
    // For example 50 of 200 gives 250 steps, while 300 of 200 gives 1500 and is clamped to 1000.
    cubuk_->setValue(static_cast<int>(oran));
}

// Call this after ac, which removes the button; a second call replaces both label and action.
void MesgulOrtusu::dugme_goster(const QString& metin, std::function<void()> eylem)
{
    dugme_->setText(metin);
    eylem_ = std::move(eylem);
    dugme_->show();
}

void MesgulOrtusu::dugmeyi_kaldir()
{
    dugme_->hide();
    eylem_ = {};
}

void MesgulOrtusu::kapat()
{
    dugmeyi_kaldir();
    hide();
}

bool MesgulOrtusu::eventFilter(QObject* nesne, QEvent* olay)
{
    // The resize is only observed: the base filter returns false, so the parent still handles it.
    if (nesne == parentWidget() && olay->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(nesne, olay);
}

} // namespace arayuz
