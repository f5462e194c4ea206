/*
 * Reads buff records from a JSON list into one process-wide vector, and turns the two buff enums
 * to and from their names. initFromText parses the document, checks each record's shape, builds a
 * Buff and hands it to registerBuff, which drops, with a logged error, a record missing its
 * display's required params or whose id is already pooled. The vector lives in a function-local
 * static reached only through poolStorage, so init, the queries and clearForTest all share it.
 * appendValue and Buff::toString build the text form that appears in those log lines.
 */
#include "calculator/buff.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "utils/json.h"
#include "utils/logging.h"
#include "utils/number_text.h"

namespace {
// Indexed by the enum's underlying value, so the order must follow the BuffSource members:
// memberName reads a position by cast, and buffSourceFromName casts a position back to a member.
constexpr std::array<std::string_view, 6> kSourceNames = {
    "weapon", "artifact", "selfTalent", "selfConstellation", "otherCharacter", "custom"};
// The same order rule as kSourceNames, for BuffDisplay.
constexpr std::array<std::string_view, 2> kDisplayNames = {"none", "staticFilterChip"};
// The params staticFilterChip requires; requiredParams returns a span over this static array, so
// the span stays valid for the whole run.
constexpr std::array<std::string_view, 1> kChipParams = {"message"};

std::vector<Buff>& poolStorage() {
    static std::vector<Buff> pool;
    return pool;
}

// What displayParams returns for a buff whose params were never set; a static, so the returned
// reference stays valid.
const Json& emptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// A JSON value the way the buff's text form shows it: texts without quotes, lists in square
// brackets, maps as {key: value}.
void appendValue(std::string& out, const Json& v) {
    if (v.is_string()) {
        out += v.get_ref<const std::string&>();
    } else if (v.is_boolean()) {
        out += v.get<bool>() ? "true" : "false";
    } else if (v.is_null()) {
        out += "null";
    } else if (v.is_number_float()) {
        // Floats go through numtext::shortest, so 1.5 prints as it reads rather than with padded
        // digits.
        out += numtext::shortest(v.get<double>());
    } else if (v.is_number_unsigned()) {
        out += std::to_string(v.get<std::uint64_t>());
    } else if (v.is_number_integer()) {
        out += numtext::integer(v.get<std::int64_t>());
    } else if (v.is_array()) {
        out += '[';
        // The separator goes before every item but the first: {"a": [1, "x"]} becomes {a: [1, x]}.
        bool first = true;
        for (const Json& item : v) {
            if (!first) out += ", ";
            first = false;
            appendValue(out, item);
        }
        out += ']';
    } else if (v.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : v.items()) {
            if (!first) out += ", ";
            first = false;
            out += key;
            out += ": ";
            appendValue(out, item);
        }
        out += '}';
    }
}

// Returns a reference into the record; a missing key throws runtime_error, whose message reaches
// the log through initFromText's catch.
const Json& requiredMember(const Json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end()) throw std::runtime_error(std::string("missing \"") + key + "\"");
    return *it;
}

// A present value that is not a string throws too: "id": 5 gives "\"id\" is not a string".
std::string requiredText(const Json& record, const char* key) {
    const Json& v = requiredMember(record, key);
    if (!v.is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a string");
    return v.get<std::string>();
}
}  // namespace

// The cast indexes the array directly, so s must be one of the six members.
std::string_view memberName(BuffSource s) {
    return kSourceNames[static_cast<std::size_t>(s)];
}
std::string toString(BuffSource s) {
    return "BuffSource." + std::string(memberName(s));
}
// Linear search; unknown text falls back to custom, so a misspelt source in the list file yields a
// custom buff rather than an error.
BuffSource buffSourceFromName(std::string_view text) {
    for (std::size_t i = 0; i < kSourceNames.size(); ++i)
        if (kSourceNames[i] == text) return static_cast<BuffSource>(i);
    return BuffSource::custom;
}

std::string_view memberName(BuffDisplay d) {
    return kDisplayNames[static_cast<std::size_t>(d)];
}
std::string toString(BuffDisplay d) {
    return "BuffDisplay." + std::string(memberName(d));
}
BuffDisplay buffDisplayFromName(std::string_view text) {
    for (std::size_t i = 0; i < kDisplayNames.size(); ++i)
        if (kDisplayNames[i] == text) return static_cast<BuffDisplay>(i);
    return BuffDisplay::none;
}
// Every display other than staticFilterChip needs no params and gets an empty span.
std::span<const std::string_view> requiredParams(BuffDisplay d) {
    if (d == BuffDisplay::staticFilterChip) return kChipParams;
    return {};
}

