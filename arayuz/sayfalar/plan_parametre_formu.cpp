/*
 * Holds the input fields for the planner's parameters, sets their ranges and starting values in
 * the constructor, and has `topla` read them into a fresh parameter object on each call.
 */
#include "arayuz/sayfalar/plan_parametre_formu.h"

#include "arayuz/akis_duzeni.h"
#include "arayuz/bilesenler.h"
#include "cekirdek/sinirlar.h"
#include "veri/hizmet/hizmet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace arayuz::sayfalar {

namespace {

constexpr int SLOT_ALANI_EN_AZ = 300;

} // namespace

PlanParametreFormu::PlanParametreFormu(QWidget* parent)
    : QWidget(parent), hafta_sonu_(new QCheckBox(u"Hafta sonu kullanılabilir"_s)), gunluk_sinir_(new QSpinBox),
      sayim_(secim_kutusu({u"tek sınav sayılır"_s, u"ayrı sayılır"_s})), uygulama_suresi_(new QSpinBox),
      slot_alani_(new QLineEdit(hizmet::VARSAYILAN_SLOT_SAATLERI.join(u", "_s)))
{
    gunluk_sinir_->setRange(1, cekirdek::GUNLUK_SINAV_TAVANI);
    gunluk_sinir_->setValue(2);
    gunluk_sinir_->setToolTip(u"ÖDY md.5/1-k: ikiyi geçmemesi esastır, zorunlu hâlde üç."_s);
    uygulama_suresi_->setRange(10, 180);
    uygulama_suresi_->setSingleStep(5);
    uygulama_suresi_->setValue(40);
    uygulama_suresi_->setSuffix(u" dk"_s);
    uygulama_suresi_->setToolTip(u"Uygulamalı sınavın süresini zümre belirler (OKY md.45/1-f)."_s);
    slot_alani_->setMinimumWidth(SLOT_ALANI_EN_AZ);
    // Brings the check box to the height of the spin box so that the two line up in a row.
    hafta_sonu_->setMinimumHeight(gunluk_sinir_->sizeHint().height());
    auto* duzen = new AkisDuzeni(this);
    // The cast gives the braced list one element type; with a `QCheckBox` pointer among the others
    // it could not be deduced.
    for (QWidget* alan : {static_cast<QWidget*>(hafta_sonu_), etiketli(u"Günlük sınav sınırı"_s, gunluk_sinir_),
                          etiketli(u"Yazılı + uygulama"_s, sayim_), etiketli(u"Uygulama süresi"_s, uygulama_suresi_),
                          etiketli(u"Oturum saatleri"_s, slot_alani_)})
        duzen->addWidget(alan);
}

cekirdek::PlanParametreleri PlanParametreFormu::topla(const std::optional<hizmet::PlanAnahtari>& donem) const
{
    cekirdek::PlanParametreleri p;
    // Without a chosen window the code and the kind keep the defaults of `PlanParametreleri`.
    if (donem) {
        p.pencere_kodu = donem->first;
        p.plan_turu = donem->second;
    }
    p.hafta_sonu_kullan = hafta_sonu_->isChecked();
    p.ogrenci_gunluk_sinav_siniri = gunluk_sinir_->value();
    // Index 0 is the first text given to the box in the constructor, so the order there and this
    // test must change together.
    p.iki_asamali_sayim =
        sayim_->currentIndex() == 0 ? cekirdek::IkiAsamaliSayim::TEK : cekirdek::IkiAsamaliSayim::AYRI;
    // Unreadable times throw here, so no half-filled parameters reach the caller.
    p.slot_saatleri = hizmet::slot_saatlerini_coz(slot_alani_->text());
    p.uygulama_suresi_dakika = uygulama_suresi_->value();
    return p;
}

} // namespace arayuz::sayfalar
