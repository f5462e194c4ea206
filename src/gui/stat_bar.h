#pragma once
// A selectable label above a coloured bar whose width follows the value and the damage scale;
// a new value animates the width from the old one.
#include <QColor>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

class StatBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double barWidth READ barWidth WRITE setBarWidth)
public:
    explicit StatBar(QWidget* parent = nullptr);

    // Label text, bar colour and value; the width is read from the build's damage scale.
    void setStat(const QString& label, const QColor& color, double value);
    double barWidth() const { return barWidth_; }
    double targetWidth() const { return target_; }
    QString labelText() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void setBarWidth(double w);

    QLabel* label_;
    QWidget* track_;
    QColor color_;
    double barWidth_ = 0;
    double target_ = 0;
    QPropertyAnimation* animation_;
};

// One bar for a healing or shield row.
StatBar* buildstatbarwithstat(const QString& label, const QColor& color, double value,
                              QWidget* parent = nullptr);
