#pragma once
// The app bar's centre: the translated title, a gap of 10, and the version badge (a white box
// 120 wide with corners rounded by 10 holding "ver ", the character's name and the version in
// the theme's primary colour at size 15). The whole row is scaled down to fit its width.
#include <QWidget>

class AppBarTitle : public QWidget {
    Q_OBJECT
public:
    static constexpr int badgeWidth = 120;
    static constexpr int badgeHeight = 32;
    static constexpr int gap = 10;

    explicit AppBarTitle(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setBadgeText(const QString& text);
    QString title() const { return title_; }
    QString badgeText() const { return badge_; }

    // The share of its natural size at which the row is painted (1 when it fits).
    double scale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {40, badgeHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
    QFont badgeFont() const;
    int naturalWidth() const;
    QString title_;
    QString badge_;
};
