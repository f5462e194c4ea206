// The skill damage panel's model: the row builders on a fixture of round numbers, the rows of
// Ganyu, Yoimiya and the custom character, the weapon rows, the reactions box, the frame, and
// properties over every descriptor (variants against their rows, attack kinds, robustness).
#include <QtTest>
#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "calculator/global_state.h"
#include "panels/material_colors.h"
#include "panels/skill_damage/character_rows.h"
#include "panels/skill_damage/skill_eval.h"
#include "panels/skill_damage/skill_panel_model.h"
#include "support/panel_test_env.h"
#include "support/skill_panel_fixture.h"

using namespace skillpanel;
using namespace skillpanel::testing;

namespace {

// The nodes of a list with its groups opened.
void flatten(const Node& n, std::vector<Node>& out) {
    if (n.kind() != NodeKind::group) {
        out.push_back(n);
        return;
    }
    for (const Node& c : n.data().children) flatten(c, out);
}
std::vector<Node> flat(const Node& n) {
    std::vector<Node> out;
    flatten(n, out);
    return out;
}
std::vector<Node> flat(const std::vector<Node>& list) {
    std::vector<Node> out;
    for (const Node& n : list) flatten(n, out);
    return out;
}

// Each variant of `list` varies one of `titles` (its tile's) or a row before it in `list`.
void checkVariantPlaces(const std::vector<Node>& titles, const std::vector<Node>& list,
                        std::string_view id) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const NodeData& d = list[i].data();
        if (d.kind == NodeKind::tile) checkVariantPlaces(flat(d.titleRows), flat(d.children), id);
        if (!d.base) continue;
        bool placed = false;
        for (const Node& t : titles) placed = placed || t.sameAs(*d.base);
        for (std::size_t j = 0; j < i; ++j) placed = placed || list[j].sameAs(*d.base);
        QVERIFY2(placed, qPrintable(QString::fromUtf8(id.data(), qsizetype(id.size()))));
    }
}

// The first translated piece of a title: its label key.
std::string labelKey(const Title& t) {
    for (const Title::Piece& p : t.pieces())
        if (p.kind == Title::Piece::Kind::key) return p.text;
    return {};
}

}  // namespace

class TestSkillRows : public QObject {
    Q_OBJECT
    KeyEnv env_;

  private slots:
    void init() { fixture(); }

