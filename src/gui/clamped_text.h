#pragma once
// Wrapped text of at most a number of lines: the last line shown ends in "…" when the text goes
// on. Its height follows the width it gets, from the font's line spacing.
#include <QWidget>

class ClampedText : public QWidget {
    Q_OBJECT
  public:
    explicit ClampedText(int maxLines, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setColour(const QColor& colour);
    // The lines the text takes at `width`, at most the maximum.
    int lineCount(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString text_;
    int maxLines_;
};
