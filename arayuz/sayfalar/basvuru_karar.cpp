// The announcement and decision tabs of the applications page.

#include "arayuz/bilesenler.h"
#include "arayuz/girdiler.h"
#include "arayuz/sayfalar/basvuru.h"
#include "arayuz/sayfalar/basvuru_ic.h"
#include "arayuz/sayfalar/sayfa_ortak.h"
#include "arayuz/uygulama.h"
#include "cekirdek/takvim.h"
#include "evrak/uretici.h"
#include "veri/hizmet/hizmet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

using namespace basvuru_ic;

namespace {

const QString SON_KLASOR = u"evrak/son_klasor"_s;
const QString KARAR_BASLIGI = u"Başvuru kaydedilemedi"_s;
const QString VARSAYILAN_YAYIM_YERI = u"Okul web sayfası ve okul panosu"_s;
constexpr int FORM_EN_DAR = 320;
constexpr int FORM_EN_GENIS = 400;

QList<Sutun> karar_sutunlari()
{
    Sutun tarih{u"Tarih"_s, [](const Satir& s) -> QVariant { return cekirdek::tarih_yaz(basvuru(s).basvuru_tarihi); },
                90};
    // Sorting uses the QDate itself, because the written form would be compared as text. A student
    // without a date yields an invalid QVariant, not a made-up day.
    tarih.siralama = [](const Satir& s) -> QVariant {
        const std::optional<QDate>& t = basvuru(s).basvuru_tarihi;
        return t ? QVariant(*t) : QVariant();
    };
    Sutun dilekce = metin_sutunu(u"Dilekçe"_s, &hizmet::BasvuruSatiri::belge_referansi, 120);
    dilekce.uzat = true;
    return {metin_sutunu(u"Okul no"_s, &hizmet::BasvuruSatiri::okul_no, 80),
            metin_sutunu(u"Adı Soyadı"_s, &hizmet::BasvuruSatiri::ad_soyad, 170),
            metin_sutunu(u"Şube"_s, &hizmet::BasvuruSatiri::sube, 60),
            metin_sutunu(u"Grup"_s, &hizmet::BasvuruSatiri::grup, 180),
            metin_sutunu(u"Durum"_s, &hizmet::BasvuruSatiri::ozet, 160),
            tarih,
            dilekce};
}

QLineEdit* satir_alani(const QString& yer_tutucu)
{
    auto* alan = new QLineEdit;
    alan->setPlaceholderText(yer_tutucu);
    return alan;
}

} // namespace

// Builds the announcement card and the card for its documents. It only creates the fields and
// stores their pointers; the values arrive through duyuru_sekmesini_doldur, which therefore must
// not run before this.
QWidget* BasvuruSayfasi::duyuru_sekmesi()
{
    auto* sekme = new QWidget;
    auto* duzen_ = new QVBoxLayout(sekme);
    duzen_->setContentsMargins(0, 0, 0, 0);
    duzen_->setSpacing(14);

    auto* duyuru = new Kart(u"Başvuru duyurusu"_s,
                            u"Duyuru başvuru kapısının dayanağıdır: kaydedilmeden başvuru alınamaz. Mevzuattaki tek "
                            u"bağlayıcı süre başvurunun sınav tarihinden en az 5 iş günü önce yapılmasıdır (OKY "
                            u"md.58/2-d); son gün buna göre denetlenir."_s);
    duyuru_tarihi_ = new TarihAlani;
    son_gun_ = new TarihAlani;
    belge_ = satir_alani(u"ör. Okul Müdürlüğünün 2026/11 sayılı duyurusu"_s);
    yayim_yeri_ = new QLineEdit;
    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(14);
    izgara->setVerticalSpacing(8);
    izgara->setColumnStretch(1, 1);
    const QList<QPair<QString, QWidget*>> alanlar = {{u"Duyuru tarihi"_s, duyuru_tarihi_},
                                                     {u"Son başvuru günü"_s, son_gun_},
                                                     {u"Belge referansı"_s, belge_},
                                                     {u"Yayım yeri"_s, yayim_yeri_}};
    for (int i = 0; i < alanlar.size(); ++i) {
        izgara->addWidget(new QLabel(alanlar[i].first), i, 0);
        izgara->addWidget(alanlar[i].second, i, 1);
    }
    duyuru->ekle(izgara);
    duyuru_ipucu_ = soluk({}, true);
    duyuru->ekle(duyuru_ipucu_);
    duyuru->ekle(yatay({1, dugme(u"Duyuruyu kaydet"_s, u"ana"_s, u"kaydet"_s, {}, [this] { duyuruyu_kaydet(); })}));
    duzen_->addWidget(duyuru);

    auto* belgeler = new Kart(u"Belgeler"_s, u"Duyuru ilanı okul web sayfasında yayımlanır ve kişi adı taşımaz. Plan "
                                             u"dışı bırakılanlar tutanağı okul içi kayıttır, ilan edilmez."_s);
    evrak_ozeti_ = soluk({}, false);
    belgeler->ekle(yatay(
        {evrak_ozeti_, 1, dugme(u"Duyuru ve tutanağı üret…"_s, {}, u"evrak"_s, {}, [this] { belgeleri_uret(); })}));
    duzen_->addWidget(belgeler);
    duzen_->addStretch(1);
    return sekme;
}

