#pragma once
// The look of the application: Fusion style, the palette of the current element theme, one
// stylesheet generated from it, and the remembered theme choice ("selectedThemeId").
#include <QObject>
#include <QString>

#include "utils/element_type.h"

class QColor;
class ThemeHost;

// The one application stylesheet, generated from the theme's colours.
QString applicationStyleSheet(const ColorScheme& scheme);

// The light tint behind the panels: the primary colour faded into white.
QColor bodyTint(const ColorScheme& scheme);
// The colour of a confirmation (a saved build): the theme's primary colour, unless that reads
// as the red of errors (the pyro theme), which only errors wear; the plain snack bar's grey then.
QColor confirmationColour(const ColorScheme& scheme);

// Text in the on-error colour on a white surface: the element themes' on-error colour is a dark
// shade of the element; the plain fallback theme's is white, which would vanish, so its error
// colour stands in there. Darkened where it is still too light to read on white.
QColor onErrorInk(const ColorScheme& scheme);

// Text in the theme's primary colour (buttons, card titles): the primary colour, or the darker
// shade of it that reads on every light surface such text stands on (white, the body tint, the
// secondary colour, the panel cards). The primary colour itself stays for fills and borders.
QColor primaryInk(const ColorScheme& scheme);

// Text and icons drawn on a filled colour (a filled button, the value bubble, a band): white where
// white reads on the fill (4.5:1); on a light fill (the light green, light blue, red, grey
// themes...) a dark shade of the fill's own hue, so the fill keeps the theme's colour.
// A see-through fill is judged as if opaque.
QColor inkOnFill(QColor fill);
// The fill of such a control under the mouse or pressed: moved away from its ink (darker under
// white, lighter under a dark ink), so the ink reads at least as well as on the fill itself.
QColor fillUnderPointer(QColor fill);
// inkOnFill of the theme's primary colour: the "on primary" colour that is actually drawn.
QColor onPrimaryInk(const ColorScheme& scheme);
// The text and book of the character panel's wiki button, on its see-through primary colour over
// the panel's secondary colour and on the primary colour under the pointer.
QColor wikiButtonInk(const ColorScheme& scheme);
// The black veil of the character's name plate, over the panel's secondary colour: as see-through
// as the white name lets it be (black at alpha 76 where that already reads).
QColor namePlateVeil(const ColorScheme& scheme);
// A slider handle's fill for the style sheets: a disc of `handle`, and around it, when a ring
// colour is given, the ring that shows the keyboard focus.
QString sliderHandle(const QColor& handle);
QString sliderHandle(const QColor& handle, const QColor& focusRing);

class ThemeController : public QObject {
    Q_OBJECT
public:
    static ThemeController& instance();

    // Fusion style with the fallback theme (id 0); the state before the choice is read.
    void applyFallback();
    // Switches to the theme remembered under "selectedThemeId" (fallback when none is).
    void restore();
    // Switches to the theme with this id (an id without a theme shows the fallback) and
    // remembers it.
    void selectTheme(int themeId);
    void selectElementTheme(ElementType element) { selectTheme(::themeId(element)); }

    int themeId() const { return themeId_; }
    const ColorScheme& scheme() const;

    // The window whose stylesheet carries the theme (the main window; its drawer, dialogs,
    // snack bars and pages live inside it). A change of theme then restyles the controls it
    // shows, each once, and the hidden ones as they show; the application's stylesheet would
    // restyle every widget once for each of its ancestors: about a second for a window of a few
    // thousand controls. Without a host (or once it is gone) the application carries the
    // stylesheet.
    void setHost(ThemeHost* window);

signals:
    // A theme other than the current one is about to be applied: the window still shows the
    // old colours.
    void themeAboutToChange(int themeId);
    void themeChanged(int themeId);

private:
    ThemeController() = default;
    void apply(int themeId);
    void applyStyleSheet();
    int themeId_ = 0;
    bool applied_ = false;  // the application has this theme's palette and stylesheet
    ThemeHost* host_ = nullptr;
    QMetaObject::Connection hostGone_;
};

// The interface font for a locale: Chinese and Japanese texts render with the Noto CJK faces
// of their language.
void applyInterfaceFont(const QString& locale);
