/*
 * Builds three dialogs around an exam plan: one swaps the person on a duty of a session, one marks
 * the single course a student failed, and one shows how the exam load fits different day counts.
 * Their tables are made of small lambdas that read the typed record back out of a row with kayit.
 * The swap works on the editing session handed in, and a selection in its upper table fills the
 * lower one. The course choice goes straight to the service and the list is then read again, while
 * the load view only computes from its arguments.
 */
#include "arayuz/plan_pencereleri.h"

#include "arayuz/bilesenler.h"
#include "arayuz/girdiler.h"
#include "arayuz/tablo.h"
#include "cekirdek/sinirlar.h"
#include "cekirdek/takvim.h"
#include "veri/hizmet/hizmet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace arayuz {

namespace {

// Fixed, so that the candidate table below, added with stretch 1, receives the remaining height.
constexpr int GOREV_TABLOSU_YUKSEKLIGI = 170;

// The role is part of the key, so two duties of one person in different roles remain separate
// rows.
QString gorev_anahtari(const cekirdek::Gorevlendirme& g)
{
    return QString::number(g.personel_kimligi) + u'|' + cekirdek::metne(g.rol);
}

QLabel* bolum(const QString& metin)
{
    return etiket(metin, u"Bolum"_s);
}

} // namespace

