/*
 * Joins a search box to a calendar that may be swapped or missing. Typed text reaches ara after
 * the box's delay, while Enter and F3 call adimla at once; both act on the calendar last given to
 * takvime_bagla and do nothing without one.
 */
#include "arayuz/takvim_aramasi.h"

#include "arayuz/takvim.h"

#include <QShortcut>

using namespace Qt::StringLiterals;

namespace arayuz {

TakvimAramasi::TakvimAramasi(QWidget* kapsam) : AramaKutusu(u"Ders ara…"_s, kapsam)
{
    setToolTip(u"Bulunan dersler takvimde işaretlenir.\nEnter ya da F3: sonraki, Shift+F3: önceki."_s);
    connect(this, &AramaKutusu::degisti, this, &TakvimAramasi::ara);
    connect(this, &QLineEdit::returnPressed, this, [this] { adimla(); });
    for (const bool geri : {false, true}) {
        auto* kisayol = new QShortcut(QKeySequence(geri ? Qt::SHIFT | Qt::Key_F3 : Qt::Key_F3), kapsam);
        kisayol->setContext(Qt::WidgetWithChildrenShortcut);
        connect(kisayol, &QShortcut::activated, this, [this, geri] { adimla(geri); });
    }
}

void TakvimAramasi::takvime_bagla(SurukleBirakTakvim* takvim)
{
    // Read before takvim_ is replaced; the card is kept by its entry in eslesmeler, since its
    // index may differ in the new calendar.
    const QString gecerli =
        takvim_ && takvim_->gecerli_eslesme() >= 0 ? takvim_->eslesmeler().at(takvim_->gecerli_eslesme()) : QString();
    takvim_ = takvim;
    if (!takvim_)
        return;
    takvim_->aramayi_ayarla(text());
    takvim_->eslesmeyi_goster(int(takvim_->eslesmeler().indexOf(gecerli)), false);
}

void TakvimAramasi::ara()
{
    if (!takvim_)
        return;
    takvim_->aramayi_ayarla(text());
    takvim_->eslesmeyi_goster(0);
}

void TakvimAramasi::adimla(bool geri)
{
    if (!takvim_)
        return;
    // Enter right after typing comes before the delayed search.
    if (takvim_->arama_metni() != text()) {
        ara();
        return;
    }
    const int sayi = int(takvim_->eslesmeler().size());
    if (sayi == 0)
        return;
    // Adding sayi - 1 steps back without going negative: with 5 matches, 0 goes to 4, and forward
    // from 4 to 0.
    takvim_->eslesmeyi_goster((takvim_->gecerli_eslesme() + (geri ? sayi - 1 : 1)) % sayi);
}

} // namespace arayuz
