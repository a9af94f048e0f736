#pragma once

// The exam calendar of the plan page: days are columns, slot start times rows, each session a
// card in the cell of its day and start. Dragging a card onto another cell asks the owner to
// move it and clicking selects it; the calendar never changes a plan itself. It is built from
// its inputs; after an edit only the cards of the sessions it changed are replaced, and a
// change of the days or slot times builds it anew. The day headers
// and the slot times sit in the scroll area's margins, outside the scrolled grid, so that a
// card deep in a large plan still shows its day and time, also while it is being dragged.

#include <QDate>
#include <QFrame>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>
#include <utility>

class QGridLayout;
class QLabel;

namespace arayuz {

/// What one session card shows, as the plan page builds it.
struct KartKaydi {
    /// The session's key; travels in the drag data and every callback.
    QString anahtar;
    QString baslik;
    QString alt{};
    /// The end of the title that is never cut, such as the practical mark; the title may
    /// already end with it.
    QString isaret{};
    /// Tool tip; the title when empty.
    QString ipucu{};
    /// What a one-line card shows after its title instead of the second line.
    QString kisa_alt{};
    /// The marker a one-line card keeps instead of `isaret`: a shorter one.
    QString kisa_isaret{};
    QDate tarih{};
    QTime saat{};
    /// "yazili" or "uygulama".
    QString tur = QStringLiteral("yazili");
    bool kilitli = false;
    /// Later slot starts of the same day during which the session still runs.
    QList<QTime> suren_saatler{};
};

/// Day abbreviations, Monday first.
extern const QStringList GUN_KISALTMALARI;
/// Type of the drag data: the session key as UTF-8.
inline constexpr char MIME_TURU[] = "application/x-kelvora-oturum";
inline constexpr int SUTUN_GENISLIGI = 188;
inline constexpr int HUCRE_EN_AZ = 64;
inline constexpr int SAAT_SUTUNU_EN_AZ = 56;
/// Narrowest a card gets when a fitted calendar sets cards side by side in a cell.
inline constexpr int SIGAN_KART_EN_AZ = 80;

class SurukleBirakTakvim;

/// The cell of one day and slot; cards and running-over markers stack in it from the top, in
/// one column or, in a fitted calendar, in several side by side.
class Hucre : public QFrame {
    Q_OBJECT
public:
    Hucre(const QDate& tarih, const QTime& saat, SurukleBirakTakvim* takvim);

    /// Appends a widget after the earlier ones.
    void ekle(QWidget* oge);
    /// Sets the shown widgets in `sutun` columns, row by row, tighter when more than one.
    void diz(int sutun);
    /// How many of its widgets are shown.
    int gorunen_sayisi() const;
    QDate tarih() const { return tarih_; }
    QTime saat() const { return saat_; }

    /// At least `HUCRE_EN_AZ` high, and never lower than its cards.
    QSize minimumSizeHint() const override;

protected:
    void dragEnterEvent(QDragEnterEvent* olay) override;
    void dragMoveEvent(QDragMoveEvent* olay) override;
    void dragLeaveEvent(QDragLeaveEvent* olay) override;
    void dropEvent(QDropEvent* olay) override;

private:
    QDate tarih_;
    QTime saat_;
    SurukleBirakTakvim* takvim_;
    QGridLayout* duzen_;
    QList<QPointer<QWidget>> ogeler_;
    int sutun_ = 1;
};

/// One session: dragged to ask for a move, clicked to select it.
class OturumKarti : public QFrame {
    Q_OBJECT
public:
    /// The card's part in a search of the calendar: outside one, a match, the match stepped
    /// to, or dimmed as no match.
    enum class Arama { Yok, Eslesen, Gecerli, Soluk };

    OturumKarti(const KartKaydi& kart, SurukleBirakTakvim* takvim);

    void secili_yap(bool secili);
    void arama_yap(Arama durum);
    Arama arama() const { return arama_; }
    const QString& anahtar() const { return anahtar_; }
    bool kilitli_mi() const { return kilitli_; }
    /// The lines the card shows; a locked card's title ends with " ✓".
    const QString& baslik() const { return baslik_; }
    const QString& alt() const { return alt_; }
    /// The title as drawn in `genislik` pixels: cut to fit, its marker and a locked card's mark
    /// kept at the end; on a one-line card followed by the short second line, also kept.
    QString gorunen_baslik(int genislik) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;

private:
    void surukle(const QPoint& tutma_noktasi);
    /// Drawn on one line; a card may stand alone, outside any calendar.
    bool kisa_mi() const;
    int dikey_pay() const;

    QString anahtar_;
    QString baslik_;
    /// The end of `baslik_` that a cut keeps.
    QString kalan_ek_;
    QString alt_;
    /// The end a one-line card keeps: its short marker, a locked card's mark and the short
    /// second line.
    QString kisa_ek_;
    bool kilitli_;
    Arama arama_ = Arama::Yok;
    SurukleBirakTakvim* takvim_;
    std::optional<QPoint> basma_noktasi_;
};

/// The grid of one plan.
class SurukleBirakTakvim : public QScrollArea {
    Q_OBJECT
public:
    using Birakinca = std::function<void(const QString& anahtar, const QDate& tarih, const QTime& saat)>;
    using Secilince = std::function<void(const QString& anahtar)>;