// The order of steps matters. The session is looked up first because kesin_ comes from it and
// decides the strip, the approval field and what degistir sends. The name, staff and room maps are
// filled before the tables load, since the column lambdas look values up in them through this.
GorevliDegistirPenceresi::GorevliDegistirPenceresi(Uygulama& uyg_, hizmet::DuzenlemeOturumu& duzenleme,
                                                   const QString& oturum_anahtari)
    : Pencere(uyg_, u"Görevliyi değiştir"_s, QSize(920, 640)), oturum_(duzenleme), anahtar_(oturum_anahtari),
      kesin_(false), gorevler_(nullptr), adaylar_(nullptr)
{
    const cekirdek::Oturum* oturum = oturum_.plan_var_mi() ? oturum_.plan().oturum_bul(anahtar_) : nullptr;
    // The pointer is null both when there is no plan and when the key matches no session. Throwing
    // here means no dialog comes into being, so the code that creates it has to handle
    // HizmetHatasi.
    if (oturum == nullptr)
        throw hizmet::HizmetHatasi(u"Seçilen oturum planda bulunamadı; planı yeniden açın."_s);
    kesin_ = oturum->kilitli_mi;
    const QList<cekirdek::Personel> personeller = hizmet::personelleri_getir(vt, false);
    for (const cekirdek::Personel& p : personeller)
        personel_[p.kimlik] = p;
    adlar_ = hizmet::personel_gorunen_adlari(personeller);
    for (const cekirdek::Salon& s : hizmet::salonlari_getir(vt))
        salonlar_[s.kimlik] = s.ad;

    QLabel* baslik = etiket(baslik_metni(*oturum), u"KartBaslik"_s);
    duzen->addWidget(baslik);
    const QString serit_metni =
        kesin_ ? u"Plan kesinleşmiştir: değişiklik müdür onay numarası ve gerekçeyle hemen kaydedilir ve "
                 u"görevlendirme çizelgesinde listelenir."_s
               : u"Değişiklik plan kaydedilene kadar bellekte kalır; 'Geri al' ile geri alınabilir."_s;
    duzen->addWidget(
        new Serit(serit_metni + u' ' + KVKK_UYARISI, kesin_ ? SeritTuru::Uyari : SeritTuru::Bilgi, false, this));

    duzen->addWidget(bolum(u"1. Değiştirilecek görevli"_s));
    // Returns a reference into the row's record, not a copy. The lambda captures nothing, so the
    // column functions can hold it by value and still use it after the constructor has returned.
    const auto gorev = [](const Satir& s) -> const cekirdek::Gorevlendirme& {
        return kayit<cekirdek::Gorevlendirme>(s);
    };
    TabloSecenekleri gorev_secenekleri;
    gorev_secenekleri.islevler.anahtar = [gorev](const Satir& s) { return QVariant(gorev_anahtari(gorev(s))); };
    gorevler_ = new Tablo(
        {
            {u"Görev"_s, [gorev](const Satir& s) { return QVariant(rol_adi(gorev(s).rol)); }, 130},
            {u"Adı Soyadı"_s,
             [this, gorev](const Satir& s) {
                 // A person missing from the name map is shown by id, so the duty stays visible
                 // and can still be replaced.
                 const auto ad = adlar_.find(gorev(s).personel_kimligi);
                 return QVariant(ad == adlar_.end() ? QString::number(gorev(s).personel_kimligi) : ad->second);
             },
             260},
            {u"Branşı"_s,
             [this, gorev](const Satir& s) {
                 const auto p = personel_.find(gorev(s).personel_kimligi);
                 return QVariant(p == personel_.end() ? QString() : p->second.brans);
             },
             200},
            {.baslik = u"Salon"_s,
             .deger =
                 [this, gorev](const Satir& s) {
                     // The room is optional. The cell stays blank when the duty has none, and also
                     // when its id is not in salonlar_, which keeps at() from throwing.
                     const auto& salon = gorev(s).salon_kimligi;
                     return QVariant(salon && salonlar_.contains(*salon) ? salonlar_.at(*salon) : QString());
                 },
             .uzat = true},
        },
        gorev_secenekleri, this);
    gorevler_->setFixedHeight(GOREV_TABLOSU_YUKSEKLIGI);
    gorevler_->yukle(satirlar(oturum_.plan().oturum_gorevleri(anahtar_)));
    duzen->addWidget(gorevler_);

    duzen->addWidget(bolum(u"2. Yerine görevlendirilecek kişi (uygun olanlar üstte)"_s));
    const auto aday = [](const Satir& s) -> const hizmet::GorevliAdayi& { return kayit<hizmet::GorevliAdayi>(s); };
    TabloSecenekleri aday_secenekleri;
    aday_secenekleri.islevler.anahtar = [aday](const Satir& s) { return QVariant(aday(s).kimlik); };
    // Unsuitable candidates are not filtered out: they are listed in the muted colour, and the
    // last column gives the reason in place of the word for suitable.
    aday_secenekleri.islevler.yazi_rengi = [aday](const Satir& s) {
        return aday(s).uygun_mu ? QString() : RENK[u"soluk"];
    };
    aday_secenekleri.bos_metin = u"Önce yukarıdan değiştirilecek görevliyi seçin."_s;
    adaylar_ = new Tablo(
        {
            {u"Adı Soyadı"_s,
             [this, aday](const Satir& s) {
                 // The display name from adlar_ is preferred, so a person reads the same in both
                 // tables; the candidate's own name is the fallback.
                 const auto ad = adlar_.find(aday(s).kimlik);
                 return QVariant(ad == adlar_.end() ? aday(s).ad : ad->second);
             },
             230},
            {u"Branşı"_s, [aday](const Satir& s) { return QVariant(aday(s).brans); }, 190},
            {u"Alan"_s, [aday](const Satir& s) { return QVariant(aday(s).alan_mi ? u"evet"_s : QString()); }, 60,
             u"orta"_s},
            {u"Görev"_s, [aday](const Satir& s) { return QVariant(aday(s).gorev_sayisi); }, 60, u"sag"_s},
            {.baslik = u"Durum"_s,
             .deger = [aday](const Satir& s) { return QVariant(aday(s).uygun_mu ? u"uygun"_s : aday(s).neden); },
             .uzat = true},
        },
        aday_secenekleri, this);
    duzen->addWidget(adaylar_, 1);
    // Connected only once both tables exist and the duties are loaded; adaylar_ is null until
    // then, and the handler dereferences it.
    connect(gorevler_, &Tablo::secim_degisti, this, &GorevliDegistirPenceresi::adaylari_yukle);

    alt_satiri_kur(*oturum);
}

// Levels 9 and 10 of a practical session are joined as "9/10", followed by the course name and "
// (uygulama)". The suffix brings its own leading space, so a written session leaves no gap before
// the bullet. Passing all texts to one arg call keeps a percent sign in a course name from being
// taken for a placeholder.
QString GorevliDegistirPenceresi::baslik_metni(const cekirdek::Oturum& oturum) const
{
    QStringList duzeyler;
    for (int d : oturum.duzeyler)
        duzeyler.append(QString::number(d));
    const QString tur = oturum.oturum_turu == cekirdek::OturumTuru::UYGULAMA ? u" (uygulama)"_s : QString();
    return u"%1 %2%3 • %4 %5"_s.arg(duzeyler.join(u'/'), oturum.ders_adi, tur, cekirdek::tarih_yaz(oturum.tarih),
                                    oturum.saat.toString(u"HH:mm"_s));
}

