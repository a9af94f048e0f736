/*
 * Drives the course page through its own widgets and checks the outcome twice: in what the page
 * shows and in the records read back from the database. The fixture approves an import of the
 * sample report, fills the branch pool and then opens the page, so the table and both branch boxes
 * have content when a test starts. Tests select a course by its id, set the form and click or call
 * the shortcut. Some write to the database directly and must then refresh the page.
 */
#include "../../veri/destek_rapor.h"
#include "../destek_pencere.h"
#include "../destek_sayfa_araclari.h"
#include "arayuz/sayfalar/ders.h"
#include "arayuz/tablo.h"
#include "veri/hizmet/hizmet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arayuz;
using arayuz::sayfalar::DersSayfasi;
using arayuz::test::bildirim_metni;
using arayuz::test::dugme_bul;
using arayuz::test::KutuYanitlayici;
using arayuz::test::sutun_metinleri;

namespace {

class DersSayfasiTesti : public ::testing::Test {
protected:
    DersSayfasiTesti()
    {
        // Runs before the window is built. That is why ortam is a pointer filled here: a plain
        // member would be constructed before this body starts.
        qputenv("KELVORA_GUNCELLEME_DENETIMI", "0");
        ortam = std::make_unique<test::PencereOrtami>();
        // Seven unmatched courses from the sample report, and a pool of three branches.
        hizmet::sorumluluk_onayla(
            vt(), hizmet::sorumluluk_onizle(vt(), veri::test::ornek(u"sorumluluk_bolumlu.xlsx"_s)).aktarim_id);
        // Three branches plus the entry at index 0 give the count of 4 that the first test
        // expects.
        for (const QString& b : {u"Matematik"_s, u"Müzik"_s, u"Türk Dili ve Edebiyatı"_s})
            hizmet::brans_havuzu_ekle(vt(), b);
        uyg().sayfa_goster(ADIM_DERS);
        sayfa = dynamic_cast<DersSayfasi*>(&uyg().sayfa(ADIM_DERS));
        // The boxes, and the reason field below, are picked by their position among the page's
        // children. Another combo box or line edit placed earlier in the page would shift these
        // indexes.
        const QList<QComboBox*> kutular = sayfa->findChildren<QComboBox*>();
        brans = kutular.at(0);
        ikinci = kutular.at(1);
        gerekce = sayfa->findChildren<QLineEdit*>().at(1);
    }

    Uygulama& uyg() const { return ortam->uyg(); }
    const veri::Veritabani& vt() const { return uyg().vt(); }

    // Looks the id up by exact name. A missing course is recorded as a non-fatal failure and gives
    // 0, because the ASSERT macros cannot be used in a function that returns a value.
    qint64 ders(const QString& ad) const
    {
        for (const hizmet::DersSatiri& d : hizmet::dersleri_listele(vt())) {
            if (d.ad == ad)
                return d.kimlik;
        }
        ADD_FAILURE() << "no course " << ad.toStdString();
        return 0;
    }

    // Reads the list again on each call, so the result shows what was stored and not what the form
    // displays.
    std::optional<hizmet::DersSatiri> kayitli(const QString& ad) const
    {
        for (const hizmet::DersSatiri& d : hizmet::dersleri_listele(vt())) {
            if (d.ad == ad)
                return d;
        }
        return std::nullopt;
    }

    QString secili_ders() const
    {
        const auto s = sayfa->tablo()->secili_satir();
        return s ? kayit<sayfalar::DersGorunumu>(*s).ders.ad : QString();
    }

    QCheckBox* kutu(const QString& metin) const
    {
        for (QCheckBox* k : sayfa->findChildren<QCheckBox*>()) {
            if (k->text() == metin)
                return k;
        }
        return nullptr;
    }

    std::unique_ptr<test::PencereOrtami> ortam;
    DersSayfasi* sayfa = nullptr;
    QComboBox* brans = nullptr;
    QComboBox* ikinci = nullptr;
    QLineEdit* gerekce = nullptr;
};

} // namespace

