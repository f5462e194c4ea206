// The statistics column: it shows the four panels and the enemy cards from the state, refreshes
// once per event-loop turn in place, writes the enemy inputs, follows the language, and sits in
// the main window's grid.
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

#include "calculator/character_choice.h"
#include "calculator/switch_presets.h"
#include "characters/character_manager.h"
#include "components/attribute_panel.h"
#include "components/basic_attribute.h"
#include "components/breakdown_parts.h"
#include "components/breakdown_section.h"
#include "components/critical_panel.h"
#include "components/element_damage.h"
#include "components/element_master.h"
#include "components/enemy_cards.h"
#include "components/main_frame.h"
#include "components/options_panel.h"
#include "engine/buildcalc.h"
#include "gui/card.h"
#include "gui/real_slider.h"
#include "gui/theme.h"
#include "panels/text_ink.h"
#include "support/bundled_state.h"
#include "support/gui_fixture.h"
#include "support/panel_grid.h"
#include "support/settings_file.h"
#include "support/switch_by_name.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/theme_switcher.h"
#include "utils/translator.h"

namespace {
using guitest::settle;

// A panel as the screen shows it, to read the colours its swatches and bars are drawn in.
struct Drawn {
    const QWidget* panel;
    QImage image;
    explicit Drawn(const QWidget* p) : panel(p), image(const_cast<QWidget*>(p)->grab().toImage()) {}
    QColor at(const QWidget* w, QPoint point) const {
        return image.pixelColor(w->mapTo(panel, point));
    }
    QColor swatch(const StatRowWidget* row) const { return at(row, row->swatchRect().center()); }
    // A bar where it starts (a growing bar may not have reached its middle yet).
    QColor bar(const BreakdownBar* bar) const {
        return at(bar, QPoint(0, BreakdownBar::height / 2));
    }
};

// The themes of the elements, as a character change selects them, for the duration of a test.
struct ElementThemes {
    QTemporaryDir dir;
    ElementThemes() {
        usePreferencesIn(dir);
        setThemeSwitcher([](int id) { ThemeController::instance().selectTheme(id); });
    }
    ~ElementThemes() {
        setThemeSwitcher({});
        ThemeController::instance().applyFallback();
        // The next cases write the locale: into a store over the removed folder they would make
        // the folder again and leave it behind.
        installPreferences(std::make_unique<Preferences>());
    }
};
}  // namespace

