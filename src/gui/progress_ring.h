/*
 * A fixed 40 by 40 widget in one colour, spun by its own timer, which the show and hide events
 * start and stop.
 */
#pragma once
// A spinning circular progress indicator.
#include <QColor>
#include <QWidget>

class QTimer;

class ProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit ProgressRing(QColor colour, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor colour_;
    QTimer* timer_;
    int angle_ = 0;
};
