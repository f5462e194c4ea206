#pragma once
// The start of the application, before the main window: the fallback theme, the translations
// with the remembered locale and its font, the remembered theme, mouse-draggable scrolling
// everywhere, and the desktop's store (its listing a web page).
#include <QString>

void setUpApplication(const QString& langsFolder);
