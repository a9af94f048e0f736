/*
 * Drives the availability, new-staff and number-list dialogs through their widgets and checks what
 * they show, which message boxes they raise and what reaches the database. A test fills fields,
 * clicks a button found by its caption, then reads the table through satir_metni or asks the
 * hizmet functions about the same database. Where a message box is checked, a KutuYanitlayici
 * exists before the click, as the box opens during it. Applying a number list runs in the
 * background, so those tests call bekle before they look at the outcome.
 */
#include "destek_pencere.h"

#include "../veri/hizmet/destek_okul.h"
#include "arayuz/arka_plan.h"
#include "arayuz/girdiler.h"
#include "arayuz/kayit_pencereleri.h"
#include "arayuz/tablo.h"
#include "veri/hizmet/hizmet.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::test::dugme_bul;
using arayuz::test::KutuYanitlayici;

namespace {

using Kutular = QList<QPair<QString, QString>>;

/// The controls of one group of the availability dialog.
struct Grup {
    // Index 0 is the start and 1 the end, here and in tarihler. The pointers belong to the dialog
    // and are good as long as it lives.
    QList<SaatAlani*> saatler;
    QLineEdit* aciklama = nullptr;
    QPushButton* ekle = nullptr;
    QList<TarihAlani*> tarihler;
};

Grup grup(const QWidget* p, int sira)
{
    QGroupBox* kutu = p->findChildren<QGroupBox*>().at(sira);
    Grup g;
    g.saatler = kutu->findChildren<SaatAlani*>();
    g.tarihler = kutu->findChildren<TarihAlani*>();
    // The description is recognised by its placeholder; should several fields match, the last one
    // is kept.
    for (QLineEdit* a : kutu->findChildren<QLineEdit*>()) {
        if (a->placeholderText().startsWith(u"Açıklama"_s))
            g.aciklama = a;
    }
    g.ekle = dugme_bul(kutu, u"Ekle"_s);
    return g;
}

// satir counts rows of the filter model, as shown, not rows of the source model.
QStringList satir_metni(const Tablo* tablo, int satir)
{
    QStringList metin;
    for (int s = 0; s < tablo->suzgec()->columnCount(); ++s)
        metin.append(tablo->suzgec()->index(satir, s).data().toString());
    return metin;
}

class KayitPencereleri : public ::testing::Test {
protected:
    const veri::Veritabani& vt() const { return ortam.uyg().vt(); }

    test::PencereOrtami ortam;
};

} // namespace

TEST_F(KayitPencereleri, MusaitlikEklemeSaatHatalariVeSilme)
{
    hizmet::brans_havuzu_ekle(vt(), u"Matematik"_s);
    const qint64 kisi = hizmet::personel_ekle(vt(), {u"Ayşe Kaya"_s, u"Matematik"_s, u"Öğretmen"_s});
    MusaitlikPenceresi p(ortam.uyg(), kisi, u"Ayşe Kaya"_s);
    EXPECT_EQ(p.windowTitle(), u"Müsaitlik — Ayşe Kaya"_s);
    EXPECT_EQ(p.tablo()->bos_etiketi()->text(), u"Kayıt yok: öğretmen her saatte görev alabilir."_s);
    const Grup haftalik = grup(&p, 0);
    const Grup tarihli = grup(&p, 1);

    // Weekly, both times empty: the whole day.
    haftalik.aciklama->setText(u"derste"_s);
    haftalik.ekle->click();
    ASSERT_EQ(p.tablo()->model()->rowCount(), 1);
    EXPECT_EQ(satir_metni(p.tablo(), 0), (QStringList{u"Her pazartesi"_s, u"bütün gün"_s, u"derste"_s}));
    EXPECT_TRUE(haftalik.aciklama->text().isEmpty());

    // The message quotes the end at fault: in the first case the start '8.30' has a dot for a
    // colon, in the second the start '10:00' passes and the end '9:7x' is quoted.
    const struct {
        QString bas;
        QString bit;
        QString ileti;
    } hatalar[] = {
        {u"8.30"_s, u""_s, u"'8.30' geçerli bir saat değil; SS:DD yazın (ör. 08:30)."_s},
        {u"10:00"_s, u"9:7x"_s, u"'9:7x' geçerli bir saat değil; SS:DD yazın (ör. 08:30)."_s},
    };
    for (const auto& h : hatalar) {
        haftalik.saatler[0]->setText(h.bas);
        haftalik.saatler[1]->setText(h.bit);
        haftalik.aciklama->setText(u"toplantı"_s);
        KutuYanitlayici yanit;
        haftalik.ekle->click();
        EXPECT_EQ(yanit.kutular, (Kutular{{u"Kayıt eklenemedi"_s, h.ileti}}));
        EXPECT_EQ(haftalik.aciklama->text(), u"toplantı"_s);
        EXPECT_EQ(p.tablo()->model()->rowCount(), 1);
    }
    {
        // Only one end: the service's own message.
        haftalik.saatler[0]->setText(u"10:00"_s);
        haftalik.saatler[1]->clear();
        KutuYanitlayici yanit;
        haftalik.ekle->click();
        ASSERT_EQ(yanit.kutular.size(), 1);
        EXPECT_EQ(yanit.kutular[0].first, u"Kayıt eklenemedi"_s);
        // Pins just that there is a text, so the service may reword it without breaking this test.
        EXPECT_FALSE(yanit.kutular[0].second.isEmpty());
        EXPECT_EQ(p.tablo()->model()->rowCount(), 1);
    }

    // Dated with an empty end: the start day alone.
    tarihli.tarihler[0]->ayarla(QDate(2026, 9, 16));
    ASSERT_EQ(tarihli.tarihler[1]->tarih(), std::nullopt);
    // A one-digit hour is accepted and shown as '08:30' in the table, while the field keeps '8:30'
    // as typed.
    tarihli.saatler[0]->setText(u"8:30"_s);
    tarihli.saatler[1]->setText(u"12:00"_s);
    tarihli.aciklama->setText(u"izinli"_s);
    tarihli.ekle->click();
    ASSERT_EQ(p.tablo()->model()->rowCount(), 2);
    EXPECT_EQ(satir_metni(p.tablo(), 1), (QStringList{u"16.09.2026"_s, u"08:30–12:00"_s, u"izinli"_s}));
    // Only the description is cleared after success.
    EXPECT_EQ(tarihli.saatler[0]->text(), u"8:30"_s);

    {
        KutuYanitlayici yanit;
        dugme_bul(&p, u"Seçilenleri sil"_s)->click();
        EXPECT_EQ(yanit.kutular, (Kutular{{u"Seçim yok"_s, u"Silinecek kaydı seçin."_s}}));
    }
    // Both rows go in one click; the database is then asked too, since an empty table alone would
    // not prove the deletion.
    p.tablo()->gorunum()->selectAll();
    dugme_bul(&p, u"Seçilenleri sil"_s)->click();
    EXPECT_EQ(p.tablo()->model()->rowCount(), 0);
    EXPECT_TRUE(hizmet::musaitlik_listesi(vt(), kisi).isEmpty());
}

