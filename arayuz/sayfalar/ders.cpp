/*
 * Lists the courses with the branch each is mapped to and lets the user map them one at a time.
 * goster reads the courses, turns them into display records through ders_gorunumu, and loads the
 * table and both branch boxes. A selection change makes formu_doldur copy the chosen record into
 * the form; kaydet writes the form back, reloads everything through goster and can move on to the
 * next unmapped course. The constructor builds only empty widgets, so goster has to run before
 * there is anything to select.
 */
#include "arayuz/sayfalar/ders.h"

#include "arayuz/bilesenler.h"
#include "arayuz/girdiler.h"
#include "arayuz/sayfalar/sayfa_ortak.h"
#include "arayuz/tablo.h"
#include "arayuz/uygulama.h"
#include "veri/hizmet/hizmet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

namespace {

const QString ESLEME_BASLIGI = u"Eşleme kaydedilemedi"_s;
constexpr int FORM_EN_DAR = 330;
constexpr int FORM_EN_GENIS = 420;
constexpr int BRANS_ALANI_EN_DAR = 340;

const DersGorunumu& ders_kaydi(const Satir& s)
{
    return kayit<DersGorunumu>(s);
}

QList<Sutun> sutunlar()
{
    Sutun kayit_sayisi{u"Kayıt"_s, [](const Satir& s) -> QVariant { return ders_kaydi(s).ders.kayit_sayisi; }, 70,
                       u"sag"_s};
    kayit_sayisi.ipucu = [](const Satir&) { return u"Aktif sorumluluk kaydı sayısı"_s; };
    // An empty last column takes up the spare width, so the others keep theirs.
    Sutun dolgu{QString(), [](const Satir&) { return QVariant(); }};
    dolgu.uzat = true;
    return {{u"Ders"_s, [](const Satir& s) -> QVariant { return ders_kaydi(s).ders.ad; }, 230},
            {u"Branş"_s, [](const Satir& s) -> QVariant { return ders_kaydi(s).gosterim; }, 220},
            {u"İki aşamalı"_s,
             [](const Satir& s) -> QVariant { return ders_kaydi(s).ders.iki_asamali_mi ? u"Evet"_s : u"Hayır"_s; },
             112},
            kayit_sayisi,
            dolgu};
}

/// Refills a branch box without signals, keeping the text it showed when still offered.
void brans_kutusunu_doldur(QComboBox* kutu, const QString& ilk, const QStringList& branslar)
{
    const QSignalBlocker engel(kutu);
    const QString onceki = kutu->currentText();
    kutu->clear();
    kutu->addItem(ilk);
    kutu->addItems(branslar);
    // The old text is looked up again because its index may have moved. findText gives -1 for a
    // branch no longer offered, and max turns that into 0, the leading entry.
    kutu->setCurrentIndex(std::max(0, kutu->findText(onceki)));
}

} // namespace

DersGorunumu ders_gorunumu(const hizmet::DersSatiri& ders)
{
    DersGorunumu g{ders, hizmet::ders_esdeger_branslari(ders), !ders.brans.isEmpty(), {}};
    // The main branch leads and the equivalents follow: Müzik with the equivalent Görsel Sanatlar
    // reads "Müzik + Görsel Sanatlar". A course counts as mapped once its main branch is not
    // empty.
    g.gosterim = g.eslendi_mi ? QStringList(QStringList{ders.brans} + g.esdeger).join(u" + "_s) : u"eşlenmedi"_s;
    return g;
}

DersSayfasi::DersSayfasi(Uygulama& uyg_) : Sayfa(uyg_)
{
    auto* kart = new Kart(u"Ders / branş eşleştirme"_s,
                          u"Her ders bir alan branşına eşlenmeden plan üretilemez; komisyonun alan öğretmeni bu "
                          u"branştan seçilir. Türk dili ve edebiyatı ile yabancı dil dersleri iki aşamalı (yazılı ve "
                          u"uygulama) işaretlenir — OKY md.58/2-e. Birleşik derste (ör. Görsel Sanatlar/Müzik) ikinci "
                          u"alanı da seçin."_s);
    auto* arama = new AramaKutusu(u"Ders ya da branş ara…"_s);
    arama_kutusu = arama;
    eslenmemis_ = new QCheckBox(u"Yalnız eşlenmemiş dersler"_s);
    durum_ = cip();
    kart->ekle(yatay({arama, eslenmemis_, 1, durum_}));

    TabloSecenekleri secenekler;
    secenekler.islevler.anahtar = [](const Satir& s) -> QVariant { return ders_kaydi(s).ders.kimlik; };
    secenekler.islevler.zemin = [](const Satir& s) {
        return ders_kaydi(s).eslendi_mi ? QString() : RENK[u"engel_zemin"];
    };
    secenekler.bos_metin = u"Ders yok. Dersler e-Okul sorumluluk raporundan gelir."_s;
    // Column 0 is the course name, so this depends on its place in sutunlar.
    secenekler.siralama = std::pair{0, Qt::AscendingOrder};
    tablo_ = new Tablo(sutunlar(), secenekler);
    tablo_->aramaya_bagla(arama);

    auto* bolucu = new QSplitter(Qt::Horizontal);
    bolucu->setChildrenCollapsible(false);
    bolucu->addWidget(tablo_);
    bolucu->addWidget(form_karti());
    bolucu->setStretchFactor(0, 1);
    bolucu->setStretchFactor(1, 0);
    // The form starts narrow, so that the table keeps readable columns in a small window.
    bolucu->setSizes({FORM_EN_GENIS * 3, FORM_EN_DAR});
    kart->ekle(bolucu, 1);
    kart->ekle(brans_ekleme_satiri());
    duzen->addWidget(kart, 1);

    connect(eslenmemis_, &QCheckBox::toggled, this, [this](bool yalniz) {
        if (yalniz)
            tablo_->kosulu_ayarla([](const Satir& s) { return !ders_kaydi(s).eslendi_mi; });
        else
            tablo_->kosulu_ayarla({});
    });
    connect(tablo_, &Tablo::secim_degisti, this, [this] { formu_doldur(); });
    // Runs on the still empty table to lock the form until a course is selected; the table and the
    // form's widgets must exist by now.
    formu_doldur();
}

