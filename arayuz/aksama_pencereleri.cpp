/*
 * Builds two modal dialogs that repair a plan after a loss, on top of a shared base that loads the
 * names and supplies the day, reason and approval fields. Each derived constructor adds the first
 * row, its table and then the bottom row, which fixes the layout from top to bottom. "Listele"
 * asks the service for proposals against the plan held by the editing session and remembers the
 * request; "Uygula" sends that remembered request, not the current state of the selection fields,
 * through the session. Failures are shown and leave the dialog open; success fills the notice and
 * accepts, and the opening function at the end returns the notice.
 */
#include "arayuz/aksama_pencereleri.h"

#include "arayuz/bilesenler.h"
#include "arayuz/girdiler.h"
#include "arayuz/tablo.h"
#include "arayuz/uygulama.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/hizmet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

// Applies to the duty list of the absence dialog only; the candidate table below it is added with
// stretch 1 and takes the height that is left.
constexpr int LISTE_YUKSEKLIGI = 220;

// Identifies a proposal by session, role and replaced person, since one session can have several
// duties. The two-argument call fills %1 and %2 together, and the following one fills %3: session
// "A", role "B" and person 7 give "A|B|7".
QString oneri_anahtari(const hizmet::YedekOnerisi& o)
{
    return u"%1|%2|%3"_s.arg(o.oturum_anahtari, cekirdek::metne(o.rol)).arg(o.eski_kimlik);
}

// Holds only for rows built from oneriler_, the records loaded into the duty list; rows of the
// candidate table carry another record type.
const hizmet::YedekOnerisi& oneri(const Satir& s)
{
    return kayit<hizmet::YedekOnerisi>(s);
}

// Counterpart for the hall dialog, whose list is loaded from the sessions of a hall loss result.
const hizmet::SalonDuzeltmesi& duzeltme(const Satir& s)
{
    return kayit<hizmet::SalonDuzeltmesi>(s);
}

} // namespace

// ---- the common part ----------------------------------------------------------------------

AksamaPenceresi::AksamaPenceresi(Uygulama& uyg_, hizmet::DuzenlemeOturumu& duzenleme, const QString& baslik,
                                 const QString& aciklama)
    : Pencere(uyg_, baslik, QSize(960, 660)), oturum_(duzenleme), kesin_(duzenleme.kesin_mi())
{
    // Checked before anything reads the plan, because the derived constructors walk its duties and
    // sessions. The exception leaves the constructor and is turned into a message by
    // aksama_penceresi_ac.
    if (!oturum_.plan_var_mi())
        throw hizmet::HizmetHatasi(u"Ekranda plan yok; önce planı üretin ya da açın."_s);
    // Both name maps are filled once, when the dialog opens; every later name lookup is served
    // from them without another query.
    adlar_ = hizmet::personel_gorunen_adlari(hizmet::personelleri_getir(vt, false));
    for (const cekirdek::Salon& s : hizmet::salonlari_getir(vt))
        salonlar_[s.kimlik] = s.ad;
    const QString serit =
        kesin_ ? u"Plan kesinleşmiştir: değişiklikler müdür onay numarası ve gerekçeyle hemen kaydedilir."_s
               : u"Değişiklikler plan kaydedilene kadar bellekte kalır; 'Geri al' hepsini birlikte geri alır."_s;
    duzen->addWidget(new Serit(serit + u' ' + KVKK_UYARISI, kesin_ ? SeritTuru::Uyari : SeritTuru::Bilgi, false, this));
    duzen->addWidget(soluk(aciklama, true));
}

// Looks the session up in the current plan on each call, so the text follows the plan. A key the
// plan does not know is returned as it is. Levels 9 and 10 of a practical exam read "9/10 {course}
// (uygulama) • {date} {time}".
QString AksamaPenceresi::oturum_metni(const QString& anahtar) const
{
    const cekirdek::Oturum* o = oturum_.plan().oturum_bul(anahtar);
    if (o == nullptr)
        return anahtar;
    QStringList duzeyler;
    for (const int d : o->duzeyler)
        duzeyler.append(QString::number(d));
    const QString tur = o->oturum_turu == cekirdek::OturumTuru::UYGULAMA ? u" (uygulama)"_s : QString();
    return u"%1 %2%3 • %4 %5"_s.arg(duzeyler.join(u'/'), o->ders_adi, tur, cekirdek::tarih_yaz(o->tarih),
                                    cekirdek::saat_yaz(o->saat));
}

