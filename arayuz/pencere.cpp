/*
 * Sets up the frame shared by the dialogs and routes their message boxes through the main window.
 * `duzen` is installed during base construction, so a derived constructor can add widgets at once.
 */
#include "arayuz/pencere.h"

#include "arayuz/iletisim.h"
#include "arayuz/uygulama.h"
#include "cekirdek/hatalar.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace arayuz {

const QString KVKK_UYARISI = u"Sağlık bilgisi yazmayın (KVKK özel nitelikli veri); 'izinli', 'derste' yeter."_s;

QString rol_adi(cekirdek::GorevRolu rol)
{
    return rol == cekirdek::GorevRolu::GOZCU ? u"Gözcü"_s : u"Komisyon üyesi"_s;
}

Pencere::Pencere(Uygulama& uyg_, const QString& baslik, const QSize& boyut)
    : QDialog(&uyg_), uyg(uyg_), vt(uyg_.vt()), duzen(new QVBoxLayout(this))
{
    setWindowTitle(baslik);
    setModal(true);
    resize(boyut);
    duzen->setContentsMargins(20, 18, 20, 16);
    duzen->setSpacing(12);
}

void Pencere::hata(const QString& baslik, const std::exception& hata)
{
    // GecersizDeger supplies its own text through ileti(); for other exceptions the bytes of
    // what() are read as UTF-8.
    const auto* gecersiz = dynamic_cast<const cekirdek::GecersizDeger*>(&hata);
    uyg.ileti().hata(baslik, gecersiz ? gecersiz->ileti() : QString::fromUtf8(hata.what()), this);
}

void Pencere::uyari(const QString& baslik, const QString& metin)
{
    uyg.ileti().uyari(baslik, metin, this);
}

} // namespace arayuz
