/*
 * Marks a row deleted through the caller's connection; the table name is spliced in because
 * placeholders bind only values.
 */
#include "veri/hizmet/silme.h"

#include "veri/veritabani.h"

using namespace Qt::StringLiterals;

namespace hizmet {

void silindi_isaretle(veri::Baglanti& b, const QString& tablo, qint64 kimlik)
{
    b.calistir(u"UPDATE %1 SET silindi_mi = 1 WHERE id = ?"_s.arg(tablo), {kimlik});
    veri::Veritabani::denetim_yaz(b, tablo, kimlik, u"silindi"_s);
}

} // namespace hizmet
