// The program-wide switch, status and result variables, their descriptor tables, the clear
// action, and the party-buff and reaction-base tables.
#include <QtTest>

#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "support/state_reset.h"
#include "utils/number_text.h"
#include "variables/party_tables.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace {
// Every switch or status variable whose initial value is not false, 0, 0.0 or "".
constexpr std::pair<std::string_view, std::string_view> kNonDefaultSwitches[] = {
    {"bennetbasicatk", "500"},
    {"bennetqlv", "8"},
    {"kujobasicatk", "869"},
    {"kujoelv", "8"},
    {"kazuhaem", "800"},
    {"raidenelv", "9"},
    {"gorouelv", "8"},
    {"shenheatk", "2700"},
    {"shenheelv", "8"},
    {"shenheqlv", "8"},
    {"yunjinqlv", "8"},
    {"yunjindef", "2000"},
    {"yunjinpartynum", "3"},
    {"monaqlv", "8"},
    {"faruzanqlv", "8"},
    {"faruzanbasicatk", "761"},
    {"mikascount", "4"},
    {"baizhuhp", "50000"},
    {"xianyuntalentstack", "4"},
    {"xianyunatk", "4500"},
    {"elegyfortheendref", "1"},
    {"freedomswornref", "1"},
    {"daypasthealing", "15000"},
    {"manualnormalatk", "100.0"},
    {"manualchargedatk", "200.0"},
    {"manualplungeatk", "200.0"},
    {"manualelementalskill", "300.0"},
    {"manualelementalburst", "500.0"},
    {"blizzard2On", "true"},
    {"blizzard4cryoOn", "true"},
    {"blizzard4frozenOn", "true"},
    {"vermillionstack", "4"},
    {"palestack", "2"},
    {"huskstack", "4"},
    {"glideddreamstack", "1"},
    {"flowerstack", "4"},
    {"nymphstack", "3"},
    {"glowstack", "5"},
    {"marechausseestack", "3"},
    {"fragmentstack", "3"},
    {"reveriestack", "5"},
    {"amos1On", "true"},
    {"amos2On", "true"},
    {"amosstack", "1"},
    {"thunderingpulsestack", "2"},
    {"polarstarstack", "4"},
    {"hamayumiOn", "true"},
    {"hunterOn", "true"},
    {"thefirstgreatmagicstack", "3"},
    {"mistsplitterreforgedstack", "3"},
    {"khajOn", "true"},
    {"khajstack", "3"},
    {"blackclifflongswordstack", "1"},
    {"haranstack", "2"},
    {"ironstingstack", "2"},
    {"weapon11513stack1", "3"},
    {"weapon11513stack2", "2"},
    {"weapon11514On", "true"},
    {"weapon11515stack", "3"},
    {"primordialjadewingedspearstack", "1"},
    {"scarletsandstack", "3"},
    {"vortexshieldOn", "true"},
    {"vortexstack", "5"},
    {"atfdstack", "1"},
    {"tulaytullahstack", "10"},
    {"widsithstack", "1"},
    {"kagurastack", "3"},
    {"memoryofdustshieldOn", "true"},
    {"memoryofduststack", "5"},
    {"lostprayerstack", "4"},
    {"weapon14513stack", "3"},
    {"weapon14514stack", "3"},
    {"weapon14426stack", "3"},
    {"serpentstack", "5"},
    {"whiteblindstack", "4"},
    {"weapon12512stack", "2"},
    {"eulagrimheartstack", "1"},
    {"xiaoconquerorevilvalue", "25"},
    {"zhongliresonantwavesstack", "1"},
    {"yaesesshousakuralv", "1"},
    {"ayatonamisenstack", "4"},
    {"xianglingbewaresuperhotOn", "true"},
    {"xianglingc1On", "true"},
    {"xianglingc2On", "true"},
    {"xianglingc6On", "true"},
    {"xingqiubladesamidstraindropsOn", "true"},
    {"xingqiuc2On", "true"},
    {"xingqiuc4On", "true"},
    {"yelanpartyelementtypes", "1"},
    {"yelanadaptdmgbonus", "1.0"},
    {"yelanc4stack", "1"},
    {"niloucourtdancingpetalsOn", "true"},
    {"niloudreamydanceaeonsOn", "true"},
    {"cynoc2stack", "1"},
    {"cynosacredriteOn", "true"},
    {"cynofeatherfalljudgmentOn", "true"},
    {"cynoauthoritynineOn", "true"},
    {"nahidaillusoryheartOn", "true"},
    {"nahidacompassionilluminatedOn", "true"},
    {"nahidaownemhighestOn", "true"},
    {"nahidaseedsskandhacount", "1"},
    {"keqingthunderingpenanceOn", "true"},
    {"keqingaristocraticdignityOn", "true"},
    {"keqingc6stack", "1"},
    {"fischlstellarpredatorOn", "true"},
    {"fischlundonehexOn", "true"},
    {"fischlc1On", "true"},
    {"fischlc2On", "true"},
    {"fischlc4On", "true"},
    {"fischlc6On", "true"},
    {"wanderergalesreverieOn", "true"},
    {"alhaithammysterieslaidbareOn", "true"},
    {"alhaithamc2stack", "1"},
    {"alhaithamc4stack", "1"},
    {"dehyalionessbitestack", "1"},
    {"noellesweepingtimeOn", "true"},
    {"noellec2On", "true"},
    {"noellebreastplatedestroyedOn", "true"},
    {"noellesweepingtimedefOn", "true"},
    {"jeanwindcompanionOn", "true"},
    {"baizhufivefortuneshealingOn", "true"},
    {"baizhufivefortunesdendroOn", "true"},
    {"lyneypropsurplusstack", "5"},
    {"lyneyperilousperformanceOn", "true"},
    {"lyneyconclusiveovationOn", "true"},
    {"lyneyconclusiveovationstack", "2"},
    {"lyneyc2stack", "3"},
    {"neuvilletteheirancientseaOn", "true"},
    {"neuvilletteheirstack", "3"},
    {"neuvillettedisciplinesupremearbitrationOn", "true"},
    {"neuvilletteover30hpstack", "50"},
    {"wriothesleyicefangrushOn", "true"},
    {"wriothesleypleajusticeOn", "true"},
    {"wriothesleytherereckoningsinOn", "true"},
    {"wriothesleyreckoningsinstack", "5"},
    {"furinahpover50count", "4"},
    {"furinafanfare", "300"},
    {"furinafanfareoverlimit", "400"},
    {"naviadistributionchannelsOn", "true"},
    {"naviapyroelectrocryohydrocount", "2"},
    {"naviacrystalshrapnelstack", "6"},
    {"chioritailoringOn", "true"},
    {"chiorifinishingtouchOn", "true"},
    {"arlecchinomasquereddeathOn", "true"},
    {"arlecchinobalemoonbloodfireOn", "true"},
    {"arlecchinobalemoonrisingdmgOn", "true"},
    {"clorindecoordinatedattackOn", "true"},
    {"clorindeenhanceOn", "true"},
    {"clorindelastlightfallbondOn", "true"},
    {"clorindeglimbrightshadedmgOn", "true"},
    {"currentcharacter", "10000037"},
    {"artifactsetA", "blizzard"},
    {"artifactsetB", "blizzard"},
    {"serverversion", "3.7"},
    {"ratingresult", "SSS"},
    {"ratingallpt", "999"},
    {"ratingstat1pt", "0"},
    {"ratingstat2pt", "0"},
    {"ratingstat3pt", "0"},
    {"ratingstat4pt", "0"},
    {"ratingstat5pt", "0"},
};

