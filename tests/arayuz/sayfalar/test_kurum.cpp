/*
 * Drives the school settings page of a running application through its own widgets, then compares
 * what the user would see with what the service layer reads back from the database. A typical test
 * fills the fields, saves, and looks at the notification, the exam window labels and the
 * letterhead line; others cover the holiday table and the backup. GoogleTest builds a new fixture
 * for each test, so settings and holidays do not carry over. Expected refusals need a
 * KutuYanitlayici alive before the action, because it records the message boxes that the action
 * raises.
 */
#include "../destek_pencere.h"
#include "arayuz/girdiler.h"
#include "arayuz/sayfalar/kurum.h"
#include "arayuz/tablo.h"
#include "destek_gosterim.h"
#include "veri/hizmet/hizmet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::test::KutuYanitlayici;
using arayuz::test::son_bildirim;

namespace {

using Kutular = QList<QPair<QString, QString>>;

// Expected as the only label in the window box whenever the windows cannot be worked out: before
// any save, after a refused save, and when a stored date is unreadable.
const QString IPUCU = u"Tarihler kaydedilince sınav pencereleri burada görünür."_s;

class KurumSayfasiTest : public ::testing::Test {
protected:
    const veri::Veritabani& vt() const { return ortam.uyg().vt(); }
    sayfalar::KurumSayfasi& sayfa() { return test::sayfa_ac<sayfalar::KurumSayfasi>(ortam.uyg(), ADIM_KURUM); }
    // The cast gives null when the field is missing or is a date field, so the key must name a
    // text setting. The first test checks this for every defined setting; the others dereference
    // the result directly.
    QLineEdit* metin(const QString& anahtar) { return qobject_cast<QLineEdit*>(sayfa().alan(anahtar)); }
    TarihAlani* tarih(const QString& anahtar) { return qobject_cast<TarihAlani*>(sayfa().alan(anahtar)); }

    /// Fills the mandatory fields of a school whose P1 is 7-20 September 2026.
    void doldur()
    {
        // Only the widgets change here; nothing reaches the database until the caller saves. The
        // optional ust_idare is left empty, so the letterhead is derived from the province and
        // district.
        metin(u"okul_adi"_s)->setText(u"Kelvora Anadolu Lisesi"_s);
        metin(u"mudur_adi"_s)->setText(u"Hülya Demir"_s);
        metin(u"il"_s)->setText(u"Ankara"_s);
        metin(u"ilce"_s)->setText(u"Çankaya"_s);
        metin(u"ogretim_yili"_s)->setText(u"2026-2027"_s);
        tarih(u"birinci_donem_baslangic"_s)->ayarla(QDate(2026, 9, 7));
        tarih(u"ikinci_donem_baslangic"_s)->ayarla(QDate(2027, 2, 1));
        tarih(u"ikinci_donem_bitis"_s)->ayarla(QDate(2027, 6, 25));
    }

    // Gives one string per holiday row, with date, weekday and description joined by a vertical
    // bar.
    QStringList tatiller() { return test::hucreler(sayfa().tatil_tablosu(), {0, 1, 2}); }
    // Adds holidays the way a user does. All three fields must be set before returnPressed is
    // emitted, since that signal starts the insertion; an empty end date means a single day.
    void tatil_ekle(const QDate& bas, const std::optional<QDate>& bit, const QString& aciklama = {})
    {
        sayfa().tatil_baslangici()->ayarla(bas);
        sayfa().tatil_bitisi()->ayarla(bit);
        sayfa().tatil_aciklamasi()->setText(aciklama);
        Q_EMIT sayfa().tatil_aciklamasi()->returnPressed();
    }

    test::PencereOrtami ortam;
};

} // namespace

TEST_F(KurumSayfasiTest, AyarYokken_AlanlarBos_IpucuCipi)
{
    for (const sayfalar::AyarTanimi& t : sayfalar::AYAR_ALANLARI) {
        SCOPED_TRACE(t.anahtar.toStdString());
        // DONEM_TARIHLERI decides which widget type a setting must have. The null checks are fatal
        // because the next line dereferences the pointer.
        if (hizmet::DONEM_TARIHLERI.contains(t.anahtar)) {
            ASSERT_NE(tarih(t.anahtar), nullptr);
            EXPECT_EQ(tarih(t.anahtar)->tarih(), std::nullopt);
        } else {
            ASSERT_NE(metin(t.anahtar), nullptr);
            EXPECT_TRUE(metin(t.anahtar)->text().isEmpty());
        }
    }
    EXPECT_TRUE(sayfa().antet_etiketi()->text().isEmpty());
    EXPECT_EQ(test::etiket_metinleri(sayfa().pencere_kutusu()), QStringList{IPUCU});
}

