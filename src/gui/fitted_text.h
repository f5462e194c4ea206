#pragma once
// Text that must fit a box of a given size (a drop-down's chosen entry, an artifact's sub-stat
// summary): it wraps between words, in the widget's font while it fits and otherwise a little
// smaller, down to four fifths of it; only past that does it break inside words, and what still
// does not fit is elided on the last line.
#include <QFont>
#include <QSize>
#include <QStringList>
#include <QWidget>

struct FittedText {
    QFont font;
    QStringList lines;
    bool whole = true;  // every character of the text is shown
};

// `text` may hold line breaks ("\n").
FittedText fitText(const QString& text, const QFont& font, QSize box);

// `text` in lines of at most `width`, broken between words, or inside a word wider than a line.
QStringList wrappedLines(const QString& text, const QFont& font, int width);

// A label that draws its text fitted to its own size, centred. It asks for the room of its text
// in one line per paragraph and can shrink to a small box.
class FittedLabel : public QWidget {
    Q_OBJECT
  public:
    explicit FittedLabel(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }
    // What the label draws at its current size.
    FittedText fitted() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
};