// Needs kesin_ to be set already. The three inputs created here are read back by degistir, so they
// exist even when hidden.
void GorevliDegistirPenceresi::alt_satiri_kur(const cekirdek::Oturum& oturum)
{
    gerekce_ = new QLineEdit(this);
    gerekce_->setPlaceholderText(u"Gerekçe (ör. izinli)"_s);
    onay_no_ = new QLineEdit(this);
    onay_no_->setPlaceholderText(u"Müdür onay no"_s);
    onay_no_->setVisible(kesin_);
    // The written and the practical session of a two-stage course share their commission.
    es_oturum_ = new QCheckBox(u"Yazılı ve uygulamada birlikte (58/2-e)"_s, this);
    es_oturum_->setChecked(true);
    // Hiding does not uncheck the box, so for a session without birim_anahtari degistir still
    // passes true.
    es_oturum_->setVisible(!oturum.birim_anahtari.isEmpty());
    QPushButton* vazgec = dugme(u"Vazgeç"_s, {}, {}, {}, [this] { reject(); });
    QPushButton* degistir_ = dugme(u"Değiştir"_s, u"ana"_s, u"degistir"_s, {}, [this] { degistir(); });
    degistir_->setObjectName(u"Degistir"_s);
    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    satir->addWidget(gerekce_, 1);
    satir->addWidget(onay_no_);
    satir->addWidget(es_oturum_);
    satir->addStretch();
    satir->addWidget(vazgec);
    satir->addWidget(degistir_);
    duzen->addLayout(satir);
}

// Runs on each selection change in the duty table. Candidates depend on the session, the role and
// the person being replaced, so the list is fetched anew each time instead of being filtered.
void GorevliDegistirPenceresi::adaylari_yukle()
{
    const auto secili = gorevler_->secili_satir();
    if (!secili) {
        adaylar_->yukle({}, false);
        return;
    }
    const auto& gorev = kayit<cekirdek::Gorevlendirme>(*secili);
    try {
        adaylar_->yukle(satirlar(oturum_.gorevli_adaylari(anahtar_, gorev.rol, gorev.personel_kimligi)), false);
    } catch (const hizmet::HizmetHatasi& h) {
        // Emptied before the box appears, so that candidates of the previously selected duty
        // cannot be picked for this one.
        adaylar_->yukle({}, false);
        hata(u"Görevli değiştirilemedi"_s, h);
    }
}

// Closes the dialog with accept only after the change was applied. A refusal reported in the
// result and a thrown HizmetHatasi both leave it open, with the selection and typed texts intact
// for another attempt.
void GorevliDegistirPenceresi::degistir()
{
    const auto gorev_satiri = gorevler_->secili_satir();
    const auto aday_satiri = adaylar_->secili_satir();
    if (!gorev_satiri || !aday_satiri) {
        uyari(u"Seçim yok"_s, u"Önce değiştirilecek görevliyi, sonra yerine gelecek kişiyi seçin."_s);
        return;
    }
    const int eski = kayit<cekirdek::Gorevlendirme>(*gorev_satiri).personel_kimligi;
    const int yeni = kayit<hizmet::GorevliAdayi>(*aday_satiri).kimlik;
    try {
        // The approval number is sent only for a locked session; otherwise an empty text goes in
        // its place, as the field was never shown. The reason is passed as typed, without a check
        // here.
        const hizmet::TasimaSonucu tasima = oturum_.gorevli_degistir(
            anahtar_, eski, yeni, gerekce_->text(), kesin_ ? onay_no_->text() : QString(), es_oturum_->isChecked());
        // A refusal arrives as a normal result with a message, not as an exception, so it needs
        // its own branch besides the catch.
        if (!tasima.uygulandi) {
            uyari(u"Değişiklik yapılamadı"_s, tasima.mesaj());
            return;
        }
        accept();
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Görevli değiştirilemedi"_s, h);
    }
}