TEST_F(KurumSayfasiTest, KaydetVeYenidenYukle_PencerelerVeAntet)
{
    doldur();
    sayfa().kisayol_kaydet();
    EXPECT_EQ(son_bildirim(ortam.uyg()), u"Kurum ayarları kaydedildi."_s);
    const hizmet::Ayarlar kayitli = hizmet::ayarlari_getir(vt());
    // The date is stored as ISO text, while the window label below shows the same day as
    // 07.09.2026.
    EXPECT_EQ(kayitli.at(u"birinci_donem_baslangic"_s), u"2026-09-07"_s);
    EXPECT_EQ(kayitli.at(u"okul_adi"_s), u"Kelvora Anadolu Lisesi"_s);
    const QStringList pencereler = test::etiket_metinleri(sayfa().pencere_kutusu());
    // One heading and three windows. The size check is fatal because the entries are indexed right
    // after it.
    ASSERT_EQ(pencereler.size(), 4);
    EXPECT_EQ(pencereler[0], u"Sınav pencereleri"_s);
    // The first window opens on the first day of term and lasts 14 days counting both ends: 7
    // September plus 13 days is 20 September.
    EXPECT_EQ(pencereler[1], u"Eylül: 07.09.2026 – 20.09.2026"_s);
    EXPECT_TRUE(pencereler[2].startsWith(u"Şubat: "_s));
    EXPECT_TRUE(pencereler[3].startsWith(u"Haziran: "_s));
    EXPECT_EQ(sayfa().antet_etiketi()->text(),
              u"Evrak anteti: T.C. / ÇANKAYA KAYMAKAMLIĞI / Kelvora Anadolu Lisesi Müdürlüğü"_s);

    // Unsaved edits give way to the stored values when the page is shown again.
    metin(u"mudur_adi"_s)->setText(u"Başkası"_s);
    tarih(u"ikinci_donem_bitis"_s)->ayarla(std::nullopt);
    // Leaving the page and coming back makes it reload; one text field and one date field stand
    // for the two widget types.
    ortam.uyg().sayfa_goster(ADIM_SALON);
    ortam.uyg().sayfa_goster(ADIM_KURUM);
    EXPECT_EQ(metin(u"mudur_adi"_s)->text(), u"Hülya Demir"_s);
    EXPECT_EQ(tarih(u"ikinci_donem_bitis"_s)->tarih(), QDate(2027, 6, 25));
}

TEST_F(KurumSayfasiTest, Antet_IlceUstIdareVeMudurluk)
{
    // Rows one and two: a central district in either letter case takes the governorship of the
    // province. Row three: another district takes its own name in Turkish capitals, so the i of
    // Keçiören becomes a dotted İ. Row four: a filled ust_idare replaces the derived line, and a
    // school name already ending in Müdürlüğü does not get the word twice.
    const struct {
        QString ilce;
        QString ust_idare;
        QString okul;
        QString antet;
    } durumlar[] = {
        {u"MERKEZ"_s, {}, u"Atatürk Lisesi"_s, u"T.C. / ANKARA VALİLİĞİ / Atatürk Lisesi Müdürlüğü"_s},
        {u"merkez"_s, {}, u"Atatürk Lisesi"_s, u"T.C. / ANKARA VALİLİĞİ / Atatürk Lisesi Müdürlüğü"_s},
        {u"Keçiören"_s, {}, u"Atatürk Lisesi"_s, u"T.C. / KEÇİÖREN KAYMAKAMLIĞI / Atatürk Lisesi Müdürlüğü"_s},
        {u"Keçiören"_s, u"ANKARA İL MİLLÎ EĞİTİM"_s, u"Atatürk Lisesi Müdürlüğü"_s,
         u"T.C. / ANKARA İL MİLLÎ EĞİTİM / Atatürk Lisesi Müdürlüğü"_s},
    };
    // Filled once, because the loop overwrites only three fields; the province stays Ankara, which
    // the first two rows depend on.
    doldur();
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.antet.toStdString());
        metin(u"ilce"_s)->setText(d.ilce);
        metin(u"ust_idare"_s)->setText(d.ust_idare);
        metin(u"okul_adi"_s)->setText(d.okul);
        sayfa().kaydet();
        EXPECT_EQ(sayfa().antet_etiketi()->text(), u"Evrak anteti: "_s + d.antet);
    }
}

