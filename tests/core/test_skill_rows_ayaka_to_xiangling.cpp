// The skill damage rows of Ayaka, Raiden Shogun, Hu Tao, Itto, Eula, Xiao, Zhongli, Yae Miko,
// Ayato and Xiangling on the fixture of round numbers: their computed ratios, totals, infusions,
// options passed either way and the rows their switches show.
#include <QtTest>
#include <map>

#include "engine/talent_tables.h"
#include "panels/material_colors.h"
#include "panels/skill_damage/rows/ayato.h"
#include "panels/skill_damage/rows/eula.h"
#include "panels/skill_damage/rows/hutao.h"
#include "panels/skill_damage/rows/itto.h"
#include "panels/skill_damage/rows/raiden.h"
#include "support/skill_panel_fixture.h"

using namespace skillpanel;
using namespace skillpanel::testing;

namespace {

std::array<std::string, 3> texts(const RowView* r) {
    return r ? r->texts : std::array<std::string, 3>{};
}

// hit1ratio, hit2ratio … in order.
void setHits(std::initializer_list<double> ratios) {
    double Results::*const hits[] = {&Results::hit1ratio, &Results::hit2ratio, &Results::hit3ratio,
                                     &Results::hit4ratio, &Results::hit5ratio, &Results::hit6ratio};
    std::size_t n = 0;
    for (double v : ratios) results().*hits[n++] = v;
}

// How much the box's "per loop" total exceeds the sum of the single hits titled `singles`.
Values loopExcess(const BoxView& box, std::initializer_list<const char*> singles) {
    const RowView* string = find(box, "Normal Attack Damage/per loop:");
    if (!string) return {-1, -1, -1};
    Values excess = string->values;
    for (const char* t : singles) {
        const RowView* r = find(box, t);
        if (!r) return {-1, -1, -1};
        for (std::size_t m = 0; m < 3; ++m) excess[m] -= r->values[m];
    }
    return excess;
}

void verifyNear(const Values& a, const Values& b) {
    for (std::size_t m = 0; m < 3; ++m)
        QVERIFY2(near(a[m], b[m]), qPrintable(QString("%1 vs %2").arg(a[m]).arg(b[m])));
}

// The defence factor at levels 90 and 90 when the hit ignores 60 % of the enemy's DEF.
constexpr double kIgnoring60 = 190.0 / (190 + 190 * 0.4);

}  // namespace

class TestSkillRowsAyakaToXiangling : public QObject {
    Q_OBJECT
    KeyEnv env_;

  private slots:
    void init() { fixture(); }

