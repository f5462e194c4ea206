/*
 * Lists the characters that have talent tables and loads each table from a JSON resource named
 * after the character id, once, on first use of talentTables(). The tables keep the order of
 * kTalentCharacters, and TalentBlocks and talentBlockIndex depend on that order. A file that
 * cannot be read or parsed, or a malformed row, is logged and yields an empty or shorter table
 * instead of an exception. The failure shows up later as a LookupFailure from talentLookup, which
 * also maps a level from 1 to kTalentLevelCount onto the row's values.
 */
#include "engine/talent_tables.h"

#include <cmath>

#include <QFile>
#include <QString>

#include "utils/lookup_failure.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/number_text.h"

// Positions in this array are block indices and table indices, so reordering it changes which
// block and which table each character gets.
const std::array<TalentCharacter, kTalentCharacterCount> kTalentCharacters{{
    {"10000049", "yoimiyaTalentMapping", "Yoimiya"},
    {"10000037", "ganyuTalentMapping", "Ganyu"},
    {"10000002", "ayakaTalentMapping", "Kamisato Ayaka"},
    {"10000052", "raidenTalentMapping", "Raiden Shogun"},
    {"10000046", "hutaoTalentMapping", "Hu Tao"},
    {"10000051", "eulaTalentMapping", "Eula"},
    {"10000057", "ittoTalentMapping", "Arataki Itto"},
    {"10000026", "xiaoTalentMapping", "Xiao"},
    {"10000030", "zhongliTalentMapping", "Zhongli"},
    {"10000058", "yaeTalentMapping", "Yae Miko"},
    {"10000066", "ayatoTalentMapping", "Kamisato Ayato"},
    {"10000023", "xianglingTalentMapping", "Xiangling"},
    {"10000025", "xingqiuTalentMapping", "Xingqiu"},
    {"10000060", "yelanTalentMapping", "Yelan"},
    {"10000033", "tartagliaTalentMapping", "Tartaglia"},
    {"10000054", "kokomiTalentMapping", "Sangonomiya Kokomi"},
    {"10000069", "tighnariTalentMapping", "Tighnari"},
    {"10000070", "nilouTalentMapping", "Nilou"},
    {"10000071", "cynoTalentMapping", "Cyno"},
    {"10000073", "nahidaTalentMapping", "Nahida"},
    {"10000042", "keqingTalentMapping", "Keqing"},
    {"10000031", "fischlTalentMapping", "Fischl"},
    {"10000075", "wandererTalentMapping", "The Wanderer"},
    {"10000078", "alhaithamTalentMapping", "Alhaitham"},
    {"10000079", "dehyaTalentMapping", "Dehya"},
    {"10000034", "noelleTalentMapping", "Noelle"},
    {"10000003", "jeanTalentMapping", "Jean"},
    {"10000082", "baizhuTalentMapping", "Baizhu"},
    {"10000084", "lyneyTalentMapping", "Lyney"},
    {"10000087", "neuvilletteTalentMapping", "Neuvillette"},
    {"10000086", "wriothesleyTalentMapping", "Wriothesley"},
    {"10000089", "furinaTalentMapping", "Furina"},
    {"10000091", "naviaTalentMapping", "Navia"},
    {"10000094", "chioriTalentMapping", "Chiori"},
    {"10000096", "arlecchinoTalentMapping", "Arlecchino"},
    {"10000098", "clorindeTalentMapping", "Clorinde"},
}};

// Returns the position in kTalentCharacters, or kNoTalentBlock when the id is not listed.
int talentBlockIndex(std::string_view characterId) {
    for (std::size_t i = 0; i < kTalentCharacters.size(); ++i)
        if (kTalentCharacters[i].id == characterId) return static_cast<int>(i);
    return kNoTalentBlock;
}

const TalentRow* TalentTable::findRow(std::string_view rowName) const {
    // Returns the first row with a matching name.
    for (const TalentRow& row : rows)
        if (row.name == rowName) return &row;
    return nullptr;
}

