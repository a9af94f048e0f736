/*
 * Converts the zero-terminated UTF-16 version text once, during static initialisation.
 */
#include "cekirdek/surum.h"

#include "cekirdek/surum_degeri.h"

namespace cekirdek {

const QString SURUM = QString::fromUtf16(SURUM_METNI);

} // namespace cekirdek
