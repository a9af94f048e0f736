/*
 * Gives a page its layout and passes its messages, notices and errors on to the main window.
 */
#include "arayuz/sayfalar/temel.h"

#include "arayuz/uygulama.h"

#include <QVBoxLayout>

namespace arayuz::sayfalar {

// The window and its database are held by reference and must outlive the page. The layout installs
// itself on the page, which then owns it.
Sayfa::Sayfa(Uygulama& uyg_) : uyg(uyg_), vt(uyg_.vt()), duzen(new QVBoxLayout(this))
{
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(14);
}

const Iletisim& Sayfa::ileti() const
{
    return uyg.ileti();
}

void Sayfa::bildir(const QString& metin, const QString& eylem_metni, std::function<void()> eylem)
{
    uyg.bildir(metin, eylem_metni, std::move(eylem));
}

void Sayfa::hata(const QString& baslik, const std::exception& hata_, const QString& kim)
{
    uyg.hata_goster(baslik, hata_, kim);
}

void Sayfa::hata(const QString& baslik, const QString& metin, const QString& kim)
{
    uyg.hata_goster(baslik, metin, kim);
}

} // namespace arayuz::sayfalar