// Members 15 to 101 of the build record, in record order.
constexpr std::string_view kRecordKeys[] = {
    "vsetOn",
    "pyro2On",
    "hydro2On",
    "tena4pOn",
    "nob4pOn",
    "cryo2On",
    "geo2On",
    "dendro2On",
    "dendro2p1On",
    "dendro2p2On",
    "deepwood4On",
    "zhonglieOn",
    "dragonslayerOn",
    "bennetbasicatk",
    "kujobasicatk",
    "bennetqlv",
    "kujoelv",
    "bennetqOn",
    "bennetc1On",
    "kujoeOn",
    "kazuhatOn",
    "kazuhaem",
    "allthingsareoftheearthOn",
    "baizhuhp",
    "superconductOn",
    "raideneOn",
    "raidenelv",
    "goroue1On",
    "goroue3On",
    "goroutalentOn",
    "gorouelv",
    "shenheepressOn",
    "shenheeholdOn",
    "shenheqOn",
    "shenheatk",
    "shenheelv",
    "shenheqlv",
    "yunjinqOn",
    "yunjinqlv",
    "yunjindef",
    "yunjinpartynum",
    "yunjinc2On",
    "monaqlv",
    "monaqOn",
    "elegyfortheendbuffOn",
    "freedomswornbuffOn",
    "elegyfortheendref",
    "freedomswornref",
    "faruzanqlv",
    "faruzanqOn",
    "faruzantalentOn",
    "faruzanbasicatk",
    "faruzanc6On",
    "gorouc6On",
    "kujouc6On",
    "mikascount",
    "mikasOn",
    "mikac6On",
    "nahidaconstellation2On1",
    "nahidaconstellation2On2",
    "manualatkOn",
    "manualatk",
    "manualbasicatkOn",
    "manualbasicatk",
    "manualatkpercentOn",
    "manualatkpercent",
    "manualCRpercentOn",
    "manualCRpercent",
    "manualCDpercentOn",
    "manualCDpercent",
    "manualEMOn",
    "manualEM",
    "manualDMGpercentOn",
    "manualDMGpercent",
    "manualresdebuffOn",
    "manualresdebuff",
    "manualhppercentOn",
    "manualhppercent",
    "manualdefpercentOn",
    "manualdefpercent",
    "manualERpercentOn",
    "manualERpercent",
    "manualnormalatk",
    "manualchargedatk",
    "manualplungeatk",
    "manualelementalskill",
    "manualelementalburst",
};