TEST_F(KurumSayfasiTest, EksikAlan_HizmetIletisi_AlanlarOlduguGibi)
{
    doldur();
    metin(u"okul_adi"_s)->clear();
    metin(u"mudur_adi"_s)->setText(u"Yazılan Ad"_s);
    // Must exist before the save, as the refusal box appears during that call.
    KutuYanitlayici yanit;
    sayfa().kaydet();
    EXPECT_EQ(yanit.kutular, (Kutular{{u"Kurum ayarları kaydedilemedi"_s, u"Şu alanlar doldurulmalıdır: Okul adı"_s}}));
    // The save is all or nothing: one missing field keeps the other, valid ones out of the
    // database too.
    EXPECT_TRUE(hizmet::ayarlari_getir(vt()).empty());
    EXPECT_EQ(metin(u"mudur_adi"_s)->text(), u"Yazılan Ad"_s);
    EXPECT_EQ(tarih(u"ikinci_donem_bitis"_s)->tarih(), QDate(2027, 6, 25));
    EXPECT_EQ(test::etiket_metinleri(sayfa().pencere_kutusu()), QStringList{IPUCU});
}

TEST_F(KurumSayfasiTest, SaklananBozukTarih_BosGorunur)
{
    doldur();
    sayfa().kaydet();
    // Writes straight to the table, past the service. The save above is needed first, since an
    // UPDATE changes nothing when the row does not exist.
    vt().baglan([](veri::Baglanti& b) {
        b.calistir(u"UPDATE kurum_ayari SET deger = 'bozuk' WHERE anahtar = 'ikinci_donem_bitis'"_s);
    });
    sayfa().goster();
    EXPECT_EQ(tarih(u"ikinci_donem_bitis"_s)->tarih(), std::nullopt);
    // One unreadable date removes all the windows, including those that depend on the other two
    // dates.
    EXPECT_EQ(test::etiket_metinleri(sayfa().pencere_kutusu()), QStringList{IPUCU});
}

TEST_F(KurumSayfasiTest, TatilEkleme_AralikSiniriVeCakisma)
{
    tatil_ekle(QDate(2026, 10, 29), std::nullopt, u"Cumhuriyet Bayramı"_s);
    EXPECT_EQ(son_bildirim(ortam.uyg()), u"1 tatil günü eklendi."_s);
    EXPECT_EQ(tatiller(), QStringList{u"29.10.2026|Perşembe|Cumhuriyet Bayramı"_s});
    // The description is cleared only after a successful insertion; the refusals below expect it
    // to stay, so the user can correct the dates without retyping.
    EXPECT_TRUE(sayfa().tatil_aciklamasi()->text().isEmpty());

    // A range over the stored day adds only the new days; the stored one keeps its description.
    tatil_ekle(QDate(2026, 10, 28), QDate(2026, 10, 30), u"Ara tatil"_s);
    EXPECT_EQ(son_bildirim(ortam.uyg()), u"2 tatil günü eklendi."_s);
    EXPECT_EQ(tatiller(), (QStringList{u"28.10.2026|Çarşamba|Ara tatil"_s, u"29.10.2026|Perşembe|Cumhuriyet Bayramı"_s,
                                       u"30.10.2026|Cuma|Ara tatil"_s}));
    EXPECT_EQ(sayfa().tatil_bitisi()->tarih(), std::nullopt);
    // All three days are stored by now, so nothing is new and the page says so instead of
    // reporting zero days.
    tatil_ekle(QDate(2026, 10, 28), QDate(2026, 10, 30));
    EXPECT_EQ(son_bildirim(ortam.uyg()), u"Bu günler zaten kayıtlı."_s);

    // The first range ends a day before it starts. The second has 31 days in January and 10 in
    // February, 41 in all, one over the limit.
    const struct {
        QDate bas;
        QDate bit;
        QString ileti;
    } retler[] = {
        {QDate(2027, 1, 10), QDate(2027, 1, 9), u"Bitiş tarihi başlangıçtan önce olamaz."_s},
        {QDate(2027, 1, 1), QDate(2027, 2, 10), u"Bir kerede en çok 40 gün eklenebilir."_s},
    };
    for (const auto& r : retler) {
        // A new responder in each round keeps the recorded boxes to that round's single refusal.
        KutuYanitlayici yanit;
        tatil_ekle(r.bas, r.bit, u"Kış"_s);
        EXPECT_EQ(yanit.kutular, (Kutular{{u"Tatil eklenemedi"_s, r.ileti}}));
        EXPECT_EQ(sayfa().tatil_aciklamasi()->text(), u"Kış"_s);
    }
    // One day from the first insertion and two from the second; the repeated range and both
    // refusals added nothing.
    EXPECT_EQ(hizmet::tatil_listesi(vt()).size(), 3);

    // Forty days, weekends included, is the most one step takes.
    tatil_ekle(QDate(2027, 1, 1), QDate(2027, 2, 9), u"Kış"_s);
    EXPECT_EQ(son_bildirim(ortam.uyg()), u"40 tatil günü eklendi."_s);
    EXPECT_EQ(hizmet::tatil_listesi(vt()).size(), 43);
}

