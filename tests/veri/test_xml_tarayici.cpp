// The scanner of workbook XML: what real producers write (prefixes, either quote, references,
// CDATA, empty-element tags) reads as a conforming XML reader reads it, and what a conforming
// reader refuses, or what could expand or run away, ends in a message.
#include "destek_rapor.h"

#include "veri/rapor_okuma.h"
#include "veri/xml_tarayici.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using veri::okuyucu::XmlTarayici;

namespace {

/// A trace of the document: "+" for the start of <k>, "-" for any end tag, "v:{text}" for a <v> element (read
/// whole) "b:{text}" for a <b> element (read as bytes) and "a:{value}" for the attribute d of an <a> element; or
/// the message that stopped it.
QString iz(const QByteArray& xml)
{
    // These two names only feed the scanner's messages; no file is opened, since the bytes come in
    // as an argument.
    const QString ad = u"ornek.xlsx"_s;
    QStringList parcalar;
    try {
        // The scanner is built inside the try block, so a document refused at construction ends in
        // a HATA trace just like one refused midway.
        XmlTarayici t(xml, ad, u"sayfa.xml"_s);
        while (t.ilerle()) {
            // metin() reads through to the end tag of the element, so a <v> adds one entry and no
            // "-". An <a> is only looked at, so its end is reported later, even when it is written
            // as an empty-element tag: <k><v>1</v><a d="2"/></k> gives +|v:1|a:2|-|-.
            if (t.basliyor("v"))
                parcalar.append(u"v:"_s + t.metin());
            else if (t.basliyor("a"))
                parcalar.append(u"a:"_s + t.nitelik("d"));
            else if (t.basliyor("b"))
                parcalar.append(u"b:"_s + QString::fromUtf8(t.metin_baytlari()));
            else
                parcalar.append(t.basliyor("k") ? u"+"_s : u"-"_s);
        }
    } catch (const cekirdek::GecersizDeger& h) {
        // The entries gathered before the failure are dropped; a refused document has no partial
        // trace.
        return u"HATA "_s + h.ileti();
    }
    return parcalar.join(u'|');
}

// Writes the byte order mark FF FE, then each UTF-16 code unit with its low byte first: ğ (U+011F)
// becomes 1F 01.
QByteArray utf16le(const QString& metin)
{
    QByteArray sonuc("\xFF\xFE", 2);
    for (const QChar c : metin)
        sonuc.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return sonuc;
}

// One case of the suites below. `ad` becomes the last part of the test's name, so it may hold only
// ASCII letters, digits and underscores and must be unique within its suite.
struct Durum {
    const char* ad;
    QByteArray xml;
    QString beklenen; // the trace, or a part of the message after "HATA "
};

class XmlTarama : public ::testing::TestWithParam<Durum> {};

// A refusal is matched on part of the message, so its wording around that part may change. mid(5)
// cuts off "HATA " with its blank: "HATA (DTD)" looks for "(DTD)" anywhere in the message. A
// readable document must match its trace exactly.
TEST_P(XmlTarama, IzVeyaHata)
{
    const Durum& d = GetParam();
    const QString sonuc = iz(d.xml);
    if (d.beklenen.startsWith(u"HATA "_s))
        EXPECT_TRUE(sonuc.startsWith(u"HATA "_s) && sonuc.contains(d.beklenen.mid(5))) << sonuc.toStdString();
    else
        EXPECT_EQ(sonuc, d.beklenen);
}

// Blanks in attributes follow their own rule: a literal tab or CR LF turns into one space, while
// &#10; stays a line feed, so A&amp;B&#10;C, tab, D, CR LF, E reads as "A&B", a line feed and "C D
// E". In element text CR LF and a lone CR both become a line feed. A declaration such as xmlns:d
// must not be taken for the attribute d.
INSTANTIATE_TEST_SUITE_P(
    Okunan, XmlTarama,
    ::testing::Values(
        Durum{"onekler", R"(<x:k xmlns:x="u"><x:v>1</x:v><x:a x:d="2"/></x:k>)", u"+|v:1|a:2|-|-"_s},
        Durum{"xmlns_nitelik_degil", R"(<k><a xmlns:d="u" d="3"/></k>)", u"+|a:3|-|-"_s},
        Durum{"tirnaklar_ve_sira", "<k><a e='x' \n d = \"y\" /><a d='\"q\"' e=\"'\"/></k>", u"+|a:y|-|a:\"q\"|-|-"_s},
        Durum{"ongorulen_varliklar", "<k><v>&lt;&gt;&amp;&quot;&apos;</v></k>", u"+|v:<>&\"'|-"_s},
        Durum{"karakter_basvurulari", "<k><v>Ay&#351;e &#x131;&#x1F600;</v></k>", u"+|v:Ayşe ı😀|-"_s},
        Durum{"nitelikte_basvuru_ve_satir", "<k><a d=\"A&amp;B&#10;C\tD\r\nE\"/></k>", u"+|a:A&B\nC D E|-|-"_s},
        Durum{"satir_sonlari", "<k><v>a\r\nb\rc\nd</v></k>", u"+|v:a\nb\nc\nd|-"_s},
        Durum{"cdata", "<k><v><![CDATA[<t>&amp;]]>x&#65;</v></k>", u"+|v:<t>&amp;xA|-"_s},
        Durum{"yorum_ve_islem", "<k><v>a<!-- <v> -->b<?p ?>c</v></k>", u"+|v:abc|-"_s},
        Durum{"bos_oge", "<k><v/><v></v><b/></k>", u"+|v:|v:|b:|-"_s},
        Durum{"bayt_metni", "<k><b>&#305;&lt;</b><b>d\xC4\xB1z</b></k>", u"+|b:ı<|b:dız|-"_s},
        Durum{"bom_ve_bildirim", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<k/>\n", u"+|-"_s},
        Durum{"utf16", utf16le(u"<k><v>ğ</v></k>"_s), u"+|v:ğ|-"_s}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// Each document is broken in one way, so the expected message can have only that cause. The
// overflow case uses a number beyond 64 bits, which must not wrap round to a valid character. In
// atlanan_metinde_varlik the bad reference stands in text that iz() does not ask for, so skipped
// text has to be checked too. The 65 nested elements are properly closed, which leaves depth as
// the only reason to refuse them.
INSTANTIATE_TEST_SUITE_P(
    Reddedilen, XmlTarama,
    ::testing::Values(
        Durum{"tanimsiz_varlik", "<k><v>&nbsp;</v></k>", u"HATA tanımlanmamış bir varlığa"_s},
        Durum{"atlanan_metinde_varlik", "<k>&x;<v>1</v></k>", u"HATA tanımlanmamış bir varlığa"_s},
        Durum{"sifir", "<k><v>&#0;</v></k>", u"HATA geçersiz bir karakter başvurusu"_s},
        Durum{"vekil", "<k><v>&#xD800;</v></k>", u"HATA geçersiz bir karakter başvurusu"_s},
        Durum{"denetim_karakteri", "<k><v>&#1;</v></k>", u"HATA geçersiz bir karakter başvurusu"_s},
        Durum{"ust_sinir", "<k><v>&#x110000;</v></k>", u"HATA geçersiz bir karakter başvurusu"_s},
        Durum{"tasma", "<k><a d=\"&#99999999999999999999;\"/></k>", u"HATA geçersiz bir karakter başvurusu"_s},
        Durum{"bos_basvuru", "<k><v>&#;&#x;</v></k>", u"HATA geçersiz bir karakter başvurusu"_s},
        Durum{"buyuk_x", "<k><v>&#X41;</v></k>", u"HATA geçersiz bir karakter başvurusu"_s},
        Durum{"kapanmamis", "<k><v>&amp</v></k>", u"HATA kapanmamış bir başvuru"_s},
        Durum{"dtd", "<!DOCTYPE k [<!ENTITY e \"x\">]><k>&e;</k>", u"HATA (DTD)"_s},
        Durum{"varlik_bildirimi", "<k><!ENTITY e \"x\"></k>", u"HATA (DTD)"_s},
        Durum{"uyusmayan_kapanis", "<k><v>1</w></k>", u"HATA açılış etiketiyle uyuşmuyor"_s},
        Durum{"tirnaksiz", "<k><a d=1/></k>", u"HATA tırnak içinde değil"_s},
        Durum{"nitelikte_kucuktur", "<k><a d=\"<\"/></k>", u"HATA '<' var"_s},
        Durum{"bitisik_nitelikler", "<k><a d=\"1\"e=\"2\"/></k>", u"HATA boşlukla ayrılmamış"_s},
        Durum{"yarim", "<k><v>1", u"HATA belge yarım kalmış"_s},
        Durum{"yarim_etiket", "<k><a d=\"1\"", u"HATA belge yarım kalmış"_s},
        Durum{"kapanmamis_kok", "<k><a/>", u"HATA belge yarım kalmış"_s},
        Durum{"bos_belge", "", u"HATA belge yarım kalmış"_s},
        Durum{"metinde_oge", "<k><v>1<a/></v></k>", u"HATA beklenmeyen bir öğe"_s},
        Durum{"iki_kok", "<k/><k/>", u"HATA kök öğeden sonra"_s},
        Durum{"gecersiz_utf8", "<k><v>\xFF</v></k>", u"HATA geçersiz UTF-8"_s},
        Durum{"derin", QByteArray("<k>").repeated(65) + QByteArray("</k>").repeated(65), u"HATA derin iç içe"_s}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// A worksheet written with a prefix on every element, as some producers write it, reads like
// the plain one.
TEST(XmlTaramaPaket, OnekliCalismaSayfasi)
{
    // The directory and the workbook written into it are removed when the test ends.
    QTemporaryDir klasor;
    const QString hedef = klasor.filePath(u"onekli.xlsx"_s);
    // The replacement sheet also mixes quote styles and the order of r and t, so the cells must be
    // found by attribute name and not by position.
    veri::test::paket_degistir(
        veri::test::ornek(u"sorumluluk_libreoffice_formul.xlsx"_s), hedef,
        {{u"xl/worksheets/sheet1.xml"_s,
          QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                     R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                     R"(<x:sheetData><x:row r="2"><x:c r='B2' t="inlineStr"><x:is><x:t>Ay&#351;e</x:t></x:is>)"
                     R"(</x:c><x:c t="n" r="C2"><x:v>10</x:v></x:c></x:row></x:sheetData></x:worksheet>)")}});
    const veri::Tablo t = veri::tablo_oku(hedef);
    // The sheet holds only row 2, yet two rows are expected: the missing row 1 takes index 0.
    // ASSERT stops the test here, before t[1] could be read out of range.
    ASSERT_EQ(t.size(), 2);
    // A2 is absent and must appear as a null value, to keep B2 and C2 in their columns. The 10 has
    // to arrive as an integer, not a double.
    EXPECT_EQ(t[1], (veri::TabloSatiri{QVariant(), u"Ayşe"_s, qint64(10)}));
}

} // namespace