// Keeps the order of the ids and gives "?" for one that is not in salonlar_, so the number of
// names matches the number of halls. An empty list gives an empty text.
QString AksamaPenceresi::salon_adlari(const QList<int>& salonlar) const
{
    QStringList adlar;
    for (const int s : salonlar)
        adlar.append(salonlar_.contains(s) ? salonlar_.at(s) : u"?"_s);
    return adlar.join(u", "_s);
}

// An id outside the loaded staff gives "?" instead of failing.
QString AksamaPenceresi::kisi_adi(int kimlik) const
{
    const auto ad = adlar_.find(kimlik);
    return ad == adlar_.end() ? u"?"_s : ad->second;
}

// Reads the fields made by ust_satiri_kur, so that must have run first. With only the first day
// typed, the pair holds that day twice, which makes a range of one day.
std::pair<QDate, QDate> AksamaPenceresi::gunler() const
{
    const std::optional<QDate> bas = bas_tarih_->tarih();
    if (!bas)
        throw hizmet::HizmetHatasi(u"İlk gün girilmelidir."_s);
    return {*bas, bit_tarih_->tarih().value_or(*bas)};
}

// Call once from the derived constructor, before gunler() can be used. The button calls the
// virtual listele() only when clicked, by which time the derived object is complete.
void AksamaPenceresi::ust_satiri_kur(QList<QWidget*> alanlar)
{
    bas_tarih_ = new TarihAlani(std::nullopt, false, this);
    bit_tarih_ = new TarihAlani(std::nullopt, true, this);
    alanlar += {etiketli(u"İlk gün"_s, bas_tarih_), etiketli(u"Son gün (boşsa tek gün)"_s, bit_tarih_),
                dugme(u"Listele"_s, {}, u"cozumle"_s, {}, [this] { listele(); })};
    duzen->addWidget(akis(alanlar));
}

// Call once from the derived constructor: yokluk() and both uygula() methods read the fields
// created here without a null check.
void AksamaPenceresi::alt_satiri_kur(const QString& gerekce_ipucu)
{
    gerekce_ = new QLineEdit(this);
    gerekce_->setPlaceholderText(gerekce_ipucu);
    onay_no_ = new QLineEdit(this);
    onay_no_->setPlaceholderText(u"Müdür onay no"_s);
    // The approval field is created in either case and merely hidden for a plan that is not final,
    // so its text can be read without testing for the widget.
    onay_no_->setVisible(kesin_);
    QPushButton* uygula_ = dugme(u"Uygula"_s, u"ana"_s, u"degistir"_s, {}, [this] { uygula(); });
    duzen->addLayout(yatay({gerekce_, 1, onay_no_, dugme(u"Vazgeç"_s, {}, {}, {}, [this] { reject(); }), uygula_}));
}

// ---- an absent teacher --------------------------------------------------------------------

