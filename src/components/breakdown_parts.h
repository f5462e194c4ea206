#pragma once
// The pieces a breakdown panel is made of: a stat row (swatch, label over value), a bar that
// grows or shrinks to its new width, the striped box of a negative share, and the horizontally
// scrolling block that holds a section's bars.
#include <QScrollArea>
#include <QWidget>

#include "gui/wrap_label.h"
#include "utils/element_type.h"

class QPropertyAnimation;

// A legend text: as wide as its one line where there is room, wrapped onto more lines where its
// line is narrower than the text (a long set name in a narrow column), never cut.
class LegendText : public WrapLabel {
    Q_OBJECT
  public:
    explicit LegendText(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};

// A square in one colour, painted from the colour it holds: a palette would be put back to an
// earlier colour whenever the application's style sheet changes (with each element theme).
class Swatch : public QWidget {
    Q_OBJECT
  public:
    static constexpr int side = 10;
    explicit Swatch(QWidget* parent = nullptr);
    void setColour(Rgb colour);
    Rgb colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    Rgb colour_ = 0;
};

// A 10 by 10 swatch, and to its right the label over the value (font size 12, selectable). The
// texts wrap when the row is given less than its one-line width.
class StatRowWidget : public QWidget {
    Q_OBJECT
  public:
    explicit StatRowWidget(QWidget* parent = nullptr);
    void setRow(const QString& label, const QString& value, Rgb colour);
    QString label() const;
    QString value() const;
    Rgb colour() const { return swatch_->colour(); }
    // Where the swatch is drawn, in the row's coordinates.
    QRect swatchRect() const;

  private:
    Swatch* swatch_;
    LegendText* label_;
    LegendText* value_;
};

// A box 20 high in its colour; a new width is reached over the bar animation time with an
// ease-in curve. A negative width is drawn empty (zero wide).
class BreakdownBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double barWidth READ barWidth WRITE setBarWidth)
  public:
    static constexpr int height = 20;
    explicit BreakdownBar(QWidget* parent = nullptr);
    // `animate` false: jump to the width (a bar that was not shown before).
    void setBar(Rgb colour, double width, bool animate);
    double barWidth() const { return width_; }
    double targetWidth() const { return target_; }
    Rgb colour() const { return colour_; }
    void setStriped(bool striped);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void setBarWidth(double w);
    Rgb colour_ = 0;
    double width_ = 0;
    double target_ = 0;
    bool striped_ = false;
    QPropertyAnimation* animation_;
};

// Scrolls its content sideways, never vertically, and is exactly as high as the content (plus
// the scrollbar while one is needed).
class LineScrollArea : public QScrollArea {
    Q_OBJECT
  public:
    explicit LineScrollArea(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    mutable int scrollBarHeight_ = -1;
    mutable const QStyle* scrollBarStyle_ = nullptr;
};
