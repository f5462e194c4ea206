/*
 * Loads the enemy table from a compiled-in JSON resource once, and on each pass computes the
 * chosen enemy's eight resistances after the shred switches. loadEnemies maps each row's eight
 * named columns into EnemyRow::res in Col order. enemyMapping keeps that result in a
 * function-local static, and findEnemy indexes it by key. calResistance reads switches() and
 * results(), subtracts each element's shreds and writes every value to GlobalState.
 */
#include "calculator/enemy_resistance.h"

#include <QFile>
#include <stdexcept>

#include "calculator/global_state.h"
#include "utils/json.h"
#include "variables/party_tables.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace {
// Column order of EnemyRow::res.
enum Col { kPhysical, kPyro, kHydro, kDendro, kElectro, kAnemo, kCryo, kGeo };
// Must follow Col, because loadEnemies stores column c from word c and calResistance reads res by
// Col.
constexpr std::array<const char*, 8> kColumnWords = {"physical", "pyro",  "hydro", "dendro",
                                                     "electro",  "anemo", "cryo",  "geo"};

// A missing key or a wrong type throws from at or get; the static in enemyMapping is then left
// uninitialised, so the next call reads the file again.
std::vector<EnemyRow> loadEnemies() {
    QFile file(QStringLiteral(":/calculator/data/enemies.json"));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("enemy table missing");
    const QByteArray bytes = file.readAll();
    const Json doc = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    std::vector<EnemyRow> rows;
    for (const Json& r : doc.at("rows")) {
        EnemyRow row;
        row.key = r.at("key").get<std::int64_t>();
        row.name = r.at("name").get<std::string>();
        for (std::size_t c = 0; c < kColumnWords.size(); ++c)
            row.res[c] = r.at(kColumnWords[c]).get<std::int64_t>();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Maps ElementType to a Col index; diy has no column and gets -1, which resistance turns into 0.
int column(ElementType e) {
    switch (e) {
        case ElementType::physical:
            return kPhysical;
        case ElementType::fire:
            return kPyro;
        case ElementType::water:
            return kHydro;
        case ElementType::grass:
            return kDendro;
        case ElementType::electric:
            return kElectro;
        case ElementType::wind:
            return kAnemo;
        case ElementType::ice:
            return kCryo;
        case ElementType::rock:
            return kGeo;
        case ElementType::diy:
            break;
    }
    return -1;
}
}  // namespace

std::int64_t EnemyRow::resistance(ElementType e) const {
    const int c = column(e);
    return c < 0 ? 0 : res[static_cast<std::size_t>(c)];
}

const std::vector<EnemyRow>& enemyMapping() {
    static const std::vector<EnemyRow> rows = loadEnemies();
    return rows;
}

// Checking row.key means a table whose keys drift from their positions gives nullptr rather than
// the wrong row: key 0 or 187 gives nullptr, key 5 gives rows[4] only if its key is 5.
const EnemyRow* findEnemy(std::int64_t key) {
    const std::vector<EnemyRow>& rows = enemyMapping();
    // Keys are 1..N in order, so the key is the position.
    if (key < 1 || key > static_cast<std::int64_t>(rows.size())) return nullptr;
    const EnemyRow& row = rows[static_cast<std::size_t>(key - 1)];
    return row.key == key ? &row : nullptr;
}

void calResistance() {
    GlobalState& gs = GlobalState::instance();
    const Switches& s = switches();
    const EnemyRow* row = findEnemy(gs.enemyType());
    if (!row) row = &enemyMapping().front();

    const bool isXiangling = s.currentcharacter == "10000023";
    const bool isLyney = s.currentcharacter == "10000084";
    const bool isXingqiu = s.currentcharacter == "10000025";
    const bool isNilou = s.currentcharacter == "10000070";
    const bool isNavia = s.currentcharacter == "10000091";

    // Shreds are percentage points subtracted from the row's RES with no floor, so a result can go
    // negative: pyro RES 10 with Viridescent on gives 10 - 40 = -30.
    const std::int64_t zhongli = s.zhonglieOn ? 20 : 0;
    const std::int64_t manual = s.manualresdebuffOn ? s.manualresdebuff : 0;
    const std::int64_t viridescent = s.vsetOn ? 40 : 0;
    // Truncated toward zero: 25.9 takes 25 off.
    const std::int64_t eula =
        s.eulagrimheart1On ? static_cast<std::int64_t>(results().eulaicetideresdecreaseratio) : 0;
    // The table is consulted only while the burst switch is on.
    const std::int64_t shenhe = s.shenheqOn ? shenheqlvtoratio.orZero(s.shenheqlv) : 0;
    const std::int64_t nilou = isNilou && s.nilouc2On ? 35 : 0;

    // Each element takes its own set of shreds. With physical RES 10, eula 25, zhongli 20 and
    // superconduct on: 10 - 25 - 20 - 0 - 40 = -75.
    std::int64_t physical = row->res[kPhysical] - eula - zhongli - manual;
    if (s.superconductOn) physical -= 40;
    physical -= shenhe;

    std::int64_t pyro = row->res[kPyro] - zhongli - viridescent;
    if (isXiangling && s.xianglingc1On) pyro -= 15;
    if (isLyney && s.lyneyenemiespyroresOn) pyro -= 20;
    pyro -= manual;

    std::int64_t hydro = row->res[kHydro] - zhongli - viridescent;
    if (isXingqiu && s.xingqiuc2On) hydro -= 15;
    hydro -= nilou + manual;

    std::int64_t dendro = row->res[kDendro] - zhongli;
    if (s.deepwood4On) dendro -= 30;
    dendro -= nilou + manual;

    const std::int64_t electro = row->res[kElectro] - zhongli - viridescent - manual;

    std::int64_t anemo = row->res[kAnemo] - zhongli;
    if (s.faruzanqOn) anemo -= 30;
    if (s.jeanenemiesanemoresOn) anemo -= 40;
    anemo -= manual;

    std::int64_t cryo = row->res[kCryo];
    // This cut depends on the active data-driven buff set, not on a switch variable.
    if (gs.hasBuffById("40001")) cryo -= 15;
    cryo -= eula + viridescent + zhongli + manual + shenhe;

    std::int64_t geo = row->res[kGeo] - zhongli - manual;
    if (s.geo2On) geo -= 20;
    if (isNavia && s.naviageoresOn) geo -= 20;

    // setEnemyResistance stores without notifying, so these eight writes cannot start another
    // pass.
    gs.setEnemyResistance(ElementType::physical, physical);
    gs.setEnemyResistance(ElementType::fire, pyro);
    gs.setEnemyResistance(ElementType::water, hydro);
    gs.setEnemyResistance(ElementType::grass, dendro);
    gs.setEnemyResistance(ElementType::electric, electro);
    gs.setEnemyResistance(ElementType::wind, anemo);
    gs.setEnemyResistance(ElementType::ice, cryo);
    gs.setEnemyResistance(ElementType::rock, geo);
}