// Ticking a box and double-clicking a row both end in sec, which stores the choice and reloads.
// The first yenile comes last because it writes to sayac_ and tablo_, which must exist by then.
TekDersPenceresi::TekDersPenceresi(Uygulama& uyg_, const QString& pencere_kodu)
    : Pencere(uyg_, u"Tek ders sınavı öğrencileri"_s, QSize(900, 600)), pencere_kodu_(pencere_kodu)
{
    duzen->addWidget(soluk(
        u"OKY md.58/6: sorumluluk sınavı sonunda tek dersten başarısızlığı bulunan son sınıf öğrencileri için aynı "
        u"usulle takip eden hafta içinde bir sınav daha yapılır. Program sınav sonuçlarını bilmez; e-Okul'daki "
        u"sonuçlara bakarak öğrencinin başarısız kaldığı tek dersi işaretleyin. Listede bu dönemin planındaki 12. "
        u"sınıf öğrencileri vardır."_s,
        true));
    auto* arama = new AramaKutusu(u"Öğrenci, numara ya da ders ara…"_s, this);
    sayac_ = cip();
    duzen->addLayout(yatay({arama, 0, sayac_}));

    const auto aday = [](const Satir& s) -> const hizmet::TekDersAdayi& { return kayit<hizmet::TekDersAdayi>(s); };
    TabloSecenekleri secenekler;
    // Keyed by the responsibility record, not the student: a student with several courses has one
    // row for each.
    secenekler.islevler.anahtar = [aday](const Satir& s) { return QVariant(aday(s).sorumluluk_kaydi_id); };
    secenekler.islevler.zemin = [aday](const Satir& s) {
        return aday(s).secili_mi ? RENK[u"basari_zemin"] : QString();
    };
    secenekler.bos_metin = u"Bu dönemin kayıtlı planında 12. sınıf öğrencisi yok. Önce olağan planı kaydedin."_s;
    tablo_ = new Tablo(
        {
            {.baslik = u"Tek ders"_s,
             .deger = [](const Satir&) { return QVariant(); },
             .genislik = 80,
             .onay = [aday](const Satir& s) { return aday(s).secili_mi; }},
            {u"Okul no"_s, [aday](const Satir& s) { return QVariant(aday(s).okul_no); }, 90},
            {u"Adı Soyadı"_s, [aday](const Satir& s) { return QVariant(aday(s).ad_soyad); }, 240},
            {u"Şube"_s, [aday](const Satir& s) { return QVariant(aday(s).sube); }, 80},
            {.baslik = u"Ders"_s,
             .deger =
                 [aday](const Satir& s) { return QVariant(u"%1. sınıf %2"_s.arg(aday(s).duzey).arg(aday(s).ders)); },
             .uzat = true},
        },
        secenekler, this);
    tablo_->aramaya_bagla(arama);
    duzen->addWidget(tablo_, 1);
    // The check signal hands over the state to store, whereas a double click has none and asks for
    // the opposite of the row's present state.
    connect(tablo_, &Tablo::onay_degisti, this, [this, aday](const Satir& s, int, bool durum) { sec(aday(s), durum); });
    connect(tablo_, &Tablo::cift_tiklandi, this, [this, aday](const Satir& s) { sec(aday(s), !aday(s).secili_mi); });
    duzen->addLayout(yatay({0, dugme(u"Kapat"_s, u"ana"_s, {}, {}, [this] { accept(); })}));
    yenile();
}

// Reads the candidates from the database again, so rows and counter both show what is stored. The
// counter counts selected rows in the full list, regardless of any search typed above the table.
void TekDersPenceresi::yenile()
{
    const QList<hizmet::TekDersAdayi> adaylar = hizmet::tek_ders_adaylari(vt, pencere_kodu_);
    tablo_->yukle(satirlar(adaylar));
    const auto secili = std::count_if(adaylar.begin(), adaylar.end(), [](const auto& a) { return a.secili_mi; });
    sayac_->setText(u"%1 öğrenci seçili"_s.arg(secili));
}

// Selecting sends the record id and deselecting sends nullopt. The call names the student and
// carries at most one record, so choosing a course is a statement about the student, not about a
// row.
void TekDersPenceresi::sec(const hizmet::TekDersAdayi& aday, bool secili)
{
    try {
        hizmet::tek_ders_sec(vt, pencere_kodu_, aday.ogrenci_id,
                             secili ? std::optional<qint64>(aday.sorumluluk_kaydi_id) : std::nullopt);
    } catch (const hizmet::HizmetHatasi& h) {
        hata(u"Seçim kaydedilemedi"_s, h);
    }
    // Runs after a failure too, which puts a ticked box back to the stored state. The reload
    // replaces the table's rows, and aday may refer into one of them, so it must not be read after
    // this call.
    yenile();
}

