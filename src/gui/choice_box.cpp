/*
 * A combo box that draws its own closed face: the current text, fitted by fitText into the edit
 * field's rectangle, is painted over the style's frame. The tool tip always holds the full current
 * text. The popup is widened to its longest entry and then kept inside the main window.
 */
#include "gui/choice_box.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { setToolTip(text); });
}

void ChoiceBox::showPopup() {
    const int windowWidth = window()->width();
    // The wanted width is the widest entry in column 0, plus the view's frame on both sides, plus
    // 24. For example, a 300-pixel entry with a 1-pixel frame wants 326. The width is capped at
    // the window's width.
    const int wanted = view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 24;
    view()->setMinimumWidth(std::min(wanted, windowWidth));
    QComboBox::showPopup();
    // The list is a window of its own: keep it within the main window.
    QWidget* popup = view()->window();
    // A popup with no window of its own already lies within the main window, so its geometry is
    // left alone.
    if (popup == window()) return;
    const QRect bounds(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    QRect g = popup->geometry();
    // The popup is shrunk before it is moved. Once it fits within bounds, moving it back across
    // one edge can never push it past the opposite edge.
    g.setSize(g.size().boundedTo(bounds.size()));
    if (g.right() > bounds.right()) g.moveRight(bounds.right());
    if (g.left() < bounds.left()) g.moveLeft(bounds.left());
    if (g.bottom() > bounds.bottom()) g.moveBottom(bounds.bottom());
    if (g.top() < bounds.top()) g.moveTop(bounds.top());
    popup->setGeometry(g);
}

QRect ChoiceBox::textField() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
}

FittedText ChoiceBox::shownText() const {
    return fitText(currentText(), font(), textField().size());
}

void ChoiceBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // No entry chosen: the placeholder (a value no entry holds) is what the box shows.
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        opt.palette.setBrush(QPalette::ButtonText, opt.palette.placeholderText());
        opt.currentText = placeholderText();
    }
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    // The text is drawn here, not by the style, using the fitted lines and font. It is
    // left-aligned and centred vertically within the edit field's rectangle.
    const FittedText text = shownText();
    painter.setFont(text.font);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(textField(), Qt::AlignLeft | Qt::AlignVCenter,
                     text.lines.join(QLatin1Char('\n')));
}
