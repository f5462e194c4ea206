// Element themes applied to the application: style, palette, the generated stylesheet and the
// remembered choice.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "gui/chip_button.h"
#include "gui/snack_bar.h"
#include "gui/theme.h"
#include "gui/theme_host.h"
#include "panels/text_ink.h"
#include "support/painted_contrast.h"
#include "support/settings_file.h"
#include "support/style_changes.h"
#include "utils/preferences.h"

namespace {
QColor rgb(Rgb v) { return QColor::fromRgba(v); }
// The colour well inside a widget, away from its text and border.
QColor sample(QWidget* w) { return w->grab().toImage().pixelColor(4, w->height() / 2); }
}  // namespace

class TestTheme : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    ThemeController& theme = ThemeController::instance();

private slots:
    void init() { usePreferencesIn(dir_); }
    void cleanup() { QFile::remove(dir_.filePath(QStringLiteral("prefs.ini"))); }

    void selectingAThemeAppliesAndRemembersIt_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("swatch");
        QTest::newRow("anemo") << 1 << "green";
        QTest::newRow("cryo") << 3 << "lightBlue";
        QTest::newRow("pyro") << 4 << "red";
        QTest::newRow("physical") << 8 << "grey";
    }
    void selectingAThemeAppliesAndRemembersIt() {
        QFETCH(int, id);
        QFETCH(QString, swatch);
        QSignalSpy spy(&theme, &ThemeController::themeChanged);
        theme.selectTheme(id);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(theme.themeId(), id);
        QCOMPARE(preferences().integer("selectedThemeId").value_or(-1), id);
        const QString sheet = qApp->styleSheet();
        qApp->setStyleSheet(QString());  // uncovers the style under the stylesheet's wrapper
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
        qApp->setStyleSheet(sheet);
        const QColor primary = rgb(paletteColor(swatch.toStdString(), "500"));
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), primary);
        QVERIFY(qApp->styleSheet().contains(primary.name()));
        QVERIFY(qApp->styleSheet().contains(rgb(paletteColor(swatch.toStdString(), "100")).name()));
    }

    // The same theme again (another character of the same element, a restored build) restyles
    // nothing: setting the stylesheet again would polish every widget of the window anew.
    void sameThemeAgainRestylesNothing() {
        theme.selectTheme(3);
        QWidget window;
        auto* chip = new QPushButton(QStringLiteral("2 set"), &window);
        chip->setProperty("chip", true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        StyleChanges restyled(chip, true);
        QSignalSpy changed(&theme, &ThemeController::themeChanged);

        theme.selectTheme(3);
        QCOMPARE(restyled.count, 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(preferences().integer("selectedThemeId").value_or(-1), 3);

        theme.selectTheme(4);
        QVERIFY(restyled.count > 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), rgb(paletteColor("red", "500")));
    }

    void elementChoiceUsesTheElementsTheme() {
        theme.selectElementTheme(ElementType::water);
        QCOMPARE(theme.themeId(), 5);
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), rgb(paletteColor("blue", "500")));
    }

    void restore_data() {
        QTest::addColumn<int>("saved");  // -1 = nothing saved
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("fallback");
        QTest::newRow("saved geo") << 2 << 2 << false;
        QTest::newRow("nothing saved") << -1 << 0 << true;
        QTest::newRow("custom character's 0") << 0 << 0 << true;
        QTest::newRow("unknown id") << 42 << 42 << true;
    }
    void restore() {
        QFETCH(int, saved);
        QFETCH(int, expected);
        QFETCH(bool, fallback);
        theme.selectTheme(6);
        if (saved >= 0) preferences().setInteger("selectedThemeId", saved);
        else preferences().remove("selectedThemeId");
        theme.restore();
        QCOMPARE(theme.themeId(), expected);
        QCOMPARE(theme.scheme().isFallback, fallback);
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), rgb(theme.scheme().primary));
    }

    // The stylesheet reaches the widgets: filled buttons in the primary colour, checked chips
    // in the secondary one, and both follow a theme change.
    void widgetsTakeTheThemeColours() {
        QWidget window;
        window.resize(300, 200);
        auto* filled = new QPushButton("Share Build", &window);
        filled->setProperty("filled", true);
        filled->setGeometry(10, 10, 200, 40);
        auto* chip = new QPushButton("2 set", &window);
        chip->setProperty("chip", true);
        chip->setCheckable(true);
        chip->setChecked(true);
        chip->setGeometry(10, 60, 200, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int id : {3, 4}) {
            theme.selectTheme(id);
            QCOMPARE(sample(filled), rgb(theme.scheme().primary));
            QCOMPARE(sample(chip), rgb(theme.scheme().secondary));
        }
    }

    // Text in the theme's colours (an outlined button, a card's title, a step arrow, the on-error
    // shade) reads on the surfaces it stands on, 4.5:1, in every theme: the light themes darken
    // it, in its own hue. The colour itself stays where it fills (a filled button).
    void themeColouredTextReads_data() {
        QTest::addColumn<int>("id");
        for (int id = 0; id <= 8; ++id) QTest::addRow("theme %d", id) << id;
    }
    void themeColouredTextReads() {
        QFETCH(int, id);
        theme.selectTheme(id);
        const ColorScheme& s = theme.scheme();
        QWidget window;
        window.resize(300, 200);
        auto* outlined = new QPushButton("Copy Panel", &window);
        auto* filled = new QPushButton("Share Build", &window);
        filled->setProperty("filled", true);
        filled->setGeometry(10, 60, 200, 40);
        auto* title = new QLabel("EnemyResistance Panel", &window);
        title->setProperty("cardTitle", true);
        auto* step = new QToolButton(&window);
        step->setProperty("stepButton", true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const Rgb white = 0xFFFFFFFF;
        const Rgb hover = over((s.primary & 0x00FFFFFFu) | (30u << 24), white);  // primary at 30
        const Rgb tint = bodyTint(s).rgba();
        const struct {
            QWidget* widget;
            QPalette::ColorRole role;
            std::vector<Rgb> surfaces;
        } texts[] = {
            {outlined, QPalette::ButtonText, {white, hover}},
            {title, QPalette::WindowText,
             {over(kPanelCardWhite, tint), kStatisticsCardSurface, kSkillCardSurface}},
            {step, QPalette::ButtonText,
             isLightSurface(s.secondary) ? std::vector<Rgb>{white, s.secondary, tint}
                                         : std::vector<Rgb>{white, tint}},
        };
        const QColor primary = rgb(s.primary);
        for (const auto& t : texts) {
            const QColor ink = t.widget->palette().color(t.role);
            for (Rgb surface : t.surfaces)
                QVERIFY2(contrastRatio(ink.rgba(), surface) >= kTextContrast,
                         qPrintable(QStringLiteral("%1 %2 on %3")
                                        .arg(QString::fromLatin1(t.widget->metaObject()->className()),
                                             ink.name(), rgb(surface).name())));
            if (primary.hslSaturation() > 0) {
                const int gap = std::abs(ink.hslHue() - primary.hslHue());
                QVERIFY(std::min(gap, 360 - gap) <= 3);
            }
            QVERIFY(ink.lightness() <= primary.lightness());
        }
        QCOMPARE(sample(filled), primary);
        // The second texts of the analysis cards, on white.
        QVERIFY(contrastRatio(onErrorInk(s).rgba(), white) >= kTextContrast);
    }

    // Every control filled with the theme's primary colour (or the saved snack bar's colour)
    // paints its text 4.5:1 against the fill it actually has, in every theme, at rest, under the
    // pointer, pressed and disabled: white where white reads, a dark ink on the light fills.
    void filledControlsRead_data() {
        QTest::addColumn<int>("id");
        for (int id = 0; id <= 8; ++id) QTest::addRow("theme %d", id) << id;
    }
    void filledControlsRead() {
        QFETCH(int, id);
        theme.selectTheme(id);
        QWidget window;
        window.setStyleSheet(QStringLiteral("QWidget#contrastWindow { background: white; }"));
        window.setObjectName(QStringLiteral("contrastWindow"));
        window.resize(420, 330);
        auto* filled = new QPushButton(QStringLiteral("Open Video"), &window);
        filled->setProperty("filled", true);
        filled->setGeometry(10, 10, 180, 40);
        auto* footer = new QPushButton(QStringLiteral("Paste Build"), &window);
        footer->setProperty("footerButton", true);
        footer->setGeometry(200, 10, 180, 40);
        auto* band = new QLabel(QStringLiteral("Notice Band"), &window);
        band->setObjectName(QStringLiteral("noticeBand"));
        band->setAlignment(Qt::AlignCenter);
        band->setGeometry(10, 60, 380, 40);
        auto* bubble = new QLabel(QStringLiteral("10"), &window);
        bubble->setObjectName(QStringLiteral("sliderValueBubble"));
        bubble->setAlignment(Qt::AlignCenter);
        bubble->setGeometry(10, 110, 60, 24);
        auto* snack = new QFrame(&window);
        snack->setObjectName(QStringLiteral("snackBar"));
        snack->setProperty("kind", QStringLiteral("saved"));
        snack->setGeometry(10, 150, 380, 48);
        auto* line = new QHBoxLayout(snack);
        line->setContentsMargins(16, 0, 8, 0);
        auto* message = new QLabel(QStringLiteral("Your build is saved."), snack);
        auto* action = new QToolButton(snack);
        action->setObjectName(QStringLiteral("snackBarAction"));
        action->setText(QStringLiteral("\u00d7"));
        line->addWidget(message, 1);
        line->addWidget(action);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const auto reads = [](QWidget* control, QPoint fillAt, QRect area, const QString& what) {
            const painted::Contrast c = painted::measure(control, fillAt, area);
            QVERIFY2(c.ratio >= kTextContrast, qPrintable(what + QStringLiteral(": ") + c.describe()));
        };
        const QPoint besideText(4, 20);
        const QRect inside(14, 6, 152, 28);
        for (QPushButton* button : {filled, footer}) {
            const QString name = button->text();
            reads(button, besideText, inside, name);
            button->setAttribute(Qt::WA_UnderMouse, true);
            reads(button, besideText, inside, name + QStringLiteral(" under the pointer"));
            button->setDown(true);
            reads(button, besideText, inside, name + QStringLiteral(" pressed"));
            button->setDown(false);
            button->setAttribute(Qt::WA_UnderMouse, false);
            button->setEnabled(false);
            reads(button, besideText, inside, name + QStringLiteral(" disabled"));
        }
        reads(band, QPoint(4, 20), QRect(100, 4, 180, 32), QStringLiteral("notice band"));
        reads(bubble, QPoint(4, 12), QRect(18, 2, 24, 20), QStringLiteral("value bubble"));
        reads(snack, QPoint(8, 24), QRect(16, 8, 200, 32), QStringLiteral("saved message"));
        reads(snack, QPoint(8, 24), QRect(action->geometry()).adjusted(2, 2, -2, -2),
              QStringLiteral("saved message's close"));
        // Selected text stands on the highlight.
        const QPalette palette = QApplication::palette();
        QVERIFY(contrastRatio(palette.color(QPalette::HighlightedText).rgba(),
                              palette.color(QPalette::Highlight).rgba()) >= kTextContrast);
    }

    // The window's snack bars keep the colours of their kinds (the theme's colour for a saved
    // build, red for errors, blue while waiting, grey otherwise) and paint their message and
    // "×" 4.5:1 against that colour in every theme, each kind right after a bar of another.
    void snackBarsRead_data() {
        QTest::addColumn<int>("id");
        for (int id = 0; id <= 8; ++id) QTest::addRow("theme %d", id) << id;
    }
    void snackBarsRead() {
        QFETCH(int, id);
        theme.selectTheme(id);
        QWidget window;
        window.resize(600, 200);
        auto* bar = new SnackBar(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const struct {
            SnackKind kind;
            const char* name;
            QColor fill;
        } kinds[] = {{SnackKind::plain, "plain", QColor(0x32, 0x32, 0x32)},
                     {SnackKind::saved, "saved", confirmationColour(theme.scheme())},
                     {SnackKind::error, "error", rgb(paletteColor("red", "500"))},
                     {SnackKind::progress, "progress", rgb(paletteColor("blue", "500"))},
                     {SnackKind::saved, "saved after waiting", confirmationColour(theme.scheme())}};
        for (const auto& k : kinds) {
            bar->showMessage({QStringLiteral("Your build is saved."), k.kind, 0, true});
            QApplication::processEvents();
            const QPoint beside(6, bar->height() / 2);
            QCOMPARE(bar->grab().toImage().pixelColor(beside).name(), k.fill.name());
            auto* text = bar->findChild<QLabel*>(QStringLiteral("snackBarText"));
            auto* action = bar->findChild<QToolButton*>(QStringLiteral("snackBarAction"));
            const painted::Contrast message =
                painted::measure(bar, beside, QRect(text->geometry()).adjusted(0, 2, 0, -2));
            QVERIFY2(message.ratio >= kTextContrast,
                     qPrintable(QLatin1String(k.name) + QStringLiteral(": ") + message.describe()));
            const painted::Contrast close =
                painted::measure(bar, beside, QRect(action->geometry()).adjusted(2, 2, -2, -2));
            QVERIFY2(
                close.ratio >= kTextContrast,
                qPrintable(QLatin1String(k.name) + QStringLiteral(" \u00d7: ") + close.describe()));
        }
    }

    // In the window that carries the theme, a change restyles the controls shown at once; a
    // control hidden across one change or several (a closed tile, another character's group, a
    // drop-down's list) is restyled as it shows, before it paints: it then looks as its twin
    // that stayed in sight, in the last theme's colours, never an earlier one's.
    void hiddenControlsTakeTheThemeWhenShown_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<QList<int>>("changes");
        QTest::newRow("one change") << 3 << QList<int>{4};
        QTest::newRow("two changes") << 3 << QList<int>{4, 6};
        // The name plate's veil is the same for pyro and hydro: it changed in the first only.
        QTest::newRow("a rule that changed in the first change only") << 1 << QList<int>{4, 5};
        QTest::newRow("back to where it was hidden") << 3 << QList<int>{5, 3};
    }
    void hiddenControlsTakeTheThemeWhenShown() {
        QFETCH(int, first);
        QFETCH(QList<int>, changes);
        theme.selectTheme(first);
        ThemeHost window;
        theme.setHost(&window);
        window.resize(840, 300);
        // The same controls twice: in a box in sight, and in one hidden during the changes.
        auto* inSight = new QWidget(&window);
        inSight->setGeometry(0, 0, 420, 250);
        auto* box = new QWidget(&window);
        box->setGeometry(420, 0, 420, 250);
        QList<QWidget*> twins[2];
        for (QWidget* parent : {inSight, box}) {
            auto* chip = new ChipButton(parent);
            chip->setText(QStringLiteral("2 set"));
            chip->setChecked(true);
            chip->setGeometry(10, 10, 180, 32);
            auto* filled = new QPushButton(QStringLiteral("Open Video"), parent);
            filled->setProperty("filled", true);
            filled->setGeometry(10, 50, 180, 40);
            auto* plate = new QFrame(parent);
            plate->setObjectName(QStringLiteral("namePlate"));
            plate->setGeometry(10, 100, 180, 60);
            auto* bar = new SnackBar(parent);
            bar->showMessage({QStringLiteral("Your build is saved."), SnackKind::saved, 0, true});
            twins[parent == box] = {chip, filled, plate, bar};
            // The keyboard's focus would tell them apart.
            for (QWidget* w : parent->findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
        }
        auto* choice = new QComboBox(&window);
        choice->addItems({QStringLiteral("Lv 90"), QStringLiteral("Lv 80")});
        choice->setGeometry(200, 260, 120, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->hide();
        QWidget* hiddenChip = twins[1][0];
        StyleChanges restyled(hiddenChip);

        for (int id : changes) theme.selectTheme(id);
        QCOMPARE(sample(twins[0][1]), rgb(theme.scheme().primary));
        QCOMPARE(restyled.count, 0);  // not while hidden
        QVERIFY(window.waitsForTheme(hiddenChip));

        box->show();
        QApplication::processEvents();
        QCOMPARE(restyled.count, 1);
        QVERIFY(!window.waitsForTheme(hiddenChip));
        for (int i = 0; i < twins[0].size(); ++i)
            QVERIFY2(twins[1][i]->grab().toImage() == twins[0][i]->grab().toImage(),
                     twins[0][i]->metaObject()->className());
        QCOMPARE(sample(hiddenChip), rgb(theme.scheme().secondary));
        // A drop-down's list is a window of its own, hidden until it opens.
        choice->showPopup();
        QCOMPARE(choice->view()->palette().color(QPalette::Highlight),
                 rgb(theme.scheme().secondary));
        choice->hidePopup();
        theme.setHost(nullptr);
    }

    void interfaceFontFollowsTheLanguage() {
        applyInterfaceFont("ja");
        QCOMPARE(QApplication::font().families().value(0), QStringLiteral("Noto Sans CJK JP"));
        applyInterfaceFont("zh_CN");
        QCOMPARE(QApplication::font().families().value(0), QStringLiteral("Noto Sans CJK SC"));
        applyInterfaceFont("en");
        QVERIFY(!QApplication::font().families().value(0).contains("CJK"));
    }
};

QTEST_MAIN(TestTheme)
#include "test_theme.moc"
