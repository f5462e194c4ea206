// Number text, description templates, the logger line with its secret filter and the outside-JSON
// parser.
#include <QCryptographicHash>
#include <QLocale>
#include <QtTest>
#include <vector>

#include "support/thread_clock.h"
#include "utils/description.h"
#include "utils/json.h"
#include "utils/log_secrets.h"
#include "utils/logging.h"
#include "utils/number_text.h"

namespace {
// 256 hexadecimal digits without repeats, like an installation's token.
QByteArray testToken(char firstSeed = 'a') {
    QByteArray t;
    // Four seeds, each hashed to 32 bytes and written as 64 hexadecimal digits, give 4 × 64 = 256
    // characters; another firstSeed, as 'p' further down, hashes other bytes and so gives another
    // token.
    for (char seed = firstSeed; seed < firstSeed + 4; ++seed)
        t += QCryptographicHash::hash(QByteArray(1, seed), QCryptographicHash::Sha256).toHex();
    return t;
}

// The log's secret for one test, none again after it.
struct SecretsInUse {
    // Sets the logger's secret on construction and empties it on destruction, so a QCOMPARE that
    // fails and returns early still leaves the next test without a secret.
    explicit SecretsInUse(const QByteArray& token) { logSecrets().set(token.toStdString()); }
    ~SecretsInUse() { logSecrets().set({}); }
};

// Base64 as MIME writes it, lines of 76 characters, with the line breaks written out as a JSON
// text or a log line holds them.
QByteArray wrappedAt76(const QByteArray& encoded) {
    QByteArray out;
    // For 100 encoded characters this gives the first 76, then the four characters backslash, r,
    // backslash, n, then the last 24; the first chunk gets no break in front since at is 0.
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        out += (at ? "\\r\\n" : "") + encoded.mid(at, 76);
    return out;
}
}  // namespace

