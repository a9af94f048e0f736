/*
 * Builds three dialogs: one keeps the times at which a staff member cannot take duty, one adds a
 * staff member by hand, and one sets or clears a mark on the students of a pasted number list.
 * Their button handlers collect the fields into an input record and pass it to the hizmet
 * functions; a HizmetHatasi caught there is shown in a box and leaves the dialog open for
 * correction. The first dialog writes at once and reloads its table, while the other two close
 * with accept() after a successful write. In the number list a preview has to come first, because
 * the write works on the previewed rows and runs in the background.
 */
#include "arayuz/kayit_pencereleri.h"

#include "arayuz/arka_plan.h"
#include "arayuz/bilesenler.h"
#include "arayuz/girdiler.h"
#include "arayuz/tablo.h"
#include "arayuz/uygulama.h"
#include "veri/hizmet/hizmet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace arayuz {

// The chosen text itself is passed on as the title in PersonelEklePenceresi::ekle, so rewording an
// entry changes the value handed to the service.
const QStringList UNVANLAR = {u"Öğretmen"_s, u"Müdür Yardımcısı"_s, u"Müdür Başyardımcısı"_s};

// The combo box `isaret_` is filled in this order, so its index is also the index here.
// durum_metni and uygula compare `alan` with "mezun_olamayan" and treat every other value as the
// absence notice; a third kind needs its own branch in both.
const QList<IsaretTuru> TURLER = {
    {u"mezun_olamayan"_s, u"Mezun olamayan 12. sınıf (beklemeli)"_s},
    {u"devamsizlik_tebligati"_s, u"Devamsızlık tebligatı yapıldı"_s},
};

namespace {

constexpr int NUMARA_ALANI_YUKSEKLIGI = 120;

/// Status texts of numbers that did not resolve to one student.
QString bulunamama_metni(const QString& durum)
{
    // The codes come from the number lookup; one that is not named here reads as "bulunamadı".
    if (durum == u"birden_cok")
        return u"birden çok kayıt — tabloda elle işaretleyin"_s;
    if (durum == u"sorumlulugu_yok")
        return u"aktif sorumluluk kaydı yok"_s;
    return u"bulunamadı"_s;
}

} // namespace

MusaitlikPenceresi::MusaitlikPenceresi(Uygulama& uyg_, qint64 personel_kimligi, const QString& ad)
    : Pencere(uyg_, u"Müsaitlik — "_s + ad, QSize(860, 620)), personel_kimligi_(personel_kimligi)
{
    duzen->addWidget(soluk(u"Öğretmenin sınav görevi alamayacağı zamanları girin: ders programındaki dolu saatler, "
                           u"izin, başka görev. Planlayıcı bu saatlere görev vermez; elle verilen görev engel olarak "
                           u"görünür (SP-09). "_s +
                               KVKK_UYARISI,
                           true));
    // Table rows are generic, so the record is taken back out by type. The type must be the one
    // yenile() loads; the explicit return type keeps the result a reference instead of a copy.
    const auto satir = [](const Satir& s) -> const hizmet::MusaitlikSatiri& {
        return kayit<hizmet::MusaitlikSatiri>(s);
    };
    TabloSecenekleri secenekler;
    // Rows are keyed by the record's own `kimlik`, the value that secilenleri_sil() deletes by.
    secenekler.islevler.anahtar = [satir](const Satir& s) { return QVariant(satir(s).kimlik); };
    secenekler.bos_metin = u"Kayıt yok: öğretmen her saatte görev alabilir."_s;
    secenekler.coklu_secim = true;
    tablo_ = new Tablo(
        {
            {u"Zaman"_s, [satir](const Satir& s) { return QVariant(satir(s).zaman); }, 260},
            {u"Saat"_s, [satir](const Satir& s) { return QVariant(satir(s).saat); }, 140},
            {.baslik = u"Açıklama"_s,
             .deger = [satir](const Satir& s) { return QVariant(satir(s).aciklama); },
             .uzat = true},
        },
        secenekler, this);
    duzen->addWidget(tablo_, 1);
    duzen->addLayout(
        yatay({0, dugme(u"Seçilenleri sil"_s, u"tehlike"_s, u"sil"_s, {}, [this] { secilenleri_sil(); })}));
    duzen->addWidget(haftalik_grubu());
    duzen->addWidget(tarihli_grubu());
    duzen->addLayout(yatay({0, dugme(u"Kapat"_s, {}, {}, {}, [this] { accept(); })}));
    // Last, since it needs `tablo_` to exist.
    yenile();
}

