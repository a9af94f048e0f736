/*
 * Builds the page for the school's settings, its holidays and the database backup, as three cards
 * in one column. The constructor only creates the widgets; goster() fills them from the database
 * each time it runs. Saving writes the fields of the school card together and then refills the
 * card from the database, so the header line and the exam window chips show what was stored, not
 * what was typed. Adding or deleting holidays likewise ends with a reload of the table. Expected
 * errors while saving, adding holidays or backing up become messages, and the page stays usable.
 */
#include "arayuz/sayfalar/kurum.h"

#include "arayuz/bilesenler.h"
#include "arayuz/girdiler.h"
#include "arayuz/tablo.h"
#include "arayuz/uygulama.h"
#include "cekirdek/takvim.h"
#include "evrak/uretici.h"
#include "veri/baglanti.h"
#include "veri/hizmet/ortak.h"
#include "veri/hizmet/personel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

namespace {

// Key of the last backup folder in the application's own settings (uyg.ayarlar()), which are
// separate from the school settings kept in the database.
const QString YEDEK_KLASORU = u"yedek/son_klasor"_s;
constexpr int TATIL_TABLOSU_EN_AZ = 190;
constexpr int TATIL_ACIKLAMASI_EN_AZ = 260;

// Rows of the holiday table are built from TatilGunu records in tatilleri_yukle(), so the columns
// and the delete can unwrap them as that type.
const hizmet::TatilGunu& tatil(const Satir& s)
{
    return kayit<hizmet::TatilGunu>(s);
}

// A setting that is not stored reads as an empty string, so callers treat missing and blank alike.
QString ayar(const hizmet::Ayarlar& ayarlar, const QString& anahtar)
{
    const auto bulunan = ayarlar.find(anahtar);
    return bulunan == ayarlar.end() ? QString() : bulunan->second;
}

/// A stored date that does not parse shows as empty, so saving asks for a valid one again.
std::optional<QDate> saklanan_tarih(const QString& metin)
{
    // Blank text means that no date is set yet and is answered without the parser.
    if (metin.trimmed().isEmpty())
        return std::nullopt;
    try {
        return cekirdek::tarih_coz(metin);
    } catch (const cekirdek::GecersizDeger&) {
        return std::nullopt;
    }
}

/// "Evrak anteti: T.C. / {authority} / {unit}", or empty while no authority follows.
QString antet_metni(const hizmet::Ayarlar& ayarlar)
{
    // An authority entered by hand wins; only when it is blank is one derived from the province
    // and district settings.
    QString antet = ayar(ayarlar, u"ust_idare"_s).trimmed();
    if (antet.isEmpty())
        antet = evrak::ust_idare(ayar(ayarlar, u"il"_s), ayar(ayarlar, u"ilce"_s));
    // With neither source the result is empty, and okul_kartini_doldur() hides the label on that.
    if (antet.isEmpty())
        return {};
    return u"Evrak anteti: T.C. / %1 / %2"_s.arg(antet, evrak::birim_adi(ayar(ayarlar, u"okul_adi"_s)));
}

} // namespace

KurumSayfasi::KurumSayfasi(Uygulama& uyg_) : Sayfa(uyg_)
{
    auto* icerik = new QWidget;
    auto* sutun = new QVBoxLayout(icerik);
    sutun->setContentsMargins(0, 0, 8, 0);
    sutun->setSpacing(14);
    sutun->addWidget(okul_karti());
    // Only the holiday card has a stretch factor, so its table takes the spare height while the
    // other two cards keep theirs.
    sutun->addWidget(tatil_karti(), 1);
    sutun->addWidget(veri_karti());
    duzen->addWidget(kaydirilabilir(icerik));
}

