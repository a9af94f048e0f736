#include "arayuz/tek_kopya.h"

#include <QDir>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

QString yerel(const QString& yol)
{
    return QDir::toNativeSeparators(yol);
}

QString zaten_acik_iletisi(const QLockFile& kilit, const QString& klasor, const QString& yol)
{
    QString ileti = u"Kelvora bu veri klasöründe zaten açık:\n%1\n\nAçık olan Kelvora penceresini kullanın. Aynı "
                    u"klasörde iki kopya çalışırsa biri ötekinin kaydettiği planın üzerine yazar; bu yüzden ikinci "
                    u"kopya açılmadı."_s.arg(yerel(klasor));
    qint64 surec = 0;
    QString bilgisayar;
    QString program;
    // A holder on this computer has been checked to be running; one elsewhere cannot be, so the
    // user is told how to free a folder that a crashed computer left locked.
    if (kilit.getLockInfo(&surec, &bilgisayar, &program) && bilgisayar == QSysInfo::machineHostName())
        return ileti;
    if (!bilgisayar.isEmpty())
        ileti += u"\n\nKlasör %1 adlı bilgisayarda açık görünüyor."_s.arg(bilgisayar);
    return ileti +
           u"\n\nKelvora hiçbir bilgisayarda bu klasörle açık değilse %1 dosyasını silip yeniden deneyin."_s.arg(
               yerel(yol));
}

} // namespace

VeriKlasoruKilidi::VeriKlasoruKilidi(const QString& klasor) : kilit_(QDir(klasor).filePath(KILIT_DOSYASI))
{
    // The program may run for days: a lock is stale only when its holder is gone, never by age.
    kilit_.setStaleLockTime(0);
    if (kilit_.tryLock(0))
        return;
    const QString yol = kilit_.fileName();
    if (kilit_.error() == QLockFile::LockFailedError)
        throw KilitHatasi(u"Kelvora zaten açık"_s, zaten_acik_iletisi(kilit_, klasor, yol));
    throw KilitHatasi(u"Veri klasörü kullanılamıyor"_s,
                      u"Veri klasöründe kilit dosyası oluşturulamadı:\n%1\n\nKlasöre yazma izniniz olduğundan ve "
                      u"diskte yer bulunduğundan emin olun ya da uygulamayı KELVORA_VERI_KLASORU ortam değişkeniyle "
                      u"yazılabilir bir klasöre yönlendirin. Klasördeki dosyalara dokunulmadı."_s.arg(yerel(yol)));
}

} // namespace arayuz