namespace {

TalentTable loadTable(const TalentCharacter& character) {
    TalentTable table;
    table.characterId = std::string(character.id);
    table.name = std::string(character.table);
    // For example, id 10000049 gives ":/engine/data/talents/10000049.json".
    const QString path = QStringLiteral(":/engine/data/talents/") +
                         QString::fromUtf8(character.id.data(), qsizetype(character.id.size())) +
                         QStringLiteral(".json");
    QFile file(path);
    // The table keeps its name but has no rows, so every lookup in it fails as a missing row.
    if (!file.open(QIODevice::ReadOnly)) {
        logger().error("talent table " + table.name + ": cannot read " + path.toStdString());
        return table;
    }
    const QByteArray bytes = file.readAll();
    Json doc;
    try {
        doc = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const Json::exception& e) {
        logger().error("talent table " + table.name + ": " + e.what());
        return table;
    }
    // Requires a top-level object with a "rows" object. Each member name becomes a row name.
    const Json* rows = doc.is_object() && doc.contains("rows") ? &doc["rows"] : nullptr;
    if (!rows || !rows->is_object()) {
        logger().error("talent table " + table.name + ": no rows");
        return table;
    }
    for (const auto& [name, values] : rows->items()) {
        TalentRow row;
        row.name = name;
        // A row needs exactly kTalentLevelCount values. A row that fails is skipped on its own,
        // and the remaining rows are kept.
        bool ok = values.is_array() && values.size() == kTalentLevelCount;
        for (std::size_t i = 0; ok && i < values.size(); ++i) {
            ok = values[i].is_number();
            if (ok) row.values[i] = values[i].get<double>();  // 48 -> 48.0
            // Rejects NaN and infinities, so every stored value is finite.
            ok = ok && std::isfinite(row.values[i]);
        }
        if (!ok) {
            logger().error("talent table " + table.name + ": row \"" + name +
                           "\" is not 15 numbers; left out");
            continue;
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::vector<TalentTable> loadTables() {
    std::vector<TalentTable> tables;
    tables.reserve(kTalentCharacters.size());
    for (const TalentCharacter& character : kTalentCharacters)
        tables.push_back(loadTable(character));
    return tables;
}

}  // namespace

const std::vector<TalentTable>& talentTables() {
    // Function-local static: loaded on the first call only, with initialisation the language makes
    // thread-safe, and kept for the rest of the program.
    static const std::vector<TalentTable> tables = loadTables();
    return tables;
}

// Linear search by table name, such as "ganyuTalentMapping". Returns nullptr when no table has
// that name.
const TalentTable* findTalentTable(std::string_view tableName) {
    for (const TalentTable& table : talentTables())
        if (table.name == tableName) return &table;
    return nullptr;
}

double talentLookup(const TalentTable& table, const TalentRow* row, std::string_view rowName,
                    int level) {
    // A missing row is reported before the level is checked. rowName is used only for the message.
    if (!row)
        throw LookupFailure("talent table " + table.name + " has no row \"" + std::string(rowName) +
                            "\"");
    if (level < 1 || level > kTalentLevelCount)
        throw LookupFailure("talent table " + table.name + ", row \"" + row->name +
                            "\": no level " + numtext::integer(level));
    // Level 1 reads values[0], and kTalentLevelCount reads the last value.
    return row->values[static_cast<std::size_t>(level - 1)];
}

double talentLookup(const TalentTable& table, std::string_view rowName, int level) {
    // Searches the row by name on every call, unlike the pre-resolved pointers used by
    // TalentBlocks.
    return talentLookup(table, table.findRow(rowName), rowName, level);
}

double talentLookup(std::string_view tableName, std::string_view rowName, int level) {
    const TalentTable* table = findTalentTable(tableName);
    // An unknown table throws before any row is searched.
    if (!table) throw LookupFailure("no talent table \"" + std::string(tableName) + "\"");
    return talentLookup(*table, rowName, level);
}

double hutaoParamitaAtkIncrease(int skillLevel) {
    // The table and row are resolved on the first call only. If the row is absent, every call
    // throws LookupFailure.
    static const TalentTable& table = *findTalentTable("hutaoTalentMapping");
    static const TalentRow* row = table.findRow("paramita atk increase");
    return talentLookup(table, row, "paramita atk increase", skillLevel);
}