    SurukleBirakTakvim(QList<QDate> gunler, QList<QTime> saatler, QList<KartKaydi> kartlar, Birakinca birakinca,
                       Secilince secilince = {}, QWidget* parent = nullptr);

    /// A card was dropped on the cell of that day and slot.
    void birakildi(const QString& anahtar, const QDate& tarih, const QTime& saat);
    /// A card was clicked: marks it and tells the owner.
    void secildi(const QString& anahtar);
    /// Moves the selection mark to the card of the key (absent clears it) and scrolls to it.
    void secimi_goster(const std::optional<QString>& anahtar);
    /// The cell of a day and slot, or null.
    Hucre* hucre(const QDate& tarih, const QTime& saat) const;
    /// Marks the column of a day on which no exam may lie (a holiday or a day of administrative
    /// leave), with the reason in the tool tip of its header and cells.
    void tatil_isaretle(const QDate& tarih, const QString& aciklama);
    /// A drag is over a cell at `konum` of the viewport: near an edge the grid scrolls that way,
    /// once now and again while the pointer stays there.
    void surukleme_surdu(const QPoint& konum);
    /// The drag left the cells or ended: the edge scrolling stops.
    void surukleme_durdu();
    /// Replaces the cards of these sessions, found by key, with new ones in the cells of their
    /// day and slot; the other cards stay as they are. The days and slot times stay too: a card
    /// whose cell the calendar lacks is not shown.
    void kartlari_degistir(const QList<KartKaydi>& kartlar);
    const QList<QDate>& gunler() const { return gunler_; }
    const QList<QTime>& saatler() const { return saatler_; }
    /// The card of a session, or null when it is not shown.
    OturumKarti* kart(const QString& anahtar) const { return kartlar_.value(anahtar); }
    const std::optional<QString>& secili_anahtar() const { return secili_; }

    /// One line a card: the title and the short second line, without the markers of running
    /// sessions (a practical card's title tells its end).
    void kisa_yap(bool kisa);
    bool kisa_mi() const { return kisa_; }
    /// The whole plan in the viewport: the days from its first session to its last share the
    /// width, and a crowded cell sets its cards side by side, as few as let every slot fit; it
    /// scrolls only when even that does not fit.
    void sigdir(bool sigdir);
    bool sigdirildi_mi() const { return sigdir_; }

    /// Marks the cards whose title holds every word of `metin`, compared by search key, and
    /// dims the others; an empty text clears the marks. No match is stepped to yet.
    void aramayi_ayarla(const QString& metin);
    const QString& arama_metni() const { return arama_metni_; }
    /// Keys of the matching cards in reading order: by day, then slot, then place in the cell.
    const QStringList& eslesmeler() const { return eslesmeler_; }
    /// Marks the match at `sira` as the one stepped to and, when `kaydir`, scrolls to it.
    void eslesmeyi_goster(int sira, bool kaydir = true);
    /// The position in `eslesmeler` of the match stepped to, or -1.
    int gecerli_eslesme() const { return gecerli_eslesme_; }

protected:
    void resizeEvent(QResizeEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void izgarayi_kur();
    void basliklari_kur();
    /// Lines the fixed headers up with the columns and rows of the grid as it is scrolled now.
    void basliklari_yerlestir();
    void kenara_kaydir();
    void karti_yerlestir(const KartKaydi& kayit);
    /// Lays the cells out again for the card mode and the fitting.
    void duzeni_tazele();
    void hucreleri_diz();
    /// A fitted calendar shows only the days from the first session to the last.
    bool gun_gorunur_mu(const QDate& gun) const;
    void karti_kaldir(const QString& anahtar);

    QList<QDate> gunler_;
    QList<QTime> saatler_;
    QList<KartKaydi> kayitlar_;
    Birakinca birakinca_;
    Secilince secilince_;
    std::optional<QString> secili_;
    QString arama_metni_;
    QStringList eslesmeler_;
    int gecerli_eslesme_ = -1;
    bool kisa_ = false;
    bool sigdir_ = false;
    std::pair<QDate, QDate> sinav_gunleri_;
    std::map<std::pair<QDate, QTime>, Hucre*> hucreler_;
    QHash<QString, OturumKarti*> kartlar_;
    /// The "running on" markers of a session in its later slots.
    QMultiHash<QString, QWidget*> suren_isaretleri_;
    QWidget* gun_seridi_ = nullptr;
    QWidget* saat_seridi_ = nullptr;
    QList<QLabel*> gun_basliklari_;
    QList<QLabel*> saat_etiketleri_;
    QTimer kenar_zamanlayici_;
    QPoint surukleme_konumu_;
};

} // namespace arayuz
