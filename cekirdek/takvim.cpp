/*
 * Holds the calendar rules of planning: counting and stepping over working days, listing plannable
 * days, deriving the exam windows, and reading and writing dates and times. A window is a pair of
 * first and last day, both included. Counting and stepping share one working-day test, while the
 * day list can let weekends in but never holidays. Reading throws GecersizDeger for text that
 * names no real date; writing turns a missing or invalid value into an empty string.
 */
#include "cekirdek/takvim.h"

#include "cekirdek/hatalar.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace cekirdek {

const std::map<QString, QString> PENCERE_ADLARI = {
    {u"P1"_s, u"Eylül"_s},
    {u"P2"_s, u"Şubat"_s},
    {u"P3"_s, u"Haziran"_s},
};

namespace {

// Holds for 0 to 9 only; callers split their numbers into single digits first.
char16_t rakam(int sayi)
{
    return char16_t(u'0' + sayi);
}

/// The date of ISO week `hafta`, weekday `gun` (1 = Monday) of ISO year `yil`, or an invalid
/// date when the year has no such week.
QDate iso_hafta_tarihi(int yil, int hafta, int gun)
{
    // 28 December always lies in the last ISO week of its year.
    const int hafta_sayisi = QDate(yil, 12, 28).weekNumber();
    // Week 53 passes only in long years: 2020 has it, 2021 ends with week 52.
    if (hafta < 1 || hafta > hafta_sayisi || gun < 1 || gun > 7) {
        return {};
    }
    // 4 January always lies in week 1.
    const QDate dort_ocak(yil, 1, 4);
    // The result may fall in the previous calendar year: 4 January 2026 is a Sunday (7), so going
    // back 6 days gives 29 December 2025.
    const QDate ilk_pazartesi = dort_ocak.addDays(1 - dort_ocak.dayOfWeek());
    // Week 2, weekday 3 of 2026 adds 7 + 2 days to 29 December and gives 7 January.
    return ilk_pazartesi.addDays(qint64(hafta - 1) * 7 + (gun - 1));
}

/// The ISO 8601 date forms the database and other programs write: YYYY-MM-DD, YYYYMMDD,
/// YYYY-Www-D, YYYYWwwD and the week alone (its Monday).
QDate iso_coz(const QString& metin)
{
    // The back reference demands the same separator twice, so 2026-0914 is refused while
    // 2026-09-14 and 20260914 match.
    static const QRegularExpression takvim_bicimi(u"^([0-9]{4})(-?)([0-9]{2})\\2([0-9]{2})$"_s);
    // The weekday is optional together with its separator: 2026-W38 and 2026-W38-1 both mean 14
    // September 2026.
    static const QRegularExpression hafta_bicimi(u"^([0-9]{4})(-?)W([0-9]{2})(?:\\2([1-7]))?$"_s);
    if (const auto e = takvim_bicimi.match(metin); e.hasMatch()) {
        return QDate(e.captured(1).toInt(), e.captured(3).toInt(), e.captured(4).toInt());
    }
    if (const auto e = hafta_bicimi.match(metin); e.hasMatch()) {
        const int gun = e.captured(4).isEmpty() ? 1 : e.captured(4).toInt();
        const int yil = e.captured(1).toInt();
        // Four digits can still spell year 0000, which QDate does not have.
        return yil < 1 ? QDate() : iso_hafta_tarihi(yil, e.captured(3).toInt(), gun);
    }
    return {};
}

} // namespace

// An unknown code comes back unchanged, so the caller always has something to show.
QString pencere_adi(const QString& kod)
{
    const auto bulunan = PENCERE_ADLARI.find(kod);
    return bulunan == PENCERE_ADLARI.end() ? kod : bulunan->second;
}

bool is_gunu_mu(const QDate& gun, const Tatiller& tatiller)
{
    // The validity test is needed: an invalid date has weekday 0, which would pass as no weekend.
    return gun.isValid() && !hafta_sonu_mu(gun) && !tatiller.contains(gun);
}