TEST_F(KayitPencereleri, PersonelEklemeReddiVeBasarisi)
{
    hizmet::brans_havuzu_ekle(vt(), u"Fizik"_s);
    hizmet::brans_havuzu_ekle(vt(), u"Matematik"_s);
    hizmet::personel_ekle(vt(), {u"Ali Veli"_s, u"Fizik"_s, u"Öğretmen"_s});
    PersonelEklePenceresi p(ortam.uyg());
    QList<QComboBox*> kutular = p.findChildren<QComboBox*>();
    ASSERT_EQ(kutular.size(), 2);
    // The branch box is the editable one, so the order in which findChildren returns the two does
    // not matter.
    QComboBox* brans = kutular[0]->isEditable() ? kutular[0] : kutular[1];
    QComboBox* unvan = kutular[0]->isEditable() ? kutular[1] : kutular[0];
    EXPECT_EQ(brans->currentText(), QString());
    EXPECT_EQ(brans->count(), 2);
    EXPECT_EQ(unvan->currentText(), u"Öğretmen"_s);
    EXPECT_EQ(unvan->count(), 3);
    // The name field is the dialog's own; the editable combo box holds a line edit of its own.
    QLineEdit* ad = nullptr;
    for (QLineEdit* a : p.findChildren<QLineEdit*>()) {
        if (a->parent() == &p)
            ad = a;
    }
    ASSERT_NE(ad, nullptr);

    // With its spaces collapsed the second name is the stored 'Ali Veli' in Fizik, so it is
    // refused as a repeat. The branch is set anew each time to leave the name as the cause.
    for (const QString& yazilan : {u""_s, u" Ali   Veli "_s}) {
        ad->setText(yazilan);
        brans->setEditText(u"Fizik"_s);
        KutuYanitlayici yanit;
        dugme_bul(&p, u"Ekle"_s)->click();
        ASSERT_EQ(yanit.kutular.size(), 1);
        EXPECT_EQ(yanit.kutular[0].first, u"Personel eklenemedi"_s);
        EXPECT_NE(p.result(), QDialog::Accepted);
        EXPECT_EQ(p.eklenen(), std::nullopt);
        EXPECT_EQ(ad->text(), yazilan);
    }

    ad->setText(u"Zeynep Ak"_s);
    // Kimya is not one of the two listed branches: free text is accepted and stored with the
    // person.
    brans->setEditText(u"Kimya"_s);
    unvan->setCurrentIndex(1);
    dugme_bul(&p, u"Ekle"_s)->click();
    EXPECT_EQ(p.result(), QDialog::Accepted);
    ASSERT_TRUE(p.eklenen().has_value());
    // The checks in the loop would be skipped unnoticed if the new record were missing, so the
    // flag demands a match.
    bool bulundu = false;
    for (const cekirdek::Personel& k : hizmet::personelleri_getir(vt())) {
        if (k.kimlik == *p.eklenen()) {
            bulundu = true;
            EXPECT_EQ(k.ad, u"Zeynep Ak"_s);
            EXPECT_EQ(k.brans, u"Kimya"_s);
            EXPECT_EQ(k.unvan, u"Müdür Yardımcısı"_s);
        }
    }
    EXPECT_TRUE(bulundu);
}

