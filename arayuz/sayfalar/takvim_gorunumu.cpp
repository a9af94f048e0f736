/*
 * Keeps two display choices as checkable buttons backed by QSettings. A toggle stores the new
 * value and then emits degisti; uygula passes both current states to a calendar. The settings are
 * held by reference and must outlive the widget.
 */
#include "arayuz/sayfalar/takvim_gorunumu.h"

#include "arayuz/bilesenler.h"
#include "arayuz/takvim.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

// The buttons are built in the initialiser list and dugme_kur reads ayarlar_, so that member must
// stay declared before them.
TakvimGorunumu::TakvimGorunumu(QSettings& ayarlar, QWidget* parent)
    : QWidget(parent), ayarlar_(ayarlar),
      kisa_(dugme_kur(u"Tek satır"_s, u"Her sınav tek satırda: düzey, ders ve öğrenci sayısı."_s, u"liste"_s,
                      u"plan/kisa_kartlar"_s)),
      sigdir_(dugme_kur(u"Planı sığdır"_s, u"Planın bütün günleri ve saatleri kaydırmadan görünür."_s, {},
                        u"plan/sigdir"_s))
{
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(kisa_);
    duzen->addWidget(sigdir_);
}

QPushButton* TakvimGorunumu::dugme_kur(const QString& metin, const QString& ipucu, const QString& simge_adi,
                                       const QString& ayar)
{
    QPushButton* d = dugme(metin, {}, simge_adi, ipucu);
    d->setCheckable(true);
    // Restored before the signal is connected, so loading a stored choice neither writes it back
    // nor emits degisti.
    d->setChecked(ayarlar_.value(ayar, false).toBool());
    connect(d, &QPushButton::toggled, this, [this, ayar](bool acik) {
        ayarlar_.setValue(ayar, acik);
        Q_EMIT degisti();
    });
    return d;
}

bool TakvimGorunumu::kisa_mi() const
{
    return kisa_->isChecked();
}

bool TakvimGorunumu::sigdir_mi() const
{
    return sigdir_->isChecked();
}

void TakvimGorunumu::uygula(SurukleBirakTakvim& takvim) const
{
    takvim.kisa_yap(kisa_mi());
    takvim.sigdir(sigdir_mi());
}

} // namespace arayuz::sayfalar
