/*
 * Builds a scroll area holding a word-wrapped, selectable plain-text label, and returns the area
 * without a parent; the label belongs to the area through setWidget.
 */
#include "gui/scrolling_text.h"

#include <QLabel>
#include <QScrollArea>

QScrollArea* scrollingPlainText(const QString& text, const QString& labelName) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With the widget resizable and no horizontal bar, the label takes the viewport's width and
    // wraps, so only vertical scrolling happens.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* label = new QLabel(text);
    label->setObjectName(labelName);
    // Plain text shows markup characters as they are.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    scroll->setWidget(label);
    scroll->viewport()->setAutoFillBackground(false);
    label->setAutoFillBackground(false);
    return scroll;
}
