// The character and party tiles' control tables: which blocks and rows show, the starting
// values of what they write, their labels with computed values, and what taps, slider moves
// and field edits write (couplings included).
#include <QFile>
#include <QtTest>
#include <set>

#include "calculator/buff.h"
#include "calculator/options_controls.h"
#include "support/state_reset.h"
#include "utils/json.h"

namespace {

// Keys stand for themselves, so a label reads as the English text of its pieces.
const Translate kIdentity = [](std::string_view key) { return std::string(key); };

// Builds the context the tiles' visibility and labels read: the global state, switches and
// results, the weapon type "sword" and an element that defaults to empty.
OptionsContext context(std::string element = "") {
    return OptionsContext{GlobalState::instance(), switches(), results(), "sword",
                          std::move(element)};
}

// The six tables in tile order. control() and labelled() search them in this order, so the first
// match is the earliest in the tiles.
std::vector<const std::vector<ControlGroup>*> tileTables() {
    return {&reactionGroups(),  &talentGroups(),      &constellationGroups(),
            &resonanceGroups(), &partyMemberGroups(), &partyWeaponGroups()};
}

// The `nth` control bound to `var` (of `kind`, when given) in the tiles' tables.
const ControlDesc& control(std::string_view var, int nth = 0,
                           std::optional<ControlKind> kind = std::nullopt) {
    // nth is counted down only on matching controls, so nth 1 returns the second match. The null
    // check on the variable comes before the comparison. An absent control throws, which fails the
    // test that asked for it.
    for (const auto* table : tileTables())
        for (const ControlGroup& g : *table)
            for (const auto& line : g.lines)
                for (const ControlDesc& desc : line)
                    if (desc.variable && desc.variable == var && (!kind || desc.kind == *kind) &&
                        nth-- == 0)
                        return desc;
    throw std::logic_error("no control for " + std::string(var));
}
// The control whose label starts with the key `first`.
const ControlDesc& labelled(std::string_view first) {
    // Matches only on the first label piece, and only when it is a translation key equal to
    // `first` in full. The earliest control in tile order wins.
    for (const auto* table : tileTables())
        for (const ControlGroup& g : *table)
            for (const auto& line : g.lines)
                for (const ControlDesc& desc : line)
                    if (!desc.label.empty() && desc.label.front().kind == LabelPiece::Key &&
                        desc.label.front().text == first)
                        return desc;
    throw std::logic_error("no control labelled " + std::string(first));
}
// Labels are computed with keys standing for themselves, so an expected label reads as the English
// text of its keys and computed values.
QString label(const ControlDesc& desc) {
    return QString::fromStdString(controlLabel(desc, context(), kIdentity));
}
// Taps the nth switch chip bound to `var`. The result is tapControl's, which chipsThatDoNothing
// shows is false when a tap neither writes nor recomputes.
bool tap(std::string_view var, bool newState, int nth = 0) {
    return tapControl(bindControl(control(var, nth, ControlKind::SwitchChip)), switches(),
                      newState);
}

// The groups of a table that show for the current character, by id.
QStringList shownIds(const std::vector<ControlGroup>& table, const OptionsContext& c) {
    // Gap groups are layout only and never listed, so the ids are the visible blocks alone.
    QStringList out;
    for (const ControlGroup& g : table)
        if (g.layout != ControlGroup::Gap && groupVisible(g, c)) out << QString::fromUtf8(g.id);
    return out;
}

// The starting values of every variable the tiles write, as their description gives them
// (bools as 0 / 1).
const std::pair<const char*, double> kStartingValues[] = {
    {"aggravateOn", 0},
    {"spreadOn", 0},
    // First group of characters.
    {"ganyuundividedheartOn", 0},
    {"ganyuharmonybetweenheavenOn", 0},
    {"yoimiyatricksstack", 0},
    {"yoimiyaprocessionbonfiresOn", 0},
    {"ayakahyoukaOn", 0},
    {"ayakaamatsumiOn", 0},
    {"ayakakantenOn", 0},
    {"ayakac4On", 0},
    {"ayakac6On", 0},
    {"raidenresolvestack", 0},
    {"raidenc2On", 0},
    {"hpbelow50On", 0},
    {"hutaoparamitapapilioOn", 0},
    {"hutaoc2On", 0},
    {"hutaoc6On", 0},
    {"eulagrimheart1On", 0},
    {"eulagrimheart2On", 0},
    {"eulagrimheartstack", 1},
    {"eulaglacialilluminationstack", 0},
    {"eulac1On", 0},
    {"eulac4On", 0},
    {"ittoroyaldescentOn", 0},
    {"ittobloodlineoniOn", 0},
    {"ittoc6On", 0},
    {"xiaobaneallevilOn", 0},
    {"xiaoconquerorevilvalue", 25},
    {"xiaodissolutioneonvalue", 0},
    {"zhonglieOn", 0},
    {"zhongliresonantwavesstack", 1},
    {"yaesesshousakuralv", 1},
    {"yaec2On", 0},
    {"yaec4On", 0},
    {"yaec6On", 0},
    {"ayatonamisenstack", 4},
    {"ayatokamisatoartOn", 0},
    {"ayatoc1On", 0},
    {"ayatoc2On", 0},
    {"ayatoc6On", 0},
    {"xianglingbewaresuperhotOn", 1},
    {"xianglingc1On", 1},
    {"xianglingc2On", 1},
    {"xianglingc6On", 1},
    {"xingqiubladesamidstraindropsOn", 1},
    {"xingqiuc2On", 1},
    {"xingqiuc4On", 1},
    {"yelanpartyelementtypes", 1},
    {"yelanadapteaseOn", 0},
    {"yelanadaptseconds", 0},
    {"yelanadaptdmgbonus", 1.0},
    {"yelanc2On", 0},
    {"yelanc4On", 0},
    {"yelanc4stack", 1},
    {"yelanspecialbarbOn", 0},
    // Second group.
    {"kokominereidascensionOn", 0},
    {"kokomiswimmingfishOn", 0},
    {"kokomic2On", 0},
    {"kokomic6On", 0},
    {"tighnarikeensightOn", 0},
    {"tighnaric1On", 0},
    {"tighnaric2On", 0},
    {"tighnaric4On1", 0},
    {"tighnaric4On2", 0},
    {"tighnaric6On", 0},
    {"niloucourtdancingpetalsOn", 1},
    {"niloudreamydanceaeonsOn", 1},
    {"nilouc1On", 0},
    {"nilouc2On", 0},
    {"nilouc4On", 0},
    {"nilouc6On", 0},
    {"cynosacredriteOn", 1},
    {"cynofeatherfalljudgmentOn", 1},
    {"cynoauthoritynineOn", 1},
    {"cynoc2On", 0},
    {"cynoc2stack", 1},
    {"nahidaillusoryheartOn", 1},
    {"nahidapartypyrocount", 0},
    {"nahidacompassionilluminatedOn", 1},
    {"nahidaownemhighestOn", 1},
    {"partyhighestem", 0},
    {"nahidaconstellation2On1", 0},
    {"nahidaconstellation2On2", 0},
    {"nahidac4On", 0},
    {"nahidaseedsskandhacount", 1},
    {"nahidac6On", 0},
    {"keqingthunderingpenanceOn", 1},
    {"keqingaristocraticdignityOn", 1},
    {"keqingc1On", 0},
    {"keqingc4On", 0},
    {"keqingc6On", 0},
    {"keqingc6stack", 1},
    {"fischlstellarpredatorOn", 1},
    {"fischlundonehexOn", 1},
    {"fischlc1On", 1},
    {"fischlc2On", 1},
    {"fischlc4On", 1},
    {"fischlc6On", 1},
    {"wandererjadeflowerpyroOn", 0},
    {"wandererjadeflowercryoOn", 0},
    {"wanderergalesreverieOn", 1},
    {"wandererc1On", 0},
    {"wandererc2On", 0},
    {"wandererc2value", 0},
    {"wandererc6On", 0},
    {"alhaithamchisellightmirrorcount", 0},
    {"alhaithammysterieslaidbareOn", 1},
    {"alhaithamc2On", 0},
    {"alhaithamc2stack", 1},
    {"alhaithamc4On", 0},
    {"alhaithamc4stack", 1},
    {"alhaithamc6On", 0},
    // Third group.
    {"dehyac1On", 0},
    {"dehyamolteninfernofieldOn", 0},
    {"dehyalionessbiteOn", 0},
    {"dehyalionessbitestack", 1},
    {"noellesweepingtimeOn", 1},
    {"noellec2On", 1},
    {"noellebreastplatedestroyedOn", 1},
    {"noellesweepingtimedefOn", 1},
    {"jeanwindcompanionOn", 1},
    {"jeangalebladedmgOn", 0},
    {"jeanenemiesanemoresOn", 0},
    {"baizhufivefortuneshealingOn", 1},
    {"baizhufivefortunesdendroOn", 1},
    {"allthingsareoftheearthOn", 0},
    {"baizhugossamerspriteOn", 0},
    {"baizhuc4On", 0},
    {"baizhuspiritveindmgOn", 0},
    {"lyneyperilousperformanceOn", 1},
    {"lyneyconclusiveovationOn", 1},
    {"lyneyconclusiveovationstack", 2},
    {"lyneypropsurplusstack", 5},
    {"lyneyc2On", 0},
    {"lyneyc2stack", 3},
    {"lyneyenemiespyroresOn", 0},
    {"lyneyproparrowreprisedOn", 0},
    {"neuvilletteheirancientseaOn", 1},
    {"neuvilletteheirstack", 3},
    {"neuvillettedisciplinesupremearbitrationOn", 1},
    {"neuvilletteover30hpstack", 50},
    {"neuvilletteequitablejudgmentOn", 0},
    {"neuvillettecurrentOn", 0},
    {"wriothesleyicefangrushOn", 1},
    {"wriothesleypleajusticeOn", 1},
    {"wriothesleytherereckoningsinOn", 1},
    {"wriothesleyreckoningsinstack", 5},
    {"wriothesleyrebukebonusOn", 0},
    {"wriothesleydarkgoldwolfbiteOn", 0},
    {"wriothesleyrebukeicicleOn", 0},
    {"furinahpover50count", 4},
    {"furinafanfare", 300},
    {"furinafanfarelimit100On", 0},
    {"furinac2On", 0},
    {"furinafanfareoverlimit", 400},
    {"furinac6On1", 0},
    {"furinac6On2", 0},
    {"naviadistributionchannelsOn", 1},
    {"naviacrystalshrapnelstack", 6},
    {"naviapyroelectrocryohydrocount", 2},
    {"naviacrceremonialcrystalshotOn", 0},
    {"naviageoresOn", 0},
    {"naviacdceremonialcrystalshotOn", 0},
    {"chioritailoringOn", 1},
    {"chiorifinishingtouchOn", 1},
    {"chiorikinudmgOn", 0},
    {"chiorinormalattackdmgOn", 0},
    {"lifebondpercent", -1.0},
    {"arlecchinomasquereddeathOn", 1},
    {"arlecchinobalemoonbloodfireOn", 1},
    {"arlecchinobalemoonrisingdmgOn", 1},
    {"clorindedarkshatteringflamestack", 0},
    {"clorindelawfulremunerationstack", 0},
    {"clorindecoordinatedattackOn", 1},
    {"clorindeenhanceOn", 1},
    {"clorindelastlightfallbondOn", 1},
    {"clorindeglimbrightshadedmgOn", 1},
    // The party tile.
    {"pyro2On", 0},
    {"hydro2On", 0},
    {"cryo2On", 0},
    {"geo2On", 0},
    {"dendro2On", 0},
    {"dendro2p1On", 0},
    {"dendro2p2On", 0},
    {"dragonslayerOn", 0},
    {"elegyfortheendbuffOn", 0},
    {"elegyfortheendref", 1},
    {"freedomswornbuffOn", 0},
    {"freedomswornref", 1},
    {"daypast4On", 0},
    {"daypasthealing", 15000},
    {"vsetOn", 0},
    {"deepwood4On", 0},
    {"superconductOn", 0},
    {"tena4pOn", 0},
    {"nob4pOn", 0},
    {"bennetqOn", 0},
    {"bennetc1On", 0},
    {"bennetbasicatk", 500},
    {"bennetqlv", 8},
    {"kujoeOn", 0},
    {"kujobasicatk", 869},
    {"kujoelv", 8},
    {"kujouc6On", 0},
    {"kazuhatOn", 0},
    {"kazuhaem", 800},
    {"baizhuhp", 50000},
    {"monaqOn", 0},
    {"monaqlv", 8},
    {"raideneOn", 0},
    {"raidenelv", 9},
    {"goroue1On", 0},
    {"goroue3On", 0},
    {"goroutalentOn", 0},
    {"gorouelv", 8},
    {"gorouc6On", 0},
    {"yunjinqOn", 0},
    {"yunjinc2On", 0},
    {"yunjindef", 2000},
    {"yunjinqlv", 8},
    {"yunjinpartynum", 3},
    {"shenheepressOn", 0},
    {"shenheeholdOn", 0},
    {"shenheatk", 2700},
    {"shenheelv", 8},
    {"shenheqOn", 0},
    {"shenheqlv", 8},
    {"faruzanqOn", 0},
    {"faruzantalentOn", 0},
    {"faruzanbasicatk", 761},
    {"faruzanqlv", 8},
    {"faruzanc6On", 0},
    {"xianyuntalent1On", 0},
    {"xianyuntalentstack", 4},
    {"xianyuntalent2On", 0},
    {"xianyunc2On", 0},
    {"xianyunatk", 4500},
    {"mikasOn", 0},
    {"mikascount", 4},
    {"mikac6On", 0},
};

}  // namespace

