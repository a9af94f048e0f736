/*
 * Creates folders and files that, on Unix, only their owner can open.
 */
#include "veri/ozel_dosya.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace veri {

bool ozel_klasor_olustur(const QString& klasor)
{
    // An existing folder keeps its rights; only one created here is narrowed.
    if (QFileInfo(klasor).isDir())
        return true;
    if (!QDir().mkpath(klasor))
        return false;
#ifdef Q_OS_UNIX
    ::chmod(QFile::encodeName(klasor).constData(), S_IRWXU);
#endif
    return true;
}

bool ozel_dosya_hazirla(const QString& yol)
{
#ifdef Q_OS_UNIX
    // Created with its final rights at once: never readable by others, not even briefly.
    const int fd = ::open(QFile::encodeName(yol).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // The mode given to open applies only to a new file, so fchmod also narrows an existing one,
    // whose content stays.
    if (fd < 0)
        return false;
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    return true;
#else
    QFile dosya(yol);
    // Existence is tested first because opening for writing would empty the file.
    return dosya.exists() || dosya.open(QIODevice::WriteOnly);
#endif
}

void ozel_dosya_yap(const QString& yol)
{
#ifdef Q_OS_UNIX
    ::chmod(QFile::encodeName(yol).constData(), S_IRUSR | S_IWUSR);
#else
    Q_UNUSED(yol);
#endif
}

} // namespace veri
