// The footer: saving to the saved-builds list, pasting a build or the access code, sharing
// through the content server and the share-link dialog, the two scale sliders, the import
// button, and its texts in each language. Runs on the bundled catalogue.
#include <optional>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

#include "artifacts/artifact_manager.h"
#include "calculator/character_choice.h"
#include "calculator/global_state.h"
#include "components/build_actions.h"
#include "components/footer_panel.h"
#include "components/main_frame.h"
#include "gui/overlay_host.h"
#include "gui/real_slider.h"
#include "gui/theme.h"
#include "gui/snack_bar.h"
#include "support/catalogue_folder.h"
#include "support/fake_http_server.h"
#include "support/failure_message.h"
#include "support/file_size_limit.h"
#include "support/gui_fixture.h"
#include "support/painted_contrast.h"
#include "support/plain_user.h"
#include "support/recording_url_opener.h"
#include "support/settings_file.h"
#include "support/shown_bars.h"
#include "utils/build_record_reader.h"
#include "utils/build_record_writer.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/startup.h"
#include "utils/translator.h"
#include "variables/switches.h"

using Panel = MainFrame::Panel;

namespace {
const QString kToken = QString(QStringLiteral("0123456789abcdef")).repeated(16);  // 256 hex digits
const QString kAccessCode = QStringLiteral("qzx");
const QString kBuildPage = QStringLiteral("https://calc.example/build.html?id=");

using guitest::settle;

void setClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QStringList numbered(int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << QStringLiteral("{\"n\":%1}").arg(i);
    return out;
}
}  // namespace