// The start is left out and the end counted: Friday to the next Monday gives 1 without holidays,
// and equal dates give 0.
int is_gunu_farki(const QDate& baslangic, const QDate& bitis, const Tatiller& tatiller)
{
    if (!baslangic.isValid() || !bitis.isValid()) {
        return 0;
    }
    if (bitis < baslangic) {
        // Swapping keeps the loop running forwards. The earlier date is still the one left out, so
        // Monday back to Friday gives -1.
        return -is_gunu_farki(bitis, baslangic, tatiller);
    }
    int adet = 0;
    for (QDate gun = baslangic.addDays(1); gun <= bitis; gun = gun.addDays(1)) {
        adet += is_gunu_mu(gun, tatiller) ? 1 : 0;
    }
    return adet;
}

// A count of 0 returns the start itself, even on a weekend or holiday; any other count ends on a
// working day.
QDate is_gunu_ekle(const QDate& baslangic, int adet, const Tatiller& tatiller)
{
    if (!baslangic.isValid()) {
        return {};
    }
    // Checked before the sign is taken away: -INT_MIN does not exist.
    if (adet > AZAMI_IS_GUNU_ADEDI || adet < -AZAMI_IS_GUNU_ADEDI) {
        throw GecersizDeger(u"İş günü sayısı en çok %1 olabilir (verilen: %2)."_s.arg(
            QString::number(AZAMI_IS_GUNU_ADEDI), QString::number(adet)));
    }
    const int adim = adet < 0 ? -1 : 1;
    int kalan = adet < 0 ? -adet : adet;
    QDate gun = baslangic;
    while (kalan > 0) {
        gun = gun.addDays(adim);
        // Each pass moves one calendar day, but only working days use up the count: Friday plus 1
        // takes three passes to reach Monday.
        kalan -= is_gunu_mu(gun, tatiller) ? 1 : 0;
    }
    return gun;
}

QList<QDate> gunleri_listele(const QDate& baslangic, const QDate& bitis, bool hafta_sonu_dahil,
                             const Tatiller& tatiller)
{
    QList<QDate> gunler;
    // An invalid start would compare below every real end date, hence the validity test. An end
    // before the start gives an empty list.
    for (QDate gun = baslangic; gun.isValid() && gun <= bitis; gun = gun.addDays(1)) {
        if (!tatiller.contains(gun) && (hafta_sonu_dahil || !hafta_sonu_mu(gun))) {
            gunler.append(gun);
        }
    }
    return gunler;
}

Pencereler sinav_pencereleri(const QDate& birinci_donem_baslangic, const QDate& ikinci_donem_baslangic,
                             const QDate& ikinci_donem_bitis)
{
    // One less than the length, because the first day belongs to the window too.
    constexpr int genislik = PENCERE_GUN_SAYISI - 1;
    // P1 and P2 run forward from the start of their term, whereas P3 is counted back so that it
    // closes on the term's last day.
    return {
        {u"P1"_s, {birinci_donem_baslangic, birinci_donem_baslangic.addDays(genislik)}},
        {u"P2"_s, {ikinci_donem_baslangic, ikinci_donem_baslangic.addDays(genislik)}},
        {u"P3"_s, {ikinci_donem_bitis.addDays(-genislik), ikinci_donem_bitis}},
    };
}

// The window starts strictly after the last exam: a Monday exam moves on 8 - 1 = 7 days, a Sunday
// one 8 - 7 = 1. It runs from Monday to Sunday.
Pencere tek_ders_penceresi(const QDate& son_sinav_tarihi)
{
    // dayOfWeek() counts Monday as 1, so this lands on the following Monday.
    const QDate pazartesi = son_sinav_tarihi.addDays(8 - son_sinav_tarihi.dayOfWeek());
    return {pazartesi, pazartesi.addDays(6)};
}

