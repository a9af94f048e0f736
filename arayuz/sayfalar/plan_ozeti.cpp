/*
 * Shows the plan of an editing session as a row of chips with a short block of notes below. Each
 * `tazele` deletes the old chips and builds new ones from the session, so the widget keeps no
 * figures of its own and must be called again after a change.
 */
#include "arayuz/sayfalar/plan_ozeti.h"

#include "arayuz/akis_duzeni.h"
#include "arayuz/bilesenler.h"
#include "arayuz/sayfalar/plan_kalitesi.h"
#include "veri/hizmet/duzenleme_oturumu.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

namespace {

constexpr int NOT_SAYISI = 3;

} // namespace

PlanOzeti::PlanOzeti(QWidget* parent)
    : QWidget(parent), cipler_(new AkisDuzeni(nullptr, 6)), notlar_(etiket({}, u"Soluk"_s, true))
{
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(10);
    cipler_->setContentsMargins(0, 0, 0, 0);
    duzen->addLayout(cipler_);
    notlar_->hide();
    duzen->addWidget(notlar_);
}

void PlanOzeti::tazele(const hizmet::DuzenlemeOturumu& oturum)
{
    // Hidden without a plan so that the empty summary takes no room in the parameter card.
    setVisible(oturum.plan_var_mi());
    cipleri_kur(oturum);
    if (oturum.plan_var_mi()) {
        notlari_yaz(oturum);
    } else {
        notlar_->clear();
        notlar_->hide();
    }
}

void PlanOzeti::cipleri_kur(const hizmet::DuzenlemeOturumu& oturum)
{
    // `takeAt` hands the layout item to the caller, and the item does not own its widget, so both
    // are deleted, the widget first because it is reached through the item. This runs before the
    // check for a plan so that no old chips are left over.
    while (QLayoutItem* oge = cipler_->takeAt(0)) {
        delete oge->widget();
        delete oge;
    }
    if (!oturum.plan_var_mi())
        return;
    const cekirdek::Plan& plan = oturum.plan();
    const auto engel = oturum.engel_sayisi();
    // Findings that are not blockers count as warnings: 5 findings with 2 blockers leave 3.
    const auto uyari = oturum.sonuc().ihlaller.size() - engel;
    QString gunler = u"%1 gün"_s.arg(plan.gun_sayisi());
    if (!plan.oturumlar.isEmpty()) {
        // The sessions need not be sorted by date. The check above is needed because an empty list
        // would give end iterators, which must not be read.
        const auto [ilk, son] = std::minmax_element(plan.oturumlar.begin(), plan.oturumlar.end(),
                                                    [](const auto& a, const auto& b) { return a.tarih < b.tarih; });
        gunler += u" (%1 – %2)"_s.arg(ilk->tarih.toString(u"dd.MM"_s), son->tarih.toString(u"dd.MM"_s));
    }
    // The later cases replace this text: a final plan comes first, then unsaved changes. The
    // colour of the chip follows the unsaved state alone.
    QString durum = u"kayıtlı (#%1)"_s.arg(oturum.plan_id().value_or(0));
    if (oturum.kesin_mi())
        durum = u"kesin (müdür onaylı)"_s;
    else if (oturum.kaydedilmemis_mi())
        durum = u"kaydedilmedi"_s;
    QList<std::pair<QString, QString>> cipler = {
        {u"%1 oturum"_s.arg(plan.oturumlar.size()), {}},
        {gunler, {}},
        {u"%1 görev"_s.arg(plan.gorevlendirmeler.size()), {}},
        {u"%1 engel"_s.arg(engel), engel > 0 ? u"engel"_s : u"basari"_s},
        {u"%1 uyarı"_s.arg(uyari), uyari > 0 ? u"uyari"_s : QString()},
    };
    cipler += kalite_cipleri(oturum.kalite());
    cipler.append({durum, oturum.kaydedilmemis_mi() ? u"uyari"_s : u"basari"_s});
    for (const auto& [metin, tur] : cipler)
        cipler_->addWidget(cip(metin, tur));
}

QStringList PlanOzeti::cip_metinleri() const
{
    QStringList metinler;
    for (int i = 0; i < cipler_->count(); ++i) {
        if (auto* e = qobject_cast<QLabel*>(cipler_->itemAt(i)->widget()))
            metinler.append(e->text());
    }
    return metinler;
}

void PlanOzeti::notlari_yaz(const hizmet::DuzenlemeOturumu& oturum)
{
    QStringList satirlar;
    const auto yukseltilen = oturum.sonuc().yukseltilen_sinirlar.size();
    if (yukseltilen > 0)
        satirlar.append(u"Günlük sınırı yükseltilen öğrenci: %1 (ikiyi geçmemesi esastır — ÖDY md.5/1-k; ayrıntı kural "
                        u"denetiminde)."_s.arg(yukseltilen));
    // The limit applies to the planner's notes; the line on raised limits comes on top, so up to
    // four entries can appear. A shorter list is taken whole.
    satirlar.append(oturum.plan().notlar.mid(0, NOT_SAYISI));
    notlar_->setText(satirlar.join(u'\n'));
    notlar_->setVisible(!satirlar.isEmpty());
}

} // namespace arayuz::sayfalar
