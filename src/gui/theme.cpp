/*
 * Derives the application's look from a ColorScheme. Helper functions compute readable inks and
 * fills: the body tint, one shade of the primary colour for text on all the panel surfaces, hover
 * fills, and the snack-bar colours. applicationStyleSheet fills a stylesheet template with these
 * values and appends rules for each snack-bar kind and each chip tint. ThemeController keeps the
 * current theme id and applies the Fusion style once, then the palette and the stylesheet, either
 * to the whole application or to a ThemeHost window when one is set. selectTheme also stores the
 * choice, and restore reads it back.
 */
#include "gui/theme.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "gui/theme_host.h"
#include "gui/theme_palette.h"
#include "panels/text_ink.h"
#include "utils/chip_tint.h"
#include "utils/logging.h"
#include "utils/preference_keys.h"
#include "utils/preferences.h"
#include "utils/store_turns.h"

namespace {

// Opaque colours become #rrggbb. Any other alpha becomes rgba() with an alpha of 0–255, for
// example QColor(255,0,0,30) gives "rgba(255,0,0,30)".
QString css(QColor c) {
    return c.alpha() == 255 ? c.name(QColor::HexRgb)
                            : QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}
// The Rgb is read as ARGB, so its top byte is the alpha; an alpha of 0 gives a fully transparent
// rgba().
QString css(Rgb v) { return css(QColor::fromRgba(v)); }

QColor mix(QColor a, QColor b, double t) {  // t of a, 1 - t of b
    return QColor::fromRgbF(float(a.redF() * t + b.redF() * (1 - t)), float(a.greenF() * t + b.greenF() * (1 - t)),
                            float(a.blueF() * t + b.blueF() * (1 - t)));
}

// The light green behind the weapon and artifact cards.
constexpr Rgb kWeaponColumn = mc::lightGreen50;

// The plain snack bar's dark grey.
QColor plainSnackBar() {
    return {0x32, 0x32, 0x32};
}
}  // namespace

// Ten percent of the primary colour over white.
QColor bodyTint(const ColorScheme& s) { return mix(QColor::fromRgba(s.primary), Qt::white, 0.10); }

// The saved confirmation must not look like an error. The primary colour counts as red when its
// saturation is at least 0.4 and its hue lies within 20 degrees of red 500 around the colour
// wheel. For example, hues 355 and 5 give a gap of 350, and min(350, 10) = 10 counts as red. A
// grey primary has saturation 0, so it never counts as red.
QColor confirmationColour(const ColorScheme& s) {
    const QColor primary = QColor::fromRgba(s.primary);
    const QColor error = QColor::fromRgba(paletteColor("red", "500"));
    const int hueGap = qAbs(primary.hslHue() - error.hslHue());
    // The hue gap is measured both ways around the 360-degree wheel, and the shorter way is used.
    const bool readsAsError = primary.hslSaturationF() >= 0.4f && qMin(hueGap, 360 - hueGap) <= 20;
    return readsAsError ? plainSnackBar() : primary;
}

QColor onErrorInk(const ColorScheme& s) {
    const QColor onError = QColor::fromRgba(s.onError);
    // An onError that is nearly white (lightness above 0.9) would not read on white, so the error
    // colour itself is used as the base ink instead.
    const Rgb ink = onError.lightnessF() > 0.9 ? s.error : s.onError;
    return QColor::fromRgba(textInk(ink, 0xFFFFFFFF));
}

QColor primaryInk(const ColorScheme& s) {
    const Rgb tint = bodyTint(s).rgba();
    // Every surface the theme's text appears on. textInk gets the full list, so the one shade it
    // returns is meant to read on all of them at once.
    std::vector<Rgb> surfaces = {0xFFFFFFFF,
                                 tint,
                                 over(kPanelCardWhite, tint),
                                 over(kPanelCardWhite, kWeaponColumn),
                                 kStatisticsCardSurface,
                                 kSkillCardSurface};
    // The element themes' secondary colour is a light shade (a step arrow's hover); the plain
    // theme's is dark, and no shade of the primary reads on it.
    if (isLightSurface(s.secondary)) surfaces.push_back(s.secondary);
    return QColor::fromRgba(textInk(s.primary, surfaces));
}