QWidget* DersSayfasi::form_karti()
{
    Kart* form = secim_formu(u"Seçili ders"_s, FORM_EN_DAR, FORM_EN_GENIS, bolum_, u"Tablodan bir ders seçin."_s);
    brans_ = secim_kutusu({}, 16);
    ikinci_ = secim_kutusu({YOK}, 16);
    // formu_doldur leaves this text alone, so a reason typed for one course carries over to the
    // next.
    gerekce_ = new QLineEdit(u"Zümre kararı"_s);
    auto* izgara = new QGridLayout;
    izgara->setVerticalSpacing(8);
    izgara->addWidget(new QLabel(u"Branş"_s), 0, 0);
    izgara->addWidget(brans_, 0, 1);
    izgara->addWidget(new QLabel(u"İkinci alan"_s), 1, 0);
    izgara->addWidget(ikinci_, 1, 1);
    izgara->addWidget(new QLabel(u"Karar / gerekçe"_s), 2, 0);
    izgara->addWidget(gerekce_, 2, 1);
    izgara->setColumnStretch(1, 1);
    form->ekle(izgara);
    iki_asamali_ = new QCheckBox(u"İki aşamalı (yazılı + uygulama)"_s);
    form->ekle(iki_asamali_);
    form->ekle(etiket(u"Eşleme kararının gerekçesi zorunludur; denetimde sorulur."_s, u"Soluk"_s, true));
    kaydet_dugmesi_ = dugme(u"Kaydet"_s, {}, u"kaydet"_s, {}, [this] { kaydet(false); });
    sonraki_dugmesi_ = dugme(u"Kaydet ve sıradaki eşlenmemiş"_s, u"ana"_s, u"ileri"_s, {}, [this] { kaydet(true); });
    form->ekle(akis({kaydet_dugmesi_, sonraki_dugmesi_}, 8));
    form->duzen()->addStretch(1);
    return form;
}

QLayout* DersSayfasi::brans_ekleme_satiri()
{
    yeni_brans_ = new QLineEdit;
    yeni_brans_->setPlaceholderText(u"Okulda öğretmeni olmayan branş (ör. Felsefe)"_s);
    yeni_brans_->setMinimumWidth(BRANS_ALANI_EN_DAR);
    connect(yeni_brans_, &QLineEdit::returnPressed, this, [this] { brans_ekle(); });
    return yatay({yeni_brans_, dugme(u"Branş havuzuna ekle"_s, {}, u"ekle"_s, {}, [this] { brans_ekle(); }), 1});
}

void DersSayfasi::goster()
{
    QList<DersGorunumu> dersler;
    qsizetype eslenmemis = 0;
    for (const hizmet::DersSatiri& d : hizmet::dersleri_listele(vt)) {
        dersler.append(ders_gorunumu(d));
        eslenmemis += dersler.last().eslendi_mi ? 0 : 1;
    }
    const QStringList branslar = brans_secenekleri(vt);
    // Both boxes are refilled before formu_doldur runs below, because it selects by text and would
    // fall back to entry 0 for a branch not yet listed.
    brans_kutusunu_doldur(brans_, QString(), branslar);
    brans_kutusunu_doldur(ikinci_, YOK, branslar);
    tablo_->yukle(satirlar(dersler));
    if (eslenmemis > 0) {
        durum_->setText(u"%1 ders eşlenmedi"_s.arg(eslenmemis));
        turu_ayarla(durum_, "tur", u"engel"_s);
    } else {
        durum_->setText(u"Tüm dersler eşlendi"_s);
        turu_ayarla(durum_, "tur", u"basari"_s);
    }
    // The refill kept the boxes on their earlier text; this call sets them from the reloaded
    // record, or locks the form if no row is selected.
    formu_doldur();
}

