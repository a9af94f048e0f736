// Saving, loading, finalising and deleting stored plans, with the stored parameter document.

#include "cekirdek/kurallar.h"
#include "veri/hizmet/ortak.h"
#include "veri/hizmet/plan.h"
#include "veri/hizmet/plan_kayitlari.h"
#include "veri/hizmet/sorumluluk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace Qt::StringLiterals;
using cekirdek::Oturum;
using cekirdek::Plan;
using cekirdek::PlanParametreleri;
using cekirdek::PlanTuru;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

namespace {

// Shared by writing and reading, for slot times in the parameter document and for the session
// column alike; another pattern would make the times already stored unreadable. The two-digit hour
// also lets ORDER BY o.saat sort the text by time: "09:30" comes before "13:00".
const QString SAAT_BICIMI = u"HH:mm"_s;

// JSON as the stored documents are written: ", " and ": " between items, keys sorted (Qt's
// objects keep them sorted), non-ASCII characters written as themselves.
QString json_metni(const QJsonValue& deger)
{
    // Calls itself for array items, object keys and object values, so nested documents keep the
    // same spacing: {"a":1,"b":[2,3]} becomes {"a": 1, "b": [2, 3]}.
    switch (deger.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return u"null"_s;
    case QJsonValue::Bool:
        return deger.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Double:
        // Numbers are written without a decimal part. toInteger gives 0 for a value with a
        // fraction, so a document passed here must hold whole numbers.
        return QString::number(deger.toInteger());
    case QJsonValue::String: {
        // A one-element array gives Qt's escaping of a text; the brackets are cut off.
        const QString metin = QString::fromUtf8(QJsonDocument(QJsonArray{deger}).toJson(QJsonDocument::Compact));
        return metin.mid(1, metin.size() - 2);
    }
    case QJsonValue::Array: {
        QStringList parcalar;
        for (const QJsonValue& oge : deger.toArray())
            parcalar.append(json_metni(oge));
        return u"["_s + parcalar.join(u", "_s) + u"]"_s;
    }
    case QJsonValue::Object: {
        QStringList parcalar;
        const QJsonObject nesne = deger.toObject();
        // Keys go through json_metni as well, so that quotes and control characters in them are
        // escaped the same way as in values.
        for (auto it = nesne.begin(); it != nesne.end(); ++it)
            parcalar.append(json_metni(it.key()) + u": "_s + json_metni(it.value()));
        return u"{"_s + parcalar.join(u", "_s) + u"}"_s;
    }
    }
    return u"null"_s;
}

// Turns the limits into one flat object of key and whole number, such as {"101|A": 3}. Without
// limits the text is "{}", which sinir_belgesini_oku reads back as an empty map.
QString sinir_belgesi(const KisiselSinirlar& sinirlar)
{
    QJsonObject nesne;
    for (const auto& [ogrenci, sinir] : sinirlar)
        nesne.insert(ogrenci, sinir);
    return json_metni(nesne);
}

KisiselSinirlar sinir_belgesini_oku(const QString& belge)
{
    KisiselSinirlar sinirlar;
    // Text that does not parse gives a null document and so an empty object: the plan then loads
    // without personal limits instead of failing.
    const QJsonObject nesne = QJsonDocument::fromJson(belge.toUtf8()).object();
    for (auto it = nesne.begin(); it != nesne.end(); ++it) {
        // Entries of another type are skipped one by one; the remaining limits are still used.
        if (it.value().isDouble())
            sinirlar[it.key()] = it.value().toInt();
    }
    return sinirlar;
}

// Reads a whole number and leaves the fallback to the caller. A missing key, null, a text and a
// fraction give nothing: for 2.5 toInteger returns 0, which differs from 2.5, while 40.0 passes as
// 40.
std::optional<int> tamsayi(const QJsonObject& nesne, const QString& anahtar)
{
    const QJsonValue deger = nesne.value(anahtar);
    if (!deger.isDouble() || deger.toDouble() != static_cast<double>(deger.toInteger()))
        return std::nullopt;
    return static_cast<int>(deger.toInteger());
}

// The stored start times, or nothing when any of them is unreadable.
std::optional<QList<QTime>> saatler(const QJsonValue& deger)
{
    // An empty array is a valid, empty list; a missing key or another type gives nothing. The
    // caller treats the two differently.
    if (!deger.isArray())
        return std::nullopt;
    QList<QTime> liste;
    for (const QJsonValue& oge : deger.toArray()) {
        const QTime saat = QTime::fromString(oge.toString(), SAAT_BICIMI);
        // An item that is not a text becomes an empty string and fails here too. One bad item
        // rejects the whole list, so a plan is not loaded with some of its slots silently missing.
        if (!saat.isValid())
            return std::nullopt;
        liste.append(saat);
    }
    return liste;
}

// ---- saving -------------------------------------------------------------------------------

// Look-ups over the live rows that a save needs.
struct KayitSozlukleri {
    // Keyed by school number and section joined with "|", the form in which a session lists its
    // students.
    QHash<QString, qint64> ogrenciler;
    QHash<QString, qint64> dersler;
    /// Every live hall, active or not.
    QHash<int, int> kapasiteler;
    /// Every hall and person the file knows, removed ones too: a plan may still name them.
    QSet<int> bilinen_salonlar;
    // Value: whether the person's title counts as a manager's. A missing key means an unknown
    // person, so look-ups must tell "absent" from "false".
    QHash<int, bool> yoneticiler;
};

// Reads everything once per save, so that writing the sessions needs no query per student or duty.
// Students and courses come from the v_ views; halls and staff come from the tables themselves,
// because removed ones must still be recognised.
KayitSozlukleri sozlukleri_oku(Baglanti& b)
{
    KayitSozlukleri s;
    for (const veri::Satir& r : b.satirlar(u"SELECT id, okul_no || '|' || sube AS anahtar FROM v_ogrenci"_s))
        s.ogrenciler.insert(r.metin(u"anahtar"), r.tamsayi(u"id"));
    for (const veri::Satir& r : b.satirlar(u"SELECT id, ad FROM v_ders"_s))
        s.dersler.insert(r.metin(u"ad"), r.tamsayi(u"id"));
    for (const veri::Satir& r : b.satirlar(u"SELECT id, kapasite, silindi_mi FROM salon"_s)) {
        const int kimlik = static_cast<int>(r.tamsayi(u"id"));
        s.bilinen_salonlar.insert(kimlik);
        // A removed hall is known but gets no capacity, so ogrenci_salonlari later counts it as
        // having no seats.
        if (!r.bayrak(u"silindi_mi"))
            s.kapasiteler.insert(kimlik, static_cast<int>(r.tamsayi(u"kapasite")));
    }
    for (const veri::Satir& r : b.satirlar(u"SELECT id, unvan FROM personel"_s))
        s.yoneticiler.insert(static_cast<int>(r.tamsayi(u"id")), cekirdek::yonetici_mi(r.metin(u"unvan")));
    return s;
}

// The hall of each student in session order: the halls' shares filled one block after another.
QList<std::optional<int>> ogrenci_salonlari(const Oturum& oturum, const KayitSozlukleri& s)
{
    QList<std::optional<int>> salonlar;
    // A session without halls still gets one entry per student, each empty, so that the caller can
    // index the list by student position.
    if (oturum.salon_kimlikleri.isEmpty()) {
        salonlar.resize(oturum.ogrenci_sayisi());
        return salonlar;
    }
    QList<int> kapasiteler;
    // A hall missing from the capacities counts as 0 but keeps its place in the list: the shares
    // are matched to the halls by index below.
    for (const int salon : oturum.salon_kimlikleri)
        kapasiteler.append(s.kapasiteler.value(salon, 0));
    const QList<int> paylar = cekirdek::salonlara_dagit(oturum.ogrenci_sayisi(), kapasiteler);
    // Appends each hall as often as its share says. With shares 20 and 15 for halls 3 and 7,
    // positions 0 to 19 hold 3 and positions 20 to 34 hold 7. The result must be as long as the
    // student list, since oturumu_yaz reads one entry per student.
    for (qsizetype i = 0; i < paylar.size(); ++i)
        salonlar.insert(salonlar.size(), paylar[i], oturum.salon_kimlikleri[i]);
    return salonlar;
}

// Tests the known halls, not the capacities: a plan that names a removed hall can still be saved,
// while an id without a row ends the save with a readable message.
void salon_bilinir_mi(const KayitSozlukleri& s, int salon)
{
    if (!s.bilinen_salonlar.contains(salon))
        throw HizmetHatasi(u"#%1 numaralı salon veritabanında bulunamadı."_s.arg(salon));
}

// Prepared statements of one save, reused for every session.
struct KayitKomutlari {
    // Values are bound by position, so a change to a column list here needs the same change in the
    // matching calistir call of oturumu_yaz.
    veri::Komut oturum;
    veri::Komut salon;
    veri::Komut ogrenci;
    veri::Komut gorev;

