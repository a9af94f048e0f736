/*
 * Assembles a document as a model of paragraphs and tables and hands it to the DOCX writer. The
 * constructor sets style, page, footer, letterhead and title; later calls append blocks, so call
 * order is reading order. Signature block and issuing office first bind the blocks before them, so
 * they belong after the text they close. Grouped tables are built as plain tables and then edited
 * in place. Saving digests the visible text, turns the model into package parts and replaces the
 * target file.
 */
#include "evrak/belge.h"

#include "evrak/docx_yazici.h"
#include "evrak/zip_paketi.h"

#include "cekirdek/hatalar.h"
#include "cekirdek/metin.h"
#include "cekirdek/surum.h"
#include "cekirdek/takvim.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace evrak {

using docx::Hizalama;
using docx::Paragraf;
using docx::Yazi;

namespace {

constexpr double A4_KISA_MM = 210;
constexpr double A4_UZUN_MM = 297;
constexpr double KENAR_MM = 15;
constexpr double UST_ALT_BILGI_MM = 8;
/// A table this wide is set smaller so that its columns keep their text.
constexpr int KUCUK_YAZILI_SUTUN_SAYISI = 7;
const QString TARIH_SATIRI = u"…/…/20…"_s;
const QString IMZA_YERI = QString(10, u'…');
/// The share of the page's height that one part of a group kept together may take: a part
/// always fits under the header row, and at most this much of a page is left empty before it.
constexpr double GRUP_PARCASI_ORANI = 0.5;
/// Left and right cell margin of the table style, in twips.
constexpr int HUCRE_IC_BOSLUGU = 108;
/// How many paragraphs before a closing are kept with it at most; the nearest table's last row
/// is kept with them.
constexpr int KAPANISA_BAGLI_PARAGRAF = 4;

// Makes a paragraph with exactly one run, which bosalt relies on. An absent spacing leaves the
// style's value in force; 0 overrides it.
Paragraf tek_yazili(Yazi yazi, Hizalama hizalama, std::optional<double> sonra, std::optional<double> once = {})
{
    Paragraf p;
    p.yazilar = {std::move(yazi)};
    p.hizalama = hizalama;
    p.sonra = sonra;
    p.once = once;
    return p;
}

QString hucre_metni(const QVariant& deger)
{
    return deger.isNull() ? QString() : deger.toString();
}

/// A generous guess of a row's height in points: the tallest cell, each paragraph wrapped at an
/// average character width of half its size, lines 1.2 of the size apart, with the spacing above
/// and below and the border.
double tahmini_yukseklik(const docx::Satir& satir)
{
    double en_yuksek = 0;
    for (const docx::Hucre& h : satir.hucreler) {
        // Twips to points without the margins: a column of 3401 twips leaves (3401 - 216) / 20 =
        // 159.25 points. The floor of 1 keeps the divisor positive for a very narrow column.
        const double genislik = std::max(1, h.genislik - 2 * HUCRE_IC_BOSLUGU) / 20.0;
        double yukseklik = 0;
        for (const Paragraf& p : h.paragraflar) {
            const double punto = p.yazilar.isEmpty() ? 12 : p.yazilar.first().punto;
            // In that column 40 characters of 10 points need 200 points, so 2 lines and 2 * 12 + 3
            // = 27 points. Empty text still counts as one line.
            const double satirlar = std::max(1.0, std::ceil(p.metin().size() * punto / 2 / genislik));
            yukseklik += satirlar * punto * 1.2 + 3;
        }
        en_yuksek = std::max(en_yuksek, yukseklik);
    }
    return en_yuksek;
}

/// Empties the cell as a row under the same key shows it.
void bosalt(docx::Hucre& h)
{
    // The first paragraph and its run stay, so size and alignment survive. The text leaves the
    // model itself and therefore the digest too.
    h.paragraflar = {h.paragraflar.first()};
    h.paragraflar.first().yazilar.first().metin.clear();
}

} // namespace

