/*
 * Grows a table on demand while charging every cell against a shared budget. Each placement checks
 * the position, opens missing rows, widens the target row and then stores the value. Counting
 * comes before allocation, so an excessive request throws before its memory is taken.
 */
#include "veri/tablo_okuyucular.h"

#include "cekirdek/hatalar.h"

using namespace Qt::StringLiterals;

namespace veri::okuyucu {

// Takes positions counting from 0 but reports them from 1: index 100000 is refused as row 100001.
void TabloKurucu::sinirla(qint64 satir, qint64 sutun) const
{
    if (satir < 0 || sutun < 0 || satir >= SATIR_UST_SINIRI || sutun >= SUTUN_UST_SINIRI)
        throw cekirdek::GecersizDeger(u"%1 okunamadı: %2. satır, %3. sütundaki değer okunabilir sınırın dışında "
                                      u"(en çok %4 satır ve %5 sütun okunur). Dosya bozuk olabilir."_s.arg(ad_)
                                          .arg(satir + 1)
                                          .arg(sutun + 1)
                                          .arg(SATIR_UST_SINIRI)
                                          .arg(SUTUN_UST_SINIRI));
}

void TabloKurucu::say(qint64 yeni_hucre)
{
    hucre_sayisi_ += yeni_hucre;
    if (hucre_sayisi_ > HUCRE_UST_SINIRI)
        throw cekirdek::GecersizDeger(
            u"%1 okunamadı: sayfada okunabilir sınırdan (%2) çok hücre var. Dosya bozuk olabilir."_s.arg(ad_).arg(
                HUCRE_UST_SINIRI));
}

void TabloKurucu::satir_ac(qint64 satir_sayisi)
{
    if (satir_sayisi <= tablo_.size())
        return;
    sinirla(satir_sayisi - 1, 0);
    // Each new row costs one cell, so even empty rows use up the budget.
    say(satir_sayisi - tablo_.size());
    tablo_.resize(satir_sayisi);
}

void TabloKurucu::koy(qint64 satir, qint64 sutun, QVariant deger)
{
    sinirla(satir, sutun);
    satir_ac(satir + 1);
    // Taken only after satir_ac, since resizing the table could move its rows and leave the
    // reference dangling.
    TabloSatiri& hedef = tablo_[satir];
    if (sutun >= hedef.size()) {
        // Each cell counts, so that one value far to the right of many rows cannot fill memory.
        say(sutun + 1 - hedef.size());
        // A row is filled left to right; growing it cell by cell would reallocate each time.
        genislik_ = std::max(genislik_, sutun + 1);
        // Reserves the widest width so far: after a row of 12 cells, the next row allocates 12 at
        // its first cell.
        hedef.reserve(genislik_);
        hedef.resize(sutun + 1);
    }
    hedef[sutun] = std::move(deger);
}

void TabloKurucu::doldur(const QVariant& bos)
{
    qsizetype genislik = 0;
    for (const TabloSatiri& satir : std::as_const(tablo_))
        genislik = std::max(genislik, satir.size());
    for (TabloSatiri& satir : tablo_) {
        // Padding is charged too: rows of 3 and 1 cells add 2.
        say(genislik - satir.size());
        satir.resize(genislik);
        for (QVariant& hucre : satir)
            if (!hucre.isValid())
                hucre = bos;
    }
}

} // namespace veri::okuyucu