QWidget* BasvuruSayfasi::karar_sekmesi()
{
    auto* kart = new Kart({}, {}, nullptr, QMargins(16, 14, 16, 12));
    duyurusuz_serit_ = new Serit(u"Bu dönem için duyuru kaydedilmedi; başvuru kararı girilemez."_s, SeritTuru::Uyari);
    // Index 1 is the announcement tab, so this number depends on the order in which the tabs are
    // added.
    duyurusuz_serit_->dugme_ekle(u"Duyuruya git"_s, [this] { sekmeler_->setCurrentIndex(1); });
    kart->ekle(duyurusuz_serit_);
    auto* arama = new AramaKutusu(u"Numara ya da ad ara…"_s);
    bekleyenler_ = new QCheckBox(u"Yalnız karar bekleyenler"_s);
    kart->ekle(yatay({arama, bekleyenler_, 1}));

    karar_tablosu_ = new Tablo(
        karar_sutunlari(), tablo_secenekleri(u"İşaretli öğrenci yok. Başvuru yalnız 1. sekmede işaretlenen öğrenciler "
                                             u"için gerekir; diğerleri başvurusuz plana girer."_s));
    karar_tablosu_->aramaya_bagla(arama);
    // Lets marked students through, and with the box ticked only those without a decision. A
    // marked student recorded as basvurdu is listed while the box is off and disappears once it is
    // on; an unmarked student never appears.
    const auto kosul = [this](const Satir& s) {
        const hizmet::BasvuruSatiri& b = basvuru(s);
        return b.bayrakli_mi && (!bekleyenler_->isChecked() || !b.basvuru_durumu);
    };
    karar_tablosu_->kosulu_ayarla(kosul);
    auto* bolucu = new QSplitter(Qt::Horizontal);
    bolucu->setChildrenCollapsible(false);
    bolucu->addWidget(karar_tablosu_);
    bolucu->addWidget(karar_formu());
    bolucu->setStretchFactor(0, 1);
    bolucu->setStretchFactor(1, 0);
    kart->ekle(bolucu, 1);
    kart->ekle(yatay({soluk(u"Seçilenler:"_s, false),
                      dugme(u"Başvurmadı olarak kaydet"_s, {}, u"kapat"_s, {}, [this] { basvurmadi_kaydet(); }), 1}));

    // The condition reads the box itself; setting it again makes the table filter anew.
    connect(bekleyenler_, &QCheckBox::toggled, this, [this, kosul] { karar_tablosu_->kosulu_ayarla(kosul); });
    // Connected after karar_formu has run, because secimi_forma_al touches the form's widgets and
    // would meet unset pointers earlier.
    connect(karar_tablosu_, &Tablo::secim_degisti, this, [this] { secimi_forma_al(); });
    // Qt treats the main Return key and the keypad's Enter as different keys, so the shortcut is
    // registered once for each.
    for (const QKeySequence& tus : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* kisayol = new QShortcut(tus, kart);
        // Limits the shortcut to moments when the focus is inside this card, so the other tabs do
        // not react to it.
        kisayol->setContext(Qt::WidgetWithChildrenShortcut);
        connect(kisayol, &QShortcut::activated, this, [this] {
            // The shortcut is not tied to the button and would fire even while the button is
            // greyed out, so the button's state is checked by hand.
            if (karar_sonraki_->isEnabled())
                karari_kaydet(true);
        });
    }
    return kart;
}