    explicit KayitKomutlari(Baglanti& b)
        : oturum(b.hazirla(u"INSERT INTO oturum (plan_id, anahtar, ders_id, duzey_kumesi, oturum_turu, "
                           u"birim_anahtari, tarih, saat, sure, hafta_sonu_gerekcesi, kilitli_mi) "
                           u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s)),
          salon(b.hazirla(u"INSERT INTO oturum_salon (oturum_id, salon_id, sira) VALUES (?, ?, ?)"_s)),
          ogrenci(b.hazirla(u"INSERT INTO oturum_ogrenci (oturum_id, ogrenci_id, salon_id, sira) "
                            u"VALUES (?, ?, ?, ?)"_s)),
          gorev(b.hazirla(u"INSERT INTO gorevlendirme (oturum_id, personel_id, rol, ucretlendirilebilir_mi, "
                          u"gerekce, kilitli_mi, salon_id) VALUES (?, ?, ?, ?, ?, ?, ?)"_s))
    {
    }
};

// Levels joined by commas without spaces, so 9 and 10 give "9,10". duzeyleri_coz reads this form
// back, and the single-course query searches the stored text for a level between commas, where an
// added space would hide a match.
QString duzey_metni(const QList<int>& duzeyler)
{
    QStringList parcalar;
    for (const int duzey : duzeyler)
        parcalar.append(QString::number(duzey));
    return parcalar.join(u',');
}

// Writes one session with its halls, students and duties. The session row goes first because the
// other rows carry its id. Names and keys are resolved through the look-ups, and the first one
// that is not found throws and stops the save.
void oturumu_yaz(Baglanti& b, KayitKomutlari& k, const KayitSozlukleri& s, qint64 plan_id, const Plan& plan,
                 const Oturum& oturum)
{
    const auto ders = s.dersler.constFind(oturum.ders_adi);
    if (ders == s.dersler.cend())
        throw HizmetHatasi(u"'%1' dersi veritabanında bulunamadı."_s.arg(oturum.ders_adi));
    k.oturum.calistir({plan_id, oturum.anahtar, *ders, duzey_metni(oturum.duzeyler),
                       cekirdek::metne(oturum.oturum_turu), oturum.birim_anahtari, oturum.tarih,
                       oturum.saat.toString(SAAT_BICIMI), oturum.sure_dakika, oturum.hafta_sonu_gerekcesi,
                       oturum.kilitli_mi});
    // Must be read before the next insert: the hall rows below would change the last inserted id.
    const qint64 oturum_id = b.son_eklenen_id();
    for (qsizetype i = 0; i < oturum.salon_kimlikleri.size(); ++i) {
        salon_bilinir_mi(s, oturum.salon_kimlikleri[i]);
        // Positions are stored from 1. Loading sorts by them, which restores the hall order that
        // the students' shares depend on.
        k.salon.calistir({oturum_id, oturum.salon_kimlikleri[i], i + 1});
    }
    const QList<std::optional<int>> salonlar = ogrenci_salonlari(oturum, s);
    for (qsizetype i = 0; i < oturum.ogrenci_anahtarlari.size(); ++i) {
        const QString& anahtar = oturum.ogrenci_anahtarlari[i];
        const auto ogrenci = s.ogrenciler.constFind(anahtar);
        if (ogrenci == s.ogrenciler.cend())
            throw HizmetHatasi(u"'%1' öğrencisi veritabanında bulunamadı."_s.arg(anahtar));
        // The hall is stored as null for a session without halls. The student's position in the
        // session is kept as well, since the hall shares follow that order.
        k.ogrenci.calistir({oturum_id, *ogrenci, salonlar[i], i + 1});
    }
    // Duties are not nested in the session; they are found in the plan by the session's key.
    for (const cekirdek::Gorevlendirme& g : plan.oturum_gorevleri(oturum.anahtar)) {
        const auto yonetici = s.yoneticiler.constFind(g.personel_kimligi);
        if (yonetici == s.yoneticiler.cend())
            throw HizmetHatasi(u"#%1 numaralı personel veritabanında bulunamadı."_s.arg(g.personel_kimligi));
        if (g.salon_kimligi)
            salon_bilinir_mi(s, *g.salon_kimligi);
        // The fourth value is the opposite of the manager flag, so a duty of someone with a
        // manager's title is stored as 0. It is fixed at saving from the title read then;
        // gorevleri_oku does not read it back.
        k.gorev.calistir({oturum_id, g.personel_kimligi, cekirdek::metne(g.rol), !*yonetici, g.gerekce, g.kilitli_mi,
                          g.salon_kimligi});
    }
}

// ---- loading ------------------------------------------------------------------------------

QList<int> duzeyleri_coz(const QString& metin)
{
    // An empty text gives an empty list, because empty parts are skipped; without that it would
    // give one level 0. Spaces around a number are accepted, a part that is no number becomes 0.
    QList<int> duzeyler;
    for (const QString& parca : metin.split(u',', Qt::SkipEmptyParts))
        duzeyler.append(parca.trimmed().toInt());
    return duzeyler;
}

// The plan's live sessions by date, time and course name, with their halls and students.
QList<Oturum> oturumlari_oku(Baglanti& b, qint64 plan_id)
{
    QList<Oturum> oturumlar;
    // Maps a session's row id to its index in the list, so that the two later queries can add
    // halls and students to the right session. Indexes stay valid while the list grows, unlike
    // references to its items.
    QHash<qint64, qsizetype> sira;
    // Course data is joined from ders and not from v_ders, so a course that the view leaves out
    // does not drop its session from the plan.
    for (const veri::Satir& s : b.satirlar(
             u"SELECT o.id, o.anahtar, d.ad, d.brans, d.esdeger_branslar, o.duzey_kumesi, o.oturum_turu, o.tarih, "
             u"o.saat, o.sure, o.birim_anahtari, o.hafta_sonu_gerekcesi, o.kilitli_mi FROM v_oturum o "
             u"JOIN ders d ON d.id = o.ders_id WHERE o.plan_id = ? ORDER BY o.tarih, o.saat, d.ad"_s,
             {plan_id})) {
        sira.insert(s.tamsayi(u"id"), oturumlar.size());
        Oturum o;
        o.anahtar = s.metin(u"anahtar");
        o.ders_adi = s.metin(u"ad");
        o.duzeyler = duzeyleri_coz(s.metin(u"duzey_kumesi"));
        o.oturum_turu = cekirdek::metinden<cekirdek::OturumTuru>(s.metin(u"oturum_turu"));
        o.tarih = s.tarih(u"tarih");
        o.saat = QTime::fromString(s.metin(u"saat"), SAAT_BICIMI);
        o.sure_dakika = static_cast<int>(s.tamsayi(u"sure"));
        o.alan_bransi = s.metin(u"brans").trimmed();
        o.esdeger_branslar = ic::esdeger_branslar(s.secimli_metin(u"esdeger_branslar"));
        o.birim_anahtari = s.metin(u"birim_anahtari");
        o.hafta_sonu_gerekcesi = s.metin(u"hafta_sonu_gerekcesi");
        o.kilitli_mi = s.bayrak(u"kilitli_mi");
        oturumlar.append(o);
    }
    // Has to select the same sessions as the query above: an id missing from sira would look up as
    // 0 and add its hall to the first session.
    for (const veri::Satir& s :
         b.satirlar(u"SELECT os.oturum_id, os.salon_id FROM oturum_salon os JOIN v_oturum o ON o.id = os.oturum_id "
                    u"WHERE o.plan_id = ? ORDER BY os.oturum_id, os.sira"_s,
                    {plan_id}))
        oturumlar[sira.value(s.tamsayi(u"oturum_id"))].salon_kimlikleri.append(
            static_cast<int>(s.tamsayi(u"salon_id")));
    // The student key is built from the current student row, in the form the save looks up, so a
    // changed section shows in a loaded plan. The hall stored per student is not read here; a
    // later save works it out again.
    for (const veri::Satir& s : b.satirlar(u"SELECT oo.oturum_id, og.okul_no || '|' || og.sube AS anahtar "
                                           u"FROM oturum_ogrenci oo JOIN v_oturum o ON o.id = oo.oturum_id "
                                           u"JOIN ogrenci og ON og.id = oo.ogrenci_id "
                                           u"WHERE o.plan_id = ? ORDER BY oo.oturum_id, oo.sira"_s,
                                           {plan_id}))
        oturumlar[sira.value(s.tamsayi(u"oturum_id"))].ogrenci_anahtarlari.append(s.metin(u"anahtar"));
    return oturumlar;
}

// Each duty is tied to its session by the session's key, as in the plan in memory, not by row id.
// Sorting by id gives the duties in the order they were inserted; a duty without a hall keeps an
// empty one.
QList<cekirdek::Gorevlendirme> gorevleri_oku(Baglanti& b, qint64 plan_id)
{
    QList<cekirdek::Gorevlendirme> gorevler;
    for (const veri::Satir& s : b.satirlar(
             u"SELECT o.anahtar, g.personel_id, g.rol, g.gerekce, g.kilitli_mi, g.salon_id FROM v_gorevlendirme g "
             u"JOIN v_oturum o ON o.id = g.oturum_id WHERE o.plan_id = ? ORDER BY g.id"_s,
             {plan_id})) {
        const std::optional<qint64> salon = s.secimli_tamsayi(u"salon_id");
        gorevler.append({s.metin(u"anahtar"), static_cast<int>(s.tamsayi(u"personel_id")),
                         cekirdek::metinden<cekirdek::GorevRolu>(s.metin(u"rol")), s.metin(u"gerekce"),
                         s.bayrak(u"kilitli_mi"), salon ? std::optional<int>(static_cast<int>(*salon)) : std::nullopt});
    }
    return gorevler;
}

QString engel_iletisi(const QList<cekirdek::Ihlal>& engeller)
{
    // The dialog shows the first few; the plan page lists them all.
    constexpr qsizetype GOSTERILEN = 5;
    QString ileti = u"Engelli plan kesinleştirilemez:"_s;
    // first() needs a count no larger than the list, hence the minimum: 7 violations give 5 lines,
    // 3 give 3.
    for (const cekirdek::Ihlal& ihlal : engeller.first(std::min(engeller.size(), GOSTERILEN)))
        ileti += u"\n• %1 %2"_s.arg(ihlal.kural_kimligi, ihlal.aciklama);
    return ileti;
}

/// Whether the id names a plan that is neither deleted nor replaced by a later save.
bool canli_mi(Baglanti& b, qint64 plan_id)
{
    return !b.tek_deger(u"SELECT 1 FROM v_plan WHERE id = ?"_s, {plan_id}).bos_mu();
}

} // namespace

