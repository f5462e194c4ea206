#pragma once
// What stands in for a shipped picture that is not there: the initials of the item's name on a
// disc, tinted by the item's element when one is known and neutral otherwise. The catalogue
// names its pictures, but the program does not ship them.
#include <optional>

#include <QColor>
#include <QString>

#include "utils/element_type.h"

class QPainter;
class QRectF;

// Who a picture shows, as far as its placeholder needs to know.
struct ImageHint {
    QString name;
    std::optional<ElementType> element;
    bool operator==(const ImageHint&) const = default;
};

// The first letters of the first two words ("Kamisato Ayaka" → "KA"), or the first character of
// a one-word name ("Ganyu" → "G", "甘雨" → "甘"); "" for an empty name. Marks around a word are
// not part of it, and small lower-case words inside a title are passed over ("Echoes of an
// Offering" → "EO", "\"The Catch\"" → "TC").
QString placeholderInitials(const QString& name);

// The disc's colour: the element's theme colour, or neutral for no element and the custom one.
QColor placeholderTint(std::optional<ElementType> element);
// The initials' colour on that disc.
QColor placeholderInk(std::optional<ElementType> element);

// Paints the disc, as large as fits, centred in `box`, with the initials on it.
void paintImagePlaceholder(QPainter& painter, const QRectF& box, const ImageHint& hint);
// The same disc with `mark` on it as it is, where initials would not tell pictures apart.
void paintImageMark(QPainter& painter, const QRectF& box, const QString& mark,
                    std::optional<ElementType> element);
