/*
 * Turns the body of a small SVG drawing into a single QPainterPath. The entry point walks the XML
 * elements and appends each path, circle or rect to the result, sending path data through a
 * tokenizer and a command loop that tracks the current point. Arcs take a detour, because Qt
 * describes them by bounding box and angles while SVG gives end points. Input that cannot be
 * understood raises an exception instead of yielding a partial path.
 */
#include "arayuz/cizim_yolu.h"

#include <QString>
#include <QTransform>
#include <QXmlStreamReader>

#include <cmath>
#include <numbers>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

// Reports unusable input as std::invalid_argument with a UTF-8 message; the parsers here do not
// catch it, so it reaches their caller.
[[noreturn]] void hata(const QString& metin)
{
    throw std::invalid_argument(metin.toStdString());
}

/// Reads numbers, flags and command letters of path data one by one.
class VeriOkuyucu {
public:
    explicit VeriOkuyucu(QStringView d) : d_(d) {}

    bool bitti()
    {
        ayiraclari_gec();
        return i_ >= d_.size();
    }

    bool komut_mu()
    {
        ayiraclari_gec();
        return i_ < d_.size() && d_[i_].isLetter();
    }

    // Call only after komut_mu() returned true: that call skips the separators and checks the
    // bounds, neither of which happens here.
    QChar komut() { return d_[i_++]; }

    // Takes the longest run that looks like a number, so separators are optional: "10-5" gives 10
    // and then -5, and "1.5.5" gives 1.5 and then .5.
    double sayi()
    {
        ayiraclari_gec();
        const qsizetype bas = i_;
        if (i_ < d_.size() && (d_[i_] == u'-' || d_[i_] == u'+'))
            ++i_;
        rakamlari_gec();
        if (i_ < d_.size() && d_[i_] == u'.') {
            ++i_;
            rakamlari_gec();
        }
        if (i_ < d_.size() && (d_[i_] == u'e' || d_[i_] == u'E')) {
            ++i_;
            if (i_ < d_.size() && (d_[i_] == u'-' || d_[i_] == u'+'))
                ++i_;
            rakamlari_gec();
        }
        // The scan above also accepts runs without digits, such as "" or "-"; the conversion is
        // what rejects them.
        bool tamam = false;
        const double deger = d_.sliced(bas, i_ - bas).toDouble(&tamam);
        if (!tamam)
            hata(u"Yol verisinde sayı bekleniyordu: "_s + d_.toString());
        return deger;
    }

    /// Arc flags are single digits and may stand without separators ("a1 1 0 011 1").
    bool bayrak()
    {
        ayiraclari_gec();
        if (i_ >= d_.size() || (d_[i_] != u'0' && d_[i_] != u'1'))
            hata(u"Yol verisinde yay bayrağı bekleniyordu: "_s + d_.toString());
        return d_[i_++] == u'1';
    }

private:
    void ayiraclari_gec()
    {
        while (i_ < d_.size() && (d_[i_].isSpace() || d_[i_] == u','))
            ++i_;
    }

    void rakamlari_gec()
    {
        while (i_ < d_.size() && d_[i_].isDigit())
            ++i_;
    }

    // A view, not a copy: the text must outlive the reader.
    QStringView d_;
    qsizetype i_ = 0;
};

