#pragma once
// A vertically scrolling area that asks for its content's full height. A plain QScrollArea caps
// its size hint, so a scrolling panel laid out at its natural height would be cut short; this
// one is only shorter than its content when its parent gives it a fixed height.
#include <QScrollArea>

class ContentScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit ContentScrollArea(QWidget* parent = nullptr);

    // Sets the scrolled content, keeping it and the viewport transparent so that the
    // background of whatever holds the area shows through.
    void setContent(QWidget* content);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
