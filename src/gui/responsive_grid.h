#pragma once
// A row of 12 segments: each item spans a number of them that depends on a reference width
// (the window's, not the layout's own), an item that does not fit into what is left of a line
// starts a new one, and items are aligned at the tops of their lines. An item either has its
// natural height or a fixed one set by the owner.
#include <QLayout>
#include <QList>
#include <optional>

struct GridSpans {
    int small = 12;   // below the medium breakpoint
    int medium = 12;  // from the medium to below the large breakpoint
    int large = 12;   // from the large breakpoint
};

// The grid's two upper breakpoints. The program-wide ones serve every grid that has none of its
// own (a page that wants other tiers gives its grid its own instead of changing these).
struct GridBreakpoints {
    int medium = 992;
    int large = 1200;
};
GridBreakpoints& gridBreakpoints();

class ResponsiveGridLayout : public QLayout {
    Q_OBJECT
  public:
    explicit ResponsiveGridLayout(QWidget* parent = nullptr);
    ~ResponsiveGridLayout() override;

    void addWidget(QWidget* widget, GridSpans spans);
    // Puts `replacement` in the place of `widget` with the same spans and height; the old
    // widget is returned to the caller, hidden and without parent.
    QWidget* replaceWidget(QWidget* widget, QWidget* replacement);

    // This grid's own breakpoints in place of the program-wide ones.
    void setBreakpoints(GridBreakpoints breakpoints);

    void setReferenceWidth(int width);
    int referenceWidth() const { return referenceWidth_; }
    // The span of the item at `index` for the current reference width.
    int spanAt(int index) const;

    // 0 gives the widget its natural height again.
    void setFixedItemHeight(QWidget* widget, int height);
    int fixedItemHeight(QWidget* widget) const;

    // QLayout
    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

  private:
    struct Entry {
        QLayoutItem* item;
        GridSpans spans;
        int fixedHeight = 0;
    };
    int arrange(const QRect& rect, bool apply) const;
    int itemHeight(const Entry& e, int width) const;
    QList<Entry> items_;
    int referenceWidth_ = 0;
    std::optional<GridBreakpoints> breakpoints_;
};