// Turns one member of a switch or result struct into text, so the tests can compare it with the
// spelled-out values in the tables above. std::visit calls the generic lambda for whichever
// member-pointer alternative the variant holds, and `s.*ptr` reads that member from `s`. The
// tables spell doubles with a decimal point, as "100.0", so a double member is compared in the
// form numtext::shortest gives.
template <class S, class M>
std::string valueText(const S& s, const M& member) {
    return std::visit(
        [&s](auto ptr) -> std::string {
            using V = std::remove_cvref_t<decltype(s.*ptr)>;
            // if constexpr picks one branch per alternative at compile time, so each return
            // expression is only built for its own type. Any type that is not bool, double or
            // std::string, such as Int, takes the last branch through numtext::integer.
            if constexpr (std::is_same_v<V, bool>)
                return s.*ptr ? "true" : "false";
            else if constexpr (std::is_same_v<V, double>)
                return numtext::shortest(s.*ptr);
            else if constexpr (std::is_same_v<V, std::string>)
                return s.*ptr;
            else
                return numtext::integer(s.*ptr);
        },
        member);
}

// A member counts as untouched when its text is false, an integer zero, a double zero or an empty
// string. Both "0" and "0.0" are needed because integers and doubles come out of valueText in
// different forms.
bool isZero(const std::string& text) {
    return text == "false" || text == "0" || text == "0.0" || text.empty();
}

// The size check comes first because substr throws std::out_of_range when its start is past the
// end, which would happen if `tail` were longer than `s`.
bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
}  // namespace

// Each slot below is run by Qt Test in declaration order, with init() before every one of them.
class TestVariables : public QObject {
    Q_OBJECT
  private slots:
    // Several tests write to the program-wide switches and results, so resetting before each slot
    // keeps one test's changes from showing up in the next.
    void init() { resetProgramState(); }

    // Works in two passes. The first pass checks each listed name exists and reads as its expected
    // text, and it records the name. The second pass requires every other switch in kSwitchInfo to
    // read as a zero value. A new switch whose initial value is not zero fails here until it is
    // added to kNonDefaultSwitches.
    void switchesStartWithTheirInitialValues() {
        std::set<std::string_view> listed;
        for (const auto& [name, expected] : kNonDefaultSwitches) {
            const SwitchInfo* info = findSwitch(name);
            // findSwitch gives a null pointer for a name it does not know, and the failure message
            // is that name.
            QVERIFY2(info, name.data());
            const std::string actual = valueText(switches(), info->member);
            // The message text is a temporary whose c_str() stays valid until the end of the
            // QVERIFY2 expression, which is long enough.
            QVERIFY2(actual == expected, (std::string(name) + " is " + actual).c_str());
            listed.insert(name);
        }
        // Only names not seen in the first pass are checked against zero, so a listed switch such
        // as bennetqlv at 8 is never also required to be 0.
        for (const SwitchInfo& info : kSwitchInfo) {
            if (listed.count(info.name)) continue;
            QVERIFY2(isZero(valueText(switches(), info.member)), info.name.data());
        }
        // Typed values of the party tile, the record and the text fields hold 64-bit integers.
        static_assert(std::is_same_v<decltype(Switches::bennetbasicatk), std::int64_t>);
        static_assert(std::is_same_v<decltype(Switches::manualresdebuff), std::int64_t>);
        // The two double members are listed as "1.0" and "100.0" in kNonDefaultSwitches, and that
        // spelling only matches the double branch of valueText.
        static_assert(std::is_same_v<decltype(Switches::yelanadaptdmgbonus), double>);
        static_assert(std::is_same_v<decltype(Switches::manualnormalatk), double>);
    }