// Adds "Saat [start] – [end]" to a row and returns the two fields, so both groups share the same
// time entry. The fields start without a parent; the layout gives them one once it belongs to a
// widget.
MusaitlikPenceresi::SaatAraligi MusaitlikPenceresi::saat_araligi(QLayout* satir)
{
    SaatAraligi saatler{new SaatAlani, new SaatAlani};
    satir->addWidget(new QLabel(u"Saat"_s));
    satir->addWidget(saatler.bas);
    satir->addWidget(new QLabel(u"–"_s));
    satir->addWidget(saatler.bit);
    return saatler;
}

QWidget* MusaitlikPenceresi::haftalik_grubu()
{
    auto* grup = new QGroupBox(u"Her hafta tekrar eden (ör. ders programı) — saat boşsa bütün gün"_s);
    auto* satir = new QHBoxLayout(grup);
    QComboBox* gun = secim_kutusu(hizmet::HAFTA_GUNLERI);
    satir->addWidget(gun);
    const SaatAraligi saatler = saat_araligi(satir);
    auto* aciklama = new QLineEdit;
    aciklama->setPlaceholderText(u"Açıklama (ör. derste)"_s);
    satir->addWidget(aciklama, 1);
    // The lambda copies only pointers; the fields belong to the same group as the button, so they
    // live as long as it can be clicked.
    satir->addWidget(dugme(u"Ekle"_s, u"ana"_s, u"ekle"_s, {}, [this, gun, saatler, aciklama] {
        hizmet::MusaitlikGirdisi girdi;
        // The position in HAFTA_GUNLERI is the stored day number, counted from 0, so the order of
        // that list matters. The dates are not set for a weekly record.
        girdi.hafta_gunu = gun->currentIndex();
        ekle(girdi, saatler, aciklama);
    }));
    return grup;
}

QWidget* MusaitlikPenceresi::tarihli_grubu()
{
    auto* grup = new QGroupBox(u"Tarih aralığı (izin, başka görevlendirme) — saat boşsa bütün gün"_s);
    auto* dikey = new QVBoxLayout(grup);
    auto* bas = new TarihAlani;
    // May be empty, unlike the start date, which begins at today.
    auto* bit = new TarihAlani(std::nullopt, true);
    dikey->addLayout(yatay({new QLabel(u"Başlangıç"_s), bas, new QLabel(u"Bitiş (boşsa tek gün)"_s), bit, 0}));
    auto* satir = new QHBoxLayout;
    const SaatAraligi saatler = saat_araligi(satir);
    auto* aciklama = new QLineEdit;
    aciklama->setPlaceholderText(u"Açıklama (ör. izinli)"_s);
    satir->addWidget(aciklama, 1);
    satir->addWidget(dugme(u"Ekle"_s, u"ana"_s, u"ekle"_s, {}, [this, bas, bit, saatler, aciklama] {
        hizmet::MusaitlikGirdisi girdi;
        girdi.bas_tarih = bas->tarih();
        // The start field is built without permission to be empty, so tarih() gives a date and the
        // dereference holds; value_or evaluates its argument even when an end date is present. A
        // start of 14.09.2026 with no end gives 14.09.2026 for both, a single day.
        girdi.bit_tarih = bit->tarih().value_or(*girdi.bas_tarih);
        ekle(girdi, saatler, aciklama);
    }));
    // Only here does the row join the group, and its fields get `grup` as their parent.
    dikey->addLayout(satir);
    return grup;
}

