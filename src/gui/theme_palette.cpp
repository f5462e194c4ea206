/*
 * Builds a widget palette from a colour scheme: each role takes one scheme colour, except window
 * text, which stays black whatever the scheme, and selected text, whose ink comes from
 * onPrimaryInk.
 */
#include "gui/theme_palette.h"

#include <QColor>

#include "gui/theme.h"

QPalette paletteFromScheme(const ColorScheme& s) {
    // fromRgba keeps each scheme colour's alpha rather than making it opaque.
    auto c = [](Rgb v) { return QColor::fromRgba(v); };
    QPalette p;
    p.setColor(QPalette::Window, c(s.background));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, c(s.surface));
    p.setColor(QPalette::AlternateBase, c(s.onBackground));
    p.setColor(QPalette::Text, c(s.onSurface));
    p.setColor(QPalette::Button, c(s.surface));
    p.setColor(QPalette::ButtonText, c(s.onSurface));
    p.setColor(QPalette::Highlight, c(s.primary));
    // Selected text stands on the primary colour: the ink that reads there.
    p.setColor(QPalette::HighlightedText, onPrimaryInk(s));
    p.setColor(QPalette::Link, c(s.primary));
    p.setColor(QPalette::ToolTipBase, c(s.secondary));
    p.setColor(QPalette::ToolTipText, c(s.onSecondary));
    return p;
}
