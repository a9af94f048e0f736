#pragma once

#include <QLayout>
#include <QList>

namespace arayuz {

/// Wrapping flow layout: items run left to right in insertion order and wrap onto a new
/// row when the next one would pass the right edge; hidden widgets take no room.
/// Used for parameter rows and filter bars.
class AkisDuzeni : public QLayout {
    Q_OBJECT
public:
    explicit AkisDuzeni(QWidget* parent = nullptr, int bosluk = 10);
    ~AkisDuzeni() override;

    void addItem(QLayoutItem* oge) override;
    int count() const override;
    QLayoutItem* itemAt(int sira) const override;
    QLayoutItem* takeAt(int sira) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int genislik) const override;
    void setGeometry(const QRect& alan) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

private:
    /// Lays the items over `alan`; returns the height used. Only measures when `yerlestir` is false.
    int dagit(const QRect& alan, bool yerlestir) const;

    QList<QLayoutItem*> ogeler_;
};

} // namespace arayuz
