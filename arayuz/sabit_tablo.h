#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>
#include <string_view>

namespace arayuz {

/// One row of a fixed name → text table.
struct SabitKayit {
    std::u16string_view ad;
    std::u16string_view deger;
};

/// A read-only name → text table kept in the program image (palette, icon drawings).
/// Asking for a name that is not in the table is a programming error: it throws
/// std::out_of_range naming the table and the key, so the fault shows at the call.
class SabitTablo {
public:
    constexpr SabitTablo(std::u16string_view tablo_adi, std::span<const SabitKayit> kayitlar)
        : tablo_adi_(tablo_adi), kayitlar_(kayitlar)
    {
    }

    /// The text stored under `ad`; throws std::out_of_range for an unknown name.
    QString operator[](QStringView ad) const;
    /// True when the table holds `ad`.
    bool iceriyor_mu(QStringView ad) const;
    /// Every name in table order.
    QStringList adlar() const;

private:
    std::u16string_view tablo_adi_;
    std::span<const SabitKayit> kayitlar_;
};

} // namespace arayuz
