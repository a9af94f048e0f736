// The handover of exam papers after each session (TS-01 to TS-03) and its chart.
#include "veri/hizmet/evrak_sorgulari.h"

#include "veri/hizmet/ortak.h"

using namespace Qt::StringLiterals;
using veri::Baglanti;
using veri::Veritabani;

namespace hizmet {

// Falling back to the key gives a recorded kind that has left EVRAK_TURLERI a readable cell on the
// chart.
QString TeslimSatiri::evrak_adi() const
{
    const auto bulunan = EVRAK_ADLARI.find(evrak_turu);
    return bulunan == EVRAK_ADLARI.end() ? evrak_turu : bulunan->second;
}

// A given set replaces the row's holidays and is not added to them, so passing an empty set means
// no holidays at all. For an exam on Tuesday the papers are due on Wednesday, or on Thursday when
// Wednesday is a holiday.
QDate TeslimSatiri::son_gun(const std::optional<cekirdek::Tatiller>& diger_tatiller) const
{
    return cekirdek::is_gunu_ekle(tarih, TESLIM_SURESI_IS_GUNU, diger_tatiller.value_or(tatiller));
}

// The comparison is strict: papers due on the 10th are not late on the 10th, only from the 11th
// on. The deadline is worked out with the row's own holidays.
bool TeslimSatiri::gecikti_mi(const std::optional<QDate>& bugun) const
{
    // Papers handed over after the deadline count as handed over: lateness is only for what
    // is still outstanding.
    return !teslim_edildi_mi() && bugun.value_or(ic::bugun()) > son_gun();
}

QString TeslimSatiri::durum(const std::optional<QDate>& bugun) const
{
    if (teslim_edildi_mi())
        return u"teslim alındı"_s;
    return gecikti_mi(bugun) ? u"gecikti"_s : u"bekleniyor"_s;
}

namespace {

// The recorded handover of one (session, kind) pair, with the names it shows.
struct TeslimKaydi {
    // Absent means that no count was entered, which is different from a count of zero.
    std::optional<int> adet{};
    // Left empty in a default record, and teslim_edildi_mi reads empty as not handed over;
    // teslim_cizelgesi builds its outstanding rows this way.
    QString teslim_at{};
    QString teslim_eden{};
    QString teslim_alan{};
    QString aciklama{};
};

// Session id to its live records, by kind key in ascending order.
std::map<qint64, std::map<QString, TeslimKaydi>> teslim_kayitlari(Baglanti& b, qint64 plan_id)
{
    std::map<qint64, std::map<QString, TeslimKaydi>> kayitlar;
    // The LEFT JOINs keep a handover whose giver or receiver is not found in v_personel; that name
    // is then empty, but the papers still count as handed over.
    for (const veri::Satir& s :
         b.satirlar(u"SELECT t.oturum_id, t.evrak_turu, t.adet, t.teslim_at, t.aciklama, "
                    u"coalesce(e.ad, '') AS teslim_eden, coalesce(a.ad, '') AS teslim_alan FROM v_evrak_teslim t "
                    u"JOIN v_oturum o ON o.id = t.oturum_id LEFT JOIN v_personel e ON e.id = t.teslim_eden_personel_id "
                    u"LEFT JOIN v_personel a ON a.id = t.teslim_alan_personel_id WHERE o.plan_id = ?"_s,
                    {plan_id})) {
        const auto adet = s.secimli_tamsayi(u"adet");
        kayitlar[s.tamsayi(u"oturum_id")][s.metin(u"evrak_turu")] = {
            adet ? std::optional<int>(static_cast<int>(*adet)) : std::nullopt, s.metin(u"teslim_at"),
            s.metin(u"teslim_eden"), s.metin(u"teslim_alan"), s.metin(u"aciklama")};
    }
    return kayitlar;
}

// The expected kinds first, in their order, then any other recorded kind by key.
QStringList cizelge_turleri(const std::map<QString, TeslimKaydi>& kayitlar)
{
    // With records for diger and yoklama_listesi the result is sinav_kagitlari, komisyon_tutanagi,
    // yoklama_listesi, diger: a recorded kind that is expected anyway is not listed twice.
    QStringList turler = BEKLENEN_EVRAK;
    for (const auto& [tur, kayit] : kayitlar) {
        if (!turler.contains(tur))
            turler.append(tur);
    }
    return turler;
}

// Checks what can be judged from the input alone, before any connection is used. The test that
// both people are present must come first, because the comparison after it and the insert in
// teslim_kaydet dereference both ids.
void teslimi_denetle(const QString& evrak_turu, const TeslimGirdisi& girdi)
{
    if (!EVRAK_ADLARI.contains(evrak_turu))
        throw HizmetHatasi(u"Geçersiz evrak türü."_s);
    if (!girdi.teslim_eden || !girdi.teslim_alan)
        throw HizmetHatasi(u"Teslim eden ve teslim alan görevli seçilmelidir."_s);
    if (*girdi.teslim_eden == *girdi.teslim_alan)
        throw HizmetHatasi(u"Evrakı teslim eden ile teslim alan aynı kişi olamaz (TS-03)."_s);
    if (girdi.adet && *girdi.adet < 0)
        throw HizmetHatasi(u"Adet negatif olamaz."_s);
}

// Papers come back from an exam that has been held: a handover dated before it is a typing
// slip (or a session moved later) and would make the chart claim papers that cannot exist yet.
void sinavdan_once_degil(const veri::Satir& oturum, const QDate& teslim_gunu)
{
    // The exam day itself is accepted. The row passed in must carry tarih, duzey_kumesi, ders and
    // oturum_turu, as the query in teslim_kaydet selects them.
    const QDate sinav_gunu = oturum.tarih(u"tarih");
    if (teslim_gunu >= sinav_gunu)
        return;
    const QString etiket = ic::oturum_etiketi(oturum.metin(u"duzey_kumesi"), oturum.metin(u"ders"),
                                              cekirdek::metinden<cekirdek::OturumTuru>(oturum.metin(u"oturum_turu")));
    // All three values go into one arg call, which replaces the markers in a single pass, so a
    // percent sign in a course name cannot be taken for a marker.
    throw HizmetHatasi(u"Sınav evrakı sınav yapılmadan teslim alınamaz: %1 sınavı %2 tarihinde, seçilen teslim "
                       u"tarihi %3. Teslim tarihini sınav günü ya da sonrası olarak seçin."_s.arg(
                           etiket, cekirdek::tarih_yaz(sinav_gunu), cekirdek::tarih_yaz(teslim_gunu)));
}

} // namespace

// Builds a row for each expected paper whether or not it was recorded, so a session without
// records still gives three outstanding rows. The holidays are fetched once, before the read
// block, and copied into each row so that it can work out its own deadline.
QList<TeslimSatiri> teslim_cizelgesi(const Veritabani& vt, qint64 plan_id)
{
    const cekirdek::Tatiller tatiller = tatilleri_getir(vt);
    return vt.oku([&](Baglanti& b) {
        auto kayitlar = teslim_kayitlari(b, plan_id);
        QList<TeslimSatiri> satirlar;
        for (const ic::OturumKaydi& o : ic::plan_oturum_kayitlari(b, plan_id)) {
            // Indexing creates an empty map for a session without records, which is why `kayitlar`
            // is not const. The reference stays valid because std::map does not move its elements.
            const auto& oturumunkiler = kayitlar[o.id];
            for (const QString& tur : cizelge_turleri(oturumunkiler)) {
                const auto bulunan = oturumunkiler.find(tur);
                // An expected kind without a record becomes a default TeslimKaydi, that is, a row
                // with no count, names or handover date.
                const TeslimKaydi k = bulunan == oturumunkiler.end() ? TeslimKaydi{} : bulunan->second;
                satirlar.append({o.id, o.etiket, o.tarih, tur, k.adet, k.teslim_at, k.teslim_eden, k.teslim_alan,
                                 k.aciklama, tatiller});
            }
        }
        return satirlar;
    });
}

// The order matters: input checks, then the session lookup, then the date check, and only then the
// write. Each failure throws HizmetHatasi before anything is stored.
void teslim_kaydet(const Veritabani& vt, qint64 oturum_id, const QString& evrak_turu, const TeslimGirdisi& girdi)
{
    teslimi_denetle(evrak_turu, girdi);
    // Resolved once, so the day that is checked against the exam is the same day that is stored.
    const QDate teslim_gunu = girdi.tarih.value_or(ic::bugun());
    vt.baglan([&](Baglanti& b) {
        const auto oturum = b.satir(u"SELECT o.tarih, o.duzey_kumesi, o.oturum_turu, d.ad AS ders FROM v_oturum o "
                                    u"JOIN ders d ON d.id = o.ders_id WHERE o.id = ?"_s,
                                    {oturum_id});
        if (!oturum)
            throw HizmetHatasi(u"Oturum bulunamadı."_s);
        sinavdan_once_degil(*oturum, teslim_gunu);
        // An undone record of the pair is revived, so a pair never has two rows.
        b.calistir(u"INSERT INTO evrak_teslim (oturum_id, evrak_turu, adet, teslim_eden_personel_id, "
                   u"teslim_alan_personel_id, teslim_at, aciklama) VALUES (?, ?, ?, ?, ?, ?, ?) "
                   u"ON CONFLICT (oturum_id, evrak_turu) DO UPDATE SET adet = excluded.adet, "
                   u"teslim_eden_personel_id = excluded.teslim_eden_personel_id, "
                   u"teslim_alan_personel_id = excluded.teslim_alan_personel_id, teslim_at = excluded.teslim_at, "
                   u"aciklama = excluded.aciklama, silindi_mi = 0"_s,
                   {oturum_id, evrak_turu, girdi.adet, *girdi.teslim_eden, *girdi.teslim_alan, teslim_gunu,
                    girdi.aciklama.trimmed()});
        // The entry carries the session id rather than the id of the handover row; together with
        // the paper kind it identifies the pair.
        Veritabani::denetim_yaz(b, u"evrak_teslim"_s, oturum_id, u"teslim_alindi"_s, evrak_turu);
    });
}

// Only marks the row as deleted. The row stays in place, so a later teslim_kaydet for the same
// pair meets it as a conflict and clears the mark.
void teslim_geri_al(const Veritabani& vt, qint64 oturum_id, const QString& evrak_turu)
{
    vt.baglan([&](Baglanti& b) {
        b.calistir(u"UPDATE evrak_teslim SET silindi_mi = 1 WHERE oturum_id = ? AND evrak_turu = ?"_s,
                   {oturum_id, evrak_turu});
        Veritabani::denetim_yaz(b, u"evrak_teslim"_s, oturum_id, u"teslim_geri_alindi"_s, evrak_turu);
    });
}

TeslimOzeti teslim_ozeti(const Veritabani& vt, qint64 plan_id, const std::optional<QDate>& gun)
{
    // Fixed before the loop, so that all rows are judged by the same day even if midnight passes
    // meanwhile.
    const QDate bugun = gun.value_or(ic::bugun());
    TeslimOzeti ozet;
    // Each row falls into exactly one of the three groups, so toplam equals teslim + gecikti +
    // bekliyor. One session with one of its three papers handed over, before the deadline, gives
    // 3, 1, 0 and 2.
    for (const TeslimSatiri& s : teslim_cizelgesi(vt, plan_id)) {
        ++ozet.toplam;
        if (s.teslim_edildi_mi())
            ++ozet.teslim;
        else
            ++(s.gecikti_mi(bugun) ? ozet.gecikti : ozet.bekliyor);
    }
    return ozet;
}

} // namespace hizmet