Belge::Belge(const QString& antet, const QString& baslik, const QString& alt_baslik, bool yatay)
    : Belge(QStringList{antet}, baslik, alt_baslik, yatay)
{
}

Belge::Belge(const QStringList& antet, const QString& baslik, const QString& alt_baslik, bool yatay) : baslik_(baslik)
{
    icerik_.normal = {YAZI_TIPI, 12, SIYAH, 0, 6};
    const int kisa = docx::mm_twip(A4_KISA_MM);
    const int uzun = docx::mm_twip(A4_UZUN_MM);
    // Landscape swaps the sides here and sets the flag as well: 16838 by 11906 twips instead of
    // 11906 by 16838.
    icerik_.sayfa = {yatay ? uzun : kisa, yatay ? kisa : uzun, yatay, docx::mm_twip(KENAR_MM),
                     docx::mm_twip(UST_ALT_BILGI_MM)};
    // The header is never filled, yet a reader finds its one empty paragraph.
    icerik_.ust_bilgi = {Paragraf{}};
    Paragraf sayfa_no = tek_yazili({.metin = u"Sayfa "_s, .punto = 8, .renk = SOLUK}, Hizalama::sag, {});
    sayfa_no.alan = u"PAGE"_s;
    icerik_.alt_bilgi = {sayfa_no};

    for (const QString& satir : antet)
        if (!satir.trimmed().isEmpty())
            ekle(tek_yazili({.metin = satir, .kalin = true}, Hizalama::orta, 0));
    Paragraf ara;
    ara.sonra = 2;
    ekle(ara);
    yeni_bolum_basligi(baslik, alt_baslik);
}

Paragraf& Belge::ekle(Paragraf p)
{
    return std::get<Paragraf>(icerik_.govde.emplace_back(std::move(p)));
}

double Belge::kullanilir_mm() const
{
    return (icerik_.sayfa.yatay ? A4_UZUN_MM : A4_KISA_MM) - 2 * KENAR_MM;
}

