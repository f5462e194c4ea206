// The character, weapon and artifact panels in the main window, their dialogs, and the
// real-unit slider and wheel guard they are made of.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "components/artifact_panel.h"
#include "components/character_basic.h"
#include "components/main_frame.h"
#include "components/weapon_panel.h"
#include "gui/fitted_text.h"
#include "gui/image_source.h"
#include "gui/overlay_host.h"
#include "gui/overlay_page.h"
#include "gui/real_slider.h"
#include "gui/shipped_picture.h"
#include "gui/tap_card.h"
#include "gui/theme.h"
#include "gui/wrap_label.h"
#include "support/gui_fixture.h"
#include "support/painted_contrast.h"
#include "support/settings_file.h"
#include "support/wheel.h"
#include "utils/build_record_writer.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/translator.h"

using Panel = MainFrame::Panel;
using A = ArtifactAttr;
using T = ArtifactType;

namespace {
using guitest::settle;

// The stored value a slider writes, by the slider's object name.
long long stored(const QString& slider) {
    // Maps a slider's object name to the global state value it writes; an unknown name gives -1,
    // which fails any compare against the stop lists.
    const GlobalState& gs = GlobalState::instance();
    if (slider == "levelSlider") return gs.level();
    if (slider == "natkLvSlider") return gs.natkLv();
    if (slider == "eskillLvSlider") return gs.eskillLv();
    if (slider == "eburstLvSlider") return gs.eburstLv();
    if (slider == "consSlider") return gs.cons();
    if (slider == "weaponLevelSlider") return gs.weaponLv();
    if (slider == "refinementSlider") return gs.weaponRef();
    if (slider == "starSlider_sands") return gs.getArtifactStar(T::sands);
    if (slider == "levelSlider_goblet") return gs.getArtifactLevel(T::goblet);
    return -1;
}

// Where a pointer presses to put the handle's centre on a value.
QPoint pixelOf(RealSlider* s, double value) {
    // The style option mirrors the slider, so the style reports the same groove and handle
    // rectangles the slider paints with.
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = Qt::Horizontal;
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    const QRect groove =
        s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, s);
    const QRect handle =
        s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
    const SliderScale& sc = s->scale();
    // The real value becomes integer units as its fraction of the scale times maximum(); for a
    // scale of 1 to 90 and a maximum of, say, 890, the value 45.5 gives (44.5 / 89) × 890 = 445
    // units.
    const int units = qRound((value - sc.from) / (sc.to - sc.from) * s->maximum());
    // The handle's centre travels over the groove less one handle width, so the point is the
    // groove's left edge plus half a handle plus the scaled position, at the slider's mid height.
    const int span = groove.width() - handle.width();
    return {groove.x() + handle.width() / 2 +
                QStyle::sliderPositionFromValue(0, s->maximum(), units, span),
            s->height() / 2};
}

// Cards of one kind in a dialog, picked by object-name prefix and kept in findChildren order,
// which the tests read as the order of the dialog's entries.
QList<TapCard*> entries(QWidget* dialog, const QString& prefix) {
    QList<TapCard*> out;
    for (TapCard* c : dialog->findChildren<TapCard*>())
        if (c->objectName().startsWith(prefix)) out << c;
    return out;
}

QString dialogTitle(QWidget* dialog) {
    auto* title = dialog->findChild<QLabel*>(QStringLiteral("overlayDialogTitle"));
    // Empty when the dialog has no title label, so a title compare fails instead of dereferencing
    // null.
    return title ? title->text() : QString();
}
}  // namespace

