#pragma once
// Texts the player can select with the mouse, as every text of the statistics column is. A
// QLabel that is selectable keeps a whole text document to measure, lay out and paint its text,
// which made the window's refresh after a change of the build several times slower; a label
// made selectable here becomes so only while the pointer is over it, and stays so while it holds
// a selection.
class QLabel;

void makeSelectable(QLabel* label);
