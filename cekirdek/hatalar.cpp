/*
 * Joins a planning failure's message and diagnostics into one display text.
 */
#include "cekirdek/hatalar.h"

using namespace Qt::StringLiterals;

namespace cekirdek {

namespace {

QString metin_olustur(const QString& mesaj, const QStringList& teshis)
{
    if (teshis.isEmpty())
        return mesaj;
    QString metin = mesaj + u"\n"_s;
    for (const QString& satir : teshis)
        metin += u"\n• "_s + satir;
    return metin;
}

} // namespace

// The base is built before the members, so the text is joined while teshis is still whole.
PlanlamaBasarisiz::PlanlamaBasarisiz(const QString& mesaj, QStringList teshis)
    : GecersizDeger(metin_olustur(mesaj, teshis)), mesaj_(mesaj), teshis_(std::move(teshis))
{
}

} // namespace cekirdek
