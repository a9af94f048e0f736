/*
 * Finds rows by name with a front-to-back walk over the table, comparing through views and making
 * QStrings just for what is returned or reported.
 */
#include "arayuz/sabit_tablo.h"

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

QStringView gorunum(std::u16string_view metin)
{
    return QStringView(metin.data(), static_cast<qsizetype>(metin.size()));
}

} // namespace

QString SabitTablo::operator[](QStringView ad) const
{
    const auto bulunan =
        std::find_if(kayitlar_.begin(), kayitlar_.end(), [ad](const SabitKayit& k) { return gorunum(k.ad) == ad; });
    // The first matching row wins, so operator[] cannot reach a later row with the same name.
    // end() is ruled out here because the return below dereferences the iterator.
    if (bulunan == kayitlar_.end())
        throw std::out_of_range(
            (gorunum(tablo_adi_).toString() + u": bilinmeyen ad '"_s + ad.toString() + u'\'').toStdString());
    return gorunum(bulunan->deger).toString();
}

bool SabitTablo::iceriyor_mu(QStringView ad) const
{
    return std::any_of(kayitlar_.begin(), kayitlar_.end(), [ad](const SabitKayit& k) { return gorunum(k.ad) == ad; });
}

QStringList SabitTablo::adlar() const
{
    QStringList sonuc;
    sonuc.reserve(static_cast<qsizetype>(kayitlar_.size()));
    for (const SabitKayit& k : kayitlar_)
        sonuc.append(gorunum(k.ad).toString());
    return sonuc;
}

} // namespace arayuz
