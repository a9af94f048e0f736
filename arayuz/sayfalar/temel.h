#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

class QLineEdit;
class QVBoxLayout;

namespace veri {
class Veritabani;
} // namespace veri

namespace arayuz {
class Iletisim;
class Uygulama;
} // namespace arayuz

namespace arayuz::sayfalar {

/// Base of every page of the step rail. A page is built the first time it is shown and
/// lives as long as the main window; `goster()` runs on every display and reloads the
/// page's data through the services. Pages reach the database, the settings, message
/// boxes, the notice and the busy overlay through the main window `uyg`.
class Sayfa : public QWidget {
    Q_OBJECT
public:
    /// Keeps the window and its database; gives the page its vertical layout.
    explicit Sayfa(Uygulama& uyg);

    /// Reloads the page's data, keeping scroll position, selection and typed search.
    virtual void goster() {}
    /// Asked when the window closes; false keeps the window open.
    virtual bool kapanabilir_mi() { return true; }
    /// The window's Save, Undo and Redo keys; a page that does not offer one ignores it.
    virtual void kisayol_kaydet() {}
    virtual void kisayol_geri() {}
    virtual void kisayol_ileri() {}

    /// The window's message boxes.
    const Iletisim& ileti() const;
    /// A transient notice over the content area.
    void bildir(const QString& metin, const QString& eylem_metni = {}, std::function<void()> eylem = {});
    /// Logs "{baslik}: {kind}" and shows the error; `kim` (a name or number) reaches the screen
    /// only. `baslik` must be a fixed text.
    void hata(const QString& baslik, const std::exception& hata, const QString& kim = {});
    void hata(const QString& baslik, const QString& metin, const QString& kim = {});

    Uygulama& uyg;
    veri::Veritabani& vt;
    /// The page's search box, which the Find key focuses; null when the page has none.
    QPointer<QLineEdit> arama_kutusu;

protected:
    /// Vertical layout of the page: no margins, spacing 14.
    QVBoxLayout* const duzen;
};

} // namespace arayuz::sayfalar
