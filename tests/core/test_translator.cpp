// Interface language: lookup with fallback, the remembered locale, the change signal, and the
// shipped translation files.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFile>
#include <QtTest>

#include "calculator/enemy_resistance.h"
#include "support/settings_file.h"
#include "utils/json.h"
#include "utils/preferences.h"
#include "utils/translator.h"

namespace {
Json readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return Json();
    const QByteArray bytes = f.readAll();
    return parseOutsideJson(std::string_view(bytes.constData(), bytes.size())).value;
}
const QString kLangs = QStringLiteral(VEXMORA_SOURCE_DIR "/langs");
}  // namespace

class TestTranslator : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    Translator& t = Translator::instance();

private slots:
    void init() {
        usePreferencesIn(dir_);
        QVERIFY(t.loadTable("en", "{\"a\": \"A\", \"only en\": \"E\", \"https://site.example/\": \"\"}"));
        QVERIFY(t.loadTable("zh_CN", "{\"a\": \"甲\", \"https://site.example/\": \"https://cn.site.example/\"}"));
        QVERIFY(t.loadTable("ja", "{}"));
        t.setLocale("en");
        preferences().remove(QStringLiteral("locale"));
    }

    void fallback_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own language") << "zh_CN" << "a" << "甲";
        QTest::newRow("missing falls back to English") << "zh_CN" << "only en" << "E";
        QTest::newRow("empty table falls back to English") << "ja" << "a" << "A";
        QTest::newRow("missing everywhere gives the key") << "ja" << "Failed to post 401" << "Failed to post 401";
        QTest::newRow("English") << "en" << "a" << "A";
    }
    void fallback() {
        QFETCH(QString, locale);
        QFETCH(QString, key);
        QVERIFY(t.setLocale(locale));
        QTEST(translate(key), "expected");
    }

    void brokenTableFallsBackToEnglish() {
        QVERIFY(!t.loadTable("ja", "{\"a\": "));
        QVERIFY(!t.loadTable("ja", "[1, 2]"));
        t.setLocale("ja");
        QCOMPARE(translate("a"), QStringLiteral("A"));
    }

    void localeIsRememberedAndBroadcast() {
        QSignalSpy spy(&t, &Translator::localeChanged);
        QVERIFY(t.setLocale("zh_CN"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("zh_CN"));
        QCOMPARE(preferences().text("locale").value_or(""), QStringLiteral("zh_CN"));
        QCOMPARE(t.languageCode(), QStringLiteral("zh"));

        QVERIFY(!t.setLocale("fr"));
        QVERIFY(!t.setLocale("zh"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(t.locale(), QStringLiteral("zh_CN"));
        QCOMPARE(preferences().text("locale").value_or(""), QStringLiteral("zh_CN"));
    }

    void restore_data() {
        QTest::addColumn<QString>("saved");  // "" = nothing saved
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("code");
        QTest::newRow("saved Japanese") << "ja" << "en_US" << "ja" << "ja";
        QTest::newRow("saved Chinese over a Japanese system") << "zh_CN" << "ja_JP" << "zh_CN" << "zh";
        QTest::newRow("nothing saved, Chinese system") << "" << "zh_TW" << "zh_CN" << "zh";
        QTest::newRow("nothing saved, Japanese system") << "" << "ja_JP" << "ja" << "ja";
        QTest::newRow("nothing saved, other system") << "" << "de_DE" << "en" << "en";
        QTest::newRow("unsupported saved value") << "fr" << "de_DE" << "en" << "en";
    }
    void restore() {
        QFETCH(QString, saved);
        QFETCH(QString, system);
        if (!saved.isEmpty()) preferences().setText("locale", saved);
        QSignalSpy spy(&t, &Translator::localeChanged);
        t.restoreLocale(QLocale(system));
        QTEST(t.locale(), "expected");
        QTEST(t.languageCode(), "code");
        QCOMPARE(spy.count(), 1);
    }

    void addressKeys() {
        t.setLocale("zh_CN");
        QCOMPARE(t.localisedAddress("https://site.example/"), QStringLiteral("https://cn.site.example/"));
        t.setLocale("en");  // an empty translation does not win over the configured address
        QCOMPARE(t.localisedAddress("https://site.example/"), QStringLiteral("https://site.example/"));
        QCOMPARE(t.localisedAddress("https://other.example/"), QStringLiteral("https://other.example/"));
        QCOMPARE(t.localisedAddress(""), QString());
    }

    // The two translations that drive behaviour elsewhere, exactly.
    void shippedFiles_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("star");
        QTest::addColumn<bool>("videoEntry");
        QTest::newRow("en") << "en" << "Star" << false;
        QTest::newRow("zh_CN") << "zh_CN" << "星级" << true;
        QTest::newRow("ja") << "ja" << "スター" << false;
    }
    void shippedFiles() {
        QFETCH(QString, locale);
        QFETCH(bool, videoEntry);
        QVERIFY(t.loadFolder(kLangs));
        QVERIFY(t.setLocale(locale));
        QTEST(translate("Star"), "star");
        QCOMPARE(translate("Recommended Video") == QStringLiteral("推荐视频&专栏"), videoEntry);
        QCOMPARE(translate("title") == QStringLiteral("title"), false);
    }

    // The enemy table's names come from one names file, in every language, for every row.
    void enemyNamesInEveryLanguage() {
        QVERIFY(t.loadFolder(kLangs));
        const Json names = readJson(kLangs + "/enemy-names.json");
        QCOMPARE(names.size(), enemyMapping().size());
        for (const QString& locale : Translator::supportedLocales()) {
            QVERIFY(t.setLocale(locale));
            for (const EnemyRow& row : enemyMapping()) {
                const Json& entry = names[std::to_string(row.key)];
                QCOMPARE(entry["en"].get<std::string>(), row.name);
                QCOMPARE(translate(QString::fromStdString(row.name)),
                         QString::fromStdString(entry[locale.toStdString()].get<std::string>()));
            }
        }
    }

    // A names entry that is not one is passed over; the others still translate, and a language's
    // own table wins over a name.
    void namesFileEntries() {
        QVERIFY(!t.loadNames(R"({"1": {"en": "Slime", "zh_CN": "史莱姆"}, "2": {"zh_CN": "无名"},
                                 "3": "Boar", "4": {"en": "a", "zh_CN": "名"}, "5": {"en": "Crab", "ja": 5}})"));
        t.setLocale("zh_CN");
        QCOMPARE(translate("Slime"), QStringLiteral("史莱姆"));
        QCOMPARE(translate("a"), QStringLiteral("甲"));
        QCOMPARE(translate("Crab"), QStringLiteral("Crab"));
        t.setLocale("ja");  // no Japanese name: the English table, then the key
        QCOMPARE(translate("Slime"), QStringLiteral("Slime"));
        QVERIFY(!t.loadNames("[]"));
        t.setLocale("zh_CN");
        QCOMPARE(translate("Slime"), QStringLiteral("史莱姆"));  // a broken file replaces nothing
        QVERIFY(t.loadNames("{}"));
    }

    // Every English key has its own Chinese and Japanese text, and the game's words are used.
    // A key written twice would silently take the last value (files are merged from work done
    // in parallel, so this happens).
    void shippedFilesHaveNoRepeatedKey() {
        for (const char* file : {"en", "zh_CN", "ja"}) {
            QFile f(kLangs + "/" + file + ".json");
            QVERIFY(f.open(QIODevice::ReadOnly));
            QStringList seen;
            bool repeated = false;
            std::string repeatedKey;
            const Json doc = Json::parse(f.readAll().toStdString(), [&](int depth, Json::parse_event_t event, Json& parsed) {
                if (event == Json::parse_event_t::key && depth == 1) {
                    const QString key = QString::fromStdString(parsed.get<std::string>());
                    if (seen.contains(key) && !repeated) {
                        repeated = true;
                        repeatedKey = parsed.get<std::string>();
                    }
                    seen << key;
                }
                return true;
            });
            QVERIFY(doc.is_object());
            QVERIFY2(!repeated, (std::string(file) + " repeats " + repeatedKey).c_str());
        }
    }

    void shippedFilesAreComplete() {
        const Json en = readJson(kLangs + "/en.json");
        QVERIFY(en.is_object() && !en.empty());
        const Json glossary = readJson(QStringLiteral(VEXMORA_TEST_FIXTURES "/glossary.json"));
        QVERIFY(glossary.contains("terms"));
        for (const auto& [file, lang] : {std::pair{"zh_CN", "zh"}, std::pair{"ja", "ja"}}) {
            const Json other = readJson(kLangs + "/" + file + ".json");
            QVERIFY2(other.is_object(), file);
            for (const auto& [key, value] : en.items()) {
                QVERIFY2(other.contains(key), (std::string(file) + " lacks " + key).c_str());
                QVERIFY2(!other[key].get<std::string>().empty(), key.c_str());
            }
            // Wherever an English text holds a game term as a whole word, the translation holds
            // the game's own word for it.
            // A term inside a longer term ("Healing Bonus" in "Incoming Healing Bonus", "Electro" in
            // "Electro-Charged") is the longer term's word there, which may not hold the shorter's.
            QStringList allTerms;
            for (const Json& term : glossary["terms"]) allTerms << QString::fromStdString(term["en"].get<std::string>());
            // The panels' short forms of the attack kinds are those kinds, not the ATK statistic.
            allTerms << QStringLiteral("Normal ATK") << QStringLiteral("Charged ATK")
                     << QStringLiteral("Plunge ATK") << QStringLiteral("Plunging ATK");
            // Skill names that hold a weapon kind's word name the skill, not the weapon kind.
            allTerms << QStringLiteral("Lightfall Sword") << QStringLiteral("Starward Sword")
                     << QStringLiteral("Guhua Sword") << QStringLiteral("Sword Rain")
                     << QStringLiteral("Sword Dance");
            for (const Json& term : glossary["terms"]) {
                const QString enWord = QString::fromStdString(term["en"].get<std::string>());
                const QRegularExpression wholeWord("(^|[^A-Za-z])" + QRegularExpression::escape(enWord) + "($|[^A-Za-z])");
                const QString word = QString::fromStdString(term[lang].get<std::string>());
                for (const auto& [key, value] : en.items()) {
                    QString text = QString::fromStdString(value.get<std::string>());
                    for (const QString& longer : allTerms)
                        if (longer != enWord && longer.contains(enWord)) text.replace(longer, QStringLiteral("|"));
                    if (!text.contains(wholeWord)) continue;
                    const QString translated = QString::fromStdString(other[key].get<std::string>());
                    QVERIFY2(translated.contains(word), qPrintable(QString::fromLatin1(file) + ": " +
                                                                   QString::fromStdString(key) + " lacks " + word));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTranslator)
#include "test_translator.moc"
