// The skill damage panel on screen: the boxes and rows of the model, updated in place once per
// event-loop turn (a tile keeps the user's open state, bars move to their new widths), the
// language, and its place in the main window's grid.
#include <QLabel>
#include <QToolButton>
#include <QVariantAnimation>
#include <QtTest>

#include "components/main_frame.h"
#include "components/skill_damage/skill_damage_panel.h"
#include "components/skill_damage/skill_row_items.h"
#include "gui/theme.h"
#include "panels/material_colors.h"
#include "panels/panel_context.h"
#include "panels/skill_damage/skill_eval.h"
#include "panels/text_ink.h"
#include "support/bundled_state.h"
#include "support/panel_grid.h"
#include "utils/logging.h"
#include "variables/results.h"

using namespace skillpanel;

namespace {
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

const std::vector<RowItem*>& items(const SkillDamagePanel& p, Box b) {
    return p.box(b)->rows()->items();
}

template <class T>
T* itemAs(RowItem* item) {
    return dynamic_cast<T*>(item);
}

// Zhongli's Jade Shield holds `value` after every pass, whatever the build.
struct FixedShield {
    double value;
    explicit FixedShield(double v) : value(v) {
        CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000030"));
        GlobalState::instance().setEngine([this] {
            buildcalc();
            results().zhonglishield = value;
        });
        GlobalState::instance().setCurrentCharacter("10000030");
    }
    ~FixedShield() { installEngine(); }
};

// The skill box's heal-and-shield row: Zhongli's Jade Shield.
RowItem* shieldRow(const SkillDamagePanel& p) {
    for (RowItem* item : items(p, Box::skill))
        if (item->kind() == RowKind::statBar) return item;
    return nullptr;
}
}  // namespace