// Shared end of both "Ekle" buttons. The caller has filled in the weekday or the dates, and this
// adds the hours and the description to its own copy before writing.
void MusaitlikPenceresi::ekle(hizmet::MusaitlikGirdisi girdi, const SaatAraligi& saatler, QLineEdit* aciklama)
{
    try {
        // saat() raises HizmetHatasi for a text such as "25:00", so a mistyped hour stops here
        // before anything is written. An empty field gives no time, which stands for the whole
        // day.
        girdi.bas_saat = saatler.bas->saat();
        girdi.bit_saat = saatler.bit->saat();
        girdi.aciklama = aciklama->text();
        hizmet::musaitlik_ekle(vt, personel_kimligi_, girdi);
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Kayıt eklenemedi"_s, h);
        return;
    }
    // Only the description is cleared; day, dates and hours stay, which helps when several similar
    // records are entered in a row. After an error nothing is cleared.
    aciklama->clear();
    yenile();
}

void MusaitlikPenceresi::secilenleri_sil()
{
    const QList<Satir> secili = tablo_->secili_satirlar();
    if (secili.isEmpty()) {
        uyari(u"Seçim yok"_s, u"Silinecek kaydı seçin."_s);
        return;
    }
    // One service call for each selected record, then a single reload for all of them.
    for (const Satir& s : secili)
        hizmet::musaitlik_sil(vt, kayit<hizmet::MusaitlikSatiri>(s).kimlik);
    yenile();
}

void MusaitlikPenceresi::yenile()
{
    // The list is read again from the database after each change instead of being patched, so the
    // table shows what was stored.
    tablo_->yukle(satirlar(hizmet::musaitlik_listesi(vt, personel_kimligi_)));
}

PersonelEklePenceresi::PersonelEklePenceresi(Uygulama& uyg_)
    : Pencere(uyg_, u"Personeli elle ekle"_s, QSize(520, 260)), ad_(new QLineEdit), brans_(new QComboBox),
      unvan_(secim_kutusu(UNVANLAR))
{
    auto* izgara = new QGridLayout;
    izgara->setVerticalSpacing(10);
    brans_->setEditable(true);
    // Adding entries to an empty combo box selects the first one, so the selection can only be
    // cleared after this.
    brans_->addItems(brans_secenekleri(vt));
    // The user picks a branch of the pool or types a new one; nothing is preselected.
    brans_->setCurrentIndex(-1);
    brans_->setEditText({});
    const std::pair<QString, QWidget*> alanlar[] = {
        {u"Adı Soyadı"_s, ad_}, {u"Branşı"_s, brans_}, {u"Görevi"_s, unvan_}};
    // The bound is the length of `alanlar`; a further field needs it raised.
    for (int i = 0; i < 3; ++i) {
        izgara->addWidget(new QLabel(alanlar[i].first), i, 0);
        izgara->addWidget(alanlar[i].second, i, 1);
    }
    duzen->addLayout(izgara);
    duzen->addWidget(soluk(u"Kişi e-Okul raporunda yoksa pasife alınmaz; elle eklendiği listede görünür."_s, true));
    duzen->addStretch();
    duzen->addLayout(yatay({0, dugme(u"Vazgeç"_s, {}, {}, {}, [this] { reject(); }),
                            dugme(u"Ekle"_s, u"ana"_s, u"ekle"_s, {}, [this] { ekle(); })}));
}

void PersonelEklePenceresi::ekle()
{
    try {
        hizmet::PersonelGirdisi girdi;
        girdi.ad = ad_->text();
        // The edit text covers both cases, a branch picked from the list and a newly typed one.
        girdi.brans = brans_->currentText();
        girdi.unvan = unvan_->currentText();
        // Set only when the service returns normally, so `eklenen_` holds a new value exactly when
        // the dialog is about to be accepted.
        eklenen_ = hizmet::personel_ekle(vt, girdi);
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Personel eklenemedi"_s, h);
        return;
    }
    accept();
}