GorevliYokluguPenceresi::GorevliYokluguPenceresi(Uygulama& uyg_, hizmet::DuzenlemeOturumu& duzenleme)
    : AksamaPenceresi(uyg_, duzenleme, u"Görevli izinli / raporlu"_s,
                      u"İzinli ya da raporlu görevlinin bu günlerdeki görevleri, her biri için önerilen yedekle "
                      u"listelenir. Bir öneriyi değiştirmek için görevi, altta yerine geçecek kişiyi seçip "
                      u"'Öneriyi değiştir'e basın. Yedek bulunamayan görevler listede kalır, diğerleri uygulanır."_s),
      kisi_(secim_kutusu({}, 24)), bas_saat_(new SaatAlani(this)), bit_saat_(new SaatAlani(this))
{
    // Only people who hold a duty in this plan are offered. The set removes repeats, so a person
    // with five duties appears once.
    QSet<int> gorevliler;
    for (const cekirdek::Gorevlendirme& g : oturum_.plan().gorevlendirmeler)
        gorevliler.insert(g.personel_kimligi);
    for (const cekirdek::Personel& p : hizmet::personelleri_getir(vt, false)) {
        // The id is stored as the item's data, and yokluk() reads it back from there; the visible
        // name is never used to find the person.
        if (gorevliler.contains(p.kimlik))
            kisi_->addItem(kisi_adi(p.kimlik), p.kimlik);
    }
    bas_saat_->setPlaceholderText(u"Saat (boşsa bütün gün)"_s);
    bit_saat_->setPlaceholderText(u"Bitiş saati"_s);
    ust_satiri_kur({etiketli(u"Görevli"_s, kisi_), etiketli(u"Saat"_s, bas_saat_), etiketli(u"–"_s, bit_saat_)});

    TabloSecenekleri secenekler;
    // The same key that oneriyi_degistir() compares, so a row and its stored proposal are matched
    // by one rule.
    secenekler.islevler.anahtar = [](const Satir& s) { return QVariant(oneri_anahtari(oneri(s))); };
    // A duty without a replacement gets the warning background; an empty text means no special
    // colour.
    secenekler.islevler.zemin = [](const Satir& s) { return oneri(s).yeni_kimlik ? QString() : RENK[u"uyari_zemin"]; };
    secenekler.bos_metin = u"Görevliyi ve günleri seçip 'Listele'ye basın."_s;
    liste_ = new Tablo(
        {
            {u"Sınav"_s, [this](const Satir& s) { return QVariant(oturum_metni(oneri(s).oturum_anahtari)); }, 250},
            {u"Görev"_s, [](const Satir& s) { return QVariant(rol_adi(oneri(s).rol)); }, 120},
            {u"İzinli görevli"_s, [this](const Satir& s) { return QVariant(kisi_adi(oneri(s).eski_kimlik)); }, 170},
            {u"Yerine"_s,
             [this](const Satir& s) {
                 // The replacement is optional and may be dereferenced only after this test; a
                 // dash stands for none.
                 return QVariant(oneri(s).yeni_kimlik ? kisi_adi(*oneri(s).yeni_kimlik) : u"—"_s);
             },
             170},
            {.baslik = u"Neden"_s, .deger = [](const Satir& s) { return QVariant(oneri(s).neden); }, .uzat = true},
        },
        secenekler, this);
    liste_->setFixedHeight(LISTE_YUKSEKLIGI);
    duzen->addWidget(liste_);

    // Captures nothing, so the column functions below can hold their own copies after the
    // constructor has returned.
    const auto aday = [](const Satir& s) -> const hizmet::GorevliAdayi& { return kayit<hizmet::GorevliAdayi>(s); };
    TabloSecenekleri aday_secenekleri;
    aday_secenekleri.islevler.anahtar = [aday](const Satir& s) { return QVariant(aday(s).kimlik); };
    aday_secenekleri.bos_metin = u"Listeden bir görev seçin: yerine geçebilecekler burada, uygun olan üstte."_s;
    adaylar_ = new Tablo(
        {
            {u"Adı Soyadı"_s, [this, aday](const Satir& s) { return QVariant(kisi_adi(aday(s).kimlik)); }, 230},
            {u"Branşı"_s, [aday](const Satir& s) { return QVariant(aday(s).brans); }, 190},
            {u"Alan"_s, [aday](const Satir& s) { return QVariant(aday(s).alan_mi ? u"evet"_s : QString()); }, 60,
             u"orta"_s},
            {.baslik = u"Görev"_s,
             .deger = [aday](const Satir& s) { return QVariant(aday(s).gorev_sayisi); },
             .uzat = true},
        },
        aday_secenekleri, this);
    // The lower table depends on the upper one: a new selection in the duty list replaces the
    // candidates with those of that duty.
    connect(liste_, &Tablo::secim_degisti, this, &GorevliYokluguPenceresi::adaylari_yukle);
    // A double click takes the same path as the button, including its check that a duty is
    // selected.
    connect(adaylar_, &Tablo::cift_tiklandi, this, [this](const Satir&) { oneriyi_degistir(); });
    duzen->addWidget(adaylar_, 1);
    duzen->addLayout(yatay({0, dugme(u"Öneriyi değiştir"_s, {}, u"degistir"_s, {}, [this] { oneriyi_degistir(); })}));
    alt_satiri_kur(u"Gerekçe (ör. izinli, raporlu)"_s);
}