class TestSkillDamagePanel : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(loadBundledCatalogueAndEngine()); }
    void cleanupTestCase() { endBundledState(); }
    void init() { QVERIFY2(startFromDefaults(), lastPassStatus().reason.c_str()); }

    void showsTheModelAndUpdatesInPlace() {
        SkillDamagePanel panel;
        panel.resize(420, 1000);
        panel.show();
        settle();
        QCOMPARE(panel.box(Box::normal)->titleText(), QStringLiteral("Normal ATK DMG Panel"));
        QCOMPARE(panel.box(Box::reactions)->titleText(),
                 QStringLiteral("Elemental Reactions Panel"));
        for (Box b : kBoxes) QVERIFY(panel.box(b)->isVisible());

        // Ganyu's normal box: the title spacer, then her four tiles, closed.
        const auto& normal = items(panel, Box::normal);
        QCOMPARE(normal[0]->kind(), RowKind::spacer);
        auto* shotTile = itemAs<TileItem>(normal[1]);
        QVERIFY(shotTile);
        QVERIFY(!shotTile->isOpen());
        QVERIFY(!shotTile->body()->isVisible());
        QVERIFY(shotTile->titleText().startsWith(QStringLiteral("Charged Aimed Shot DMG:(")));
        auto* shot = itemAs<TripleItem>(shotTile->titleColumn()->items()[0]);
        QVERIFY(shot);
        const RowView& model = panel.view().box(Box::normal).rows[2];
        QCOMPARE(shot->valueText(2), QString::fromStdString(model.texts[2]));
        QCOMPARE(shot->bars()->targetWidth(2), model.widths[2]);

        // The user opens the tile; a change of the build keeps the widgets and the open state.
        shotTile->findChild<QToolButton*>(QStringLiteral("tileArrow"))->click();
        QVERIFY(shotTile->isOpen());
        settle();
        QVERIFY(shotTile->body()->isVisible());
        QCOMPARE(shotTile->body()->items().size(), std::size_t(21));  // Melt, ten rows spaced
        const QString before = shot->valueText(0);
        const int refreshes = panel.refreshCount();
        GlobalState::instance().setLevel(60);
        GlobalState::instance().setEnemyLevel(70);  // two notifications, one refresh
        settle();
        QCOMPARE(panel.refreshCount(), refreshes + 1);
        QCOMPARE(items(panel, Box::normal)[1], shotTile);
        QCOMPARE(shotTile->titleColumn()->items()[0], shot);
        QCOMPARE(panel.box(Box::normal)->rows()->replacements(), 0);
        QVERIFY(shotTile->isOpen());
        QVERIFY(shot->valueText(0) != before);

        // Bars follow the damage scale; the reaction bars do not.
        const double width = shot->bars()->targetWidth(0);
        GlobalState::instance().setDmgScale(5);
        settle();
        QCOMPARE(shot->bars()->targetWidth(0), width / 2);

        // Another character: other rows, and a tile that is new starts closed again.
        GlobalState::instance().setCurrentCharacter("diy");
        settle();
        auto* diyTile = itemAs<TileItem>(items(panel, Box::normal)[2]);
        QVERIFY(diyTile);
        QVERIFY(!diyTile->isOpen());
        QCOMPARE(diyTile->titleText(), QStringLiteral("Physical Normal Attack Damage:(100.0%)"));

        // A closed tile's children catch up with the build when it opens.
        switches().manualnormalatk = 150;
        GlobalState::instance().updateBuff();
        settle();
        diyTile->setOpen(true);
        QVERIFY(!diyTile->body()->isVisible());  // until the refresh it asked for has come
        settle();
        QVERIFY(diyTile->body()->isVisible());
        QCOMPARE(diyTile->body()->items().size(), std::size_t(22));  // eleven rows, each spaced
        auto* cryo = itemAs<TripleItem>(diyTile->body()->items()[0]);
        QVERIFY(cryo);
        QCOMPARE(cryo->titleText(), QStringLiteral("Cryo Normal Attack Damage:(150.0%)"));
        const RowView& cryoModel = panel.view().box(Box::normal).rows[4];
        QCOMPARE(cryoModel.title, std::string("Cryo Normal Attack Damage:(150.0%)"));
        QCOMPARE(cryo->valueText(1), QString::fromStdString(cryoModel.texts[1]));
    }

    void absentBoxesAndLanguage() {
        SkillDamagePanel panel;
        panel.resize(420, 1000);
        panel.show();
        GlobalState::instance().setCurrentCharacter("10000086");
        settle();
        QVERIFY(!panel.box(Box::skill)->isVisible());
        QVERIFY(panel.box(Box::burst)->isVisible());
        Translator::instance().setLocale(QStringLiteral("zh_CN"));
        settle();
        QCOMPARE(panel.box(Box::normal)->titleText(), QStringLiteral("普通攻击伤害面板"));
        auto* react = items(panel, Box::reactions)[1];
        QVERIFY(react->titleText().startsWith(QStringLiteral("超导:(")));
        Translator::instance().setLocale(QStringLiteral("en"));
        settle();
        QVERIFY(react->titleText().startsWith(QStringLiteral("Superconduct:(")));
    }

    // Titles made of two names (the custom character's element and attack kind, or element and
    // reaction) read as one phrase in each language: a blank between the names in English, none
    // in Chinese and Japanese.
    void twoNamesReadAsOnePhrase_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("reaction");
        QTest::newRow("en") << "en"
                            << "Physical Normal Attack Damage:(100.0%)"
                            << "Cryo Melt:(150.0%)";
        QTest::newRow("zh_CN") << "zh_CN"
                               << "物理普通攻击伤害:(100.0%)"
                               << "冰融化:(150.0%)";
        QTest::newRow("ja") << "ja"
                            << "物理通常攻撃ダメージ:(100.0%)"
                            << "氷溶解:(150.0%)";
    }
    void twoNamesReadAsOnePhrase() {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QFETCH(QString, reaction);
        Translator::instance().setLocale(locale);
        SkillDamagePanel panel;
        panel.resize(420, 1000);
        panel.show();
        GlobalState::instance().setCurrentCharacter("diy");
        settle();
        auto* tile = itemAs<TileItem>(items(panel, Box::normal)[2]);
        QString shown;
        QStringList titles;
        if (tile) {
            shown = tile->titleText();
            tile->setOpen(true);
            settle();
            for (RowItem* item : tile->body()->items()) titles << item->titleText();
        }
        Translator::instance().setLocale(QStringLiteral("en"));
        QVERIFY(tile);
        QCOMPARE(shown, title);
        QVERIFY2(titles.contains(reaction), qPrintable(titles.join(QLatin1Char('|'))));
    }

    // A tile made to start open shows its rows at once; later refreshes keep the user's choice.
    void tilesThatStartOpen() {
        const Node row = hit("1-Hit Damage", &Results::hit1ratio, cryo, normal);
        BoxView box;
        appendRows(group({tile(row, {spaced({melt(row, 1.5)})}).open(), tile(row, {row})}),
                   Ctx{GlobalState::instance(), switches(), results()}, catalogueEnv(), box);
        RowColumn column;
        column.showRows(box.shown(), {});
        column.show();
        auto* open = itemAs<TileItem>(column.items()[0]);
        auto* closed = itemAs<TileItem>(column.items()[1]);
        QVERIFY(open->isOpen() && open->body()->isVisible());
        QCOMPARE(open->body()->items().size(), std::size_t(2));
        QVERIFY(!closed->isOpen() && !closed->body()->isVisible());
        open->setOpen(false);
        column.showRows(box.shown(), {});
        QVERIFY(!open->isOpen());
    }

    // Every text of the panel reads on its box (4.5:1) in every theme, also after a new style
    // sheet (a theme change): a figure in a pale colour takes a darker shade of its hue, while
    // its bar keeps the colour itself.
    void textsReadAndBarsKeepTheirColours_data() {
        QTest::addColumn<int>("element");
        for (ElementType e : kElementTypes)
            if (themeId(e) > 0)
                QTest::addRow("%s", std::string(label(e)).c_str()) << static_cast<int>(e);
    }
    void textsReadAndBarsKeepTheirColours() {
        QFETCH(int, element);
        qApp->setStyleSheet(applicationStyleSheet(themeByElement(ElementType::ice)));
        SkillDamagePanel panel;
        panel.resize(420, 1000);
        panel.show();
        settle();
        qApp->setStyleSheet(
            applicationStyleSheet(themeByElement(static_cast<ElementType>(element))));
        settle();
        int texts = 0;
        for (const SelectableLabel* l : panel.findChildren<SelectableLabel*>()) {
            if (!l->isVisibleTo(&panel) || l->text().isEmpty()) continue;
            const Rgb ink = l->palette().color(QPalette::WindowText).rgba();
            QVERIFY2(contrastRatio(ink, kSkillCardSurface) >= kTextContrast,
                     qPrintable(l->text() + QStringLiteral(" in ") + QColor::fromRgba(ink).name()));
            ++texts;
        }
        QVERIFY(texts > 20);

        // Superconduct's figure: light blue 400 is too pale to read; its text is a darker light
        // blue, its bar light blue 400.
        const RowView& superconduct = panel.view().box(Box::reactions).rows[1];
        const QString text = QString::fromStdString(superconduct.shownPairs()[0].text);
        const SelectableLabel* value = nullptr;
        for (const auto* l : items(panel, Box::reactions)[1]->findChildren<SelectableLabel*>())
            if (l->text() == text) value = l;
        QVERIFY(value);
        const QColor ink = value->palette().color(QPalette::WindowText);
        const QColor lightBlue = QColor::fromRgba(mc::lightBlue400);
        QVERIFY(ink.lightness() < lightBlue.lightness());
        QVERIFY(std::abs(ink.hslHue() - lightBlue.hslHue()) <= 3);
        const BarStack* bar = items(panel, Box::reactions)[1]->findChild<BarStack*>();
        QVERIFY(bar);
        QCOMPARE(bar->colour(0), mc::lightBlue400);
        qApp->setStyleSheet(QString());
    }

    // A heal or shield row: its label over one bar, value / 50 x the damage scale / 10 wide; a
    // value of 0 leaves the bar 0 wide under a label still shown.
    void shieldBarWidth_data() {
        QTest::addColumn<double>("shield");
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("label");
        QTest::newRow("5000 at scale 10")
            << 5000.0 << 10 << 100.0 << "Jade Shield Absorption:(5000.0)";
        QTest::newRow("5000 at scale 5")
            << 5000.0 << 5 << 50.0 << "Jade Shield Absorption:(5000.0)";
        QTest::newRow("50 is one pixel") << 50.0 << 10 << 1.0 << "Jade Shield Absorption:(50.0)";
        QTest::newRow("0") << 0.0 << 10 << 0.0 << "Jade Shield Absorption:(0.0)";
    }
    void shieldBarWidth() {
        QFETCH(double, shield);
        QFETCH(int, scale);
        const FixedShield fixed(shield);
        GlobalState::instance().setDmgScale(scale);
        SkillDamagePanel panel;
        panel.resize(420, 1000);
        panel.show();
        settle();
        RowItem* row = shieldRow(panel);
        QVERIFY(row);
        QTEST(row->titleText(), "label");
        const auto* label = row->findChild<RowHead*>()->title();
        QVERIFY(label->isVisible() && label->height() > 0);
        const auto* bar = row->findChild<BarStack*>();
        QVERIFY(bar && bar->isVisible());
        QTEST(bar->targetWidth(0), "width");
        QTEST(bar->shownWidth(0), "width");  // the first showing does not grow
        QCOMPARE(bar->colour(0), mc::grey900);
    }

    // A new value moves the bar from its old width to the new one over 500 ms, easing in (slow
    // at first): a new damage scale as much as a new figure.
    void shieldBarMovesToItsNewWidth() {
        delays().barAnimationMs = 500;
        FixedShield fixed(5000);
        SkillDamagePanel panel;
        panel.resize(420, 1000);
        panel.show();
        settle();
        const auto* bar = shieldRow(panel)->findChild<BarStack*>();
        QCOMPARE(bar->shownWidth(0), 100.0);

        fixed.value = 10000;
        GlobalState::instance().updateBuff();
        settle();
        QCOMPARE(bar->targetWidth(0), 200.0);
        auto* move = bar->findChild<QVariantAnimation*>();
        QVERIFY(move && move->state() == QAbstractAnimation::Running);
        QCOMPARE(move->duration(), 500);
        move->pause();
        move->setCurrentTime(0);
        QCOMPARE(bar->shownWidth(0), 100.0);
        move->setCurrentTime(250);
        QVERIFY(bar->shownWidth(0) > 100 && bar->shownWidth(0) < 150);
        move->setCurrentTime(500);
        QCOMPARE(bar->shownWidth(0), 200.0);

        GlobalState::instance().setDmgScale(5);
        settle();
        QCOMPARE(bar->targetWidth(0), 100.0);
        QCOMPARE(move->state(), QAbstractAnimation::Running);
        move->pause();
        move->setCurrentTime(0);
        QCOMPARE(bar->shownWidth(0), 200.0);
        move->setCurrentTime(500);
        QCOMPARE(bar->shownWidth(0), 100.0);
    }

    // The grid gives the panel the panel height only above 1200 pixels.
    void sitsInTheMainWindowGrid_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("1200") << 1200 << false;
        QTest::newRow("1201") << 1201 << true;
    }
    void sitsInTheMainWindowGrid() {
        QFETCH(int, width);
        QFETCH(bool, fixed);
        const GridHeights h =
            heightsInGrid(MainFrame::Panel::skillDamage, new SkillDamagePanel, width);
        QVERIFY(h.placed);
        if (fixed)
            QCOMPARE(h.panel, h.handedDown);
        else
            QVERIFY(h.panel > h.handedDown);  // the whole content, taller than a panel
    }
};

QTEST_MAIN(TestSkillDamagePanel)
#include "test_skill_damage_panel.moc"