TEST_F(KurumSayfasiTest, TatilSilme)
{
    for (int g = 1; g <= 3; ++g)
        hizmet::tatil_ekle(vt(), QDate(2026, 12, g), u"İdari izin"_s);
    // The days were added through the service behind the page's back, so the table has to be
    // reloaded before its rows can be used.
    sayfa().goster();
    {
        KutuYanitlayici yanit;
        test::dugme_bul(&sayfa(), u"Seçilenleri sil"_s)->click();
        EXPECT_EQ(yanit.kutular, (Kutular{{u"Seçim yok"_s, u"Silinecek günleri tablodan seçin."_s}}));
    }
    QTableView* gorunum = sayfa().tatil_tablosu()->gorunum();
    // Rows 0 and 2 are picked with a gap between them. Deleting by row number one after the other
    // would hit the wrong day once the first removal shifted the rows; 2 December has to survive.
    gorunum->selectionModel()->select(gorunum->model()->index(0, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    gorunum->selectionModel()->select(gorunum->model()->index(2, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    test::dugme_bul(&sayfa(), u"Seçilenleri sil"_s)->click();
    EXPECT_EQ(son_bildirim(ortam.uyg()), u"2 tatil günü silindi."_s);
    EXPECT_EQ(tatiller(), QStringList{u"02.12.2026|Çarşamba|İdari izin"_s});
}

TEST_F(KurumSayfasiTest, Yedek_KlasorHatirlanir_YazilamayanKlasorHata)
{
    QTemporaryDir hedef;
    {
        KutuYanitlayici yanit;
        sayfa().yedek_al(hedef.path());
        ASSERT_EQ(yanit.kutular.size(), 1);
        EXPECT_EQ(yanit.kutular[0].first, u"Yedek alındı"_s);
        // The message has four lines: a sentence, the path of the backup, a blank line and a
        // closing line whose text is not checked.
        const QStringList satirlar = yanit.kutular[0].second.split(u'\n');
        ASSERT_EQ(satirlar.size(), 4);
        EXPECT_EQ(satirlar[0], u"Veritabanının tam yedeği alındı:"_s);
        // The path is shown with the platform's separators and has to be converted back before Qt
        // looks it up.
        EXPECT_TRUE(QFileInfo::exists(QDir::fromNativeSeparators(satirlar[1])));
        EXPECT_TRUE(satirlar[2].isEmpty());
        EXPECT_EQ(ortam.uyg().ayarlar().value(u"yedek/son_klasor"_s).toString(), hedef.path());
    }
    // A file where the folder should be.
    const QString dosya = hedef.filePath(u"dosya"_s);
    // An empty file is enough: no folder can be created beneath a path that is a regular file, so
    // the backup has to fail.
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    KutuYanitlayici yanit;
    sayfa().yedek_al(dosya + u"/alt"_s);
    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(yanit.kutular[0].first, u"Yedek alınamadı"_s);
    // The failed attempt must not replace the remembered folder, which still comes from the
    // successful backup.
    EXPECT_EQ(ortam.uyg().ayarlar().value(u"yedek/son_klasor"_s).toString(), hedef.path());
}
