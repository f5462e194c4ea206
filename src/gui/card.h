#pragma once
// A panel card: white at alpha 204 with corners rounded by 10 and a soft shadow below. The
// shadow is painted in the card's own margin, so cards cost no offscreen rendering.
#include <array>

#include <QPainterPath>
#include <QWidget>

class QLabel;
class QPainter;
class QPainterPath;
class QRectF;
class QVBoxLayout;

// The card's elevation: a few widening translucent rings around `face` (the card's body, a
// rounded rectangle with `radius`), offset downwards, inside Card::shadowMargin around it.
void paintCardShadow(QPainter& painter, const QRectF& body, int radius, const QPainterPath& face);

class Card : public QWidget {
    Q_OBJECT
public:
    static constexpr int radius = 10;
    static constexpr int shadowMargin = 4;

    explicit Card(QWidget* parent = nullptr);

    // Opaque white instead of the translucent panel white (dialogs and the drawer).
    void setOpaque(bool opaque);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool opaque_ = false;
    QSize pathsSize_;
    QPainterPath face_;
    std::array<QPainterPath, shadowMargin> rings_;
};

// A card that only shows a title: the place of a panel that is not there yet.
class PlaceholderCard : public Card {
    Q_OBJECT
public:
    // `titleKey` is a translation key; the title follows the interface language.
    PlaceholderCard(const QString& titleKey, int naturalHeight, QWidget* parent = nullptr);
    QString titleKey() const { return titleKey_; }
    QString titleText() const;

private:
    void retranslate();
    QString titleKey_;
    QLabel* title_;
};
