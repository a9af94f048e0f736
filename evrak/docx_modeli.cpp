/*
 * Converts lengths for the document model and reads its text back, from run to paragraph to cell
 * to the whole document.
 */
#include "evrak/docx_modeli.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace evrak::docx {

int mm_twip(double mm)
{
    // Rounds twice, first to whole EMU: 210 mm are 7560000 EMU, and divided by 635 that gives
    // 11905.5, so 11906 twips.
    const double emu = std::round(mm * 36'000);
    return static_cast<int>(std::lround(emu / 635));
}

QString Paragraf::metin() const
{
    QString sonuc;
    for (const Yazi& y : yazilar)
        if (!y.sayfa_sonu)
            sonuc += y.metin;
    return sonuc;
}

QString Hucre::metin() const
{
    QStringList satirlar;
    for (const Paragraf& p : paragraflar)
        satirlar << p.metin();
    return satirlar.join(u'\n');
}

void Satir::sonrakiyle_birlikte()
{
    for (Hucre& h : hucreler)
        for (Paragraf& p : h.paragraflar)
            p.sonrakiyle_birlikte = true;
}

QStringList gorunur_metinler(const Icerik& icerik)
{
    QStringList ogeler;
    for (const Paragraf& p : icerik.ust_bilgi)
        ogeler << p.metin();
    for (const Paragraf& p : icerik.alt_bilgi)
        ogeler << p.metin();
    // Two passes over the body: paragraph A, table T, paragraph B give A, B and then the cells of
    // T.
    for (const Blok& b : icerik.govde)
        if (const auto* p = std::get_if<Paragraf>(&b))
            ogeler << p->metin();
    for (const Blok& b : icerik.govde)
        if (const auto* t = std::get_if<Tablo>(&b))
            for (const Satir& s : t->satirlar)
                for (const Hucre& h : s.hucreler)
                    ogeler << h.metin();
    return ogeler;
}

} // namespace evrak::docx