// Returns the day counts to compare, ascending and without duplicates: a recommendation of 7 gives
// 5, 7, 10, 14, while 10 gives just 5, 10, 14. Uniqueness matters because the preview table uses
// the day count as its row key.
QList<int> gun_secenekleri(int onerilen)
{
    QList<int> secenekler = {5, 10, 14};
    if (!secenekler.contains(onerilen))
        secenekler.append(onerilen);
    std::sort(secenekler.begin(), secenekler.end());
    return secenekler;
}

// The recommendation is computed once and used twice, as the fourth figure and as one of the
// compared day counts, so the recommended value has a row to look up in the table.
YukCozumlemePenceresi::YukCozumlemePenceresi(Uygulama& uyg_, const cekirdek::YukOzeti& ozet, int slot_sayisi)
    : Pencere(uyg_, u"Öğrenci yükü çözümlemesi"_s, QSize(760, 460))
{
    const int onerilen = ozet.onerilen_gun_sayisi(slot_sayisi);
    auto* rakamlar = new QHBoxLayout;
    rakamlar->setSpacing(24);
    const std::pair<int, QString> degerler[] = {
        {static_cast<int>(ozet.ogrenci_yukleri.size()), u"Öğrenci"_s},
        {ozet.cogunluk_yuku(), u"Çoğunluğun sınav yükü"_s},
        {ozet.azami_yuk(), u"En yüklü öğrenci"_s},
        {onerilen, u"Önerilen gün sayısı"_s},
    };
    for (const auto& [deger, baslik] : degerler) {
        auto* sutun = new QVBoxLayout;
        sutun->setSpacing(2);
        sutun->addWidget(etiket(QString::number(deger), u"Deger"_s));
        sutun->addWidget(etiket(baslik, u"Soluk"_s));
        rakamlar->addLayout(sutun);
    }
    rakamlar->addStretch();
    duzen->addLayout(rakamlar);
    // The limit in the sentence is taken from the constant, so the text follows if the constant
    // changes.
    duzen->addWidget(
        soluk(u"Bir öğrenci günde en çok %1 sınava girebilir; ikiyi geçmemesi esastır (ÖDY md.5/1-k). "
              u"Kısa takvimde sığmayan öğrencinin sınırı yükseltilir."_s.arg(cekirdek::GUNLUK_SINAV_TAVANI),
              true));

    const auto onizleme = [](const Satir& s) -> const cekirdek::SinirOnizlemesi& {
        return kayit<cekirdek::SinirOnizlemesi>(s);
    };
    TabloSecenekleri secenekler;
    secenekler.islevler.anahtar = [onizleme](const Satir& s) { return QVariant(onizleme(s).gun_sayisi); };
    // Day counts that cannot be carried out stay listed and are marked by the background, which
    // lets the user see where the calendar becomes too short.
    secenekler.islevler.zemin = [onizleme](const Satir& s) {
        return onizleme(s).uygulanabilir_mi() ? QString() : RENK[u"engel_zemin"];
    };
    tablo_ = new Tablo(
        {
            {u"Gün sayısı"_s, [onizleme](const Satir& s) { return QVariant(onizleme(s).gun_sayisi); }, 100, u"sag"_s},
            {u"Sınırı yükselen"_s,
             [onizleme](const Satir& s) { return QVariant(onizleme(s).etkilenen_ogrenci_sayisi()); }, 130, u"sag"_s},
            {u"En yüksek sınır"_s,
             [onizleme](const Satir& s) {
                 // A limit of 0 means there is no number to show and becomes a dash; a limit of 3
                 // is shown as 3.
                 const int sinir = onizleme(s).en_yuksek_sinir();
                 return QVariant(sinir > 0 ? QString::number(sinir) : u"—"_s);
             },
             130, u"sag"_s},
            {.baslik = u"Sonuç"_s,
             .deger = [onizleme](const Satir& s) { return QVariant(onizleme(s).ozet()); },
             .uzat = true},
        },
        secenekler, this);
    // Uses the same slot_sayisi as the recommendation above; with different values the figures and
    // the rows would contradict each other.
    tablo_->yukle(satirlar(cekirdek::sinir_onizlemesi(ozet, gun_secenekleri(onerilen), slot_sayisi)));
    duzen->addWidget(tablo_, 1);
    duzen->addLayout(yatay({0, dugme(u"Kapat"_s, u"ana"_s, {}, {}, [this] { accept(); })}));
}

} // namespace arayuz