TEST_F(DersSayfasiTesti, DerslerVeFormunBaslangici)
{
    EXPECT_EQ(sutun_metinleri(sayfa->tablo(), 0),
              (QStringList{u"Biyoloji"_s, u"Felsefe"_s, u"Fizik"_s, u"Kimya"_s, u"Matematik"_s, u"Tarih"_s,
                           u"Türk Dili ve Edebiyatı"_s}));
    EXPECT_EQ(sutun_metinleri(sayfa->tablo(), 1), QStringList(7, u"eşlenmedi"_s));
    const auto* durum = sayfa->findChild<QLabel*>(u"Cip"_s);
    EXPECT_EQ(durum->text(), u"7 ders eşlenmedi"_s);
    EXPECT_EQ(durum->property("tur").toString(), u"engel"_s);
    EXPECT_FALSE(brans->isEnabled());
    EXPECT_EQ(sayfa->findChild<QLabel*>(u"Bolum"_s)->text(), u"Tablodan bir ders seçin."_s);
    EXPECT_EQ(gerekce->text(), u"Zümre kararı"_s);
    EXPECT_EQ(ikinci->itemText(0), u"—"_s);
    EXPECT_EQ(brans->count(), 4);

    // An unmatched course takes the two-stage flag from the suggestion.
    QCheckBox* iki = kutu(u"İki aşamalı (yazılı + uygulama)"_s);
    sayfa->tablo()->sec(ders(u"Türk Dili ve Edebiyatı"_s));
    EXPECT_TRUE(iki->isChecked());
    EXPECT_EQ(sayfa->findChild<QLabel*>(u"Bolum"_s)->text(), u"Türk Dili ve Edebiyatı • 1 sorumluluk kaydı"_s);
    sayfa->tablo()->sec(ders(u"Matematik"_s));
    EXPECT_FALSE(iki->isChecked());
    EXPECT_TRUE(brans->isEnabled());

    // A matched course shows its stored flag, not the suggestion.
    hizmet::ders_brans_esle(vt(), ders(u"Türk Dili ve Edebiyatı"_s), u"Türk Dili ve Edebiyatı"_s, u"Zümre"_s);
    // The match was written behind the page's back, so the page has to be shown again before the
    // selection. The same course had its box ticked above; the stored flag now clears it.
    sayfa->goster();
    sayfa->tablo()->sec(ders(u"Türk Dili ve Edebiyatı"_s));
    EXPECT_FALSE(iki->isChecked());
    EXPECT_EQ(brans->currentText(), u"Türk Dili ve Edebiyatı"_s);
    EXPECT_EQ(durum->text(), u"6 ders eşlenmedi"_s);
}

TEST_F(DersSayfasiTesti, KaydetVeSiradakiEslenmemisSarilarakIlerler)
{
    // With this filter on, a saved course leaves the table. Matematik is fifth and Tarih sixth, so
    // Tarih is the next selection although the saved row is gone.
    kutu(u"Yalnız eşlenmemiş dersler"_s)->setChecked(true);
    QPushButton* sonraki = dugme_bul(sayfa, u"Kaydet ve sıradaki eşlenmemiş"_s);

    sayfa->tablo()->sec(ders(u"Matematik"_s));
    brans->setCurrentText(u"Matematik"_s);
    ikinci->setCurrentText(u"Müzik"_s);
    sonraki->click();
    EXPECT_EQ(bildirim_metni(uyg()), u"Matematik → Matematik kaydedildi."_s);
    EXPECT_EQ(secili_ders(), u"Tarih"_s);
    EXPECT_FALSE(sutun_metinleri(sayfa->tablo(), 0).contains(u"Matematik"_s));
    const auto m = kayitli(u"Matematik"_s);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->brans, u"Matematik"_s);
    EXPECT_EQ(hizmet::ders_esdeger_branslari(*m), QStringList{u"Müzik"_s});

    // From the last row the search wraps round to the first.
    sayfa->tablo()->sec(ders(u"Türk Dili ve Edebiyatı"_s));
    brans->setCurrentText(u"Türk Dili ve Edebiyatı"_s);
    ikinci->setCurrentText(u"—"_s);
    sonraki->click();
    EXPECT_EQ(secili_ders(), u"Biyoloji"_s);
    const auto t = kayitli(u"Türk Dili ve Edebiyatı"_s);
    // The test did not touch the check box, so the stored flag comes from the suggestion loaded
    // when the course was selected.
    EXPECT_TRUE(t->iki_asamali_mi);
    EXPECT_TRUE(hizmet::ders_esdeger_branslari(*t).isEmpty());

    // Two of the seven courses are matched, which leaves five. Each click also selects the next
    // course, so the loop has to set nothing but the branch.
    for (int kalan = 5; kalan > 0; --kalan) {
        brans->setCurrentText(u"Matematik"_s);
        sonraki->click();
    }
    EXPECT_EQ(bildirim_metni(uyg()), u"Eşlenmemiş ders kalmadı."_s);
    EXPECT_EQ(sayfa->findChild<QLabel*>(u"Cip"_s)->text(), u"Tüm dersler eşlendi"_s);
    EXPECT_TRUE(sutun_metinleri(sayfa->tablo(), 0).isEmpty());
}