class TestFooter : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<MainFrame> frame_;
    std::vector<std::string> log_;
    QList<QUrl> opened_;
    int opened_uid_ = 0;

    FooterPanel* footer() const { return qobject_cast<FooterPanel*>(frame_->panel(Panel::footer)); }
    SnackBar* bar() const { return frame_->snackBar(); }
    QPushButton* button(const char* name) const {
        return frame_->findChild<QPushButton*>(QLatin1String(name));
    }
    void click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }

    void useSettings(const SettingValues& values) {
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")), values);
    }
    void useServer(const FakeHttpServer& server) {
        useSettings({{QStringLiteral("hosts/content_server"), server.baseUrl()},
                     {QStringLiteral("sites/site_build_page"), kBuildPage},
                     {QStringLiteral("secrets/content_token"), kToken},
                     {QStringLiteral("secrets/access_code"), kAccessCode}});
    }
    bool logged(const QString& text) const {
        const std::string t = text.toStdString();
        return std::any_of(log_.begin(), log_.end(),
                           [&](const std::string& l) { return l.find(t) != std::string::npos; });
    }
    QStringList items() const {
        return preferences().textList(QStringLiteral("items")).value_or(QStringList{});
    }

  private slots:
    void initTestCase() {
        delays() = Delays::shortened();
        QVERIFY(guitest::loadTranslationsAndTheme());
        logger().setSink([this](std::string_view line) { log_.emplace_back(line); });
        installUrlOpener(std::make_unique<RecordingUrlOpener>(&opened_));
        QVERIFY(guitest::loadBundledLists());
        GlobalState::instance().setEngine([] {});
    }
    void cleanupTestCase() {
        frame_.reset();
        GlobalState::instance().setEngine({});
        logger().setSink({});
    }
    void init() {
        delays() = Delays::shortened();
        Translator::instance().setLocale("en");
        useEmptyPreferencesIn(dir_);
        useSettings({{QStringLiteral("secrets/access_code"), kAccessCode},
                     {QStringLiteral("secrets/content_token"), kToken}});
        guitest::resetWithCatalogueLoaded();
        opened_uid_ = 0;
        frame_ = std::make_unique<MainFrame>([this] { ++opened_uid_; });
        frame_->setPanel(Panel::footer, new FooterPanel(frame_->uidDialogOpener()));
        QVERIFY(guitest::showLoaded(*frame_, 1000, 800));
        setClipboard(QString());
        log_.clear();
        opened_.clear();
    }
    void cleanup() { frame_.reset(); }

    // --- Save Build ---

    void saveAppendsTheRecord_data() {
        QTest::addColumn<int>("stored");  // -1: no "items" at all
        QTest::addColumn<int>("size");
        QTest::newRow("nothing stored") << -1 << 1;
        QTest::newRow("100 stored") << 100 << 101;
        QTest::newRow("101 stored") << 101 << 101;
    }
    void saveAppendsTheRecord() {
        QFETCH(int, stored);
        if (stored >= 0) preferences().setTextList(QStringLiteral("items"), numbered(stored));
        GlobalState::instance().setLevel(90);
        ShownBars shown(bar());
        click(button("saveBuildButton"));
        const QStringList after = items();
        QTEST(int(after.size()), "size");
        QCOMPARE(after.last(), QString::fromStdString(exportdataText()));
        QVERIFY(after.last().contains(QStringLiteral("\"level\":90")));
        if (stored > 0) QCOMPARE(after.first(), QStringLiteral("{\"n\":0}"));
        if (stored == 101) QCOMPARE(after.at(1), QStringLiteral("{\"n\":2}"));

        QVERIFY2(shown.size() == 1, qPrintable(shown.summary()));
        QCOMPARE(shown.last().kind, SnackKind::saved);
        QCOMPARE(
            shown.last().text,
            QStringLiteral("Your build is saved. Please check your saved builds in Rizoz Edad"));
        QCOMPARE(shown.last().durationMs, delays().snackSavedMs);
        QVERIFY(shown.last().closeAction);
    }

    // A save that cannot be written says in red, in the interface language, what failed with
    // the file or folder and why; the saved builds and the last build already on disk are all
    // still there.
    void saveThatCannotBeWritten_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("locale");
        // %1: the folder or file; %2: the system's own reason
        QTest::addColumn<QString>("message");
        const QString folder = QStringLiteral("folder is a file");
        QTest::newRow("the folder cannot be created, en")
            << folder << "en"
            << "Error: Your build could not be saved: the folder %1 cannot be created (a file "
               "stands where a folder should be)";
        QTest::newRow("the folder cannot be created, zh_CN")
            << folder << "zh_CN"
            << QStringLiteral(
                   "错误：无法保存你的配置：无法创建文件夹 %1（应为文件夹的位置有一个文件）");
        QTest::newRow("the folder cannot be created, ja")
            << folder << "ja"
            << QStringLiteral(
                   "エラー：ビルドを保存できませんでした：フォルダー %1 を作成できません"
                   "（フォルダーがあるべき場所にファイルがあります）");
        QTest::newRow("the file is cut short, en")
            << "cut short"
            << "en"
            << "Error: Your build could not be saved: the preferences file %1 did not read back "
               "whole after writing (the system gave no reason)";
        QTest::newRow("the disk takes a kilobyte, zh_CN")
            << "file size limit"
            << "zh_CN"
            << QStringLiteral("错误：无法保存你的配置：偏好设置文件 %1 写入后无法完整读回（%2）");
        QTest::newRow("the folder cannot be written, ja")
            << "read-only folder"
            << "ja"
            << QStringLiteral(
                   "エラー：ビルドを保存できませんでした：フォルダー %1 に何も書き込め"
                   "ません（アクセス権がありません）");
    }
    void saveThatCannotBeWritten() {
        QFETCH(QString, how);
        QFETCH(QString, locale);
        QFETCH(QString, message);
        const QString folder = dir_.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(folder));
        QString file = folder + QStringLiteral("/prefs.ini");
        const QStringList saved{QStringLiteral(R"({"n":0})"), QStringLiteral(R"({"n":1})")};
        {
            Preferences before(file);
            QVERIFY(before.setTextList(QStringLiteral("items"), saved).isEmpty());
            QVERIFY(before.setText(QStringLiteral("savedstate"), QStringLiteral("{\"last\":1}"))
                        .isEmpty());
        }
        Translator::instance().setLocale(locale);
        QString place = QDir::toNativeSeparators(file);
        if (how == QLatin1String("folder is a file")) {
            file = file + QStringLiteral("/prefs.ini");
        } else if (how == QLatin1String("read-only folder")) {
            place = QDir::toNativeSeparators(folder);
        }
        installPreferences(std::make_unique<Preferences>(file));
        if (how == QLatin1String("cut short"))
            preferences().setWriteHookForTesting([](const QString& temporary) {
                QFile f(temporary);
                QVERIFY(f.open(QIODevice::ReadWrite));
                f.resize(f.size() / 2);
            });
        std::optional<PlainUserFiles> plain;
        if (how == QLatin1String("read-only folder")) {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            plain.emplace();
            QFile probe(folder + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) {  // the superuser writes anyway
                probe.remove();
                plain.reset();
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
                QSKIP("this user can write into any folder");
            }
        }
        ShownBars bars(bar());
        {
            // The build record is larger than a kilobyte: the disk takes part of it.
            std::optional<FileSizeLimit> full;
            if (how == QLatin1String("file size limit")) full.emplace(1024);
            click(button("saveBuildButton"));
        }
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        plain.reset();

        QVERIFY2(bars.size() == 1, qPrintable(bars.summary()));
        QCOMPARE(bars.last().kind, SnackKind::error);
        const QString shown = bars.last().text;
        // Where the reason is the system's own text ("File too large"), it says something.
        const ToldFailure told = toldFailure(shown, message, place);
        QVERIFY2(told.matches, qPrintable(shown));
        if (message.contains(QLatin1String("%2"))) {
            QVERIFY(!told.reason.trimmed().isEmpty());
            QVERIFY(told.reason != translate("the system gave no reason"));
        }
        QVERIFY(logged(QStringLiteral("preferences not saved")));
        const Preferences after(folder + QStringLiteral("/prefs.ini"));
        QCOMPARE(after.textList(QStringLiteral("items")), std::optional<QStringList>(saved));
        QCOMPARE(after.text(QStringLiteral("savedstate")), std::optional<QString>("{\"last\":1}"));
        // Nothing left behind but the file, the backup of it that opening the store made and the
        // free lock.
        QCOMPARE(filesBesideStore(folder + QStringLiteral("/prefs.ini")),
                 QStringList{QStringLiteral("prefs.ini")});
    }

    // --- Paste Build ---

    // A valid record becomes the build; the access code switches the unreleased-content mode on
    // and leaves the build alone; anything else shows why in red and changes nothing.
    void paste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");  // empty: no snack bar
        QTest::addColumn<bool>("spoiler");
        Json record = exportdata();
        record["level"] = 90;
        QTest::newRow("valid record") << QString::fromStdString(record.dump())
                                      << int(PasteOutcome::applied) << "Build applied" << false;
        QTest::newRow("access code") << kAccessCode << int(PasteOutcome::accessCode)
                                     << "Unreleased Content Mode Activated" << true;
        const char* word = "hello";
        QTest::newRow("plain word")
            << word << int(PasteOutcome::failed)
            << "Error: " + QString::fromStdString(applyBuildRecordText(word).error) << false;
        Json bad = exportdata();
        bad["level"] = "ninety";
        QTest::newRow("wrongly typed value")
            << QString::fromStdString(bad.dump()) << int(PasteOutcome::failed)
            << "Error: " + QString::fromStdString(applyBuildRecordText(bad.dump()).error) << false;
        // A code copied from a message brings blanks and line breaks along.
        QTest::newRow("access code with a blank")
            << kAccessCode + " " << int(PasteOutcome::accessCode)
            << "Unreleased Content Mode Activated" << true;
        QTest::newRow("access code between line breaks")
            << "\n\t" + kAccessCode + "\r\n"
            << int(PasteOutcome::accessCode) << "Unreleased Content Mode Activated" << true;
        QTest::newRow("access code inside a longer text")
            << "my code is " + kAccessCode << int(PasteOutcome::failed) << "*" << false;
        QTest::newRow("token broken by blanks")
            << "  " + kToken.left(100) + "\n" + kToken.mid(100) + " " << int(PasteOutcome::failed)
            << "*" << false;
        QTest::newRow("empty clipboard") << "" << int(PasteOutcome::nothing) << "" << false;
    }
    void paste() {
        QFETCH(QString, clipboard);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        const std::string before = exportdataText();
        setClipboard(clipboard);
        QCOMPARE(int(pasteBuild(footer(), true)), outcome);
        setClipboard(clipboard);
        ShownBars shown(bar());
        click(button("pasteBuildButton"));  // the button does the same
        QTEST(switches().spoilermode, "spoiler");
        if (outcome == int(PasteOutcome::applied)) {
            QCOMPARE(GlobalState::instance().level(), 90);
            QCOMPARE(QString::fromStdString(exportdataText()), clipboard);
        }
        else
            QCOMPARE(exportdataText(), before);
        QVERIFY2(shown.size() == (message.isEmpty() ? 0 : 1), qPrintable(shown.summary()));
        if (!message.isEmpty()) {
            const ShownBar said = shown.last();
            if (outcome == int(PasteOutcome::applied)) {
                // A short confirmation, not in the red of errors.
                QCOMPARE(said.kind, SnackKind::plain);
                QCOMPARE(said.text, message);
            } else {
                QCOMPARE(said.kind, SnackKind::error);
                QVERIFY(said.closeAction);
                QCOMPARE(said.durationMs, delays().snackLongMs);
                if (message == QLatin1String("*"))
                    QVERIFY(said.text.startsWith(QStringLiteral("Error: ")));
                else
                    QCOMPARE(said.text, message);
            }
        }
        // The pasted text is logged, but never a secret, wherever it stands in the text and
        // whatever blanks surround it; nor is the text repeated in the error shown.
        const QString compact =
            QString(clipboard).remove(QRegularExpression(QStringLiteral("\\s")));
        if (compact.contains(kAccessCode) || compact.contains(kToken)) {
            QVERIFY(!logged(kAccessCode));
            for (int i = 0; i < 16; ++i) QVERIFY(!logged(kToken.mid(i, 16)));
            QVERIFY(logged(QStringLiteral("[secret]")));
        } else if (!clipboard.isEmpty()) {
            QVERIFY(logged(clipboard.left(40)));
        }
        if (outcome == int(PasteOutcome::failed)) QVERIFY(!shown.last().text.contains(clipboard));
    }

    // Why a text is not a build is said in the interface language; the record's key names and
    // the limits stay as written.
    void pasteErrorInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("message");
        Json level = exportdata();
        level["level"] = 91;
        Json huge = exportdata();
        huge["stat2atkpercent"] = 1e308;
        Json fraction = exportdata();
        fraction["manualnormalatk"] = 100;
        QTest::newRow("zh: level out of range")
            << "zh_CN" << QString::fromStdString(level.dump())
            << QStringLiteral("错误：“level”：必须在 1 到 90 之间");
        QTest::newRow("zh: sub stat beyond a million")
            << "zh_CN" << QString::fromStdString(huge.dump())
            << QStringLiteral("错误：“stat2atkpercent”：必须是 -1000000 到 1000000 之间的数字");
        QTest::newRow("zh: more than 4 MiB")
            << "zh_CN" << QString(5 * 1024 * 1024, QLatin1Char(' '))
            << QStringLiteral("错误：文本超过 4 MiB 的上限");
        QTest::newRow("ja: a list") << "ja" << "[1, 2]"
                                    << QStringLiteral("エラー：ビルドは JSON オブジェクトでなければなりません");
        QTest::newRow("ja: whole multiplier")
            << "ja" << QString::fromStdString(fraction.dump())
            << QStringLiteral("エラー：「manualnormalatk」：小数点付きの数値でなければなりません");
        QTest::newRow("ja: nested too deep")
            << "ja" << QString(600, QLatin1Char('['))
            << QStringLiteral("エラー：テキストの入れ子が 512 段を超えています");
        QTest::newRow("ja: unreadable") << "ja" << "{\"level\": 80,"
                                        << QStringLiteral("エラー：位置 14 で JSON が正しくありません");
        QTest::newRow("en: level out of range")
            << "en" << QString::fromStdString(level.dump())
            << QStringLiteral("Error: \"level\": must be from 1 to 90");
    }
    void pasteErrorInTheInterfaceLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, clipboard);
        QVERIFY(Translator::instance().setLocale(locale));
        const std::string before = exportdataText();
        setClipboard(clipboard);
        click(button("pasteBuildButton"));
        QCOMPARE(bar()->kind(), SnackKind::error);
        QTEST(bar()->text(), "message");
        QCOMPARE(exportdataText(), before);
    }

    // What "Copy Panel" copies of a custom character's build that the program saved pastes back
    // whole, also at a start where no character record has been read yet.
    void pasteCopiedCustomBuild() {
        readCatalogueAfresh(QStringLiteral(VEXMORA_SOURCE_DIR));
        QTRY_COMPARE_WITH_TIMEOUT(WeaponManager::pendingRecordLoads(), 0, 30000);
        QVERIFY(selectCharacter("diy"));
        GlobalState::instance().setLevel(90);
        switches().manualelementalburst = 612.5;
        const QString copy = QString::fromStdString(exportdataText());
        guitest::resetWithCatalogueLoaded();
        setClipboard(copy);
        click(button("pasteBuildButton"));
        QCOMPARE(bar()->text(), QStringLiteral("Build applied"));
        QCOMPARE(QString::fromStdString(exportdataText()), copy);
    }

    // The mode message shows again on a second paste; the mode stays on.
    void accessCodeTwice() {
        setClipboard(kAccessCode);
        click(button("pasteBuildButton"));
        bar()->hideCurrent();
        click(button("pasteBuildButton"));
        QVERIFY(switches().spoilermode);
        QCOMPARE(bar()->text(), QStringLiteral("Unreleased Content Mode Activated"));
        QVERIFY(logged(QStringLiteral("spoilermode:true")));
    }

    // The access code is kept out of the log where it comes in, the pasted text, and nowhere
    // else: with the code "ion", lines that hold its letters inside other words are logged as
    // they are (an artifact set loaded, the restored build, a preferences error naming a folder).
    void accessCodeStaysOutOfTheLogAndNothingElse() {
        useSettings({{QStringLiteral("secrets/access_code"), QStringLiteral("ion")},
                     {QStringLiteral("secrets/content_token"), kToken}});
        // A pasted code, with blanks or line breaks around it, through the footer and through
        // the speed-dial menu (which takes every text for a build).
        for (const QString& text : {QStringLiteral("ion"), QStringLiteral(" ion\n"),
                                    QStringLiteral("\r\n\tion \r\n"), QStringLiteral("ION")}) {
            for (const bool footerPaste : {true, false}) {
                log_.clear();
                setClipboard(text);
                pasteBuild(footer(), footerPaste);
                QVERIFY(logged(QStringLiteral("[secret]")));
                // The code, a word of its own once the log's written-out breaks are read.
                static const QRegularExpression alone(
                    QStringLiteral("(^|[^a-z0-9])ion([^a-z0-9]|$)"),
                    QRegularExpression::CaseInsensitiveOption);
                for (const std::string& line : log_) {
                    const QString read = QString::fromStdString(line).replace(
                        QRegularExpression(QStringLiteral("\\\\[nrt]")), QStringLiteral(" "));
                    QVERIFY2(!alone.match(read).hasMatch(), line.c_str());
                }
            }
        }
        QVERIFY(switches().spoilermode);

        log_.clear();
        readCatalogueAfresh(QStringLiteral(VEXMORA_SOURCE_DIR));
        QTRY_COMPARE_WITH_TIMEOUT(ArtifactManager::pendingRecordLoads(), 0, 30000);
        QVERIFY(logged(QStringLiteral("loaded artifact: vermillion")));

        Json record = exportdata();
        record["artifactAselect"] = "vermillion";
        const QString text = QString::fromStdString(record.dump());
        QVERIFY(preferences().setText(QStringLiteral("savedstate"), text).isEmpty());
        logger().filter.minimumLevel = LogLevel::debug;  // the restore logs the record at debug
        const RestoreResult restored = restoreSavedState(preferences());
        logger().filter.minimumLevel = LogLevel::info;
        QCOMPARE(restored.outcome, RestoreOutcome::applied);
        QCOMPARE(GlobalState::instance().artifactSetA(), std::string("vermillion"));
        QVERIFY(logged(text));

        // A preferences file under a folder "region" that cannot be made: the error names it.
        const QString region = dir_.filePath(QStringLiteral("region"));
        QVERIFY(QDir().mkpath(region));
        QFile blocker(region + QStringLiteral("/prefs.ini"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        installPreferences(std::make_unique<Preferences>(region + QStringLiteral("/prefs.ini/prefs.ini")));
        click(button("saveBuildButton"));
        QCOMPARE(bar()->kind(), SnackKind::error);
        const auto line = std::find_if(log_.begin(), log_.end(), [](const std::string& l) {
            return l.find("preferences not saved") != std::string::npos;
        });
        QVERIFY(line != log_.end());
        QVERIFY2(QString::fromStdString(*line).contains(QDir::toNativeSeparators(region)),
                 line->c_str());
    }

    // Without a configured access code no text matches: it goes to the reader.
    void noAccessCodeConfigured() {
        useSettings({});
        setClipboard(kAccessCode);
        QCOMPARE(pasteBuild(footer(), true), PasteOutcome::failed);
        QVERIFY(!switches().spoilermode);
        setClipboard(QString());
        QCOMPARE(pasteBuild(footer(), true), PasteOutcome::nothing);
    }

    // --- Share Build ---

    void shareSendsTheBuild() {
        FakeHttpServer server;
        server.setJson(QStringLiteral("/api/dbuilds/"), "{\"data\":{\"id\":77,\"attributes\":{}}}");
        useServer(server);
        GlobalState::instance().setLevel(70);
        click(button("shareBuildButton"));
        QVERIFY(bar()->isShowing());
        QCOMPARE(bar()->kind(), SnackKind::progress);
        QCOMPARE(bar()->text(), QStringLiteral("Loading....."));
        QVERIFY(server.waitForRequests(1));

        const FakeHttpServer::Request& r = server.requests().first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QStringLiteral("/api/dbuilds/"));
        QVERIFY(r.query.isEmpty());
        QCOMPARE(r.header("content-type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(r.header("authorization"), "Bearer " + kToken.toUtf8());
        const Json body = Json::parse(r.body.toStdString());
        QCOMPARE(body.size(), std::size_t(1));
        QCOMPARE(body["data"].size(), std::size_t(2));
        QCOMPARE(body["data"]["character"].get<std::string>(), std::string("10000037"));
        QCOMPARE(body["data"]["buildinfo"].get<std::string>(), exportdataText());

        QTRY_VERIFY(frame_->overlays()->count() == 1);
        QVERIFY(!bar()->isShowing());  // the progress message went with the reply
        QWidget* dialog = frame_->overlays()->top();
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("overlayDialogTitle"))->text(),
                 QStringLiteral("Share Link:"));
        auto* link = dialog->findChild<QLabel*>(QStringLiteral("shareLinkText"));
        QCOMPARE(link->text(), kBuildPage + "77");
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("shareLinkNotice")));
        QCOMPARE(link->textFormat(), Qt::PlainText);
        QVERIFY(link->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(!logged(kToken));

        // Both buttons act and the dialog stays open.
        click(dialog->findChild<QPushButton*>(QStringLiteral("openLinkButton")));
        QCOMPARE(opened_, QList<QUrl>{QUrl(kBuildPage + "77")});
        click(dialog->findChild<QPushButton*>(QStringLiteral("copyLinkButton")));
        QCOMPARE(QGuiApplication::clipboard()->text(), kBuildPage + "77");
        QCOMPARE(bar()->text(), QStringLiteral("Copied to your clipboard !"));
        QCOMPARE(bar()->kind(), SnackKind::plain);
        QVERIFY(!bar()->hasCloseAction());
        QCOMPARE(frame_->overlays()->top(), dialog);
    }

    void shareReplies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("message");  // the red snack bar left showing
        QTest::newRow("401") << 401 << QByteArray("{\"error\":\"unauthorised\"}") << false
                             << "Failed to post 401";
        QTest::newRow("500") << 500 << QByteArray() << false << "Failed to post 500";
        // Stored or not, a reply without a build number gives no link: the player is told.
        const QString unreadable = QStringLiteral(
            "Error: The content server sent a reply that could not be read; please try again "
            "later");
        QTest::newRow("200 without data")
            << 200 << QByteArray("{\"ok\":true}") << false << unreadable;
        QTest::newRow("200 not JSON") << 200 << QByteArray("stored") << false << unreadable;
        QTest::newRow("200 with an id that is no number")
            << 200 << QByteArray("{\"data\":{\"id\":\"5?next=evil\"}}") << false << unreadable;
        QTest::newRow("dropped connection")
            << 200 << QByteArray() << true
            << "Error: The content server broke off the connection; please try again later";
        // A reply that never arrives whole is no reply, whatever its status line said: no link.
        const QByteArray stored("{\"data\":{\"id\":77,\"attributes\":{}}}");
        QTest::newRow("dropped in the middle of the body")
            << 200 << stored << false
            << "Error: The content server broke off the connection; please try again later";
        // One that does not come in time says so in place of the progress message.
        QTest::newRow("dripped past the deadline")
            << 200 << stored << false
            << "Error: The content server did not answer in time; please try again later";
    }
    void shareReplies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(QString, message);
        FakeHttpServer server;
        FakeHttpServer::Reply reply;
        reply.status = status;
        reply.body = body;
        reply.drop = drop;
        if (QTest::currentDataTag() == QLatin1String("dropped in the middle of the body"))
            reply.dropAfterBodyBytes = 20;
        if (QTest::currentDataTag() == QLatin1String("dripped past the deadline")) {
            delays().httpTransferTimeoutMs = 600;  // the body alone would take 1.5 s
            reply.dripIntervalMs = 10;
        }
        server.setReply(QStringLiteral("/api/dbuilds/"), reply);
        useServer(server);
        click(button("shareBuildButton"));
        QVERIFY(server.waitForRequests(1));
        QTRY_COMPARE(bar()->kind(), SnackKind::error);
        QVERIFY(bar()->hasCloseAction());
        QTest::qWait(50);
        QCOMPARE(bar()->text(), message);
        QCOMPARE(frame_->overlays()->count(), 0);
        QVERIFY(!logged(kToken));
    }

    // A second tap while a share is on its way sends nothing; once its reply, its failure or its
    // deadline is in, a tap shares again.
    void secondTapWhileSharingDoesNothing_data() {
        QTest::addColumn<int>("status");  // 0: no answer in time
        QTest::addColumn<int>("dialogs");  // share-link dialogs the reply opens
        QTest::newRow("stored") << 200 << 1;
        QTest::newRow("refused") << 500 << 0;
        QTest::newRow("no answer in time") << 0 << 0;
    }
    void secondTapWhileSharingDoesNothing() {
        QFETCH(int, status);
        QFETCH(int, dialogs);
        FakeHttpServer server;
        FakeHttpServer::Reply slow;
        slow.status = status ? status : 200;
        slow.body = "{\"data\":{\"id\":77}}";
        slow.delayMs = 300;
        if (status == 0) {
            delays().httpTransferTimeoutMs = 300;
            slow.delayMs = 3000;
        }
        server.setReply(QStringLiteral("/api/dbuilds/"), slow);
        useServer(server);
        ShownBars shown(bar());
        click(button("shareBuildButton"));
        click(button("shareBuildButton"));
        shareBuild(footer());
        QVERIFY(server.waitForRequests(1));
        QVERIFY2(!shown.isEmpty() && shown.all().front().kind == SnackKind::progress,
                 qPrintable(shown.summary()));
        // The share's end: its link dialog, or its failure in red (the waiting bar alone may
        // have timed out before a reply on a busy machine).
        QTRY_VERIFY_WITH_TIMEOUT(dialogs > 0 ? frame_->overlays()->count() == dialogs
                                             : !shown.texts(SnackKind::error).isEmpty(),
                                 10000);
        QTest::qWait(100);
        QCOMPARE(server.requestsTo(QStringLiteral("/api/dbuilds/")).size(), 1);
        QCOMPARE(frame_->overlays()->count(), dialogs);
        frame_->overlays()->closeAll();
        settle();
        click(button("shareBuildButton"));
        QVERIFY(server.waitForRequests(2));
        QCOMPARE(server.requestsTo(QStringLiteral("/api/dbuilds/")).size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(bar()->kind() != SnackKind::progress || !bar()->isShowing(), 3000);
    }

    // The share failure reads in the interface language; a translation of the whole message (a
    // status that a translation file names) wins over that of its fixed part.
    void shareFailureInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("table");  // in place of the language's file, when not empty
        QTest::addColumn<QString>("message");
        QTest::newRow("zh_CN") << "zh_CN" << 401 << QByteArray() << QStringLiteral("发布失败 401");
        QTest::newRow("ja, no answer in time")  // status 0: the reply comes after the deadline
            << "ja" << 0 << QByteArray()
            << QStringLiteral("エラー：コンテンツサーバーから時間内に応答がありませんでした。"
                              "しばらくしてからもう一度お試しください");
        QTest::newRow("ja") << "ja" << 500 << QByteArray()
                            << QStringLiteral("投稿に失敗しました 500");
        QTest::newRow("a whole message of its own")
            << "ja" << 429
            << QByteArray(R"({"Failed to post ":"投稿に失敗しました ","Failed to post 429":"混雑中"})")
            << QStringLiteral("混雑中");
    }
    void shareFailureInTheInterfaceLanguage() {
        QFETCH(QString, locale);
        QFETCH(int, status);
        QFETCH(QByteArray, table);
        struct Restore {
            ~Restore() {
                Translator::instance().loadFolder(QStringLiteral(VEXMORA_SOURCE_DIR "/langs"));
            }
        } restore;
        if (!table.isEmpty()) QVERIFY(Translator::instance().loadTable(locale, table));
        QVERIFY(Translator::instance().setLocale(locale));
        FakeHttpServer server;
        FakeHttpServer::Reply reply;
        reply.status = status ? status : 200;
        reply.body = "{\"data\":{\"id\":77}}";
        if (status == 0) {
            delays().httpTransferTimeoutMs = 300;
            reply.delayMs = 3000;
        }
        server.setReply(QStringLiteral("/api/dbuilds/"), reply);
        useServer(server);
        click(button("shareBuildButton"));
        QTRY_COMPARE(bar()->kind(), SnackKind::error);
        QTEST(bar()->text(), "message");
        QCOMPARE(frame_->overlays()->count(), 0);
    }

    // What the server sends back reaches the log as one bounded line, its terminal escapes and
    // line breaks written out.
    void shareReplyIsLoggedEscapedAndCut() {
        FakeHttpServer server;
        server.setJson(QStringLiteral("/api/dbuilds/"),
                       "\x1b]0;owned\x07\r\nfake line\n" + QByteArray(100000, 'x'), 500);
        useServer(server);
        click(button("shareBuildButton"));
        QTRY_COMPARE(bar()->text(), QStringLiteral("Failed to post 500"));
        const auto line = std::find_if(log_.begin(), log_.end(), [](const std::string& l) {
            return l.find("owned") != std::string::npos;
        });
        QVERIFY(line != log_.end());
        QVERIFY(line->find("\\x1b]0;owned\\x07\\r\\nfake line\\n") != std::string::npos);
        QVERIFY(line->find_first_of("\x1b\x07\r\n") == std::string::npos);
        QVERIFY(line->size() < kLoggedOutsideTextLimit + 200);
    }

    // A reply that echoes the request's Authorization header, in whatever form, reaches the log
    // with the token cut out; the share goes on as the status says.
    void shareReplyEchoingTheToken_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("echo");
        QTest::addColumn<QString>("inLog");  // the echo as the log line holds it
        const QByteArray token = kToken.toUtf8();
        QByteArray percent, escaped;
        for (char c : token) {
            percent += '%' + QByteArray(1, c).toHex();
            escaped += "\\u00" + QByteArray(1, c).toHex();
        }
        QTest::newRow("401, as sent") << 401 << "Bearer " + token << "Bearer [secret]";
        QTest::newRow("401, JSON-escaped") << 401 << "Bearer " + escaped << "Bearer [secret]";
        QTest::newRow("500, percent-encoded")
            << 500 << "Bearer%20" + percent << "Bearer%20[secret]";
        QTest::newRow("400, folded over lines")
            << 400 << "Bearer " + token.left(128) + "\\r\\n " + token.mid(128)
            << "Bearer [secret]";
        QTest::newRow("200, in upper case")
            << 200 << "BEARER " + token.toUpper() << "BEARER [secret]";
        // Base64 of the header, as Basic authentication and proxies write one.
        const QByteArray header = "Bearer " + token;
        QTest::newRow("401, base64") << 401 << header.toBase64() << "[secret]";
        QTest::newRow("500, URL-safe base64 without padding")
            << 500 << header.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
            << "[secret]";
        QByteArray wrapped = header.toBase64();
        for (qsizetype at = 76; at < wrapped.size(); at += 80) wrapped.insert(at, "\\r\\n");
        QTest::newRow("200, base64 wrapped at 76") << 200 << wrapped << "[secret]";
    }
    void shareReplyEchoingTheToken() {
        QFETCH(int, status);
        QFETCH(QByteArray, echo);
        QFETCH(QString, inLog);
        FakeHttpServer server;
        server.setJson(QStringLiteral("/api/dbuilds/"),
                       "{\"data\":{\"id\":77},\"request\":{\"authorization\":\"" + echo + "\"}}",
                       status);
        useServer(server);
        click(button("shareBuildButton"));
        QVERIFY(server.waitForRequests(1));
        if (status == 200)
            QTRY_COMPARE(frame_->overlays()->count(), 1);
        else
            QTRY_COMPARE(bar()->text(), QStringLiteral("Failed to post %1").arg(status));
        QVERIFY(logged("{\"authorization\":\"" + inLog + "\"}}"));
        for (int i = 0; i < 16; ++i) QVERIFY(!logged(kToken.mid(i, 16)));
        QVERIFY(!logged(QString::fromUtf8(echo.mid(7, 24))));
    }

    // The share request carries the token: a redirect to another host is not followed, so the
    // token never reaches it, and the redirect ends the share as a status other than 200.
    void shareNeverFollowsARedirect() {
        FakeHttpServer elsewhere;
        elsewhere.setJson(QStringLiteral("/api/dbuilds/"), "{\"data\":{\"id\":5}}");
        FakeHttpServer server;
        FakeHttpServer::Reply redirect;
        redirect.status = 307;  // "repeat the POST there", body and headers included
        redirect.headers = {
            {"Location",
             QStringLiteral("http://localhost:%1/api/dbuilds/").arg(elsewhere.port()).toUtf8()}};
        server.setReply(QStringLiteral("/api/dbuilds/"), redirect);
        useServer(server);
        click(button("shareBuildButton"));
        QVERIFY(server.waitForRequests(1));
        QTRY_COMPARE(bar()->text(), QStringLiteral("Failed to post 307"));
        QTest::qWait(200);
        QVERIFY(elsewhere.requests().isEmpty());
        QCOMPARE(frame_->overlays()->count(), 0);
    }

    // No content server, or one that would carry the token in clear: nothing is sent, and the
    // red snack bar says at once why and where the address is set; no waiting bar.
    void shareWithoutAUsableServer_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("message");
        QTest::newRow("none")
            << ""
            << "Error: The content server is not set up: set its address as [hosts] "
               "content_server in %1";
        QTest::newRow("plain http elsewhere")
            << "http://calc.invalid"
            << "Error: The content server needs an https address: set [hosts] content_server in %1";
    }
    void shareWithoutAUsableServer() {
        QFETCH(QString, server);
        QFETCH(QString, message);
        useSettings({{QStringLiteral("hosts/content_server"), server},
                     {QStringLiteral("secrets/content_token"), kToken}});
        QCOMPARE(shareBuildAddress(), QString());
        click(button("shareBuildButton"));
        QVERIFY(bar()->isShowing());
        QCOMPARE(bar()->kind(), SnackKind::error);
        QCOMPARE(bar()->text(),
                 message.arg(QDir::toNativeSeparators(installationSettings().filePath())));
        QTest::qWait(50);
        QCOMPARE(bar()->kind(), SnackKind::error);  // no reply ever replaces it
        QVERIFY(!logged(kToken));
    }

    void shareAddresses_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("address");
        QTest::newRow("https") << "https://content.example/"
                               << "https://content.example/api/dbuilds/";
        QTest::newRow("https with a path") << "https://content.example/v2"
                                           << "https://content.example/v2/api/dbuilds/";
        QTest::newRow("loopback") << "http://127.0.0.1:8080"
                                  << "http://127.0.0.1:8080/api/dbuilds/";
        QTest::newRow("ftp") << "ftp://content.example"
                             << "";
    }
    void shareAddresses() {
        QFETCH(QString, server);
        useSettings({{QStringLiteral("hosts/content_server"), server}});
        QTEST(shareBuildAddress(), "address");
    }

    // The build page's translation wins over the setting; without a build page the dialog
    // shows the number and neither button works.
    void shareLinks() {
        useSettings({{QStringLiteral("sites/site_build_page"), kBuildPage}});
        QCOMPARE(shareLink(QStringLiteral("5")), kBuildPage + "5");
        QVERIFY(Translator::instance().loadTable(
            QStringLiteral("en"), QByteArray("{\"https://calc.example/build.html?id=\":\"https://"
                                             "en.calc.example/b.html?id=\"}")));
        QCOMPARE(shareLink(QStringLiteral("5")),
                 QStringLiteral("https://en.calc.example/b.html?id=5"));
        QVERIFY(Translator::instance().loadFolder(QStringLiteral(VEXMORA_SOURCE_DIR "/langs")));

        useSettings({});
        QCOMPARE(shareLink(QStringLiteral("5")), QString());
        QWidget* dialog = showShareLinkDialog(footer(), QStringLiteral("5"));
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("shareLinkText"))->text(),
                 QStringLiteral("5"));
        QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("openLinkButton"))->isEnabled());
        QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("copyLinkButton"))->isEnabled());
    }

    // Without a build page the dialog says under its disabled buttons what is not set up and
    // where its address goes, in the interface language, and follows a change of language.
    void shareDialogWithoutABuildPageSaysWhy_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("message");  // %1: the installation's settings file
        QTest::newRow("en") << "en"
                            << "Error: The calculator site's build page is not set up: set its "
                               "address as [sites] site_build_page in %1";
        QTest::newRow("zh_CN")
            << "zh_CN"
            << QStringLiteral(
                   "错误：计算器网站的配装页面未设置：请在 %1 中将其地址设为 [sites] "
                   "site_build_page");
        QTest::newRow("ja") << "ja"
                            << QStringLiteral(
                                   "エラー：計算機サイトのビルドページが設定されていません："
                                   "%1 の [sites] site_build_page にアドレスを設定して"
                                   "ください");
    }
    void shareDialogWithoutABuildPageSaysWhy() {
        QFETCH(QString, locale);
        QFETCH(QString, message);
        const QString file = QDir::toNativeSeparators(dir_.filePath(QStringLiteral("vexmora.ini")));
        useSettings({});
        QWidget* dialog = showShareLinkDialog(footer(), QStringLiteral("5"));
        QVERIFY(dialog);
        settle();
        auto* notice = dialog->findChild<QLabel*>(QStringLiteral("shareLinkNotice"));
        QVERIFY(notice && notice->isVisible());
        QVERIFY(Translator::instance().setLocale(locale));
        settle();
        QCOMPARE(notice->text(), message.arg(file));
        auto* copy = dialog->findChild<QPushButton*>(QStringLiteral("copyLinkButton"));
        QVERIFY(!copy->isEnabled());
        QVERIFY(notice->mapTo(dialog, QPoint(0, 0)).y() >=
                copy->mapTo(dialog, QPoint(0, copy->height())).y());
        // The whole message shows, wrapped to the dialog's width: nothing cut or scrolled away.
        QVERIFY(notice->height() >= notice->heightForWidth(notice->width()));
        QCOMPARE(notice->visibleRegion().boundingRect(), notice->rect());
    }

    // --- Sliders, import, texts ---

    void scaleSliders_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("stored");
        QTest::newRow("stat scale right end") << "statScaleSlider" << 10.0 << 10;
        QTest::newRow("stat scale left end") << "statScaleSlider" << 1.0 << 1;
        QTest::newRow("stat scale between stops") << "statScaleSlider" << 4.4 << 4;
        QTest::newRow("dmg scale right end") << "dmgScaleSlider" << 10.0 << 10;
        QTest::newRow("dmg scale 3") << "dmgScaleSlider" << 3.0 << 3;
    }
    void scaleSliders() {
        QFETCH(QString, slider);
        QFETCH(double, position);
        QFETCH(int, stored);
        GlobalState& gs = GlobalState::instance();
        // Start away from the target so that the move is reported.
        gs.setStatScale(stored == 5 ? 6 : 5);
        gs.setDmgScale(stored == 5 ? 6 : 5);
        settle();
        auto* s = frame_->findChild<RealSlider*>(slider);
        QVERIFY(s);
        QCOMPARE(s->scale().divisions, 9);
        s->moveTo(position);
        QCOMPARE(slider == QLatin1String("statScaleSlider") ? gs.statScale() : gs.dmgScale(),
                 stored);
        settle();
        QCOMPARE(s->valueLabel(), QString::number(stored));
    }

    // The sliders follow the build state (a pasted build, a reset).
    void slidersShowTheState() {
        GlobalState::instance().setStatScale(3);
        GlobalState::instance().setDmgScale(7);
        settle();
        QCOMPARE(footer()->statScaleSlider()->realValue(), 3.0);
        QCOMPARE(footer()->dmgScaleSlider()->realValue(), 7.0);
        QCOMPARE(footer()->dmgScaleSlider()->valueLabel(), QStringLiteral("7"));
    }

    // Label (4.5:1) and icon (3:1) of each button read on the theme's primary colour in every theme,
    // the footer built under the plain theme and switched as a character change switches it.
    void buttonsReadInEveryTheme_data() {
        QTest::addColumn<int>("id");
        for (int id = 1; id <= 8; ++id) QTest::addRow("theme %d", id) << id;
    }
    void buttonsReadInEveryTheme() {
        QFETCH(int, id);
        ThemeController::instance().selectTheme(id);
        frame_->scrollArea()->ensureWidgetVisible(footer());
        settle();
        for (const char* name :
             {"shareBuildButton", "importUidButton", "pasteBuildButton", "saveBuildButton"}) {
            QPushButton* b = button(name);
            const int h = b->height();
            const QPoint fillAt(4, h / 2);
            const painted::Contrast icon = painted::measure(b, fillAt, QRect(12, (h - 24) / 2, 24, 24));
            const painted::Contrast label =
                painted::measure(b, fillAt, QRect(12 + 24 + 2, 4, b->width() - 38 - 16, h - 8));
            QCOMPARE(icon.fill, QColor::fromRgba(ThemeController::instance().scheme().primary));
            // An icon is no text: 3:1 is what a graphic needs, and its thinnest lines are
            // smoothed over a pixel's edge, so no pixel of them shows the ink whole.
            QVERIFY2(icon.ratio >= 3, qPrintable(QLatin1String(name) + " icon " + icon.describe()));
            QVERIFY2(label.ratio >= 4.5, qPrintable(QLatin1String(name) + " label " + label.describe()));
        }
    }

    void importCallsTheOpener() {
        click(button("importUidButton"));
        QCOMPARE(opened_uid_, 1);
        // Without an opener the button does nothing.
        frame_->setPanel(Panel::footer, new FooterPanel({}));
        settle();
        click(button("importUidButton"));
        QCOMPARE(opened_uid_, 1);
    }

    void texts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("statScale");
        QTest::newRow("en") << "en"
                            << QStringList{"Share Build", "Import from uid", "Paste Build",
                                           "Save Build"}
                            << "Stat scale";
        QTest::newRow("zh_CN") << "zh_CN"
                               << QStringList{"分享配置", "通过UID导入", "粘贴配置", "保存配置"}
                               << "属性条比例";
    }
    void texts() {
        QFETCH(QString, locale);
        QFETCH(QStringList, buttons);
        Translator::instance().setLocale(locale);
        QStringList shown;
        for (const char* name :
             {"shareBuildButton", "importUidButton", "pasteBuildButton", "saveBuildButton"}) {
            shown << button(name)->text();
            QCOMPARE(button(name)->accessibleName(), button(name)->text());
        }
        QCOMPARE(shown, buttons);
        QTEST(frame_->findChild<QLabel*>(QStringLiteral("statScaleLabel"))->text(), "statScale");
    }
};

QTEST_MAIN(TestFooter)
#include "test_footer.moc"