namespace {
bool whiteReadsOn(QColor fill) {
    // True when white text meets kTextContrast on this fill, which means the fill is dark.
    return contrastRatio(0xFFFFFFFFu, fill.rgba()) >= kTextContrast;
}
}  // namespace

QColor inkOnFill(QColor fill) {
    return QColor::fromRgba(textOnFill(fill.rgba()));
}

QColor fillUnderPointer(QColor fill) {
    const int alpha = fill.alpha();  // a see-through fill stays see-through
    fill.setAlpha(255);
    // The hover fill moves away from the ink: a dark fill (white ink) gets darker, and a light
    // fill (dark ink) gets lighter. The alpha was set to 255 beforehand, so the test sees the
    // opaque colour.
    QColor out = whiteReadsOn(fill) ? fill.darker(115) : fill.lighter(115);
    out.setAlpha(alpha);
    return out;
}

QColor onPrimaryInk(const ColorScheme& s) { return inkOnFill(QColor::fromRgba(s.primary)); }

namespace {
// The wiki button's fill: the primary colour at alpha 70 over the character panel's secondary
// colour (the splash picture, when one ships, lies between them).
constexpr Rgb kWikiButtonAlpha = 70;
}  // namespace

QColor wikiButtonInk(const ColorScheme& s) {
    // The resting fill is the primary's RGB at alpha 70, composited over the opaque secondary
    // colour. The ink must also read on the full primary colour that the :hover rule shows, so
    // both are passed to textOnFill.
    const Rgb atRest =
        over((kWikiButtonAlpha << 24) | (s.primary & 0xFFFFFFu), s.secondary | 0xFF000000u);
    return QColor::fromRgba(textOnFill({atRest, s.primary}));
}

QColor namePlateVeil(const ColorScheme& s) {
    // Starts from black at alpha 0x4C over the secondary colour, with white as the text colour,
    // because the character name on the plate is white.
    return QColor::fromRgba(opaqueEnoughVeil(0x4C000000u, s.secondary, 0xFFFFFFFFu));
}

QString sliderHandle(const QColor& handle) {
    // An invalid colour means no focus ring.
    return sliderHandle(handle, QColor());
}

// The gradient's radius of 0.5 spans 12 pixels of the 24-pixel box. Stop 0.66 ends the handle at
// about 7.9 px. The ring runs from stop 0.81 to 0.97, about 9.7 to 11.6 px from the centre.
QString sliderHandle(const QColor& handle, const QColor& focusRing) {
    // A 24-pixel box: the 16-pixel handle in its middle and, with the focus, a ring 2 pixels
    // clear of it, so that the ring shows on a handle of any colour.
    QString stops =
        QStringLiteral("stop:0 %1, stop:0.66 %1, stop:0.7 transparent").arg(css(handle));
    if (focusRing.isValid())
        stops += QStringLiteral(
                     ", stop:0.77 transparent, stop:0.81 %1, stop:0.97 %1, stop:1 transparent")
                     .arg(css(focusRing));
    else
        stops += QStringLiteral(", stop:1 transparent");
    // The result is a gradient that the stylesheet accepts as a background value.
    return QStringLiteral("qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, %1)")
        .arg(stops);
}