// Each slot gets a new MainFrame holding the character, weapon and artifact panels; preferences go
// to a temporary folder, log lines are captured, and the engine is replaced by a counter so
// recomputes are counted, not run.
class TestBuildInputPanels : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<MainFrame> frame_;
    // Counts calls of the engine callback installed in initTestCase.
    int engineRuns_ = 0;
    // Holds every line the logger emits, read by tappingASlotIconOnlyLogs.
    std::vector<std::string> log_;

    template <class W = QWidget>
    W* find(const QString& name) const {
        // The first descendant of the frame with that name, visible or not; null when there is
        // none.
        return frame_->findChild<W*>(name);
    }
    RealSlider* slider(const QString& name) const { return find<RealSlider>(name); }
    OverlayHost* overlays() const { return frame_->overlays(); }

    void tap(QWidget* w) {
        // Clicks the widget's centre, then settles so overlays the tap opens or closes are in
        // place before the caller looks.
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }

  private slots:
    void initTestCase() {
        // Runs once: delays are shortened, preferences live in dir_, translations, theme and
        // bundled lists are loaded, and logger and engine are pointed at this object.
        delays() = Delays::shortened();
        usePreferencesIn(dir_);
        QVERIFY(guitest::loadTranslationsAndTheme());
        logger().setSink([this](std::string_view line) { log_.emplace_back(line); });
        QVERIFY(guitest::loadBundledLists());
        GlobalState::instance().setEngine([this] { ++engineRuns_; });
    }
    void cleanupTestCase() {
        // The engine and the sink both capture this, so they are emptied once the frame is gone
        // and the test object is done.
        frame_.reset();
        GlobalState::instance().setEngine({});
        logger().setSink({});
    }
    void init() {
        // English and a reset state before each frame; the counters are cleared only after the
        // frame is shown, so runs and log lines from building it are not counted.
        Translator::instance().setLocale("en");
        guitest::resetWithCatalogueLoaded();
        frame_ = std::make_unique<MainFrame>();
        frame_->setPanel(Panel::characterBasic, new CharacterBasic);
        frame_->setPanel(Panel::weapon, new WeaponPanel);
        frame_->setPanel(Panel::artifact, new ArtifactPanel);
        QVERIFY(guitest::showLoaded(*frame_, 1600, 1000));
        engineRuns_ = 0;
        log_.clear();
    }
    void cleanup() { frame_.reset(); }

    // Moving each slider to each of its stops stores the stop truncated toward zero.
    void sliderStops_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QList<int>>("values");
        // Each list holds every value a slider's stops write, so its length minus one has to equal
        // the scale's divisions.
        QTest::newRow("character level")
            << "levelSlider" << QList<int>{1, 10, 20, 30, 40, 50, 60, 70, 80, 90};
        QTest::newRow("normal attack")
            << "natkLvSlider" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        QTest::newRow("skill") << "eskillLvSlider"
                               << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        QTest::newRow("burst") << "eburstLvSlider"
                               << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        QTest::newRow("constellation") << "consSlider" << QList<int>{0, 1, 2, 3, 4, 5, 6};
        QTest::newRow("weapon level")
            << "weaponLevelSlider"
            << QList<int>{1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90};
        QTest::newRow("refinement") << "refinementSlider" << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("artifact rarity") << "starSlider_sands" << QList<int>{4, 5};
        QTest::newRow("artifact level") << "levelSlider_goblet" << QList<int>{1, 4, 8, 12, 16, 20};
    }
    void sliderStops() {
        QFETCH(QString, slider);
        QFETCH(QList<int>, values);
        RealSlider* s = this->slider(slider);
        QVERIFY(s);
        // Moves up the list onto each stop, then down the list to just past each; stored values
        // are compared at once and handle positions after a settle.
        QCOMPARE(s->scale().divisions, values.size() - 1);
        for (int k = 0; k < values.size(); ++k) {
            s->moveTo(s->scale().stop(k));
            // Stops need not be whole: the weapon slider's stop 9 is 45.5 and stores 45, the value
            // truncated toward zero.
            QCOMPARE(stored(slider), values[k]);
            settle();
            QCOMPARE(s->handlePosition(), s->scale().stop(k));  // the handle stays on its stop
        }
        // A position a little past a stop snaps back to it.
        for (int k = values.size() - 1; k >= 0; --k) {
            // 0.2 past a stop still stores that stop's value, so 45.7 on the weapon slider stores
            // 45.
            s->moveTo(s->scale().stop(k) + 0.2);
            QCOMPARE(stored(slider), values[k]);
            settle();
        }
    }

    void weaponStopsLieWhereTheyShould() {
        const SliderScale& weapon = slider("weaponLevelSlider")->scale();
        // The expected values fit evenly spaced stops: weapon 1 to 90 over 18 divisions is 89/18
        // per step, so stop 9 is 1 + 44.5 = 45.5; artifact level 1 to 20 over 5 steps by 3.8;
        // character level 1 to 90 over 9 puts stop 1 at 1 + 89/9 ≈ 10.8889.
        QCOMPARE(weapon.stop(9), 45.5);
        const SliderScale& level = slider("levelSlider_flower")->scale();
        const QList<double> stops{1, 4.8, 8.6, 12.4, 16.2, 20};
        // Compared within 1e-9, since steps such as 3.8 are not exact in binary floating point.
        for (int k = 0; k < stops.size(); ++k) QVERIFY(qAbs(level.stop(k) - stops[k]) < 1e-9);
        QVERIFY(qAbs(slider("levelSlider")->scale().stop(1) - 10.8889) < 1e-4);
    }

    // A tap on the track goes through the pixels to the same stops.
    void tappingTheTrack() {
        RealSlider* s = slider("levelSlider");
        // Clicks go through pixelOf, so rounding to whole pixels must still land on the stop: stop
        // 2 of the level slider, about 20.78, stores 20, and weapon stop 9, 45.5, stores 45.
        QTest::mouseClick(s, Qt::LeftButton, {}, pixelOf(s, s->scale().stop(2)));
        QCOMPARE(GlobalState::instance().level(), 20);
        settle();
        RealSlider* w = slider("weaponLevelSlider");
        QTest::mouseClick(w, Qt::LeftButton, {}, pixelOf(w, w->scale().stop(9)));
        QCOMPARE(GlobalState::instance().weaponLv(), 45);
    }

    void aPastedLevelShowsWhereItIsUntilMoved() {
        // A level set from outside, here 85 between the stops near 80.1 and 90, is shown as it is
        // in value, handle and both labels, and showing it writes nothing back.
        GlobalState::instance().setLevel(85);
        settle();
        RealSlider* s = slider("levelSlider");
        QCOMPARE(s->realValue(), 85.0);
        QVERIFY(qAbs(s->handlePosition() - 85) < 0.1);
        QCOMPARE(find<QLabel>("levelLabel")->text(), QStringLiteral("Lv: 85"));
        QCOMPARE(s->valueLabel(), QStringLiteral("85"));
        QCOMPARE(GlobalState::instance().level(), 85);  // showing it wrote nothing back

        // 85 − 1 = 84 lies nearer the stop at about 80.11 (1 + 8 × 89/9) than the one at 90, so
        // the first move stores 80.
        s->moveTo(s->handlePosition() - 1);  // the first move snaps to the nearest stop
        QCOMPARE(GlobalState::instance().level(), 80);
        settle();
        QCOMPARE(find<QLabel>("levelLabel")->text(), QStringLiteral("Lv: 80"));
    }

    // A wheel over a slider or drop-down without the focus scrolls the column; with the focus
    // it changes the control, unless the column was scrolling a moment before.
    void wheelOverAnUnfocusedControlScrolls() {
        auto* scroll = find<QScrollArea>("weaponArtifactScroll");
        // The column has to be able to scroll, or a change of its position would prove nothing.
        QVERIFY(scroll && scroll->verticalScrollBar()->maximum() > 0);
        const int top = scroll->verticalScrollBar()->value();
        RealSlider* level = slider("levelSlider_flower");
        // A downward turn over the unfocused flower level slider leaves its level at 20 and
        // scrolls the column down instead.
        wheel(level, -120);
        settle();
        QCOMPARE(GlobalState::instance().getArtifactLevel(T::flower), 20);
        QVERIFY(scroll->verticalScrollBar()->value() > top);

        auto* main = find<QComboBox>("mainStat_sands");
        // The same holds for an unfocused drop-down: the sands main stat stays atkPercent.
        wheel(main, -120);
        settle();
        QVERIFY(GlobalState::instance().getArtifactMainAttr(T::sands) == A::atkPercent);

        level->setFocus();
        // QTRY_VERIFY waits, since the focus arrives through the event loop.
        QTRY_VERIFY(level->hasFocus());
        // While the page scrolls, the focused slider that comes under the pointer is passed
        // by: turns that closely follow the page's are the page's.
        wheel(main, QPoint(0, 120), 1000);
        const int scrolling = scroll->verticalScrollBar()->value();
        wheel(level, QPoint(0, -120), 1100);
        settle();
        QCOMPARE(GlobalState::instance().getArtifactLevel(T::flower), 20);
        QVERIFY(scroll->verticalScrollBar()->value() > scrolling);
        // A turn a moment after the page stopped is the focused slider's, also as the window
        // hands it on, which sees it first.
        const int scrolled = scroll->verticalScrollBar()->value();
        const QPointF at = level->mapTo(level->window(), level->rect().center());
        // A wheel event built by hand and sent to the window's QWindow takes the path of a real
        // turn through the window before it reaches the slider; its time, 3000, is well after the
        // page's last turn.
        QWheelEvent turn(at, level->mapToGlobal(level->rect().center()), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        turn.setTimestamp(3000);
        QApplication::sendEvent(level->window()->windowHandle(), &turn);
        settle();
        // One stop down, 20 to 16, on the artifact level slider, while the column stays where it
        // was.
        QCOMPARE(GlobalState::instance().getArtifactLevel(T::flower), 16);
        QCOMPARE(scroll->verticalScrollBar()->value(), scrolled);
    }

    void characterPanelShowsTheCurrentCharacter() {
        QCOMPARE(find<QLabel>("characterName")->text(), QStringLiteral("Ganyu"));
        QVERIFY(find<ShippedPicture>("elementIcon")->isVisible());
        // The element icon's asset path is compared with a QString built from icon()'s data and
        // size for the ice element.
        QCOMPARE(find<ShippedPicture>("elementIcon")->assetPath(),
                 QString::fromUtf8(icon(ElementType::ice).data(), icon(ElementType::ice).size()));
        // Both the switch field and the global state take the custom character before the settle.
        switches().currentcharacter = "diy";
        GlobalState::instance().setCurrentCharacter("diy");
        settle();
        QCOMPARE(find<QLabel>("characterName")->text(), QStringLiteral("Custom Character"));
        QVERIFY(!find<ShippedPicture>("elementIcon")->isVisible());
        QCOMPARE(find<CharacterBasic>("characterBasicPanel")->splashPath(),
                 QStringLiteral("images/diysplash.png"));
    }

    // The splash picture behind the name plate is painted, covering the panel, when the image
    // source has it; the shipped catalogue has none, and the panel shows its colour alone.
    void theSplashPictureIsPaintedWhenThereIsOne() {
        // The shipped catalogue has no splash, so showsSplash starts false; a green picture is
        // then written at splashPath inside a temporary image folder and the asset folder is
        // pointed there.
        QVERIFY(!find<CharacterBasic>("characterBasicPanel")->showsSplash());
        const QString path = find<CharacterBasic>("characterBasicPanel")->splashPath();
        QTemporaryDir images;
        QVERIFY(QDir(images.path()).mkpath(QFileInfo(path).path()));
        QImage picture(40, 80, QImage::Format_RGB32);
        picture.fill(QColor(0, 200, 0));
        QVERIFY(picture.save(images.filePath(path)));
        const QString shipped = imageAssetFolder();
        setImageAssetFolder(images.path());
        // A new panel, made after the folder changed, finds the picture; the check is retried
        // until the panel reports it shown.
        CharacterBasic panel;
        panel.resize(300, 900);
        QTRY_VERIFY(panel.showsSplash());
        // Beside the content, halfway down: the picture, not the panel's colour.
        QCOMPARE(panel.grab().toImage().pixelColor(3, 450), QColor(0, 200, 0));
        // Puts the shipped folder back for the slots that follow.
        setImageAssetFolder(shipped);
    }

    // The character's name stays white on its plate, whose veil over the panel's secondary colour
    // is as dark as the white name needs; the wiki button's text and book read on its
    // see-through theme colour at rest and under the pointer. In every element theme (the plain
    // theme's dark secondary colour never needed it).
    void nameAndWikiButtonRead_data() {
        QTest::addColumn<int>("id");
        // Theme ids 1 to 8; id 0 is left out here.
        for (int id = 1; id <= 8; ++id) QTest::addRow("theme %d", id) << id;
    }
    void nameAndWikiButtonRead() {
        QFETCH(int, id);
        ThemeController::instance().selectTheme(id);
        // The scope guard returns to the fallback theme even when a check below fails and leaves
        // the slot early.
        const auto plainAgain = qScopeGuard([] { ThemeController::instance().applyFallback(); });
        settle();
        auto* plate = find<QFrame>("namePlate");
        auto* name = find<QLabel>("characterName");
        // Contrast is measured between the background sampled at (4, mid height) of the plate and
        // the ink inside the name's rectangle; describe() is printed on failure.
        const painted::Contrast onPlate =
            painted::measure(plate, QPoint(4, plate->height() / 2), name->geometry());
        QVERIFY2(onPlate.ratio >= kTextContrast, qPrintable(onPlate.describe()));
        // Lightness over 240 checks that the ink is white, not just that it contrasts.
        QVERIFY2(onPlate.ink.lightness() > 240, qPrintable(onPlate.ink.name()));  // white
        auto* wiki = find<QPushButton>("wikiButton");
        // The button's inner rectangle, 40 pixels in from each side and 8 from top and bottom, is
        // where its text and book are measured.
        const QRect inside = wiki->rect().adjusted(40, 8, -40, -8);
        const painted::Contrast atRest =
            painted::measure(wiki, QPoint(4, wiki->height() / 2), inside);
        QVERIFY2(atRest.ratio >= kTextContrast, qPrintable(atRest.describe()));
        // Setting WA_UnderMouse and repainting draws the hover look without moving a real pointer;
        // the attribute is cleared again before the last check.
        wiki->setAttribute(Qt::WA_UnderMouse, true);
        wiki->update();
        const painted::Contrast underPointer =
            painted::measure(wiki, QPoint(4, wiki->height() / 2), inside);
        wiki->setAttribute(Qt::WA_UnderMouse, false);
        QVERIFY2(underPointer.ratio >= kTextContrast, qPrintable(underPointer.describe()));
    }

    void wikiButtonOpensTheWikiPage() {
        tap(find("wikiButton"));
        QCOMPARE(overlays()->count(), 1);
        auto* page = qobject_cast<OverlayPage*>(overlays()->top());
        QVERIFY(page);
        // The wiki page is an overlay page covering the whole host; its back button pops it,
        // leaving no overlay.
        QCOMPARE(page->content()->objectName(), QStringLiteral("wikiPage"));
        QCOMPARE(page->titleText(), QStringLiteral("Vexmora Wiki"));
        QCOMPARE(page->geometry(), overlays()->rect());
        tap(page->findChild<QToolButton*>("pageBackButton"));
        QCOMPARE(overlays()->count(), 0);
    }

    // A slider with the keyboard focus shows it: a ring around its handle, in the theme's
    // colour a shade that reads on the card, standing 3:1 or more against what is there
    // without the focus, in every theme.
    void focusedSliderShowsARing_data() {
        QTest::addColumn<int>("id");
        // Theme ids 0 to 8.
        for (int id = 0; id <= 8; ++id) QTest::addRow("theme %d", id) << id;
    }
    void focusedSliderShowsARing() {
        QFETCH(int, id);
        ThemeController::instance().selectTheme(id);
        const auto plainAgain = qScopeGuard([] { ThemeController::instance().applyFallback(); });
        frame_->activateWindow();
        // The window has to be active for setFocus to give the slider keyboard focus, so the test
        // waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
        settle();
        for (const char* name : {"levelSlider", "refinementSlider", "levelSlider_goblet"}) {
            RealSlider* s = slider(QLatin1String(name));
            // Any scroll area above the slider scrolls it into view, so both pictures show the
            // slider itself.
            for (QWidget* w = s->parentWidget(); w; w = w->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(s);
            settle();
            const QImage without = painted::shown(s);
            s->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(s->hasFocus());
            const QImage with = painted::shown(s);
            s->clearFocus();
            // The two pictures, with and without focus, are compared; their count of changed
            // pixels has to reach 40, and after clearFocus the picture must equal the unfocused
            // one again.
            const int ring = painted::pixelsChanged(with, without, 3);
            // A ring 2 pixels wide around a handle 16 across: at least its arcs above and below
            // the track, which it crosses at either side.
            QVERIFY2(ring >= 40,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(ring)));
            QVERIFY(painted::shown(s) == without);  // and gone without the focus
        }
    }

    void weaponDialogEntries_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("bow user") << "10000037" << 17 << "weaponEntry_15502";
        QTest::newRow("sword user") << "10000002" << 20 << "weaponEntry_11515";
        QTest::newRow("custom character") << "diy" << 84 << "weaponEntry_15502";
    }
    void weaponDialogEntries() {
        QFETCH(QString, character);
        // Both the switch field and the global state take the character before the dialog opens,
        // so the entries follow that character.
        switches().currentcharacter = character.toStdString();
        GlobalState::instance().setCurrentCharacter(character.toStdString());
        settle();
        tap(find("weaponPicture"));
        QWidget* dialog = overlays()->top();
        QVERIFY(dialog);
        QCOMPARE(dialogTitle(dialog), QStringLiteral("Select Weapon:"));
        const auto list = entries(dialog, "weaponEntry_");
        // QTEST compares against the row's count and first columns: 17 entries for the bow user,
        // 20 for the sword user, 84 for the custom character.
        QTEST(int(list.size()), "count");
        QTEST(list.first()->objectName(), "first");
    }

    void choosingAWeapon_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("amos");
        QTest::addColumn<QString>("picture");
        QTest::newRow("custom bow") << "bow" << false << "images/weapon/Icon_Bow.png";
        QTest::newRow("Skyward Harp") << "15501" << false << "images/weapon/15501.png";
        QTest::newRow("Amos' Bow, already equipped")
            << "15502" << true << "images/weapon/15502.png";
    }
    void choosingAWeapon() {
        QFETCH(QString, id);
        // amos1On is cleared first so the row's expectation shows whether the choice turned it on.
        switches().amos1On = false;
        tap(find("weaponPicture"));
        QWidget* dialog = overlays()->top();
        engineRuns_ = 0;
        // A choice closes the dialog and runs the engine twice; for 15502 amos1On comes back on
        // although that weapon was already equipped.
        tap(dialog->findChild<TapCard*>("weaponEntry_" + id));
        QCOMPARE(QString::fromStdString(GlobalState::instance().weaponSelect()), id);
        QTEST(switches().amos1On, "amos");
        QCOMPARE(engineRuns_, 2);
        QCOMPARE(overlays()->count(), 0);
        settle();
        QTEST(find("weaponPicture")->findChild<ShippedPicture*>()->assetPath(), "picture");
    }

    // An import can equip an id the catalogue lacks: the panel shows the custom weapon of the
    // character's kind and nothing fails.
    void anUnknownWeaponShowsTheCustomOne() {
        // "diy" is taken here as an id the catalogue lacks; the panel falls back to the bow icon
        // and name for this character, and the weapon level label reads Lv: 80.
        GlobalState::instance().setWeaponSelect("diy");
        settle();
        auto* picture = find("weaponPicture")->findChild<ShippedPicture*>();
        QCOMPARE(picture->assetPath(), QStringLiteral("images/weapon/Icon_Bow.png"));
        QCOMPARE(picture->accessibleName(), QStringLiteral("Bow"));
        QCOMPARE(find<QLabel>("weaponLevelLabel")->text(), QStringLiteral("Lv: 80"));
    }

    void freshBuildArtifactPanel() {
        // A fresh build: both set cards show the same set with "2 set" and every slot summary asks
        // to be set.
        for (const char* card : {"setCardA", "setCardB"}) {
            auto* picture = find(card)->findChild<ShippedPicture*>();
            QCOMPARE(picture->assetPath(), QStringLiteral("images/Item_Snowswept_Memory.png"));
            QCOMPARE(find(card)->findChild<QLabel*>("setCardText")->text(),
                     QStringLiteral("2 set"));
        }
        for (const char* slot : {"flower", "plume", "sands", "goblet", "circlet"})
            QCOMPARE(find<FittedLabel>(QStringLiteral("subStatSummaryText_") + slot)->text(),
                     QStringLiteral("Please click to set stats"));
        // The flower shows its main stat as a text label with its drop-down hidden, while the
        // circlet shows a drop-down of seven choices set to crit rate.
        QVERIFY(find("mainStatText_flower")->isVisible());
        QVERIFY(!find("mainStat_flower")->isVisible());
        QCOMPARE(find<QLabel>("mainStatText_flower")->text(), QStringLiteral("HP"));
        QCOMPARE(find<QLabel>("mainStatText_plume")->text(), QStringLiteral("ATK"));
        QCOMPARE(find<QLabel>("slotLabel_goblet")->text(), QStringLiteral("Goblet:"));
        auto* circlet = find<QComboBox>("mainStat_circlet");
        QVERIFY(circlet->isVisible());
        QStringList items;
        for (int i = 0; i < circlet->count(); ++i) items << circlet->itemText(i);
        QCOMPARE(items, (QStringList{"HP%", "ATK%", "DEF%", "Elemental Mastery", "Critical Rate%",
                                     "Critical Damage%", "Healing Bonus%"}));
        QCOMPARE(circlet->currentText(), QStringLiteral("Critical Rate%"));
        QCOMPARE(find<QLabel>("starLabel_sands")->text(), QStringLiteral("Star: 5"));
        QCOMPARE(find<QLabel>("levelLabel_sands")->text(), QStringLiteral("Lv: 20"));
    }

    void choosingAMainStatKeepsTheSubStats() {
        GlobalState& gs = GlobalState::instance();
        // EM is ticked as a sub stat before it becomes the main stat, to show the sub stat
        // survives the change.
        gs.setArtifactAttrValue(T::sands, A::em, 40);
        gs.setArtifactAttrOn(T::sands, A::em, true);
        settle();
        auto* sands = find<QComboBox>("mainStat_sands");
        const int em = sands->findData(QStringLiteral("em"));
        // EM's data key sits at index 3 of the sands list; emitting activated picks it as a user
        // would.
        QCOMPARE(em, 3);
        emit sands->activated(em);
        QVERIFY(gs.getArtifactMainAttr(T::sands) == A::em);
        QVERIFY(gs.getArtifactAttribute(T::sands).isAttrOn(A::em));
        settle();
        QCOMPARE(sands->currentText(), QStringLiteral("Elemental Mastery"));
        // The summary still lists the EM sub stat at 40, with one decimal.
        QCOMPARE(find<FittedLabel>("subStatSummaryText_sands")->text(),
                 QStringLiteral("Elemental Mastery:40.0"));
    }

    // An import can give a slot a main stat it does not allow: shown as it is, and changeable.
    void aMainStatTheSlotDoesNotAllow() {
        GlobalState& gs = GlobalState::instance();
        // Flower atkPercent and sands pyroDmg are set directly; the flower's drop-down then shows
        // with two items, the sands list holds six, and each shows the set value as current
        // without writing anything.
        gs.setArtifactMainAttr(T::flower, A::atkPercent);
        gs.setArtifactMainAttr(T::sands, A::pyroDmg);
        settle();
        auto* flower = find<QComboBox>("mainStat_flower");
        QVERIFY(flower->isVisible());
        QCOMPARE(flower->count(), 2);
        QCOMPARE(flower->currentText(), QStringLiteral("ATK%"));
        auto* sands = find<QComboBox>("mainStat_sands");
        QCOMPARE(sands->count(), 6);
        QCOMPARE(sands->currentText(), QStringLiteral("Pyro Damage%"));
        QVERIFY(gs.getArtifactMainAttr(T::sands) == A::pyroDmg);  // showing it changed nothing

        // Choosing hp puts the flower back to its text label with its drop-down hidden.
        emit flower->activated(flower->findData(QStringLiteral("hp")));
        settle();
        QVERIFY(gs.getArtifactMainAttr(T::flower) == A::hp);
        QVERIFY(!flower->isVisible());
        QCOMPARE(find<QLabel>("mainStatText_flower")->text(), QStringLiteral("HP"));
    }

    void tappingASlotIconOnlyLogs() {
        // The export text before and after the tap must match: the tap changed nothing in the
        // build.
        const std::string before = exportdataText();
        tap(find("slotIcon_plume"));
        QCOMPARE(overlays()->count(), 0);
        QVERIFY(!log_.empty());
        // The last log line ends with the INFO tag, a tab and the message.
        QVERIFY(
            QString::fromStdString(log_.back()).endsWith(QStringLiteral("[INFO]\tCard tapped.")));
        QCOMPARE(exportdataText(), before);
    }

    void setDialog() {
        tap(find("setCardA"));
        QWidget* dialog = overlays()->top();
        QCOMPARE(dialogTitle(dialog), QStringLiteral("Select Artifact 2-Set A:"));
        const auto list = entries(dialog, "setEntry_");
        // 33 set entries from blizzard to reverie; accessible names keep the typographic
        // apostrophe.
        QCOMPARE(list.size(), 33);
        QCOMPARE(list.first()->objectName(), QStringLiteral("setEntry_blizzard"));
        QCOMPARE(list.last()->objectName(), QStringLiteral("setEntry_reverie"));
        QCOMPARE(dialog->findChild<TapCard*>("setEntry_nymph")->accessibleName(),
                 QStringLiteral("Nymph’s Dream"));

        engineRuns_ = 0;
        tap(dialog->findChild<TapCard*>("setEntry_gladiator"));
        QCOMPARE(overlays()->count(), 0);
        // Choosing a set closes the dialog and runs the engine twice.
        QCOMPARE(engineRuns_, 2);
        tap(find("setCardB"));
        QCOMPARE(dialogTitle(overlays()->top()), QStringLiteral("Select Artifact 2-Set B:"));
        tap(overlays()->top()->findChild<TapCard*>("setEntry_gladiator"));
        // Gladiator on both sides turns on its two-piece and four-piece switches.
        QVERIFY(switches().gladiator2On && switches().gladiator4On);
        QCOMPARE(find("setCardB")->findChild<ShippedPicture*>()->assetPath(),
                 QStringLiteral("images/Item_Gladiator_Nostalgia.png"));

        tap(find("setCardB"));
        tap(overlays()->top()->findChild<TapCard*>("setEntry_witch"));
        // Moving B to witch drops gladiator's four-piece while A keeps its two-piece, and witch
        // gets only its two-piece.
        QVERIFY(switches().gladiator2On && !switches().gladiator4On);
        QVERIFY(switches().witch2On && !switches().witch4On);
    }

    void aSetKeyOutsideTheTableShowsNoSet() {
        // A set key outside the table shows the diy picture, and nothing fails.
        GlobalState::instance().setArtifactSetA("unknown");
        settle();
        QCOMPARE(find("setCardA")->findChild<ShippedPicture*>()->assetPath(),
                 QStringLiteral("images/diy.png"));
    }

    void subStatDialog() {
        tap(find("subStatSummary_goblet"));
        QWidget* dialog = overlays()->top();
        QCOMPARE(dialogTitle(dialog), QStringLiteral("Set artifact stats:"));
        // Ten sub stat kinds, each with its own checkbox.
        QCOMPARE(dialog->findChildren<QCheckBox*>().size(), 10);
        auto box = [&](const char* kind) {
            return dialog->findChild<QCheckBox*>(QStringLiteral("subStatOn_") + kind);
        };
        auto text = [&](const char* kind) {
            return dialog->findChild<QLabel*>(QStringLiteral("subStatText_") + kind)->text();
        };
        QCOMPARE(text("atkPercent"), QStringLiteral("ATK%:0.0"));
        QCOMPARE(text("hp"), QStringLiteral("HP:0.0"));

        // Four ticks in the order crit damage, crit rate, ATK%, EM.
        for (const char* kind : {"cdPercent", "crPercent", "atkPercent", "em"})
            QTest::mouseClick(box(kind), Qt::LeftButton);
        settle();
        // With four ticked, a fifth click leaves hp unticked in the box and in the state.
        QTest::mouseClick(box("hp"), Qt::LeftButton);  // a fifth
        QVERIFY(!box("hp")->isChecked());
        QVERIFY(!GlobalState::instance().getArtifactAttribute(T::goblet).isAttrOn(A::hp));

        auto* up = dialog->findChild<QToolButton*>("subStatUp_atkPercent");
        // Three taps of the up button take ATK% from 0.0 to 0.3, a step of 0.1 each, and the label
        // shows it before any settle.
        for (int i = 0; i < 3; ++i) QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(text("atkPercent"), QStringLiteral("ATK%:0.3"));  // shown at once
        // 5.8312 is shown as 5.8, one decimal; EM moved to 23.4 shows 23.0.
        dialog->findChild<RealSlider*>("subStatSlider_cdPercent")->moveTo(5.8312);
        QCOMPARE(text("cdPercent"), QStringLiteral("Critical Damage%:5.8"));
        dialog->findChild<RealSlider*>("subStatSlider_em")->moveTo(23.4);
        QCOMPARE(text("em"), QStringLiteral("Elemental Mastery:23.0"));
        settle();
        // The panel's summary follows while the dialog is open, in the fixed order.
        QCOMPARE(find<FittedLabel>("subStatSummaryText_goblet")->text(),
                 QStringLiteral(
                     "ATK%:0.3\nCritical Rate%:0.0\nCritical Damage%:5.8\nElemental Mastery:23.0"));

        // Unticking EM frees the fourth place, so hp can now be ticked.
        QTest::mouseClick(box("em"), Qt::LeftButton);
        QTest::mouseClick(box("hp"), Qt::LeftButton);
        QVERIFY(box("hp")->isChecked());
        QVERIFY(GlobalState::instance().getArtifactAttribute(T::goblet).isAttrOn(A::hp));
        QCOMPARE(text("em"), QStringLiteral("Elemental Mastery:23.0"));  // unticked keeps its value
    }

    // A pasted value above the slider's end: the handle stands at the end, nothing is written,
    // not even by a key that asks for more.
    void aSubStatAboveItsMaximumIsNotClamped() {
        GlobalState& gs = GlobalState::instance();
        // 50 is set in the state directly, beyond the slider's end; the handle stands at that end,
        // 34.8, while the value and label still read 50.
        gs.setArtifactAttrValue(T::circlet, A::atkPercent, 50);
        gs.setArtifactAttrOn(T::circlet, A::atkPercent, true);
        settle();
        tap(find("subStatSummary_circlet"));
        settle();
        QWidget* dialog = overlays()->top();
        auto* s = dialog->findChild<RealSlider*>("subStatSlider_atkPercent");
        QCOMPARE(s->realValue(), 50.0);
        QCOMPARE(s->handlePosition(), 34.8);
        QCOMPARE(gs.getArtifactAttribute(T::circlet).getAttrValue(A::atkPercent), 50.0);
        QCOMPARE(dialog->findChild<QLabel*>("subStatText_atkPercent")->text(),
                 QStringLiteral("ATK%:50.0"));
        // Keys that would take the handle past its end move nothing and write nothing.
        s->setFocus();
        // Right, Up, PageUp and End each ask for more, and none of them writes.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_End}) {
            QTest::keyClick(s, key);
            QCOMPARE(gs.getArtifactAttribute(T::circlet).getAttrValue(A::atkPercent), 50.0);
        }
        // The up button at the end writes nothing either, while the down button writes 50 − 0.1 =
        // 49.9, stepping from the stored value rather than from the handle's end.
        QTest::mouseClick(dialog->findChild<QToolButton*>("subStatUp_atkPercent"), Qt::LeftButton);
        QCOMPARE(gs.getArtifactAttribute(T::circlet).getAttrValue(A::atkPercent), 50.0);
        QTest::mouseClick(dialog->findChild<QToolButton*>("subStatDown_atkPercent"),
                          Qt::LeftButton);
        QCOMPARE(gs.getArtifactAttribute(T::circlet).getAttrValue(A::atkPercent), 49.9);
    }

    // A column narrower than a slot's parts on one line, even at their smallest, puts each
    // summary under its slot and sliders; with room again it comes back beside them. At any of
    // these widths, down to the panel's least, every part lies on the panel's face with the
    // height its text needs.
    void artifactSlotsFitANarrowColumn_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("width");  // 0: the panel's least width
        QTest::addColumn<bool>("under");
        // Each locale is tried wide at 440, with the summaries beside, and narrow at 250 and at
        // the least width, with the summaries under.
        for (const char* locale : {"en", "ja"}) {
            QTest::addRow("%s 440", locale) << QString::fromLatin1(locale) << 440 << false;
            QTest::addRow("%s 250", locale) << QString::fromLatin1(locale) << 250 << true;
            QTest::addRow("%s least", locale) << QString::fromLatin1(locale) << 0 << true;
        }
    }
    void artifactSlotsFitANarrowColumn() {
        QFETCH(QString, locale);
        QFETCH(int, width);
        QFETCH(bool, under);
        Translator::instance().setLocale(locale);
        chooseArtifactSet(SetSide::A, "witch");  // a long name, on three lines in a narrow card
        QWidget holder;
        // The panel sits alone in a holder without margins, so its width is the holder's.
        auto* layout = new QVBoxLayout(&holder);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* panel = new ArtifactPanel;
        layout->addWidget(panel);
        // Width 0 in the data becomes the width the panel's minimum size hint asks for.
        if (width == 0) width = panel->minimumSizeHint().width();
        // From wide to narrow and back: the rows follow both ways.
        for (int w : {600, width, 600, width}) {
            holder.resize(w, holder.heightForWidth(w));
            holder.show();
            settle(6);
            holder.resize(w, holder.heightForWidth(w));
            settle(6);
        }
        QCOMPARE(panel->width(), width);
        const QRect face = panel->contentsRect();
        for (const char* slot : {"flower", "sands", "circlet"}) {
            const QString name = QString::fromLatin1(slot);
            auto* summary = panel->findChild<QWidget*>(QStringLiteral("subStatSummary_") + name);
            auto* level = panel->findChild<QWidget*>(QStringLiteral("levelSlider_") + name);
            const QRect s(summary->mapTo(panel, QPoint(0, 0)), summary->size());
            const QRect l(level->mapTo(panel, QPoint(0, 0)), level->size());
            QVERIFY2(face.contains(s), qPrintable(name));
            QVERIFY2(face.contains(l), qPrintable(name));
            // under holds when the summary's top lies below the level slider's bottom.
            QCOMPARE(s.top() > l.bottom(), under);
        }
        for (QLabel* label : panel->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            const QRect r(label->mapTo(panel, QPoint(0, 0)), label->size());
            QVERIFY2(face.contains(r), qPrintable(label->text()));
            // A wrapped label needs heightForWidth at its own width, any other label its minimum
            // size hint's height.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->minimumSizeHint().height();
            QVERIFY2(label->height() >= needed, qPrintable(label->text()));
        }
    }

    // A wrapped label asked for its height at a width below its minimum width lays the text out
    // at the minimum width (so does QLabel); once it is made narrower, the same question gets the
    // narrower label's answer, not the one it remembered.
    void aWrapLabelMadeNarrowerIsAskedAgain() {
        const QString text = QStringLiteral("Crimson Witch of Flames");
        WrapLabel label;
        label.setText(text);
        label.setFixedWidth(200);
        // Asked at 90 while the label is fixed at 200; after narrowing to 90, the same question
        // has to match a plain wrapped QLabel of width 90 and come out taller than this first
        // answer.
        const int atTheOldWidth = label.heightForWidth(90);
        label.setFixedWidth(90);
        QLabel plain;
        plain.setWordWrap(true);
        plain.setText(text);
        plain.setFixedWidth(90);
        QCOMPARE(label.heightForWidth(90), plain.heightForWidth(90));
        QVERIFY(label.heightForWidth(90) > atTheOldWidth);
    }

    void panelsFollowTheLanguage() {
        Translator::instance().setLocale("zh_CN");
        // Each locale change is followed by a settle, so the panels have retranslated before their
        // labels and drop-downs are read, in Chinese and then in Japanese.
        settle();
        QCOMPARE(find<QLabel>("levelLabel")->text(), QStringLiteral("等级: 80"));
        QCOMPARE(find<QLabel>("characterName")->text(), QStringLiteral("甘雨"));
        QCOMPARE(find<QLabel>("slotLabel_flower")->text(), QStringLiteral("生之花:"));
        QCOMPARE(find<QComboBox>("mainStat_sands")->currentText(), QStringLiteral("攻击力%"));
        QCOMPARE(find<QLabel>("refinementLabel")->text(), QStringLiteral("精炼: 1"));
        Translator::instance().setLocale("ja");
        settle();
        QCOMPARE(find<QLabel>("starLabel_sands")->text(), QStringLiteral("スター: 5"));
        QCOMPARE(find<QLabel>("consLabel")->text(), QStringLiteral("命ノ星座: 0"));
    }
};

QTEST_MAIN(TestBuildInputPanels)
#include "test_build_input_panels.moc"
