#pragma once

// Building the calendar of a plan for the plan page.

#include "arayuz/takvim.h"
#include "cekirdek/modeller.h"
#include "cekirdek/takvim.h"

namespace veri {
class Veritabani;
} // namespace veri

namespace arayuz::sayfalar {

/// The calendar of `plan` over its window's dates `aralik`: the window's days and the plan's
/// slot times, with any day or start a session was moved to outside them, a card for every
/// session and the window's holidays marked.
SurukleBirakTakvim* plan_takvimi_kur(const veri::Veritabani& vt, const cekirdek::Plan& plan,
                                     const cekirdek::Pencere& aralik, SurukleBirakTakvim::Birakinca birakinca,
                                     SurukleBirakTakvim::Secilince secilince);

/// After an edit of `plan`: replaces the cards of the sessions `anahtarlar` on `takvim`, built by
/// `plan_takvimi_kur` over the same dates. False, with nothing changed, when the plan now needs
/// other days or slot times; the calendar must then be built anew.
bool kartlari_tazele(SurukleBirakTakvim& takvim, const veri::Veritabani& vt, const cekirdek::Plan& plan,
                     const cekirdek::Pencere& aralik, const QStringList& anahtarlar);

} // namespace arayuz::sayfalar