// The form is generated from AYAR_ALANLARI: a setting added there gets its label, field, loading
// and saving with no further code here. Membership in DONEM_TARIHLERI decides between a date field
// and a text field, and AYAR_ZORUNLU decides on the asterisk.
QWidget* KurumSayfasi::okul_karti()
{
    auto* kart = new Kart(u"Okul ve dönem bilgileri"_s,
                          u"Sınav pencereleri (Eylül/Şubat/Haziran) bu tarihlerden hesaplanır — OKY md.58/2-a. Antet "
                          u"ve düzenleyen bilgisi evrakta kullanılır (Resmî Yazışma Yönetmeliği md.10)."_s);
    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(14);
    izgara->setVerticalSpacing(8);
    // Labels share the spare width too, so a wide window keeps them on one line.
    for (int sutun = 0; sutun < 4; ++sutun)
        izgara->setColumnStretch(sutun, 1);
    for (int i = 0; i < AYAR_ALANLARI.size(); ++i) {
        const AyarTanimi& tanim = AYAR_ALANLARI[i];
        // Exactly one of the two widget pointers is set for each entry; filling, saving and alan()
        // test `tarih` to tell which kind it is.
        Alan alan_{tanim.anahtar};
        QWidget* girdi = nullptr;
        if (hizmet::DONEM_TARIHLERI.contains(tanim.anahtar))
            girdi = alan_.tarih = new TarihAlani(std::nullopt, true);
        else
            girdi = alan_.metin = new QLineEdit;
        // The list stores a copy, so the entry is appended only after its widget pointer has been
        // set.
        alanlar_.append(alan_);
        const bool zorunlu = hizmet::AYAR_ZORUNLU.contains(tanim.anahtar);
        // The no-break space ties the asterisk to the last word, so wrapping cannot leave it alone
        // on a line.
        auto* etiket_ = new QLabel(zorunlu ? tanim.etiket + u"\u00A0*"_s : tanim.etiket);
        // Long labels wrap so that the form fits the window's minimum width.
        etiket_->setWordWrap(true);
        if (zorunlu)
            etiket_->setToolTip(u"Zorunlu alan"_s);
        etiket_->setBuddy(girdi);
        // Two label and field pairs share a grid row: i = 5 gives row 2, with the label in column
        // 2 and the field in column 3.
        izgara->addWidget(etiket_, i / 2, (i % 2) * 2);
        izgara->addWidget(girdi, i / 2, (i % 2) * 2 + 1);
    }
    kart->ekle(izgara);

    // The chips wrap instead of widening the page in a narrow window.
    pencere_kutusu_ = new QWidget;
    pencere_satiri_ = new AkisDuzeni(pencere_kutusu_, 8);
    kart->ekle(pencere_kutusu_);
    antet_ = soluk({}, true);
    kart->ekle(antet_);
    kart->ekle(yatay({0, dugme(u"Kaydet"_s, u"ana"_s, u"kaydet"_s, u"Ctrl+S"_s, [this] { kaydet(); })}));
    return kart;
}

QWidget* KurumSayfasi::tatil_karti()
{
    auto* kart = new Kart(u"Tatil ve idari izin günleri"_s,
                          u"Plan bu günlere sınav koymaz; başvurudaki 5 iş günü ve evrak teslim süresi bu günleri iş "
                          u"günü saymaz (SP-08). Sınav penceresine düşenler özellikle önemlidir. Birden çok günü bitiş "
                          u"tarihiyle bir kerede ekleyebilirsiniz."_s);
    TabloSecenekleri secenekler;
    // The record's id is the row key; tatilleri_sil() deletes by the same id.
    secenekler.islevler.anahtar = [](const Satir& s) { return QVariant(tatil(s).kimlik); };
    secenekler.bos_metin = u"Henüz tatil günü girilmedi."_s;
    secenekler.coklu_secim = true;
    // The date column shows formatted text but sorts on the QDate itself, so the order follows the
    // calendar whatever the text looks like. QDate counts weekdays from 1 for Monday while the
    // name list starts at 0, so a Wednesday (3) reads entry 2.
    tatil_tablosu_ = new Tablo(
        {
            {.baslik = u"Tarih"_s,
             .deger = [](const Satir& s) { return QVariant(cekirdek::tarih_yaz(tatil(s).tarih)); },
             .genislik = 120,
             .siralama = [](const Satir& s) { return QVariant(tatil(s).tarih); }},
            {u"Gün"_s,
             [](const Satir& s) { return QVariant(hizmet::HAFTA_GUNLERI.value(tatil(s).tarih.dayOfWeek() - 1)); }, 120},
            {.baslik = u"Açıklama"_s,
             .deger = [](const Satir& s) { return QVariant(tatil(s).aciklama); },
             .uzat = true},
        },
        secenekler);
    tatil_tablosu_->setMinimumHeight(TATIL_TABLOSU_EN_AZ);
    kart->ekle(tatil_tablosu_, 1);

    // tatil_ekle() reads the start date without testing it, so this field has to hold a date at
    // all times. The end field beside it starts empty and may stay empty, which means a single
    // day.
    tatil_bas_ = new TarihAlani;
    tatil_bit_ = new TarihAlani(std::nullopt, true);
    tatil_aciklama_ = new QLineEdit;
    tatil_aciklama_->setPlaceholderText(u"Açıklama (ör. Cumhuriyet Bayramı)"_s);
    connect(tatil_aciklama_, &QLineEdit::returnPressed, this, &KurumSayfasi::tatil_ekle);
    tatil_aciklama_->setMinimumWidth(TATIL_ACIKLAMASI_EN_AZ);
    kart->ekle(akis({etiketli(u"Tarih"_s, tatil_bas_), etiketli(u"Bitiş (isteğe bağlı)"_s, tatil_bit_), tatil_aciklama_,
                     dugme(u"Ekle"_s, {}, u"ekle"_s, {}, [this] { tatil_ekle(); }),
                     dugme(u"Seçilenleri sil"_s, u"tehlike"_s, u"sil"_s, {}, [this] { tatilleri_sil(); })},
                    8));
    return kart;
}

