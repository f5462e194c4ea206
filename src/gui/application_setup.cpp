/*
 * Sets up state for the whole application in a fixed order. It first applies the fallback theme,
 * then loads the translations from the folder and links the interface font to each locale change.
 * After that it restores the remembered locale and theme, and finally installs drag scrolling, the
 * wheel guard and the store review prompt for the desktop store.
 */
#include "gui/application_setup.h"

#include "gui/desktop_store.h"
#include "gui/drag_scrolling.h"
#include "gui/theme.h"
#include "gui/wheel_guard.h"
#include "utils/translator.h"

void setUpApplication(const QString& langsFolder) {
    // The fallback theme shows until the remembered choice has been read.
    ThemeController::instance().applyFallback();
    Translator& translator = Translator::instance();
    translator.loadFolder(langsFolder);
    // The connection is made before restoreLocale, so a localeChanged emitted while the locale is
    // restored already reaches applyInterfaceFont.
    QObject::connect(&translator, &Translator::localeChanged, &translator, &applyInterfaceFont);
    translator.restoreLocale();
    ThemeController::instance().restore();
    DragScrolling::install();
    installWheelGuard();
    installStoreReviewPrompt(std::make_unique<DesktopStore>());
}