QWidget* BasvuruSayfasi::karar_formu()
{
    Kart* form = secim_formu(u"Seçili öğrencinin başvurusu"_s, FORM_EN_DAR, FORM_EN_GENIS, karar_basligi_,
                             u"Tablodan bir öğrenci seçin."_s);
    basvurdu_ = new QRadioButton(u"Başvurdu"_s);
    basvurmadi_ = new QRadioButton(u"Başvurmadı (plan dışı)"_s);
    auto* grup = new QButtonGroup(form);
    grup->setExclusive(true);
    grup->addButton(basvurdu_);
    grup->addButton(basvurmadi_);
    // Checked before its signal is connected further down: the fields that alan_durumlarini_ayarla
    // reads do not exist yet.
    basvurdu_->setChecked(true);
    form->ekle(basvurdu_);
    form->ekle(basvurmadi_);
    basvuru_tarihi_ = new TarihAlani;
    dilekce_ = satir_alani(u"Dilekçe tarih/sayı"_s);
    onay_no_ = satir_alani(u"Müdür onay no"_s);
    auto* izgara = new QGridLayout;
    izgara->setVerticalSpacing(8);
    izgara->setColumnStretch(1, 1);
    izgara->addWidget(new QLabel(u"Başvuru tarihi"_s), 0, 0);
    izgara->addWidget(basvuru_tarihi_, 0, 1);
    izgara->addWidget(new QLabel(u"Dilekçe"_s), 1, 0);
    izgara->addWidget(dilekce_, 1, 1);
    izgara->addWidget(new QLabel(u"Geç başvuru onayı"_s), 2, 0);
    izgara->addWidget(onay_no_, 2, 1);
    form->ekle(izgara);
    karar_ipucu_ = soluk({}, true);
    form->ekle(karar_ipucu_);
    karar_kaydet_ = dugme(u"Kaydet"_s, {}, u"kaydet"_s, {}, [this] { karari_kaydet(false); });
    karar_sonraki_ =
        dugme(u"Kaydet ve sonrakine geç"_s, u"ana"_s, u"ileri"_s, u"Ctrl+Enter"_s, [this] { karari_kaydet(true); });
    form->ekle(akis({karar_kaydet_, karar_sonraki_}, 8));
    form->duzen()->addStretch(1);

    // The group is exclusive, so watching basvurdu_ alone reports a change in either direction.
    connect(basvurdu_, &QRadioButton::toggled, this, [this] { alan_durumlarini_ayarla(); });
    connect(basvuru_tarihi_, &QDateEdit::dateChanged, this, [this] { alan_durumlarini_ayarla(); });
    for (QLineEdit* alan : {dilekce_, onay_no_})
        connect(alan, &QLineEdit::returnPressed, this, [this] { karari_kaydet(true); });
    return form;
}

void BasvuruSayfasi::duyuru_sekmesini_doldur()
{
    // Kept as a member because the decision form depends on it: without an announcement
    // secimi_forma_al locks the inputs, and alan_durumlarini_ayarla compares the application date
    // with its last day.
    duyuru_ = hizmet::duyuru_getir(vt, kod_);
    std::optional<QDate> en_gec;
    try {
        const cekirdek::Pencereler pencereler = hizmet::pencereleri_getir(vt);
        if (const auto p = pencereler.find(kod_); p != pencereler.end()) {
            // Counts back from the window's first day in working days, hence the minus sign; the
            // holidays go in as well. The result serves both the hint and the proposed last day.
            en_gec = cekirdek::is_gunu_ekle(p->second.first, -hizmet::BASVURU_IS_GUNU, hizmet::tatilleri_getir(vt));
            duyuru_ipucu_->setText(
                u"%1 penceresi %2 tarihinde başlıyor; son başvuru günü en geç %3 olabilir (5 iş günü)."_s.arg(
                    cekirdek::pencere_adi(kod_), cekirdek::tarih_yaz(p->second.first), cekirdek::tarih_yaz(en_gec)));
        }
    } catch (const hizmet::HizmetHatasi&) {
        // A failed read ends in the same state as a window without dates: en_gec is empty and the
        // hint below asks for the period dates.
        en_gec.reset();
    }
    if (!en_gec)
        duyuru_ipucu_->setText(u"Kurum Ayarları'nda dönem tarihleri girilmeden duyuru kaydedilemez."_s);
    // A saved announcement is shown as stored. Otherwise the form proposes today and the latest
    // allowed day, or today for both when that day is unknown.
    if (duyuru_) {
        duyuru_tarihi_->ayarla(duyuru_->duyuru_tarihi);
        son_gun_->ayarla(duyuru_->basvuru_son_gunu);
        belge_->setText(duyuru_->belge_referansi);
        yayim_yeri_->setText(duyuru_->yayim_yeri);
    } else {
        duyuru_tarihi_->ayarla(QDate::currentDate());
        son_gun_->ayarla(en_gec.value_or(QDate::currentDate()));
        belge_->clear();
        yayim_yeri_->setText(VARSAYILAN_YAYIM_YERI);
    }
    evrak_ozetini_yaz();
}

