// The talent step inside the engine pass, over the bundled catalogue: which slots each character
// writes, the ones it leaves to the last writer, the two special blocks, and a talent level that
// no row holds.
#include <QtTest>

#include <map>
#include <set>
#include <string>
#include <variant>

#include "artifacts/artifact_manager.h"
#include "calculator/global_state.h"
#include "engine/buildcalc.h"
#include "engine/engine_talents.h"
#include "engine/talent_block_data.h"
#include "engine/talent_tables.h"
#include "support/catalogue_folder.h"
#include "support/state_reset.h"
#include "utils/logging.h"
#include "utils/number_text.h"
#include "variables/results.h"
#include "variables/switches.h"
#include "weapons/weapon_manager.h"

namespace {

GlobalState& gs() {
    return GlobalState::instance();
}

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

double& valueOf(std::string_view name) {
    const ResultInfo* info = findResult(name);
    auto* member = info ? std::get_if<double Results::*>(&info->member) : nullptr;
    if (!member) qFatal("no double result named %s", std::string(name).c_str());
    return results().*(*member);
}

// The slots that a character's block writes, by name.
std::set<std::string_view> blockSlots(std::string_view characterId) {
    std::set<std::string_view> out;
    for (const TalentBlockEntry& e : talentBlockEntries())
        if (e.characterId == characterId) out.insert(e.slot);
    return out;
}

#define VERIFY_EXACT(got, want)                                                                    \
    do {                                                                                           \
        const double got_ = (got), want_ = (want);                                                 \
        QVERIFY2(got_ == want_,                                                                    \
                 qPrintable(QStringLiteral(#got " is %1, expected %2")                             \
                                .arg(qs(numtext::shortest(got_)), qs(numtext::shortest(want_))))); \
    } while (0)

void setLevels(int natk, int eskill, int eburst) {
    gs().setNatkLv(natk);
    gs().setEskillLv(eskill);
    gs().setEburstLv(eburst);
}

// Every setter notifies, so the last one leaves the results of a pass over the whole build. The
// character changes first, so the levels never reach the previous character's slots.
void choose(const char* id, int natk, int eskill, int eburst) {
    gs().setCurrentCharacter(id);
    setLevels(natk, eskill, eburst);
}

}  // namespace

class TestTalentStep : public QObject {
    Q_OBJECT
    QStringList errors_;