QWidget* KurumSayfasi::veri_karti()
{
    auto* kart = new Kart(u"Veri ve yedek"_s,
                          u"Veritabanı bu bilgisayardadır. Yedeği kurumun yedek ortamında saklayın; e-posta, kişisel "
                          u"bulut ya da herkese açık depoya koymayın."_s);
    // absolutePath() drops the file name and leaves the folder. The button's handler keeps its own
    // copy of the text, since this local is gone by the time of a click.
    const QString klasor = QDir::toNativeSeparators(QFileInfo(vt.yol()).absolutePath());
    QLabel* yol = soluk(u"Veri klasörü: "_s + klasor, true);
    QHBoxLayout* satir = yatay({yol,
                                dugme(u"Klasörü aç"_s, {}, u"klasor"_s, {},
                                      [klasor] { QDesktopServices::openUrl(QUrl::fromLocalFile(klasor)); }),
                                dugme(u"Yedek al…"_s, {}, u"indir"_s, {}, [this] { yedek_klasoru_sec(); })});
    // The path takes the spare width, so it wraps only when it really is too long.
    satir->setStretchFactor(yol, 1);
    kart->ekle(satir);
    return kart;
}

// Runs the full reload every time, so text typed into the school card but not saved is replaced by
// the stored values. The holiday input row is left alone.
void KurumSayfasi::goster()
{
    okul_kartini_doldur();
    tatilleri_yukle();
}

// Returns null for a key that is not among the settings of the card. The cast gives both branches
// of the conditional a common type, as the two widget classes are otherwise unrelated pointers.
QWidget* KurumSayfasi::alan(const QString& anahtar) const
{
    for (const Alan& a : alanlar_) {
        if (a.anahtar == anahtar)
            return a.tarih ? static_cast<QWidget*>(a.tarih) : a.metin;
    }
    return nullptr;
}

// Serves both the first display and the refresh after a save, so fields, header line and window
// chips come from the same stored state.
void KurumSayfasi::okul_kartini_doldur()
{
    const hizmet::Ayarlar ayarlar = hizmet::ayarlari_getir(vt);
    for (const Alan& a : alanlar_) {
        const QString deger = ayar(ayarlar, a.anahtar);
        if (a.tarih)
            a.tarih->ayarla(saklanan_tarih(deger));
        else
            a.metin->setText(deger);
    }
    antet_->setText(antet_metni(ayarlar));
    antet_->setVisible(!antet_->text().isEmpty());
    pencereleri_goster();
}