NumaraListesiPenceresi::NumaraListesiPenceresi(Uygulama& uyg_)
    : Pencere(uyg_, u"Numara listesiyle işaretle"_s, QSize(860, 640)), metin_(new QPlainTextEdit),
      isaret_(secim_kutusu()), eylem_(secim_kutusu({u"İşaret koy"_s, u"İşareti kaldır"_s})),
      ozet_(etiket({}, u"Soluk"_s))
{
    duzen->addWidget(soluk(u"Okul numaralarını yapıştırın: her satıra bir numara ya da virgülle ayrılmış liste. "
                           u"e-Okul'dan ad ve şubeyle birlikte kopyalanan satırlar da olur; yalnız rakamdan oluşan "
                           u"parçalar numara sayılır."_s,
                           true));
    metin_->setFixedHeight(NUMARA_ALANI_YUKSEKLIGI);
    metin_->setPlaceholderText(u"12101\n12102, 12115\n12130 Adı Soyadı 12/A"_s);
    duzen->addWidget(metin_);
    // Same order as TURLER, because the selected index is later used to look the kind up there.
    for (const IsaretTuru& t : TURLER)
        isaret_->addItem(t.etiket);
    onizle_dugmesi_ = dugme(u"Önizle"_s, {}, u"liste"_s, {}, [this] { onizle(); });
    duzen->addLayout(yatay({new QLabel(u"İşaret"_s), isaret_, eylem_, 0, onizle_dugmesi_}));

    const auto satir = [](const Satir& s) -> const hizmet::NumaraSonucu& { return kayit<hizmet::NumaraSonucu>(s); };
    TabloSecenekleri secenekler;
    secenekler.islevler.anahtar = [satir](const Satir& s) { return QVariant(satir(s).no); };
    // Numbers that did not lead to a student get the warning background; an empty colour name is
    // returned for the others.
    secenekler.islevler.zemin = [satir](const Satir& s) {
        return satir(s).durum == u"bulundu" ? QString() : RENK[u"uyari_zemin"];
    };
    secenekler.bos_metin = u"Numaraları yazıp Önizle'ye basın."_s;
    tablo_ = new Tablo(
        {
            {u"No"_s, [satir](const Satir& s) { return QVariant(satir(s).no); }, 90},
            {u"Adı Soyadı"_s, [satir](const Satir& s) { return QVariant(satir(s).ad_soyad); }, 240},
            {u"Şube"_s, [satir](const Satir& s) { return QVariant(satir(s).sube); }, 110},
            {.baslik = u"Durum"_s,
             .deger = [this, satir](const Satir& s) { return QVariant(durum_metni(satir(s))); },
             .uzat = true},
        },
        secenekler, this);
    duzen->addWidget(tablo_, 1);
    // The status is worked out when a cell is drawn; redraw it for the new choice at once.
    for (QComboBox* kutu : {isaret_, eylem_})
        connect(kutu, &QComboBox::currentIndexChanged, tablo_, [this] { tablo_->gorunum()->viewport()->update(); });

    uygula_dugmesi_ = dugme(u"Uygula"_s, u"ana"_s, u"onay"_s, {}, [this] { uygula(); });
    // Stays off until a preview has found at least one student.
    uygula_dugmesi_->setEnabled(false);
    duzen->addLayout(yatay({ozet_, 0, dugme(u"Vazgeç"_s, {}, {}, {}, [this] { reject(); }), uygula_dugmesi_}));
}

bool NumaraListesiPenceresi::isaret_koy_mu() const
{
    // Relies on "İşaret koy" being the first entry given to `eylem_` in the constructor.
    return eylem_->currentIndex() == 0;
}