// Signed angle in radians from vector u to vector v, between -pi and pi. With y pointing down,
// positive is clockwise on screen: from (1, 0) to (0, 1) gives pi/2.
double aci(double ux, double uy, double vx, double vy)
{
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

/// An elliptical arc from the current point to `son`, converted from its end points to its
/// centre as SVG defines it, so that Qt's arcTo can draw it.
void yay_ekle(QPainterPath& yol, QPointF son, double rx, double ry, double donus, bool buyuk, bool saat_yonu)
{
    const QPointF bas = yol.currentPosition();
    if (bas == son)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        yol.lineTo(son);
        return;
    }
    const double phi = donus * std::numbers::pi / 180;
    const double c = std::cos(phi), s = std::sin(phi);
    // Half the chord, turned into the ellipse's own axes. In this frame the chord's midpoint is
    // the origin, the start is (x1, y1) and the end is (-x1, -y1).
    const double dx = (bas.x() - son.x()) / 2, dy = (bas.y() - son.y()) / 2;
    const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // The radii are too small to span the chord, so both grow by the same factor until they just
    // reach. From (0, 0) to (10, 0) with radii 3, lambda is 25/9 and both become 5.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double pay = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double payda = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Two ellipses fit the chord, and the flags pick the centre's side. After the radii have
    // grown, pay is zero apart from rounding, so max keeps a tiny negative out of the square root.
    // From (0, 0) to (10, 10) with radii 10, small and clockwise, k is 1 and the centre is (0,
    // 10).
    const double k = (buyuk != saat_yonu ? 1 : -1) * std::sqrt(std::max(0.0, pay / payda));
    const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    const QPointF merkez(c * cx1 - s * cy1 + (bas.x() + son.x()) / 2, s * cx1 + c * cy1 + (bas.y() + son.y()) / 2);
    const double t1 = aci(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double dt = aci((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // aci gives the shorter turn; a full turn is added or removed when its sign disagrees with the
    // requested direction. A clockwise arc measured as -pi/2 becomes 3*pi/2.
    if (!saat_yonu && dt > 0)
        dt -= 2 * std::numbers::pi;
    else if (saat_yonu && dt < 0)
        dt += 2 * std::numbers::pi;

    // Qt measures angles counter-clockwise on screen, SVG clockwise: both signs turn.
    const QRectF kutu(merkez.x() - rx, merkez.y() - ry, 2 * rx, 2 * ry);
    const double derece = 180 / std::numbers::pi;
    QPainterPath parca;
    parca.arcMoveTo(kutu, -t1 * derece);
    parca.arcTo(kutu, -t1 * derece, -dt * derece);
    // arcTo knows only upright ellipses, so the arc is drawn unrotated and then turned about its
    // centre. QTransform applies the last call to the points first.
    const QTransform dondur =
        QTransform().translate(merkez.x(), merkez.y()).rotate(donus).translate(-merkez.x(), -merkez.y());
    // Joined rather than added with addPath, so the arc continues the current subpath and a later
    // Z closes the whole outline.
    yol.connectPath(dondur.map(parca));
}

// A missing optional attribute counts as 0. A missing required one fails the conversion below and
// throws, as does a value with a unit such as "10px".
double ozellik(const QXmlStreamAttributes& oz, QStringView ad, bool gerekli)
{
    const QStringView metin = oz.value(ad.toString());
    if (metin.isEmpty() && !gerekli)
        return 0;
    bool tamam = false;
    const double deger = metin.toDouble(&tamam);
    if (!tamam)
        hata(u"Çizimde geçersiz \""_s + ad.toString() + u"\" değeri: "_s + metin.toString());
    return deger;
}

} // namespace

QPainterPath yol_verisi(QStringView d)
{
    QPainterPath yol;
    VeriOkuyucu oku(d);
    QPointF alt_yol_basi;
    QPointF son_denetim;
    // Stays set between rounds, so further coordinates without a letter repeat the command: "L1 1
    // 2 2" draws two lines.
    QChar komut;
    QChar onceki;
    while (!oku.bitti()) {
        if (oku.komut_mu())
            komut = oku.komut();
        else if (komut.isNull())
            hata(u"Yol verisi bir komutla başlamalı: "_s + d.toString());
        const bool goreli = komut.isLower();
        const QPointF nokta = yol.currentPosition();
        // Relative coordinates count from the point where the command began, so all three pairs of
        // a "c" share one base.
        const auto konum = [&](double x, double y) { return goreli ? nokta + QPointF(x, y) : QPointF(x, y); };
        switch (komut.toUpper().unicode()) {
        case u'M': {
            // x is read in its own statement because C++ does not fix the order in which arguments
            // are evaluated; two reads in one call could swap x and y.
            const double x = oku.sayi();
            alt_yol_basi = konum(x, oku.sayi());
            yol.moveTo(alt_yol_basi);
            // Coordinates after a move continue as lines.
            komut = goreli ? u'l' : u'L';
            break;
        }
        case u'L': {
            const double x = oku.sayi();
            yol.lineTo(konum(x, oku.sayi()));
            break;
        }
        case u'H': {
            const double x = oku.sayi();
            yol.lineTo(goreli ? nokta.x() + x : x, nokta.y());
            break;
        }
        case u'V': {
            const double y = oku.sayi();
            yol.lineTo(nokta.x(), goreli ? nokta.y() + y : y);
            break;
        }
        case u'C':
        case u'S': {
            // S takes its first control point as the mirror of the previous curve's second one.
            QPointF birinci = nokta;
            if (komut.toUpper() == u'C') {
                const double x = oku.sayi();
                birinci = konum(x, oku.sayi());
            } else if (onceki.toUpper() == u'C' || onceki.toUpper() == u'S') {
                // With the current point at (10, 0) and the last control point at (8, 4), the
                // mirror is (12, -4). After other commands son_denetim is stale, so the current
                // point is used.
                birinci = 2 * nokta - son_denetim;
            }
            const double x2 = oku.sayi();
            son_denetim = konum(x2, oku.sayi());
            const double x = oku.sayi();
            yol.cubicTo(birinci, son_denetim, konum(x, oku.sayi()));
            break;
        }
        case u'Q': {
            const double x1 = oku.sayi();
            const QPointF denetim = konum(x1, oku.sayi());
            const double x = oku.sayi();
            yol.quadTo(denetim, konum(x, oku.sayi()));
            break;
        }
        case u'A': {
            const double rx = oku.sayi();
            const double ry = oku.sayi();
            const double donus = oku.sayi();
            const bool buyuk = oku.bayrak();
            const bool saat_yonu = oku.bayrak();
            const double x = oku.sayi();
            yay_ekle(yol, konum(x, oku.sayi()), rx, ry, donus, buyuk, saat_yonu);
            break;
        }
        case u'Z':
            yol.closeSubpath();
            // Qt starts the next subpath at the origin; SVG at the closed one's start.
            yol.moveTo(alt_yol_basi);
            break;
        default:
            hata(u"Yol verisinde desteklenmeyen komut \""_s + komut + u"\": "_s + d.toString());
        }
        onceki = komut;
    }
    return yol;
}

QPainterPath cizim_yolu(QStringView govde)
{
    QPainterPath yol;
    // XML needs a single root, and the body may hold several elements side by side.
    QXmlStreamReader okuyucu(u"<g>"_s + govde.toString() + u"</g>"_s);
    okuyucu.readNextStartElement();
    while (okuyucu.readNextStartElement()) {
        const QXmlStreamAttributes oz = okuyucu.attributes();
        const QStringView ad = okuyucu.name();
        if (ad == u"path") {
            yol.addPath(yol_verisi(oz.value(u"d"_s)));
        } else if (ad == u"circle") {
            const double r = ozellik(oz, u"r", true);
            yol.addEllipse(QPointF(ozellik(oz, u"cx", false), ozellik(oz, u"cy", false)), r, r);
        } else if (ad == u"rect") {
            const QRectF kutu(ozellik(oz, u"x", false), ozellik(oz, u"y", false), ozellik(oz, u"width", true),
                              ozellik(oz, u"height", true));
            const double rx = ozellik(oz, u"rx", false);
            const double ry = oz.hasAttribute(u"ry"_s) ? ozellik(oz, u"ry", true) : rx;
            yol.addRoundedRect(kutu, rx, ry);
        } else {
            hata(u"Çizimde desteklenmeyen öğe: "_s + ad.toString());
        }
        // Moves to this element's end tag. Otherwise the next readNextStartElement would meet that
        // tag, return false and end the loop after the first shape.
        okuyucu.skipCurrentElement();
    }
    // Malformed XML ends the loop just as the closing tag does; only this check tells them apart.
    if (okuyucu.hasError())
        hata(u"Çizim okunamadı: "_s + okuyucu.errorString());
    return yol;
}

} // namespace arayuz