const Json& Buff::displayParams() const {
    return params_ ? *params_ : emptyObject();
}
// Copies params into a new const object; copies of this Buff share that object, and a later call
// replaces only this copy's pointer.
void Buff::setDisplayParams(const Json& params) {
    params_ = std::make_shared<const Json>(params);
}

// The bracketed list is the keys the display requires, followed by the params actually held, so an
// "invalid buff" log line shows both side by side.
std::string Buff::toString() const {
    std::string out = id;
    out += ", ";
    out += belongTo;
    out += ", ";
    out += memberName(source);
    out += ", ";
    out += memberName(display);
    out += ", [";
    bool first = true;
    for (std::string_view key : requiredParams(display)) {
        if (!first) out += ", ";
        first = false;
        out += key;
    }
    out += "], ";
    appendValue(out, displayParams());
    out += ", ";
    out += numtext::integer(order);
    return out;
}

// A file that cannot be opened only logs; the pool keeps whatever it already holds.
void BuffPool::init(const QString& baseDir) {
    const QString path = baseDir + QStringLiteral("/assets/bufflist.json");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logger().error("load buffs exception: cannot read " + path.toStdString());
        return;
    }
    const QByteArray bytes = file.readAll();
    initFromText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void BuffPool::initFromText(std::string_view text) {
    try {
        // A syntax error throws here, before any record is registered.
        const Json doc = Json::parse(text.begin(), text.end());
        if (!doc.is_object()) throw std::runtime_error("the buff list is not an object");
        const Json& data = requiredMember(doc, "data");
        if (!data.is_array()) throw std::runtime_error("\"data\" is not a list");
        // The logged count is the list's length, including records that are later rejected.
        logger().debug("loaded buffs: " + numtext::integer(static_cast<std::int64_t>(data.size())));
        for (const Json& record : data) {
            if (!record.is_object()) throw std::runtime_error("a buff record is not an object");
            // Fields are read in this order, so the first missing or mistyped one names the error
            // and stops the whole list.
            Buff buff(requiredText(record, "id"));
            buff.belongTo = requiredText(record, "belongTo");
            buff.source = buffSourceFromName(requiredText(record, "source"));
            buff.display = buffDisplayFromName(requiredText(record, "display"));
            const Json& params = requiredMember(record, "displayParams");
            if (!params.is_object()) throw std::runtime_error("\"displayParams\" is not an object");
            buff.setDisplayParams(params);
            const Json& order = requiredMember(record, "order");
            // 9223372036854775808 is rejected as out of range, while 3 or -2 pass; a float such as
            // 2.5 fails the integer test.
            if (order.is_number_unsigned()) {
                if (order.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
                    throw std::runtime_error("\"order\" is out of range");
            } else if (!order.is_number_integer()) {
                throw std::runtime_error("\"order\" is not an integer");
            }
            buff.order = order.get<std::int64_t>();
            // Rejection inside registerBuff does not throw, so an invalid or duplicate record
            // skips only itself and the loop goes on.
            registerBuff(buff);
        }
    } catch (const std::exception& e) {
        // Start-up goes on without the rest of the list: the saved build is still restored, so
        // the autosave cannot overwrite it with defaults.
        logger().error(std::string("load buffs exception: ") + e.what());
    }
}

// Copies the matching buffs, then sorts: orders 2, 1, 2 come out as 1, 2, 2, with the two 2s in
// the order they entered the pool.
std::vector<Buff> BuffPool::getSelfConstellationBuff(std::string_view characterId) {
    std::vector<Buff> out;
    for (const Buff& b : poolStorage())
        if (b.source == BuffSource::selfConstellation && b.belongTo == characterId)
            out.push_back(b);
    std::stable_sort(out.begin(), out.end(),
                     [](const Buff& a, const Buff& b) { return a.order < b.order; });
    return out;
}

// Checks only that each required key is present, not what its value is.
bool BuffPool::isValid(const Buff& buff) {
    const Json& params = buff.displayParams();
    for (std::string_view key : requiredParams(buff.display))
        if (!params.contains(key)) return false;
    return true;
}

// Validity is checked first, so an invalid duplicate is logged as invalid; a duplicate is judged
// by operator==, which compares id alone, so a second record with the same id but other fields is
// refused.
void BuffPool::registerBuff(const Buff& buff) {
    if (!isValid(buff)) {
        logger().error("invalid buff: " + buff.toString());
        return;
    }
    std::vector<Buff>& pool = poolStorage();
    if (std::find(pool.begin(), pool.end(), buff) != pool.end()) {
        logger().error("already registered buff: " + buff.toString());
        return;
    }
    logger().debug("registered buff: " + buff.toString());
    pool.push_back(buff);
}

const std::vector<Buff>& BuffPool::pool() {
    return poolStorage();
}

// Empties the shared vector that poolStorage owns.
void BuffPool::clearForTest() {
    poolStorage().clear();
}
