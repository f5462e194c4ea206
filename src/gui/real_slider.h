#pragma once
// A horizontal slider in real units. QSlider counts in integers and knows no divisions: this one
// spans `from` to `to`, stops at its divisions when the user moves it (or anywhere, when it has
// none), and shows a value set from outside at the value's own position until the user moves
// it (a pasted level 85 stands between the stops 80.11 and 90). While the user holds it, a
// bubble by the handle shows the value label: above it, or where it covers no other control.
#include <QList>
#include <QRect>
#include <QSlider>

#include "utils/slider_stops.h"

class QLabel;

class RealSlider : public QSlider {
    Q_OBJECT
  public:
    explicit RealSlider(SliderScale scale, QWidget* parent = nullptr);

    const SliderScale& scale() const { return scale_; }
    // A range that follows the build (a constellation raises a maximum): the handle moves to
    // the value's place on the new range.
    void setScale(SliderScale scale);

    // Shows a value; never reports it. A value outside the range is kept as the value and drawn
    // at the nearer end. When the handle stands on a stop that truncates to `value` (the user
    // moved it to 10.89 and the build stored 10), the handle stays on its stop.
    void setRealValue(double value);
    // The value shown: the last one set or moved to.
    double realValue() const { return value_; }
    // Where the handle stands, in real units (within the range).
    double handlePosition() const;

    // What a drag or a tap to `position` does: the handle snaps to the nearest stop and the
    // stop is reported when it differs from the value shown.
    void moveTo(double position);

    void setValueLabel(const QString& text);
    QString valueLabel() const { return valueLabel_; }

  signals:
    // The user moved the slider to this value (a stop, or any value without divisions).
    void moved(double value);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void applyScale();
    int units() const;
    int toUnits(double position) const;
    double fromUnits(int units) const;
    void showHandle(double position);
    void onAction(int action);
    void placeBubble();
    // What the bubble must not cover: the other controls and texts near the slider, as much of
    // each as shows, in the coordinates of the bubble's parent.
    void findNeighbours();

    SliderScale scale_;
    double value_ = 0;
    bool programmatic_ = false;
    QString valueLabel_;
    QLabel* bubble_ = nullptr;
    QList<QRect> neighbours_;
};