    // One hit through the damage formula, its bars, and the Melt child of a cryo row.
    void damageRowsOnTheFixture_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 10") << 10;
        QTest::newRow("scale 5: bars halved, values kept") << 5;
    }
    void damageRowsOnTheFixture() {
        QFETCH(int, scale);
        GlobalState::instance().setDmgScale(scale);
        results().hit1ratio = 62.73;
        results().ganyufrostflakearrowdmgratio = 100;
        results().cryodmgbonus = 46.6;
        results().meltmult = 124.2;
        const SkillPanelView v = panel(env_);
        const BoxView& normalBox = v.box(Box::normal);

        const RowView* hit = find(normalBox, "1-Hit Damage:(62.73%)");
        QVERIFY(hit);
        QCOMPARE(hit->kind, RowKind::triple);
        QCOMPARE(hit->texts, (std::array<std::string, 3>{"564.6", "846.9", "1129.1"}));
        const double k = scale / 10.0;
        QVERIFY(std::fabs(hit->widths[0] - 11.2914 * k) < 1e-9);
        QVERIFY(std::fabs(hit->widths[1] - 16.9371 * k) < 1e-9);
        QVERIFY(std::fabs(hit->widths[2] - 22.5828 * k) < 1e-9);
        QCOMPARE(hit->colours, (std::array<Rgb, 3>{mc::grey, mc::grey700, mc::grey900}));
        QCOMPARE(hit->titleColour, mc::black);
        QCOMPARE(hit->depth, 1);  // a child of the charged shot's tile

        const RowView* flake = find(normalBox, "Frostflake Arrow:(100.0%)");
        QVERIFY(flake);
        QCOMPARE(flake->texts, (std::array<std::string, 3>{"1319.4", "1979.1", "2638.8"}));
        QCOMPARE(flake->colours,
                 (std::array<Rgb, 3>{mc::lightBlue, mc::lightBlue700, mc::lightBlue900}));
        const RowView* melt = flake + 1;  // its variant follows it in its tile
        QCOMPARE(melt->title, std::string("Melt:(186.3%)"));
        QCOMPARE(melt->titleColour, mc::red);
        QCOMPARE(melt->texts, (std::array<std::string, 3>{"2458.0", "3687.1", "4916.1"}));
        QCOMPARE(v.valueLabels, (std::array<std::string, 3>{"Non-Crit:", "Expectation:", "Crit:"}));
    }

    // The loop row sums its entries with their counts; an element without a colour draws in the
    // default text colour with transparent bars and deals nothing.
    void loopsCountsAndColourlessElements() {
        const Ctx c = ctx();
        const Node a = hit("A", 100, cryo, normal);
        const Node b = hit("B", 50, cryo, normal);
        const Node sum =
            loop(literal("sum"), {entry({atk(100)}), entry({atk(50)}).times(2)}, cryo, normal);
        const Values va = rowValues(a, c), vb = rowValues(b, c), vs = rowValues(sum, c);
        for (std::size_t m = 0; m < 3; ++m) QVERIFY(near(vs[m], va[m] + 2 * vb[m]));
        QCOMPARE(va, (Values{900, 1350, 1800}));

        BoxView box;
        appendRows(hit("none", 100, DmgElement::none, normal), c, env_, box);
        QCOMPARE(box.count, std::size_t(1));
        QCOMPARE(box.rows[0].colours, (std::array<Rgb, 3>{0, 0, 0}));
        QCOMPARE(box.rows[0].texts[2], std::string("0.0"));

        // An empty slot is left out of the sum; a present one with ratio 0 adds nothing either.
        const Node withSlots =
            damage(literal("s"), {atk(100), hp(5).when(never()), def(0)}, cryo, normal);
        QCOMPARE(rowValues(withSlots, c), va);
        const Node withHp = damage(literal("s"), {atk(100), hp(5).when(always())}, cryo, normal);
        QCOMPARE(rowValues(withHp, c)[0], 900 + 20000 * 0.05 * 0.45);
    }

    // A tile is an entry, its title rows and its children one level deeper; it carries whether it
    // starts open. Rows under a false condition and their groups leave nothing.
    void tilesAndConditions() {
        BoxView box;
        const Node title = hit("T", 100, cryo, charged);
        appendRows(group({tile({title, spacer(), title}, {spaced({melt(title, 1.5)})}).open(),
                          hit("hidden", 1, cryo, normal).when(never()), spacer(5)}),
                   ctx(), env_, box);
        QCOMPARE(box.count, std::size_t(7));
        const RowView& t = box.rows[0];
        QCOMPARE(t.kind, RowKind::tile);
        QVERIFY(t.startsOpen);
        QCOMPARE(t.titleRows, 3);
        QCOMPARE(t.extent, std::size_t(5));
        QCOMPARE(box.rows[1].depth, 0);
        QCOMPARE(box.rows[4].depth, 1);
        QCOMPARE(box.rows[4].title, std::string("Melt:(150.0%)"));
        QCOMPARE(box.rows[6].height, 5);
        QVERIFY(!tile(title, {}).data().startsOpen);
    }

    // Ganyu and Yoimiya: titles, sections and the totals, in the order of their boxes.
    void ganyuAndYoimiya() {
        Results& r = results();
        r.ganyuqilinhp = 12345.67;
        r.ganyufrostflakearrowdmgratio = 100;
        r.ganyufrostflakearrowbloomdmgratio = 200;
        r.amosdmgbonus = 10;
        SkillPanelView v = panel(env_);
        const BoxView& skillBox = v.box(Box::skill);
        QCOMPARE(skillBox.rows[1].title, std::string("Trail of the Qilin HP:(12345.7)"));
        QCOMPARE(skillBox.rows[2].kind, RowKind::barLine);
        QCOMPARE(skillBox.rows[2].widths[0], 12345.67 / 500);
        GlobalState::instance().setDmgScale(3);
        QCOMPARE(panel(env_).box(Box::skill).rows[2].widths[0], 12345.67 / 500);  // no scale

        // The total of both arrows, and its Melt that keeps the Amos bonus on the Bloom entry
        // while the Bloom's own Melt drops it.
        const BoxView& normalBox = v.box(Box::normal);
        const RowView* all = find(normalBox, "Frostflake Arrow All:");
        QVERIFY(all);
        const double flake = 900, bloom = 1800 * 1.1;
        QVERIFY(near(all->values[0], flake + bloom));
        QVERIFY(near((all + 1)->values[0], (flake + bloom) * 1.5));
        QVERIFY(near(find(normalBox, "Frostflake Bloom:(200.0%)")->values[0], bloom));
        QVERIFY(near(find(normalBox, "Melt:(150.0%)", 2)->values[0], 1800 * 1.5));

        // Yoimiya's converted hits: hit × m / 100 of ATK, the two printed apart.
        switches().currentcharacter = "10000049";
        r.hit1ratio = 50;
        r.hit2ratio = 40;
        r.hit3ratio = 30;
        r.hit4ratio = 20;
        r.hit5ratio = 10;
        r.yoimiyateikafiredancebonusratio = 160;
        v = panel(env_);
        const BoxView& yoimiyaSkill = v.box(Box::skill);
        const RowView* first = find(yoimiyaSkill, "1-Hit Damage:(50.0%*160.0% ×2)");
        QVERIFY(first);
        QVERIFY(near(first->values[0], 2000 * 0.8 * 0.45));  // a section of 80.0 % of ATK
        QCOMPARE(first->colours[0], mc::red);
        const RowView* string = find(yoimiyaSkill, "Teika Fire Dance/per loop:");
        QVERIFY(string);
        const auto hitN = [&](int n) { return 2000 * (60 - 10 * n) * 1.6 / 100 * 0.45; };
        // The first and the fourth hit land twice.
        const double total = 2 * hitN(1) + hitN(2) + hitN(3) + 2 * hitN(4) + hitN(5);
        QVERIFY(near(string->values[0], total));
        const RowView* vaporized = string + 1;
        QCOMPARE(vaporized->title, std::string("Vaporize:147Type"));
        QCOMPARE(vaporized->titleColour, mc::red900);
        // The first, fourth and seventh entries vaporize: hit 1, hit 3 and hit 5.
        QVERIFY(near(vaporized->values[0], total + 0.5 * (hitN(1) + hitN(3) + hitN(5))));
        QVERIFY(find(v.box(Box::normal), "Kindling Arrow:(0.0% ×3)"));
    }

    // With a charged-attack bonus, exactly the rows that pass "charged" change, by 1.2 (less with
    // an extra bonus of their own). The
    // patterns list every damage row of each box in panel order: c changes, . does not.
    void attackKinds_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("patterns");  // normal, skill, burst boxes
        // Ganyu: the shot (its Melt passes "other"), ten physical hits, then both arrows, their
        // Melts and the total with its Melt.
        QTest::newRow("10000037") << "10000037" << QStringList{"c...........cccccc", "..", ".."};
        QTest::newRow("10000049") << "10000049" << QStringList{"c.........c", ".......", "......"};
        // Ayaka: the charged attack heads her tile; Raiden: the string, then the single hits, and
        // a burst whose rows are all burst hits, the charged attack too.
        QTest::newRow("10000002") << "10000002" << QStringList{"c........", "..", "...."};
        QTest::newRow("10000052") << "10000052" << QStringList{"......c...", "..", ".........."};
        QTest::newRow("10000046") << "10000046" << QStringList{"c.........", ".", "..."};
        // Itto's two title slashes and Saichimonji are charged; he has no burst box.
        QTest::newRow("10000057") << "10000057" << QStringList{"ccc.......", ".", ""};
        // Eula's Roiling Rime in the skill box is a burst hit.
        QTest::newRow("10000051") << "10000051" << QStringList{"......cc...", "....", ".."};
        QTest::newRow("10000026") << "10000026" << QStringList{".......c..", ".", ""};
        QTest::newRow("10000030") << "10000030" << QStringList{".......c...", "...", "."};
        QTest::newRow("10000058") << "10000058" << QStringList{"c......", ".", ".."};
        // Ayato's Shunsuiken strikes are normal attacks; Xiangling's Oil Meets Fire is "other".
        QTest::newRow("10000066") << "10000066" << QStringList{"......c...", "........", ".."};
        QTest::newRow("10000023") << "10000023" << QStringList{"......c.....", "..", "........"};
        // Neuvillette: the judgment and its Vaporize, three hits, the charged attack, plunges.
        QTest::newRow("10000087") << "10000087" << QStringList{"cc...c...", "....", "...."};
        // Wriothesley: the vaulting fist and its Melt, then the fist string; no skill box.
        QTest::newRow("10000086") << "10000086" << QStringList{"cc.........", "", "...."};
        // Furina: the string, four hits, the charged attack, plunges, the thorn (which passes
        // "other") and its Vaporize.
        QTest::newRow("10000089") << "10000089" << QStringList{".....c.....", "........", ".."};
        QTest::newRow("10000091") << "10000091" << QStringList{".....cc...", ".....", ".."};
        QTest::newRow("10000094") << "10000094" << QStringList{".....c...", "..", "."};
        // Arlecchino at a Bond of Life of 145: four strings, six hits with two Vaporize rows, the
        // charged attack and its Vaporize, plunges.
        QTest::newRow("10000096") << "10000096"
                                  << QStringList{"............cc...", ".........", "..."};
        QTest::newRow("10000098") << "10000098" << QStringList{"c........", "....", ".."};
        const QString twelve(12, '.');
        QTest::newRow("diy") << "diy"
                             << QStringList{twelve + QString(12, 'c') + twelve, twelve, twelve};
        // Xingqiu: the string, five hits, the charged attack, three plunges.
        QTest::newRow("10000025") << "10000025" << QStringList{"......c...", "....", ".."};
        // Yelan: the barb and its Vaporize, eight physical rows, the charged shot and its Vaporize.
        QTest::newRow("10000060") << "10000060" << QStringList{"cc........cc", "..", "...."};
        // Tartaglia: the charged shot, twelve rows; the stance's charged attack.
        QTest::newRow("10000033") << "10000033"
                                  << QStringList{"c............", "........c.", "......"};
        QTest::newRow("10000054") << "10000054" << QStringList{"c......", ".", "."};
        // Tighnari: the charged shot, eight rows, the Wreath and Clusterbloom arrows.
        QTest::newRow("10000069") << "10000069" << QStringList{"c........cc", ".", ".."};
        QTest::newRow("10000070") << "10000070" << QStringList{"c......", ".......", "...."};
        // Cyno: the string, five hits, the charged attack, three plunges; no burst box.
        QTest::newRow("10000071") << "10000071" << QStringList{"......c...", "..", ""};
        QTest::newRow("10000073") << "10000073" << QStringList{"c.......", "...", ""};
        QTest::newRow("10000042") << "10000042" << QStringList{"c........", "...", "...."};
        // Fischl: the string, ten rows of which the last is the charged shot, the C1 hit.
        QTest::newRow("10000031") << "10000031" << QStringList{"..........c.", ".....", ".."};
        // The Wanderer: the charged attack and Toufukai.
        QTest::newRow("10000075") << "10000075" << QStringList{"c......", "....c.", "."};
        QTest::newRow("10000078") << "10000078" << QStringList{"c........", ".", ".."};
        // Dehya and Noelle: the spinning and the final charged attack.
        QTest::newRow("10000079") << "10000079" << QStringList{".....cc...", ".........", "......"};
        QTest::newRow("10000034") << "10000034" << QStringList{".....cc...", "..", ".."};
        QTest::newRow("10000003") << "10000003" << QStringList{"......c...", ".", ".."};
        QTest::newRow("10000082") << "10000082" << QStringList{"c.......", ".", "."};
        // Lyney: the shot, the prop arrow, the strike and their Vaporize variants, then the thorn
        // ("other"); in the skill box the hat's explosion.
        QTest::newRow("10000084") << "10000084" << QStringList{"cc........cccc..", "..cc", "...."};
        QTest::newRow("a character without rows") << "10000999" << QStringList{"", "", ""};
    }
    void attackKinds() {
        QFETCH(QString, id);
        QFETCH(QStringList, patterns);
        switches().currentcharacter = id.toStdString();
        // Every multiplier (the results named "…ratio") non-zero, so that every row deals
        // something.
        for (const ResultInfo& info : kResultInfo)
            if (auto m = std::get_if<double Results::*>(&info.member);
                m && info.name.ends_with("ratio"))
                results().** m = 50;
        results().lifebondpercent = 145;
        // No row's own DMG bonus, so that a charged row grows by exactly 1.2.
        switches().lyneyconclusiveovationOn = switches().lyneyperilousperformanceOn = false;
        const SkillPanelView before = panel(env_);
        results().chargedatkdmgbonus = 20;
        const SkillPanelView after = panel(env_);
        for (Box b : {Box::normal, Box::skill, Box::burst}) {
            const auto was = triples(before.box(b)), is = triples(after.box(b));
            QString pattern;
            for (std::size_t i = 0; i < was.size() && i < is.size(); ++i) {
                QVERIFY(was[i]->values[0] > 0);
                const double ratio = is[i]->values[0] / was[i]->values[0];
                // A row's own extra DMG bonus makes the step smaller (Wriothesley's fist).
                const bool changes = !near(ratio, 1);
                QVERIFY2(!changes || (ratio > 1 && (ratio < 1.2 || near(ratio, 1.2))),
                         qPrintable(q(is[i]->title)));
                pattern += changes ? 'c' : '.';
            }
            QCOMPARE(pattern, patterns[static_cast<int>(b)]);
        }
    }

    // Every reaction variant equals its row times k × the reaction multiplier / 100, except the
    // listed ones, which declare how they depart from their rows (another attack kind, other
    // bonuses). And a variant varies the title of its tile or a row before it in its list.
    void variantsAreTheirRowTimesTheFactor() {
        // (character, label of the varied row): the variants that do not equal row × factor.
        const std::set<std::pair<std::string, std::string>> deviations = {
            {"10000037", "Charged Aim Shoot Damage"},  // passes "other"
            {"10000037", "Frostflake Bloom"},          // without the Amos bonus
            // Xingqiu, Yelan, Tartaglia, Kokomi, Tighnari, Nilou, Cyno, Nahida, Keqing, Fischl:
            // none.
            // Furina: the Vaporize of her normal and charged attacks passes "other", those of her
            // summons leave out the HP bonus.
            {"10000089", "1-Hit Damage"},
            {"10000089", "2-Hit Damage"},
            {"10000089", "3-Hit Damage"},
            {"10000089", "4-Hit Damage"},
            {"10000089", "Charged Attack Damage"},
            {"10000089", "Ousia Bubble DMG"},
            {"10000089", "Gentilhomme Usher DMG"},
            {"10000089", "Surintendante Chevalmarin DMG"},
            {"10000089", "Mademoiselle Crabaletta DMG"},
            // Lyney's variants drop the ovation bonus; the strike's Vaporize takes the perilous
            // amount as a bonus instead, the reprised one's also the whole strike multiplier.
            {"10000084", "Charged Aim Shoot Damage"},
            {"10000084", "Prop Arrow DMG"},
            {"10000084", "Pyrotechnic Strike DMG"},
            {"10000084", "Spiritbreath Thorn DMG"},
            {"10000084", "Pyrotechnic Strike: Reprised DMG"},
            {"10000084", "Bewildering Lights DMG"},
            {"10000084", "Grin-Malkin Hat Explosive DMG"},
            {"10000084", "Wondrous Trick: Miracle Parade DMG"},
            {"10000084", "Explosive Firework DMG"},
        };
        // Every switch on, every count 2, every multiplier and bonus non-zero: a departure shows.
        Results& r = results();
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> some(5, 50);
        for (const ResultInfo& info : kResultInfo)
            if (auto m = std::get_if<double Results::*>(&info.member); m && r.**m == 0)
                r.** m = some(rng);
        Switches& sw = switches();
        for (const SwitchInfo& info : kSwitchInfo) {
            if (auto b = std::get_if<bool Switches::*>(&info.member))
                sw.** b = true;
            else if (auto i = std::get_if<Int Switches::*>(&info.member))
                sw.** i = 2;
            else if (auto d = std::get_if<double Switches::*>(&info.member))
                sw.** d = some(rng);
        }

        std::set<std::pair<std::string, std::string>> found, declared;
        int variants = 0;
        for (const CharacterRows& rows : allCharacterRows()) {
            sw.currentcharacter = std::string(rows.id);
            const Ctx c = ctx();
            walkCharacter(rows, [&](const Node& n) {
                if (n.kind() != NodeKind::variant && n.kind() != NodeKind::loopVariant) return;
                ++variants;
                const NodeData& d = n.data();
                const std::pair<std::string, std::string> where{std::string(rows.id),
                                                                labelKey(d.base->data().title)};
                const double factor = d.k * reactionMult(d.reaction)(c) / 100;
                const Values row = rowValues(*d.base, c), own = rowValues(n, c);
                bool equal = true;
                if (n.kind() == NodeKind::variant || d.reactingEntries.empty())
                    for (std::size_t m = 0; m < 3; ++m)
                        equal = equal && near(own[m], row[m] * factor);
                if (!equal) found.insert(where);
                if (d.ownKind || d.ownBonuses || d.ownSections || d.ownOptions)
                    declared.insert(where);
            });
            for (const auto* blocks : {&rows.normal, &rows.skill, &rows.burst})
                for (const Node& b : *blocks) checkVariantPlaces({}, flat(b), rows.id);
        }
        QVERIFY(variants > 0);
        for (const auto& f : found)
            QVERIFY2(deviations.contains(f), qPrintable(q(f.first + " " + f.second)));
        QCOMPARE(declared, deviations);
    }

    // The custom character: one tile per attack kind, every element and the four reaction cases.
    void customCharacter() {
        switches().currentcharacter = "diy";
        const SkillPanelView v = panel(env_);
        const BoxView& normalBox = v.box(Box::normal);
        const RowView* title = find(normalBox, "Physical Normal Attack Damage:(100.0%)");
        QVERIFY(title);
        QCOMPARE(title->texts, (std::array<std::string, 3>{"900.0", "1350.0", "1800.0"}));
        QCOMPARE(title->depth, 0);
        const RowView* meltRow = find(normalBox, "Cryo Melt:(150.0%)");
        QVERIFY(meltRow);
        QCOMPARE(meltRow->texts, (std::array<std::string, 3>{"1350.0", "2025.0", "2700.0"}));
        QCOMPARE(meltRow->titleColour, mc::red);
        QVERIFY(find(normalBox, "Hydro Vaporize:(200.0%)"));
        QVERIFY(find(v.box(Box::burst), "Cryo Elemental Burst Damage:(500.0%)"));
        int rows = 0;
        for (Box b : {Box::normal, Box::skill, Box::burst}) rows += int(triples(v.box(b)).size());
        QCOMPARE(rows, 60);

        // An emptied field deals nothing; the reaction titles keep their percentages.
        switches().manualnormalatk = 0;
        const SkillPanelView zero = panel(env_);
        QCOMPARE(find(zero.box(Box::normal), "Pyro Melt:(200.0%)")->texts[2], std::string("0.0"));
        switches().manualnormalatk = 137.5;
        QVERIFY(find(panel(env_).box(Box::normal), "Dendro Normal Attack Damage:(137.5%)"));
    }

    // The weapon rows: a gate per row, the percentage at the refinement as a whole number, the
    // engine's three figures in grey, and the two spacers of the paired rows.
    void weaponRows_data() {
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<int>("refinement");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("gap");  // height of the spacer between two rows, 0: one row
        QTest::newRow("12501 r1") << "12501" << 1 << QStringList{"Vacuum Blade:(80%)"} << 0;
        QTest::newRow("12501 r5") << "12501" << 5 << QStringList{"Vacuum Blade:(160%)"} << 0;
        QTest::newRow("14501 r2") << "14501" << 2
                                  << QStringList{"Skyward Atlas Physical DMG:(200%)"} << 0;
        QTest::newRow("12411 r1") << "12411" << 1
                                  << QStringList{"Everfrost Icicle:(80%)",
                                                 "Everfrost Icicle(Affected by Cryo):(200%)"}
                                  << 5;
        QTest::newRow("13409 r5") << "13409" << 5
                                  << QStringList{"Dragon Spine:(140%)", "Dragon Spine Cryo:(360%)"}
                                  << 10;
        QTest::newRow("15409 r3") << "15409" << 3 << QStringList{"The Viridescent Hunt DMG:(60%)"}
                                  << 0;
        QTest::newRow("12412 r4") << "12412" << 4 << QStringList{"a huge onrush of tuna:(175%)"}
                                  << 0;
        QTest::newRow("13403 r1") << "13403" << 1 << QStringList{"Crescent Pike:(20%)"} << 0;
        QTest::newRow("another weapon") << "15502" << 1 << QStringList{} << 0;
    }
    void weaponRows() {
        QFETCH(QString, weapon);
        QFETCH(int, refinement);
        QFETCH(QStringList, titles);
        QFETCH(int, gap);
        switches().currentcharacter = "diy";  // the rows follow every character's block
        GlobalState::instance().setWeaponSelect(weapon.toStdString());
        GlobalState::instance().setWeaponRef(refinement);
        Results& r = results();
        r.skywardprideprocdmg = 1000;
        r.skywardprideprocdmgexp = 1500;
        r.skywardprideprocdmgcrit = 2000;
        BoxView box;
        appendRows(skillpanel::weaponRows(), ctx(), env_, box);
        QStringList shown;
        for (const RowView& row : box.shown())
            if (row.kind == RowKind::triple) shown << q(row.title);
        QCOMPARE(shown, titles);
        QCOMPARE(box.count, std::size_t(titles.size() + (gap ? 1 : 0)));
        if (gap) QCOMPARE(box.rows[1].height, gap);
        if (weapon == "12501") {
            QCOMPARE(box.rows[0].texts, (std::array<std::string, 3>{"1000.0", "1500.0", "2000.0"}));
            QCOMPARE(box.rows[0].colours, (std::array<Rgb, 3>{mc::grey, mc::grey700, mc::grey900}));
            QCOMPARE(box.rows[0].widths[2], 40.0);
        }
        // The skyward switches gate their rows whatever the weapon; the harp's title is fixed.
        switches().skywardharpOn = true;
        switches().skywardspine2On = true;
        GlobalState::instance().setWeaponRef(5);
        box.count = 0;
        appendRows(skillpanel::weaponRows(), ctx(), env_, box);
        QCOMPARE(box.rows[0].title, std::string("Echoing Ballad Physical AoE:(125%)"));
        QCOMPARE(box.rows[1].title, std::string("Black Wing Vacuum Blade AoE:(100%)"));
    }

    // The reactions box: labels with the multiplier times the label's factor, values whose bars
    // ignore the damage scale, and the critical form of the bloom family and Burning.
    void reactions() {
        Results& r = results();
        r.electrochargedmult = 100;
        r.electrochargeddmg = 1234.56;
        r.shatteredmult = 100;
        r.bloomdmg = 1000;
        r.bloommult = 100;
        GlobalState::instance().setDmgScale(4);
        SkillPanelView v = panel(env_);
        const BoxView& box = v.box(Box::reactions);
        QCOMPARE(box.rows[0].kind, RowKind::spacer);
        QCOMPARE(box.rows[1].title, std::string("Superconduct:(0.0%)"));  // no Sea-Dyed Foam
        const RowView* ec = find(box, "Electro-Charged:(240.0% × 2)");
        QVERIFY(ec);
        QCOMPARE(ec->shownPairs()[0].label, std::string("DMG:"));
        QCOMPARE(ec->shownPairs()[0].text, std::string("1234.6 × 2"));
        QCOMPARE(ec->shownPairs()[0].width, 1234.56 / 50);
        QCOMPARE(ec->shownPairs()[0].colour, mc::purple400);
        QVERIFY(find(box, "Shattered:(100.0%)"));
        const RowView* swirl = find(box, "Swirl:(0.0%)");
        QCOMPARE(swirl->shownPairs().size(), std::size_t(4));
        QCOMPARE(swirl->shownPairs()[3].label, std::string("DMG on Electro:"));
        QCOMPARE(swirl->pairGap, 5);
        QCOMPARE(find(box, "Bloom:(400.0%)")->kind, RowKind::reaction);
        QVERIFY(!find(box, "Bountiful Cores Bloom:(0.0%)"));
        QCOMPARE(box.rows[box.count - 1].title, std::string("Burning:(0.0%)"));  // nothing after

        switches().nahidaconstellation2On2 = true;
        switches().oceanhued4On = true;
        switches().currentcharacter = "10000070";
        r.oceanhuedclamdmg = 24300;
        v = panel(env_);
        const BoxView& c2 = v.box(Box::reactions);
        QCOMPARE(c2.rows[1].title, std::string("Sea-Dyed Foam:(30000HP)"));
        const RowView* bloom = find(c2, "Bloom:(400.0%)");
        QCOMPARE(bloom->kind, RowKind::triple);
        QCOMPARE(bloom->texts, (std::array<std::string, 3>{"1000.0", "1200.0", "2000.0"}));
        QCOMPARE(bloom->colours, (std::array<Rgb, 3>{mc::green, mc::green700, mc::green900}));
        QCOMPARE(bloom->widths[0], 1000.0 / 50 * 4 / 10);  // the critical form follows the scale
        QCOMPARE(find(c2, "Burning:(0.0%)")->colours[2], mc::red900);
        int fixed = 0;
        for (const RowView& row : c2.shown()) fixed += row.kind == RowKind::triple;
        QCOMPARE(fixed, 5);  // Bloom, Bountiful Cores Bloom, Hyperbloom, Burgeon, Burning
    }

    // Which boxes show, and the frame's own spacers around the character's blocks.
    void frame_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QList<bool>>("present");  // normal, skill, burst, reactions
        QTest::newRow("10000086") << "10000086" << QList<bool>{true, false, true, true};
        QTest::newRow("10000057") << "10000057" << QList<bool>{true, true, false, true};
        QTest::newRow("10000026") << "10000026" << QList<bool>{true, true, false, true};
        QTest::newRow("10000071") << "10000071" << QList<bool>{true, true, false, true};
        QTest::newRow("10000073") << "10000073" << QList<bool>{true, true, false, true};
        QTest::newRow("unknown") << "10000999" << QList<bool>{true, true, true, true};
    }
    void frame() {
        QFETCH(QString, id);
        QFETCH(QList<bool>, present);
        switches().currentcharacter = id.toStdString();
        const SkillPanelView v = panel(env_);
        for (Box b : kBoxes) QCOMPARE(v.box(b).present, present[static_cast<int>(b)]);
        QCOMPARE(v.box(Box::normal).title, std::string("Normal ATK DMG Panel"));
        if (id != "10000999") return;
        // A character that no block names: the title spacer and the frame's spacers only.
        const auto spacers = [&](Box b) {
            int n = 0;
            for (const RowView& r : v.box(b).shown()) n += r.kind == RowKind::spacer ? 1 : 100;
            return n;
        };
        QCOMPARE(spacers(Box::normal), 2);
        QCOMPARE(spacers(Box::skill), 3);
        QCOMPARE(spacers(Box::burst), 1);
        QCOMPARE(v.box(Box::skill).title, std::string("Elemental Skill Panel"));
    }

    // Where the frame's own spacers fall around the blocks: s a spacer, T a tile, r a row (a
    // tile's title rows stand at the tile's depth).
    void frameSpacers_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("normalBox");
        QTest::addColumn<QString>("skillBox");
        // Ganyu's block comes before the normal box's spacer; the skill box puts a spacer between
        // her HP lines and her tile, and one after the place of 10000060.
        QTest::newRow("10000037") << "10000037"
                                  << "sTrTrTrTrs"
                                  << "srrsTrs";
        QTest::newRow("10000049") << "10000049"
                                  << "sTrsrs"
                                  << "ssTrs";
        // The custom character's blocks stand after both spacers of each box.
        QTest::newRow("diy") << "diy"
                             << "ssTrsTrsTr"
                             << "sssTr";
    }
    void frameSpacers() {
        QFETCH(QString, id);
        QFETCH(QString, normalBox);
        QFETCH(QString, skillBox);
        switches().currentcharacter = id.toStdString();
        const SkillPanelView v = panel(env_);
        QCOMPARE(shape(v.box(Box::normal)), normalBox);
        QCOMPARE(shape(v.box(Box::skill)), skillBox);
    }

    // Random switches, counts out of their ranges and random results: every character's panel
    // builds, and finite inputs give finite figures.
    void anyStateBuilds() {
        std::mt19937 rng(2024);
        std::uniform_int_distribution<int> coin(0, 1);
        std::uniform_int_distribution<Int> count(-3, 9);
        std::uniform_real_distribution<double> real(-50, 500);
        std::vector<std::string> ids{"diy", "10000999", ""};
        for (const CharacterRows& rows : allCharacterRows()) ids.emplace_back(rows.id);
        for (const char* id :
             {"10000002", "10000052", "10000046", "10000057", "10000051", "10000026", "10000030",
              "10000058", "10000066", "10000023", "10000025", "10000060", "10000033", "10000054",
              "10000069", "10000070", "10000071", "10000073", "10000042", "10000031", "10000075",
              "10000078", "10000079", "10000034", "10000003", "10000082", "10000084", "10000087",
              "10000086", "10000089", "10000091", "10000094", "10000096", "10000098"})
            ids.emplace_back(id);
        const QRegularExpression undefined("(^|[^A-Za-z])-?(nan|inf)($|[^A-Za-z])");
        SkillPanelView v;
        for (int round = 0; round < 20; ++round) {
            for (const std::string& id : ids) {
                fixture();
                Switches& s = switches();
                for (const SwitchInfo& info : kSwitchInfo) {
                    if (auto b = std::get_if<bool Switches::*>(&info.member))
                        s.** b = coin(rng);
                    else if (auto i = std::get_if<Int Switches::*>(&info.member))
                        s.** i = count(rng);
                    else if (auto d = std::get_if<double Switches::*>(&info.member))
                        s.** d = real(rng);
                }
                Results& r = results();
                for (const ResultInfo& info : kResultInfo)
                    if (auto d = std::get_if<double Results::*>(&info.member)) r.** d = real(rng);
                s.currentcharacter = id;
                GlobalState::instance().setWeaponRef(count(rng));
                GlobalState::instance().setDmgScale(count(rng));
                skillPanelView(GlobalState::instance(), s, r, env_, v);
                for (const BoxView& box : v.boxes)
                    for (const RowView& row : box.shown()) {
                        for (int i = 0; i < row.valueCount; ++i)
                            QVERIFY2(std::isfinite(row.values[static_cast<std::size_t>(i)]) &&
                                         std::isfinite(row.widths[static_cast<std::size_t>(i)]),
                                     qPrintable(q(id + " " + row.title)));
                        for (const PairView& p : row.shownPairs()) QVERIFY(std::isfinite(p.value));
                        // A figure printed as "nan" or "inf"; a label may hold the letters
                        // ("Vijnana-Phala Mine").
                        QVERIFY2(!q(row.title).contains(undefined), qPrintable(q(row.title)));
                    }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSkillRows)
#include "test_skill_rows.moc"
