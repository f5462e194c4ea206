// Replays the seed corpus and every saved finding through the fuzz entries, so a fixed crash
// stays fixed in every build, with or without libFuzzer.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include "fuzz_entries.h"
#include "utils/json.h"

class TestFuzzRegressions : public QObject {
    Q_OBJECT
private slots:
    // As each fuzz executable does before its first input.
    void initTestCase() {
        for (const FuzzEntry& e : kFuzzEntries)
            if (e.setUp) e.setUp();
    }

    void replay_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("file");
        const QDir root(QStringLiteral(VEXMORA_FUZZ_DIR));
        int n = 0;
        for (int i = 0; i < static_cast<int>(std::size(kFuzzEntries)); ++i) {
            const QString name = QString::fromUtf8(kFuzzEntries[i].name.data(),
                                                   static_cast<int>(kFuzzEntries[i].name.size()));
            for (const char* folder : {"corpus", "regressions"}) {
                QDirIterator it(root.filePath(QString::fromLatin1(folder) + '/' + name), QDir::Files);
                while (it.hasNext()) {
                    const QString f = it.next();
                    QTest::newRow(qPrintable(name + '/' + folder + '/' + QFileInfo(f).fileName()))
                        << i << f;
                    ++n;
                }
            }
        }
        if (n == 0) QTest::newRow("empty") << -1 << QString();
    }
    void replay() {
        QFETCH(int, entry);
        QFETCH(QString, file);
        if (entry < 0) QSKIP("no inputs");
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        kFuzzEntries[entry].run(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size()));
    }

    // An input at the cap whose numbers are written back longer than they came ("1e308" as
    // "1e+308"): the written text is over the cap. Made here, as it is too large to keep as a
    // file; regressions/outside_json holds the same shape in small.
    void outsideJsonWrittenBackOverTheCap() {
        const std::string number = "1e308";
        std::string text = "[";
        while (text.size() + 2 * (number.size() + 1) <= kMaxOutsideJsonBytes) text += number + ',';
        text += number + ']';
        QVERIFY(text.size() <= kMaxOutsideJsonBytes);
        const JsonParseResult parsed = parseOutsideJson(text);
        QVERIFY(parsed.ok());
        QVERIFY(parsed.value.dump().size() > kMaxOutsideJsonBytes);
        fuzzOutsideJson(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
};

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "test_fuzz_regressions.moc"