  private slots:
    void initTestCase() {
        logger().setSink([this](std::string_view line) {
            if (qs(line).contains("[ERROR]")) errors_ << qs(line);
        });
        readCatalogueAfresh(QStringLiteral(VEXMORA_SOURCE_DIR));
        QTRY_COMPARE_WITH_TIMEOUT(WeaponManager::pendingRecordLoads(), 0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(ArtifactManager::pendingRecordLoads(), 0, 30000);
        installEngine();
    }
    void cleanupTestCase() {
        gs().setEngine({});
        logger().setSink({});
    }
    void init() {
        resetProgramState();
        gs().setCharacterLoaded(true);
        gs().setWeaponLoaded(true);
        gs().setArtifactLoaded(true);  // the first pass
        errors_.clear();
    }

    // Every row and slot that the blocks name is found once, against the real result variables:
    // a mistyped slot name would otherwise receive nothing, silently.
    void everySlotResolves() {
        const TalentBlocks& blocks = engineTalentBlocks();
        QCOMPARE(blocks.unresolvedSlots(), std::vector<std::string>{});
        QCOMPARE(blocks.missingRows(), std::vector<std::string>{});
        QCOMPARE(errors_, QStringList());
    }

    // The talent step runs in its place in the pass, at the current talent levels.
    void slotValues_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("natk");
        QTest::addColumn<int>("eskill");
        QTest::addColumn<int>("eburst");
        QTest::addColumn<int>("stack");        // yaesesshousakuralv
        QTest::addColumn<bool>("sacredRite");  // cynosacredriteOn
        QTest::addColumn<QString>("slotName");
        QTest::addColumn<double>("expected");
        auto row = [](const char* tag, const char* id, int n, int s, int b, int stack, bool rite,
                      const char* slot, double v) {
            QTest::newRow(tag) << id << n << s << b << stack << rite << slot << v;
        };
        row("Yoimiya hit1 at 1", "10000049", 1, 8, 8, 1, true, "hit1ratio", 35.64);
        row("Yoimiya hit1 at 10", "10000049", 10, 8, 8, 1, true, "hit1ratio", 63.59);
        row("Yoimiya hit1 at 15", "10000049", 15, 8, 8, 1, true, "hit1ratio", 81.81);
        row("Tartaglia hit1 at 3 is a whole number", "10000033", 3, 8, 8, 1, true, "hit1ratio",
            48.0);
        row("Ganyu Trail of the Qilin", "10000037", 10, 10, 10, 1, true, "ganyutrailqilindmgratio",
            237.6);
        row("Cyno rite on: burst hit", "10000071", 1, 1, 10, 1, true, "hit1ratio", 154.75);
        row("Cyno rite off: normal hit", "10000071", 10, 1, 1, 1, false, "hit1ratio", 97.37);
        row("Cyno rite off: fifth hit stays burst", "10000071", 10, 1, 1, 1, false, "hit5ratio",
            130.84);
        row("Cyno rite on: burst charged", "10000071", 1, 1, 10, 1, true, "chargedatkratio",
            199.75);
        row("Cyno rite off: normal charged", "10000071", 10, 1, 1, 1, false, "chargedatkratio",
            241.91);
        row("Yae stack 3 skill 10", "10000058", 1, 10, 1, 3, true, "yaesesshousakuralvdmgratio",
            170.64);
        row("Yae stack 4 skill 15", "10000058", 1, 15, 1, 4, true, "yaesesshousakuralvdmgratio",
            281.44);
        row("Lyney thorn at normal attack 10", "10000084", 10, 1, 1, 1, true,
            "spiritbreaththorndmgratio", 49.594);
        row("Neuvillette thorn at skill 10", "10000087", 1, 10, 1, 1, true,
            "spiritbreaththorndmgratio", 37.44);
        row("Furina blade at normal attack 10", "10000089", 10, 1, 1, 1, true,
            "surgingbladedmgratio", 18.7);
        row("Navia blade at skill 10", "10000091", 1, 10, 1, 1, true, "surgingbladedmgratio", 64.8);
        row("Clorinde blade at skill 10", "10000098", 1, 10, 1, 1, true, "surgingbladedmgratio",
            77.76);
        row("Wriothesley blade at burst 10", "10000086", 1, 1, 10, 1, true, "surgingbladedmgratio",
            76.32);
        row("Fischl's Oz, typographic apostrophe", "10000031", 1, 10, 1, 1, true,
            "fischlozatkdmgratio", 159.84);
        row("Raiden buff follows the skill", "10000052", 1, 10, 1, 1, true,
            "raidentranscendencebuffratio", 0.3);
    }
    void slotValues() {
        QFETCH(QString, character);
        QFETCH(int, natk);
        QFETCH(int, eskill);
        QFETCH(int, eburst);
        QFETCH(int, stack);
        QFETCH(bool, sacredRite);
        QFETCH(QString, slotName);
        QFETCH(double, expected);
        switches().yaesesshousakuralv = stack;
        switches().cynosacredriteOn = sacredRite;
        choose(character.toUtf8().constData(), natk, eskill, eburst);
        QVERIFY(lastPassStatus().ok);
        VERIFY_EXACT(valueOf(slotName.toStdString()), expected);
    }

    // The Cyno switch and Yae's stack level take effect through the buff controls' notification.
    void specialFormsFollowTheirSwitch() {
        choose("10000071", 10, 1, 10);
        VERIFY_EXACT(valueOf("hit1ratio"), 154.75);
        switches().cynosacredriteOn = false;
        gs().updateBuff();
        VERIFY_EXACT(valueOf("hit1ratio"), 97.37);

        choose("10000058", 1, 15, 1);
        VERIFY_EXACT(valueOf("yaesesshousakuralvdmgratio"), 144.1);  // stack level 1
        switches().yaesesshousakuralv = 4;
        gs().updateBuff();
        VERIFY_EXACT(valueOf("yaesesshousakuralvdmgratio"), 281.44);
    }

    // A slot that the current character's block does not write keeps the last writer's value.
    void staleSlots() {
        choose("10000046", 10, 10, 10);  // Hu Tao
        const double hutaoHit6 = valueOf("hit6ratio");
        const double hutaoCharged = valueOf("chargedatkratio");
        VERIFY_EXACT(hutaoHit6, talentLookup("hutaoTalentMapping", "6hitDMG", 10));
        gs().setCurrentCharacter("10000049");  // Yoimiya
        VERIFY_EXACT(valueOf("hit1ratio"), 63.59);
        VERIFY_EXACT(valueOf("hit6ratio"), hutaoHit6);
        VERIFY_EXACT(valueOf("chargedatkratio"), hutaoCharged);

        const double yoimiyaAim = valueOf("aimshotratio");
        const double yoimiyaChargedAim = valueOf("yoimiyachargedaimshootdmgratio");
        gs().setCurrentCharacter("10000002");  // Kamisato Ayaka
        VERIFY_EXACT(valueOf("aimshotratio"), yoimiyaAim);
        VERIFY_EXACT(valueOf("yoimiyachargedaimshootdmgratio"), yoimiyaChargedAim);
        VERIFY_EXACT(valueOf("chargedatkratio"),
                     talentLookup("ayakaTalentMapping", "ChargedAttackDMG", 10));

        gs().setCurrentCharacter("10000042");  // Keqing
        const double keqingHit4 = valueOf("hit4ratio");
        choose("10000054", 1, 1, 1);  // Sangonomiya Kokomi writes no fourth hit
        VERIFY_EXACT(valueOf("hit4ratio"), keqingHit4);
        VERIFY_EXACT(valueOf("hit1ratio"), 68.38);

        choose("10000096", 10, 10, 10);  // Arlecchino
        const double arlecchinoHit6 = valueOf("hit6ratio");
        choose("10000098", 1, 1, 1);  // Clorinde writes no sixth hit
        VERIFY_EXACT(valueOf("hit6ratio"), arlecchinoHit6);
        VERIFY_EXACT(valueOf("hit1ratio"), 54.06);
        QVERIFY(lastPassStatus().ok);
    }