// Each %NAME% placeholder in the template is replaced below by a colour derived from the scheme.
// Every occurrence of a placeholder is replaced.
QString applicationStyleSheet(const ColorScheme& s) {
    const QColor primary = QColor::fromRgba(s.primary);
    QString t = QStringLiteral(R"(
QWidget#mainBody, QWidget#mainViewport, QScrollArea#mainScrollArea { background: %TINT%; }
QWidget#loadingPage { background: %P%; }
QWidget#appBar { background: %S%; }
QWidget#appBar QLabel, QWidget#appBar QToolButton { color: %ONS%; }
QToolButton#drawerButton { border: none; border-radius: 20px; padding: 0; font-size: 22px; }
QToolButton#drawerButton:hover { background: %HOVER%; }
QToolButton#drawerButton:focus, QToolButton#pageBackButton:focus { border: 2px solid %BARFOCUS%; }
QWidget#weaponArtifactColumn { background: %WEAPONCOLUMN%; }
QLabel[cardTitle="true"] { color: %PINK%; font-size: 16px; font-weight: 600; }
QLabel[cardHint="true"] { color: rgba(0,0,0,110); }
QLabel[dialogTitle="true"] { font-size: 18px; font-weight: 600; color: black; }

QWidget#sidePanel, QWidget#drawerList { background: white; }
*[tileTitle="true"] { font-size: 16px; color: rgba(0,0,0,222); }
*[tileTitle="true"]:disabled { color: rgba(0,0,0,97); }
QLabel[tileSubtitle="plain"] { font-size: 12px; color: rgba(0,0,0,138); }
QLabel[tileSubtitle="alert"] { font-size: 12px; color: %REDINK%; }
QLabel[sectionHead="true"] { font-size: 14px; font-weight: 500; color: rgba(0,0,0,222); }
QLabel#noticeBand { background: %P%; color: %ONP%; font-weight: bold; }
QWidget#noticeHistoryBox { background: white; border-bottom-left-radius: 10px; border-bottom-right-radius: 10px; }
QWidget#overlayPage { background: %TINT%; }
QWidget#pageAppBar { background: %S%; }
QWidget#pageAppBar QLabel, QWidget#pageAppBar QToolButton { color: %ONS%; }
QLabel#pageTitle { font-size: 20px; font-weight: 500; }
QToolButton#pageBackButton { border: none; border-radius: 20px; font-size: 22px; }
QToolButton#pageBackButton:hover { background: %HOVER%; }

QPushButton { border: 1px solid %P%; border-radius: 4px; padding: 6px 14px; background: white; color: %PINK%; outline: none; }
QPushButton:hover { background: %HOVER%; }
QPushButton:focus { border: 2px solid %PINK%; padding: 5px 13px; }
QPushButton:disabled { color: rgba(0,0,0,97); border-color: rgba(0,0,0,31); }
QPushButton[filled="true"] { background: %P%; color: %ONP%; border: none; }
QPushButton[filled="true"]:hover, QPushButton[filled="true"]:pressed { background: %PDARK%; }
QPushButton[filled="true"]:focus { border: 2px solid %ONP%; padding: 4px 12px; }
QPushButton[chip="true"] { border-radius: 15px; padding: 4px 12px; min-height: 22px; background: white; color: black;
  border: 1px solid rgba(0,0,0,40); }
QPushButton[chip="true"]:checked { background: %S%; border-color: %P%; color: %ONS%; }
QPushButton[chip="true"]:focus, QPushButton[chip="true"]:checked:focus { border: 2px solid %PINK%; padding: 3px 11px; }

QSlider:horizontal { min-height: 24px; }
QSlider::groove:horizontal { height: 4px; background: %S%; border-radius: 2px; }
QSlider::sub-page:horizontal { height: 4px; background: %P%; border-radius: 2px; }
QSlider::handle:horizontal { background: %HANDLE%; width: 24px; height: 24px; margin: -10px 0; border-radius: 12px; }
QSlider::handle:horizontal:focus { background: %FOCUSEDHANDLE%; }
QSlider::handle:horizontal:disabled { background: %DISABLEDHANDLE%; }
QSlider::sub-page:horizontal:disabled { background: rgba(0,0,0,60); }

QComboBox { border: 1px solid rgba(0,0,0,60); border-radius: 4px; padding: 3px 24px 3px 8px; background: white; color: black; }
QComboBox:hover { border-color: %P%; }
QComboBox:focus { border: 2px solid %PINK%; padding: 2px 23px 2px 7px; }
QComboBox::drop-down { border: none; width: 20px; }
QComboBox QAbstractItemView { background: white; selection-background-color: %S%; selection-color: black; outline: 0; }

QLineEdit { border: none; border-bottom: 1px solid rgba(0,0,0,100); padding: 4px 2px; background: transparent; }
QLineEdit:focus { border-bottom: 2px solid %PINK%; }

QScrollArea { background: transparent; border: none; }
QScrollBar:vertical { width: 10px; background: transparent; margin: 0; }
QScrollBar::handle:vertical { background: rgba(0,0,0,70); border-radius: 4px; min-height: 32px; margin: 2px; }
QScrollBar:horizontal { height: 10px; background: transparent; margin: 0; }
QScrollBar::handle:horizontal { background: rgba(0,0,0,70); border-radius: 4px; min-width: 32px; margin: 2px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

QFrame#snackBar { border-radius: 4px; }
QFrame#snackBar QLabel { font-size: 14px; }
QToolButton#snackBarAction { border: none; border-radius: 4px; background: transparent; font-size: 20px; padding: 0 8px; }
QToolButton#floatingActionButton { background: %P%; color: %ONP%; border: none; border-radius: 28px; font-size: 26px; }
QToolButton#floatingActionButton:hover, QToolButton#speedDialClose:hover,
QToolButton#floatingActionButton:pressed, QToolButton#speedDialClose:pressed { background: %PDARK%; }
QToolButton#speedDialClose { background: %P%; color: %ONP%; border: none; border-radius: 28px; }
QPushButton[footerButton="true"] { background: %P%; color: %ONP%; border: none; border-radius: 4px;
  padding: 8px 16px 8px 12px; font-size: 14px; }
QPushButton[footerButton="true"]:hover, QPushButton[footerButton="true"]:pressed { background: %PDARK%; }
QPushButton[footerButton="true"]:focus { border: 2px solid %ONP%; padding: 6px 14px 6px 10px; }
QSlider[greyTrack="true"]::groove:horizontal { background: %GREY300%; }
QSlider[greyTrack="true"]::sub-page:horizontal { background: %GREY%; }
QLabel#footerCredit { color: rgba(0,0,0,138); font-size: 12px; }

QWidget#characterBasicPanel { background: %S%; border-radius: 10px; }
QPushButton#wikiButton { background: %P70%; color: %WIKIINK%; border: none; border-radius: 10px; font-size: 25px; padding: 8px; }
QPushButton#wikiButton:hover { background: %P%; }
QPushButton#wikiButton:focus { border: 2px solid %WIKIINK%; padding: 6px; }
QFrame#namePlate { background: %PLATE%; border-radius: 10px; }
QLabel#characterName { color: white; font-size: 40px; }
QLabel[inputText="large"] { color: black; font-size: 20px; }
QLabel[inputText="small"], QComboBox[inputText="small"] { color: black; font-size: 15px; }
QComboBox[inputText="small"] { padding: 2px 12px 2px 4px; }
QComboBox[inputText="small"]:focus { padding: 1px 11px 1px 3px; }
QComboBox[inputText="small"]::drop-down { width: 12px; }
QLabel#sliderValueBubble { background: %P%; color: %ONP%; border-radius: 10px; padding: 2px 8px; }
QToolButton[stepButton="true"] { color: %PINK%; border: none; border-radius: 18px; font-size: 22px; min-width: 36px; min-height: 36px; }
QToolButton[stepButton="true"]:hover { background: %S%; }
QToolButton[stepButton="true"]:focus { border: 2px solid %PINK%; }
QToolButton#tileHeader { border: none; border-radius: 4px; text-align: left; font-size: 16px; font-weight: 500;
  padding: 8px 4px; background: transparent; }
QToolButton#tileHeader:hover { background: rgba(0,0,0,13); }
QToolButton#tileHeader:focus { border: 2px solid %PINK%; padding: 6px 2px; }
QToolButton#floatingActionButton:focus, QToolButton#speedDialClose:focus { border: 3px solid %ONP%; }
)");
    t.replace(QStringLiteral("%TINT%"), css(bodyTint(s)));
    // The three handle placeholders take whole gradients, not single colours.
    t.replace(QStringLiteral("%HANDLE%"), sliderHandle(primary));
    t.replace(QStringLiteral("%FOCUSEDHANDLE%"), sliderHandle(primary, primaryInk(s)));
    t.replace(QStringLiteral("%DISABLEDHANDLE%"), sliderHandle(QColor(0, 0, 0, 60)));
    // The same alpha as kWikiButtonAlpha, so the painted fill is the one wikiButtonInk checked its
    // ink against.
    t.replace(QStringLiteral("%P70%"),
              css(QColor(primary.red(), primary.green(), primary.blue(), int(kWikiButtonAlpha))));
    t.replace(QStringLiteral("%WIKIINK%"), css(wikiButtonInk(s)));
    t.replace(QStringLiteral("%PLATE%"), css(namePlateVeil(s)));
    t.replace(QStringLiteral("%PINK%"), css(primaryInk(s)));
    t.replace(QStringLiteral("%WEAPONCOLUMN%"), css(kWeaponColumn));
    t.replace(QStringLiteral("%P%"), css(s.primary));
    t.replace(QStringLiteral("%ONP%"), css(onPrimaryInk(s)));
    t.replace(QStringLiteral("%S%"), css(s.secondary));
    t.replace(QStringLiteral("%ONS%"), css(s.onSecondary));
    // A focus frame on the app bar: the theme's colour where it reads on the secondary colour,
    // the bar's own ink on the plain theme's dark secondary colour.
    t.replace(QStringLiteral("%BARFOCUS%"),
              css(isLightSurface(s.secondary) ? primaryInk(s) : QColor::fromRgba(s.onSecondary)));
    t.replace(QStringLiteral("%PDARK%"), css(fillUnderPointer(primary)));
    // The hover veil is the primary colour at alpha 30.
    t.replace(QStringLiteral("%HOVER%"), css(QColor(primary.red(), primary.green(), primary.blue(), 30)));
    // Red text on the white drawer: the red of errors, as dark as reading needs.
    t.replace(QStringLiteral("%REDINK%"), css(textInk(paletteColor("red", "500"), 0xFFFFFFFFu)));
    t.replace(QStringLiteral("%GREY300%"), css(paletteColor("grey", "300")));
    t.replace(QStringLiteral("%GREY%"), css(paletteColor("grey", "500")));
    // The snack bars keep the colours of their kinds; the message and the "×" take the ink that
    // reads on each (white where white does), and the "×" under the pointer moves its fill away
    // from that ink.
    const struct {
        const char* kind;
        QColor fill;
    } snackBars[] = {{nullptr, plainSnackBar()},
                     {"error", QColor::fromRgba(paletteColor("red", "500"))},
                     {"progress", QColor::fromRgba(paletteColor("blue", "500"))},
                     {"saved", confirmationColour(s)}};
    for (const auto& bar : snackBars) {
        const QString frame =
            bar.kind ? QStringLiteral("QFrame#snackBar[kind=\"%1\"]").arg(QLatin1String(bar.kind))
                     : QStringLiteral("QFrame#snackBar");
        const QString ink = css(inkOnFill(bar.fill));
        // The focus rule's 2-pixel border with 6-pixel side padding keeps the button as wide as
        // the base rule's 8-pixel padding does.
        t += QStringLiteral(
                 "%1 { background: %2; }\n%1 QLabel, %1 QToolButton#snackBarAction { color: %3; }\n"
                 "%1 QToolButton#snackBarAction:hover { background: %4; }\n"
                 "%1 QToolButton#snackBarAction:focus { border: 2px solid %3; padding: 0 6px; }\n")
                 .arg(frame, css(bar.fill), ink, css(fillUnderPointer(bar.fill)));
    }
    for (const TintInfo& tint : kChipTints) {
        // A checked chip with a tint property gets the swatch's shade 100 as its fill, shade 500
        // as its border, and black text. Its focus border is shade 500, made to read on both white
        // and shade 100.
        t += QStringLiteral(
                 "QPushButton[chip=\"true\"][tint=\"%1\"]:checked { background: %2; "
                 "border-color: %3; color: black; }\n"
                 "QPushButton[chip=\"true\"][tint=\"%1\"]:checked:focus { border-color: %4; }\n")
                 .arg(QString::fromLatin1(tint.name.data(), qsizetype(tint.name.size())),
                      css(paletteColor(tint.swatch, "100")), css(paletteColor(tint.swatch, "500")),
                      css(textInk(paletteColor(tint.swatch, "500"),
                                  {0xFFFFFFFFu, paletteColor(tint.swatch, "100")})));
    }
    return t;
}