class TestBuffTileControls : public QObject {
    Q_OBJECT
  private slots:
    // Resets switches, results and the global state before each test, so taps and slider moves in
    // one test never leak into the next.
    void init() { resetProgramState(); }

    void everyControlIsBoundAndUnique() {
        // bindControl throws for a variable, coupling or stored field that does not exist.
        std::set<std::string> fields;
        for (const auto* table : tileTables())
            for (const ControlGroup& g : *table)
                for (const auto& line : g.lines)
                    for (const ControlDesc& desc : line) {
                        // Called only for its throw; the bound control itself is not kept.
                        bindControl(desc);
                        // Each stored field's name may appear on one control only; a second insert
                        // fails the check and names the field.
                        if (desc.field) QVERIFY2(fields.insert(desc.field).second, desc.field);
                    }
        QCOMPARE(fields.size(), std::size_t(9));  // the party tile's eight and Nahida's
    }

    void reactionRowFollowsTheElement_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QStringList>("shown");
        // Electro shows only aggravate, dendro only spread, a custom character both and any other
        // element neither.
        QTest::newRow("electro") << "10000052"
                                 << "electro" << QStringList{"aggravate"};
        QTest::newRow("dendro") << "10000073"
                                << "dendro" << QStringList{"spread"};
        QTest::newRow("custom") << "diy"
                                << "diy" << QStringList{"aggravate", "spread"};
        QTest::newRow("pyro") << "10000046"
                              << "pyro" << QStringList{};
        QTest::newRow("not in the catalogue") << "12345678"
                                              << "" << QStringList{};
    }
    void reactionRowFollowsTheElement() {
        QFETCH(QString, character);
        QFETCH(QString, element);
        QFETCH(QStringList, shown);
        // The character is written straight into the switches, while the element goes only into
        // the context, so the two can disagree as in the unknown-character row.
        switches().currentcharacter = character.toStdString();
        const OptionsContext c = context(element.toStdString());
        QCOMPARE(shownIds(reactionGroups(), c), shown);
        // Only the current character's blocks show; an unknown one and "diy" have none.
        for (const auto* table : {&talentGroups(), &constellationGroups()})
            for (const QString& id : shownIds(*table, c)) QCOMPARE(id, character);
        // "diy" and an id outside the catalogue have no talent or constellation blocks at all, not
        // just none of another character's.
        if (character == "diy" || character == "12345678") {
            QVERIFY(shownIds(talentGroups(), c).isEmpty());
            QVERIFY(shownIds(constellationGroups(), c).isEmpty());
        }
    }

    void blocksStandInTileOrder() {
        // Eula's three talent blocks with the fixed gap after the first; Nahida's constellation
        // block followed by its gap; the Bond of Life block before Arlecchino's own.
        auto order = [](const std::vector<ControlGroup>& table) {
            // Lists every group's id, gaps included as "gap", so the fixed gaps' positions are
            // checked too.
            QStringList ids;
            for (const ControlGroup& g : table) ids << QString::fromUtf8(g.id);
            return ids.join(',');
        };
        const QString talents = order(talentGroups());
        QVERIFY(
            talents.startsWith("10000037,10000049,10000002,10000052,10000046,10000051,gap,"
                               "10000051,10000051,10000057,10000026,10000030,10000058,"
                               "10000066,10000023,10000025,10000060,10000054,"));
        QVERIFY(talents.endsWith("10000094,lifebond,10000096,10000098"));
        const QString cons = order(constellationGroups());
        QVERIFY(cons.startsWith("10000049,10000002,"));
        QVERIFY(cons.contains("10000073,gap,10000042,10000031,10000075,10000078,10000079,"));
        QVERIFY(cons.endsWith("10000096,10000098"));
        // Characters with no constellation block must not appear anywhere in the constellation
        // table.
        for (const char* none : {"10000037", "10000026", "10000030", "10000033", "diy"})
            QVERIFY2(!cons.split(',').contains(none), none);
    }

    void partyRowsOfTheCurrentCharacterHide_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("baizhu");
        QTest::addColumn<bool>("raiden");
        QTest::newRow("Baizhu") << "10000082" << false << true;
        QTest::newRow("Raiden") << "10000052" << true << false;
        QTest::newRow("Ganyu") << "10000037" << true << true;
    }
    void partyRowsOfTheCurrentCharacterHide() {
        QFETCH(QString, character);
        QFETCH(bool, baizhu);
        QFETCH(bool, raiden);
        // Only the current character decides which party member rows hide; the context's element
        // stays empty.
        switches().currentcharacter = character.toStdString();
        const QStringList shown = shownIds(partyMemberGroups(), context());
        QCOMPARE(shown.contains("baizhu"), baizhu);
        QCOMPARE(shown.contains("raiden"), raiden);
        // For Baizhu as the current character, 13 − 1 − 0 leaves 12 rows.
        QCOMPARE(shown.size(), 13 - !baizhu - !raiden);  // any member's row and twelve members
    }

    // Each variable the two tiles write starts at the value the tiles' description gives.
    void startingValues_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("value");  // bools as 0 / 1
        // Each listed variable becomes its own data row, tagged by its name, so a failing value
        // names the variable.
        for (const auto& [name, value] : kStartingValues) QTest::newRow(name) << name << value;
    }
    void startingValues() {
        QFETCH(QString, name);
        QFETCH(double, value);
        // Freshly constructed switches and results, not the global ones, so the check reads each
        // member's default initialiser.
        const Switches fresh;
        const Results freshResults;
        const std::string n = name.toStdString();
        // Starts as NaN, which compares unequal to every value, so a name found in neither list
        // fails.
        double actual = std::numeric_limits<double>::quiet_NaN();
        if (const SwitchInfo* v = findSwitch(n)) {
            std::visit(
                [&](auto m) {
                    // Text switches are skipped and keep the NaN, so listing one in
                    // kStartingValues fails.
                    if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(fresh.*m)>, Text>)
                        actual = static_cast<double>(fresh.*m);
                },
                v->member);
        } else if (const ResultInfo* r = findResult(n)) {
            // std::get throws if this result member is not a double, which fails the row.
            actual = freshResults.*std::get<double Results::*>(r->member);
        }
        QCOMPARE(actual, value);
    }
    // ... and no control writes a variable that list leaves out.
    void everyWrittenVariableHasAStartingValue() {
        std::set<std::string_view> listed;
        for (const auto& [name, value] : kStartingValues) listed.insert(name);
        for (const auto* table : tileTables())
            for (const ControlGroup& g : *table)
                for (const auto& line : g.lines)
                    for (const ControlDesc& desc : line) {
                        // Checks both the control's own variable and every variable its couplings
                        // write, each against the names in kStartingValues.
                        if (desc.variable) QVERIFY2(listed.count(desc.variable), desc.variable);
                        for (const Coupling& k : desc.couplings)
                            QVERIFY2(listed.count(k.variable), k.variable);
                    }
    }

    void labelsShowTheirComputedValues_data() {
        QTest::addColumn<QString>("var");       // the control's variable, or its first key
        QTest::addColumn<QString>("setting");   // "name=value;..." of switches and results
        QTest::addColumn<QString>("expected");  // the label with keys as themselves
        // Each row gives a tag, the variable or first label key to find the control by, the values
        // to set and the expected label.
        auto row = [](const char* tag, const char* var, const char* setting, const char* text) {
            QTest::newRow(tag) << var << setting << text;
        };
        row("Nahida awakening at EM 205", "Awakening Elucidated", "totalem=205",
            "Awakening Elucidated:Tri-Karma Purification DMG +1% & Crit Rate +0.1%");
        row("Nahida awakening at EM 1000", "Awakening Elucidated", "totalem=1000",
            "Awakening Elucidated:Tri-Karma Purification DMG +80% & Crit Rate +24.0%");
        row("Nahida compassion at 998", "nahidacompassionilluminatedOn", "highestem=998",
            "Compassion Illuminated:EM + 250");
        row("Nahida compassion at 2", "nahidacompassionilluminatedOn", "highestem=2",
            "Compassion Illuminated:EM + 1");
        row("Nahida compassion switched off", "nahidacompassionilluminatedOn",
            "highestem=998;nahidaillusoryheartOn=0", "Compassion Illuminated:EM + 0");
        row("Nahida C4 at count 4", "nahidac4On", "nahidaseedsskandhacount=4",
            "Constellation4: Nahida’s EM +160");
        row("Baizhu reactions at HP 30000", "allthingsareoftheearthOn", "totalhp=30000",
            "All Things Are of the Earth1: Burning,Bloom,Hyperbloom,Burgeon DMG +60.00%");
        // Capped rows set totals past the point where the label stops growing, so 50000 HP gives
        // 100.00 % where 30000 gave 60.00 %.
        row("Baizhu reactions capped", "allthingsareoftheearthOn", "totalhp=50000",
            "All Things Are of the Earth1: Burning,Bloom,Hyperbloom,Burgeon DMG +100.00%");
        row("Nilou cores at HP 35000", "niloudreamydanceaeonsOn", "totalhp=35000",
            "Dreamy Dance of Aeons: Bountiful Cores DMG +45.0%");
        row("Nilou cores capped", "niloudreamydanceaeonsOn", "totalhp=90000",
            "Dreamy Dance of Aeons: Bountiful Cores DMG +400.0%");
        row("Nilou C6 at HP 40000", "nilouc6On", "totalhp=40000",
            "Constellation6: Crit Rate +24.0% & Crit Damage +48.0%");
        row("Alhaitham at EM 555", "alhaithammysterieslaidbareOn", "totalem=555",
            "Mysteries Laid Bare: Mirror Projection/Particular Field: Fetters of Phenomena DMG "
            "+55.5%");
        // Checks the text and the absence of a "%" sign after the value.
        row("Alhaitham C2, no percent sign", "alhaithamc2On", "alhaithamc2stack=4",
            "Constellation2: EM+200");
        row("Furina salon at HP 30000", "Unheard Confession", "totalhp=30000",
            "Unheard Confession:Salon Member DMG+21.0%");
        row("Furina salon capped", "Unheard Confession", "totalhp=50000",
            "Unheard Confession:Salon Member DMG+28.0%");
        row("Navia shrapnel at 6", "Ceremonial Crystalshot DMG", "naviacrystalshrapnelstack=6",
            "Ceremonial Crystalshot DMG:45.0%");
        row("Navia C2 at 3 stacks", "naviacrceremonialcrystalshotOn", "naviacrystalshrapnelstack=3",
            "Constellation2: CR of Ceremonial Crystalshot+36.0%");
        row("Neuvillette heir at 0", "neuvilletteheirancientseaOn", "neuvilletteheirstack=0",
            "Heir to the Ancient Sea's Authority: ChargedAttack:Equitable Judgment DMG100%");
        row("Lyney ovation at 0", "lyneyconclusiveovationOn", "lyneyconclusiveovationstack=0",
            "Conclusive Ovation: DMG to Enemy affected by Pyro +60.00%");
        row("Clorinde flame enhanced", "Dark-Shattering Flame",
            "totalatk=2000;clorindedarkshatteringflamestack=3",
            "Dark-Shattering Flame:Normal ATK DMG & Last Lightfall DMG +1800");
        row("Clorinde flame capped", "Dark-Shattering Flame",
            "totalatk=4000;clorindedarkshatteringflamestack=3;clorindeenhanceOn=0",
            "Dark-Shattering Flame:Normal ATK DMG & Last Lightfall DMG +1800");
        row("Clorinde remuneration below 100", "Lawful Remuneration",
            "lifebondpercent=99.5;clorindelawfulremunerationstack=2",
            "Lawful Remuneration:Crit Rate +0.0%");
        row("Clorinde bond bonus below 100", "clorindelastlightfallbondOn", "lifebondpercent=99.5",
            "Constellation4: Last Lightfall DMG+199.0%");
        row("Raiden talent", "Enlightened One:Musou Isshin Energy restoration +",
            "raidenenlightenedbonus=12;raidenenergyrestore=2.4;totaler=200",
            "Enlightened One:Musou Isshin Energy restoration +12.0%(2.4) & Electro DMG +40.0%");
        row("Eula Grimheart at 2 stacks", "eulagrimheart2On", "eulagrimheartstack=2",
            "Grimheart2: Increase resistance & DEF + 60%");
        row("Xiao Bane quotes the engine", "xiaobaneallevilOn", "xiaodmgbonusratio=58.2",
            "Bane of All Evil: Normal/Charged/Plunging Attack DMG + 58.2%");
        row("Yelan DMG bonus at 14 s", "DMG Bonus", "yelanadaptdmgbonus=50", "DMG Bonus: 50.0%");
        // The three Day Past rows pin rounding at its edge: healing 6 shows 0, 7 shows 1 and 12345
        // shows 988.
        row("Day Past healing 6", "daypast4On", "daypasthealing=6", "DayPast4: DMG + 0");
        row("Day Past healing 7", "daypast4On", "daypasthealing=7", "DayPast4: DMG + 1");
        row("Day Past healing 12345", "daypast4On", "daypasthealing=12345", "DayPast4: DMG + 988");
        row("Elegy at refinement 5", "elegyfortheendbuffOn", "elegyfortheendref=5",
            "Elegy for the End: EM +200ATK +40%");
        row("Freedom-Sworn at refinement 1", "freedomswornbuffOn", "freedomswornref=1",
            "Freedom-Sworn: Normal Attack/Charged Attack/Plunge Attack +16% ATK +20%");
    }
    void labelsShowTheirComputedValues() {
        QFETCH(QString, var);
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        // Each "name=value" pair is written into the switch or result of that name, cast to its
        // type, so "=0" on an On switch sets it false. Text switches are left alone, and an
        // unknown name fails the row.
        for (const QString& pair : setting.split(';')) {
            const QStringList kv = pair.split('=');
            const std::string name = kv[0].toStdString();
            const double value = kv[1].toDouble();
            if (const SwitchInfo* v = findSwitch(name)) {
                std::visit(
                    [&](auto m) {
                        using T = std::remove_cvref_t<decltype(switches().*m)>;
                        if constexpr (!std::is_same_v<T, Text>)
                            switches().*m = static_cast<T>(value);
                    },
                    v->member);
            } else if (const ResultInfo* r = findResult(name)) {
                std::visit(
                    [&](auto m) {
                        using T = std::remove_cvref_t<decltype(results().*m)>;
                        results().*m = static_cast<T>(value);
                    },
                    r->member);
            } else {
                QFAIL(qPrintable("no variable " + kv[0]));
            }
        }
        const std::string v = var.toStdString();
        // `var` names the control's variable when such a switch or result exists; otherwise it is
        // the first key of the control's label.
        const ControlDesc& desc = (findSwitch(v) || findResult(v)) ? control(v) : labelled(v);
        QCOMPARE(label(desc), expected);
    }

    // A result is set so the label carries a computed value; the tooltips stop before it.
    void tooltipsThatDifferFromTheLabel() {
        results().eulaicetideresdecreaseratio = 16.0;
        QCOMPARE(label(control("eulagrimheart1On")),
                 QStringLiteral("Grimheart1: Physical RES & Cyro RES - 16.0%"));
        QCOMPARE(QString::fromStdString(
                     controlTooltip(control("eulagrimheart1On"), context(), kIdentity)),
                 QStringLiteral("Grimheart1: Physical RES & Cyro RES - "));
        QCOMPARE(QString::fromStdString(
                     controlTooltip(control("eulagrimheart2On"), context(), kIdentity)),
                 QStringLiteral("Grimheart2: Increase resistance & DEF + "));
        const ControlDesc& balemoon = control("arlecchinobalemoonbloodfireOn");
        QCOMPARE(label(balemoon), QStringLiteral("Constellation2: Balemoon Bloodfire"));
        // The tooltip text here differs from the label's in its last word, and the label and
        // tooltip are checked separately.
        QCOMPARE(QString::fromStdString(controlTooltip(balemoon, context(), kIdentity)),
                 QStringLiteral("Constellation2: Balemoon Bloofire"));
    }

    void chipsThatDoNothing() {
        // Raiden's talent, Navia's crystalshot, Arlecchino's and Clorinde's fixed chips and
        // Arlecchino's status chip: a tap neither writes nor recomputes.
        const Switches before = switches();
        for (const char* first :
             {"Enlightened One:Musou Isshin Energy restoration +", "Ceremonial Crystalshot DMG",
              "The Balemoon Alone May Know", "Dark-Shattering Flame", "Lawful Remuneration",
              "Masque of the Red Death"}) {
            const BoundControl b = bindControl(labelled(first));
            // Every chip listed reads as selected except Masque, whose selection follows the bond
            // of life, below 30 after the reset.
            QVERIFY2(controlSelected(b, context()) ==
                         (std::string_view(first) != "Masque of the Red Death"),
                     first);
            // A tap on these returns false whatever state is asked for.
            QVERIFY2(!tapControl(b, switches(), false), first);
        }
        // Switches compare equal to the copy taken before the taps, so no chip wrote anything.
        QVERIFY(switches() == before);
        // Other fixed chips and the mirror chip only recompute.
        for (const char* first :
             {"Turn Control:When the party has 1/2/3/4 Elemental Types, "
              "Yelan's Max HP + 6%/12%/18%/30%",
              "Awakening Elucidated", "Unheard Confession", "Conqueror of Evil: DMG + "})
            QVERIFY2(tapControl(bindControl(labelled(first)), switches(), false), first);
        QVERIFY(switches() == before);
    }

    void masqueShowsTheBondOfLife_data() {
        QTest::addColumn<double>("bond");
        QTest::addColumn<bool>("selected");
        // 30 % is the inclusive threshold, and a NaN bond never selects the chip.
        QTest::newRow("29.5") << 29.5 << false;
        QTest::newRow("30") << 30.0 << true;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
    }
    void masqueShowsTheBondOfLife() {
        QFETCH(double, bond);
        QFETCH(bool, selected);
        results().lifebondpercent = bond;
        QCOMPARE(controlSelected(bindControl(labelled("Masque of the Red Death")), context()),
                 selected);
    }

    void dendroTiersKeepTheBaseUnderThem() {
        Switches& s = switches();
        // Three digits for the Dendro base, tier 1 and tier 2 switches, in that order.
        auto state = [&] {
            return QString("%1%2%3").arg(s.dendro2On).arg(s.dendro2p1On).arg(s.dendro2p2On);
        };
        // Switching a tier on brings the base on with it, and switching the base off clears every
        // tier.
        QVERIFY(tap("dendro2p1On", true));
        QCOMPARE(state(), QStringLiteral("110"));
        QVERIFY(tap("dendro2On", false));
        QCOMPARE(state(), QStringLiteral("000"));
        QVERIFY(tap("dendro2p2On", true) && tap("dendro2p1On", true));
        QCOMPARE(state(), QStringLiteral("111"));
        QVERIFY(tap("dendro2p2On", false));  // a further tier off leaves the others
        QCOMPARE(state(), QStringLiteral("110"));
    }

    void couplingsBetweenChips() {
        Switches& s = switches();
        // Gorou: three Geo members bring the one-member effect, switching off does not take it.
        tap("goroue3On", true);
        QVERIFY(s.goroue1On && s.goroue3On);
        tap("goroue3On", false);
        QVERIFY(s.goroue1On && !s.goroue3On);
        tap("goroue3On", true);
        tap("goroue1On", false);
        QVERIFY(!s.goroue1On && s.goroue3On);
        // Faruzan: the burst brings the talent both ways; the talent alone leaves the burst.
        tap("faruzanqOn", true);
        QVERIFY(s.faruzanqOn && s.faruzantalentOn);
        tap("faruzantalentOn", false);
        QVERIFY(s.faruzanqOn && !s.faruzantalentOn);
        tap("faruzanqOn", false);
        QVERIFY(!s.faruzanqOn && !s.faruzantalentOn);
        // Baizhu: both Five Fortunes chips on at start; from the first tap one of them.
        tap("baizhufivefortuneshealingOn", false);
        QVERIFY(!s.baizhufivefortuneshealingOn && s.baizhufivefortunesdendroOn);
        tap("baizhufivefortuneshealingOn", true);
        QVERIFY(s.baizhufivefortuneshealingOn && !s.baizhufivefortunesdendroOn);
        tap("baizhufivefortunesdendroOn", true);
        QVERIFY(!s.baizhufivefortuneshealingOn && s.baizhufivefortunesdendroOn);
        // Both All Things chips are the one switch the party tile also has.
        tap("allthingsareoftheearthOn", true, 1);
        QVERIFY(s.allthingsareoftheearthOn);
        // The party tile's chip, index 1, and the character tile's chip, index 0, share one
        // switch, so tapping one shows the other selected.
        QVERIFY(controlSelected(bindControl(control("allthingsareoftheearthOn", 0)), context()));
        // Furina: 6-1 brings 6-2; 6-2 alone leaves 6-1.
        tap("furinac6On1", true);
        QVERIFY(s.furinac6On1 && s.furinac6On2);
        tap("furinac6On2", false);
        QVERIFY(s.furinac6On1 && !s.furinac6On2);
        // Nahida's constellation 2 chips write the swapped names.
        tap("nahidaconstellation2On2", true);
        QVERIFY(s.nahidaconstellation2On2 && !s.nahidaconstellation2On1);
        // The chip writing the variable ending in On2 carries the label key for constellation 2-1,
        // the swapped name the comment above describes.
        QVERIFY(QString::fromUtf8(control("nahidaconstellation2On2").label[0].text)
                    .startsWith("Constellation2-1"));
    }

    void fanfareFallsBackUnderTheNormalLimit_data() {
        QTest::addColumn<int>("fanfare");
        QTest::addColumn<int>("after");
        // 380 lies past the normal top of 300, so it falls back to 300 once the limit is switched
        // off. 250 is within range and stays.
        QTest::newRow("380") << 380 << 300;
        QTest::newRow("250") << 250 << 250;
    }
    void fanfareFallsBackUnderTheNormalLimit() {
        QFETCH(int, fanfare);
        QFETCH(int, after);
        Switches& s = switches();
        const ControlDesc& slider = control("furinafanfare", 0, ControlKind::Slider);
        // A slider scale is its start, its end and its number of divisions, so 0 .. 300 in 300
        // steps is one whole point a stop.
        QCOMPARE(sliderRange(slider, context()), (SliderScale{0, 300, 300}));
        tap("furinafanfarelimit100On", true);
        QCOMPARE(sliderRange(slider, context()), (SliderScale{0, 400, 400}));
        // The slider is moved while the raised limit is on, so it can reach 380 before the limit
        // is taken away.
        QVERIFY(moveSlider(bindControl(slider), s, fanfare));
        tap("furinafanfarelimit100On", false);
        QCOMPARE(s.furinafanfare, Int(after));
        QCOMPARE(sliderRange(slider, context()), (SliderScale{0, 300, 300}));
    }

    void constellationTwoResetsTheSliderItRaises() {
        Switches& s = switches();
        const ControlDesc& level = control("yaesesshousakuralv", 0, ControlKind::Slider);
        // Yae's level runs 1 .. 3 in two stops. With constellation 2 on, the range becomes 2 .. 4
        // and a stored 1 becomes 3. Switching it off brings a stored 4 back to 3.
        QCOMPARE(sliderRange(level, context()), (SliderScale{1, 3, 2}));
        s.yaesesshousakuralv = 1;
        tap("yaec2On", true);
        QCOMPARE(s.yaesesshousakuralv, Int(3));
        QCOMPARE(sliderRange(level, context()), (SliderScale{2, 4, 2}));
        s.yaesesshousakuralv = 4;
        tap("yaec2On", false);
        QCOMPARE(s.yaesesshousakuralv, Int(3));

        const ControlDesc& namisen = control("ayatonamisenstack", 0, ControlKind::Slider);
        QCOMPARE(sliderRange(namisen, context()), (SliderScale{0, 4, 4}));
        // Ayato's stacks run 0 .. 4. With constellation 2 on, the range becomes 0 .. 5 and a
        // stored 0 becomes 4. Switching it off brings a stored 5 back to 4.
        s.ayatonamisenstack = 0;
        tap("ayatoc2On", true);
        QCOMPARE(s.ayatonamisenstack, Int(4));
        QCOMPARE(sliderRange(namisen, context()), (SliderScale{0, 5, 5}));
        s.ayatonamisenstack = 5;
        tap("ayatoc2On", false);
        QCOMPARE(s.ayatonamisenstack, Int(4));
    }

    // Slider stops as the user reaches them, and what each slider stores for them.
    void slidersStoreTheirStops_data() {
        QTest::addColumn<QString>("var");
        QTest::addColumn<int>("stop");
        QTest::addColumn<double>("stored");
        // Stops do not always map one to one: Eula's stop 29 still stores 1 and only stop 30
        // stores 2. Zhongli's stops 7, 8 and 15 store 1, 2 and 3.
        QTest::newRow("Eula short of the end") << "eulagrimheartstack" << 29 << 1.0;
        QTest::newRow("Eula at the end") << "eulagrimheartstack" << 30 << 2.0;
        QTest::newRow("Zhongli between 1 and 2") << "zhongliresonantwavesstack" << 7 << 1.0;
        QTest::newRow("Zhongli just past 2") << "zhongliresonantwavesstack" << 8 << 2.0;
        QTest::newRow("Zhongli at 3") << "zhongliresonantwavesstack" << 15 << 3.0;
        QTest::newRow("Wanderer stop 29") << "wandererc2value" << 29 << 29.0;
        QTest::newRow("Wanderer at the end") << "wandererc2value" << 50 << 50.0;
        QTest::newRow("Fanfare over limit stop 55") << "furinafanfareoverlimit" << 55 << 55.0;
        QTest::newRow("Alhaitham at 3") << "alhaithamchisellightmirrorcount" << 3 << 3.0;
    }
    void slidersStoreTheirStops() {
        QFETCH(QString, var);
        QFETCH(int, stop);
        QFETCH(double, stored);
        const ControlDesc& desc = control(var.toStdString(), 0, ControlKind::Slider);
        const BoundControl b = bindControl(desc);
        // The stop is turned into a value through the slider's own range, then the stored value is
        // read back through the control.
        QVERIFY(moveSlider(b, switches(), sliderRange(desc, context()).stop(stop)));
        QCOMPARE(sliderPosition(b, context()), stored);
    }

    void yelanSecondsGiveTheBonus() {
        const ControlDesc& desc = control("yelanadaptseconds", 0, ControlKind::Slider);
        const BoundControl b = bindControl(desc);
        // 14 seconds give a DMG bonus of 50.0, which the indicator shows. Moving back to 0
        // restores the starting bonus of 1.0.
        QVERIFY(moveSlider(b, switches(), 14.0));
        QCOMPARE(switches().yelanadaptseconds, Int(14));
        QCOMPARE(switches().yelanadaptdmgbonus, 50.0);
        QCOMPARE(QString::fromStdString(sliderIndicator(b, context(), kIdentity)),
                 QStringLiteral("50.0"));
        QVERIFY(moveSlider(b, switches(), 0.0));
        QCOMPARE(switches().yelanadaptdmgbonus, 1.0);
    }

    void bondOfLifeMovesInHalves() {
        results().defaultlifebondpercent = 145.0;
        const ControlDesc& desc = control("lifebondpercent", 0, ControlKind::Slider);
        const SliderScale range = sliderRange(desc, context());
        // The range ends at the default bond of life, with twice as many divisions, so each stop
        // is half a point: stop 85 is 42.5.
        QCOMPARE(range, (SliderScale{0, 145, 290}));
        const BoundControl b = bindControl(desc);
        QVERIFY(moveSlider(b, switches(), range.stop(85)));
        QCOMPARE(results().lifebondpercent, 42.5);  // as it is, not cut to a whole number
        QCOMPARE(QString::fromStdString(sliderIndicator(b, context(), kIdentity)),
                 QStringLiteral("42.5"));
        results().defaultlifebondpercent = 175.0;  // Clorinde with the weapon 13512
        // The range follows the default bond of life: 175 gives 0 .. 175 in 350 stops.
        QCOMPARE(sliderRange(desc, context()), (SliderScale{0, 175, 350}));
    }

    void dropDownsShowTheirEntries() {
        const BoundControl level = bindControl(control("bennetqlv"));
        // The level list holds 13 entries, and level 8 sits at index 7.
        QCOMPARE(dropDownEntries(*level.desc).size(), std::size_t(13));
        QCOMPARE(dropDownIndex(level, switches()), 7);  // level 8
        QVERIFY(chooseEntry(level, switches(), 13));
        QCOMPARE(switches().bennetqlv, Int(13));
        // A level the list holds shows no extra text.
        QCOMPARE(dropDownText(level, switches()), std::string());
        switches().bennetqlv = 15;  // a record may hold a level the list lacks
        QCOMPARE(dropDownIndex(level, switches()), -1);
        QCOMPARE(dropDownText(level, switches()), std::string("15"));  // shown as it is
        const BoundControl pyro = bindControl(control("nahidapartypyrocount"));
        QCOMPARE(dropDownEntries(*pyro.desc), (std::vector<std::int64_t>{0, 1, 2}));
        // Nahida's Pyro count offers 0, 1 and 2, and the starting 0 sits at index 0.
        QCOMPARE(dropDownIndex(pyro, switches()), 0);
    }

    void fieldsTakeTheirDigits_data() {
        QTest::addColumn<QString>("var");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("value");
        // Each field keeps only digits, up to its own length: four for Nahida's EM and Bennett's
        // ATK, three for Kujo's, five for Baizhu's HP. Letters are dropped. The text keeps leading
        // zeros while the variable holds the number, and an emptied field stores 0.
        QTest::newRow("Nahida 0850") << "partyhighestem"
                                     << "0850"
                                     << "0850" << 850;
        QTest::newRow("Nahida fifth digit") << "partyhighestem"
                                            << "12345"
                                            << "1234" << 1234;
        QTest::newRow("Bennet 0450") << "bennetbasicatk"
                                     << "0450"
                                     << "0450" << 450;
        QTest::newRow("Bennet emptied") << "bennetbasicatk"
                                        << ""
                                        << "" << 0;
        QTest::newRow("Kujo three digits") << "kujobasicatk"
                                           << "9999"
                                           << "999" << 999;
        QTest::newRow("Baizhu five digits") << "baizhuhp"
                                            << "123456"
                                            << "12345" << 12345;
        QTest::newRow("Xianyun letters") << "xianyunatk"
                                         << "4a5"
                                         << "45" << 45;
    }
    void fieldsTakeTheirDigits() {
        QFETCH(QString, var);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(int, value);
        // The fields' typed texts live here, apart from the switches, which receive only the
        // number.
        PanelFields fields;
        const BoundControl b = bindControl(control(var.toStdString(), 0, ControlKind::NumberField));
        QVERIFY(editField(b, switches(), fields, typed.toStdString()));
        QCOMPARE(QString::fromStdString(fieldText(b, fields)), kept);
        double actual = 0;
        // Reads the field's variable back only when it is an Int switch; any other type leaves the
        // value at 0.
        std::visit(
            [&](auto m) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(switches().*m)>, Int>)
                    actual = static_cast<double>(switches().*m);
            },
            b.variable->member);
        QCOMPARE(actual, double(value));
    }

    void nahidaFieldStartsEmptyWithItsVariableAtZero() {
        const BoundControl b = bindControl(control("partyhighestem"));
        // An untouched field shows no text even though its variable already holds 0.
        QCOMPARE(fieldText(b, PanelFields{}), std::string());
        QCOMPARE(switches().partyhighestem, Int(0));
    }

    void buffChipsShowTheirMessage() {
        // Both files are read from the source tree; a file that fails to open fails the test
        // before parsing.
        QFile en(QStringLiteral(VEXMORA_SOURCE_DIR "/langs/en.json"));
        QFile list(QStringLiteral(VEXMORA_SOURCE_DIR "/assets/bufflist.json"));
        QVERIFY(en.open(QIODevice::ReadOnly) && list.open(QIODevice::ReadOnly));
        const Json keys = Json::parse(en.readAll().toStdString());
        const Json buffs = Json::parse(list.readAll().toStdString());
        // The shipped messages are translation keys like every other shown text.
        for (const Json& record : buffs["data"]) {
            const std::string message = record["displayParams"]["message"].get<std::string>();
            QVERIFY2(keys.contains(message), message.c_str());
        }
        Buff buff("b7");
        buff.setDisplayParams(Json{{"message", "C2: ATK +20%"}});
        // Text messages pass through the translation, shown here as themselves.
        QCOMPARE(buffChipLabel(buff, kIdentity), std::string("C2: ATK +20%"));
        buff.setDisplayParams(Json{{"message", 12}});  // not text: its JSON text
        QCOMPARE(buffChipLabel(buff, kIdentity), std::string("12"));
        buff.setDisplayParams(Json::object());  // none: the record's id tells it apart
        QCOMPARE(buffChipLabel(buff, kIdentity), std::string("b7"));
    }

    void stopsAreExactWholeAndHalfNumbers() {
        // The span is multiplied before it is divided: stop 29 of 0 .. 50 is 29, not 28.99...
        for (const SliderScale s : {SliderScale{0, 50, 50}, SliderScale{0, 300, 300},
                                    SliderScale{0, 400, 400}, SliderScale{0, 15000, 15000}})
            for (int k = 0; k <= s.divisions; ++k) QCOMPARE(s.stop(k), double(k));
        // 0 .. 145 in 290 divisions and 0 .. 170 in 340 give exact halves: stop 85 is 42.5.
        for (const SliderScale s : {SliderScale{0, 145, 290}, SliderScale{0, 170, 340}})
            for (int k = 0; k <= s.divisions; ++k) QCOMPARE(s.stop(k), k / 2.0);
    }
};

// Runs the tests without a GUI application, since only state and text are checked.
QTEST_GUILESS_MAIN(TestBuffTileControls)
#include "test_buff_tile_controls.moc"