TEST_F(DersSayfasiTesti, KisayolSeciliDersiKaydederVeYerindeKalir)
{
    sayfa->tablo()->sec(ders(u"Fizik"_s));
    brans->setCurrentText(u"Matematik"_s);
    sayfa->kisayol_kaydet();
    EXPECT_EQ(secili_ders(), u"Fizik"_s);
    EXPECT_EQ(kayitli(u"Fizik"_s)->brans, u"Matematik"_s);
    // The filter is off here, so the matched course stays in the table; Fizik is the third name,
    // hence index 2.
    EXPECT_EQ(sutun_metinleri(sayfa->tablo(), 1).at(2), u"Matematik"_s);
}

TEST_F(DersSayfasiTesti, EslemeHatalariKutudaGorunurVeKayitDegismez)
{
    struct Durum {
        QString brans;
        QString gerekce;
        QString ileti;
    };
    // The second reason holds two spaces: blank text must be refused like a missing reason.
    const QList<Durum> durumlar = {
        {QString(), u"Zümre kararı"_s, u"Branş havuzundan bir alan seçin."_s},
        {u"Matematik"_s, u"  "_s, u"Eşleme kararının gerekçesi zorunludur; denetimde sorulur."_s},
    };
    sayfa->tablo()->sec(ders(u"Kimya"_s));
    for (const Durum& d : durumlar) {
        brans->setCurrentText(d.brans);
        if (d.brans.isEmpty())
            brans->setCurrentIndex(0);
        gerekce->setText(d.gerekce);
        // A new recorder for each case keeps the count at one. It must exist before the click that
        // raises the box.
        KutuYanitlayici yanit;
        dugme_bul(sayfa, u"Kaydet"_s)->click();
        ASSERT_EQ(yanit.kutular.size(), 1);
        EXPECT_EQ(yanit.kutular[0], (QPair{u"Eşleme kaydedilemedi"_s, d.ileti}));
        EXPECT_TRUE(kayitli(u"Kimya"_s)->brans.isEmpty());
    }
}

TEST_F(DersSayfasiTesti, BransHavuzunaEklenirVeKutulardaGorunur)
{
    QLineEdit* yeni = test::alan_bul(sayfa, u"Okulda öğretmeni olmayan branş (ör. Felsefe)"_s);
    yeni->setText(u"  Felsefe "_s);
    dugme_bul(sayfa, u"Branş havuzuna ekle"_s)->click();
    EXPECT_EQ(bildirim_metni(uyg()), u"Felsefe branş havuzuna eklendi."_s);
    EXPECT_TRUE(yeni->text().isEmpty());
    // findText gives -1 for a missing text and index 0 is the empty choice, so 1 or more means a
    // real entry. The spaces typed around the name are gone.
    EXPECT_GE(brans->findText(u"Felsefe"_s), 1);
    EXPECT_GE(ikinci->findText(u"Felsefe"_s), 1);

    // The boxes list the pool in the Turkish alphabet, not in character-code order, which
    // would put İngilizce and Özel Eğitim after Türk Dili.
    for (const QString& b : {u"İngilizce"_s, u"Özel Eğitim"_s, u"Ilahiyat"_s}) {
        yeni->setText(b);
        dugme_bul(sayfa, u"Branş havuzuna ekle"_s)->click();
    }
    // Ilahiyat begins with the dotless I, which the Turkish alphabet places before the dotted İ of
    // İngilizce.
    const QStringList sirali{u"Felsefe"_s,
                             u"Ilahiyat"_s,
                             u"İngilizce"_s,
                             u"Matematik"_s,
                             u"Müzik"_s,
                             u"Özel Eğitim"_s,
                             u"Türk Dili ve Edebiyatı"_s};
    for (QComboBox* kutu : {brans, ikinci}) {
        QStringList adlar;
        for (int i = 1; i < kutu->count(); ++i)
            adlar.append(kutu->itemText(i));
        EXPECT_EQ(adlar, sirali);
    }

    KutuYanitlayici yanit;
    yeni->setText(u"   "_s);
    dugme_bul(sayfa, u"Branş havuzuna ekle"_s)->click();
    ASSERT_EQ(yanit.kutular.size(), 1);
    EXPECT_EQ(yanit.kutular[0], (QPair{u"Branş eklenemedi"_s, u"Branş adı zorunludur."_s}));
}