    // Uses the same two passes as the switch test, this time over kResultInfo, and also counts how
    // many results are of each member type.
    void resultsStartWithTheirInitialValues() {
        const std::pair<std::string_view, std::string_view> nonZero[] = {
            {"charcr", "5.0"},           {"charcd", "50.0"},         {"lifebondpercent", "-1.0"},
            {"physicalresmult", "10.0"}, {"pyroresmult", "10.0"},    {"hydroresmult", "10.0"},
            {"dendroresmult", "10.0"},   {"electroresmult", "10.0"}, {"anemoresmult", "10.0"},
            {"cryoresmult", "10.0"},     {"georesmult", "10.0"}};
        std::set<std::string_view> listed;
        for (const auto& [name, expected] : nonZero) {
            const ResultInfo* info = findResult(name);
            QVERIFY2(info, name.data());
            const std::string actual = valueText(results(), info->member);
            QVERIFY2(actual == expected, (std::string(name) + " is " + actual).c_str());
            listed.insert(name);
        }
        // Each holds_alternative yields a bool that adds 0 or 1. A result whose member is some
        // other type, such as a string, adds to none of the three counts.
        int ints = 0, bools = 0, doubles = 0;
        for (const ResultInfo& info : kResultInfo) {
            ints += std::holds_alternative<Int Results::*>(info.member);
            bools += std::holds_alternative<bool Results::*>(info.member);
            doubles += std::holds_alternative<double Results::*>(info.member);
            if (!listed.count(info.name))
                QVERIFY2(isZero(valueText(results(), info.member)), info.name.data());
        }
        // The twelve names checked at the end of this test are the Int results, so together with
        // this count they are exactly the integer members.
        QCOMPARE(ints, 12);
        QCOMPARE(bools, 1);
        QCOMPARE(doubles, 385);
        // anybuffselected is the one bool result counted above.
        QVERIFY(std::holds_alternative<bool Results::*>(findResult("anybuffselected")->member));
        for (const char* name :
             {"defreduction", "charbasehp", "charbasedef", "weaponem", "baseem", "embonus",
              "highestem", "nahidaembonus", "totalem", "charbaseatk", "weaponbaseatk", "baseatk"})
            QVERIFY2(std::holds_alternative<Int Results::*>(findResult(name)->member), name);
    }

    // Switches and results go into a single set, so a switch and a result may not share a name
    // either. insert(...).second is false on a repeat, and the failure message names the name that
    // repeats.
    void everyNameIsDeclaredOnce() {
        std::set<std::string_view> names;
        for (const SwitchInfo& info : kSwitchInfo)
            QVERIFY2(names.insert(info.name).second, info.name.data());
        for (const ResultInfo& info : kResultInfo)
            QVERIFY2(names.insert(info.name).second, info.name.data());
        // The Bond of Life slider writes the result; there is no switch of that name.
        QVERIFY(!findSwitch("lifebondpercent"));
        QVERIFY(findResult("lifebondpercent"));
    }

    // Walks kSwitchInfo in its own order and keeps the switches that carry the kRecord flag bit.
    // They must equal kRecordKeys element for element, so both the membership and the order are
    // checked against the record.
    void recordKeysAreFlaggedInRecordOrder() {
        std::vector<std::string_view> flagged;
        for (const SwitchInfo& info : kSwitchInfo)
            if (info.flags & kRecord) flagged.push_back(info.name);
        QCOMPARE(flagged,
                 std::vector<std::string_view>(std::begin(kRecordKeys), std::end(kRecordKeys)));
    }