class NumaraListesi : public KayitPencereleri {
protected:
    // Built after the base class, whose ortam supplies the database that vt() hands over.
    hizmet::test::KucukOkul okul{vt()};

    static void bekle()
    {
        // qWait keeps the event loop turning, so the end of a background job can be handled while
        // waiting.
        while (suren_is_var_mi())
            QTest::qWait(5);
    }
    bool isaretli_mi(const QString& no) const
    {
        // Reads the mark back from the database. first() needs a non-empty result, so pass one
        // plain school number.
        return hizmet::numara_listesini_coz(vt(), no).first().isaretler.mezun_olamayan_mi;
    }
};

TEST_F(NumaraListesi, OnizlemeDurumlariVeUygulama)
{
    NumaraListesiPenceresi p(ortam.uyg());
    auto* metin = p.findChild<QPlainTextEdit*>();
    EXPECT_EQ(metin->placeholderText(), u"12101\n12102, 12115\n12130 Adı Soyadı 12/A"_s);
    QPushButton* uygula = dugme_bul(&p, u"Uygula"_s);
    EXPECT_FALSE(uygula->isEnabled());

    // The 12 of '12/A' must not be read as a school number, so nothing is found and Uygula stays
    // off.
    metin->setPlainText(u"Adı Soyadı 12/A"_s);
    dugme_bul(&p, u"Önizle"_s)->click();
    EXPECT_EQ(p.tablo()->model()->rowCount(), 0);
    EXPECT_FALSE(uygula->isEnabled());
    bool ozet = false;
    for (QLabel* e : p.findChildren<QLabel*>(u"Soluk"_s))
        ozet |= e->text() == u"Metinde okul numarası bulunamadı."_s;
    EXPECT_TRUE(ozet);

    metin->setPlainText(u"100, 101\n999 Adı Soyadı 12/A"_s);
    dugme_bul(&p, u"Önizle"_s)->click();
    ASSERT_EQ(p.tablo()->model()->rowCount(), 3);
    EXPECT_EQ(satir_metni(p.tablo(), 0).last(), u"işaretlenecek"_s);
    // An unknown number keeps its row with empty name cells and a coloured background, and does
    // not block Uygula for the other two.
    EXPECT_EQ(satir_metni(p.tablo(), 2), (QStringList{u"999"_s, u""_s, u""_s, u"bulunamadı"_s}));
    EXPECT_TRUE(p.tablo()->suzgec()->index(2, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(p.tablo()->suzgec()->index(0, 0).data(Qt::BackgroundRole).isValid());
    ozet = false;
    for (QLabel* e : p.findChildren<QLabel*>(u"Soluk"_s))
        ozet |= e->text() == u"3 numara okundu, 2 öğrenci bulundu."_s;
    EXPECT_TRUE(ozet);
    EXPECT_TRUE(uygula->isEnabled());

    // The status follows the action chosen now.
    QComboBox* eylem = p.findChildren<QComboBox*>().at(1);
    eylem->setCurrentIndex(1);
    // 100 carries no mark yet, so under the second action the same row reads as already unmarked,
    // without a new preview.
    EXPECT_EQ(satir_metni(p.tablo(), 0).last(), u"zaten işaretsiz"_s);
    eylem->setCurrentIndex(0);

    // Text edited after the preview: the previewed rows are applied.
    metin->setPlainText(u"102"_s);
    uygula->click();
    bekle();
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_EQ(p.degisen(), 2);
    EXPECT_TRUE(isaretli_mi(u"100"_s));
    EXPECT_TRUE(isaretli_mi(u"101"_s));
    EXPECT_FALSE(isaretli_mi(u"102"_s));

    NumaraListesiPenceresi ikinci(ortam.uyg());
    ikinci.findChild<QPlainTextEdit*>()->setPlainText(u"100 102"_s);
    dugme_bul(&ikinci, u"Önizle"_s)->click();
    EXPECT_EQ(satir_metni(ikinci.tablo(), 0).last(), u"zaten işaretli"_s);
    dugme_bul(&ikinci, u"Uygula"_s)->click();
    bekle();
    // 100 was marked by the first dialog, so 102 is the one real change.
    EXPECT_EQ(ikinci.degisen(), 1);
}

TEST_F(NumaraListesi, UygulamaSurerkenKapananPencereyeSonucGelmezVeriYazilir)
{
    auto p = std::make_unique<NumaraListesiPenceresi>(ortam.uyg());
    p->findChild<QPlainTextEdit*>()->setPlainText(u"100 101 102"_s);
    dugme_bul(p.get(), u"Önizle"_s)->click();
    dugme_bul(p.get(), u"Uygula"_s)->click();
    EXPECT_FALSE(dugme_bul(p.get(), u"Uygula"_s)->isEnabled());
    // The test runs no event loop between the click and this line, so the dialog goes before a
    // result can be delivered to it through events; the job must finish and write all the same.
    p.reset();
    bekle();
    EXPECT_TRUE(isaretli_mi(u"100"_s));
    EXPECT_TRUE(isaretli_mi(u"102"_s));
}