QString parametre_belgesi(const PlanParametreleri& p)
{
    QJsonArray saatler;
    for (const QTime& saat : p.slot_saatleri)
        saatler.append(saat.toString(SAAT_BICIMI));
    // The keys must match those in parametre_belgesini_oku, which replaces a missing one by a
    // default without complaint. An unset target day count is written as null and is read back as
    // unset.
    QJsonObject nesne{
        {u"hafta_sonu_kullan"_s, p.hafta_sonu_kullan},
        {u"hedef_gun_sayisi"_s, p.hedef_gun_sayisi ? QJsonValue(*p.hedef_gun_sayisi) : QJsonValue()},
        {u"iki_asamali_sayim"_s, cekirdek::metne(p.iki_asamali_sayim)},
        {u"ogrenci_gunluk_sinav_siniri"_s, p.ogrenci_gunluk_sinav_siniri},
        {u"oturum_suresi_dakika"_s, p.oturum_suresi_dakika},
        {u"pencere_kodu"_s, p.pencere_kodu},
        {u"plan_turu"_s, cekirdek::metne(p.plan_turu)},
        {u"slot_saatleri"_s, saatler},
        {u"uygulama_suresi_dakika"_s, p.uygulama_suresi_dakika},
    };
    return json_metni(nesne);
}

