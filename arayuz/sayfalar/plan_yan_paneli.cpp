/*
 * Shows what the page hands over and keeps no plan of its own. The page pushes in the selected
 * session's text, whether a plan exists and the list of findings; button presses go back through
 * the two callbacks given at construction. The findings sit in a table whose filter works on the
 * loaded rows, so changing the filter needs no new rule check. Loading new findings applies the
 * current filter again.
 */
#include "arayuz/sayfalar/plan_yan_paneli.h"

#include "arayuz/bilesenler.h"
#include "arayuz/palet.h"
#include "arayuz/tablo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

namespace {

constexpr int KURAL_SUTUNU = 64;
constexpr int EN_AZ = 330;
constexpr int EN_COK = 430;
const QMargins YAN_KART_KENARI(14, 12, 14, 12);

// The table's callbacks and the filter read their rows through this, so the table may be loaded
// only with rows made from Ihlal records, as ihlalleri_yukle does.
const cekirdek::Ihlal& ihlal(const Satir& s)
{
    return kayit<cekirdek::Ihlal>(s);
}

} // namespace

PlanYanPaneli::PlanYanPaneli(std::function<void()> gorevliyi_degistir, std::function<void(bool)> aksama_ac,
                             QWidget* parent)
    : QWidget(parent)
{
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(14);

    auto* secim_karti = new Kart(u"Seçili sınav"_s, {}, nullptr, YAN_KART_KENARI);
    // The button comes before the lines: a session with many halls has a long list of proctors,
    // which would push it out of sight.
    gorevli_dugmesi_ = dugme(u"Görevliyi değiştir…"_s, {}, u"degistir"_s, {}, std::move(gorevliyi_degistir));
    // Both lambdas keep their own copy of the callback, since the two buttons share it and differ
    // only in the flag they pass.
    yokluk_dugmesi_ = dugme(u"Görevli izinli / raporlu…"_s, {}, u"kisi"_s, {}, [aksama_ac] { aksama_ac(false); });
    salon_kaybi_dugmesi_ = dugme(u"Salon kullanılamıyor…"_s, {}, u"salon"_s, {}, [aksama_ac] { aksama_ac(true); });
    secim_karti->ekle(akis({gorevli_dugmesi_, yokluk_dugmesi_, salon_kaybi_dugmesi_}));
    secim_etiketi_ = etiket({}, {}, true);
    secim_karti->ekle(secim_etiketi_);
    duzen->addWidget(secim_karti);
    // The stretch of 1 gives spare height to the rule card, while the selection card above has no
    // stretch.
    duzen->addWidget(kural_karti_kur(), 1);
    // Writes to the label and the assignee button, so it has to follow the creation of both.
    secimi_yaz(std::nullopt);
}

QWidget* PlanYanPaneli::kural_karti_kur()
{
    auto* kural_karti = new Kart(u"Kural denetimi"_s, {}, nullptr, YAN_KART_KENARI);
    suzgec_ = secim_kutusu({u"Bütün bulgular"_s, u"Yalnız engeller"_s, u"Yalnız uyarılar"_s});
    // Connected after the box has its entries: the slot uses kural_tablosu_, which is still null
    // at this point.
    connect(suzgec_, &QComboBox::currentIndexChanged, this, &PlanYanPaneli::kurallari_suz);
    kural_karti->ekle(yatay({suzgec_, 1}));
    TabloSecenekleri secenekler;
    secenekler.bos_metin = u"Engel ya da uyarı yok."_s;
    // One rule can yield several findings, so the rule's id alone would not tell rows apart; the
    // affected record and the text complete the key.
    secenekler.islevler.anahtar = [](const Satir& s) {
        return QVariant(QVariantList{ihlal(s).kural_kimligi, ihlal(s).etkilenen_kayit, ihlal(s).aciklama});
    };
    secenekler.islevler.zemin = [](const Satir& s) {
        switch (ihlal(s).ciddiyet) {
        case cekirdek::Ciddiyet::ENGEL:
            return RENK[u"engel_zemin"];
        case cekirdek::Ciddiyet::UYARI:
            return RENK[u"uyari_zemin"];
        case cekirdek::Ciddiyet::BILGI:
            break;
        }
        // Reached by BILGI, which gets an empty colour name instead of a background from the
        // palette.
        return QString();
    };
    kural_tablosu_ = new Tablo(
        {
            {u"Kural"_s, [](const Satir& s) { return QVariant(ihlal(s).kural_kimligi); }, KURAL_SUTUNU},
            {.baslik = u"Açıklama"_s,
             .deger = [](const Satir& s) { return QVariant(ihlal(s).aciklama); },
             .ipucu = [](const Satir& s) { return ihlal(s).aciklama + u"\n\nDayanak: "_s + ihlal(s).dayanak_metni; },
             .uzat = true},
        },
        secenekler);
    kural_tablosu_->gorunum()->setWordWrap(true);
    // Works together with the word wrap: rows grow to the height of the wrapped text, so a long
    // explanation is not cut off at one line.
    kural_tablosu_->gorunum()->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    kural_tablosu_->setMinimumHeight(KURAL_TABLOSU_EN_AZ);
    kural_karti->ekle(kural_tablosu_, 1);
    return kural_karti;
}

QScrollArea* PlanYanPaneli::kaydirma_alani_kur()
{
    QScrollArea* alan = kaydirilabilir(this);
    // With no sideways scrolling, the content has to fit the area's width, which stays between
    // EN_AZ and EN_COK.
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alan->setMinimumWidth(EN_AZ);
    alan->setMaximumWidth(EN_COK);
    return alan;
}

void PlanYanPaneli::secimi_yaz(const std::optional<QString>& metin)
{
    // Only a missing value counts as no selection. An empty string would blank the label and still
    // enable the button.
    secim_etiketi_->setText(metin.value_or(u"Bir sınav kartına tıklayın: komisyon ve gözcüler burada görünür. Kartı "
                                           u"sürükleyerek başka gün ya da saate taşıyabilirsiniz."_s));
    gorevli_dugmesi_->setEnabled(metin.has_value());
}

void PlanYanPaneli::plan_var(bool var)
{
    yokluk_dugmesi_->setEnabled(var);
    salon_kaybi_dugmesi_->setEnabled(var);
}

void PlanYanPaneli::ihlalleri_yukle(const QList<cekirdek::Ihlal>& ihlaller)
{
    kural_tablosu_->yukle(satirlar(ihlaller));
    // The user's filter choice outlives a reload, so it is applied to the new rows at once.
    kurallari_suz();
}

void PlanYanPaneli::kurallari_suz()
{
    const int suzgec = suzgec_->currentIndex();
    // Index 0 is the entry for all findings and -1 means the box has no current entry; both clear
    // the condition.
    if (suzgec <= 0) {
        kural_tablosu_->kosulu_ayarla({});
        return;
    }
    const bool engeller = suzgec == 1;
    // Index 1 keeps rows where engel_mi() is true, index 2 those where it is false. The flag is
    // captured by value because the table keeps the condition after this method returns.
    kural_tablosu_->kosulu_ayarla([engeller](const Satir& s) { return ihlal(s).engel_mi() == engeller; });
}

} // namespace arayuz::sayfalar