    // "diy" has no block: every slot that Ganyu's block wrote keeps Ganyu's value, whatever the
    // talent levels do meanwhile.
    void customCharacterWritesNoSlot() {
        choose("10000037", 10, 10, 10);
        std::map<std::string_view, double> ganyu;
        for (std::string_view name : blockSlots("10000037")) ganyu[name] = valueOf(name);
        QCOMPARE(ganyu.size(), std::size_t(16));
        VERIFY_EXACT(ganyu["ganyutrailqilinhpratio"], 216);

        gs().setCurrentCharacter("diy");
        setLevels(1, 15, 3);
        QVERIFY(lastPassStatus().ok);
        for (const auto& [name, value] : ganyu) VERIFY_EXACT(valueOf(name), value);
    }

    // The character values come after the talent step: the Ice Lotus HP of a pass already uses
    // the Trail of the Qilin HP row at that pass's skill level (216 at 10, 285 at 15).
    void characterValuesFollowTheTalentStep() {
        choose("10000037", 10, 8, 10);
        for (int skill : {10, 15}) {
            valueOf("totalhp") = 13780;  // what the HP stage computes stands in its place
            gs().setEskillLv(skill);
            QVERIFY(lastPassStatus().ok);
            const double ratio = skill == 10 ? 216 : 285;
            VERIFY_EXACT(valueOf("ganyutrailqilinhpratio"), ratio);
            VERIFY_EXACT(valueOf("ganyuqilinhp"), valueOf("totalhp") * ratio / 100);
        }
    }

    // A talent level outside 1 to 15 set directly on the build state ends the pass at the first
    // lookup that uses it, records why, and every later pass fails the same way until the level
    // is back in range.
    void levelOutOfRange() {
        choose("10000037", 10, 10, 10);
        const std::uint64_t passes = lastPassStatus().passes;
        const double hit1 = valueOf("hit1ratio");

        // The normal attack level is first used by the talent step itself.
        gs().setNatkLv(16);
        QCOMPARE(lastPassStatus().passes, passes + 1);
        QVERIFY(!lastPassStatus().ok);
        QCOMPARE(qs(lastPassStatus().stage), QString("talent multipliers"));
        QCOMPARE(qs(lastPassStatus().reason),
                 QString("talent table ganyuTalentMapping, row \"1hitDMG\": no level 16"));
        VERIFY_EXACT(valueOf("hit1ratio"), hit1);
        gs().updateBuff();  // the same failure again: logged once
        QVERIFY(!lastPassStatus().ok);
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_.front().contains("no level 16"), qPrintable(errors_.front()));

        gs().setNatkLv(15);
        QVERIFY(lastPassStatus().ok);
        QCOMPARE(qs(lastPassStatus().stage), QString());
        VERIFY_EXACT(valueOf("hit1ratio"), 92.21);

        // The skill level is already used by the early talent values, before everything else:
        // the rows read before the failing one hold their new values, the later ones their old.
        gs().setEburstLv(1);
        valueOf("ittodef2atkratio") = -1;
        valueOf("eulaicetideresdecreaseratio") = -1;
        gs().setEskillLv(16);
        QVERIFY(!lastPassStatus().ok);
        QCOMPARE(qs(lastPassStatus().stage), QString("early talent values"));
        QCOMPARE(
            qs(lastPassStatus().reason),
            QString("talent table ayatoTalentMapping, row \"Namisen DMG Bonus\": no level 16"));
        VERIFY_EXACT(valueOf("ittodef2atkratio"), 57.6);
        VERIFY_EXACT(valueOf("eulaicetideresdecreaseratio"), -1);
        VERIFY_EXACT(valueOf("ganyutrailqilinhpratio"), 216);

        gs().setEskillLv(15);
        QVERIFY(lastPassStatus().ok);
        VERIFY_EXACT(valueOf("ganyutrailqilinhpratio"), 285);
        VERIFY_EXACT(valueOf("ganyucelestialshowerdmgratio"), 70.27);  // burst level 1
    }
};

QTEST_GUILESS_MAIN(TestTalentStep)
#include "test_talent_step.moc"