// Rebuilds the parameters from a stored document and does not fail on missing or unreadable parts:
// each field has its own fallback. The kind comes from the caller, who has it from the plan's own
// column; the one in the document is not used.
PlanParametreleri parametre_belgesini_oku(const QString& belge, const QString& pencere_kodu, PlanTuru tur)
{
    const QJsonObject nesne = QJsonDocument::fromJson(belge.toUtf8()).object();
    PlanParametreleri p;
    p.plan_turu = tur;
    // The argument counts only when the document has no text under this key.
    p.pencere_kodu = nesne.value(u"pencere_kodu"_s).toString(pencere_kodu);
    p.hafta_sonu_kullan = nesne.value(u"hafta_sonu_kullan"_s).toBool(false);
    p.hedef_gun_sayisi = tamsayi(nesne, u"hedef_gun_sayisi"_s);
    if (nesne.value(u"iki_asamali_sayim"_s).toString() == cekirdek::metne(cekirdek::IkiAsamaliSayim::AYRI))
        p.iki_asamali_sayim = cekirdek::IkiAsamaliSayim::AYRI;
    p.ogrenci_gunluk_sinav_siniri = tamsayi(nesne, u"ogrenci_gunluk_sinav_siniri"_s).value_or(2);
    p.oturum_suresi_dakika = tamsayi(nesne, u"oturum_suresi_dakika"_s).value_or(40);
    // Read after the session length because that is its fallback: a document with a length of 60
    // and no practical length gives 60 for both, one with neither gives 40 for both.
    p.uygulama_suresi_dakika = tamsayi(nesne, u"uygulama_suresi_dakika"_s).value_or(p.oturum_suresi_dakika);
    // An unreadable list leaves the default slots in place, while a readable empty list replaces
    // them.
    if (const auto liste = saatler(nesne.value(u"slot_saatleri"_s)))
        p.slot_saatleri = *liste;
    return p;
}

