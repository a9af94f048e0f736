/*
 * Holds the palette as a compile-time table and turns its texts into QColor values. renk() looks a
 * key up in RENK and passes the text to renk_coz(), which tries the hexadecimal form first and the
 * rgba form second.
 */
#include "arayuz/palet.h"

#include <QRegularExpression>

#include <array>

namespace arayuz {

namespace {

constexpr std::array RENKLER{
    SabitKayit{u"zemin", u"#F7F1EE"},
    SabitKayit{u"kart", u"#FFFBF9"},
    SabitKayit{u"alan", u"#FFFDFC"},
    SabitKayit{u"tint", u"#F2E6E7"},
    SabitKayit{u"chip", u"#F3DFE3"},
    SabitKayit{u"yazi", u"#2A141B"},
    SabitKayit{u"soluk", u"#6D525A"},
    SabitKayit{u"cizgi", u"#E8D9DC"},
    SabitKayit{u"bag", u"#9A2F4A"},
    SabitKayit{u"kenar", u"#5D1F31"},
    SabitKayit{u"kenar2", u"#73273C"},
    SabitKayit{u"panel_yazi", u"#FFFFFF"},
    SabitKayit{u"panel_soluk", u"#F4E2E6"},
    SabitKayit{u"panel_silik", u"#E0BCC4"},
    SabitKayit{u"vurgu", u"#D9A066"},
    SabitKayit{u"vurgu2", u"#E5B483"},
    SabitKayit{u"vurgu_yazi", u"#33190A"},
    SabitKayit{u"vurgu_pasif", u"#E4CDB4"},
    SabitKayit{u"basari", u"#1F7A55"},
    SabitKayit{u"uyari", u"#B7791F"},
    SabitKayit{u"engel", u"#C0392B"},
    SabitKayit{u"basari_zemin", u"#E6F2EA"},
    SabitKayit{u"uyari_zemin", u"#FDF0E4"},
    SabitKayit{u"engel_zemin", u"#FAE3E1"},
    // Same colour as "tint" on purpose: locked cards and passive rows may drift apart later.
    SabitKayit{u"pasif_zemin", u"#F2E6E7"},
    SabitKayit{u"takvim_kart_kenar", u"#A8677A"},
    SabitKayit{u"takvim_kilit_kenar", u"#C9B3B8"},
    SabitKayit{u"takvim_uygulama_kenar", u"#6FA98A"},
    SabitKayit{u"takvim_hedef", u"#F5DFC5"},
    SabitKayit{u"zebra", u"#FBF5F3"},
    SabitKayit{u"kaydirma", u"#D9C5CA"},
    SabitKayit{u"kaydirma_ust", u"#BFA2AA"},
    SabitKayit{u"uyari_kenar", u"#EBCFAE"},
    SabitKayit{u"engel_kenar", u"#EDBDB7"},
    SabitKayit{u"basari_kenar", u"#BFDCC9"},
    SabitKayit{u"uyari_yazi", u"#8A5A12"},
    SabitKayit{u"pasif_yazi", u"#A8949A"},
    SabitKayit{u"vurgu_pasif_yazi", u"#7A6250"},
    SabitKayit{u"ortu", u"rgba(247, 241, 238, 0.82)"},
    SabitKayit{u"serit_dugme", u"rgba(255, 255, 255, 0.55)"},
};

} // namespace

// constinit makes the compiler reject any run-time initialization, so static objects in other
// source files can read the table without depending on initialization order.
constinit const SabitTablo RENK{u"RENK", RENKLER};

QColor renk_coz(QStringView renk_metni)
{
    // Both patterns are static, so they are built on the first call and reused afterwards.
    static const QRegularExpression onaltili(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    static const QRegularExpression saydam(
        QStringLiteral(R"(^rgba\(\s*(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(0|1|0?\.\d+|[01]\.\d+)\s*\)$)"));
    if (onaltili.match(renk_metni).hasMatch())
        return QColor::fromString(renk_metni);
    const QRegularExpressionMatch m = saydam.match(renk_metni);
    if (!m.hasMatch())
        return {};
    const int r = m.capturedView(1).toInt();
    const int g = m.capturedView(2).toInt();
    const int b = m.capturedView(3).toInt();
    const double a = m.capturedView(4).toDouble();
    // The pattern limits only the number of digits, so 999 as a channel or 1.5 as alpha gets this
    // far and is refused here.
    if (r > 255 || g > 255 || b > 255 || a > 1.0)
        return {};
    QColor sonuc(r, g, b);
    // The alpha stays a fraction: "rgba(247, 241, 238, 0.82)" becomes red 247, green 241, blue 238
    // with alpha 0.82.
    sonuc.setAlphaF(static_cast<float>(a));
    return sonuc;
}

QColor renk(QStringView anahtar)
{
    return renk_coz(RENK[anahtar]);
}

} // namespace arayuz