int Belge::kullanilir_twip() const
{
    // From the width in EMU, truncated: 10204 portrait, 15137 landscape.
    return static_cast<int>(static_cast<long long>(kullanilir_mm() * 36'000) / 635);
}

void Belge::yeni_bolum_basligi(const QString& baslik, const QString& alt_baslik)
{
    ekle(tek_yazili({.metin = cekirdek::buyult(baslik), .kalin = true}, Hizalama::orta, 2));
    if (!alt_baslik.isEmpty())
        ekle(tek_yazili({.metin = alt_baslik, .punto = 10.5}, Hizalama::orta, 10));
}

const Paragraf& Belge::paragraf(const QString& metin, const ParagrafBicimi& bicim)
{
    return ekle(tek_yazili({.metin = metin, .punto = bicim.punto, .kalin = bicim.kalin, .renk = bicim.renk},
                           bicim.ortali ? Hizalama::orta : Hizalama::iki_yana, bicim.sonra));
}

void Belge::bilgi_satirlari(const QList<std::pair<QString, QString>>& satirlar)
{
    for (const auto& [etiket, deger] : satirlar) {
        Paragraf p = tek_yazili({.metin = etiket + u": "_s, .punto = 11, .kalin = true}, Hizalama::varsayilan, 2);
        p.yazilar.append({.metin = deger, .punto = 11});
        ekle(std::move(p));
    }
}

QList<int> Belge::sutun_genislikleri(int sutun_sayisi, const QList<double>& oranlar) const
{
    const int toplam_genislik = kullanilir_twip();
    double toplam_oran = 0;
    for (const double o : oranlar)
        toplam_oran += o;
    QList<int> genislikler;
    // Ratios that add up to zero or less also give equal columns, as they cannot be divided by.
    // The last column takes the remainder: 10204 twips in three become 3401, 3401 and 3402.
    if (oranlar.size() != sutun_sayisi || toplam_oran <= 0) {
        const int esit = toplam_genislik / sutun_sayisi;
        genislikler.fill(esit, sutun_sayisi);
        genislikler.last() = toplam_genislik - esit * (sutun_sayisi - 1);
        return genislikler;
    }
    // Ratios 1, 2, 1 on 10204 twips give 2551, 5102 and 2551. Fractions are cut, so the sum may
    // fall a few twips short.
    for (const double o : oranlar)
        genislikler.append(static_cast<int>(o * toplam_genislik / toplam_oran));
    return genislikler;
}

const docx::Tablo& Belge::tablo(const QStringList& basliklar, const QList<QVariantList>& satirlar,
                                const QList<double>& oranlar, const QString& bos_metin, double en_az_satir_mm)
{
    const auto sutun_sayisi = basliklar.size();
    if (sutun_sayisi == 0)
        throw cekirdek::GecersizDeger(u"Tablonun en az bir sütun başlığı olmalıdır."_s);
    docx::Tablo t{.genislik = kullanilir_twip(),
                  .sutunlar = sutun_genislikleri(static_cast<int>(sutun_sayisi), oranlar),
                  .satirlar = {},
                  .cizgi = {.boyut = 4, .bosluk = 0, .renk = CIZGI}};
    const double punto = sutun_sayisi >= KUCUK_YAZILI_SUTUN_SAYISI ? 9 : 10;

    // Reads the widths from t, so it must not be called once t has been moved.
    const auto hucre = [&](qsizetype sutun, const QStringList& paragraflar, bool baslik) {
        docx::Hucre h{.paragraflar = {}, .genislik = t.sutunlar[sutun], .zemin = baslik ? BASLIK_ZEMINI : QString()};
        for (const QString& metin : paragraflar) {
            Paragraf p = tek_yazili({.metin = metin, .punto = punto, .kalin = baslik, .renk = SIYAH},
                                    baslik || sutun == 0 ? Hizalama::orta : Hizalama::varsayilan, 1, 1);
            p.tek_satir = true;
            h.paragraflar.append(std::move(p));
        }
        return h;
    };

    docx::Satir baslik_satiri{.hucreler = {}, .baslik = true};
    for (qsizetype i = 0; i < sutun_sayisi; ++i)
        baslik_satiri.hucreler.append(hucre(i, {basliklar[i]}, true)); // a line feed stays a line break
    t.satirlar.append(baslik_satiri);

    QList<QVariantList> veriler = satirlar;
    // Without rows the notice stands in the first column, and the missing values leave the other
    // cells empty.
    if (veriler.isEmpty())
        veriler.append(QVariantList{bos_metin});
    for (const QVariantList& degerler : veriler) {
        docx::Satir satir{.hucreler = {}, .baslik = false, .en_az_yukseklik = docx::mm_twip(en_az_satir_mm)};
        // The header count rules: value(i) yields a null value for a short row, and surplus values
        // are not read. Splitting empty text gives one empty piece, so a cell has at least one
        // paragraph.
        for (qsizetype i = 0; i < sutun_sayisi; ++i)
            satir.hucreler.append(hucre(i, hucre_metni(degerler.value(i)).split(u'\n'), false));
        t.satirlar.append(satir);
    }
    // The empty paragraph added next keeps two successive tables apart, and gruplu_tablo counts on
    // it when it takes the second to last block as its table.
    auto& eklenen = std::get<docx::Tablo>(icerik_.govde.emplace_back(std::move(t)));
    ekle({});
    return eklenen;
}

const docx::Tablo& Belge::gruplu_tablo(const QStringList& basliklar, const QList<QList<QVariantList>>& gruplar,
                                       int anahtar_sutunu, const QList<double>& oranlar)
{
    QList<QVariantList> satirlar;
    for (const QList<QVariantList>& grup : gruplar)
        satirlar += grup;
    tablo(basliklar, satirlar, oranlar);
    auto& t = std::get<docx::Tablo>(icerik_.govde[icerik_.govde.size() - 2]);
    // Portrait leaves 297 - 30 = 267 mm, about 756.9 points, so a part may reach 378.4; landscape
    // allows 255.1.
    const double sayfa_yuksekligi = (icerik_.sayfa.yatay ? A4_KISA_MM : A4_UZUN_MM) - 2 * KENAR_MM;
    const double parca_siniri = sayfa_yuksekligi * 72 / 25.4 * GRUP_PARCASI_ORANI;
    // Not reset between groups, because the table holds their rows joined in the same order.
    // Without groups the notice row stays untouched.
    qsizetype satir = 1; // after the header row
    for (const QList<QVariantList>& grup : gruplar) {
        double parca = 0;
        for (qsizetype i = 0; i < grup.size(); ++i, ++satir) {
            // Measured with the key, which a row may end up showing.
            const double yukseklik = tahmini_yukseklik(t.satirlar[satir]);
            // A group's first row starts a new part, so groups are not bound to one another. With
            // single-line rows of 15 points, 25 rows make 375 and stay together; the 26th would
            // make 390 and starts the next part with its key.
            if (i > 0 && parca + yukseklik <= parca_siniri) {
                // The binding goes on the row before, which keep-with-next ties to this one. The
                // last row of a part stays free for a page break.
                t.satirlar[satir - 1].sonrakiyle_birlikte();
                for (int s = 0; s < anahtar_sutunu && s < t.satirlar[satir].hucreler.size(); ++s)
                    bosalt(t.satirlar[satir].hucreler[s]);
                parca += yukseklik;
            } else {
                parca = yukseklik;
            }
        }
    }
    return t;
}

// Walks back from the end of the body, setting keep-with-next until it meets a table, a page break
// or the paragraph limit. It must run before the closing is appended, or the closing itself would
// be counted.
void Belge::oncekilere_bagla()
{
    int paragraf_sayisi = 0;
    for (auto blok = icerik_.govde.rbegin(); blok != icerik_.govde.rend(); ++blok) {
        if (auto* t = std::get_if<docx::Tablo>(&*blok)) {
            t->satirlar.last().sonrakiyle_birlikte();
            return;
        }
        auto& p = std::get<Paragraf>(*blok);
        const bool sayfa_sonu =
            std::any_of(p.yazilar.begin(), p.yazilar.end(), [](const Yazi& y) { return y.sayfa_sonu; });
        // The count is compared before it grows: four paragraphs pass with 0 to 3, and the fifth
        // meets 4 and stays unbound.
        if (sayfa_sonu || paragraf_sayisi++ == KAPANISA_BAGLI_PARAGRAF)
            return;
        p.sonrakiyle_birlikte = true;
    }
}

void Belge::dayanak_notu(const QString& metin)
{
    ekle(tek_yazili({.metin = metin, .punto = 9, .italik = true, .renk = SOLUK}, Hizalama::iki_yana, {}, 4));
}

void Belge::imza_blogu(const QList<Imzaci>& imzacilar)
{
    if (imzacilar.isEmpty())
        return;
    oncekilere_bagla();
    const double adim = kullanilir_mm() / imzacilar.size();
    QList<int> sekmeler;
    // The middle of each column: three signatories on 180 mm get 30, 90 and 150 mm, or 1701, 5102
    // and 8504 twips. Fractions of a millimetre are cut first, so 22.5 becomes 22.
    for (qsizetype i = 0; i < imzacilar.size(); ++i)
        sekmeler.append(docx::mm_twip(static_cast<int>(adim * i + adim / 2)));

    // Writes one line across the columns. The leading tab brings the first text to its stop, and
    // an empty text keeps its tab, so later columns do not shift. A text must hold no tab of its
    // own.
    const auto satir = [&](const auto& metni, bool kalin, double once) {
        QStringList metinler;
        for (const Imzaci& imzaci : imzacilar)
            metinler << metni(imzaci);
        Paragraf p = tek_yazili({.metin = u"\t"_s + metinler.join(u'\t'), .punto = 11, .kalin = kalin},
                                Hizalama::varsayilan, 0, once);
        p.sonrakiyle_birlikte = true;
        p.orta_sekmeler = sekmeler;
        ekle(std::move(p));
    };
    satir([](const Imzaci& i) { return i.rol; }, true, 18);
    if (std::any_of(imzacilar.begin(), imzacilar.end(), [](const Imzaci& i) { return i.tarih_satiri; }))
        satir([](const Imzaci& i) { return i.tarih_satiri ? TARIH_SATIRI : QString(); }, false, 2);
    satir([](const Imzaci& i) { return i.ad.isEmpty() ? IMZA_YERI : i.ad; }, false, 28);
    satir([](const Imzaci& i) { return i.unvan; }, false, 0);
}

void Belge::makam_satiri(const QString& metin)
{
    oncekilere_bagla();
    Paragraf p = tek_yazili({.metin = metin, .kalin = true}, Hizalama::sag, {}, 22);
    p.satirlar_birlikte = true;
    ekle(std::move(p));
}

void Belge::uyari(const QString& metin)
{
    Paragraf p = tek_yazili({.metin = metin, .punto = 11, .kalin = true}, Hizalama::orta, 8);
    p.zemin = UYARI_ZEMINI;
    p.kutu = docx::Cizgi{.boyut = 8, .bosluk = 4, .renk = CIZGI};
    ekle(std::move(p));
}

void Belge::sayfa_sonu()
{
    ekle(tek_yazili({.metin = {}, .sayfa_sonu = true}, Hizalama::varsayilan, {}));
}

// Formatting, properties and save time do not count, while the footer's word and the empty
// paragraphs do.
QString Belge::icerik_ozeti() const
{
    QStringList ogeler = docx::gorunur_metinler(icerik_);
    for (QString& oge : ogeler)
        oge = cekirdek::sadelestir(oge);
    return QString::fromLatin1(
        QCryptographicHash::hash(ogeler.join(u'\n').toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString Belge::kaydet(const QString& hedef) const
{
    const QString klasor = QFileInfo(hedef).absolutePath();
    if (!QDir().mkpath(klasor))
        throw cekirdek::DosyaHatasi(u"Belge klasörü oluşturulamadı: %1"_s.arg(QDir::toNativeSeparators(klasor)));
    const QString ozet = icerik_ozeti();
    const QString program = u"Kelvora %1"_s.arg(cekirdek::SURUM);
    QDateTime simdi = QDateTime::currentDateTimeUtc();
    // Milliseconds are cut, so the properties and the package entries carry the same whole second.
    simdi.setTime(QTime(simdi.time().hour(), simdi.time().minute(), simdi.time().second()));
    // No person's name goes into the properties: the program stands as author.
    const docx::Ozellikler ozellikler{.baslik = baslik_,
                                      .konu = u"Sorumluluk sınavı"_s,
                                      .yazar = program,
                                      .dil = u"tr-TR"_s,
                                      .uygulama = program,
                                      .zaman = simdi};
    // The application name is set on the entries before they are packed: rewriting a saved
    // package would inflate and deflate every part a second time.
    QList<zip::Girdi> girdiler = docx::paket_girdileri(icerik_, ozellikler);
    docx::uygulama_adini_yaz(girdiler, program);
    zip::dosyayi_degistir(hedef, zip::paketle(girdiler));
    return ozet;
}

QString tr_tarih(const std::optional<QDate>& tarih)
{
    return cekirdek::tarih_yaz(tarih);
}

QString tr_tarih(const QString& metin)
{
    // Ten characters suffice to accept a date followed by a time. A text with month 13 fails to
    // parse and comes back whole.
    const QDate tarih = QDate::fromString(metin.left(10), u"yyyy-MM-dd"_s);
    return tarih.isValid() ? tr_tarih(std::optional(tarih)) : metin;
}

} // namespace evrak