void DersSayfasi::formu_doldur()
{
    const std::optional<Satir> secili = tablo_->secili_satir();
    for (QWidget* w : QList<QWidget*>{brans_, ikinci_, iki_asamali_, gerekce_, kaydet_dugmesi_, sonraki_dugmesi_})
        w->setEnabled(secili.has_value());
    if (!secili) {
        bolum_->setText(u"Tablodan bir ders seçin."_s);
        return;
    }
    const DersGorunumu& d = ders_kaydi(*secili);
    bolum_->setText(u"%1 • %2 sorumluluk kaydı"_s.arg(d.ders.ad).arg(d.ders.kayit_sayisi));
    // An unmapped course has an empty branch, which matches the empty leading entry; a branch
    // missing from the box gives -1 and lands there too.
    brans_->setCurrentIndex(std::max(0, brans_->findText(d.ders.brans)));
    ikinci_->setCurrentIndex(std::max(0, ikinci_->findText(d.esdeger.value(0, YOK))));
    // A mapped course shows its stored flag, even where the suggestion differs. Only an unmapped
    // one gets a proposal derived from its name.
    iki_asamali_->setChecked(d.eslendi_mi ? d.ders.iki_asamali_mi : hizmet::iki_asamali_onerisi(d.ders.ad));
}

void DersSayfasi::kaydet(bool sonrakine)
{
    const std::optional<Satir> secili = tablo_->secili_satir();
    if (!secili)
        return;
    const hizmet::DersSatiri ders = ders_kaydi(*secili).ders;
    const QString brans = brans_->currentText();
    // The empty leading entry means that nothing was chosen, so it is refused here before the
    // service is called.
    if (brans.isEmpty()) {
        hata(ESLEME_BASLIGI, u"Branş havuzundan bir alan seçin."_s);
        return;
    }
    QStringList ikinci;
    // YOK stands for no second field; it becomes an empty list instead of being passed on as a
    // branch name.
    if (!ikinci_->currentText().isEmpty() && ikinci_->currentText() != YOK)
        ikinci.append(ikinci_->currentText());
    try {
        hizmet::ders_brans_esle(vt, ders.kimlik, brans, gerekce_->text(), ikinci);
        // The foreign-language flag has no input in the form; it is derived from the course name
        // at each save.
        hizmet::ders_ozellik_guncelle(vt, ders.kimlik, {iki_asamali_->isChecked(), hizmet::yabanci_dil_mi(ders.ad)});
    } catch (const hizmet::HizmetHatasi& h) {
        hata(ESLEME_BASLIGI, h);
        return;
    }
    // Read before goster, since a course that has just been mapped leaves the table when only
    // unmapped ones are shown.
    QList<qint64> sira;
    for (const Satir& s : tablo_->gorunen_satirlar())
        sira.append(ders_kaydi(s).ders.kimlik);
    goster();
    bildir(u"%1 → %2 kaydedildi."_s.arg(ders.ad, brans_->currentText()));
    if (sonrakine)
        sonraki_eslenmemise_gec(sira, ders.kimlik);
}

// Searches the order from before the save, starting after the saved course and wrapping at the
// end. With sira 4, 7, 9 and 9 saved, bas is 3 and the remainder gives index 0, so 4 is tried
// first.
void DersSayfasi::sonraki_eslenmemise_gec(const QList<qint64>& sira, qint64 kaydedilen)
{
    std::set<qint64> adaylar;
    // Candidates come from the reloaded table, so a course hidden by the search is passed over.
    for (const Satir& s : tablo_->gorunen_satirlar()) {
        if (!ders_kaydi(s).eslendi_mi)
            adaylar.insert(ders_kaydi(s).ders.kimlik);
    }
    const qsizetype yer = sira.indexOf(kaydedilen);
    const qsizetype bas = yer < 0 ? 0 : yer + 1;
    for (qsizetype i = 0; i < sira.size(); ++i) {
        const qint64 kimlik = sira[(bas + i) % sira.size()];
        if (adaylar.contains(kimlik)) {
            tablo_->sec(kimlik);
            return;
        }
    }
    bildir(u"Eşlenmemiş ders kalmadı."_s);
}

void DersSayfasi::brans_ekle()
{
    // Trimmed for the notice and taken before the field is cleared; the service receives the text
    // as typed.
    const QString ad = yeni_brans_->text().trimmed();
    try {
        hizmet::brans_havuzu_ekle(vt, yeni_brans_->text());
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Branş eklenemedi"_s, h);
        return;
    }
    // Reached only after success, so a refused name stays in the field for correction. The reload
    // that follows offers the new branch in both boxes.
    yeni_brans_->clear();
    goster();
    bildir(u"%1 branş havuzuna eklendi."_s.arg(ad));
}

} // namespace arayuz::sayfalar
