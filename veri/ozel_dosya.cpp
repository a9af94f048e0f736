/*
 * Creates folders and files that only their owner can reach, and narrows the rights of existing
 * ones. On Unix, creation sets exact modes, while narrowing goes through one shared helper that
 * only clears bits. Elsewhere rights stay untouched and a missing file is merely created.
 */
#include "veri/ozel_dosya.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace veri {

namespace {

#ifdef Q_OS_UNIX
constexpr mode_t GRUP_VE_DIGERLERI = S_IRWXG | S_IRWXO;

void daralt(const QString& yol)
{
    const QByteArray ad = QFile::encodeName(yol);
    struct stat bilgi {};
    // The mask 07777 drops the file type bits from st_mode; 0750 becomes 0700. A path that stat
    // cannot reach is skipped silently.
    if (::stat(ad.constData(), &bilgi) == 0 && (bilgi.st_mode & GRUP_VE_DIGERLERI) != 0)
        ::chmod(ad.constData(), bilgi.st_mode & 07777 & ~GRUP_VE_DIGERLERI);
}
#endif

} // namespace

bool ozel_klasor_olustur(const QString& klasor)
{
    if (QFileInfo(klasor).isDir())
        return true;
    // The folders that are missing now are the ones created here, parents included.
    QStringList yeniler;
    // Must run before mkpath, after which nothing is missing. With only /a present, /a/b/c
    // collects /a/b/c, then /a/b.
    for (QString yol = QDir::cleanPath(QDir(klasor).absolutePath()); !QFileInfo::exists(yol);) {
        yeniler.append(yol);
        const QString ust = QFileInfo(yol).path();
        // A root is its own parent, so without this check a missing root would loop forever.
        if (ust == yol)
            break;
        yol = ust;
    }
    if (!QDir().mkpath(klasor))
        return false;
#ifdef Q_OS_UNIX
    for (const QString& yeni : yeniler)
        ::chmod(QFile::encodeName(yeni).constData(), S_IRWXU);
#endif
    return true;
}

void ozel_klasor_yap(const QString& klasor)
{
#ifdef Q_OS_UNIX
    daralt(klasor);
#else
    Q_UNUSED(klasor);
#endif
}

bool ozel_dosya_hazirla(const QString& yol)
{
#ifdef Q_OS_UNIX
    const QByteArray ad = QFile::encodeName(yol);
    // A new file is created with its final rights at once: never readable by others, not even
    // briefly. An existing one keeps its owner's rights.
    int fd = ::open(ad.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // The umask may strip bits from the mode given to open; fchmod sets exactly 0600.
    if (fd >= 0) {
        ::fchmod(fd, S_IRUSR | S_IWUSR);
        ::close(fd);
        return true;
    }
    if (errno != EEXIST)
        return false;
    daralt(yol);
    // Without O_TRUNC the content survives; opening only tests that the file is writable.
    fd = ::open(ad.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
#else
    QFile dosya(yol);
    return dosya.exists() || dosya.open(QIODevice::WriteOnly);
#endif
}

void ozel_dosya_yap(const QString& yol)
{
#ifdef Q_OS_UNIX
    daralt(yol);
#else
    Q_UNUSED(yol);
#endif
}

bool yazma_izni_kapali_mi(const QString& yol)
{
    const QFileInfo bilgi(yol);
    return bilgi.exists() && !bilgi.permission(QFileDevice::WriteOwner);
}

} // namespace veri
