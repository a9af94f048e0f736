/*
 * Gets the database ready at start-up and, when its file is damaged, leads the user through
 * replacing it with a backup. The migrations run first; only veri::VeritabaniBozuk starts the
 * recovery, which gathers the backups, looks for the newest sound one and asks before anything is
 * swapped. Two local helpers supply the folder to search besides the data folder and the text line
 * for each backup found. The function keeps no state of its own: the outcome is either a normal
 * return, with the migrations applied, or an exception that ends start-up.
 */
#include "arayuz/veritabani_acilisi.h"

#include "arayuz/gunluk.h"
#include "arayuz/iletisim.h"
#include "veri/veritabani.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

/// Where the user's own backups may lie: the folder of the last "Yedek al", or the home
/// folder that its dialog starts in.
QStringList yedek_klasorleri(const veri::Veritabani& vt)
{
    // The settings file is looked up beside the database file, so the path follows vt.yol() and
    // needs no window or shared settings object at this early point.
    const QString ini = QFileInfo(vt.yol()).absoluteDir().filePath(u"arayuz.ini"_s);
    if (!QFileInfo::exists(ini))
        return {QDir::homePath()};
    const QSettings ayarlar(ini, QSettings::IniFormat);
    // The home folder stands in when the file exists but the key was never written, for example
    // when no manual backup has been made yet. Both exits therefore return exactly one folder.
    return {ayarlar.value(u"yedek/son_klasor"_s, QDir::homePath()).toString()};
}

// Formats one bullet line, such as "• 05.03.2025 14:30  <path> (elle alınan yedek)". `bozuk` only
// adds a suffix; a line without it does not prove that the backup was checked.
QString yedek_satiri(const veri::Yedek& yedek, bool bozuk)
{
    // All four values go into one arg() call, which replaces the markers in a single pass. With
    // chained calls, a "%3" or "%4" inside a folder name would be taken for a marker and filled
    // in.
    return u"• %1  %2 (%3)%4"_s.arg(yedek.zaman.toString(u"dd.MM.yyyy HH:mm"_s), QDir::toNativeSeparators(yedek.yol),
                                    yedek.goc_oncesi ? u"güncelleme öncesi yedek"_s : u"elle alınan yedek"_s,
                                    bozuk ? u" — bu yedek de bozuk"_s : QString());
}

} // namespace

void veritabanini_ac(const veri::Veritabani& vt, const std::optional<QString>& gocler)
{
    // Only the damage error is caught. A foreign file or a failing migration must leave here
    // unchanged, since replacing the file with a backup would be the wrong answer to either.
    try {
        vt.gocleri_uygula(gocler);
        return;
    } catch (const veri::VeritabaniBozuk& hata) {
        qCWarning(gunluk_kategorisi).noquote() << u"Veritabanı bozuk: "_s + hata_turu(hata);
    }
    const QList<veri::Yedek> yedekler = vt.yedekleri_bul(yedek_klasorleri(vt));
    // Only until the newest sound one: each check reads a whole file.
    QStringList satirlar;
    // Stays empty until a backup passes the check, and so also tells the loop whether to go on
    // checking.
    std::optional<veri::Yedek> saglam;
    // Relies on yedekleri_bul returning the newest first, as the messages below also tell the
    // user. With three backups of which the newest is damaged and the second sound, the first line
    // gets the damage suffix, the second becomes the offer, and the third is listed without being
    // read.
    for (const veri::Yedek& yedek : yedekler) {
        // The order of the operands matters: once a sound backup is known, the left side is false
        // and saglam_mi is not called again.
        const bool bozuk = !saglam && !veri::Veritabani::saglam_mi(yedek.yol);
        // Testing `saglam` again is necessary: for older, unchecked backups `bozuk` is false too,
        // and without this test each of them would overwrite the newest sound one.
        if (!saglam && !bozuk)
            saglam = yedek;
        satirlar.append(yedek_satiri(yedek, bozuk));
    }
    const QString yer = QDir::toNativeSeparators(vt.yol());
    // Reached in two cases that need different advice: no backup was found at all, or every one
    // was checked and failed. In the second case each listed line carries the damage suffix.
    if (!saglam) {
        const QString ek =
            satirlar.isEmpty()
                ? u"Bu dosyanın yedeği bulunamadı. Kurumun yedek ortamında \"kelvora-yedek-….db\" adlı "
                  u"bir yedek varsa onu veri klasörüne kopyalayıp uygulamayı yeniden açın."_s
                : u"Bulunan yedekler (en yenisi başta):\n"_s + satirlar.join(u'\n') + u"\n\nSağlam yedek bulunamadı."_s;
        // A new exception is built because the one caught above carries no list of backups; this
        // one holds the path together with the advice text.
        throw veri::VeritabaniBozuk(yer, ek);
    }
    // The exception object is not thrown here; it only lends its standard wording to the question.
    // The final arg() binds to the last literal alone, so percent signs in the listed paths are
    // left as they are.
    const QString soru = veri::VeritabaniBozuk(yer).ileti() + u"\n\nBulunan yedekler (en yenisi başta):\n"_s +
                         satirlar.join(u'\n') +
                         u"\n\nEn yeni sağlam yedek (%1) açılsın mı? Bozuk dosya silinmez, aynı klasörde "
                         u"\"%2.bozuk-…\" adıyla saklanır. Yedekten sonra girilen bilgiler yedekte yoktur."_s.arg(
                             saglam->zaman.toString(u"dd.MM.yyyy HH:mm"_s), QFileInfo(vt.yol()).fileName());
    const Iletisim ileti;
    // Declining ends start-up before yedekten_ac has been called, so the damaged file is still in
    // its place. The separate exception type lets the caller stop without showing a further error.
    if (!ileti.soru(u"Veritabanı bozuk"_s, soru, u"Yedeği aç"_s, u"Kapat"_s, true))
        throw AcilisDurduruldu();
    // Returns the path under which the damaged file is now kept; the notice below needs it to tell
    // the user where that file went.
    const QString kenar = vt.yedekten_ac(saglam->yol);
    qCInfo(gunluk_kategorisi).noquote() << u"Bozuk veritabanının yerine yedeği açıldı."_s;
    // Shown before the migrations run, so the user learns about the exchange of files even if the
    // next step throws.
    ileti.bilgi(u"Yedek açıldı"_s, u"%1 yedeği açıldı.\n\nBozuk dosya silinmedi: %2 adıyla saklanıyor."_s.arg(
                                       QDir::toNativeSeparators(saglam->yol), QDir::toNativeSeparators(kenar)));
    // The backup may come from an earlier schema, in particular one taken before an upgrade, so
    // the migrations must run again on it. This call is outside the try block: a failure here,
    // even a further damage error, goes to the caller and no second backup is offered.
    vt.gocleri_uygula(gocler);
}

} // namespace arayuz
