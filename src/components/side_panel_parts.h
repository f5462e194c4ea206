#pragma once
// The pieces of the drawer's list: an entry (icon or picture, title, optional subtitle, an
// optional switch), a section head (a divider and a small title), and the current character's
// round picture in a ring of the theme's secondary colour.
#include <optional>

#include <QAbstractButton>
#include <QImage>

#include "gui/image_source.h"
#include "gui/line_icons.h"

class QLabel;
class QHBoxLayout;

// A plain-text title that wraps between words or after a colon ("Datasource:International")
// and, where one word is wider than the line, inside it; a long title never widens the drawer.
class WrappingLabel : public QWidget {
    Q_OBJECT
  public:
    explicit WrappingLabel(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QString shown_;  // with the break chances the layout may use
};

class DrawerTile : public QAbstractButton {
    Q_OBJECT
  public:
    explicit DrawerTile(const QString& objectName, QWidget* parent = nullptr);

    void setLeadingIcon(LineIcon icon);
    // A widget in the leading place (a picture); the tile takes it.
    void setLeadingWidget(QWidget* widget);
    QWidget* leadingWidget() const { return leading_; }

    void setTitle(const QString& title);
    QString title() const;
    // Shown under the title at font size 12; `alert` shows it in red. An empty text hides it.
    void setSubtitle(const QString& text, bool alert = false);
    QString subtitle() const;
    bool subtitleIsAlert() const { return alert_; }

    // A switch at the trailing edge that shows the checked state (a switch list entry).
    void setSwitch(bool on);
    bool hasSwitch() const { return switch_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void updateIcon();
    void updateAccessibility();

    QHBoxLayout* row_;
    QWidget* leading_ = nullptr;
    QLabel* iconLabel_ = nullptr;
    std::optional<LineIcon> icon_;
    WrappingLabel* title_;
    QLabel* subtitle_;
    bool alert_ = false;
    bool switch_ = false;
    bool hovered_ = false;
};

class DrawerSectionHead : public QWidget {
    Q_OBJECT
  public:
    explicit DrawerSectionHead(const QString& objectName, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* label_;
};

class DrawerAvatar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int ringRadius = 43;
    static constexpr int pictureRadius = 40;

    explicit DrawerAvatar(QWidget* parent = nullptr);
    // Loads the picture (an unwrapped source); the placeholder or nothing until it arrives.
    void setSource(const ImageSource& source);
    const ImageSource& source() const { return source_; }
    ImageSource::Outcome outcome() const { return outcome_; }
    void setHint(const ImageHint& hint);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ImageSource source_;
    std::optional<ImageHint> hint_;
    ImageSource::Outcome outcome_ = ImageSource::Outcome::transparent;
    QImage image_;
    int generation_ = 0;  // a later source wins over an earlier one still loading
};
