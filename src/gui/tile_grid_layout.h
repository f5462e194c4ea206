#pragma once
// A grid of square cells: a given number of columns across the whole width, items placed left
// to right in order, hidden items skipped, each cell as high as it is wide.
#include <QLayout>
#include <QList>

class TileGridLayout : public QLayout {
  public:
    explicit TileGridLayout(QWidget* parent = nullptr);
    ~TileGridLayout() override;

    void setColumns(int columns);
    int columns() const { return columns_; }
    // The side of a cell in a layout `width` pixels wide.
    int cellSide(int width) const;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

  private:
    int arrange(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> items_;
    int columns_ = 4;
};