// Applies the same title rule as sozlukleri_oku to a single person, but reads the title through
// v_personel instead of the table.
bool ic::yonetici_mi(Baglanti& b, int personel_kimligi)
{
    return cekirdek::yonetici_mi(
        b.tek_deger(u"SELECT unvan FROM v_personel WHERE id = ?"_s, {personel_kimligi}).metin());
}

qint64 plan_kaydet(const Veritabani& vt, const cekirdek::PlanlamaSonucu& sonuc, std::optional<qint64> kaynak)
{
    const Plan& plan = sonuc.plan;
    const PlanTuru tur = plan.parametreler.plan_turu;
    const QString& pencere_kodu = plan.parametreler.pencere_kodu;
    return vt.baglan([&](Baglanti& b) {
        ic::kesin_plan_engeli(b, pencere_kodu, tur);
        // The plan this save is based on must still be live; otherwise an edit of an outdated plan
        // would replace the newer one. The check has to come before the update below, which may
        // mark that very plan as deleted.
        if (kaynak && !canli_mi(b, *kaynak))
            throw PlanBulunamadi();
        const QString yil = ic::ogretim_yili(b);
        const KayitSozlukleri sozlukler = sozlukleri_oku(b);
        // Retires the earlier drafts of the same window, kind and school year; final plans do not
        // match. It runs before the insert, so the new plan cannot be caught by it.
        b.calistir(u"UPDATE plan SET silindi_mi = 1 WHERE silindi_mi = 0 AND durum = 'taslak' AND pencere_kodu = ? "
                   u"AND tur = ? AND ogretim_yili = ?"_s,
                   {pencere_kodu, cekirdek::metne(tur), yil});
        // durum is not given, so the new row takes the table's default.
        b.calistir(u"INSERT INTO plan (pencere_kodu, parametreler_json, kisisel_sinirlar_json, ogretim_yili, "
                   u"uretildi_at, tur) VALUES (?, ?, ?, ?, ?, ?)"_s,
                   {pencere_kodu, parametre_belgesi(plan.parametreler), sinir_belgesi(sonuc.yukseltilen_sinirlar), yil,
                    veri::simdi(), cekirdek::metne(tur)});
        const qint64 plan_id = b.son_eklenen_id();
        KayitKomutlari komutlar(b);
        for (const Oturum& oturum : plan.oturumlar)
            oturumu_yaz(b, komutlar, sozlukler, plan_id, plan, oturum);
        Veritabani::denetim_yaz(b, u"plan"_s, plan_id, u"kaydedildi"_s, u"%1 oturum"_s.arg(plan.oturumlar.size()));
        return plan_id;
    });
}

