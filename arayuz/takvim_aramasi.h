#pragma once

// The search field of the plan page. The calendar is replaced after every change of the plan,
// so the field keeps the search and hands it to each new calendar.

#include "arayuz/girdiler.h"

#include <QPointer>

namespace arayuz {

class SurukleBirakTakvim;

/// Its delayed text marks the matching cards of the calendar and scrolls to the first; Enter
/// and F3 step to the next match, Shift+F3 to the previous one, both round the ends.
class TakvimAramasi : public AramaKutusu {
    Q_OBJECT
public:
    /// F3 and Shift+F3 work anywhere inside `kapsam`.
    explicit TakvimAramasi(QWidget* kapsam);

    /// The calendar now shown, or null: it gets the current search without scrolling, and the
    /// match stepped to stays the same card while it still matches.
    void takvime_bagla(SurukleBirakTakvim* takvim);
    /// A text typed since the last search is searched first and its first match shown.
    void adimla(bool geri = false);

private:
    void ara();

    QPointer<SurukleBirakTakvim> takvim_;
};

} // namespace arayuz
