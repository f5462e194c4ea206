// The whole main window with every panel built so far, as the program shows it: every card's
// content fits its column at the common window sizes in the three languages; a wheel over a
// control without the focus never changes the build; an action whose service is not set up says
// so at once; and the window opens where it was left.
//
// The checks look at every widget of the window, not at named ones, so that panels added later
// are held to the same rules.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "artifacts/artifact_manager.h"
#include "calculator/build_inputs.h"
#include "calculator/character_choice.h"
#include "characters/character_manager.h"
#include "components/attribute_panel.h"
#include "components/breakdown_parts.h"
#include "components/enemy_cards.h"
#include "components/floating_action.h"
#include "components/home_page.h"
#include "components/import_by_uid_dialog.h"
#include "components/main_frame.h"
#include "components/options_panel.h"
#include "components/skill_damage/skill_damage_panel.h"
#include "components/skill_damage/skill_row_items.h"
#include "gui/application_setup.h"
#include "gui/card.h"
#include "gui/choice_box.h"
#include "gui/desktop_store.h"
#include "gui/expansion_tile.h"
#include "gui/kavrel_timer_button.h"
#include "gui/overlay_host.h"
#include "gui/program_close.h"
#include "gui/real_slider.h"
#include "gui/snack_bar.h"
#include "gui/wheel_guard.h"
#include "gui/window_geometry.h"
#include "support/state_reset.h"
#include "support/switch_by_name.h"
#include "support/wheel.h"
#include "utils/build_record_writer.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/translator.h"
#include "utils/window_placement.h"
#include "weapons/weapon_manager.h"

Q_DECLARE_METATYPE(std::optional<WindowPlacement>)

namespace {
// Turns of the event loop until the window has settled. A skill row learns its height once its
// texts are placed, and a new height travels up the nested columns of rows and tiles one turn
// per level: after a new size and language that can take six turns.
void settle() {
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QString describe(const QWidget* w) {
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) name += QLatin1Char(' ') + w->objectName();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        name += QStringLiteral(" \"%1\"").arg(l->text());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        name += QStringLiteral(" \"%1\"").arg(b->text());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const Card*>(p) && !p->objectName().isEmpty())
            return name + QStringLiteral(" in ") + p->objectName();
    return name;
}

// The scrolling area whose viewport holds `w`, the innermost one; nullptr when there is none.
QAbstractScrollArea* scrollAreaOf(const QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p);
            area && area->viewport()->isAncestorOf(w))
            return area;
    return nullptr;
}

// The card that holds `w`, below `top`.
const Card* cardOf(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (const auto* card = qobject_cast<const Card*>(p)) return card;
    return nullptr;
}

// The rows of a table of window sizes, each in the three languages.
void sizesAndLocales(std::initializer_list<QSize> sizes) {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("locale");
    for (const QSize size : sizes)
        for (const char* locale : {"en", "zh_CN", "ja"})
            QTest::addRow("%dx%d %s", size.width(), size.height(), locale)
                << size << QString::fromLatin1(locale);
}

QRect rectIn(const QWidget* w, const QWidget* ancestor) {
    return {w->mapTo(ancestor, QPoint(0, 0)), w->size()};
}