// Tells what applying would do to this row under the present choices. For a student who already
// has the mark, "İşaret koy" gives "zaten işaretli" and "İşareti kaldır" gives "işareti
// kaldırılacak".
QString NumaraListesiPenceresi::durum_metni(const hizmet::NumaraSonucu& satir) const
{
    if (satir.durum != u"bulundu")
        return bulunamama_metni(satir.durum);
    const bool simdiki = TURLER[isaret_->currentIndex()].alan == u"mezun_olamayan"
                             ? satir.isaretler.mezun_olamayan_mi
                             : satir.isaretler.devamsizlik_tebligati_mi;
    const bool koy = isaret_koy_mu();
    if (simdiki == koy)
        return u"zaten "_s + (koy ? u"işaretli"_s : u"işaretsiz"_s);
    return koy ? u"işaretlenecek"_s : u"işareti kaldırılacak"_s;
}

void NumaraListesiPenceresi::onizle()
{
    try {
        // If this raises, the assignment does not happen, so the previous preview, its table and
        // the state of the "Uygula" button all stay as they were.
        onizleme_ = hizmet::numara_listesini_coz(vt, metin_->toPlainText());
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Önizleme yapılamadı"_s, h);
        return;
    }
    tablo_->yukle(satirlar(onizleme_), false);
    // The same condition on `durum` decides the row colour and the choice of rows in uygula().
    const auto bulunan =
        std::count_if(onizleme_.begin(), onizleme_.end(), [](const auto& s) { return s.durum == u"bulundu"; });
    ozet_->setText(onizleme_.isEmpty() ? u"Metinde okul numarası bulunamadı."_s
                                       : u"%1 numara okundu, %2 öğrenci bulundu."_s.arg(onizleme_.size()).arg(bulunan));
    // Set on every successful preview, so a later list without a match turns the button off again.
    uygula_dugmesi_->setEnabled(bulunan > 0);
}

// Works on the rows of the last preview and does not read the text field again; numbers typed
// since then count only after another preview.
void NumaraListesiPenceresi::uygula()
{
    QList<qint64> kimlikler;
    for (const hizmet::NumaraSonucu& s : onizleme_) {
        // The id is optional, so its presence is checked along with the status before it is
        // dereferenced.
        if (s.durum == u"bulundu" && s.ogrenci_id)
            kimlikler.append(*s.ogrenci_id);
    }
    if (kimlikler.isEmpty())
        return;
    // Only the flag of the chosen kind is assigned; the other keeps its default.
    hizmet::IsaretDegisikligi degisiklik;
    if (TURLER[isaret_->currentIndex()].alan == u"mezun_olamayan")
        degisiklik.mezun_olamayan_mi = isaret_koy_mu();
    else
        degisiklik.devamsizlik_tebligati_mi = isaret_koy_mu();
    // Both buttons are off while the job runs, so it cannot be started twice and the previewed
    // rows are not replaced under it.
    onizle_dugmesi_->setEnabled(false);
    uygula_dugmesi_->setEnabled(false);
    // The write finishes even when the dialog is closed meanwhile; only its report is dropped.
    arka_planda(
        this,
        [vt_ = vt, kimlikler, degisiklik] {
            // Runs away from the dialog, which may be closed by then, so it uses its own copies
            // and does not capture `this`.
            return hizmet::ogrenci_bayraklarini_toplu_guncelle(vt_, kimlikler, degisiklik);
        },
        [this](int sayi) {
            // The count returned by the update is kept in `degisen_` before accept() ends the
            // dialog.
            degisen_ = sayi;
            accept();
        },
        [this](std::exception_ptr h) {
            // After a failure the dialog stays open with its preview, so the same change can be
            // tried again.
            onizle_dugmesi_->setEnabled(true);
            uygula_dugmesi_->setEnabled(true);
            try {
                // The error arrives as an exception_ptr and has to be rethrown to tell its type:
                // an expected service error gets a box with its message, anything else goes to the
                // application's handler for unexpected errors.
                std::rethrow_exception(h);
            } catch (const hizmet::HizmetHatasi& hizmet_hatasi) {
                hata(u"İşaretlenemedi"_s, hizmet_hatasi);
            } catch (...) {
                uyg.beklenmeyen_hata(std::current_exception());
            }
        });
}

} // namespace arayuz
