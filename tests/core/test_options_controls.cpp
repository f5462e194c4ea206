// The options panel's control tables: labels with their computed values, which set sections are
// shown, and what taps and field edits write.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>
#include <cstdlib>
#include <set>

#include "calculator/options_controls.h"
#include "support/state_reset.h"
#include "utils/json.h"

namespace {

// Keys stand for themselves, so a label reads as the English text of its pieces.
const Translate kIdentity = [](std::string_view key) { return std::string(key); };

// Built from the program-wide state, switches and results, with "sword" as the default weapon
// kind. The label tests build one context and then change switches(), and they expect the labels
// to follow those changes.
OptionsContext context(std::string weaponKind = "sword") {
    return OptionsContext{GlobalState::instance(), switches(), results(), std::move(weaponKind)};
}

// Sets both artifact slots. The set keys are passed as they are, so unknown or empty keys reach
// the visibility rules unchanged.
void chooseSets(const char* a, const char* b) {
    GlobalState::instance().setArtifactSetA(a);
    GlobalState::instance().setArtifactSetB(b);
}

// The labels of the visible artifact controls in the order the row shows them.
QStringList visibleLabels(const OptionsContext& c) {
    QStringList out;
    for (const ControlGroup& g : artifactSetGroups()) {
        if (!groupVisible(g, c)) continue;
        for (const auto& line : g.lines)
            for (const ControlDesc& desc : line)
                if (desc.kind != ControlKind::ChoiceChip && desc.kind != ControlKind::Slider)
                    out << QString::fromStdString(controlLabel(desc, c, kIdentity));
    }
    return out;
}

// The control of the visible 2- or 4-piece group of `set` whose variable is `var` (the
// `nth` such control).
const ControlDesc& control(const char* set, int pieces, const char* var, int nth = 0) {
    for (const ControlGroup& g : artifactSetGroups()) {
        if (std::string_view(g.id) != set || g.pieces != pieces) continue;
        for (const auto& line : g.lines)
            for (const ControlDesc& desc : line)
                if (desc.variable && std::string_view(desc.variable) == var && nth-- == 0)
                    return desc;
    }
    throw std::logic_error("no such control");
}

// Unlike control(), this ignores the piece count and matches a choice chip by its variable and its
// figure value.
const ControlDesc& choice(const char* set, const char* var, std::int64_t figureValue) {
    for (const ControlGroup& g : artifactSetGroups())
        if (std::string_view(g.id) == set)
            for (const auto& line : g.lines)
                for (const ControlDesc& desc : line)
                    if (desc.kind == ControlKind::ChoiceChip &&
                        std::string_view(desc.variable) == var && desc.value == figureValue)
                        return desc;
    throw std::logic_error("no such choice chip");
}

QString label(const ControlDesc& desc, const OptionsContext& c) {
    return QString::fromStdString(controlLabel(desc, c, kIdentity));
}

}  // namespace

class TestOptionsControls : public QObject {
    Q_OBJECT
  private slots:
    // Runs before every test function, so each starts from the program's default state. Rows that
    // expect the blizzard chip selected without choosing sets depend on this.
    void init() { resetProgramState(); }