// Collects the request from the fields and raises HizmetHatasi when no person is selected, as with
// a plan without duties, or when the first day is missing. The reason read here is provisional,
// since uygula() replaces it.
hizmet::GorevliYoklugu GorevliYokluguPenceresi::yokluk() const
{
    if (kisi_->currentIndex() < 0)
        throw hizmet::HizmetHatasi(u"Planda görevi olan bir görevli seçilmelidir."_s);
    const auto [bas, bit] = gunler();
    return {kisi_->currentData().toInt(), bas, bit, bas_saat_->saat(), bit_saat_->saat(), gerekce_->text().trimmed()};
}

// Input errors from yokluk() and errors of the service end in the same message.
void GorevliYokluguPenceresi::listele()
{
    try {
        const hizmet::GorevliYoklugu y = yokluk();
        oneriler_ = hizmet::yedek_gorevlileri_oner(vt, oturum_.plan(), y);
        // Set only after the proposals have arrived. When the call throws, the old proposals and
        // the old request both stay, so they still belong together.
        listelenen_ = y;
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Görevler listelenemedi"_s, h);
        return;
    }
    // Before the first listing the empty table tells the user what to do; from now on empty means
    // that nothing was found.
    liste_->bos_metni(u"Bu görevlinin bu günlerde görevi yok."_s);
    liste_->yukle(satirlar(oneriler_), false);
    // Brings the candidates in line with the selection left after the load, so none from the
    // previous listing remain.
    adaylari_yukle();
}

void GorevliYokluguPenceresi::adaylari_yukle()
{
    const std::optional<Satir> secili = liste_->secili_satir();
    // Without a selected duty the table is emptied, which brings back its hint text.
    adaylar_->yukle(secili ? satirlar(oneri(*secili).adaylar) : QList<Satir>{}, false);
}

// Changes only the proposal held in memory; the plan is not touched until uygula().
void GorevliYokluguPenceresi::oneriyi_degistir()
{
    const std::optional<Satir> gorev = liste_->secili_satir();
    const std::optional<Satir> aday = adaylar_->secili_satir();
    if (!gorev || !aday) {
        uyari(u"Seçim yok"_s, u"Önce listeden görevi, sonra altta yerine geçecek kişiyi seçin."_s);
        return;
    }
    const QString anahtar = oneri_anahtari(oneri(*gorev));
    const auto& secilen = kayit<hizmet::GorevliAdayi>(*aday);
    // The edit goes into oneriler_, because uygula() builds its choices from that list and not
    // from the table. The table is then reloaded to show it.
    for (hizmet::YedekOnerisi& o : oneriler_) {
        if (oneri_anahtari(o) == anahtar) {
            o.yeni_kimlik = secilen.kimlik;
            // Replaces the service's explanation, so the "Neden" column shows that the choice was
            // made by hand.
            o.neden = u"elle seçildi; %1 görevi var"_s.arg(secilen.gorev_sayisi);
        }
    }
    liste_->yukle(satirlar(oneriler_));
}

// Sends the duties that have a replacement and leaves the others as they are. With five proposals
// of which four have a replacement, four are applied and the notice reports one without.
void GorevliYokluguPenceresi::uygula()
{
    QList<hizmet::YedekSecimi> secimler;
    for (const hizmet::YedekOnerisi& o : oneriler_) {
        if (o.yeni_kimlik)
            secimler.append({o.oturum_anahtari, o.eski_kimlik, *o.yeni_kimlik});
    }
    // Covers both a dialog where nothing was listed yet and a listing in which no duty has a
    // replacement.
    if (!listelenen_ || secimler.isEmpty()) {
        uyari(u"Uygulanacak değişiklik yok"_s, u"Önce görevleri listeleyin; yedek bulunan görev yok."_s);
        return;
    }
    // Person, days and hours come from the listing, so fields edited afterwards cannot pair these
    // choices with another absence. Only the reason is read again, as it is often typed after
    // listing.
    hizmet::GorevliYoklugu y = *listelenen_;
    y.gerekce = gerekce_->text().trimmed();
    try {
        const hizmet::TasimaSonucu sonuc = oturum_.yedekleri_uygula(y, secimler, kesin_ ? onay_no_->text() : QString());
        // A refusal can also come back as a result instead of an exception; either way the dialog
        // stays open with the list intact.
        if (!sonuc.uygulandi) {
            uyari(u"Değişiklik yapılamadı"_s, sonuc.mesaj());
            return;
        }
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Görevliler değiştirilemedi"_s, h);
        return;
    }
    const auto kalan = oneriler_.size() - secimler.size();
    bildiri_ = u"%1 görev yedek görevliye verildi."_s.arg(secimler.size());
    if (kalan > 0)
        bildiri_ += u" %1 görev için yedek bulunamadı."_s.arg(kalan);
    // A final plan has been saved by this point, while a draft is changed in memory only, so the
    // user is reminded to save.
    bildiri_ += kesin_ ? u" Değişiklikler müdür onayıyla kaydedildi."_s : u" Kaydetmeyi unutmayın."_s;
    // Must follow the notice, because the caller reads bildiri() as soon as exec() returns
    // Accepted.
    accept();
}

