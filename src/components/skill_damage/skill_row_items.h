#pragma once
// The widgets of the skill damage rows and the one renderer that keeps them in step with the
// rows of the model (panels/skill_damage/skill_view.h). A RowColumn matches its items to the rows
// by position: the same kind at the same place takes the new values (bars animate, a tile keeps
// its open state); anything else is replaced.
#include <QWidget>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "gui/wrap_label.h"
#include "panels/skill_damage/skill_view.h"

class QToolButton;
class QVariantAnimation;
class QVBoxLayout;

namespace skillpanel {

// A plain text the user can select, once the pointer reaches it (gui/selectable_text.h: a
// selectable label lays its text out as a whole text document, which for the hundreds of texts
// of the panel costs more than the rest of a refresh). `wrap`: word-wrapped to its width.
class SelectableLabel : public WrapLabel {
    Q_OBJECT
  public:
    explicit SelectableLabel(QWidget* parent = nullptr, bool wrap = false);
    // 0: the default text colour.
    void setTextColour(Rgb colour);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyColour();
    Rgb colour_ = 0;
};

// Up to three bars drawn over each other, the last at the back; new widths and colours are
// reached over the bar animation time with an ease-in curve.
class BarStack : public QWidget {
    Q_OBJECT
  public:
    static constexpr int barHeight = 20;
    explicit BarStack(int bars, QWidget* parent = nullptr);
    // `animate` false: jump (a bar that was not shown before appears at its width).
    void setBars(std::span<const double> widths, std::span<const Rgb> colours, bool animate);
    double targetWidth(int i) const { return to_[static_cast<std::size_t>(i)]; }
    double shownWidth(int i) const;
    Rgb colour(int i) const { return colourTo_[static_cast<std::size_t>(i)]; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int count_;
    std::array<double, 3> from_{}, to_{};
    std::array<Rgb, 3> colourFrom_{}, colourTo_{};
    double progress_ = 1;
    QVariantAnimation* animation_;
};

// The texts of a row above its bars: the title, word-wrapped to the row's width, and below it
// the row's label-and-value parts one after another with nothing between them, a part starting
// a new line where it does not fit. It places its labels itself, so that new values that leave
// its height as it was stay inside it: the panel around is laid out again only when the height
// changes.
class RowHead : public QWidget {
    Q_OBJECT
  public:
    explicit RowHead(int parts, QWidget* parent = nullptr);
    SelectableLabel* title() const { return title_; }
    SelectableLabel* name(std::size_t i) const { return parts_[i].name; }
    SelectableLabel* value(std::size_t i) const { return parts_[i].value; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Part {
        SelectableLabel* name;
        SelectableLabel* value;
    };
    // Places the labels in `width` when `apply`; returns the height they take.
    int arrange(int width, bool apply) const;
    // Places the labels, and tells the layout around when it needs another size.
    void place();

    SelectableLabel* title_;
    std::vector<Part> parts_;
    int toldHeight_ = -1;  // the height at this width that the layout around last heard of
};

// Shared by the items: the value line's three labels, and how to ask the panel for a refresh
// (a closed tile leaves its children as they are and asks for one when it opens; the refresh
// comes on the next turn of the event loop, never inside the click that asked for it).
struct RowLabels {
    std::array<QString, 3> value;  // "Non-Crit:", "Expectation:", "Crit:"
    std::function<void()> refresh;
};

// One item of a column: a row, a spacer or a tile.
class RowItem : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    virtual RowKind kind() const = 0;
    // `rows` starts with this item's row; a tile reads its title rows and children after it.
    virtual void showRows(std::span<const RowView> rows, const RowLabels& labels) = 0;
    // The item's text, for tests and accessibility: the title, or the label line.
    virtual QString titleText() const { return {}; }
};

// A column of items kept in step with a run of rows of one depth (and what hangs below them).
class RowColumn : public QWidget {
    Q_OBJECT
  public:
    explicit RowColumn(QWidget* parent = nullptr);
    void showRows(std::span<const RowView> rows, const RowLabels& labels);
    const std::vector<RowItem*>& items() const { return items_; }
    // Items rebuilt (not updated in place) since the column was made, for tests.
    int replacements() const { return replacements_; }

  private:
    QVBoxLayout* layout_;
    std::vector<RowItem*> items_;
    int replacements_ = 0;
};

// The row of three values and three stacked bars, in a sideways scroll view.
class TripleItem : public RowItem {
    Q_OBJECT
  public:
    explicit TripleItem(QWidget* parent = nullptr);
    RowKind kind() const override { return RowKind::triple; }
    void showRows(std::span<const RowView> rows, const RowLabels& labels) override;
    QString titleText() const override;
    QString valueText(int i) const;
    const BarStack* bars() const { return bars_; }

  private:
    RowHead* head_;
    std::array<Rgb, 3> valueColours_{1, 1, 1};  // none yet
    Rgb titleColour_ = 1;
    BarStack* bars_;
    bool shown_ = false;
};

// An expandable tile: its title rows with an arrow at the end, and its children below while open.
class TileItem : public RowItem {
    Q_OBJECT
  public:
    explicit TileItem(QWidget* parent = nullptr);
    RowKind kind() const override { return RowKind::tile; }
    void showRows(std::span<const RowView> rows, const RowLabels& labels) override;
    QString titleText() const override;
    bool isOpen() const { return open_; }
    // Opening a tile whose children missed refreshes while it was closed asks for a refresh; the
    // children show once it has come.
    void setOpen(bool open);
    RowColumn* titleColumn() const { return title_; }
    RowColumn* body() const { return body_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void showOpen(bool open);

    QWidget* header_;
    RowColumn* title_;
    QToolButton* arrow_;
    RowColumn* body_;
    std::function<void()> refresh_;
    bool open_ = false;
    bool built_ = false;
    bool stale_ = false;  // the children have not seen the last refresh
};

}  // namespace skillpanel
