// The enemy table, the resistance formula and the two switch presets.
#include <QtTest>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "calculator/enemy_resistance.h"
#include "calculator/global_state.h"
#include "calculator/switch_presets.h"
#include "support/state_reset.h"
#include "utils/lookup_failure.h"
#include "variables/results.h"
#include "variables/switches.h"

// Registers std::string with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH, as the enemy-name column is.
Q_DECLARE_METATYPE(std::string)

namespace {
using Res = QList<qint64>;  // physical, pyro, hydro, dendro, electro, anemo, cryo, geo

// Shorthand for the one GlobalState instance that every test function reads and writes.
GlobalState& gs() {
    return GlobalState::instance();
}

// "name" switches a bool on, "!name" off, "name=7" sets a number.
void apply(const QString& setting) {
    // Only the bool branch looks at off; the leading '!' is stripped so "!xingqiuc2On" finds the
    // same switch as "xingqiuc2On" and writes false.
    const bool off = setting.startsWith('!');
    // "manualresdebuff=25" splits into {"manualresdebuff", "25"} and a bare name into one part, so
    // a number switch must always be given as name=value for parts[1] to exist.
    const QStringList parts = (off ? setting.mid(1) : setting).split('=');
    const std::string name = parts[0].toStdString();
    // findSwitch gives null for an unknown name; QVERIFY2 then records the failure with that name
    // and returns from apply before switches() is touched.
    const SwitchInfo* info = findSwitch(name);
    QVERIFY2(info, name.c_str());
    Switches& s = switches();
    // The switch's member is a pointer to a field of Switches held in a variant; get_if picks the
    // alternative whose type matches, and s.*b writes the field of the live switches() object, the
    // same one the tests inspect afterwards.
    if (auto* b = std::get_if<bool Switches::*>(&info->member))
        s.** b = !off;
    else if (auto* i = std::get_if<Int Switches::*>(&info->member))
        s.** i = parts[1].toLongLong();
    else if (auto* d = std::get_if<double Switches::*>(&info->member))
        s.** d = parts[1].toDouble();
}

// Builds the eight values in GlobalState::kResistanceElements order, so each expected Res in the
// data rows must use that same element order.
Res storedResistance() {
    Res out;
    for (ElementType e : GlobalState::kResistanceElements) out << gs().getEnemyResistance(e);
    return out;
}

// Each name must be found by findSwitch and hold a bool, since setSwitchesOn dereferences the
// result and uses std::get, which throws std::bad_variant_access on any other alternative.
constexpr std::string_view kSetSwitches[] = {"blizzard2On",
                                             "blizzard4cryoOn",
                                             "blizzard4frozenOn",
                                             "troupe2On",
                                             "troupe4On",
                                             "royal2On",
                                             "royal4On",
                                             "gladiator2On",
                                             "gladiator4On",
                                             "maiden2On",
                                             "maiden4On",
                                             "thunderbird2On",
                                             "thunderbird4On",
                                             "thundersoother4On",
                                             "reminiscenceofshime2On",
                                             "reminiscenceofshime4On",
                                             "witch2On",
                                             "witch4On",
                                             "tsuba2On",
                                             "tsuba4On",
                                             "pale2On",
                                             "pale4On",
                                             "husk2On",
                                             "husk4On",
                                             "blood2On",
                                             "viridescent2On",
                                             "archaic2On",
                                             "tenacity2On",
                                             "tenacity4On",
                                             "bolide2On",
                                             "bolide4On",
                                             "echo2On",
                                             "echo4On",
                                             "vermillion2On",
                                             "vermillion4On",
                                             "heartofdepth2On",
                                             "heartofdepth4On",
                                             "oceanhued2On",
                                             "oceanhued4On",
                                             "glideddream2On",
                                             "glideddream4On",
                                             "deepwood2On",
                                             "deepwood4On",
                                             "desert2On",
                                             "desert4On",
                                             "flower2On",
                                             "flower4On",
                                             "nymph2On",
                                             "nymph4On",
                                             "glow2On",
                                             "glow4On",
                                             "marechaussee2On",
                                             "marechaussee4On",
                                             "golden2On",
                                             "golden4On",
                                             "golden4offfieldOn",
                                             "daypast2On",
                                             "daypast4On",
                                             "nighttime2On",
                                             "nighttime4On",
                                             "fragment2On",
                                             "fragment4On",
                                             "reverie2On",
                                             "reverie4On"};

// Mixes bool switches with Int counters such as khajstack; weaponPresetSet reads each by its type,
// and this order is the order of its output.
constexpr std::string_view kWeaponPresetVars[] = {"amos1On",
                                                  "amos2On",
                                                  "skywardharpOn",
                                                  "prototypecrescentOn",
                                                  "thunderingpulse1On",
                                                  "thunderingpulse2On",
                                                  "rustOn",
                                                  "mistsplitterreforged1On",
                                                  "mistsplitterreforged2On",
                                                  "jadecutterOn",
                                                  "foliarOn",
                                                  "hunterOn",
                                                  "khajOn",
                                                  "khajstack",
                                                  "skywardblade1On",
                                                  "skywardblade2On",
                                                  "amenomakageuchiOn",
                                                  "blackclifflongswordOn",
                                                  "theblackswordOn",
                                                  "engulfinglightning1On",
                                                  "engulfinglightning2On",
                                                  "skywardspine1On",
                                                  "skywardspine2On",
                                                  "primordialjadewingedspearOn",
                                                  "primordialjadewingedspearmaxOn",
                                                  "deathmatch1On",
                                                  "deathmatch2On",
                                                  "dragonsbaneOn",
                                                  "magicguideOn",
                                                  "brokenpinesOn",
                                                  "reedsea1On",
                                                  "reedsea2On",
                                                  "reedsea3On",
                                                  "thefirstgreatmagicstack",
                                                  "weapon14514stack",
                                                  "weapon14513stack",
                                                  "weapon14426stack",
                                                  "weapon14425hpOn",
                                                  "weapon14425dmgOn",
                                                  "weapon14425stack",
                                                  "weapon11513stack1",
                                                  "weapon11513stack2",
                                                  "weapon12512stack",
                                                  "weapon11515stack"};

// A std::set makes the comparison with expectedOn independent of both list orders; only switches
// that are true are added.
std::set<std::string> setSwitchesOn() {
    std::set<std::string> on;
    for (std::string_view name : kSetSwitches)
        if (switches().*std::get<bool Switches::*>(findSwitch(name)->member)) on.emplace(name);
    return on;
}

// The weapon preset's variables that are not false or 0, as "name" or "name=value".
QStringList weaponPresetSet() {
    // Output follows kWeaponPresetVars order, which is why the expected lists put khajstack=3
    // after amos2On but before deathmatch1On.
    QStringList out;
    for (std::string_view name : kWeaponPresetVars) {
        const SwitchMember& m = findSwitch(name)->member;
        const QString n = QString::fromUtf8(name.data(), name.size());
        if (auto* b = std::get_if<bool Switches::*>(&m)) {
            if (switches().**b) out << n;
        } else if (const Int v = switches().*std::get<Int Switches::*>(m); v != 0) {
            out << n + '=' + QString::number(v);
        }
    }
    return out;
}
}  // namespace