std::pair<Plan, PlanBilgisi> plan_yukle(const Veritabani& vt, qint64 plan_id)
{
    // The plan row, sessions and duties are read within one call. A plan that is deleted or
    // replaced has no row in v_plan and counts as not found.
    return vt.oku([&](Baglanti& b) {
        const auto satir = b.satir(u"SELECT pencere_kodu, parametreler_json, durum, mudur_onay_no, "
                                   u"kisisel_sinirlar_json, tur FROM v_plan WHERE id = ?"_s,
                                   {plan_id});
        if (!satir)
            throw PlanBulunamadi();
        Plan plan;
        plan.parametreler = parametre_belgesini_oku(satir->metin(u"parametreler_json"), satir->metin(u"pencere_kodu"),
                                                    cekirdek::metinden<PlanTuru>(satir->metin(u"tur")));
        plan.oturumlar = oturumlari_oku(b, plan_id);
        plan.gorevlendirmeler = gorevleri_oku(b, plan_id);
        const PlanBilgisi bilgi{plan_id, satir->metin(u"durum") == u"kesin"_s, satir->metin(u"mudur_onay_no"),
                                sinir_belgesini_oku(satir->metin(u"kisisel_sinirlar_json"))};
        return std::make_pair(plan, bilgi);
    });
}