    // Every table is walked. Each control is bound, which looks up its variable or stored field,
    // and each Key piece of its label and tooltip must be a key of the shipped English file.
    // Literal pieces are not checked.
    void everyControlIsBoundAndTranslated() {
        // Each named variable and stored field exists, and each translated piece is a key of the
        // shipped English file.
        QFile f(QStringLiteral(VEXMORA_SOURCE_DIR "/langs/en.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const Json en = Json::parse(f.readAll().toStdString());
        for (const auto* table :
             {&artifactSetGroups(), &manualAdjustGroups(), &customCharacterGroups(),
              &reactionGroups(), &talentGroups(), &constellationGroups(), &resonanceGroups(),
              &partyMemberGroups(), &partyWeaponGroups()})
            for (const ControlGroup& g : *table)
                for (const auto& line : g.lines)
                    for (const ControlDesc& desc : line) {
                        bindControl(desc);
                        for (const Label* l : {&desc.label, &desc.tooltip})
                            for (const LabelPiece& p : *l)
                                if (p.kind == LabelPiece::Key)
                                    QVERIFY2(en.contains(p.text), p.text);
                    }
    }

    // Rows give the two slot keys and the labels expected, in section order. An unknown or empty
    // key shows only the other slot's sections. Two different sets show only 2-piece sections.
    void showsTheSectionsOfTheChosenSets_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("start: three blizzard switches")
            << "blizzard"
            << "blizzard"
            << QStringList{"2 set: Cryo DMG +15%", "4 set: Crit Rate +20%(cryo)",
                           "4 set: Crit Rate +20%(frozen)"};
        QTest::newRow("ocean-hued has no controls") << "oceanhued"
                                                    << "oceanhued" << QStringList{};
        QTest::newRow("one unknown slot") << "oceanhued"
                                          << "blood" << QStringList{"2 set: Physical DMG +25%"};
        QTest::newRow("empty key") << ""
                                   << "blood" << QStringList{"2 set: Physical DMG +25%"};
        // glow and tenacity each show a 2-piece section with the same label text, so the label
        // appears twice.
        QTest::newRow("section order, not slot order")
            << "glow"
            << "tenacity" << QStringList{"2 set: HP +20%", "2 set: HP +20%"};
        QTest::newRow("two different sets show no 4-piece")
            << "royal"
            << "maiden"
            << QStringList{"2 set: Elemental Burst DMG +20% ",
                           "2 set: Character Healing Effectiveness +15%"};
    }
    void showsTheSectionsOfTheChosenSets() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QStringList, labels);
        chooseSets(a.toUtf8().constData(), b.toUtf8().constData());
        QCOMPARE(visibleLabels(context()), labels);
    }

    void tenacityComesBeforeGlowWhicheverSlotHoldsIt() {
        std::vector<std::string> ids;
        // Both slot orders are tried, and the visible group ids must come out identical, with
        // tenacity first.
        for (auto [a, b] : {std::pair{"glow", "tenacity"}, std::pair{"tenacity", "glow"}}) {
            chooseSets(a, b);
            std::string order;
            for (const ControlGroup& g : artifactSetGroups())
                if (groupVisible(g, context())) order += std::string(g.id) + ",";
            ids.push_back(order);
        }
        QCOMPARE(ids[0], std::string("tenacity,glow,"));
        QCOMPARE(ids[1], ids[0]);
    }

    // One context is used throughout. Each check changes switches or sets and expects the next
    // label to reflect the change.
    void labelValuesFollowTheStacks() {
        const OptionsContext c = context();
        Switches& s = switches();

        chooseSets("witch", "blood");
        s.witch4On = false;
        // With the 4-piece off, the value is written without a decimal part ("15%"). With it on,
        // it is written with one decimal place: 15 + 15 × 0.5 × 3 = 37.5 at three stacks, as the
        // 4-piece text at nth = 2 describes.
        QCOMPARE(label(control("witch", 2, "witch2On"), c),
                 QStringLiteral("2 set: Pyro Damage +15% "));
        chooseSets("witch", "witch");
        s.witch4On = true;
        s.witchstack = 0;
        QCOMPARE(label(control("witch", 2, "witch2On"), c),
                 QStringLiteral("2 set: Pyro Damage +15.0% "));
        s.witchstack = 3;
        QCOMPARE(label(control("witch", 2, "witch2On"), c),
                 QStringLiteral("2 set: Pyro Damage +37.5% "));
        QCOMPARE(label(control("witch", 4, "witch4On", 2), c),
                 QStringLiteral("2-Piece Set Bonus +50% of its starting value (Max 3 stacks)"));

        // Pale Flame: a tap on the chosen stack clears it and both values drop.
        s.pale4On = true;
        // At stack 2, the 2-piece shows 50% and the 4-piece 18%. Tapping the chip for figure 2,
        // which is already chosen, clears the stack to 0, unselects the chip, and drops the labels
        // to 25% and 0%.
        s.palestack = 2;
        QCOMPARE(label(control("pale", 2, "pale2On"), c),
                 QStringLiteral("2 set: Physical Damage +50% "));
        QCOMPARE(label(control("pale", 4, "pale4On"), c), QStringLiteral("4 set: ATK + 18% "));
        const BoundControl two = bindControl(choice("pale", "palestack", 2));
        QVERIFY(controlSelected(two, c));
        QVERIFY(tapControl(two, s, false));
        QCOMPARE(s.palestack, Int(0));
        QVERIFY(!controlSelected(two, c));
        QCOMPARE(label(control("pale", 2, "pale2On"), c),
                 QStringLiteral("2 set: Physical Damage +25% "));
        QCOMPARE(label(control("pale", 4, "pale4On"), c), QStringLiteral("4 set: ATK + 0% "));

        // Gilded Dreams: figure k stands for k - 1, and a tap on the chosen chip keeps it.
        const BoundControl one = bindControl(choice("glideddream", "glideddreamstack", 0));
        // Tapping the chip that is already chosen keeps it selected, and the stack stays 0.
        // Tapping figure 3 then changes the 4-piece label from "ATK + 0% EM 150" to "ATK + 42% EM
        // 0".
        QVERIFY(tapControl(one, s, false));
        QCOMPARE(s.glideddreamstack, Int(0));
        QVERIFY(controlSelected(one, c));
        QCOMPARE(label(control("glideddream", 4, "glideddream4On"), c),
                 QStringLiteral("4 set: ATK + 0% EM 150"));
        QVERIFY(tapControl(bindControl(choice("glideddream", "glideddreamstack", 3)), s, true));
        QCOMPARE(label(control("glideddream", 4, "glideddream4On"), c),
                 QStringLiteral("4 set: ATK + 42% EM 0"));

        // nth = 1 picks the second control bound to nymph4On in the 4-piece group.
        s.nymphstack = 2;
        QCOMPARE(label(control("nymph", 4, "nymph4On", 1), c),
                 QStringLiteral("4 set: Hydro Damage + 9% "));
        s.glowstack = 5;
        QCOMPARE(label(control("glow", 4, "glow4On"), c),
                 QStringLiteral("4 set: Elemental Skill DMG + 50% "));
        s.huskstack = 4;
        QCOMPARE(label(control("husk", 4, "husk4On"), c),
                 QStringLiteral("4 set: DEF + 24% & Geo Damage +24%"));
    }

    // Rows pair a totaler value with the emblem's 4-piece label. 141 gives 35, while 300 and 400
    // both give 75, so the value stops rising between them.
    void emblemAndDaysPastRoundToWholeNumbers_data() {
        QTest::addColumn<double>("totaler");
        QTest::addColumn<QString>("emblem");
        QTest::newRow("141") << 141.0 << "4 set: Elemental Burst Damage + 35% ";
        QTest::newRow("300") << 300.0 << "4 set: Elemental Burst Damage + 75% ";
        QTest::newRow("400") << 400.0 << "4 set: Elemental Burst Damage + 75% ";
    }
    void emblemAndDaysPastRoundToWholeNumbers() {
        QFETCH(double, totaler);
        QFETCH(QString, emblem);
        switches().tsuba4On = true;
        results().totaler = totaler;
        QCOMPARE(label(control("tsuba", 4, "tsuba4On"), context()), emblem);
        // With the switch off, the label shows 0% whatever the totaler.
        switches().tsuba4On = false;
        QCOMPARE(label(control("tsuba", 4, "tsuba4On"), context()),
                 QStringLiteral("4 set: Elemental Burst Damage + 0% "));
    }

    void daysPastSliderStoresAndRelabels() {
        const ControlGroup* group = nullptr;
        for (const ControlGroup& g : artifactSetGroups())
            if (std::string_view(g.id) == "daypast" && g.pieces == 4) group = &g;
        QVERIFY(group);
        const ControlDesc& chip = group->lines[0][0];
        const ControlDesc& caption = group->lines[1][0];
        const BoundControl slider = bindControl(group->lines[1][1]);
        QCOMPARE(label(chip, context()), QStringLiteral("4 set: DMG + 1200"));
        QCOMPARE(label(caption, context()), QStringLiteral("Healing: 15000"));
        // The slider stores 12345.0 as the integer 12345, and the chip's value falls from 1200 to
        // 988, a whole number.
        QVERIFY(moveSlider(slider, switches(), 12345.0));
        QCOMPARE(switches().daypasthealing, Int(12345));
        QCOMPARE(label(chip, context()), QStringLiteral("4 set: DMG + 988"));
    }

    // The label and the tooltip come from different texts: only the tooltip has a space after "4
    // set:".
    void heartOfDepthLabelAndTooltipDiffer() {
        const ControlDesc& c = control("heartofdepth", 4, "heartofdepth4On");
        QCOMPARE(label(c, context()),
                 QStringLiteral("4 set:Normal Attack DMG/Charged Attack DMG+30%"));
        QCOMPARE(QString::fromStdString(controlTooltip(c, context(), kIdentity)),
                 QStringLiteral("4 set: Normal Attack DMG/Charged Attack DMG+30%"));
    }

    void tapsWriteWhatTheirKindSays() {
        Switches& s = switches();
        const OptionsContext c = context();
        // A selected switch chip is handed false.
        const BoundControl blizzard = bindControl(control("blizzard", 2, "blizzard2On"));
        // The blizzard 2-piece chip starts selected in the default state that init restores.
        QVERIFY(controlSelected(blizzard, c));
        QVERIFY(tapControl(blizzard, s, false));
        QVERIFY(!s.blizzard2On);
        // A preset chip changes nothing and recomputes.
        s.maiden2On = true;
        const BoundControl maiden = bindControl(control("maiden", 2, "maiden2On"));
        QVERIFY(tapControl(maiden, s, false));
        QVERIFY(s.maiden2On);
        // Thundersoother's 2-piece chip is shown unselected even after the preset.
        for (const ControlGroup& g : artifactSetGroups())
            if (std::string_view(g.id) == "thundersoother" && g.pieces == 2) {
                // Even after the preset, this chip reads as unselected, and tapping it still
                // returns true.
                const BoundControl b = bindControl(g.lines[0][0]);
                QVERIFY(!controlSelected(b, c));
                QVERIFY(tapControl(b, s, true));
            }
        // A toggling stack chip: a tap on another figure chooses it, on the chosen one clears it.
        const BoundControl three = bindControl(choice("glow", "glowstack", 3));
        // Figure 3 is not yet chosen, so the first tap sets glowstack to 3, and a second tap on
        // the same chip clears it to 0.
        QVERIFY(tapControl(three, s, true));
        QCOMPARE(s.glowstack, Int(3));
        QVERIFY(tapControl(three, s, false));
        QCOMPARE(s.glowstack, Int(0));
    }

    // The gladiator group that shows, and the kind of its first control, depend on the weapon kind
    // passed to context().
    void gladiatorFollowsTheWeaponKind() {
        chooseSets("gladiator", "gladiator");
        auto shown = [](const OptionsContext& c) {
            std::vector<const ControlDesc*> out;
            for (const ControlGroup& g : artifactSetGroups())
                if (std::string_view(g.id) == "gladiator" && groupVisible(g, c))
                    out.push_back(&g.lines[0][0]);
            return out;
        };
        // A sword shows two gladiator groups, with a switch chip first. Tapping it turns
        // gladiator2On off.
        const auto melee = shown(context("sword"));
        QCOMPARE(melee.size(), std::size_t(2));
        QCOMPARE(melee[0]->kind, ControlKind::SwitchChip);
        QVERIFY(tapControl(bindControl(*melee[0]), switches(), false));
        QVERIFY(!switches().gladiator2On);

        // A bow shows two preset chips instead. Neither reflects gladiator2On, and the first one's
        // tap returns false and leaves the switch as it is.
        const auto ranged = shown(context("bow"));
        QCOMPARE(ranged.size(), std::size_t(2));
        QCOMPARE(ranged[0]->kind, ControlKind::PresetChip);
        QCOMPARE(ranged[1]->kind, ControlKind::PresetChip);
        // The switch turned off by a sword user stays off and shows so.
        QVERIFY(!controlSelected(bindControl(*ranged[0]), context("bow")));
        switches().gladiator2On = true;
        QVERIFY(!tapControl(bindControl(*ranged[0]), switches(), false));  // does nothing at all
        QVERIFY(switches().gladiator2On);
        QVERIFY(tapControl(bindControl(*ranged[1]), switches(), true));  // only recomputes
        // A catalyst also shows two groups.
        QCOMPARE(shown(context("catalyst")).size(), std::size_t(2));
    }

    // Rows of what each filter keeps from typed text. The number filter keeps digits up to
    // maxLength and stops at the first other character, except that a leading minus is dropped.
    // The decimal filter ignores maxLength, keeps at most two decimals, and rejects a leading
    // point. It stops at a comma or an exponent, and turns "-0" into "".
    void inputFilters_data() {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << false << 4 << "1234"
                                << "1234";
        QTest::newRow("too long") << false << 4 << "12345"
                                  << "1234";
        QTest::newRow("letter") << false << 3 << "12a"
                                << "12";
        QTest::newRow("minus") << false << 3 << "-5"
                               << "5";
        QTest::newRow("two decimals") << true << 0 << "12.34"
                                      << "12.34";
        QTest::newRow("third decimal") << true << 0 << "12.345"
                                       << "12.34";
        QTest::newRow("leading point") << true << 0 << ".5"
                                       << "";
        QTest::newRow("trailing point") << true << 0 << "12."
                                        << "12.";
        QTest::newRow("letter after digits") << true << 0 << "12x"
                                             << "12";
        // What a player pastes or types in a Chinese or Japanese input method: full-width
        // digits and point are the digits and the point.
        QTest::newRow("full-width digits") << false << 4 << QStringLiteral("１２３")
                                           << "123";
        QTest::newRow("full-width past the length") << false << 2 << QStringLiteral("１２３")
                                                    << "12";
        QTest::newRow("full-width decimal") << true << 0 << QStringLiteral("１２．５")
                                            << "12.5";
        // Surrounding blanks and a newline are dropped.
        QTest::newRow("pasted with blanks") << true << 0 << " 12.5\n"
                                            << "12.5";
        QTest::newRow("decimal comma") << true << 0 << "12,5"
                                       << "12";
        QTest::newRow("exponent") << true << 0 << "1e5"
                                  << "1";
        QTest::newRow("minus zero") << true << 0 << "-0"
                                    << "";
        // A multiplier of a million percent and more is no build a record can carry.
        QTest::newRow("seven digits") << true << 0 << "1234567.5"
                                      << "123456";
        QTest::newRow("hundreds of digits") << true << 0 << QString(400, u'9') << "999999";
    }
    // The decimal rows pass maxLength 0, which filterDecimalText never sees.
    void inputFilters() {
        QFETCH(bool, decimal);
        QFETCH(int, maxLength);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const std::string t = typed.toStdString();
        QCOMPARE(
            QString::fromStdString(decimal ? filterDecimalText(t) : filterNumberText(t, maxLength)),
            kept);
    }

    void manualFieldsEditTheStoredTexts() {
        PanelFields fields;
        Switches& s = switches();
        const ControlGroup& manual = manualAdjustGroups().front();
        const BoundControl atk = bindControl(manual.lines[0][1]);
        QCOMPARE(fieldText(atk, fields), std::string("0"));
        // The typed amount is stored both as the integer switch value and as the field's text, but
        // the amount's own on-switch stays off.
        QVERIFY(editField(atk, s, fields, "250"));
        QCOMPARE(s.manualatk, Int(250));
        QCOMPARE(fields.manualAtkController, std::string("250"));
        QVERIFY(!s.manualatkOn);  // the amount waits for its switch
        // A letter is dropped: nothing changes, nothing is recomputed.
        QVERIFY(!editField(atk, s, fields, "250x"));
        // Emptied: 0 at once, the field stays empty.
        QVERIFY(editField(atk, s, fields, ""));
        QCOMPARE(s.manualatk, Int(0));
        QCOMPARE(fields.manualAtkController, std::string());
        // Field lengths: crit rate and RES decrease 2, flat ATK and base ATK 4, the others 3.
        std::map<std::string, std::int64_t> lengths;
        for (const auto& line : manual.lines)
            for (const ControlDesc& desc : line)
                if (desc.kind == ControlKind::NumberField) lengths[desc.variable] = desc.value;
        QCOMPARE(lengths.size(), std::size_t(11));
        for (const auto& [var, n] : lengths) {
            const std::int64_t want = (var == "manualCRpercent" || var == "manualresdebuff") ? 2
                                      : (var == "manualatk" || var == "manualbasicatk")      ? 4
                                                                                             : 3;
            QVERIFY2(n == want, var.c_str());
        }

        const BoundControl normal = bindControl(customCharacterGroups().front().lines[0][1]);
        QCOMPARE(fieldText(normal, fields), std::string("100"));
        QVERIFY(editField(normal, s, fields, "12.5"));
        QCOMPARE(s.manualnormalatk, 12.5);
        // 12.345 is cut to "12.34" in both the field and the stored double.
        QVERIFY(editField(normal, s, fields, "12.345"));
        QCOMPARE(fields.diyNormalAtkController, std::string("12.34"));
        QCOMPARE(s.manualnormalatk, 12.34);
        // ".5" is emptied by the decimal filter, so the stored value becomes 0.0.
        QVERIFY(editField(normal, s, fields, ".5"));
        QCOMPARE(s.manualnormalatk, 0.0);
        QCOMPARE(label(customCharacterGroups().front().lines[0][0], context()),
                 QStringLiteral("Normal Attack DMG%"));
    }

    // The program runs in the user's locale (the application sets it at start); a locale that
    // writes decimals with a comma must not turn the typed "12.5" into 12.
    void decimalFieldIgnoresTheUsersLocale() {
        // Builds a German locale with localedef into a temporary directory. If localedef is
        // missing or fails within 60 seconds, the test is skipped.
        QTemporaryDir locales;
        QProcess make;
        make.start(QStringLiteral("localedef"),
                   {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                    QStringLiteral("UTF-8"), locales.filePath(QStringLiteral("de_DE.UTF-8"))});
        if (!make.waitForFinished(60000) || make.exitCode() != 0)
            QSKIP("no comma-decimal locale can be made here");
        // LOCPATH points the C library at the temporary directory, so the new locale can be found.
        qputenv("LOCPATH", locales.path().toLocal8Bit());
        // The name is copied into a std::string, because the next setlocale call may overwrite the
        // text that the returned pointer refers to.
        const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
        // The locale counts as comma-decimal only if strtod then stops at the point and reads
        // "12.5" as 12.
        const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr &&
                           std::strtod("12.5", nullptr) == 12.0;
        // The guard is created before the second QSKIP, so skipping there still restores
        // LC_NUMERIC and removes LOCPATH.
        const auto restore = qScopeGuard([&] {
            std::setlocale(LC_NUMERIC, previous.c_str());
            qunsetenv("LOCPATH");
        });
        if (!comma) QSKIP("the comma-decimal locale did not take effect");
        PanelFields fields;
        const BoundControl normal = bindControl(customCharacterGroups().front().lines[0][1]);
        // Under the comma locale, the field must still store 12.5, so the decimal parse cannot
        // rest on the C locale's numeric setting.
        QVERIFY(editField(normal, switches(), fields, "12.5"));
        QCOMPARE(switches().manualnormalatk, 12.5);
    }
};

QTEST_GUILESS_MAIN(TestOptionsControls)
#include "test_options_controls.moc"