// Qt runs each private slot as a test function, and each _data slot feeds the function of the same
// name one row at a time.
class TestResistancePresets : public QObject {
    Q_OBJECT
  private slots:
    // Qt calls init before every test function and before every data row, so each row starts from
    // the state resetProgramState leaves, not from the previous row.
    void init() { resetProgramState(); }

    // Keys run from 1 to 186 without gaps, so findEnemy has valid keys only in that range.
    void enemyTableHoldsTheRowsInKeyOrder() {
        const auto& rows = enemyMapping();
        QCOMPARE(rows.size(), std::size_t(186));
        std::int64_t lowest = 0, highest = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Each row's key equals its position plus one: row 0 has key 1 and row 185 key 186,
            // which rules out duplicates and gaps.
            QCOMPARE(rows[i].key, std::int64_t(i + 1));
            // Both extremes start at 0, so lowest can only end below 0 if some value is; -140 and
            // 999 are the extremes over all eight elements of all rows.
            lowest = std::min(lowest, *std::min_element(rows[i].res.begin(), rows[i].res.end()));
            highest = std::max(highest, *std::max_element(rows[i].res.begin(), rows[i].res.end()));
        }
        QCOMPARE(lowest, -140);
        QCOMPARE(highest, 999);
        // The keys just outside 1..186 give no row.
        QVERIFY(!findEnemy(0));
        QVERIFY(!findEnemy(187));
        // Names are compared exactly as stored, character for character, at keys spread over the
        // table.
        QCOMPARE(findEnemy(129)->name, std::string("Whirling Cyro Fungus"));
        QCOMPARE(findEnemy(184)->name,
                 std::string("Emperor of Fire and Iron(Horns Intact (Spiral Abyss))"));
        QCOMPARE(findEnemy(151)->name, std::string("Hunter's Ray"));
    }

    // Each row uses the enemy name both as the row tag and as the expected name; the Res lists
    // follow the kResistanceElements order.
    void printedEnemyRows_data() {
        QTest::addColumn<qint64>("key");
        QTest::addColumn<std::string>("name");
        QTest::addColumn<Res>("res");
        auto row = [](qint64 key, const char* name, Res res) {
            QTest::newRow(name) << key << std::string(name) << res;
        };
        row(1, "Hilichurl", {10, 10, 10, 10, 10, 10, 10, 10});
        row(2, "Ruin Guard", {70, 10, 10, 10, 10, 10, 10, 10});
        row(3, "Treasure Hoarder", {-20, 10, 10, 10, 10, 10, 10, 10});
        row(4, "Andrius, Dominator of Wolves", {10, 10, 10, 10, 10, 999, 999, 10});
        row(5, "Pyro Slime", {10, 999, 10, 10, 10, 10, 10, 10});
        row(25, "Fatui Skirmisher(Shielded)", {80, 110, 110, 110, 110, 110, 110, 110});
        row(59, "Perpetual Mechanical Array(Stunned)", {20, -40, -40, -40, -40, -40, -40, -40});
        row(66, "Hydro Mimic Boar", {15, -40, 999, 15, 15, 15, 15, 15});
        row(97, "Childe Phase1(Normal)", {0, 0, 50, 0, 0, 0, 0, 0});
        row(105, "Magatsu Mitake Narukami no Mikoto(Baleful Shadowlord)",
            {210, 210, 210, 210, 210, 210, 210, 210});
        row(149, "Everlasting Lord of Arcane Wisdom(Phase 2 Paralyzed)",
            {-140, -140, -140, -140, -80, -140, -140, -140});
        row(180, "Icewind Suite(Beginning of Fight)", {310, 310, 310, 310, 310, 370, 370, 310});
    }
    // Rows are reached through findEnemy rather than by index, so the lookup is checked too; each
    // element is read through EnemyRow::resistance.
    void printedEnemyRows() {
        QFETCH(qint64, key);
        QFETCH(std::string, name);
        QFETCH(Res, res);
        const EnemyRow* row = findEnemy(key);
        QVERIFY(row);
        QCOMPARE(row->name, name);
        Res actual;
        for (ElementType e : GlobalState::kResistanceElements) actual << row->resistance(e);
        QCOMPARE(actual, res);
        // diy is outside the eight compared elements and reads as 0 for every row checked.
        QCOMPARE(row->resistance(ElementType::diy), 0);
    }

    // Every expected value here equals the table value minus flat amounts: in "hoarder,
    // superconduct, zhongli" the hoarder's physical -20 goes to -80, 60 lower, and every other
    // element from 10 to -10, 20 lower.
    void resistance_data() {
        QTest::addColumn<qint64>("enemy");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<double>("eulaRatio");
        QTest::addColumn<bool>("buff40001");
        QTest::addColumn<Res>("expected");
        // The id held in ganyu serves every row that needs a character other than the one a
        // constellation or talent row tests.
        const QString ganyu = "10000037";
        QTest::newRow("default build")
            << 1LL << ganyu << QStringList{} << 0.0 << false << Res{10, 10, 10, 10, 10, 10, 10, 10};
        QTest::newRow("hoarder, superconduct, zhongli")
            << 3LL << ganyu << QStringList{"superconductOn", "zhonglieOn"} << 0.0 << false
            << Res{-80, -10, -10, -10, -10, -10, -10, -10};
        // The slime's pyro 999 ends at 919, 80 lower, while the other elements lose 20 or 60: from
        // 10 to -10 or -50.
        QTest::newRow("pyro slime, zhongli, viridescent, lyney")
            << 5LL << "10000084" << QStringList{"zhonglieOn", "vsetOn", "lyneyenemiespyroresOn"}
            << 0.0 << false << Res{-10, 919, -50, -10, -50, -10, -50, -10};
        // A ratio of 25.9 lowers physical and cryo by 25, not 25.9: from 10 to -15, so the
        // fraction is dropped.
        QTest::newRow("eula shred truncated")
            << 1LL << ganyu << QStringList{"eulagrimheart1On"} << 25.9 << false
            << Res{-15, 10, 10, 10, 10, 10, -15, 10};
        // The ratio alone changes nothing; it counts only with eulagrimheart1On.
        QTest::newRow("eula ratio without the switch")
            << 1LL << ganyu << QStringList{} << 25.9 << false
            << Res{10, 10, 10, 10, 10, 10, 10, 10};
        // Cryo ends at -65 against -50 for pyro, hydro and electro, so the buff takes 15 more off
        // cryo only.
        QTest::newRow("buff 40001, viridescent, zhongli")
            << 1LL << ganyu << QStringList{"vsetOn", "zhonglieOn"} << 0.0 << true
            << Res{-10, -50, -50, -10, -50, -10, -65, -10};
        // Turning this switch on does nothing for the id in ganyu; the next row shows it applying
        // with the matching id and no setting at all, pyro going from 10 to -5.
        QTest::newRow("xiangling c1 with another character")
            << 1LL << ganyu << QStringList{"xianglingc1On"} << 0.0 << false
            << Res{10, 10, 10, 10, 10, 10, 10, 10};
        QTest::newRow("xiangling c1 with xiangling")
            << 1LL << "10000023" << QStringList{} << 0.0 << false
            << Res{10, -5, 10, 10, 10, 10, 10, 10};
        // With no settings hydro drops by 15, to -5, so the switch is already on after the reset;
        // the next row turns it off and nothing changes.
        QTest::newRow("xingqiu c2 with xingqiu") << 1LL << "10000025" << QStringList{} << 0.0
                                                 << false << Res{10, 10, -5, 10, 10, 10, 10, 10};
        QTest::newRow("xingqiu c2 off") << 1LL << "10000025" << QStringList{"!xingqiuc2On"} << 0.0
                                        << false << Res{10, 10, 10, 10, 10, 10, 10, 10};
        // Unlike the constellation rows, this switch lowers anemo by 40 even with another
        // character.
        QTest::newRow("jean with another character")
            << 1LL << ganyu << QStringList{"jeanenemiesanemoresOn"} << 0.0 << false
            << Res{10, 10, 10, 10, 10, -30, 10, 10};
        // With the switch on and its value left as reset, nothing changes; 25 in the next row
        // lowers all eight by 25, from 10 to -15.
        QTest::newRow("manual decrease 0") << 1LL << ganyu << QStringList{"manualresdebuffOn"}
                                           << 0.0 << false << Res{10, 10, 10, 10, 10, 10, 10, 10};
        QTest::newRow("manual decrease 25 on every element")
            << 1LL << ganyu << QStringList{"manualresdebuffOn", "manualresdebuff=25"} << 0.0
            << false << Res{-15, -15, -15, -15, -15, -15, -15, -15};
        // The value counts only while manualresdebuffOn is on.
        QTest::newRow("manual value without its switch")
            << 1LL << ganyu << QStringList{"manualresdebuff=25"} << 0.0 << false
            << Res{10, 10, 10, 10, 10, 10, 10, 10};
        // The default level lowers physical and cryo by 13, from 10 to -3; level 12 in the next
        // row lowers them by 15, to -5.
        QTest::newRow("shenhe burst level 8") << 1LL << ganyu << QStringList{"shenheqOn"} << 0.0
                                              << false << Res{-3, 10, 10, 10, 10, 10, -3, 10};
        QTest::newRow("shenhe burst level 12")
            << 1LL << ganyu << QStringList{"shenheqOn", "shenheqlv=12"} << 0.0 << false
            << Res{-5, 10, 10, 10, 10, 10, -5, 10};
        // While the switch is off the level is not used, so 40 changes nothing.
        QTest::newRow("shenhe level outside the table while off")
            << 1LL << ganyu << QStringList{"shenheqlv=40"} << 0.0 << false
            << Res{10, 10, 10, 10, 10, 10, 10, 10};
        // A level that only a record carries: the table gives nothing.
        QTest::newRow("shenhe level outside the table while on")
            << 1LL << ganyu << QStringList{"shenheqOn", "shenheqlv=16"} << 0.0 << false
            << Res{10, 10, 10, 10, 10, 10, 10, 10};
        // Hydro and dendro drop by 35, from 10 to -25, only with the matching id; the ganyu row
        // below keeps all eight at 10.
        QTest::newRow("nilou c2 with nilou") << 1LL << "10000070" << QStringList{"nilouc2On"} << 0.0
                                             << false << Res{10, 10, -25, -25, 10, 10, 10, 10};
        QTest::newRow("nilou c2 with another character")
            << 1LL << ganyu << QStringList{"nilouc2On"} << 0.0 << false
            << Res{10, 10, 10, 10, 10, 10, 10, 10};
        // Dendro and anemo each drop by 30 and geo by 20: 10 becomes -20, -20 and -10.
        QTest::newRow("deepwood, faruzan, geo resonance")
            << 1LL << ganyu << QStringList{"deepwood4On", "faruzanqOn", "geo2On"} << 0.0 << false
            << Res{10, 10, 10, -20, 10, -20, 10, -10};
        // The geo resonance gives 20 as in the row above and the Navia switch another 20: geo 10
        // minus 40 is -30.
        QTest::newRow("navia with geo resonance")
            << 1LL << "10000091" << QStringList{"naviageoresOn", "geo2On"} << 0.0 << false
            << Res{10, 10, 10, 10, 10, 10, 10, -30};
        // Andrius starts with 999 for anemo and cryo; anemo loses 20 and cryo 60, ending at 979
        // and 939, the same amounts the elements at 10 lose.
        QTest::newRow("andrius keeps immunity above 800")
            << 4LL << ganyu << QStringList{"vsetOn", "zhonglieOn"} << 0.0 << false
            << Res{-10, -50, -50, -10, -50, 979, 939, -10};
        // Only an edited build record carries such a key: row 1 stands in.
        QTest::newRow("enemy type not in the table")
            << 187LL << ganyu << QStringList{"superconductOn"} << 0.0 << false
            << Res{-30, 10, 10, 10, 10, 10, 10, 10};
        // Key 0 is outside the table like 187 and gets row 1's values.
        QTest::newRow("enemy type 0")
            << 0LL << ganyu << QStringList{} << 0.0 << false << Res{10, 10, 10, 10, 10, 10, 10, 10};
        // 4294967299 is 2^32 plus 3; cut to 32 bits it would read as key 3, whose physical value
        // is -20, but physical stays 10 as for row 1.
        QTest::newRow("enemy type beyond 32 bits") << 4294967299LL << ganyu << QStringList{} << 0.0
                                                   << false << Res{10, 10, 10, 10, 10, 10, 10, 10};
    }
    // Enemy, character and settings all go in before calResistance, and its results are read back
    // from the global state only after that call.
    void resistance() {
        QFETCH(qint64, enemy);
        QFETCH(QString, character);
        QFETCH(QStringList, settings);
        QFETCH(double, eulaRatio);
        QFETCH(bool, buff40001);
        QFETCH(Res, expected);
        gs().setEnemyType(enemy);
        switches().currentcharacter = character.toStdString();
        for (const QString& s : settings) apply(s);
        results().eulaicetideresdecreaseratio = eulaRatio;
        if (buff40001) gs().addBuff(Buff("40001"));
        calResistance();
        QCOMPARE(storedResistance(), expected);
    }

    // GlobalState and switches() each hold a character id; pyro staying at 10 shows that the id
    // which gave -5 pyro in the resistance rows is not taken from GlobalState here.
    void characterTestsReadTheProgramWideId() {
        gs().setCurrentCharacter("10000023");
        switches().currentcharacter = "10000037";  // the engine's id wins
        calResistance();
        QCOMPARE(gs().getEnemyResistance(ElementType::fire), 10);
    }

    // The rows show each weapon preset clearing the other weapons' variables, rustOn and
    // reedsea2On in the amos row and amos1On in "weapon in no row", while khajstack keeps its
    // value unless the selected weapon sets it.
    void weaponPreset_data() {
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("expected");
        // khajstack=1 survives here; rows that never set it report 3.
        QTest::newRow("amos") << "15502" << QStringList{"khajstack=1", "rustOn", "reedsea2On"}
                              << QStringList{"amos1On", "amos2On", "khajstack=1"};
        QTest::newRow("deathmatch resets its second part")
            << "13405" << QStringList{"deathmatch2On"}
            << QStringList{"khajstack=3", "deathmatch1On"};
        QTest::newRow("khaj raises its stack again")
            << "11511" << QStringList{"khajstack=1"} << QStringList{"khajOn", "khajstack=3"};
        QTest::newRow("primordial without its max part")
            << "13505" << QStringList{"primordialjadewingedspearmaxOn"}
            << QStringList{"khajstack=3", "primordialjadewingedspearOn"};
        QTest::newRow("14425 takes the damage part")
            << "14425" << QStringList{"weapon14425hpOn"}
            << QStringList{"khajstack=3", "weapon14425dmgOn", "weapon14425stack=6"};
        QTest::newRow("11513 two stacks")
            << "11513" << QStringList{}
            << QStringList{"khajstack=3", "weapon11513stack1=3", "weapon11513stack2=2"};
        QTest::newRow("first great magic")
            << "15512" << QStringList{"thefirstgreatmagicstack=3"}
            << QStringList{"khajstack=3", "thefirstgreatmagicstack=1"};
        // A weapon id with no preset and a custom weapon that is not a number both leave only
        // khajstack.
        QTest::newRow("weapon in no row") << "13511" << QStringList{"amos1On", "weapon12512stack=2"}
                                          << QStringList{"khajstack=3"};
        QTest::newRow("custom weapon") << "sword" << QStringList{} << QStringList{"khajstack=3"};
    }
    // Settings go in first and the weapon is chosen before weaponstatcontrol, which applies the
    // preset of the weapon held in the global state.
    void weaponPreset() {
        QFETCH(QString, weapon);
        QFETCH(QStringList, before);
        QFETCH(QStringList, expected);
        for (const QString& s : before) apply(s);
        gs().setWeaponSelect(weapon.toStdString());
        weaponstatcontrol();
        QCOMPARE(weaponPresetSet(), expected);
    }

    // The khaj weapon turns khajOn on; the stack is then lowered by hand, and switching to another
    // weapon turns khajOn off but leaves the stack at 1.
    void khajStackSurvivesOtherWeapons() {
        gs().setWeaponSelect("11511");
        weaponstatcontrol();
        apply("khajstack=1");
        gs().setWeaponSelect("15502");
        weaponstatcontrol();
        QVERIFY(!switches().khajOn);
        QCOMPARE(switches().khajstack, 1);
    }

    // Each call is "slot:set"; after the calls only the switches in kSetSwitches are compared, as
    // a set.
    void setPreset_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("calls");  // "A:echo", "B:echo", …
        QTest::addColumn<QStringList>("expectedOn");
        // After the reset both slots hold "blizzard", so one call for A with echo leaves two
        // different sets and turns on the 2-piece of each, blizzard2On and echo2On.
        QTest::newRow("first call for A")
            << QStringList{} << QStringList{"A:echo"} << QStringList{"blizzard2On", "echo2On"};
        // Two equal sets turn on both echo parts; deepwood4On stays on, while daypast4On and
        // golden4offfieldOn, also on before, are turned off.
        QTest::newRow("both echo, deepwood 4 kept")
            << QStringList{"deepwood4On", "daypast4On", "golden4offfieldOn"}
            << QStringList{"A:echo", "B:echo"} << QStringList{"deepwood4On", "echo2On", "echo4On"};
        // Moving A to echo after both were deepwood turns echo2On on without turning deepwood4On
        // off.
        QTest::newRow("deepwood then A changes")
            << QStringList{} << QStringList{"A:deepwood", "B:deepwood", "A:echo"}
            << QStringList{"deepwood2On", "deepwood4On", "echo2On"};
        // Two thundersoother calls turn on only its 4-piece switch, as kSetSwitches holds no
        // 2-piece switch for it.
        QTest::newRow("thundersoother has no 2-piece")
            << QStringList{} << QStringList{"A:thundersoother", "B:thundersoother"}
            << QStringList{"thundersoother4On"};
        QTest::newRow("golden keeps its off-field part off")
            << QStringList{"golden4offfieldOn"} << QStringList{"A:golden", "B:golden"}
            << QStringList{"golden2On", "golden4On"};
        QTest::newRow("two different sets")
            << QStringList{"witch4On"} << QStringList{"A:witch", "B:glow"}
            << QStringList{"glow2On", "witch2On"};
        // A slot other than A or B stores no set, so both stay "blizzard": all three blizzard
        // parts turn on, blizzard2On back from off, and echo4On goes off.
        QTest::newRow("another slot stores nothing")
            << QStringList{"!blizzard2On", "echo4On"} << QStringList{"C:echo"}
            << QStringList{"blizzard2On", "blizzard4cryoOn", "blizzard4frozenOn"};
    }
    // witchstack is set to 2 before any call so the end can check that presets leave stack
    // counters alone.
    void setPreset() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, expectedOn);
        for (const QString& s : before) apply(s);
        apply("witchstack=2");
        for (const QString& c : calls) {
            const QStringList parts = c.split(':');
            // Calls run in the listed order, each seeing the slot sets the earlier ones stored.
            artifactstatcontrol(parts[0].toStdString(), parts[1].toStdString());
        }
        std::set<std::string> expected;
        for (const QString& n : expectedOn) expected.insert(n.toStdString());
        QCOMPARE(setSwitchesOn(), expected);
        QCOMPARE(switches().witchstack, 2);  // stacks are never touched
    }

    // The preset keeps its own slot sets in switches(), apart from the build state's artifact
    // sets.
    void setPresetComparesItsOwnCopies() {
        artifactstatcontrol("C", "echo");
        QCOMPARE(switches().artifactsetA, std::string("blizzard"));
        QCOMPARE(switches().artifactsetB, std::string("blizzard"));
        // Since the preset still holds blizzard for A, B:echo leaves two different sets: echo2On
        // and blizzard2On on, echo4On off.
        gs().setArtifactSetA("echo");  // the build state alone does not move the preset
        artifactstatcontrol("B", "echo");
        QVERIFY(switches().echo2On);
        QVERIFY(!switches().echo4On);
        QVERIFY(switches().blizzard2On);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestResistancePresets)
#include "test_resistance_presets.moc"