// ---- a lost hall --------------------------------------------------------------------------

SalonKaybiPenceresi::SalonKaybiPenceresi(Uygulama& uyg_, hizmet::DuzenlemeOturumu& duzenleme)
    : AksamaPenceresi(uyg_, duzenleme, u"Salon kullanılamıyor"_s,
                      u"Salonun bu günlerdeki oturumları aynı saatte boş salonlara geçirilir; sığmayan oturum, "
                      u"kesinleşmemiş planda, öğrenci çakışması olmayan en yakın saate taşınır."_s),
      salon_(secim_kutusu({}, 16))
{
    // Gathers the halls of all sessions, so the box offers only halls the plan uses. One session
    // may occupy several.
    QSet<int> kullanilan;
    for (const cekirdek::Oturum& o : oturum_.plan().oturumlar)
        kullanilan.unite(QSet<int>(o.salon_kimlikleri.begin(), o.salon_kimlikleri.end()));
    // The map is ordered by id, so the box lists the halls by id and not by name.
    for (const auto& [kimlik, ad] : salonlar_) {
        if (kullanilan.contains(kimlik))
            salon_->addItem(ad, kimlik);
    }
    ust_satiri_kur({etiketli(u"Salon"_s, salon_)});

    TabloSecenekleri secenekler;
    secenekler.islevler.anahtar = [](const Satir& s) { return QVariant(duzeltme(s).oturum_anahtari); };
    secenekler.islevler.zemin = [](const Satir& s) {
        return duzeltme(s).tur == hizmet::SalonDuzeltmesi::Tur::KALAMADI ? RENK[u"uyari_zemin"] : QString();
    };
    secenekler.bos_metin = u"Salonu ve günleri seçip 'Listele'ye basın."_s;
    liste_ = new Tablo(
        {
            {u"Sınav"_s, [this](const Satir& s) { return QVariant(oturum_metni(duzeltme(s).oturum_anahtari)); }, 250},
            {u"Salon"_s,
             [this](const Satir& s) {
                 // Shows the halls the session has in the current plan, next to the proposed ones
                 // in the following column; a session that is not found leaves the cell empty.
                 const cekirdek::Oturum* o = oturum_.plan().oturum_bul(duzeltme(s).oturum_anahtari);
                 return QVariant(o ? salon_adlari(o->salon_kimlikleri) : QString());
             },
             150},
            {u"Yeni salon / saat"_s,
             [this](const Satir& s) {
                 // Three outcomes: a dash when no place was found, the new halls alone when the
                 // time stays, and "{date} {time} • {halls}" when the session moves to another
                 // time.
                 const hizmet::SalonDuzeltmesi& d = duzeltme(s);
                 if (d.tur == hizmet::SalonDuzeltmesi::Tur::KALAMADI)
                     return QVariant(u"—"_s);
                 QString metin = salon_adlari(d.yeni_salonlar);
                 if (d.tur == hizmet::SalonDuzeltmesi::Tur::TASINDI)
                     metin =
                         u"%1 %2 • %3"_s.arg(cekirdek::tarih_yaz(d.yeni_tarih), cekirdek::saat_yaz(d.yeni_saat), metin);
                 return QVariant(metin);
             },
             220},
            {.baslik = u"Açıklama"_s,
             .deger = [](const Satir& s) { return QVariant(duzeltme(s).aciklama); },
             .uzat = true},
        },
        secenekler, this);
    duzen->addWidget(liste_, 1);
    alt_satiri_kur(u"Gerekçe (ör. tadilat)"_s);
    // The reason is asked for only when the plan is final. Otherwise the hidden field stays empty,
    // and uygula() passes that empty text on.
    gerekce_->setVisible(kesin_);
}