ThemeController& ThemeController::instance() {
    static ThemeController* c = new ThemeController;  // lives for the whole process
    return *c;
}

const ColorScheme& ThemeController::scheme() const { return getThemeCollection().find(themeId_); }

// Before the first real application, only the id is recorded. The early return applies only once a
// theme has actually been styled.
void ThemeController::apply(int id) {
    // The same theme again (a character of the same element, a restored build): setting the
    // same stylesheet would polish every widget of the window anew, for nothing.
    if (applied_ && id == themeId_) return;
    themeId_ = id;
    // Without a QApplication (a core-only application), only the id is stored. applied_ stays
    // false, so a later call with the same id still styles everything.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    applied_ = true;
    // Once: with a stylesheet set, the application's style is the stylesheet's wrapper, so its
    // name no longer tells which style lies underneath.
    static bool fusion = false;
    if (!fusion) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        fusion = true;
    }
    // The palette is set before the stylesheet.
    QApplication::setPalette(paletteFromScheme(scheme()));
    applyStyleSheet();
    // Emitted only when the theme was actually applied, never on the same-id or non-GUI returns.
    emit themeChanged(themeId_);
}

// With no host, the sheet goes to the whole application. With a host, the application's sheet is
// cleared first and the sheet goes to the host.
void ThemeController::applyStyleSheet() {
    const QString sheet = applicationStyleSheet(scheme());
    if (!host_) {
        qApp->setStyleSheet(sheet);
        return;
    }
    // Rules of both would be matched for every widget of the window, twice the work.
    if (!qApp->styleSheet().isEmpty()) qApp->setStyleSheet(QString());
    host_->setThemeStyleSheet(sheet);
}