QString varsayilan_pencere_kodu(const Pencereler& pencereler, const QDate& bugun, bool gecmise_bak)
{
    if (pencereler.empty()) {
        throw GecersizDeger(u"Pencere tanımlı değil."_s);
    }
    // Put in order of start date, because both searches below depend on time order and not on the
    // codes.
    std::vector<std::pair<QString, Pencere>> sirali(pencereler.begin(), pencereler.end());
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
    if (gecmise_bak) {
        // Searching from the back finds the latest window already begun; before the first one
        // starts, the first is returned.
        const auto son_baslayan =
            std::find_if(sirali.rbegin(), sirali.rend(), [&](const auto& p) { return p.second.first <= bugun; });
        return son_baslayan == sirali.rend() ? sirali.front().first : son_baslayan->first;
    }
    // Finds the earliest window not yet over, whether running or still ahead; once all are over,
    // the last one is returned.
    const auto suren =
        std::find_if(sirali.begin(), sirali.end(), [&](const auto& p) { return p.second.second >= bugun; });
    return suren == sirali.end() ? sirali.back().first : suren->first;
}

QDate tarih_coz(const QString& metin)
{
    // Day and month may have one digit and the separators may differ, as in 14.9/2026. ISO text
    // starts with four digits and cannot match here.
    static const QRegularExpression gun_ay_yil(u"^([0-9]{1,2})[./-]([0-9]{1,2})[./-]([0-9]{4})$"_s);
    const QString deger = metin.trimmed();
    QDate tarih;
    if (const auto e = gun_ay_yil.match(deger); e.hasMatch()) {
        tarih = QDate(e.captured(3).toInt(), e.captured(2).toInt(), e.captured(1).toInt());
    } else {
        tarih = iso_coz(deger);
    }
    // Catches unmatched text and well-formed but impossible dates such as 31.02.2026 alike.
    if (!tarih.isValid()) {
        throw GecersizDeger(u"'%1' geçerli bir tarih değil; gg.aa.yyyy biçiminde yazın (ör. 14.09.2026)."_s.arg(deger));
    }
    return tarih;
}

QString tarih_yaz(const std::optional<QDate>& deger)
{
    if (!deger || !deger->isValid()) {
        return {};
    }
    const int yil = deger->year();
    // The ten characters below have room for exactly four year digits, so other years go to Qt's
    // formatter.
    if (yil < 0 || yil > 9999) {
        return deger->toString(u"dd.MM.yyyy"_s);
    }
    // Validation writes dates into every message; the formatter of QDate goes through the
    // calendar and locale machinery and is far slower than filling ten characters.
    const char16_t metin[10] = {rakam(deger->day() / 10),
                                rakam(deger->day() % 10),
                                u'.',
                                rakam(deger->month() / 10),
                                rakam(deger->month() % 10),
                                u'.',
                                rakam(yil / 1000),
                                rakam(yil / 100 % 10),
                                rakam(yil / 10 % 10),
                                rakam(yil % 10)};
    // The array has no terminating zero, so its length must be given.
    return QString::fromUtf16(metin, 10);
}

// Formatted by hand for the same reason as the dates.
QString saat_yaz(const QTime& saat, bool saniyeli)
{
    if (!saat.isValid()) {
        return {};
    }
    const char16_t metin[8] = {rakam(saat.hour() / 10),   rakam(saat.hour() % 10),   u':',
                               rakam(saat.minute() / 10), rakam(saat.minute() % 10), u':',
                               rakam(saat.second() / 10), rakam(saat.second() % 10)};
    // All eight characters are filled either way; a length of 5 cuts 09:05:00 down to 09:05.
    return QString::fromUtf16(metin, saniyeli ? 8 : 5);
}

bool hafta_sonu_mu(const QDate& gun)
{
    // Qt numbers Saturday 6 and Sunday 7; an invalid date gives 0 and so is no weekend.
    return gun.dayOfWeek() >= Qt::Saturday;
}

int gun_dakikasi(const QTime& saat)
{
    // Minutes since midnight with the seconds dropped: 09:30:45 gives 570.
    return saat.hour() * 60 + saat.minute();
}

} // namespace cekirdek