// Raises HizmetHatasi when no hall is selected, which includes a plan whose box is empty, or when
// the first day is missing.
hizmet::SalonKaybi SalonKaybiPenceresi::kayip() const
{
    if (salon_->currentIndex() < 0)
        throw hizmet::HizmetHatasi(u"Planda kullanılan bir salon seçilmelidir."_s);
    const auto [bas, bit] = gunler();
    return {salon_->currentData().toInt(), bas, bit};
}

void SalonKaybiPenceresi::listele()
{
    hizmet::SalonKaybiSonucu sonuc;
    try {
        const hizmet::SalonKaybi k = kayip();
        // Works out the repair for display only; the change itself is made by
        // salon_kaybini_uygula(). The raised limits of the session's result are handed over as
        // well.
        sonuc = hizmet::salon_kaybini_duzelt(vt, oturum_.plan(), k, oturum_.sonuc().yukseltilen_sinirlar);
        listelenen_ = k;
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Oturumlar listelenemedi"_s, h);
        return;
    }
    liste_->bos_metni(u"Bu salonda bu günlerde oturum yok."_s);
    liste_->yukle(satirlar(sonuc.oturumlar), false);
    // The rows are loaded first, so the user sees the affected sessions even when the repair as a
    // whole is refused.
    if (!sonuc.duzeltme.sonuc.uygulandi)
        uyari(u"Düzeltme yapılamaz"_s, sonuc.duzeltme.sonuc.mesaj());
}

// Hands only the remembered hall and days to the session, which returns its own result; the
// messages and counts below use that result and not the listed rows.
void SalonKaybiPenceresi::uygula()
{
    if (!listelenen_ || liste_->gorunen_satirlar().isEmpty()) {
        uyari(u"Uygulanacak değişiklik yok"_s, u"Önce salonun oturumlarını listeleyin."_s);
        return;
    }
    hizmet::SalonKaybiSonucu sonuc;
    try {
        sonuc = oturum_.salon_kaybini_uygula(*listelenen_, onay_no_->text(), gerekce_->text());
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Salon değiştirilemedi"_s, h);
        return;
    }
    if (!sonuc.duzeltme.sonuc.uygulandi) {
        uyari(u"Değişiklik yapılamadı"_s, sonuc.duzeltme.sonuc.mesaj());
        return;
    }
    // Sessions that found no place are counted apart: with six sessions and two KALAMADI, the
    // notice reports four changed and two without a place.
    const auto kalan = std::count_if(sonuc.oturumlar.begin(), sonuc.oturumlar.end(),
                                     [](const auto& d) { return d.tur == hizmet::SalonDuzeltmesi::Tur::KALAMADI; });
    bildiri_ = u"%1 oturumun salonu ya da saati değişti."_s.arg(sonuc.oturumlar.size() - kalan);
    if (kalan > 0)
        bildiri_ += u" %1 oturum için yer bulunamadı."_s.arg(kalan);
    bildiri_ += kesin_ ? u" Değişiklikler müdür onayıyla kaydedildi."_s : u" Kaydetmeyi unutmayın."_s;
    accept();
}

// ---- opening ------------------------------------------------------------------------------

std::optional<QString> aksama_penceresi_ac(Uygulama& uyg, hizmet::DuzenlemeOturumu& duzenleme, bool salon)
{
    std::unique_ptr<AksamaPenceresi> pencere;
    // The constructors raise HizmetHatasi, for instance when there is no plan. No dialog exists to
    // show it then, so the main window does.
    try {
        if (salon)
            pencere = std::make_unique<SalonKaybiPenceresi>(uyg, duzenleme);
        else
            pencere = std::make_unique<GorevliYokluguPenceresi>(uyg, duzenleme);
    } catch (const hizmet::HizmetHatasi& h) {
        uyg.hata_goster(u"Pencere açılamadı"_s, h);
        return std::nullopt;
    }
    if (pencere->exec() != QDialog::Accepted)
        return std::nullopt;
    // The text is copied into the optional before the dialog is destroyed on return.
    return pencere->bildiri();
}

} // namespace arayuz