    // Expects clearRecordSwitches to set false only the record members whose names end in On, On1
    // or On2. Every other switch must keep the value it was given, including record members that
    // are numbers.
    void clearTurnsOffTheRecordSwitchesOnly() {
        // Everything on and every number changed, so that anything the action touches shows.
        Switches& s = switches();
        for (const SwitchInfo& info : kSwitchInfo) {
            // `s.** b` is `s.*(*b)`: get_if gives a pointer to the member pointer, which is
            // dereferenced and then applied to `s`. String members match none of the three get_if
            // calls and are left as they are.
            if (auto* b = std::get_if<bool Switches::*>(&info.member)) s.** b = true;
            if (auto* i = std::get_if<Int Switches::*>(&info.member)) s.** i = 7;
            if (auto* d = std::get_if<double Switches::*>(&info.member)) s.** d = 7.5;
        }
        clearRecordSwitches(s);
        std::set<std::string_view> cleared;
        // The cleared set is worked out from the names alone. For example nahidaconstellation2On1
        // ends in "On1" and is cleared, while manualatk has no such ending and must still read 7
        // afterwards.
        for (std::string_view key : kRecordKeys)
            if (endsWith(key, "On") || endsWith(key, "On1") || endsWith(key, "On2"))
                cleared.insert(key);
        // Of the record keys, 51 end in one of the three suffixes. The count and the deepwood4On
        // spot check both fail if kRecordKeys is edited without the suffix rule still holding.
        QCOMPARE(cleared.size(), std::size_t(51));
        QVERIFY(cleared.count("deepwood4On"));
        for (const SwitchInfo& info : kSwitchInfo) {
            const std::string text = valueText(s, info.member);
            // String members match none of the branches and are not checked, since the loop above
            // never set them.
            if (cleared.count(info.name))
                QVERIFY2(text == "false", info.name.data());
            else if (std::holds_alternative<bool Switches::*>(info.member))
                QVERIFY2(text == "true", info.name.data());
            else if (std::holds_alternative<Int Switches::*>(info.member))
                QVERIFY2(text == "7", info.name.data());
            else if (std::holds_alternative<double Switches::*>(info.member))
                QVERIFY2(text == "7.5", info.name.data());
        }
    }

    // Changes one bool switch, one integer switch and one double result away from their initial
    // values. resetProgramState must then bring back the values listed above: xianglingc1On true,
    // bennetqlv 8 and charcr 5.0.
    void resetGivesFreshVariables() {
        switches().xianglingc1On = false;
        switches().bennetqlv = 13;
        results().charcr = 62.1;
        resetProgramState();
        QVERIFY(switches().xianglingc1On);
        QCOMPARE(switches().bennetqlv, 8);
        QCOMPARE(results().charcr, 5.0);
    }

