#pragma once
// Painting the damage card: every element at its fixed place on the 1090 × 800 card, from the
// model alone. The dialog and the saved picture both paint through here, so the file holds
// exactly what the dialog shows.
#include <QImage>
#include <QSize>

class QPainter;
struct CardModel;

inline constexpr QSize kCardSize{1090, 800};

// Paints the card with its top-left corner at the painter's origin, at its natural size.
void paintCard(QPainter& painter, const CardModel& model);

// The card as a picture at a device pixel ratio (1090 × 800 times the ratio, in pixels).
QImage renderCard(const CardModel& model, qreal devicePixelRatio);