// Each private slot is one test; a slot named X_data fills the table of rows that slot X then
// reads with QFETCH, once per row.
class TestText : public QObject {
    Q_OBJECT
private slots:
    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");  // -1: shortest round-trip form
        QTest::addColumn<QString>("expected");
        // A decimals of -1 asks for the shortest text that reads back to the same double, and a
        // whole value still gets ".0".
        QTest::newRow("whole keeps .0") << 20.0 << -1 << "20.0";
        QTest::newRow("round trip") << 1.7999999999999998 << -1 << "1.7999999999999998";
        QTest::newRow("shortest 0.1") << 0.1 << -1 << "0.1";
        QTest::newRow("negative whole") << -4.0 << -1 << "-4.0";
        QTest::newRow("large") << 1e21 << -1 << "1e+21";
        // With fixed decimals an exact tie rounds away from zero (0.25 to "0.3", -2.5 to "-3");
        // 0.35 and 1.005 round down because the doubles nearest them lie just below the tie.
        QTest::newRow("tie 0.25") << 0.25 << 1 << "0.3";
        QTest::newRow("tie 7.25") << 7.25 << 1 << "7.3";
        QTest::newRow("below tie 0.35") << 0.35 << 1 << "0.3";
        QTest::newRow("tie 2.5 F0") << 2.5 << 0 << "3";
        QTest::newRow("tie 0.125 F2") << 0.125 << 2 << "0.13";
        QTest::newRow("negative tie") << -2.5 << 0 << "-3";
        QTest::newRow("carry 9.96") << 9.96 << 1 << "10.0";
        QTest::newRow("carry 99.5") << 99.5 << 0 << "100";
        QTest::newRow("padding") << 1.5 << 2 << "1.50";
        // -0.04 to one decimal rounds to zero and is written without a minus sign.
        QTest::newRow("negative rounds to zero") << -0.04 << 1 << "0.0";
        QTest::newRow("1.005 is below") << 1.005 << 2 << "1.00";
        QTest::newRow("big") << 123456789.125 << 2 << "123456789.13";
    }
    void numberText() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        // The sign of decimals chooses between the two functions.
        const std::string got = decimals < 0 ? numtext::shortest(value) : numtext::fixed(value, decimals);
        QCOMPARE(QString::fromStdString(got), expected);
    }
    void integerText() {
        QCOMPARE(numtext::integer(20), std::string("20"));
        // 9007199254740993 is 2^53 + 1, which no double holds, so the exact text shows integer
        // never passes its value through a double.
        QCOMPARE(numtext::integer(-9007199254740993LL), std::string("-9007199254740993"));
    }
    // Decimal text reads in the C locale whatever the user's is.
    void decimalText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "12.5" << true << 12.5;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("exponent") << "1.5e3" << true << 1500.0;
        // Values past the range of a double still parse: overflow gives an infinity of the right
        // sign and underflow gives 0.0.
        QTest::newRow("too large") << "1e400" << true << qInf();
        QTest::newRow("too large, negative") << "-12.5e999" << true << -qInf();
        QTest::newRow("too large by its digits")
            << ("1" + QString(400, '0') + ".5") << true << qInf();
        QTest::newRow("too small") << "1e-400" << true << 0.0;
        // 400 zeros after the point put the 7 at 10^-401; the exponent 50 lifts it only to 7 ×
        // 10^-351, still below the smallest double, so it reads as 0.0.
        QTest::newRow("too small by its zeros")
            << ("0." + QString(400, '0') + "7e+50") << true << 0.0;
        // The whole text must be the number: a comma, a leading blank, an empty text or a trailing
        // letter each give no value.
        QTest::newRow("comma is no point") << "12,5" << false << 0.0;
        QTest::newRow("blank around") << " 12.5" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("trailing text") << "12.5x" << false << 0.0;
    }
    void decimalText() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const std::optional<double> v = numtext::parseDecimal(text.toStdString());
        QCOMPARE(v.has_value(), ok);
        // The value is compared only when parsing succeeded, since an empty optional has none.
        if (ok) QCOMPARE(*v, value);
    }

    void parseDesc_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<double>>("params");
        QTest::addColumn<QString>("expected");
        QTest::newRow("F1P") << "{param1:F1P}" << QList<double>{0.4569} << "45.7%";
        QTest::newRow("F2") << "{param2:F2}" << QList<double>{0, 1.5} << "1.50";
        QTest::newRow("P") << "{param1:P}" << QList<double>{0.5} << "50%";
        QTest::newRow("I") << "{param1:I}" << QList<double>{3.6} << "4";
        QTest::newRow("F1PI") << "{param1:F1PI}" << QList<double>{3.6} << "3.6";
        QTest::newRow("tie F0") << "{param1:F0}" << QList<double>{2.5} << "3";
        QTest::newRow("tie F2") << "{param1:F2}" << QList<double>{0.125} << "0.13";
        // A placeholder without a colon, with a lower-case flag or with F and no digits is not
        // recognised and stays word for word.
        QTest::newRow("no colon") << "{param1}" << QList<double>{1} << "{param1}";
        QTest::newRow("lower-case flag") << "{param1:f1}" << QList<double>{1} << "{param1:f1}";
        QTest::newRow("F without digits") << "{param1:FP}" << QList<double>{1} << "{param1:FP}";
        QTest::newRow("label line") << "1-Hit DMG|{param1:F1P}" << QList<double>{0.4569}
                                    << "1-Hit DMG|45.7%";
        QTest::newRow("twice") << "{param1:F1}+{param1:F1}" << QList<double>{1.25} << "1.3+1.3";
        QTest::newRow("two params") << "{param1:F1P}/{param2:I}" << QList<double>{0.1, 7.0}
                                    << "10.0%/7";
        QTest::newRow("no placeholder") << "plain text" << QList<double>{} << "plain text";
        // By default a placeholder whose index no parameter fills stays as written, even one whose
        // index does not fit in an integer, while its neighbours are still filled.
        QTest::newRow("index 0 kept") << "a{param0:F1}b" << QList<double>{1} << "a{param0:F1}b";
        QTest::newRow("index past list kept") << "{param3:F1} {param1:F1}" << QList<double>{1}
                                              << "{param3:F1} 1.0";
        QTest::newRow("huge index kept") << "{param99999999999999999999999:F1}"
                                         << QList<double>{1}
                                         << "{param99999999999999999999999:F1}";
        // Text outside ASCII around a placeholder passes through byte for byte.
        QTest::newRow("cjk text") << "一段伤害|{param1:F1P}" << QList<double>{0.4569}
                                  << "一段伤害|45.7%";
    }
    void parseDesc() {
        QFETCH(QString, text);
        QFETCH(QList<double>, params);
        QFETCH(QString, expected);
        std::vector<double> p(params.begin(), params.end());
        // The leading :: reaches the free function, which the slot of the same name would
        // otherwise hide.
        QCOMPARE(QString::fromStdString(::parseDesc(text.toStdString(), p)), expected);
    }

    // Texts shown to a player: a placeholder that no parameter fills gives empty text.
    void parseDescBlanksWhatNoParameterFills_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Only the one parameter 0.4454 is given, so param1 fills as "44.5%" and param2 or param0
        // becomes empty, while "{param1}", not a placeholder, is kept.
        QTest::newRow("past the list") << "Hit|{param3:F1P}"
                                       << "Hit|";
        QTest::newRow("index 0") << "a{param0:F1}b"
                                 << "ab";
        QTest::newRow("filled beside") << "{param1:F1P}/{param2:P}"
                                       << "44.5%/";
        QTest::newRow("not a placeholder stays") << "{param1}"
                                                 << "{param1}";
    }
    void parseDescBlanksWhatNoParameterFills() {
        QFETCH(QString, text);
        const std::vector<double> params{0.4454};
        // QTEST fetches the "expected" column itself and compares it with the result.
        QTEST(QString::fromStdString(
                  ::parseDesc(text.toStdString(), params, MissingParameter::blank)),
              "expected");
    }

    void languageCode() {
        // With no locale the code falls back to "en"; with one, only the language part is
        // returned, so Chinese in China gives "zh".
        QCOMPARE(getLanguageCode(nullptr), std::string("en"));
        const QLocale zh(QLocale::Chinese, QLocale::China), ja(QLocale::Japanese), en(QLocale::English);
        QCOMPARE(getLanguageCode(&zh), std::string("zh"));
        QCOMPARE(getLanguageCode(&ja), std::string("ja"));
        QCOMPARE(getLanguageCode(&en), std::string("en"));
    }

    void loggerLines() {
        Logger log;
        std::vector<std::string> lines;
        // The sink collects each finished line instead of writing it anywhere, and the fixed clock
        // makes every line's time stamp known in advance.
        log.setSink([&](std::string_view l) { lines.emplace_back(l); });
        log.setClock([] { return QDateTime(QDate(2024, 1, 5), QTime(8, 4, 3)); });
        log.info("loaded character: 10000037");
        // A fresh Logger drops debug messages, so five calls give four lines.
        log.debug("never written");
        log.error(42);
        log.info(std::runtime_error("boom"));
        log.info("two\nlines");
        QCOMPARE(lines.size(), std::size_t(4));
        // A line is the time stamp, a tab, the level in brackets, a tab and the message; a number
        // is written as its digits and an exception as its what() text.
        QCOMPARE(lines[0], std::string("2024-01-05 08:04:03\t[INFO]\tloaded character: 10000037"));
        QCOMPARE(lines[1], std::string("2024-01-05 08:04:03\t[ERROR]\t42"));
        QCOMPARE(lines[2], std::string("2024-01-05 08:04:03\t[INFO]\tboom"));
        // One message is one line: its line break is written as an escape.
        QCOMPARE(lines[3], std::string("2024-01-05 08:04:03\t[INFO]\ttwo\\nlines"));
    }
    // Text from outside reaches a log line without anything that breaks the line or drives a
    // terminal; readable text, also outside ASCII, stays as it is.
    void logTextIsEscaped_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("logged");
        QTest::newRow("plain") << QByteArray("Failed to get 404")
                               << QByteArray("Failed to get 404");
        QTest::newRow("line breaks and tab")
            << QByteArray("a\r\nb\tc") << QByteArray("a\\r\\nb\\tc");
        // Control bytes become \x with two lower-case hexadecimal digits, while CR, LF and tab get
        // their short escapes.
        QTest::newRow("terminal escape")
            << QByteArray("\x1b]0;owned\x07\x1b[2J") << QByteArray("\\x1b]0;owned\\x07\\x1b[2J");
        // The literal is split after \x9b because a hex escape would swallow the following digits
        // 3 and 1; the C1 control U+009B, two bytes in UTF-8, is escaped byte by byte.
        QTest::newRow("C1 control in UTF-8") << QByteArray(
                                                    "x\xc2\x9b"
                                                    "31m")
                                             << QByteArray("x\\xc2\\x9b31m");
        // Bytes that do not form valid UTF-8, including a sequence cut short, are escaped one by
        // one; valid characters outside ASCII stay as they are.
        QTest::newRow("not UTF-8") << QByteArray("\xff\xfe{") << QByteArray("\\xff\\xfe{");
        QTest::newRow("cut sequence") << QByteArray("\xe7\x94") << QByteArray("\\xe7\\x94");
        QTest::newRow("Chinese and Japanese")
            << QByteArray("冰元素 スター") << QByteArray("冰元素 スター");
        // The length 4 keeps the NUL byte, where a C string would stop at three; the literal
        // splits before "b" for the same reason as above, since b is a hex digit.
        QTest::newRow("delete and NUL") << QByteArray(
                                               "a\x7f\x00"
                                               "b",
                                               4)
                                        << QByteArray("a\\x7f\\x00b");
    }
    void logTextIsEscaped() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, logged);
        QCOMPARE(QByteArray::fromStdString(escapeLogText(text.toStdString())), logged);
    }
    void outsideTextIsCutForTheLog() {
        // A text longer than the limit keeps its first bytes and ends with "..." and its full
        // length in bytes.
        QCOMPARE(clipForLog("short", 8), std::string("short"));
        QCOMPARE(clipForLog("0123456789", 4), std::string("0123... (10 bytes in all)"));
        // The cut never splits a character: "冰" is three bytes.
        QCOMPARE(clipForLog("a冰冰", 3), std::string("a... (7 bytes in all)"));
        // Without a limit argument, kLoggedOutsideTextLimit applies; 5 MiB of text shrinks to that
        // limit plus the short suffix.
        QVERIFY(clipForLog(std::string(5 * 1024 * 1024, 'x')).size() <
                kLoggedOutsideTextLimit + 40);
    }
    // The installation's token never reaches a log line, in whatever form an echo gives it: it
    // is cut out wherever it stands, and a base64 run that holds it goes whole.
    void secretsNeverReachTheLog_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("logged");  // the message part of the line
        const QByteArray t = testToken();
        QByteArray percent, unicode;
        for (char c : t) {
            percent += '%' + QByteArray(1, c).toHex().toUpper();
            unicode += "\\u00" + QByteArray(1, c).toHex();
        }
        QTest::newRow("an echoed header") << "{\"authorization\":\"Bearer " + t + "\"}"
                                          << QByteArray("{\"authorization\":\"Bearer [secret]\"}");
        QTest::newRow("twice, in upper case") << t + " and " + t.toUpper()
                                              << QByteArray("[secret] and [secret]");
        QTest::newRow("percent-encoded") << "?auth=Bearer%20" + percent + "&x=1"
                                         << QByteArray("?auth=Bearer%20[secret]&x=1");
        QTest::newRow("JSON-escaped") << "\"" + unicode + "\"" << QByteArray("\"[secret]\"");
        // The token folded with a real CR LF and a space still goes whole, and the later real line
        // break is escaped as "\n".
        QTest::newRow("folded over lines") << t.left(100) + "\r\n " + t.mid(100) + "\nend"
                                           << QByteArray("[secret]\\nend");
        QTest::newRow("line breaks written out")
            << t.left(64) + "\\n" + t.mid(64, 64) + "\\r\\n\\t" + t.mid(128) << QByteArray("[secret]");
        // A piece of 40 characters from the token's middle is still found and cut out.
        QTest::newRow("a header cut to 40 characters") << "encoded (" + t.mid(37, 40) + ")"
                                                       << QByteArray("encoded ([secret])");
        // A hexadecimal run that is no part of the token stays.
        QTest::newRow("other hexadecimal digits")
            << QByteArray("id 9f86d081884c7d659a2feaa0c55ad015")
            << QByteArray("id 9f86d081884c7d659a2feaa0c55ad015");
        // Base64, as Basic authentication and proxies write a header: the token at each of the
        // three byte alignments ("Bearer " puts it at the second), both alphabets, with and
        // without padding, wrapped over lines, cut short.
        const QByteArray bearer = "Bearer " + t;
        // URL-safe base64 uses - and _ in place of + and /, and leaves out the trailing '='.
        const auto urlSafe = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
        QTest::newRow("base64 of the header") << "Authorization: Basic " + bearer.toBase64()
                                              << QByteArray("Authorization: Basic [secret]");
        QTest::newRow("base64 of the token alone") << "{\"echo\":\"" + t.toBase64() + "\"}"
                                                   << QByteArray("{\"echo\":\"[secret]\"}");
        QTest::newRow("base64, third alignment") << "x=" + ("u:" + t).toBase64() + ";"
                                                 << QByteArray("x=[secret];");
        QTest::newRow("base64 of the token in upper case")
            << "(" + ("Bearer " + t.toUpper()).toBase64() + ")" << QByteArray("([secret])");
        QTest::newRow("URL-safe base64 without padding")
            << "?auth=" + bearer.toBase64(urlSafe) + "&x=1" << QByteArray("?auth=[secret]&x=1");
        QTest::newRow("URL-safe base64, second alignment")
            << "k " + ("a" + t).toBase64(urlSafe) << QByteArray("k [secret]");
        QTest::newRow("base64 wrapped at 76, line breaks written out")
            << "Basic " + wrappedAt76(bearer.toBase64()) + "\\r\\nnext"
            << QByteArray("Basic [secret]\\r\\nnext");
        QByteArray wrapped = bearer.toBase64();
        // The step is 78, not 76, because each inserted CR LF adds two bytes; every break then
        // follows 76 base64 characters.
        for (qsizetype at = 76; at < wrapped.size(); at += 78) wrapped.insert(at, "\r\n");
        QTest::newRow("base64 wrapped at 76") << "Basic " + wrapped + "\r\nnext"
                                             << QByteArray("Basic [secret]\\r\\nnext");
        QTest::newRow("base64 cut to 40 characters")
            << "encoded (" + bearer.toBase64().mid(37, 40) + ")" << QByteArray("encoded ([secret])");
        // "Bearer " plus 256 characters is 263 bytes, 351 URL-safe characters without padding; the
        // 16 taken from position 101 lie wholly in the token's part.
        QTest::newRow("base64 cut to 16 characters, URL-safe")
            << "<" + bearer.toBase64(urlSafe).mid(101, 16) + ">" << QByteArray("<[secret]>");
        const QByteArray other = ("Bearer " + testToken('p')).toBase64();
        // Base64 of a different token passes unchanged: the filter matches the token in use, not
        // base64 as such.
        QTest::newRow("base64 of another token") << "Basic " + other << "Basic " + other;
        QTest::newRow("no secret") << QByteArray("Failed to post 401")
                                   << QByteArray("Failed to post 401");
    }
    void secretsNeverReachTheLog() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, logged);
        // The secret holds for this row only and is emptied when the slot returns.
        const SecretsInUse secrets(testToken());
        Logger log;
        std::vector<std::string> lines;
        log.setSink([&](std::string_view l) { lines.emplace_back(l); });
        log.info(text.toStdString());
        QCOMPARE(lines.size(), std::size_t(1));
        // The message starts after the last tab; escaping turns any tab inside the message into
        // "\t", so the last real tab is always the separator.
        QCOMPARE(QByteArray::fromStdString(lines[0].substr(lines[0].rfind('\t') + 1)),
                 logged);
    }
    // A cut of a long outside text never leaves a piece of a secret too short to be known.
    void cutOfOutsideTextSparesNoPieceOfASecret() {
        const SecretsInUse secrets(testToken());
        const std::string token = testToken().toStdString();
        const std::string text = std::string(90, 'x') + token + std::string(300, 'y');
        const std::string cut = clipForLog(text, 100);
        QCOMPARE(cut, std::string(90, 'x') + "... (646 bytes in all)");
        const std::string encoded = ("Bearer " + testToken()).toBase64().toStdString();
        // 263 bytes encode to 352 base64 characters with one '=', so the text is 90 + 1 + 352 +
        // 300 = 743 bytes; the cut keeps only the 91 bytes up to the space, none of the encoded
        // run.
        const std::string basic = std::string(90, '.') + " " + encoded + std::string(300, '.');
        QCOMPARE(clipForLog(basic, 100), std::string(90, '.') + " ... (743 bytes in all)");
    }

    // The access code is cut out of a pasted text where it stands as a word of its own, in any
    // case and whatever surrounds it; inside a longer word its letters stay.
    void accessCodeIsCutOutOfAPastedText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("logged");
        // Matching ignores case and needs a non-word character or the text's edge on both sides;
        // letters or digits next to the code keep it, as in "vermillion" or "ion2".
        QTest::newRow("alone") << QByteArray("ion") << QByteArray("[secret]");
        QTest::newRow("between blanks and line breaks")
            << QByteArray(" \tion\r\n") << QByteArray(" \t[secret]\r\n");
        QTest::newRow("in a sentence, upper case")
            << QByteArray("my code is ION, thanks") << QByteArray("my code is [secret], thanks");
        QTest::newRow("as a JSON text") << QByteArray(R"({"code":"ion"})")
                                        << QByteArray(R"({"code":"[secret]"})");
        QTest::newRow("inside words") << QByteArray(R"({"Constellation":1,"set":"vermillion"})")
                                      << QByteArray(R"({"Constellation":1,"set":"vermillion"})");
        QTest::newRow("beside a digit") << QByteArray("ion2 2ion") << QByteArray("ion2 2ion");
    }
    void accessCodeIsCutOutOfAPastedText() {
        QFETCH(QByteArray, text);
        QTEST(QByteArray::fromStdString(withoutAccessCode(text.toStdString(), "ion")), "logged");
        // An empty access code leaves every text unchanged.
        QCOMPARE(withoutAccessCode(text.toStdString(), ""), text.toStdString());
    }

    void loggerYearNotPadded() {
        CustomLogPrinter p;
        // The year 987 is written with three digits, not padded to four.
        LogEvent e{LogLevel::debug, "x", QDateTime(QDate(987, 12, 31), QTime(23, 59, 9))};
        QCOMPARE(p.log(e), std::string("987-12-31 23:59:09\t[DEBUG]\tx"));
        DevelopmentFilter f;
        // DevelopmentFilter drops debug events and lets info events through.
        QVERIFY(!f.shouldLog(e));
        e.level = LogLevel::info;
        QVERIFY(f.shouldLog(e));
    }
    void loggerSinkFailureStaysInside() {
        Logger log;
        log.setSink([](std::string_view) { throw std::runtime_error("disk gone"); });
        // The throwing sink's exception is caught inside the logger; if it escaped, QtTest would
        // report this slot as failed.
        log.info("still returns");  // must not throw
    }

    void jsonRoundTrip() {
        const std::string text = R"({"b":1,"a":90.0})";
        const JsonParseResult r = parseOutsideJson(text);
        QVERIFY(r.ok());
        // dump keeps the keys in written order (b before a) and keeps 90.0 a real, written with
        // ".0"; with a repeated key the last value wins.
        QCOMPARE(r.value.dump(), text);
        QCOMPARE(Json::parse("[100.0]").dump(), std::string("[100.0]"));
        QCOMPARE(Json::parse(R"({"a":1,"a":2})").dump(), std::string(R"({"a":2})"));
    }
    // Outside text keeps the rules of the library's own parser for objects of any size: a
    // repeated key stays at its first place with its last value, integers and reals stay apart.
    void jsonObjectsOfAnySize_data() {
        QTest::addColumn<int>("members");
        QTest::newRow("few") << 3;
        QTest::newRow("at the index threshold") << 16;
        QTest::newRow("many") << 5000;
    }
    void jsonObjectsOfAnySize() {
        QFETCH(int, members);
        std::string text = "{";
        for (int i = 0; i < members; ++i)
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        // The tail repeats k0 and k1: k0 keeps its first place with the array as value, the inner
        // object keeps k1 as 3, and the outer k1 ends as "x".
        text += R"("k0":[1.0,{"k1":2,"k1":3}],"k1":"x"})";
        const JsonParseResult r = parseOutsideJson(text);
        QVERIFY(r.ok());
        // Repeats add no member, so the size is the generated count; with 0 or 1 generated keys
        // the tail's k0 and k1 would still give 2.
        QCOMPARE(r.value.size(), std::size_t(members > 1 ? members : 2));
        QCOMPARE(r.value.begin().key(), std::string("k0"));
        QCOMPARE(r.value.begin().value().dump(), std::string(R"([1.0,{"k1":3}])"));
        QCOMPARE(r.value.at("k1").get<std::string>(), std::string("x"));
        // The result must equal the library's own parse of the same text, key order included.
        QCOMPARE(r.value.dump(), Json::parse(text).dump());
        // A generated member's value stays an integer, not a real.
        if (members > 2) QVERIFY(r.value.at("k2").is_number_integer());
    }
    // Time linear in the input: a reply of 4 MiB made of members only (some 300,000 of them)
    // took minutes when each member was filed by a linear search; now it takes tens of
    // milliseconds. The bound, on the thread's own work, leaves room for a slow machine (see
    // BM_ParseOutsideJson).
    void jsonManyMembersParseInLinearTime() {
        std::string text = "{";
        // Members are added until the text is within 32 bytes of kMaxOutsideJsonBytes, and the
        // 8-byte close keeps it under the size limit.
        for (int i = 0; text.size() < kMaxOutsideJsonBytes - 32; ++i)
            text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += R"("end":0})";
        // Only the parse lies between the two readings, so building the text does not count toward
        // the bound.
        const double clock = threadCpuMs();
        const JsonParseResult r = parseOutsideJson(text);
        const double ms = threadCpuMs() - clock;
        QVERIFY(r.ok());
        QVERIFY(r.value.size() > 250000);
        QVERIFY2(ms < 3000 * kBuildSlowdown, qPrintable(QString::number(ms) + " ms"));
    }
    void jsonRejects() {
        // 5 MiB is over the size limit, and the error names the limit as "4 MiB".
        const std::string big(5 * 1024 * 1024, ' ');
        JsonParseResult r = parseOutsideJson(big);
        QVERIFY(!r.ok());
        QVERIFY(r.error.find("4 MiB") != std::string::npos);

        // 100,000 nested arrays are refused, with the depth limit 512 named in the error.
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');
        r = parseOutsideJson(deep);
        QVERIFY(!r.ok());
        QVERIFY(r.error.find("512") != std::string::npos);

        // 512 levels of nesting parse and 513 do not, which fixes the limit exactly.
        const std::string at512 = std::string(512, '[') + std::string(512, ']');
        QVERIFY(parseOutsideJson(at512).ok());
        QVERIFY(!parseOutsideJson(std::string(513, '[') + std::string(513, ']')).ok());

        // A syntax error reports a position but never quotes the input text.
        r = parseOutsideJson(R"({"secret": tru})");
        QVERIFY(!r.ok());
        QVERIFY(r.error.find("position") != std::string::npos);
        QVERIFY(r.error.find("secret") == std::string::npos);  // the text is never echoed
    }
};

// QTEST_GUILESS_MAIN makes a QCoreApplication and runs every slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestText)
#include "test_text.moc"
