#include "cekirdek/surum.h"

using namespace Qt::StringLiterals;

namespace cekirdek {

const QString SURUM = u"0.8.5"_s;

} // namespace cekirdek