class TestAttributePanel : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(loadBundledCatalogueAndEngine()); }
    void cleanupTestCase() { endBundledState(); }
    void init() { QVERIFY2(startFromDefaults(), lastPassStatus().reason.c_str()); }

    void showsTheStateAndRefreshesInPlace() {
        AttributePanel column;
        column.resize(420, 900);
        column.show();
        settle();
        const BreakdownSection* atk = column.basicAttribute()->section(0);
        QCOMPARE(column.basicAttribute()->titleText(), QStringLiteral("Basic Panel"));
        QCOMPARE(column.criticalPanel()->titleText(), QStringLiteral("CRIT Panel"));
        QCOMPARE(column.elementDamage()->titleText(), QStringLiteral("DMG Bonus Panel"));
        QCOMPARE(column.elementMaster()->titleText(), QStringLiteral("Reaction Panel"));
        QVERIFY(column.optionsPanel()->titleText().size() > 0);
        QVERIFY(atk->headerText().startsWith(QStringLiteral("ATK:")));
        QCOMPARE(atk->rows().size(), column.basicAttribute()->view().sections[0].rows.size());
        QCOMPARE(atk->bars().size(), column.basicAttribute()->view().sections[0].bars.size());
        const StatRowWidget* firstRow = atk->rows().front();
        const BreakdownBar* firstBar = atk->bars().front();
        QCOMPARE(firstRow->label(), QStringLiteral("Level"));

        // Several changes within one turn: one refresh, with the last figures.
        const int before = column.refreshCount();
        const QString header = atk->headerText();
        GlobalState& g = GlobalState::instance();
        g.setLevel(90);
        g.setWeaponRef(5);
        switches().pyro2On = true;
        g.updateBuff();
        QCOMPARE(column.refreshCount(), before);
        settle();
        QCOMPARE(column.refreshCount(), before + 1);
        QVERIFY(atk->headerText() != header);
        QCOMPARE(atk->headerText(),
                 QString::fromStdString(column.basicAttribute()->view().sections[0].header));

        // The widgets at each place are the same ones; the new row was added to them.
        QCOMPARE(atk->rows().front(), firstRow);
        QCOMPARE(atk->bars().front(), firstBar);
        bool resonance = false;
        for (const StatRowWidget* r : atk->rows())
            resonance |= r->label() == QStringLiteral("Pyro Resonance%(25)");
        QVERIFY(resonance);
        QCOMPARE(firstBar->barWidth(), results().charbaseatk / 7.0);

        // A section that goes away hides; it comes back in the same widget.
        const BreakdownSection* shield = column.basicAttribute()->section(5);
        QVERIFY(!shield->isVisibleTo(&column));
        switches().geo2On = true;
        g.updateBuff();
        settle();
        QVERIFY(shield->isVisibleTo(&column));
        QCOMPARE(shield->headerText(), QStringLiteral("Shield Strength:15.0%"));
    }

    // In a column of fixed height (a wide window), content that grows (more legend entries,
    // wrapped onto more lines) is given its new height: nothing at its end is squeezed.
    void contentGrowsInAColumnOfFixedHeight() {
        AttributePanel column;
        column.setFixedSize(330, 700);
        column.show();
        settle();
        const auto* area = column.findChild<QScrollArea*>(QStringLiteral("attributeScroll"));
        QVERIFY(area);
        const QWidget* content = area->widget();
        const int before = content->height();
        for (const char* name : {"pyro2On", "tena4pOn", "nob4pOn", "dragonslayerOn", "bennetqOn",
                                 "kujoeOn", "manualatkOn", "gladiator2On", "echo2On",
                                 "vermillion2On", "nighttime2On", "fragment2On", "reverie2On"})
            QVERIFY2(setSwitchByName(name, 1), name);
        GlobalState::instance().updateBuff();
        settle();
        QVERIFY(content->height() > before);
        QCOMPARE(content->height(), content->heightForWidth(content->width()));
    }

    void barsMoveToTheirNewWidth() {
        delays().barAnimationMs = 200;
        AttributePanel column;
        column.show();
        settle();
        const BreakdownBar* level = column.basicAttribute()->section(0)->bars().front();
        const double from = level->barWidth();
        GlobalState::instance().setLevel(90);
        settle();
        const double to = results().charbaseatk / 7.0;
        QCOMPARE(level->targetWidth(), to);
        QVERIFY(level->barWidth() != to);  // still on its way
        QTRY_COMPARE(level->barWidth(), to);
        QVERIFY(from != to);
    }

    void kokomiHasAStripedThirdLine() {
        AttributePanel column;
        CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000054"));
        GlobalState::instance().setCurrentCharacter("10000054");
        settle();
        const BreakdownBar* stripe = column.criticalPanel()->section(0)->stripe();
        QVERIFY(stripe);
        QCOMPARE(stripe->targetWidth(), 200.0);
    }

    // A legend entry takes its colour along with its text. Characters of other elements bring
    // their themes (the application's style sheet is set again each time) and other entries at
    // each place of the legends: after every change each swatch shows its entry's colour, and
    // where a section pairs its entries with its bars the n-th swatch has the n-th bar's colour.
    void legendSwatchesKeepTheirBarsColours() {
        ElementThemes themes;
        AttributePanel column;
        column.resize(420, 1200);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        GlobalState& g = GlobalState::instance();
        const BreakdownPanel* panels[] = {column.basicAttribute(), column.criticalPanel(),
                                          column.elementDamage(), column.elementMaster()};
        // Nahida, Neuvillette and the Raiden Shogun, twice round; ATK % sub stats come and go
        // on the flower and the sands, so the artifact entries change places too.
        const char* characters[] = {"10000073", "10000087", "10000052"};
        int pairedSections = 0;
        for (int step = 0; step < 6; ++step) {
            QVERIFY(selectCharacter(characters[step % 3]));
            g.setArtifactAttrOn(ArtifactType::flower, ArtifactAttr::atkPercent, step % 2 == 1);
            g.setArtifactAttrOn(ArtifactType::sands, ArtifactAttr::atkPercent, step % 4 >= 2);
            // A legend that wraps onto another line moves the bars below it one layout pass
            // later: read the panels once every pass has run.
            settle(8);
            for (const BreakdownPanel* panel : panels) {
                const Drawn drawn(panel);
                for (int s = 0; s < panel->sectionCount(); ++s) {
                    const BreakdownSection* section = panel->section(s);
                    if (!section->isVisibleTo(&column)) continue;
                    const SectionView& view = panel->view().sections[static_cast<std::size_t>(s)];
                    const auto rows = section->rows();
                    const auto bars = section->bars();
                    const QString where = QStringLiteral("step %1, %2 section %3")
                                              .arg(step)
                                              .arg(panel->objectName())
                                              .arg(s);
                    for (std::size_t i = 0; i < rows.size(); ++i)
                        QVERIFY2(
                            drawn.swatch(rows[i]) == QColor::fromRgba(view.rows[i].colour),
                            qPrintable(where + QStringLiteral(": swatch of ") + rows[i]->label()));
                    if (rows.size() != bars.size()) continue;
                    ++pairedSections;
                    for (std::size_t i = 0; i < rows.size(); ++i) {
                        if (bars[i]->barWidth() < 1) continue;
                        QVERIFY2(
                            drawn.swatch(rows[i]) == drawn.bar(bars[i]),
                            qPrintable(where + QStringLiteral(": bar of ") + rows[i]->label()));
                    }
                }
            }
        }
        QVERIFY(pairedSections > 6);
    }

    // Every text of the enemy card reads on the card in every theme (4.5:1): the element words
    // too, pale cryo and yellow geo among them, each in a shade of its own element's colour.
    void enemyElementWordsRead_data() {
        QTest::addColumn<int>("theme");
        QTest::newRow("plain") << 0;
        for (ElementType e : kElementTypes)
            if (themeId(e) > 0) QTest::addRow("%s", std::string(label(e)).c_str()) << themeId(e);
    }
    void enemyElementWordsRead() {
        QFETCH(int, theme);
        ElementThemes themes;
        ThemeController::instance().selectTheme(theme);
        AttributePanel column;
        column.show();
        settle();
        const EnemyResistanceCard* card = column.enemyResistance();
        const QList<QLabel*> labels = card->findChildren<QLabel*>();
        int words = 0;
        for (QLabel* l : labels) {
            if (!l->isVisibleTo(&column) || l->text().isEmpty()) continue;
            l->ensurePolished();
            const Rgb ink = l->palette().color(l->foregroundRole()).rgba();
            QVERIFY2(contrastRatio(ink, kStatisticsCardSurface) >= kTextContrast,
                     qPrintable(l->text() + QStringLiteral(" in ") + QColor::fromRgba(ink).name()));
            ++words;
        }
        QVERIFY(words >= 8 + 8 + 2);  // the element words, their values, title and kind
        // Cryo and geo keep their hue: a dark blue and a dark yellow.
        const auto inkOf = [&](int column) {
            for (QLabel* l : labels)
                if (l->text() == card->resistanceLabel(column))
                    return l->palette().color(l->foregroundRole());
            return QColor();
        };
        QVERIFY(std::abs(inkOf(6).hslHue() - QColor::fromRgba(mc::blue100).hslHue()) <= 3);
        QVERIFY(std::abs(inkOf(7).hslHue() - QColor::fromRgba(mc::yellow).hslHue()) <= 3);
        QCOMPARE(inkOf(0), QColor(Qt::black));  // physical: black reads as it is
    }

    void enemyInputsWriteTheBuild() {
        AttributePanel column;
        column.show();
        settle();
        GlobalState& g = GlobalState::instance();
        QComboBox* box = column.enemyResistance()->enemyBox();
        QCOMPARE(box->count(), 186);
        QCOMPARE(box->itemText(0), QStringLiteral("Hilichurl"));
        QCOMPARE(box->currentIndex(), 0);
        box->setCurrentIndex(2);
        emit box->activated(2);
        QCOMPARE(g.enemyType(), Int{3});
        settle();
        QCOMPARE(column.enemyResistance()->resistanceText(0), QStringLiteral("-20"));

        RealSlider* defence = column.enemyDefence()->defenceSlider();
        defence->moveTo(12.9);
        QCOMPARE(g.enemyDefence(), Int{12});
        RealSlider* level = column.enemyDefence()->levelSlider();
        level->moveTo(99.99);
        QCOMPARE(g.enemyLevel(), Int{99});
        level->moveTo(100);
        QCOMPARE(g.enemyLevel(), Int{100});
        settle();
        QCOMPARE(column.enemyDefence()->levelText(), QStringLiteral("Enemy Level: 100"));
        QCOMPARE(column.enemyDefence()->defenceText(), QStringLiteral("Enemy DEF Reduction%: 12%"));
        // The handle stays where it was let go; the build holds the truncated value.
        QCOMPARE(defence->handlePosition(), 12.9);

        // A value set elsewhere moves the slider; it is not written back.
        g.setEnemyDefence(40);
        settle();
        QCOMPARE(defence->handlePosition(), 40.0);
        QCOMPARE(g.enemyDefence(), Int{40});

        // A whole number reached by a drag or a key is stored as it is, not one below.
        for (int v : {28, 29, 57, 58}) {
            defence->moveTo(v);
            QCOMPARE(g.enemyDefence(), Int{v});
        }
        for (int v : {28, 55, 60}) {
            level->moveTo(v);
            QCOMPARE(g.enemyLevel(), Int{v});
        }
        settle();
        defence->setFocus();
        QTest::keyClick(defence, Qt::Key_Right);
        QCOMPARE(g.enemyDefence(), Int{59});
        level->setFocus();
        QTest::keyClick(level, Qt::Key_Left);
        QCOMPARE(g.enemyLevel(), Int{59});
    }

    // Both enemy sliders have a value label, as every slider of the window: the level slider its
    // level, the DEF reduction slider the manual part it sets, while the text beside it shows the
    // total with what a constellation adds (Ayaka's fourth adds 30). While the handle is held,
    // the label stands by it.
    void enemySlidersShowTheirValues_data() {
        QTest::addColumn<bool>("constellation");
        QTest::addColumn<QString>("defenceText");
        QTest::newRow("manual only") << false << "Enemy DEF Reduction%: 10%";
        QTest::newRow("with a constellation") << true << "Enemy DEF Reduction%: 40%";
    }
    void enemySlidersShowTheirValues() {
        QFETCH(bool, constellation);
        GlobalState& g = GlobalState::instance();
        QVERIFY(selectCharacter("10000002"));
        switches().ayakac4On = constellation;
        g.setEnemyLevel(93);
        g.setEnemyDefence(10);
        AttributePanel column;
        column.resize(420, 900);
        column.show();
        settle();
        EnemyDefenceCard* card = column.enemyDefence();
        QCOMPARE(card->levelText(), QStringLiteral("Enemy Level: 93"));
        QCOMPARE(card->levelSlider()->valueLabel(), QStringLiteral("93"));
        QTEST(card->defenceText(), "defenceText");
        QCOMPARE(card->defenceSlider()->valueLabel(), QStringLiteral("10"));
        QCOMPARE(card->defenceSlider()->handlePosition(), 10.0);

        // Held at a quarter of its track (a tap there moves the handle): the label by the
        // handle is the manual part; the text beside it the total.
        RealSlider* defence = card->defenceSlider();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        const QPoint quarter(defence->width() / 4, defence->height() / 2);
        QTest::mousePress(defence, Qt::LeftButton, {}, quarter);
        settle();
        const Int manual = g.enemyDefence();
        QVERIFY(manual > 10);
        const auto* bubble = column.findChild<QLabel*>(QStringLiteral("sliderValueBubble"));
        QVERIFY(bubble && bubble->isVisible());
        QCOMPARE(bubble->text(), QString::number(manual));
        QCOMPARE(defence->valueLabel(), QString::number(manual));
        QCOMPARE(
            card->defenceText(),
            QStringLiteral("Enemy DEF Reduction%: %1%").arg(manual + (constellation ? 30 : 0)));
        QTest::mouseRelease(defence, Qt::LeftButton, {}, quarter);
        QVERIFY(!bubble->isVisible());
    }

    // The value label of a held enemy slider covers no other control or text, and stays in the
    // window, at the window sizes a player uses (one column at 900 pixels) and in each language,
    // with the handle at either end or in the middle: the DEF slider's label stood over the
    // level slider's track above it.
    void heldSliderLabelCoversNothing_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("locale");
        for (const QSize size :
             {QSize(1366, 768), QSize(1600, 1000), QSize(1920, 1080), QSize(900, 1000)})
            for (const char* locale : {"en", "zh_CN", "ja"})
                QTest::addRow("%dx%d %s", size.width(), size.height(), locale)
                    << size << QString::fromLatin1(locale);
    }
    void heldSliderLabelCoversNothing() {
        QFETCH(QSize, window);
        QFETCH(QString, locale);
        ThemeController::instance().applyFallback();
        Translator::instance().setLocale(locale);
        applyInterfaceFont(locale);
        const auto english = qScopeGuard([] {
            Translator::instance().setLocale(QStringLiteral("en"));
            applyInterfaceFont(QStringLiteral("en"));
        });
        MainFrame frame;
        auto* column = new AttributePanel;
        frame.setPanel(MainFrame::Panel::attribute, column);
        QVERIFY(guitest::showLoaded(frame, window.width(), window.height()));
        EnemyDefenceCard* card = column->enemyDefence();
        for (RealSlider* slider : {card->defenceSlider(), card->levelSlider()}) {
            // Scrolled to, as a player does before taking the slider.
            for (QWidget* p = slider->parentWidget(); p; p = p->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(slider);
            settle();
            for (const double at : {0.02, 0.5, 0.98}) {
                const QPoint point(qRound(slider->width() * at), slider->height() / 2);
                QTest::mousePress(slider, Qt::LeftButton, {}, point);
                settle();
                const QLabel* bubble = nullptr;
                for (const QLabel* l :
                     frame.findChildren<QLabel*>(QStringLiteral("sliderValueBubble")))
                    if (l->isVisible()) bubble = l;
                QVERIFY(bubble);
                const QRect label(bubble->mapTo(&frame, QPoint(0, 0)), bubble->size());
                const QString where =
                    slider->objectName() + QStringLiteral(" held at %1: label at %2,%3 %4x%5")
                                               .arg(at)
                                               .arg(label.x())
                                               .arg(label.y())
                                               .arg(label.width())
                                               .arg(label.height());
                QVERIFY2(frame.rect().contains(label), qPrintable(where));
                for (QWidget* w : frame.findChildren<QWidget*>()) {
                    if (w == slider || w == bubble || !w->isVisible() || w->isAncestorOf(slider))
                        continue;
                    // A control, or a widget that paints something of its own (a text, a bar).
                    const bool leaf =
                        std::none_of(w->children().begin(), w->children().end(), [](QObject* c) {
                            return c->isWidgetType() && static_cast<QWidget*>(c)->isVisible();
                        });
                    if (!leaf && w->focusPolicy() == Qt::NoFocus) continue;
                    const QRegion shown = w->visibleRegion();
                    if (shown.isEmpty()) continue;
                    const QRect r = shown.boundingRect().translated(w->mapTo(&frame, QPoint(0, 0)));
                    QVERIFY2(!r.intersects(label),
                             qPrintable(where + QStringLiteral(" covers ") +
                                        QString::fromLatin1(w->metaObject()->className()) +
                                        QLatin1Char(' ') + w->objectName() +
                                        QStringLiteral(" at %1,%2 %3x%4")
                                            .arg(r.x())
                                            .arg(r.y())
                                            .arg(r.width())
                                            .arg(r.height())));
                }
                QTest::mouseRelease(slider, Qt::LeftButton, {}, point);
                settle();
            }
        }
    }

    void followsTheLanguage() {
        AttributePanel column;
        settle();
        Translator::instance().setLocale(QStringLiteral("zh_CN"));
        QCOMPARE(column.basicAttribute()->titleText(), QStringLiteral("基础面板"));
        QCOMPARE(column.enemyResistance()->resistanceLabel(1), QStringLiteral("火"));
        QCOMPARE(column.enemyDefence()->levelText(), QStringLiteral("敌人等级: 80"));
        QCOMPARE(column.elementDamage()->section(3)->headerShown(), false);
        Translator::instance().setLocale(QStringLiteral("en"));
        QCOMPARE(column.basicAttribute()->titleText(), QStringLiteral("Basic Panel"));
    }

    // The enemy drop-down names every enemy in the interface language; the chosen enemy stays.
    void enemyNamesFollowTheLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("en") << "en" << "Hilichurl" << "Treasure Hoarder";
        QTest::newRow("zh_CN") << "zh_CN" << "丘丘人" << "盗宝团";
        QTest::newRow("ja") << "ja" << "ヒルチャール" << "宝盗団";
    }
    void enemyNamesFollowTheLanguage() {
        QFETCH(QString, locale);
        AttributePanel column;
        GlobalState::instance().setEnemyType(3);
        settle();
        Translator::instance().setLocale(locale);
        settle();
        QComboBox* box = column.enemyResistance()->enemyBox();
        QCOMPARE(box->count(), 186);
        QTEST(box->itemText(0), "first");
        QTEST(box->currentText(), "chosen");
        QCOMPARE(GlobalState::instance().enemyType(), Int{3});
        Translator::instance().setLocale(QStringLiteral("en"));
    }

    // The grid gives the column the panel height only above 1200 pixels.
    void sitsInTheMainWindowGrid_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("1200") << 1200 << false;
        QTest::newRow("1201") << 1201 << true;
    }
    void sitsInTheMainWindowGrid() {
        QFETCH(int, width);
        QFETCH(bool, fixed);
        const GridHeights h = heightsInGrid(MainFrame::Panel::attribute, new AttributePanel, width);
        QVERIFY(h.placed);
        if (fixed) QCOMPARE(h.panel, h.handedDown);
        else QVERIFY(h.panel > h.handedDown);  // the whole content, taller than a panel
    }
};

QTEST_MAIN(TestAttributePanel)
#include "test_attribute_panel.moc"