QString kesinlestirme_onay_no(const QString& onay_no)
{
    // The trimmed number is what gets stored, so " 42 " becomes "42" and a number of spaces alone
    // is refused.
    const QString onay = onay_no.trimmed();
    if (onay.isEmpty())
        throw HizmetHatasi(u"Planı kesinleştirmek için müdür onay numarası zorunludur (SP-05)."_s);
    return onay;
}

// Finalises in two steps: load and check the plan, then write on condition that it is still a
// draft. The approval number is tested first, before the database is read.
void plan_kesinlestir(const Veritabani& vt, qint64 plan_id, const QString& onay_no)
{
    const QString onay = kesinlestirme_onay_no(onay_no);
    const auto [plan, bilgi] = plan_yukle(vt, plan_id);
    if (bilgi.kesin_mi)
        throw HizmetHatasi(u"Bu plan zaten kesinleşmiştir."_s);
    // Validates against the personal limits stored with the plan, the ones it was saved with. A
    // single blocking violation is enough to refuse.
    const QList<cekirdek::Ihlal> engeller = cekirdek::engelleri_ayikla(plani_dogrula(vt, plan, bilgi.kisisel_sinirlar));
    if (!engeller.isEmpty())
        throw HizmetHatasi(engel_iletisi(engeller));
    vt.baglan([&](Baglanti& b) {
        // Between the check and this write another window may have deleted, replaced or
        // finalised the plan: only a live draft becomes final.
        if (b.calistir(u"UPDATE plan SET durum = 'kesin', mudur_onay_no = ?, kesinlesti_at = ? "
                       u"WHERE id = ? AND durum = 'taslak' AND silindi_mi = 0"_s,
                       {onay, veri::simdi(), plan_id}) == 0) {
            // No row was changed, so this tells the two causes apart: the plan is gone, or it is
            // still live but no longer a draft.
            if (!canli_mi(b, plan_id))
                throw PlanBulunamadi();
            throw HizmetHatasi(u"Plan kesinleştirilirken değişti; planı yeniden açıp tekrar deneyin."_s);
        }
        // Locks the sessions that were not locked before as well; it runs only once the plan
        // itself has become final.
        b.calistir(u"UPDATE oturum SET kilitli_mi = 1 WHERE plan_id = ?"_s, {plan_id});
        Veritabani::denetim_yaz(b, u"plan"_s, plan_id, u"kesinlestirildi"_s);
    });
}

void plan_sil(const Veritabani& vt, qint64 plan_id)
{
    vt.baglan([&](Baglanti& b) {
        // An empty value means that the view has no such plan, so deleting the same plan twice
        // reports it as not found the second time.
        const veri::Deger durum = b.tek_deger(u"SELECT durum FROM v_plan WHERE id = ?"_s, {plan_id});
        if (durum.bos_mu())
            throw PlanBulunamadi();
        if (durum.metin() == u"kesin"_s)
            throw HizmetHatasi(u"Kesinleşmiş plan silinemez; kayıt denetim izindedir."_s);
        // The rows stay in the tables and are only marked. The sessions are marked along with
        // their plan; hall, student and duty rows are left as they are.
        b.calistir(u"UPDATE plan SET silindi_mi = 1 WHERE id = ?"_s, {plan_id});
        b.calistir(u"UPDATE oturum SET silindi_mi = 1 WHERE plan_id = ?"_s, {plan_id});
        Veritabani::denetim_yaz(b, u"plan"_s, plan_id, u"silindi"_s);
    });
}

} // namespace hizmet