// Every visible widget that sticks out of its place (past the face of its card, or sideways past
// the viewport of a scrolling area that does not scroll sideways, or past the window), and every
// text with less room than it needs. Content of an area that scrolls sideways (the bar rows) may
// be wider than the area.
QStringList overflows(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        QAbstractScrollArea* area = scrollAreaOf(w);
        QWidget* bounds = area ? area->viewport() : window;
        if (!area || area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
            const QRect r = rectIn(w, bounds);
            if (r.left() < 0 || r.right() >= bounds->width() ||
                (!area && (r.top() < 0 || r.bottom() >= bounds->height())))
                out << describe(w) + QStringLiteral(": past its view");
            if (const Card* card = cardOf(w, bounds)) {
                const QRect face =
                    card->rect().adjusted(Card::shadowMargin, Card::shadowMargin - 1,
                                          -Card::shadowMargin, -Card::shadowMargin - 1);
                if (!face.contains(rectIn(w, card)))
                    out << describe(w) + QStringLiteral(": past its card");
            }
        }
        if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty()) {
            const QSize least = l->minimumSizeHint();
            const int height = l->wordWrap() ? l->heightForWidth(l->width()) : least.height();
            if ((!l->wordWrap() && l->width() < least.width()) || l->height() < height)
                out << describe(w) + QStringLiteral(": text cut");
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w);
                   b && !b->text().isEmpty()) {
            const int height = b->hasHeightForWidth() ? b->heightForWidth(b->width())
                                                      : b->minimumSizeHint().height();
            if (b->width() < b->minimumSizeHint().width() || b->height() < height)
                out << describe(w) + QStringLiteral(": text cut");
        } else if (const auto* box = qobject_cast<const ChoiceBox*>(w);
                   box && !box->shownText().whole) {
            out << describe(w) + QStringLiteral(": entry cut to \"") +
                       box->shownText().lines.join(QLatin1Char(' ')) + QLatin1Char('"');
        }
    }
    return out;
}

}  // namespace

class TestWholeWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<HomePage> home_;

    MainFrame* frame() const { return home_->frame(); }
    AttributePanel* column() const {
        return qobject_cast<AttributePanel*>(frame()->panel(MainFrame::Panel::attribute));
    }
    SnackBar* bar() const { return frame()->snackBar(); }
    // The build that asks most room of the columns: a 4-piece set with a long name, the longest
    // main stats (a crit-rate and a crit-damage circlet must not look the same) and the manual
    // adjustments open.
    void widestBuild() {
        chooseArtifactSet(SetSide::A, "witch");
        chooseArtifactSet(SetSide::B, "witch");
        GlobalState& gs = GlobalState::instance();
        gs.setArtifactMainAttr(ArtifactType::sands, ArtifactAttr::erPercent);
        gs.setArtifactMainAttr(ArtifactType::goblet, ArtifactAttr::physicalDmg);
        gs.setArtifactMainAttr(ArtifactType::circlet, ArtifactAttr::cdPercent);
        column()->optionsPanel()->manualTile()->setExpanded(true);
    }
    void show(QSize size, const QString& locale) {
        Translator::instance().setLocale(locale);
        frame()->resize(size);
        settle();
    }

  private slots:
    void initTestCase() {
        logger().setSink([](std::string_view) {});
        delays() = Delays::shortened();
        installPreferences(
            std::make_unique<Preferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
        // The shipped settings: no service has an address.
        installInstallationSettings(
            InstallationSettings(dir_.filePath(QStringLiteral("none.ini"))));
        setUpApplication(QStringLiteral(VEXMORA_SOURCE_DIR "/langs"));
        // The desktop's store: the support page's logo opens its listing's web page.
        QVERIFY(dynamic_cast<DesktopStore*>(&storeReviewPrompt()));
        home_ = std::make_unique<HomePage>(QStringLiteral(VEXMORA_SOURCE_DIR));
        QSignalSpy restored(home_.get(), &HomePage::restored);
        frame()->resize(1600, 1000);
        frame()->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame()));
        home_->start();
        QVERIFY(restored.wait(30000));
        QTRY_VERIFY(frame()->isLoaded());
        QVERIFY(column());
    }
    void cleanupTestCase() {
        home_.reset();
        GlobalState::instance().setEngine({});
        logger().setSink({});
    }
    void cleanup() {
        hideCurrentSnackBar(frame());
        frame()->overlays()->closeAll();
    }

    // With "Manual Adjusts" open and four pieces of a set with several chips, nothing of any
    // card reaches past its column, and every text and drop-down entry has the room it needs.
    void everyCardFitsItsColumn_data() {
        sizesAndLocales({QSize(1366, 768), QSize(1600, 1000), QSize(1920, 1080), QSize(900, 1000)});
    }
    void everyCardFitsItsColumn() {
        QFETCH(QSize, size);
        QFETCH(QString, locale);
        widestBuild();
        show(size, locale);
        const QStringList problems = overflows(frame());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 12).join(QStringLiteral("\n"))));
    }

    // A player can drag the window to any width, not just the common sizes: at every width from
    // 900 to 1920 (every 8 pixels, and each side of the grid's breakpoints) each column's content
    // fits the column the grid gives it, no column reaches into the next one, and nothing of any
    // card is cut.
    void everyWidthFitsItsColumns_data() {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"en", "zh_CN", "ja"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }
    void everyWidthFitsItsColumns() {
        QFETCH(QString, locale);
        widestBuild();
        QList<int> widths;
        for (int w = 900; w <= 1920; w += 8) widths << w;
        for (int b : {991, 992, 993, 1199, 1200, 1201}) widths << b;
        std::sort(widths.begin(), widths.end());
        QStringList problems;
        for (const int width : widths) {
            show({width, 1000}, locale);
            QStringList here = overflows(frame());
            // The columns of a line lie side by side: none reaches into its neighbour.
            const QList<QWidget*> cells = {frame()->panel(MainFrame::Panel::characterBasic),
                                           frame()->weaponArtifactColumn(),
                                           frame()->panel(MainFrame::Panel::attribute),
                                           frame()->panel(MainFrame::Panel::skillDamage)};
            for (int i = 0; i + 1 < cells.size(); ++i) {
                const QRect a = rectIn(cells[i], frame());
                const QRect b = rectIn(cells[i + 1], frame());
                if (a.intersects(b))
                    here << describe(cells[i]) + QStringLiteral(": reaches into ") +
                                describe(cells[i + 1]);
            }
            for (QWidget* cell : cells) {
                // What a column holds is as wide as the column at most.
                for (auto* area : cell->findChildren<QAbstractScrollArea*>()) {
                    auto* scroll = qobject_cast<QScrollArea*>(area);
                    if (!scroll || !scroll->widget() || !scroll->isVisible() ||
                        scroll->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                        continue;
                    if (scroll->widget()->width() > scroll->viewport()->width())
                        here << describe(scroll) + QStringLiteral(": content %1 wide in %2")
                                                       .arg(scroll->widget()->width())
                                                       .arg(scroll->viewport()->width());
                }
            }
            for (const QString& p : here) problems << QStringLiteral("%1 px: ").arg(width) + p;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 40).join(QStringLiteral("\n"))));
    }

    // The characters whose names ask most room of the character column's plate fit it, long
    // names of a single wide word ("Sangonomiya", "Wriothesley") too: they do not widen the
    // column's content past the column, nor push the plate and the sliders under the next
    // column. The narrowest widths of the four columns, where the column is narrowest.
    void longestNamesFitTheirPlate_data() {
        sizesAndLocales({QSize(1201, 800), QSize(1366, 768)});
    }
    void longestNamesFitTheirPlate() {
        QFETCH(QSize, size);
        QFETCH(QString, locale);
        const std::string before = switches().currentcharacter;
        show(size, locale);
        QWidget* panel = frame()->panel(MainFrame::Panel::characterBasic);
        const auto* name = panel->findChild<QLabel*>(QStringLiteral("characterName"));
        // The names with the widest words at the plate's full font size.
        QFont font = name->font();
        font.setPixelSize(40);
        const QFontMetrics metrics(font);
        std::vector<std::pair<int, std::string>> widest;
        for (const auto& [id, character] : CharacterManager::getSortedCharacters()) {
            int w = 0;
            const QString text = QString::fromStdString(
                character->getName(Translator::instance().languageCode().toStdString()));
            for (const QString& word : text.split(QLatin1Char(' ')))
                w = std::max(w, metrics.horizontalAdvance(word));
            widest.emplace_back(w, id);
        }
        std::sort(widest.rbegin(), widest.rend());
        widest.resize(std::min<std::size_t>(widest.size(), 3));

        QStringList problems;
        for (const auto& [w, id] : widest) {
            QVERIFY(selectCharacter(id));
            settle();
            for (const QString& p : overflows(panel))
                problems << QStringLiteral("%1: ").arg(name->text()) + p;
        }
        QVERIFY(selectCharacter(before));
        settle();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 12).join(QStringLiteral("\n"))));
    }

    // Every legend entry of the statistics column shows whole, also with many entries and long
    // set names: on its card's face, inside no area that scrolls or clips it, and with the room
    // its texts need (a legend wraps onto more lines instead).
    void everyLegendEntryIsWhole_data() {
        sizesAndLocales({QSize(1366, 768), QSize(1600, 1000), QSize(1920, 1080), QSize(900, 1000)});
    }
    void everyLegendEntryIsWhole() {
        QFETCH(QSize, size);
        QFETCH(QString, locale);
        struct Restore {
            Switches before = switches();
            ~Restore() {
                switches() = before;
                GlobalState::instance().updateBuff();
            }
        } restore;
        // Sources of attack, crit and damage bonus, the longest set names among them.
        for (const char* name :
             {"pyro2On", "tena4pOn", "nob4pOn", "dragonslayerOn", "bennetqOn", "kujoeOn",
              "elegyfortheendbuffOn", "manualatkOn", "manualatkpercentOn", "manualCRpercentOn",
              "gladiator2On", "reminiscenceofshime2On", "echo2On", "vermillion2On",
              "vermillion4On", "glideddream4On", "nymph4On", "nighttime2On", "fragment2On",
              "reverie2On", "prototypecrescentOn", "thunderingpulse1On", "skywardblade1On",
              "engulfinglightning1On", "primordialjadewingedspearOn", "brokenpinesOn",
              "skywardharpOn", "kujouc6On", "faruzanc6On", "gorouc6On", "cryo2On"})
            QVERIFY2(setSwitchByName(name, 1), name);
        GlobalState::instance().updateBuff();
        show(size, locale);

        QStringList problems;
        int entries = 0;
        for (const StatRowWidget* row : column()->findChildren<StatRowWidget*>()) {
            if (!row->isVisible()) continue;
            ++entries;
            const QString what = QStringLiteral("\"%1 %2\"").arg(row->label(), row->value());
            const Card* card = cardOf(row, column());
            if (!card) {
                problems << what + QStringLiteral(": on no card");
                continue;
            }
            const QRect r = rectIn(row, card);
            QRect seen = r;
            for (const QWidget* p = row->parentWidget(); p != card; p = p->parentWidget()) {
                seen &= rectIn(p, card);
                if (qobject_cast<const QAbstractScrollArea*>(p))
                    problems << what + QStringLiteral(": in a scrolling area");
            }
            const QRect face = card->rect().marginsRemoved(QMargins(
                Card::shadowMargin, Card::shadowMargin, Card::shadowMargin, Card::shadowMargin));
            if (!face.contains(r)) problems << what + QStringLiteral(": past its card");
            else if (seen != r) problems << what + QStringLiteral(": cut");
            for (const QLabel* l : row->findChildren<QLabel*>()) {
                const int height = l->wordWrap() ? l->heightForWidth(l->width())
                                                 : l->minimumSizeHint().height();
                if (l->width() < l->minimumSizeHint().width() || l->height() < height)
                    problems << what + QStringLiteral(": text cut");
            }
        }
        QVERIFY(entries > 40);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 12).join(QStringLiteral("\n"))));
    }

    // The texts of the skill damage rows wrap to their box where the window is narrow: every
    // title and value of every row, open tiles' rows too, lies on its box's face, whole, with
    // the room its text needs; only the bars scroll sideways.
    void skillTextsStayOnTheirBoxes_data() {
        sizesAndLocales({QSize(1366, 768), QSize(1600, 1000)});
    }
    void skillTextsStayOnTheirBoxes() {
        QFETCH(QSize, size);
        QFETCH(QString, locale);
        auto* panel =
            qobject_cast<SkillDamagePanel*>(frame()->panel(MainFrame::Panel::skillDamage));
        QVERIFY(panel);
        const QList<skillpanel::TileItem*> tiles = panel->findChildren<skillpanel::TileItem*>();
        QVERIFY(!tiles.isEmpty());
        for (skillpanel::TileItem* tile : tiles) tile->setOpen(true);
        show(size, locale);
        QStringList problems;
        int texts = 0;
        for (skillpanel::Box b : skillpanel::kBoxes) {
            const skillpanel::SkillBox* box = panel->box(b);
            if (!box->isVisible()) continue;
            const QRect face = box->face();
            for (const QLabel* l : box->findChildren<QLabel*>()) {
                if (!l->isVisible() || l->text().isEmpty()) continue;
                ++texts;
                const QRect r = rectIn(l, box);
                // What the widgets around leave of it (a sideways scrolling view clips).
                QRect seen = r;
                for (const QWidget* p = l->parentWidget(); p != box; p = p->parentWidget())
                    seen &= rectIn(p, box);
                if (r.left() < face.left() || r.right() > face.right())
                    problems << describe(l) + QStringLiteral(": past its box");
                else if (seen != r)
                    problems << describe(l) + QStringLiteral(": partly hidden");
                const QSize least = l->wordWrap() ? QSize(l->minimumSizeHint().width(),
                                                          l->heightForWidth(l->width()))
                                                  : l->sizeHint();
                if (l->width() < least.width() || l->height() < least.height())
                    problems << describe(l) + QStringLiteral(": text cut");
            }
        }
        for (skillpanel::TileItem* tile : tiles) tile->setOpen(false);
        QVERIFY(texts > 100);  // the open tiles' rows were looked at
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 12).join(QStringLiteral("\n"))));
    }

    // The enemy list opens as wide as its longest name, but never wider than the window.
    void theEnemyListStaysInsideTheWindow() {
        show({900, 1000}, QStringLiteral("en"));
        QComboBox* box = column()->enemyResistance()->enemyBox();
        box->showPopup();
        QWidget* popup = box->view()->window();
        QTRY_VERIFY(popup->isVisible());
        const QRect window(frame()->mapToGlobal(QPoint(0, 0)), frame()->size());
        QVERIFY2(window.contains(popup->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                .arg(popup->x())
                                .arg(popup->y())
                                .arg(popup->width())
                                .arg(popup->height())
                                .arg(window.x())
                                .arg(window.y())
                                .arg(window.width())
                                .arg(window.height())));
        box->hidePopup();
    }

    // A wheel over every drop-down and slider of the statistics column and the options panel,
    // without the focus, scrolls the column and leaves the build as it was.
    void theWheelNeverChangesTheBuild() {
        chooseArtifactSet(SetSide::A, "daypast");  // its 4-piece bonus has a slider
        chooseArtifactSet(SetSide::B, "daypast");
        column()->optionsPanel()->manualTile()->setExpanded(true);
        show({1600, 1000}, QStringLiteral("en"));
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();

        QList<QWidget*> controls;
        for (QWidget* w : column()->findChildren<QWidget*>())
            if (w->isVisible() && isWheelGuarded(w)) controls << w;
        QVERIFY(controls.size() >= 4);  // the enemy kind, level and DEF, the set's slider
        QVERIFY(controls.contains(column()->enemyResistance()->enemyBox()));
        QVERIFY(controls.contains(column()->enemyDefence()->levelSlider()));
        QVERIFY(column()->optionsPanel()->isAncestorOf(controls.back()));

        const std::string record = exportdataText();
        const Switches switchesBefore = switches();
        QScrollBar* scroll =
            column()
                ->findChild<QAbstractScrollArea*>(QStringLiteral("attributeScroll"))
                ->verticalScrollBar();
        QVERIFY(scroll->maximum() > 0);
        scroll->setValue(scroll->maximum() / 2);
        const int before = scroll->value();
        for (QWidget* control : controls) {
            // A wheel never gives the control the focus either.
            QVERIFY((control->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus);
            wheel(control, -120);
            wheel(control, 120);
            wheel(control, 120);
        }
        settle();
        QCOMPARE(exportdataText(), record);
        QVERIFY(switches() == switchesBefore);
        QVERIFY(scroll->value() != before);
    }

    // With no address set, each action says at once, in red, which service is not set up and
    // where its address goes (the import in its dialog); nothing waits (no progress bar, no
    // countdown).
    // A keyboard-only player: Tab goes through every control of the window in reading order
    // (app bar, the panels as the grid reads, the footer, the speed-dial button) and around,
    // Shift+Tab the same way back; each control it reaches is scrolled into view.
    void tabGoesThroughTheWindowInReadingOrder_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("four columns") << QSize(1600, 1000);
        QTest::newRow("one column") << QSize(900, 1000);
    }
    void tabGoesThroughTheWindowInReadingOrder() {
        QFETCH(QSize, size);
        show(size, QStringLiteral("en"));
        frame()->activateWindow();
        QWidget* first = frame()->findChild<QWidget*>(QStringLiteral("drawerButton"));
        QVERIFY(first && first->isVisible());
        first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(first->hasFocus());
        QList<QWidget*> forward{first};
        for (int i = 0; i < 400; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            if (now == first) break;
            QVERIFY2(!forward.contains(now), qPrintable(now->objectName()));
            forward << now;
            // In view: its middle lies inside every scrolling area around it.
            for (QWidget* a = now->parentWidget(); a; a = a->parentWidget())
                if (auto* area = qobject_cast<QAbstractScrollArea*>(a);
                    area && area->viewport()->isAncestorOf(now))
                    QVERIFY2(area->viewport()->rect().contains(
                                 now->mapTo(area->viewport(), now->rect().center())),
                             qPrintable(now->objectName()));
        }
        QCOMPARE(QApplication::focusWidget(), first);
        const auto at = [&](const char* name) {
            for (int i = 0; i < forward.size(); ++i)
                if (forward[i]->objectName() == QLatin1String(name)) return i;
            return -1;
        };
        const char* const order[] = {"drawerButton",           "levelSlider",
                                     "weaponPicture",          "subStatSummary_circlet",
                                     "enemyTypeBox",           "skillDamageScroll",
                                     "shareBuildButton",       "floatingActionButton"};
        for (std::size_t i = 1; i < std::size(order); ++i) {
            QVERIFY2(at(order[i]) >= 0, order[i]);
            QVERIFY2(at(order[i - 1]) < at(order[i]), order[i]);
        }
        // Every visible control of the window's body is on the way.
        for (QWidget* w : frame()->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                !frame()->overlays()->isAncestorOf(w) && w != frame()->overlays())
                QVERIFY2(forward.contains(w), qPrintable(w->objectName()));
        // Shift+Tab goes the same way back.
        for (qsizetype i = forward.size() - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), forward[i]);
        }
    }

    // Every control that Tab reaches shows that it has the focus: it paints differently while
    // it has it (a ring around a slider's handle, a frame around a button, a drop-down or a
    // tile) than once Tab has moved on.
    void everyControlTabReachesShowsItsFocus_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("four columns") << QSize(1600, 1000);
        QTest::newRow("one column") << QSize(900, 1000);
    }
    void everyControlTabReachesShowsItsFocus() {
        QFETCH(QSize, size);
        show(size, QStringLiteral("en"));
        frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        QWidget* first = frame()->findChild<QWidget*>(QStringLiteral("drawerButton"));
        first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(first->hasFocus());
        QStringList unmarked;
        int reached = 0;
        for (QWidget* now = first;;) {
            ++reached;
            settle();
            const QImage withFocus = now->grab().toImage();
            now->clearFocus();
            settle();
            if (now->grab().toImage() == withFocus) unmarked << describe(now);
            now->setFocus(Qt::TabFocusReason);
            QTest::keyClick(now, Qt::Key_Tab);
            now = QApplication::focusWidget();
            QVERIFY(now);
            if (now == first || reached > 400) break;
        }
        QVERIFY(reached > 50);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral("\n"))));
    }

    void unconfiguredServicesSaySo_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("import from uid")
            << "import"
            << "Error: The player-profile service is not set up: set its address as [hosts] "
               "profile_service in %1";
        QTest::newRow("share build")
            << "share"
            << "Error: The content server is not set up: set its address as "
               "[hosts] content_server in %1";
        QTest::newRow("artifact rating")
            << "rating"
            << "Error: The artifact rating service is not set up: set its address as [hosts] "
               "rating_service in %1";
    }
    void unconfiguredServicesSaySo() {
        QFETCH(QString, action);
        QFETCH(QString, message);
        show({1600, 1000}, QStringLiteral("en"));
        QWidget* footer = frame()->panel(MainFrame::Panel::footer);
        if (action == QLatin1String("import")) {
            QTest::mouseClick(footer->findChild<QPushButton*>(QStringLiteral("importUidButton")),
                              Qt::LeftButton);
            auto* dialog = frame()->findChild<ImportByUidDialog*>();
            QVERIFY(dialog);
            dialog->field()->setText(QStringLiteral("800123456"));
            QTest::mouseClick(dialog->button(), Qt::LeftButton);
            QCOMPARE(dialog->button()->state(), ButtonState::Idle);
            // Said inside the dialog, not in the window's snack bar at the bottom edge.
            QVERIFY(dialog->notice()->isVisible());
            QCOMPARE(dialog->notice()->text(),
                     message.arg(QDir::toNativeSeparators(installationSettings().filePath())));
            QVERIFY(!bar()->isShowing());
            return;
        } else if (action == QLatin1String("share")) {
            QTest::mouseClick(footer->findChild<QPushButton*>(QStringLiteral("shareBuildButton")),
                              Qt::LeftButton);
        } else {
            frame()->findChild<FloatingAction*>()->trigger(QStringLiteral("damageCard"));
        }
        QVERIFY(bar()->isShowing());
        QCOMPARE(bar()->kind(), SnackKind::error);
        QCOMPARE(bar()->text(),
                 message.arg(QDir::toNativeSeparators(installationSettings().filePath())));
        QVERIFY(bar()->hasCloseAction());
        QTest::qWait(100);
        QCOMPARE(bar()->kind(), SnackKind::error);  // nothing replaces it
        QVERIFY(bar()->isVisible());
    }

    // Where the window opens: the saved place kept inside the screen, or the wide layout's size
    // (maximised on a smaller screen). The window manager's frame counts: with it drawn around
    // the content, the whole window lies inside the available area.
    void placement_data() {
        using P = std::optional<WindowPlacement>;
        QTest::addColumn<QRect>("available");
        QTest::addColumn<P>("saved");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("maximized");
        const QRect fullHd(0, 0, 1920, 1040);
        const QRect laptop(0, 24, 1366, 744);
        const QRect bare(0, 0, 1366, 768);  // a screen without panels
        const QMargins none;
        const QMargins titled(4, 23, 4, 4);  // a title bar and thin borders
        QTest::newRow("first start, large screen")
            << fullHd << P() << none << QRect(160, 20, 1600, 1000) << false;
        QTest::newRow("first start, large screen, framed")
            << fullHd << P() << titled << QRect(160, 30, 1600, 1000) << false;
        QTest::newRow("first start, small screen") << laptop << P() << none << laptop << true;
        QTest::newRow("first start, small screen, framed")
            << laptop << P() << titled << QRect(4, 47, 1358, 717) << true;
        QTest::newRow("saved, inside") << fullHd << P({QRect(50, 60, 1200, 900), false}) << none
                                       << QRect(50, 60, 1200, 900) << false;
        QTest::newRow("saved, inside with its frame")
            << fullHd << P({QRect(50, 60, 1200, 900), false}) << titled << QRect(50, 60, 1200, 900)
            << false;
        QTest::newRow("saved maximised") << fullHd << P({QRect(50, 60, 1200, 900), true}) << none
                                         << QRect(50, 60, 1200, 900) << true;
        QTest::newRow("saved on a screen now gone")
            << laptop << P({QRect(2000, 100, 1200, 700), false}) << none
            << QRect(166, 68, 1200, 700) << false;
        // The content at the top edge: its title bar would be above the screen.
        QTest::newRow("saved at the top edge, framed")
            << bare << P({QRect(0, 0, 1200, 700), false}) << titled << QRect(4, 23, 1200, 700)
            << false;
        QTest::newRow("saved partly off the bottom right, framed")
            << fullHd << P({QRect(1000, 600, 1200, 700), false}) << titled
            << QRect(716, 336, 1200, 700) << false;
        QTest::newRow("saved partly off the top left")
            << laptop << P({QRect(-300, -50, 1000, 600), false}) << none << QRect(0, 24, 1000, 600)
            << false;
        // Closed at 1600x1000, opened on a 1366x768 screen: maximised, and its normal geometry
        // fits with the frame.
        QTest::newRow("saved larger than the screen")
            << laptop << P({QRect(0, 0, 1600, 1000), false}) << none << laptop << true;
        QTest::newRow("saved larger than the screen, framed")
            << bare << P({QRect(0, 0, 1600, 1000), false}) << titled << QRect(4, 23, 1358, 741)
            << true;
        // Fits without its frame, not with it.
        QTest::newRow("saved as large as the screen, framed")
            << bare << P({QRect(0, 0, 1366, 768), false}) << titled << QRect(4, 23, 1358, 741)
            << true;
    }
    void placement() {
        QFETCH(QRect, available);
        QFETCH(std::optional<WindowPlacement>, saved);
        QFETCH(QMargins, frame);
        const WindowPlacement p = initialPlacement(available, saved, frame);
        QTEST(p.geometry, "geometry");
        QTEST(p.maximized, "maximized");
        QVERIFY(available.contains(p.geometry.marginsAdded(frame)));
    }

    // The real window: a saved place larger than the screen, or partly off it, opens with its
    // whole frame inside the available area (or maximised).
    void theWindowOpensInsideTheScreen_data() {
        QTest::addColumn<QString>("saved");
        QTest::newRow("larger than the screen") << QStringLiteral("0 0 4000 3000");
        QTest::newRow("above and left of the screen") << QStringLiteral("-200 -150 400 300");
        QTest::newRow("past the bottom right") << QStringLiteral("100000 100000 400 300");
    }
    void theWindowOpensInsideTheScreen() {
        QFETCH(QString, saved);
        preferences().setText(QStringLiteral("windowGeometry"), saved);
        preferences().setInteger(QStringLiteral("windowMaximized"), 0);
        QWidget window;
        showWithRememberedGeometry(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        // The frame is known only once the window is shown; the window moves inside then.
        QTRY_VERIFY2(window.isMaximized() || available.contains(window.frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                    .arg(window.frameGeometry().x())
                                    .arg(window.frameGeometry().y())
                                    .arg(window.frameGeometry().width())
                                    .arg(window.frameGeometry().height())));
        QVERIFY(available.contains(window.geometry()));
    }

    // Closing a window stores its size and place; the next window opens there. What the
    // preferences hold is outside input: a damaged entry counts as none.
    void geometryIsRemembered() {
        preferences().remove(QStringLiteral("windowGeometry"));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        {
            QWidget first;
            showWithRememberedGeometry(&first);
            endProgramOnClose(&first, {});
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            // The offscreen screen is smaller than the wide layout: the window fills it.
            QCOMPARE(first.isMaximized() || first.geometry() == screen, true);
            first.showNormal();
            first.setGeometry(screen.x() + 20, screen.y() + 30, 400, 300);
            settle();
            first.close();
        }
        const auto saved = savedPlacement(preferences());
        QVERIFY(saved);
        QCOMPARE(saved->geometry, QRect(screen.x() + 20, screen.y() + 30, 400, 300));
        QVERIFY(!saved->maximized);
        {
            QWidget second;
            showWithRememberedGeometry(&second);
            QVERIFY(QTest::qWaitForWindowExposed(&second));
            QCOMPARE(second.geometry(), saved->geometry);
        }
        for (const char* damaged :
             {"20 30 400", "20 30 wide 300", "20 30 4 3", "1 2 3 99999999999"}) {
            preferences().setText(QStringLiteral("windowGeometry"), QString::fromLatin1(damaged));
            QVERIFY2(!savedPlacement(preferences()), damaged);
        }
    }
};

QTEST_MAIN(TestWholeWindow)
#include "test_whole_window.moc"