    // Each figure that the rows work out from several variables, on its own.
    void ratios_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("on");    // every switch the figure reads
        QTest::addColumn<int>("count");  // every stack count it reads
        QTest::addColumn<double>("expected");
        QTest::newRow("Resolve, Musou no Hitotachi") << "raidenInit" << false << 10 << 38.9;
        QTest::newRow("Resolve, Musou Isshin") << "raiden" << false << 10 << 7.3;
        QTest::newRow("Resolve, no stacks") << "raiden" << true << 0 << 0.0;
        QTest::newRow("Spirit Soother") << "hutao" << false << 0 << 303.27;
        QTest::newRow("Spirit Soother, low HP") << "hutao" << true << 0 << 379.09;
        QTest::newRow("Itto DEF section off") << "ittoDef" << false << 0 << 0.0;
        QTest::newRow("Itto DEF section on") << "ittoDef" << true << 0 << 35.0;
        QTest::newRow("Itto crit damage off") << "ittoCrit" << false << 0 << 0.0;
        QTest::newRow("Itto crit damage on") << "ittoCrit" << true << 0 << 70.0;
        QTest::newRow("Lightfall Sword, no stacks") << "lightfall" << true << 0 << 367.05;
        QTest::newRow("Lightfall Sword, 13 stacks")
            << "lightfall" << false << 13 << 367.05 + 13 * 75.04;
        QTest::newRow("Roiling Rime") << "rime" << true << 13 << 367.05 / 2;
        QTest::newRow("Namisen, 4 stacks") << "namisen" << false << 4 << 4 * 1.56;
        QTest::newRow("Namisen, none") << "namisen" << true << 0 << 0.0;
    }
    void ratios() {
        QFETCH(QString, name);
        QFETCH(bool, on);
        QFETCH(int, count);
        QFETCH(double, expected);
        const std::map<QString, double (*)(const Ctx&)> functions = {
            {"raidenInit", raidenResolveBonusInit}, {"raiden", raidenResolveBonus},
            {"hutao", hutaoSpiritSootherRatio},     {"ittoDef", ittoSlashDefRatio},
            {"ittoCrit", ittoSlashCritDamage},      {"lightfall", eulaLightfallRatio},
            {"rime", eulaRoilingRimeRatio},         {"namisen", ayatoNamisenRatio}};
        Results& r = results();
        r.raidenresolvebonusinitratio = 3.89;
        r.raidenresolvebonusratio = 0.73;
        r.hutaospiritsootherdmgratio = 303.27;
        r.hutaospiritsootherlowhpdmgratio = 379.09;
        r.eulalightfallswordbasedmgratio = 367.05;
        r.eulalightfallswordperstackdmgratio = 75.04;
        r.ayatonamisendmgbonusratio = 1.56;
        Switches& s = switches();
        s.hpbelow50On = s.ittobloodlineoniOn = s.ittoc6On = on;
        s.raidenresolvestack = s.eulaglacialilluminationstack = s.ayatonamisenstack = count;
        QVERIFY(near(functions.at(name)(ctx()), expected));
    }

    // Raiden: the string counts the fourth hit twice; the burst state adds the Resolve bonus to
    // every hit (twice to the charged attack), prints the two apart, and ignores 60 % of the
    // enemy's DEF with her second constellation.
    void raiden() {
        switches().currentcharacter = "10000052";
        Results& r = results();
        setHits({40, 40, 50, 30, 60});
        r.chargedatkratio = talentLookup("raidenTalentMapping", "ChargedAttackDMG", 2);
        r.raidenmusouhit1ratio = 44.74;
        r.raidenresolvebonusratio = 0.73;
        r.raidenresolvebonusinitratio = 3.89;
        r.raidenmusouchargedatkratio =
            talentLookup("raidenTalentMapping", "Secret Art: Musoushinsetsu ChargedAttackDMG", 2);
        switches().raidenresolvestack = 10;
        switches().raidenc2On = true;
        SkillPanelView v = panel(env_);

        const BoxView& normalBox = v.box(Box::normal);
        QCOMPARE(texts(find(normalBox, "Normal Attack Damage/per loop:")),
                 (std::array<std::string, 3>{"2250.0", "3375.0", "4500.0"}));
        verifyNear(loopExcess(normalBox, {"1-Hit Damage:(40.0%)", "2-Hit Damage:(40.0%)",
                                          "3-Hit Damage:(50.0%)", "4-Hit Damage:(30.0% ×2)",
                                          "5-Hit Damage:(60.0%)"}),
                   {270, 405, 540});
        QVERIFY(find(normalBox, "Charged Attack Damage:(107.69%)"));

        const BoxView& burstBox = v.box(Box::burst);
        QVERIFY(find(burstBox, "Musounohitotachi:(0.0%) + Resolve Bonus:(38.90%)"));
        const RowView* first = find(burstBox, "1-Hit Damage:(44.74%) + Resolve Bonus:(7.30%)");
        QCOMPARE(texts(first), (std::array<std::string, 3>{"669.1", "1003.6", "1338.2"}));
        QCOMPARE(first->colours[0], mc::purple);
        const RowView* chargedRow = find(
            burstBox, "Charged Attack Damage:(145.23000000000002%) + Resolve Bonus:(7.30% ×2)");
        QVERIFY(chargedRow);
        QVERIFY(near(chargedRow->values[0],
                     2000 * (145.23000000000002 + 14.6) / 100 * 0.9 * kIgnoring60));
        QVERIFY(find(burstBox, "5-Hit Damage:(0.0%) + Resolve Bonus:(7.30%)"));
        // Every row of the burst tile is a burst hit, the normal, charged and plunging ones too.
        const std::vector<const RowView*> burstRows = triples(burstBox);
        QCOMPARE(burstRows.size(), std::size_t(10));
        results().burstdmgbonus = 20;
        const SkillPanelView boosted = panel(env_);
        const std::vector<const RowView*> boostedRows = triples(boosted.box(Box::burst));
        for (std::size_t i = 0; i < burstRows.size(); ++i)
            QVERIFY2(near(boostedRows[i]->values[0], burstRows[i]->values[0] * 1.2),
                     burstRows[i]->title.c_str());
        results().burstdmgbonus = 0;

        switches().raidenc2On = false;
        v = panel(env_);
        QCOMPARE(texts(find(v.box(Box::burst), "1-Hit Damage:(44.74%) + Resolve Bonus:(7.30%)")),
                 (std::array<std::string, 3>{"468.4", "702.5", "936.7"}));
        switches().raidenresolvestack = 0;
        v = panel(env_);
        const RowView* bare =
            find(v.box(Box::burst), "1-Hit Damage:(44.74%) + Resolve Bonus:(0.00%)");
        QVERIFY(bare);
        QVERIFY(near(bare->values[0], 2000 * 0.4474 * 0.45));
    }

    // The infusions decide the element of every row of the normal tile; Hu Tao's adds the charged
    // attack's two reactions ahead of the single hits, and Ayaka's box never melts.
    void infusions_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("infusion");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("titleRows");
        QTest::addColumn<int>("children");
        QTest::addColumn<int>("reactions");  // red titled children, first
        QTest::addColumn<uint>("colour");    // of every value, reactions included
        QTest::newRow("Ayaka") << "10000002"
                               << "ayakahyoukaOn" << false << 1 << 8 << 0 << uint(mc::grey);
        QTest::newRow("Ayaka, Hyouka")
            << "10000002"
            << "ayakahyoukaOn" << true << 1 << 8 << 0 << uint(mc::lightBlue);
        QTest::newRow("Hu Tao") << "10000046"
                                << "hutaoparamitapapilioOn" << false << 1 << 9 << 0
                                << uint(mc::grey);
        QTest::newRow("Hu Tao, Paramita Papilio")
            << "10000046"
            << "hutaoparamitapapilioOn" << true << 1 << 11 << 2 << uint(mc::red);
        QTest::newRow("Itto") << "10000057"
                              << "ittoroyaldescentOn" << false << 2 << 8 << 0 << uint(mc::grey);
        QTest::newRow("Itto, Royal Descent")
            << "10000057"
            << "ittoroyaldescentOn" << true << 2 << 8 << 0 << uint(mc::yellow);
        QTest::newRow("Xiao") << "10000026"
                              << "xiaobaneallevilOn" << false << 1 << 9 << 0 << uint(mc::grey);
        QTest::newRow("Xiao, Bane of All Evil")
            << "10000026"
            << "xiaobaneallevilOn" << true << 1 << 9 << 0 << uint(mc::green);
    }
    void infusions() {
        QFETCH(QString, id);
        QFETCH(QString, infusion);
        QFETCH(bool, on);
        QFETCH(int, titleRows);
        QFETCH(int, children);
        QFETCH(int, reactions);
        QFETCH(uint, colour);
        switches().currentcharacter = id.toStdString();
        setSwitch(infusion, on);
        const SkillPanelView v = panel(env_);
        int titles = 0, kids = 0, red = 0;
        bool redFirst = true;
        for (const RowView* r : triples(v.box(Box::normal))) {
            QCOMPARE(r->colours[0], Rgb(colour));
            const bool reaction = r->titleColour == mc::red;
            QCOMPARE(reaction, r->title.starts_with("Vaporize") || r->title.starts_with("Melt"));
            red += reaction;
            redFirst = redFirst && (!reaction || kids == red - 1);
            (r->depth == 0 ? titles : kids) += 1;
        }
        QCOMPARE(titles, titleRows);
        QCOMPARE(kids, children);
        QCOMPARE(red, reactions);
        QVERIFY(redFirst);
    }

    // Itto's three charged slashes pass the DEF section and their own crit damage whatever the
    // switches, and nothing else does; Ushi's HP bar is HP / 500 at any damage scale.
    void itto() {
        switches().currentcharacter = "10000057";
        const CharacterRows* rows = findCharacterRows("10000057");
        QVERIFY(rows);
        for (bool on : {false, true}) {
            switches().ittobloodlineoniOn = switches().ittoc6On = on;
            const Ctx c = ctx();
            int slashes = 0;
            walkCharacter(*rows, [&](const Node& n) {
                const NodeData& d = n.data();
                if (d.kind != NodeKind::damage) return;
                const bool slash = d.attack == AttackKind::charged;
                slashes += slash;
                QCOMPARE(d.sections.size(), std::size_t(slash ? 2 : 1));
                QCOMPARE(d.critDamage(c), slash && on ? 70.0 : 0.0);
                if (!slash) return;
                QCOMPARE(d.sections[1].kind, ScalingKind::alldef);
                QVERIFY(!d.sections[1].present);
                QCOMPARE(d.sections[1].ratio(c), on ? 35.0 : 0.0);
            });
            QCOMPARE(slashes, 3);
        }
        // Both on: a slash of 100 % deals (2000 + 35 % of 1000 DEF) × 0.45, crits at 1 + 1.7.
        results().ittoaratakikesagiricomboslashdmgratio = 100;
        results().totalhp = 30000;
        for (int scale : {10, 3}) {
            GlobalState::instance().setDmgScale(scale);
            const SkillPanelView v = panel(env_);
            const RowView* combo =
                find(v.box(Box::normal), "Arataki Kesagiri Combo Slash:(100.0%)");
            QVERIFY(combo);
            verifyNear(combo->values, {1057.5, 1057.5 * 1.85, 1057.5 * 2.7});
            const BoxView& skillBox = v.box(Box::skill);
            const RowView* hpLine = find(skillBox, "Masatsu Zetsugi: Akaushi Burst HP:(30000.0)");
            QVERIFY(hpLine);
            const RowView* bar = hpLine + 1;
            QCOMPARE(bar->kind, RowKind::barLine);
            QCOMPARE(bar->widths[0], 60.0);
            QCOMPARE(bar->colours[0], mc::grey900);
        }
    }

    // Eula: the string counts the third and the fifth hit twice; Lightfall Sword grows by stack,
    // Roiling Rime deals half its base, and Glacial Illumination its whole multiplier.
    void eula() {
        switches().currentcharacter = "10000051";
        Results& r = results();
        setHits({50, 60, 70, 80, 90});
        r.eulalightfallswordbasedmgratio = 300;
        r.eulalightfallswordperstackdmgratio = 60;
        r.eulaglacialilluminationdmgratio = 245.6;
        SkillPanelView v = panel(env_);
        verifyNear(
            loopExcess(v.box(Box::normal),
                       {"1-Hit Damage:(50.0%)", "2-Hit Damage:(60.0%)", "3-Hit Damage:(70.0% ×2)",
                        "4-Hit Damage:(80.0%)", "5-Hit Damage:(90.0% ×2)"}),
            {(70 + 90) * 9.0, (70 + 90) * 13.5, (70 + 90) * 18.0});

        // Stack 0: the bare base; the fourth constellation's bonus applies to both swords.
        QCOMPARE(texts(find(v.box(Box::burst), "Lightfall Sword:(300.0%)")),
                 (std::array<std::string, 3>{"2700.0", "4050.0", "5400.0"}));
        QCOMPARE(texts(find(v.box(Box::skill), "Roiling Rime:(150.0%)")),
                 (std::array<std::string, 3>{"1350.0", "2025.0", "2700.0"}));
        const RowView* glacial = find(v.box(Box::burst), "Glacial Illumination:(245.6%)");
        QVERIFY(glacial);
        QVERIFY(near(glacial->values[0], 2000 * 2.456 * 0.45));
        QCOMPARE(glacial->colours[0], mc::lightBlue);

        switches().eulaglacialilluminationstack = 5;
        switches().eulac4On = true;
        results().burstdmgbonus = 10;  // Roiling Rime, in the skill box, is a burst hit
        v = panel(env_);
        const RowView* lightfall = find(v.box(Box::burst), "Lightfall Sword:(600.0%)");
        QVERIFY(lightfall);
        QVERIFY(near(lightfall->values[0], 2000 * 6 * 0.45 * 1.35));
        QVERIFY(near(find(v.box(Box::skill), "Roiling Rime:(150.0%)")->values[0], 1350 * 1.35));
    }

    // Zhongli: every normal hit adds 1.39 % of max HP, the string counts the fifth hit four times,
    // and the shield closes the skill column with one decimal at most.
    void zhongli() {
        switches().currentcharacter = "10000030";
        Results& r = results();
        setHits({10, 20, 30, 40, 50, 60});
        r.zhonglishield = 512.34;
        SkillPanelView v = panel(env_);
        const BoxView& normalBox = v.box(Box::normal);
        const double hpPart = 20000 * 0.0139;
        QVERIFY(near(find(normalBox, "1-Hit Damage:(10.0%)")->values[0], (200 + hpPart) * 0.45));
        const double fifth = (1000 + hpPart) * 0.45;
        verifyNear(loopExcess(normalBox, {"1-Hit Damage:(10.0%)", "2-Hit Damage:(20.0%)",
                                          "3-Hit Damage:(30.0%)", "4-Hit Damage:(40.0%)",
                                          "5-Hit Damage:(50.0% ×4)", "6-Hit Damage:(60.0%)"}),
                   {3 * fifth, 3 * fifth * 1.5, 3 * fifth * 2});

        // The frame's spacers around the block: three damage rows each with its spacer, then the
        // shield.
        const BoxView& skillBox = v.box(Box::skill);
        QString shape;
        for (const RowView& row : skillBox.shown())
            shape += row.kind == RowKind::spacer ? 's' : row.kind == RowKind::statBar ? 'b' : 'r';
        QCOMPARE(shape, QString("ssrsrsrsbs"));
        const RowView* shield = find(skillBox, "Jade Shield Absorption:(512.3)");
        QVERIFY(shield);
        QCOMPARE(shield->values[0], 512.34);
        QCOMPARE(shield->colours[0], mc::grey900);
        QVERIFY(near(find(skillBox, "Stone Stele Press DMG:(0.0%)")->values[0], 380 * 0.45));
        QVERIFY(near(find(v.box(Box::burst), "Planet Befall DMG:(0.0%)")->values[0], 6600 * 0.45));
        r.zhonglishield = 512;
        QVERIFY(find(panel(env_).box(Box::skill), "Jade Shield Absorption:(512.0)"));
    }

    // Yae Miko: every hit is electro, and Sesshou Sakura passes the DEF it ignores either way.
    void yae() {
        switches().currentcharacter = "10000058";
        results().yaesesshousakuralvdmgratio = 100;
        const CharacterRows* rows = findCharacterRows("10000058");
        QVERIFY(rows);
        for (bool on : {false, true}) {
            switches().yaec6On = on;
            const NodeData& skillRow = rows->skill.at(0).data();
            QCOMPARE(skillRow.ignoreDef(ctx()), on ? 60.0 : 0.0);
            const SkillPanelView v = panel(env_);
            const RowView* sakura =
                find(v.box(Box::skill), "Yakan Evocation: Sesshou Sakura DMG:(100.0%)");
            QVERIFY(sakura);
            QVERIFY(near(sakura->values[0], 2000 * 0.9 * (on ? kIgnoring60 : 0.5)));
            for (Box b : {Box::normal, Box::skill, Box::burst})
                for (const RowView* row : triples(v.box(b))) QCOMPARE(row->colours[0], mc::purple);
        }
    }

    // The rows that constellations add: Xiangling's Oil Meets Fire closes her normal tile, and
    // Ayato's extra Shunsuiken stands between the third strike and the Water Illusion.
    void constellationRows_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("constellation");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("box");
        QTest::addColumn<QStringList>("titles");  // of the triple rows at depth 0
        QTest::addColumn<int>("children");        // entries inside the first tile
        const QStringList string{"Normal Attack Damage/per loop:"};
        QTest::newRow("Xiangling") << "10000023"
                                   << "xianglingc2On" << false << int(Box::normal) << string << 18;
        QTest::newRow("Xiangling, C2")
            << "10000023"
            << "xianglingc2On" << true << int(Box::normal) << string << 22;
        const QStringList strikes{"Shunsuiken 1-Hit Damage:(0.0%)",
                                  "Shunsuiken 2-Hit Damage:(0.0%)",
                                  "Shunsuiken 3-Hit Damage:(0.0%)"};
        QTest::newRow("Ayato") << "10000066"
                               << "ayatoc6On" << false << int(Box::skill)
                               << strikes + QStringList{"WaterIllusion Damage:(0.0%)"} << 2;
        QTest::newRow("Ayato, C6") << "10000066"
                                   << "ayatoc6On" << true << int(Box::skill)
                                   << strikes + QStringList{"Shunsuiken Extra Damage:(450% × 2)",
                                                            "WaterIllusion Damage:(0.0%)"}
                                   << 2;
    }
    void constellationRows() {
        QFETCH(QString, id);
        QFETCH(QString, constellation);
        QFETCH(bool, on);
        QFETCH(int, box);
        QFETCH(QStringList, titles);
        QFETCH(int, children);
        switches().currentcharacter = id.toStdString();
        setSwitch(constellation, on);
        const SkillPanelView v = panel(env_);
        QStringList shown;
        const RowView* firstTile = nullptr;
        for (const RowView& r : v.box(Box(box)).shown()) {
            if (r.kind == RowKind::tile && !firstTile) firstTile = &r;
            if (r.kind == RowKind::triple && r.depth == 0) shown << q(r.title);
        }
        QCOMPARE(shown, titles);
        QVERIFY(firstTile);
        QCOMPARE(int(firstTile->extent) - firstTile->titleRows, children);
        if (id == "10000023" && on) {
            const RowView* oil = find(v.box(Box::normal), "Oil Meets Fire Damage:(75%)");
            QVERIFY(oil);
            QCOMPARE(oil->colours[0], mc::red);
            QCOMPARE((oil + 2)->title, std::string("Vaporize:(150.0%)"));
        }
    }
};

QTEST_GUILESS_MAIN(TestSkillRowsAyakaToXiangling)
#include "test_skill_rows_ayaka_to_xiangling.moc"
