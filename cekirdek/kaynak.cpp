#include "cekirdek/kaynak.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace cekirdek {

namespace {

const QString VARLIK_KLASORU = u"varliklar"_s;

// A build tree sits one or two levels under the project root (build/, build/release/),
// so looking a few folders up finds the sources' asset folder without a configured path.
constexpr int YUKARI_BAKILACAK_KLASOR = 3;

QString program_klasoru()
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

} // namespace

QString taban_klasor()
{
    const QString baslangic = program_klasoru();
    QDir klasor(baslangic);
    for (int adim = 0; adim <= YUKARI_BAKILACAK_KLASOR; ++adim) {
        if (klasor.exists(VARLIK_KLASORU))
            return klasor.absolutePath();
        if (!klasor.cdUp())
            break;
    }
    return baslangic;
}

std::optional<QString> varlik_yolu(const QString& ad)
{
    const QFileInfo dosya(QDir(taban_klasor()).filePath(VARLIK_KLASORU + u'/' + ad));
    if (!dosya.isFile())
        return std::nullopt;
    return dosya.absoluteFilePath();
}

std::optional<QString> ornek_klasoru_bul(const QString& baslangic)
{
    QDir klasor(baslangic);
    for (int adim = 0; adim <= YUKARI_BAKILACAK_KLASOR; ++adim) {
        for (const QString& ad : {u"ornekler"_s, u"share/kelvora/ornekler"_s}) {
            if (QFileInfo(klasor.filePath(ad)).isDir())
                return QDir::cleanPath(klasor.absoluteFilePath(ad));
        }
        if (!klasor.cdUp())
            break;
    }
    return std::nullopt;
}

std::optional<QString> ornek_klasoru()
{
    return ornek_klasoru_bul(program_klasoru());
}

} // namespace cekirdek
