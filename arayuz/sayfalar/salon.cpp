/*
 * Lets the user add, resize and delete exam halls through a one-line form above a table. The
 * database is the source of truth: saving and deleting go through the hizmet functions, then
 * goster() reads the halls again and refills the table and the total. Selection flows the other
 * way, from the table into the form, so a hall can be picked, changed and saved. Rows are tied to
 * halls by kimlik, which is how a just-saved hall is found again after the reload.
 */
#include "arayuz/sayfalar/salon.h"

#include "arayuz/bilesenler.h"
#include "arayuz/tablo.h"
#include "cekirdek/sinirlar.h"
#include "veri/hizmet/ortak.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

namespace {

// These limits become the spin box's range, and QSpinBox clamps to it: a stored capacity of 600
// would appear in the form as 500.
constexpr int KAPASITE_EN_AZ = 1;
constexpr int KAPASITE_EN_COK = 500;
constexpr int KAPASITE_BASLANGIC = 30;
constexpr int AD_ALANI_EN_AZ = 240;

// The rows must hold cekirdek::Salon records, as goster() loads them; the columns, the row key and
// the handlers all read through here.
const cekirdek::Salon& salon(const Satir& s)
{
    return kayit<cekirdek::Salon>(s);
}

QList<Sutun> salon_sutunlari()
{
    // "Planda en çok" shows the smaller of the hall's capacity and the per-hall student limit, so
    // a hall below the limit shows its own capacity. The last column has no title or data and is
    // only there with uzat set.
    return {
        {u"Salon"_s, [](const Satir& s) { return QVariant(salon(s).ad); }, 280},
        {u"Kapasite"_s, [](const Satir& s) { return QVariant(salon(s).kapasite); }, 120, u"sag"_s},
        {.baslik = u"Planda en çok"_s,
         .deger =
             [](const Satir& s) { return QVariant(std::min(salon(s).kapasite, cekirdek::SALON_OGRENCI_UST_SINIRI)); },
         .genislik = 140,
         .hiza = u"sag"_s,
         .ipucu = [](const Satir&) { return u"Bir salona konan en çok öğrenci (okul kararı)"_s; }},
        {.baslik = {}, .deger = [](const Satir&) { return QVariant(); }, .uzat = true},
    };
}

} // namespace

// Builds the form, table and footer but loads no halls; the table and the total get their content
// in goster().
SalonSayfasi::SalonSayfasi(Uygulama& uyg_) : Sayfa(uyg_), ad_(new QLineEdit), kapasite_(new QSpinBox)
{
    auto* kart = new Kart(u"Sınav salonları"_s,
                          u"Salon sayısı ve kapasitesi, aynı saatte kaç sınav yapılabileceğini belirler. Program bir "
                          u"salona en çok %1 öğrenci koyar (okul kararı); her salon için ayrı bir gözcü "
                          u"görevlendirilir — OKY md.58/2-b. Var olan bir salonun adını yazıp kaydetmek kapasitesini "
                          u"günceller."_s.arg(cekirdek::SALON_OGRENCI_UST_SINIRI));
    duzen->addWidget(kart, 1);

    ad_->setPlaceholderText(u"Salon adı (ör. A-101)"_s);
    ad_->setMinimumWidth(AD_ALANI_EN_AZ);
    connect(ad_, &QLineEdit::returnPressed, this, &SalonSayfasi::kaydet);
    kapasite_->setRange(KAPASITE_EN_AZ, KAPASITE_EN_COK);
    kapasite_->setValue(KAPASITE_BASLANGIC);
    kapasite_->setSuffix(u" kişi"_s);
    kart->ekle(yatay({ad_, new QLabel(u"Kapasite"_s), kapasite_,
                      dugme(u"Ekle / güncelle"_s, u"ana"_s, u"kaydet"_s, {}, [this] { kaydet(); }), 0}));

    TabloSecenekleri secenekler;
    // kaydet() passes the kimlik returned by salon_ekle to sec(), so the row key has to be that
    // same field.
    secenekler.islevler.anahtar = [](const Satir& s) { return QVariant(salon(s).kimlik); };
    secenekler.bos_metin = u"Henüz salon tanımlanmadı. Plan üretmeden önce en az bir salon gerekir."_s;
    secenekler.coklu_secim = true;
    tablo_ = new Tablo(salon_sutunlari(), secenekler);
    connect(tablo_, &Tablo::secim_degisti, this, &SalonSayfasi::secimi_forma_al);
    kart->ekle(tablo_, 1);

    toplam_ = etiket({}, u"Soluk"_s);
    kart->ekle(
        yatay({toplam_, 0, dugme(u"Seçilenleri sil"_s, u"tehlike"_s, u"sil"_s, {}, [this] { secilenleri_sil(); })}));
}

void SalonSayfasi::goster()
{
    const QList<cekirdek::Salon> salonlar = hizmet::salonlari_getir(vt);
    tablo_->yukle(satirlar(salonlar));
    // Adds up the full capacities, not the capped planning figures: halls of 30 and 24 give 2
    // halls and 54 places.
    int kapasite = 0;
    for (const cekirdek::Salon& s : salonlar)
        kapasite += s.kapasite;
    toplam_->setText(u"Toplam %1 salon, %2 kişilik kapasite."_s.arg(salonlar.size()).arg(kapasite));
}

// Reached from both Enter in the name field and the button. On a service error it returns before
// the reload, so what was typed stays in the form for correction.
void SalonSayfasi::kaydet()
{
    qint64 kimlik = 0;
    try {
        kimlik = hizmet::salon_ekle(vt, ad_->text(), kapasite_->value());
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Salon kaydedilemedi"_s, h);
        return;
    }
    goster();
    // Selecting the hall copies its stored name into the form, so the notice names the hall
    // as stored, not as typed.
    tablo_->sec(QVariant(static_cast<int>(kimlik)));
    bildir(ad_->text() + u" kaydedildi."_s);
}

void SalonSayfasi::secilenleri_sil()
{
    const QList<Satir> secili = tablo_->secili_satirlar();
    if (secili.isEmpty()) {
        ileti().uyari(u"Seçim yok"_s, u"Silinecek salonu seçin."_s);
        return;
    }
    // Each deletion has its own try block, so one refused hall is reported by name and the rest
    // are still attempted. The table is reloaded only after the loop.
    for (const Satir& s : secili) {
        try {
            hizmet::salon_sil(vt, salon(s).kimlik);
        } catch (const hizmet::HizmetHatasi& h) {
            hata(u"Salon silinemedi"_s, h, salon(s).ad);
        }
    }
    ad_->clear();
    goster();
}

void SalonSayfasi::secimi_forma_al()
{
    const std::optional<Satir> secili = tablo_->secili_satir();
    // With no selection the form is left as it is, so clearing the selection does not wipe a
    // half-typed name.
    if (!secili)
        return;
    ad_->setText(salon(*secili).ad);
    kapasite_->setValue(salon(*secili).kapasite);
}

} // namespace arayuz::sayfalar