void ThemeController::setHost(ThemeHost* window) {
    if (window == host_) return;
    // Dropping the old destroyed-connection keeps a replaced window's end from clearing the new
    // host.
    disconnect(hostGone_);
    // The old window gives up its sheet before the theme moves. Passing nullptr moves the theme
    // back to the application.
    if (host_) host_->clearThemeStyleSheet();
    host_ = window;
    if (window)
        hostGone_ = connect(window, &QObject::destroyed, this, [this] {
            host_ = nullptr;
            // Widgets made after the window (a test's, the next window) take the theme from the
            // application again, once the window is gone: it announces its end while its
            // widgets still stand, and restyling them on the way out would cost a second.
            QTimer::singleShot(0, this, [this] {
                // host_ is checked again when the deferred call runs, because a new host may have
                // been set in the meantime.
                if (!host_ && applied_) applyStyleSheet();
            });
        });
    // Restyles only when a theme has already been applied in a GUI application; otherwise the next
    // apply styles the new host.
    if (applied_ && qobject_cast<QApplication*>(QCoreApplication::instance())) applyStyleSheet();
}

// Theme 0 is the fallback.
void ThemeController::applyFallback() { apply(0); }

void ThemeController::restore() {
    // With no saved preference, theme 0 is used.
    const std::optional<int> saved = preferences().integer(prefkey::theme);
    apply(saved.value_or(0));
}

void ThemeController::selectTheme(int id) {
    // The choice is stored and logged even when it equals the current theme. themeAboutToChange
    // fires only for a different id, and apply then skips the restyle for the same one.
    storeturns::whenFree(this, [id] { preferences().setInteger(prefkey::theme, id); });
    logger().debug("theme: " + std::to_string(id));
    if (id != themeId_) emit themeAboutToChange(id);
    apply(id);
}

void applyInterfaceFont(const QString& locale) {
    QFont f = QApplication::font();
    QStringList families{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")};
    // Japanese puts the Japanese CJK face first. Any locale starting with "zh" (for example
    // "zh_TW") puts the Simplified Chinese face first. All other locales get that face last, as a
    // fallback.
    if (locale == QLatin1String("ja")) families.prepend(QStringLiteral("Noto Sans CJK JP"));
    else if (locale.startsWith(QLatin1String("zh"))) families.prepend(QStringLiteral("Noto Sans CJK SC"));
    else families.append(QStringLiteral("Noto Sans CJK SC"));  // names in other scripts still render
    f.setFamilies(families);
    QApplication::setFont(f);
}
