#pragma once
// A one-line text field of a fixed size under its label, both in the small input text (15
// pixels): the UID field of the import dialog and the damage card's note field.
#include <QSize>

class QLineEdit;
class QString;
class QWidget;

// `field` is placed into the returned box; the label is its buddy and its accessible name.
QWidget* makeLabelledField(const QString& label, QLineEdit* field, QSize size);
