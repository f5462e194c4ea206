// A saved-builds list from elsewhere, 10,000 entries long: the start keeps the builds beyond the
// oldest and the 100 newest in a file beside the preferences, says so once, and cuts the list to
// those; "Save Build" logs a count rather than the list, and saving and opening the "Rizoz Edad"
// page take well under a second.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "components/home_page.h"
#include "components/main_frame.h"
#include "gui/snack_bar.h"
#include "pages/card_strip.h"
#include "pages/panel_dojo_page.h"
#include "support/catalogue_folder.h"
#include "support/gui_fixture.h"
#include "support/state_reset.h"
#include "utils/build_record_writer.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/saved_builds.h"

namespace {
// How QSettings writes one text of a list: in quotation marks, with '"' and '\' escaped.
QByteArray quoted(const std::string& text) {
    QByteArray out = QByteArray::fromStdString(text);
    out.replace("\\", "\\\\").replace("\"", "\\\"");
    return '"' + out + '"';
}
}  // namespace

class TestManySavedBuilds : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::vector<std::string> log_;

  private slots:
    void initTestCase() {
        logger().setSink([this](std::string_view l) { log_.emplace_back(l); });
        installInstallationSettings(
            InstallationSettings(dir_.filePath(QStringLiteral("none.ini"))));
        QVERIFY(guitest::loadTranslationsAndTheme());
        delays() = Delays::shortened();
        delays().autosaveStartMs = 3'600'000;
    }
    void cleanupTestCase() {
        GlobalState::instance().setEngine({});
        logger().setSink({});
    }

    void tenThousandSavedBuilds() {
        clearCatalogue();
        resetProgramState();
        // Real build records, each told apart by a field of its own.
        QStringList entries;
        QByteArray file = "[General]\nitems=";
        for (int i = 0; i < 10000; ++i) {
            Json record = exportdata();
            record["note"] = i;
            const std::string text = record.dump();
            entries << QString::fromStdString(text);
            if (i > 0) file += ", ";
            file += quoted(text);
        }
        file += '\n';
        const QString path = dir_.filePath(QStringLiteral("prefs.ini"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(file), file.size());
        }
        QElapsedTimer timer;
        timer.start();
        installPreferences(std::make_unique<Preferences>(path));
        const qint64 loading = timer.elapsed();
        QCOMPARE(preferences().textList(QStringLiteral("items"))->size(), 10000);

        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        home.frame()->resize(1600, 1000);
        home.frame()->show();
        QSignalSpy restored(&home, &HomePage::restored);
        home.start();
        QVERIFY(restored.wait(10000));
        QTRY_VERIFY(home.frame()->isLoaded());
        QStringList kept{entries.front()};
        kept += entries.mid(9900);
        QCOMPARE(Preferences(path).textList(QStringLiteral("items")), std::optional(kept));
        guitest::settle();
        // The 9,899 builds cut are in a file beside the store, one a line, and the window says
        // how many and where, in red with the other start messages.
        const QStringList besides = QDir(dir_.path()).entryList(
            {QStringLiteral("prefs.ini.saved-builds-*")}, QDir::Files);
        QCOMPARE(besides.size(), 1);
        const QString keptAside = dir_.filePath(besides.front());
        {
            QFile f(keptAside);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(readSavedBuildsFileText(f.readAll()), std::optional(entries.mid(1, 9899)));
        }
        SnackBar* bar = home.frame()->snackBar();
        QVERIFY(bar->isShowing());
        QCOMPARE(bar->kind(), SnackKind::error);
        QVERIFY2(bar->text().contains(QStringLiteral("9899")) &&
                     bar->text().contains(QDir::toNativeSeparators(keptAside)),
                 qPrintable(bar->text()));

        log_.clear();
        auto* save = home.frame()->findChild<QPushButton*>(QStringLiteral("saveBuildButton"));
        QVERIFY(save);
        timer.restart();
        QTest::mouseClick(save, Qt::LeftButton);
        const qint64 saving = timer.elapsed();
        QCOMPARE(home.frame()->snackBar()->kind(), SnackKind::saved);
        QVERIFY2(saving < 1000, qPrintable(QString::number(saving) + " ms"));
        QCOMPARE(Preferences(path).textList(QStringLiteral("items"))->size(), 101);
        const auto counted = std::find_if(log_.begin(), log_.end(), [](const std::string& l) {
            return l.find("saved builds: 101 before this one") != std::string::npos;
        });
        QVERIFY(counted != log_.end());
        for (const std::string& line : log_)
            QVERIFY2(line.size() < 4096, line.substr(0, 200).c_str());

        timer.restart();
        QVERIFY(openPanelDojoPage(home.frame()));
        guitest::settle();
        const qint64 opening = timer.elapsed();
        QVERIFY2(opening < 1000, qPrintable(QString::number(opening) + " ms"));
        auto* strip = home.frame()->findChild<CardStrip*>(QStringLiteral("savedStrip"));
        QVERIFY(strip);
        QVERIFY(strip->isVisible());
        QVERIFY(!strip->cards().empty());
        qInfo("%lld MB read in %lld ms; saving %lld ms, opening the page %lld ms",
              file.size() >> 20, loading, saving, opening);
    }

    // Told once: the next start finds the list short and says nothing of it.
    void theNextStartSaysNothing() {
        resetProgramState();
        installPreferences(
            std::make_unique<Preferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
        HomePage home(QStringLiteral(VEXMORA_SOURCE_DIR));
        home.frame()->resize(1600, 1000);
        home.frame()->show();
        QSignalSpy restored(&home, &HomePage::restored);
        home.start();
        QVERIFY(restored.wait(10000));
        guitest::settle();
        QVERIFY2(!home.frame()->snackBar()->isShowing(),
                 qPrintable(home.frame()->snackBar()->text()));
        QCOMPARE(QDir(dir_.path())
                     .entryList({QStringLiteral("prefs.ini.saved-builds-*")}, QDir::Files)
                     .size(),
                 1);
    }
};

QTEST_MAIN(TestManySavedBuilds)
#include "test_many_saved_builds.moc"
