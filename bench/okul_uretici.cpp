/*
 * Builds a synthetic school in memory from a size and a seed. okul_uret fixes the exam calendar,
 * then passes one Okul and one random generator through the steps for students, staff,
 * unavailability and halls, each filling its own part; planlama_girdisi later repacks the result
 * for the planner. Two tables drive the content: courses with weights and grade ranges, and
 * branches with teacher shares. Because the steps share the generator's state, adding, removing or
 * reordering a single draw changes what is drawn after it for the same seed.
 */
#include "bench/okul_uretici.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;
using namespace cekirdek;

namespace olcum {

namespace {

/// splitmix64: the same numbers on every compiler, unlike the standard distributions.
class Zar {
public:
    explicit Zar(std::uint64_t tohum) : durum_(tohum) {}

    std::uint64_t sonraki()
    {
        // The odd increment wraps modulo 2^64, so the state passes through every 64-bit value
        // before repeating. The shifts and multiplications below only scramble the output and
        // never feed back into the state.
        std::uint64_t z = (durum_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    /// 0 .. n-1
    int sayi(int n) { return static_cast<int>(sonraki() % static_cast<std::uint64_t>(n)); }
    /// lo .. hi
    int aralik(int lo, int hi) { return lo + sayi(hi - lo + 1); }
    // Keeps the top 53 bits and divides by 2^53, which a double holds exactly, so the result is at
    // least 0 and strictly below 1.
    double kesir() { return static_cast<double>(sonraki() >> 11) / 9007199254740992.0; }
    // The strict comparison makes p = 0 never succeed and p = 1 always succeed.
    bool olasilik(double p) { return kesir() < p; }
    /// An index drawn in proportion to the weights.
    int agirlikli(const std::vector<double>& agirliklar)
    {
        const double toplam = std::accumulate(agirliklar.begin(), agirliklar.end(), 0.0);
        // Walks a random point through the weights. With {35, 33, 32} and a draw of 0.5 the point
        // is 50; minus 35 leaves 15, minus 33 gives -18, so index 1 is returned.
        double kalan = kesir() * toplam;
        for (std::size_t i = 0; i < agirliklar.size(); ++i) {
            // A weight of 0 cannot turn the remainder negative, so the loop never picks such an
            // entry; ogrencileri_uret relies on this to rule courses out.
            kalan -= agirliklar[i];
            if (kalan < 0)
                return static_cast<int>(i);
        }
        // Reached when rounding leaves the remainder at 0 or above, or when the weights add up to
        // 0. An empty list would give -1, so callers pass at least one weight.
        return static_cast<int>(agirliklar.size()) - 1;
    }

private:
    std::uint64_t durum_;
};

// One row of DERSLER. The name goes into the records and is also the key in ders_ayarlari, so it
// must be unique; the branch has to be spelled as in BRANSLAR to have teachers.
struct Ders {
    const char16_t* ad;
    const char16_t* brans;
    /// A further accepted branch of a combined course, or empty.
    const char16_t* esdeger;
    bool iki_asamali;
    bool yabanci_dil;
    /// Share of failures, in tenths of a percent of all records.
    double agirlik;
    // First and last grade in which the course can be failed, both included; a student's records
    // come from grades below the current one.
    int ilk_duzey;
    int son_duzey;
};

// Failures concentrate in mathematics and the sciences; the elective tail is long and thin,
// so a small school sees a few dozen course names and a large one about seventy.
const Ders DERSLER[] = {
    {u"Matematik", u"Matematik", u"", false, false, 150, 9, 11},
    {u"Fizik", u"Fizik", u"", false, false, 70, 9, 10},
    {u"Kimya", u"Kimya", u"", false, false, 70, 9, 10},
    {u"Biyoloji", u"Biyoloji", u"", false, false, 50, 9, 10},
    {u"Türk Dili ve Edebiyatı", u"Türk Dili ve Edebiyatı", u"", true, false, 70, 9, 11},
    {u"Birinci Yabancı Dil (İngilizce)", u"İngilizce", u"", true, true, 60, 9, 11},
    {u"İkinci Yabancı Dil (Almanca)", u"Almanca", u"", true, true, 35, 9, 11},
    {u"Tarih", u"Tarih", u"", false, false, 45, 9, 10},
    {u"Coğrafya", u"Coğrafya", u"", false, false, 40, 9, 10},
    {u"Felsefe", u"Felsefe", u"", false, false, 30, 10, 11},
    {u"Din Kültürü ve Ahlak Bilgisi", u"Din Kültürü ve Ahlak Bilgisi", u"", false, false, 18, 9, 11},
    {u"Görsel Sanatlar/Müzik", u"Görsel Sanatlar", u"Müzik", false, false, 10, 9, 11},
    {u"Sağlık Bilgisi ve Trafik Kültürü", u"Biyoloji", u"", false, false, 12, 9, 9},
    {u"Beden Eğitimi ve Spor", u"Beden Eğitimi ve Spor", u"", false, false, 4, 9, 11},
    {u"Seçmeli Matematik", u"Matematik", u"", false, false, 60, 11, 11},
    {u"Seçmeli Fizik", u"Fizik", u"", false, false, 40, 11, 11},
    {u"Seçmeli Kimya", u"Kimya", u"", false, false, 40, 11, 11},
    {u"Seçmeli Biyoloji", u"Biyoloji", u"", false, false, 30, 11, 11},
    {u"Seçmeli Türk Dili ve Edebiyatı", u"Türk Dili ve Edebiyatı", u"", true, false, 20, 11, 11},
    {u"Seçmeli Tarih", u"Tarih", u"", false, false, 12, 11, 11},
    {u"Seçmeli Coğrafya", u"Coğrafya", u"", false, false, 10, 11, 11},
    {u"Seçmeli İngilizce", u"İngilizce", u"", true, true, 9, 11, 11},
    {u"Seçmeli Almanca", u"Almanca", u"", true, true, 6, 11, 11},
    {u"Seçmeli Çağdaş Türk ve Dünya Tarihi", u"Tarih", u"", false, false, 6, 11, 11},
    {u"Seçmeli Psikoloji", u"Felsefe", u"", false, false, 6, 11, 11},
    {u"Seçmeli Sosyoloji", u"Felsefe", u"", false, false, 6, 11, 11},
    {u"Seçmeli Mantık", u"Felsefe", u"", false, false, 5, 11, 11},
    {u"Seçmeli Temel Dini Bilgiler", u"Din Kültürü ve Ahlak Bilgisi", u"", false, false, 4, 9, 11},
    {u"Seçmeli Peygamberimizin Hayatı", u"Din Kültürü ve Ahlak Bilgisi", u"", false, false, 4, 9, 11},
    {u"Seçmeli Kur'an-ı Kerim", u"Din Kültürü ve Ahlak Bilgisi", u"", false, false, 3, 9, 11},
    {u"Seçmeli Bilgi Kuramı", u"Felsefe", u"", false, false, 3, 11, 11},
    {u"Seçmeli Demokrasi ve İnsan Hakları", u"Tarih", u"", false, false, 3, 9, 10},
    {u"Seçmeli Girişimcilik", u"Coğrafya", u"", false, false, 3, 10, 11},
    {u"Seçmeli Astronomi ve Uzay Bilimleri", u"Fizik", u"", false, false, 4, 10, 11},
    {u"Seçmeli Bilgisayar Bilimi", u"Bilişim Teknolojileri", u"", false, false, 6, 9, 11},
    {u"Seçmeli Ekonomi", u"Coğrafya", u"", false, false, 3, 11, 11},
    {u"Seçmeli Sanat Tarihi", u"Görsel Sanatlar", u"Tarih", false, false, 2, 11, 11},
    {u"Seçmeli Diksiyon ve Hitabet", u"Türk Dili ve Edebiyatı", u"", false, false, 2, 9, 10},
    {u"Seçmeli Osmanlı Türkçesi", u"Türk Dili ve Edebiyatı", u"", false, false, 3, 10, 11},
    {u"Seçmeli Türk Kültür ve Medeniyet Tarihi", u"Tarih", u"", false, false, 2, 11, 11},
    {u"Seçmeli Uluslararası İlişkiler", u"Tarih", u"", false, false, 2, 11, 11},
    {u"Seçmeli Proje Hazırlama", u"Türk Dili ve Edebiyatı", u"", false, false, 2, 10, 11},
    {u"Seçmeli Sağlık Bilgisi", u"Biyoloji", u"", false, false, 2, 10, 11},
    {u"Seçmeli Müzik", u"Müzik", u"", false, false, 2, 9, 11},
    {u"Seçmeli Görsel Sanatlar", u"Görsel Sanatlar", u"", false, false, 2, 9, 11},
    {u"Seçmeli Beden Eğitimi ve Spor", u"Beden Eğitimi ve Spor", u"", false, false, 1.5, 9, 11},
    {u"Seçmeli Drama", u"Türk Dili ve Edebiyatı", u"", false, false, 1.5, 9, 10},
    {u"Seçmeli Temel Matematik", u"Matematik", u"", false, false, 8, 11, 11},
    {u"Seçmeli Fen Bilimleri Uygulamaları", u"Fizik", u"", false, false, 2, 9, 10},
    {u"Seçmeli Matematik Uygulamaları", u"Matematik", u"", false, false, 5, 9, 10},
    {u"Seçmeli Bilim Uygulamaları", u"Kimya", u"", false, false, 2, 9, 10},
    {u"Seçmeli Yönetim Bilimi", u"Felsefe", u"", false, false, 1, 11, 11},
    {u"Seçmeli Çevre ve İklim Değişikliği", u"Biyoloji", u"", false, false, 1.5, 9, 10},
    {u"Seçmeli Çağdaş Dünya Coğrafyası", u"Coğrafya", u"", false, false, 2, 11, 11},
    {u"Seçmeli Dil ve Anlatım", u"Türk Dili ve Edebiyatı", u"", true, false, 2, 11, 11},
    {u"Seçmeli Fransızca", u"Almanca", u"", true, true, 1, 11, 11},
    {u"Seçmeli Hukuk ve Adalet", u"Tarih", u"", false, false, 1, 10, 11},
    {u"Seçmeli Medya Okuryazarlığı", u"Bilişim Teknolojileri", u"", false, false, 1, 9, 10},
    {u"Seçmeli Robotik Kodlama", u"Bilişim Teknolojileri", u"", false, false, 1.5, 9, 10},
    {u"Seçmeli Temel Dinî Bilgiler (İslam 2)", u"Din Kültürü ve Ahlak Bilgisi", u"", false, false, 1, 11, 11},
    {u"Seçmeli Akıl ve Zekâ Oyunları", u"Matematik", u"", false, false, 1, 9, 10},
    {u"Seçmeli Genetik Bilimi", u"Biyoloji", u"", false, false, 1, 11, 11},
    {u"Seçmeli Jeoloji", u"Coğrafya", u"", false, false, 0.8, 11, 11},
    {u"Seçmeli Halk Kültürü", u"Türk Dili ve Edebiyatı", u"", false, false, 0.8, 10, 11},
    {u"Seçmeli Mitoloji", u"Tarih", u"", false, false, 0.8, 10, 11},
    {u"Seçmeli Toplum Hizmeti", u"Felsefe", u"", false, false, 0.8, 10, 11},
    {u"Seçmeli Yaşayan Dünya Dinleri", u"Din Kültürü ve Ahlak Bilgisi", u"", false, false, 0.8, 11, 11},
    {u"Seçmeli Sanat ve Tasarım", u"Görsel Sanatlar", u"", false, false, 0.8, 10, 11},
    {u"Seçmeli Müzik Kültürü", u"Müzik", u"", false, false, 0.8, 10, 11},
    {u"Seçmeli Spor Eğitimi", u"Beden Eğitimi ve Spor", u"", false, false, 0.8, 10, 11},
    {u"Seçmeli İstatistik", u"Matematik", u"", false, false, 2, 11, 11},
    {u"Seçmeli Bilim Tarihi", u"Fizik", u"", false, false, 0.8, 11, 11},
};

/// Teachers per branch, as a share of the teaching staff of a general secondary school.
const std::pair<const char16_t*, double> BRANSLAR[] = {
    {u"Matematik", 13},
    {u"Türk Dili ve Edebiyatı", 11},
    {u"İngilizce", 9},
    {u"Fizik", 6},
    {u"Kimya", 6},
    {u"Biyoloji", 6},
    {u"Tarih", 6},
    {u"Coğrafya", 5},
    {u"Felsefe", 4},
    {u"Din Kültürü ve Ahlak Bilgisi", 5},
    {u"Almanca", 3},
    {u"Beden Eğitimi ve Spor", 5},
    {u"Görsel Sanatlar", 2},
    {u"Müzik", 2},
    {u"Bilişim Teknolojileri", 3},
};

// 40 first names and 30 surnames give 1200 combinations, so names repeat in a large school;
// students are told apart by number, staff by id.
const char16_t* const ADLAR[] = {
    u"Ayşe",   u"Fatma", u"Zeynep",  u"Elif",  u"Emine",   u"Hatice", u"Merve",   u"Büşra",  u"İrem",  u"Şule",
    u"Özge",   u"Gül",   u"Derya",   u"Ebru",  u"Sibel",   u"Nur",    u"Ceren",   u"Yağmur", u"Ecrin", u"Zehra",
    u"Mehmet", u"Ahmet", u"Mustafa", u"Ali",   u"Hüseyin", u"Hasan",  u"İbrahim", u"İsmail", u"Osman", u"Yusuf",
    u"Ömer",   u"Murat", u"Emre",    u"Burak", u"Çağrı",   u"Oğuz",   u"Uğur",    u"Serkan", u"Eren",  u"Kerem",
};
const char16_t* const SOYADLAR[] = {
    u"Yılmaz", u"Kaya",  u"Demir", u"Şahin",   u"Çelik", u"Yıldız", u"Yıldırım", u"Öztürk", u"Aydın",  u"Özdemir",
    u"Arslan", u"Doğan", u"Kılıç", u"Aslan",   u"Çetin", u"Kara",   u"Koç",      u"Kurt",   u"Özkan",  u"Şimşek",
    u"Polat",  u"Özer",  u"Güneş", u"Erdoğan", u"Ünal",  u"Işık",   u"Bulut",    u"Keskin", u"Gündüz", u"Ateş",
};

// Takes the length from the array type, so passing a plain pointer fails to compile instead of
// giving a wrong count.
template <typename T, std::size_t N>
constexpr int adet(const T (&)[N])
{
    return static_cast<int>(N);
}

QString s(const char16_t* metin)
{
    // Called without a length, fromUtf16 reads up to the terminating zero, which the literals in
    // the tables have.
    return QString::fromUtf16(metin);
}

QString ad_uret(Zar& zar)
{
    return s(ADLAR[zar.sayi(adet(ADLAR))]) + u' ' + s(SOYADLAR[zar.sayi(adet(SOYADLAR))]);
}

/// Students carry 1 to 6 failed courses; most carry one or two (mean about 2.1).
int basarisiz_ders_sayisi(Zar& zar)
{
    // Index 0 stands for one course, hence the + 1 below. The weights add up to 100 and give a
    // mean of 2.10, the divisor ogrencileri_uret uses to estimate the number of students; change
    // both together.
    static const std::vector<double> dagilim{45, 25, 15, 8, 4, 3};
    return zar.agirlikli(dagilim) + 1;
}

// Adds students one by one until the requested number of records is reached, so the number of
// students is an outcome, not an input. Afterwards it stores settings for every course in the
// table, including those nobody failed.
void ogrencileri_uret(Okul& okul, const OkulBoyutu& boyut, Zar& zar)
{
    // An estimate used only to size the sections: 1200 records / 2.1 gives 571 students.
    const int ogrenci_hedefi = std::max(1, static_cast<int>(std::lround(boyut.kayit_sayisi / 2.1)));
    // Integer divisions over three grades and 30 students a section: 571 / 3 / 30 is 6, plus 2
    // makes 8 sections, A to H. For 6000 records the formula gives 33, which the clamp cuts to 14,
    // so the letters end at N.
    const int sube_sayisi = std::clamp(ogrenci_hedefi / 3 / 30 + 2, 2, 14);
    // Starts between 100 and 299 and grows by 1 to 3 for each student, so no number occurs twice.
    int okul_no = 100 + zar.sayi(200);
    while (okul.kayitlar.size() < boyut.kayit_sayisi) {
        // Current grades are 10 to 12. Grade 9 is left out because the courses start at grade 9
        // and a failure must lie in an earlier grade.
        const int sinif = 10 + zar.agirlikli({35, 33, 32});
        const QString sube = u"%1/%2"_s.arg(sinif).arg(QChar(u'A' + zar.sayi(sube_sayisi)));
        okul_no += 1 + zar.sayi(3);
        const QString ad = ad_uret(zar);
        const QString no = QString::number(okul_no);
        const int istenen = basarisiz_ders_sayisi(zar);

        std::vector<double> agirliklar;
        // Keeps only courses whose first grade is already behind the student. It also guarantees
        // that the grade range drawn below is not empty: a course starting in grade 11 has weight
        // 0 for a student in grade 10.
        for (const Ders& ders : DERSLER)
            agirliklar.push_back(ders.ilk_duzey < sinif ? ders.agirlik : 0.0);
        QList<std::pair<int, int>> secilen;
        // Repeated pairs are rejected and drawn again; the cap of 40 attempts ends the loop even
        // if the student then has fewer courses than wanted. The first draw is always accepted, so
        // the list is never empty.
        for (int deneme = 0; secilen.size() < istenen && deneme < 40; ++deneme) {
            const int d = zar.agirlikli(agirliklar);
            const Ders& ders = DERSLER[d];
            // Mathematics runs from 9 to 11: a student in grade 10 can only get 9, one in grade 12
            // any of the three.
            const int duzey = zar.aralik(ders.ilk_duzey, std::min(ders.son_duzey, sinif - 1));
            // The pair is compared, not the course alone, so the same course may be failed in two
            // different grades.
            if (!secilen.contains(std::pair{d, duzey}))
                secilen.append({d, duzey});
        }
        for (const auto& [d, duzey] : std::as_const(secilen)) {
            // Cuts the last student's list so that the total matches the requested size exactly.
            if (okul.kayitlar.size() >= boyut.kayit_sayisi)
                break;
            okul.kayitlar.append({no, ad, sube, duzey, s(DERSLER[d].ad), u"basarisizlik"_s});
        }
        // The key joins number and section, two fields that the student's records also carry.
        okul.ogrenci_adlari.insert(no + u'|' + sube, u"%1 (%2)"_s.arg(ad, no));
        ++okul.ogrenci_sayisi;
    }
    for (const Ders& ders : DERSLER) {
        DersAyari ayar;
        ayar.brans = s(ders.brans);
        ayar.iki_asamali_mi = ders.iki_asamali;
        ayar.yabanci_dil_mi = ders.yabanci_dil;
        // An empty literal still points at its terminating zero, so reading the first character is
        // valid.
        if (*ders.esdeger != u'\0')
            ayar.esdeger_branslar.append(s(ders.esdeger));
        okul.ders_ayarlari.insert(s(ders.ad), ayar);
    }
}

/// Teachers per branch by largest remainder, at least one in every branch.
QList<int> brans_dagilimi(int ogretmen_sayisi)
{
    const int n = adet(BRANSLAR);
    double toplam = 0;
    for (const auto& [ad, pay] : BRANSLAR)
        toplam += pay;
    // One teacher per branch is set aside first and only the rest is shared out. With 15 branches,
    // a request below 15 still returns 15 teachers.
    const int dagitilacak = std::max(0, ogretmen_sayisi - n);
    QList<int> sayilar(n, 1);
    QList<std::pair<double, int>> artiklar;
    int verilen = 0;
    for (int i = 0; i < n; ++i) {
        // The shares add up to 86. For 51 teachers 36 remain to be shared, so mathematics gets 36
        // * 13 / 86 = 5.44: five now, on top of the reserved one, with 0.44 competing for a
        // leftover post.
        const double pay = dagitilacak * BRANSLAR[i].second / toplam;
        sayilar[i] += static_cast<int>(pay);
        verilen += static_cast<int>(pay);
        // The fraction is negated so that the ascending sort puts the largest first; equal
        // fractions fall back to table order.
        artiklar.append({-(pay - std::floor(pay)), i});
    }
    std::sort(artiklar.begin(), artiklar.end());
    // Rounding down loses less than one post per branch, so the leftovers are fewer than the
    // branches and no branch gains more than one here.
    for (int i = 0; verilen < dagitilacak; ++i, ++verilen)
        ++sayilar[artiklar[i % n].second];
    return sayilar;
}

void personeli_uret(Okul& okul, const OkulBoyutu& boyut, Zar& zar)
{
    // Integer divisions with a minimum of one: 55 staff give 2 deputies and 1 counsellor, and with
    // the head that leaves 51 for the branches. A chief deputy appears only from three deputies
    // on, that is from 66 staff.
    const int yardimci = std::max(1, boyut.personel_sayisi / 22);
    const int rehber = std::max(1, boyut.personel_sayisi / 45);
    const QList<int> dagilim = brans_dagilimi(boyut.personel_sayisi - 1 - yardimci - rehber);
    QList<std::pair<QString, QString>> kadro{{u"Tarih"_s, u"Müdür"_s}};
    for (int i = 0; i < yardimci; ++i)
        kadro.append({s(BRANSLAR[zar.sayi(adet(BRANSLAR))].first),
                      i == 0 && yardimci > 2 ? u"Müdür Başyardımcısı"_s : u"Müdür Yardımcısı"_s});
    // No course in DERSLER names this branch, so counsellors are never field teachers of an exam.
    for (int i = 0; i < rehber; ++i)
        kadro.append({u"Rehberlik"_s, u"Öğretmen"_s});
    for (int b = 0; b < dagilim.size(); ++b)
        for (int i = 0; i < dagilim[b]; ++i)
            kadro.append({s(BRANSLAR[b].first), zar.olasilik(0.1) ? u"Ücretli Öğretmen"_s : u"Öğretmen"_s});
    // Staff enter the database in e-Okul order, not grouped by branch, so ids are mixed.
    for (qsizetype i = kadro.size() - 1; i > 0; --i)
        kadro.swapItemsAt(i, zar.sayi(static_cast<int>(i + 1)));
    // Ids start at 1 or 2 and grow by 1 or 2, so they are unique but have gaps; an id must not be
    // used as a position in the list.
    int kimlik = 0;
    for (const auto& [brans, unvan] : std::as_const(kadro)) {
        kimlik += 1 + zar.sayi(2);
        okul.personel.append({kimlik, ad_uret(zar), brans, unvan, true});
    }
}

/// A third of the teachers teach in the exam weeks on one weekday morning or afternoon; a few
/// are on leave for a few days.
void musaitsizlik_uret(Okul& okul, Zar& zar)
{
    for (const Personel& kisi : std::as_const(okul.personel)) {
        if (!kisi.gorev_alabilir_mi())
            continue;
        if (zar.olasilik(0.33)) {
            Musaitsizlik kayit;
            kayit.personel_kimligi = kisi.kimlik;
            // 0 to 4, five possible weekdays.
            kayit.hafta_gunu = zar.sayi(5);
            // 70% get the morning and 60% of the remaining 30%, or 18%, the afternoon; the other
            // 12% keep both times at their defaults.
            if (zar.olasilik(0.7)) {
                kayit.bas_saat = QTime(8, 0);
                kayit.bit_saat = QTime(12, 0);
            } else if (zar.olasilik(0.6)) {
                kayit.bas_saat = QTime(13, 0);
                kayit.bit_saat = QTime(16, 0);
            }
            // The index operator creates the person's list on first use, so someone without any
            // record has no entry in the map.
            okul.musaitsizlikler[kisi.kimlik].append(kayit);
        }
        // The day list must not be empty, since drawing from zero days would divide by zero. The
        // chance is drawn first, so the generator advances either way.
        if (zar.olasilik(0.05) && !okul.gunler.isEmpty()) {
            Musaitsizlik izin;
            izin.personel_kimligi = kisi.kimlik;
            const int ilk = zar.sayi(static_cast<int>(okul.gunler.size()));
            izin.bas_tarih = okul.gunler[ilk];
            // Leave covers one to three entries of the day list and is cut at its end: with nine
            // days and a start at index 8, an offset of 2 still ends at index 8.
            izin.bit_tarih = okul.gunler[std::min<int>(ilk + zar.sayi(3), static_cast<int>(okul.gunler.size()) - 1)];
            okul.musaitsizlikler[kisi.kimlik].append(izin);
        }
    }
}

void salonlari_uret(Okul& okul, const OkulBoyutu& boyut, Zar& zar)
{
    // Repeated values act as weights: 30 seats come up in 3 of 11 draws, 24 in 2, the others in 1.
    static const int kapasiteler[] = {20, 24, 24, 28, 30, 30, 30, 32, 34, 36, 40};
    for (int i = 0; i < boyut.salon_sayisi; ++i) {
        // Ten rooms to a floor: i = 0 gives 101, i = 9 gives 110 and i = 10 gives 201.
        const int kat = 1 + i / 10;
        okul.salonlar.append({i + 1, u"Derslik %1%2"_s.arg(kat).arg(i % 10 + 1, 2, 10, QChar(u'0')),
                              kapasiteler[zar.sayi(adet(kapasiteler))]});
    }
}

} // namespace

// The order of the steps matters: the day list needs the holidays, and unavailability needs both
// the day list and the staff.
Okul okul_uret(const OkulBoyutu& boyut, std::uint64_t tohum)
{
    Zar zar(tohum);
    Okul okul;
    // P3 of 2024-2025: the last two weeks of the second term; the fourth day of Kurban Bayramı
    // (Monday 09.06.2025) falls inside it.
    okul.pencere = {QDate(2025, 6, 7), QDate(2025, 6, 20)};
    // The first two of these five days lie before the window; the other three fall inside it.
    for (int gun = 5; gun <= 9; ++gun)
        okul.tatiller.insert(QDate(2025, 6, gun));
    okul.gunler = gunleri_listele(okul.pencere.first, okul.pencere.second, false, okul.tatiller);
    ogrencileri_uret(okul, boyut, zar);
    personeli_uret(okul, boyut, zar);
    musaitsizlik_uret(okul, zar);
    salonlari_uret(okul, boyut, zar);
    return okul;
}

// Units and parameters come from the caller, so one school can be planned under different
// settings. Earlier duties and starting counters are empty, so a run carries over no history.
PlanlamaGirdisi planlama_girdisi(const Okul& okul, const QList<SinavBirimi>& birimler,
                                 const PlanParametreleri& parametreler)
{
    return PlanlamaGirdisi{.birimler = birimler,
                           .parametreler = parametreler,
                           .gunler = okul.gunler,
                           .personel = okul.personel,
                           .salonlar = okul.salonlar,
                           .pencere = okul.pencere,
                           .tatiller = okul.tatiller,
                           .musaitsizlikler = okul.musaitsizlikler,
                           .onceki_gorevler = {},
                           .baslangic_sayaclari = {},
                           .ogretim_yili = u"2024-2025"_s,
                           .ogrenci_adlari = okul.ogrenci_adlari,
                           .dugum_butcesi = {}};
}

} // namespace olcum
