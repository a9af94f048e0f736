#pragma once

#include "veri/baglanti.h"

#include <QDate>
#include <QString>

namespace hizmet::test {

// Rows written with SQL as the services that own them would leave them, for tests of the
// services that only read them (plans, sessions, assignments, students and their courses).

/// A staff member; returns the id.
qint64 personel_yaz(veri::Baglanti& b, const QString& ad, const QString& unvan = QStringLiteral("Öğretmen"),
                    bool silindi = false);
/// A plan of a window; `durum` "taslak" or "kesin", `tur` "olagan" or "tek_ders".
qint64 plan_yaz(veri::Baglanti& b, const QString& pencere, const QString& durum = QStringLiteral("taslak"),
                const QString& tur = QStringLiteral("olagan"), const QString& yil = QStringLiteral("2026-2027"));
/// Marks a plan deleted, as a newer draft of its window does.
void plan_sil(veri::Baglanti& b, qint64 plan);
/// A course; returns the id.
qint64 ders_yaz(veri::Baglanti& b, const QString& ad);
/// A session of the plan on `tarih`; `duzeyler` as stored ("10,11").
qint64 oturum_yaz(veri::Baglanti& b, qint64 plan, qint64 ders, const QDate& tarih,
                  const QString& duzeyler = QStringLiteral("10"), const QString& tur = QStringLiteral("yazili"));
/// An assignment; `rol` "komisyon_uyesi" or "gozcu".
qint64 gorev_yaz(veri::Baglanti& b, qint64 oturum, qint64 personel, const QString& rol);
/// A student; returns the id.
qint64 ogrenci_yaz(veri::Baglanti& b, const QString& okul_no, const QString& ad, const QString& sube, int duzey);
/// A responsibility record; returns the id.
qint64 sorumluluk_yaz(veri::Baglanti& b, qint64 ogrenci, qint64 ders, int duzey,
                      const QString& durum = QStringLiteral("aktif"));
/// Seats the student in the session.
void oturuma_yerlestir(veri::Baglanti& b, qint64 oturum, qint64 ogrenci);
/// Seats the student in the session in one of its halls.
void oturuma_yerlestir(veri::Baglanti& b, qint64 oturum, qint64 ogrenci, qint64 salon);
/// An active hall; returns the id.
qint64 salon_yaz(veri::Baglanti& b, const QString& ad, int kapasite = 30);
/// Adds the hall to the session after its other halls.
void oturuma_salon_ekle(veri::Baglanti& b, qint64 oturum, qint64 salon);
/// A proctor's assignment to a hall of the session.
qint64 gozcu_yaz(veri::Baglanti& b, qint64 oturum, qint64 personel, qint64 salon);
/// Moves the session to another start time.
void oturum_saati_yaz(veri::Baglanti& b, qint64 oturum, const QString& saat);

} // namespace hizmet::test