void KurumSayfasi::pencereleri_goster()
{
    // A deleted widget leaves its layout by itself.
    qDeleteAll(pencere_kutusu_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    // Declared outside the try block so that only the lookup is guarded; errors while building
    // chips are not mistaken for missing dates.
    cekirdek::Pencereler pencereler;
    try {
        pencereler = hizmet::pencereleri_getir(vt);
    } catch (const cekirdek::GecersizDeger&) {
        // Missing or unreadable term dates never block the page: the hint takes the windows' place.
        pencere_satiri_->addWidget(cip(u"Tarihler kaydedilince sınav pencereleri burada görünür."_s, u"uyari"_s));
        return;
    }
    pencere_satiri_->addWidget(soluk(u"Sınav pencereleri"_s));
    for (const auto& [kod, pencere] : pencereler)
        pencere_satiri_->addWidget(cip(u"%1: %2 – %3"_s.arg(
            cekirdek::pencere_adi(kod), cekirdek::tarih_yaz(pencere.first), cekirdek::tarih_yaz(pencere.second))));
}

// Collects all fields, blank ones included, and leaves judging them to the service. The fields are
// refilled only after success, so after an error the user's input is still there to correct.
void KurumSayfasi::kaydet()
{
    hizmet::Ayarlar ayarlar;
    for (const Alan& a : alanlar_)
        ayarlar[a.anahtar] = a.tarih ? cekirdek::tarih_yaz(a.tarih->tarih()) : a.metin->text();
    try {
        hizmet::ayarlari_kaydet(vt, ayarlar);
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Kurum ayarları kaydedilemedi"_s, h);
        return;
    }
    okul_kartini_doldur();
    bildir(u"Kurum ayarları kaydedildi."_s);
}

void KurumSayfasi::tatilleri_yukle()
{
    tatil_tablosu_->yukle(satirlar(hizmet::tatil_listesi(vt)));
}

void KurumSayfasi::tatil_ekle()
{
    // An empty end date makes the range one day long: start and end are then equal and the loop
    // runs once.
    const QDate bas = *tatil_bas_->tarih();
    const QDate bit = tatil_bit_->tarih().value_or(bas);
    if (bit < bas) {
        hata(u"Tatil eklenemedi"_s, u"Bitiş tarihi başlangıçtan önce olamaz."_s);
        return;
    }
    // daysTo() leaves out the first day, hence `>=`. With a limit of 40, 1 March to 9 April is 39
    // days apart, so 40 holidays, and passes; 10 April gives 40 and is refused. The check above
    // guarantees that the distance is not negative.
    if (bas.daysTo(bit) >= EN_UZUN_TATIL_GUNU) {
        hata(u"Tatil eklenemedi"_s, u"Bir kerede en çok %1 gün eklenebilir."_s.arg(EN_UZUN_TATIL_GUNU));
        return;
    }
    // Read once before the loop: the range visits each day a single time, so days added along the
    // way cannot come up again.
    const cekirdek::Tatiller kayitli = hizmet::tatilleri_getir(vt);
    int eklenen = 0;
    try {
        for (QDate gun = bas; gun <= bit; gun = gun.addDays(1)) {
            // A day already stored keeps its description: retyping a range must not rename it.
            if (kayitli.contains(gun))
                continue;
            hizmet::tatil_ekle(vt, gun, tatil_aciklama_->text());
            ++eklenen;
        }
    } catch (const hizmet::HizmetHatasi& h) {
        // Days before the failing one may already be stored, so the table is reloaded before the
        // message. The input row is kept; on a second try the stored days are skipped.
        tatilleri_yukle();
        hata(u"Tatil eklenemedi"_s, h);
        return;
    }
    tatil_aciklama_->clear();
    tatil_bit_->ayarla(std::nullopt);
    tatilleri_yukle();
    // Counts only new days: for a range of three with one already stored the message says 2, and
    // with all three stored it says that they are already there.
    bildir(eklenen > 0 ? u"%1 tatil günü eklendi."_s.arg(eklenen) : u"Bu günler zaten kayıtlı."_s);
}

void KurumSayfasi::tatilleri_sil()
{
    // The selection is taken once up front and the table is reloaded only after the last delete.
    const QList<Satir> secili = tatil_tablosu_->secili_satirlar();
    if (secili.isEmpty()) {
        ileti().uyari(u"Seçim yok"_s, u"Silinecek günleri tablodan seçin."_s);
        return;
    }
    for (const Satir& s : secili)
        hizmet::tatil_sil(vt, tatil(s).kimlik);
    tatilleri_yukle();
    bildir(u"%1 tatil günü silindi."_s.arg(secili.size()));
}

void KurumSayfasi::yedek_klasoru_sec()
{
    // Starts in the folder of the last successful backup, or in the home folder if there is none.
    // A cancelled dialog returns an empty string and nothing happens.
    const QString baslangic = uyg.ayarlar().value(YEDEK_KLASORU, QDir::homePath()).toString();
    const QString klasor = QFileDialog::getExistingDirectory(this, u"Yedeğin yazılacağı klasör"_s, baslangic);
    if (!klasor.isEmpty())
        yedek_al(klasor);
}

// Takes the folder as an argument, so a backup can be run without the dialog. Either kind of error
// ends with a message and leaves the remembered folder as it was.
void KurumSayfasi::yedek_al(const QString& klasor)
{
    QString yol;
    try {
        yol = hizmet::yedek_al(vt, klasor);
    } catch (const cekirdek::GecersizDeger& h) {
        hata(u"Yedek alınamadı"_s, h);
        return;
    } catch (const veri::VeritabaniHatasi& h) {
        hata(u"Yedek alınamadı"_s, h);
        return;
    }
    // Stored only after the backup succeeded, so a folder that failed is not offered next time.
    uyg.ayarlar().setValue(YEDEK_KLASORU, klasor);
    ileti().bilgi(u"Yedek alındı"_s, u"Veritabanının tam yedeği alındı:\n"_s + QDir::toNativeSeparators(yol) +
                                         u"\n\nYedeği kurumun yedek ortamında saklayın; e-posta, kişisel bulut veya "
                                         u"herkese açık depoya koymayın."_s);
}

} // namespace arayuz::sayfalar