// Warnings do not stop the save: the service returns them with the announcement already stored. A
// refusal comes as an exception instead, and the early return leaves the typed values in the
// fields for correction.
void BasvuruSayfasi::duyuruyu_kaydet()
{
    QStringList uyarilar;
    try {
        uyarilar = hizmet::duyuru_kaydet(
            vt, kod_, {duyuru_tarihi_->date(), son_gun_->date(), belge_->text(), yayim_yeri_->text()});
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Duyuru kaydedilemedi"_s, h);
        return;
    }
    tazele(false);
    if (!uyarilar.isEmpty())
        ileti().uyari(u"Duyuru kaydedildi"_s, uyarilar.join(u"\n\n"_s));
    else
        bildir(u"%1 duyurusu kaydedildi."_s.arg(cekirdek::pencere_adi(kod_)));
}

void BasvuruSayfasi::belgeleri_uret()
{
    const QString klasor = klasor_sor(uyg.ayarlar().value(SON_KLASOR, QDir::homePath()).toString());
    if (klasor.isEmpty())
        return;
    QStringList yollar;
    try {
        for (const evrak::UretilenEvrak& e : evrak::pencere_evraki_uret(vt, kod_, klasor))
            yollar.append(e.yol);
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Belgeler üretilemedi"_s, h);
        return;
    } catch (const cekirdek::DosyaHatasi& h) {
        hata(u"Belgeler üretilemedi"_s, h);
        return;
    }
    // Stored only after success, so a folder where the run failed does not become the next
    // starting point.
    uyg.ayarlar().setValue(SON_KLASOR, klasor);
    ileti().bilgi(u"Belgeler üretildi"_s, yollar.join(u'\n') +
                                              u"\n\nDuyuru ilan edilmek üzere hazırlanmıştır ve kişi adı taşımaz. "
                                              u"Tutanak okul içi kayıttır, ilan edilmez."_s);
}

void BasvuruSayfasi::secimi_forma_al()
{
    const std::optional<Satir> secili = karar_tablosu_->secili_satir();
    const bool acik = secili.has_value() && duyuru_.has_value();
    // The date and text fields are left out here: alan_durumlarini_ayarla derives their state from
    // karar_kaydet_, so this loop must come before that call.
    for (QWidget* w : QList<QWidget*>{basvurdu_, basvurmadi_, karar_kaydet_, karar_sonraki_})
        w->setEnabled(acik);
    if (!secili) {
        karar_basligi_->setText(u"Tablodan bir öğrenci seçin."_s);
    } else {
        // A student with no decision yet gets basvurdu_ preselected, because only the stored code
        // basvurmadi picks the other button.
        const hizmet::BasvuruSatiri& b = basvuru(*secili);
        karar_basligi_->setText(u"%1 %2 (%3)\n%4"_s.arg(b.okul_no, b.ad_soyad, b.sube, b.grup));
        (b.basvuru_durumu == u"basvurmadi"_s ? basvurmadi_ : basvurdu_)->setChecked(true);
        basvuru_tarihi_->ayarla(b.basvuru_tarihi.value_or(QDate::currentDate()));
        dilekce_->setText(b.belge_referansi);
        onay_no_->setText(b.mudur_onay_no);
    }
    // Called even though the setters above can trigger it by signal: when the new student has the
    // same choice and date as the last one, no signal comes, yet the enabled states may have to
    // change.
    alan_durumlarini_ayarla();
}

void BasvuruSayfasi::alan_durumlarini_ayarla()
{
    // The save button's state stands for a selected student plus a saved announcement, as set in
    // secimi_forma_al.
    const bool basvurdu = basvurdu_->isChecked() && karar_kaydet_->isEnabled();
    basvuru_tarihi_->setEnabled(basvurdu);
    dilekce_->setEnabled(basvurdu);
    const std::optional<QDate> tarih = basvuru_tarihi_->tarih();
    // Late means strictly after the last day: with a last day of 10 March, an application on the
    // 10th leaves the approval field closed and one on the 11th opens it. An empty date never
    // counts as late.
    const bool gec = basvurdu && duyuru_ && tarih && *tarih > duyuru_->basvuru_son_gunu;
    onay_no_->setEnabled(gec);
    karar_ipucu_->setText(
        gec ? u"Son başvuru günü (%1) geçmiş: plana eklenmesi müdür onayına bağlıdır; 5 iş günü şartı "
              u"fiilî sınav tarihine göre denetlenir."_s.arg(cekirdek::tarih_yaz(duyuru_->basvuru_son_gunu))
            : QString());
}

