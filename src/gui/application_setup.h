#pragma once
// The start of the application, before the main window: the fallback theme, the translations
// with the remembered locale and its font, the remembered theme, and mouse-draggable
// scrolling everywhere.
#include <QString>

void setUpApplication(const QString& langsFolder);