    // Each row looks up a table at a level taken from a default-built Switches, so changing a
    // default level changes which entry is checked. For example, Yun Jin adds the level-8 entry of
    // yunjinqlvtoratio to the three-type entry of yunjinpartynumtoratio, and the sum must be
    // 58.96.
    void partyTables_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // Value-initialising gives the member initialisers, the same defaults kNonDefaultSwitches
        // lists, such as bennetqlv 8 and raidenelv 9. This is a local copy, not the program-wide
        // switches().
        const Switches s{};  // the party tile's default levels
        QTest::newRow("yun jin q + passive")
            << yunjinqlvtoratio.at(s.yunjinqlv) + yunjinpartynumtoratio.at(s.yunjinpartynum)
            << 58.96;
        QTest::newRow("bennett") << bennetqlvtoratio.at(s.bennetqlv) << 89.6;
        QTest::newRow("kujou sara") << kujoelvtoratio.at(s.kujoelv) << 68.74;
        // The Gorou, Mona and Shenhe-burst tables are converted with double(...) so every row fits
        // the double column. tablesLevelOff compares the Shenhe-burst and Mona tables with plain
        // ints.
        QTest::newRow("gorou def") << double(gorouelvtodef.at(s.gorouelv)) << 330.0;
        QTest::newRow("mona") << double(monaqlvtoratio.at(s.monaqlv)) << 56.0;
        QTest::newRow("faruzan") << faruzanqlvtoratio.at(s.faruzanqlv) << 28.8;
        QTest::newRow("shenhe skill") << shenheelvtoratio.at(s.shenheelv) << 73.05;
        QTest::newRow("shenhe burst") << double(shenheqlvtoratio.at(s.shenheqlv)) << 13.0;
        QTest::newRow("raiden level 9") << raidenelvtoratio.at(s.raidenelv) << 0.3;
        // These rows use explicit keys, not defaults, and check the two ends of the range: level 1
        // of Yun Jin's burst, level 15 of Kujou Sara's skill and the four-type entry for Yun Jin.
        QTest::newRow("yun jin q level 1") << yunjinqlvtoratio.at(1) << 32.16;
        QTest::newRow("kujou sara level 15") << kujoelvtoratio.at(15) << 102.03;
        QTest::newRow("yun jin four types") << yunjinpartynumtoratio.at(4) << 11.5;
        // Levels 1, 50, 80 and 90 of the reaction-base table. Level 90 is its last key, since key
        // 91 throws in keysOutsideATableAreLookupFailures.
        QTest::newRow("reaction base 1") << electroReactionBaseBYlv.at(1) << 8.0;
        QTest::newRow("reaction base 50") << electroReactionBaseBYlv.at(50) << 162.0;
        QTest::newRow("reaction base 80") << electroReactionBaseBYlv.at(80) << 538.0;
        QTest::newRow("reaction base 90") << electroReactionBaseBYlv.at(90) << 723.0;
    }
    // QCOMPARE on two doubles uses Qt's fuzzy comparison, so a sum such as the 58.96 of the first
    // row need not match to the last bit.
    void partyTables() {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(value, expected);
    }

    // Past a certain level these tables repeat one value: Shenhe's and Mona's bursts from level 10
    // through 15, and Raiden's skill from level 9 through 15.
    void tablesLevelOff() {
        for (int lv = 10; lv <= 15; ++lv) {
            QCOMPARE(shenheqlvtoratio.at(lv), 15);
            QCOMPARE(monaqlvtoratio.at(lv), 60);
        }
        for (int lv = 9; lv <= 15; ++lv) QCOMPARE(raidenelvtoratio.at(lv), 0.3);
    }

    // at() on a key the table lacks throws LookupFailure and does not fall back to a default. Each
    // call here uses a key just outside a table: 0 below Bennett's levels, 16 above Shenhe's, 5
    // above the party-type counts and 91 above the reaction-base levels.
    void keysOutsideATableAreLookupFailures() {
        QVERIFY_THROWS_EXCEPTION(LookupFailure, bennetqlvtoratio.at(0));
        QVERIFY_THROWS_EXCEPTION(LookupFailure, shenheqlvtoratio.at(16));
        QVERIFY_THROWS_EXCEPTION(LookupFailure, yunjinpartynumtoratio.at(5));
        QVERIFY_THROWS_EXCEPTION(LookupFailure, electroReactionBaseBYlv.at(91));
        // -4294967216 is 80 minus 2^32. A lookup that cut the key down to 32 bits would find the
        // valid level 80, so the throw shows the whole 64-bit key is compared.
        QVERIFY_THROWS_EXCEPTION(LookupFailure, electroReactionBaseBYlv.at(-4294967216LL));
        // The message names both the table and the key that is missing, as in "gorouelvtodef has
        // no key 20".
        try {
            gorouelvtodef.at(20);
        } catch (const LookupFailure& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("gorouelvtodef has no key 20"));
        }
    }

    // Unlike at(), find() does not throw for a missing key. It gives a value that tests false, and
    // none of these tables has any level from 1 to 90.
    void elementBonusTablesHoldNoEntries() {
        for (int lv = 1; lv <= 90; ++lv) {
            QVERIFY(!cleveltoPhysicalDMGpercent.find(lv));
            QVERIFY(!cleveltoPyroDMGpercent.find(lv));
            QVERIFY(!cleveltoCryoDMGpercent.find(lv));
            QVERIFY(!cleveltoElectroDMGpercent.find(lv));
            QVERIFY(!cleveltoAnemoDMGpercent.find(lv));
            QVERIFY(!weapontoPyroDMGpercent.find(lv));
            QVERIFY(!weapontoHydroDMGpercent.find(lv));
            QVERIFY(!weapontoElectroDMGpercent.find(lv));
            QVERIFY(!weapontoAnemoDMGpercent.find(lv));
            QVERIFY(!weapontoGeoDMGpercent.find(lv));
            QVERIFY(!weapontoDendroDMGpercent.find(lv));
        }
    }
};

// Builds a main() that runs the test slots with only a QCoreApplication. The moc include below is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestVariables)
#include "test_variables.moc"