void BasvuruSayfasi::karari_kaydet(bool sonrakine)
{
    const std::optional<Satir> secili = karar_tablosu_->secili_satir();
    if (!secili)
        return;
    const hizmet::BasvuruSatiri b = basvuru(*secili);
    // For basvurmadi only the code is sent; a date, petition or approval number left in the greyed
    // fields is not passed on.
    hizmet::BasvuruKarari karar{u"basvurmadi"_s};
    if (basvurdu_->isChecked())
        karar = {u"basvurdu"_s, basvuru_tarihi_->tarih(), dilekce_->text(), onay_no_->text()};
    try {
        hizmet::basvuru_kaydet(vt, b.ogrenci_id, kod_, karar);
    } catch (const cekirdek::GecersizDeger& h) {
        hata(KARAR_BASLIGI, h);
        return;
    }
    // The visible order is taken before the reload. With the pending filter on, the saved student
    // then drops out of the table and their place could no longer be found.
    QList<qint64> sira;
    for (const Satir& s : karar_tablosu_->gorunen_satirlar())
        sira.append(basvuru(s).ogrenci_id);
    tazele(false);
    bildir(u"%1 %2: başvuru kararı kaydedildi."_s.arg(b.okul_no, b.ad_soyad));
    if (sonrakine)
        sonraki_bekleyene_gec(sira, b.ogrenci_id);
}

// Walks the old order in a circle from the row after the saved student and selects the first one
// still pending. With sira 11, 12, 13 and 12 saved, bas is 2 and the ids are tried as 13, 11, 12.
void BasvuruSayfasi::sonraki_bekleyene_gec(const QList<qint64>& sira, qint64 kaydedilen)
{
    // Built from the reloaded table, so rows hidden by the search or the check box are not
    // candidates, and neither is the student whose decision was just saved.
    QSet<qint64> bekleyenler;
    for (const Satir& s : karar_tablosu_->gorunen_satirlar()) {
        if (!basvuru(s).basvuru_durumu)
            bekleyenler.insert(basvuru(s).ogrenci_id);
    }
    // An id that is not found gives -1 + 1 = 0, a start at the top. If the last of three was
    // saved, bas is 3 and the remainder below brings it back to 0.
    const qsizetype bas = sira.indexOf(kaydedilen) + 1;
    for (qsizetype i = 0; i < sira.size(); ++i) {
        const qint64 kimlik = sira[(bas + i) % sira.size()];
        if (bekleyenler.contains(kimlik)) {
            karar_tablosu_->sec(kimlik);
            dilekce_->setFocus();
            return;
        }
    }
    bildir(u"Kararı bekleyen başka öğrenci kalmadı."_s);
}

void BasvuruSayfasi::basvurmadi_kaydet()
{
    const QList<Satir> secili = karar_tablosu_->secili_satirlar();
    if (secili.isEmpty()) {
        ileti().uyari(u"Seçim yok"_s, u"Tablodan öğrenci seçin."_s);
        return;
    }
    // Asked before anything is written. The selection is not narrowed to pending students: one
    // already recorded as basvurdu is sent as basvurmadi too.
    if (!ileti().soru(
            u"Başvurmadı olarak kaydet"_s,
            u"%1 öğrenci bu dönem başvurmadı olarak kaydedilecek ve plan dışı kalacak. Devam edilsin mi?"_s.arg(
                secili.size()),
            u"Kaydet"_s))
        return;
    int kaydedilen = 0;
    for (const Satir& s : secili) {
        try {
            // Each student is a separate call. If the third of five fails, kaydedilen is 2, the
            // last two are not tried, and the message is given the count of two.
            hizmet::basvuru_kaydet(vt, basvuru(s).ogrenci_id, kod_, {u"basvurmadi"_s});
        } catch (const hizmet::HizmetHatasi& h) {
            // The reload comes before the message, so the table behind it already shows the
            // students saved up to the failure.
            tazele(false);
            hata(KARAR_BASLIGI, kismi_ileti(h, kaydedilen, u"öğrenci başvurmadı olarak kaydedildi"_s));
            return;
        }
        ++kaydedilen;
    }
    tazele(false);
    bildir(u"%1 öğrenci başvurmadı olarak kaydedildi."_s.arg(kaydedilen));
}

} // namespace arayuz::sayfalar
