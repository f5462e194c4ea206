#pragma once
// A one-line text field under its label, both in the small input text (15 pixels): the UID
// field of the import dialog and the damage card's note field.
#include <QSize>
#include <QString>

class QLineEdit;
class QWidget;

// `label` is a translation key: the caption follows the interface language. `field` is placed
// into the returned box; the label is its buddy and its accessible name. The
// box is `size`, wider where `widest` (the longest text the field holds, which must show whole)
// or higher where the font needs it.
QWidget* makeLabelledField(const QString& label, QLineEdit* field, QSize size,
                           const QString& widest = {});
