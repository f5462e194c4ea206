#pragma once
// A vertically scrolling area that asks for its content's full height. A plain QScrollArea caps
// its size hint, so a scrolling panel laid out at its natural height would be cut short; this
// one is only shorter than its content when its parent gives it a fixed height.
#include <QMargins>
#include <QScrollArea>

class QVBoxLayout;

class ContentScrollArea : public QScrollArea {
    Q_OBJECT
  public:
    explicit ContentScrollArea(QWidget* parent = nullptr);

    // Sets the scrolled content, keeping it and the viewport transparent so that the
    // background of whatever holds the area shows through.
    void setContent(QWidget* content);

    // Makes `owner` one scrolling column from edge to edge: an area named `name` over a content
    // widget whose column has the given margins and spacing. The caller fills the column.
    struct Column {
        ContentScrollArea* area;
        QWidget* content;
        QVBoxLayout* layout;
    };
    static Column fill(QWidget* owner, const QString& name, QMargins margins, int spacing);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
