// Every page and dialog that can be open while the language changes (the drawer is an overlay
// too, so anything under it can be) follows the change at once: after English → 简体中文 or
// 日本語 no text, tool tip, placeholder or accessible text of the open overlay, nor of a snack
// bar still shown, reads as its English original where that language translates it otherwise,
// and no one-line label is left too narrow for its new text.
// Runs on the bundled catalogue, whose names differ by language, against a local stand-in for
// the content server and the profile service.
#include <utility>

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include "artifacts/artifact_manager.h"
#include "calculator/build_inputs.h"
#include "characters/character_manager.h"
#include "components/artifact_details.h"
#include "components/artifact_panel.h"
#include "components/artifact_sub_stat_dialog.h"
#include "components/build_actions.h"
#include "components/character_card.h"
#include "components/character_details.h"
#include "components/details_parts.h"
#include "components/import_by_uid_dialog.h"
#include "components/main_frame.h"
#include "components/panel_analysis_dialog.h"
#include "components/side_panel.h"
#include "components/uid_import_session.h"
#include "components/weapon_details.h"
#include "components/weapon_panel.h"
#include "gui/image_view.h"
#include "gui/kavrel_timer_button.h"
#include "gui/overlay_host.h"
#include "gui/snack_bar.h"
#include "pages/donate_page.h"
#include "pages/panel_dojo_page.h"
#include "pages/video_page.h"
#include "pages/website_page.h"
#include "pages/wiki_page.h"
#include "support/fake_http_server.h"
#include "support/gui_fixture.h"
#include "support/settings_file.h"
#include "utils/build_record_writer.h"
#include "utils/delays.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/translator.h"
#include "variables/switches.h"
#include "weapons/weapon_manager.h"

namespace {
using guitest::settle;
const QString kUid = QStringLiteral("800123456");

QString normalised(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
}

Json readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return Json::object();
    return Json::parse(f.readAll().toStdString(), nullptr, false);
}

// The English texts that `locale` shows otherwise: a translation key whose translation there
// differs from the English one, and a catalogue name whose name in that language differs. An
// English text that some key keeps as it is (or leaves untranslated) is left out: it may show.
QHash<QString, QString> untranslatedTexts(const QString& locale, const std::string& code) {
    const QString langs = QStringLiteral(VEXMORA_SOURCE_DIR "/langs/");
    const Json en = readJson(langs + QStringLiteral("en.json"));
    const Json other = readJson(langs + locale + QStringLiteral(".json"));
    QHash<QString, QString> english;  // English text → where it comes from
    QSet<QString> mayShow;
    const auto text = [](const Json& j) { return QString::fromStdString(j.get<std::string>()); };
    for (const Json* table : {&en, &other}) {
        for (const auto& [key, value] : table->items()) {
            if (!value.is_string()) continue;
            const auto e = en.find(key);
            const QString shown = normalised(e != en.end() && e->is_string()
                                                 ? text(*e)
                                                 : QString::fromStdString(key));
            const auto o = other.find(key);
            if (o == other.end() || !o->is_string() || normalised(text(*o)) == shown)
                mayShow.insert(shown);
            else
                english.insert(shown, QStringLiteral("key \"%1\"").arg(QString::fromStdString(key)));
        }
    }
    const auto addName = [&](const auto& entry, const std::string& id) {
        const QString e = QString::fromStdString(entry->getName("en"));
        const QString o = QString::fromStdString(entry->getName(code));
        if (o.isEmpty() || o == e) mayShow.insert(e);
        else english.insert(e, QStringLiteral("name of %1").arg(QString::fromStdString(id)));
    };
    for (const auto& [id, c] : CharacterManager::getCharacters()) addName(c, id);
    for (const auto& [id, w] : WeaponManager::getWeapons()) addName(w, id);
    for (const auto& [id, a] : ArtifactManager::getArtifacts()) addName(a, id);
    for (const QString& s : mayShow) english.remove(s);
    english.remove(QString());
    return english;
}

// Every text a visible widget under `root` shows or tells: its text, title, placeholder, tool
// tip, accessible name and description, and the items of a drop-down or tab bar; each whole and
// line by line. With the widget's object name.
QList<std::pair<QString, QString>> shownTexts(QWidget* root) {
    QList<std::pair<QString, QString>> out;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(root->window())) continue;
        QStringList texts{w->toolTip(), w->accessibleName(), w->accessibleDescription()};
        if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) texts << e->placeholderText();
        if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) texts << t->tabText(i) << t->tabToolTip(i);
        // A missing picture is drawn as the initials of its name.
        if (auto* v = qobject_cast<ImageView*>(w); v && v->hint()) texts << v->hint()->name;
        if (auto* band = qobject_cast<HeaderBand*>(w)) texts << band->hint().name;
        // The damage card is drawn from its model: its captions and labels.
        if (auto* card = qobject_cast<CharacterCard*>(w)) {
            const CardModel& m = card->model();
            for (const CardImage* image : {&m.splash, &m.weapon, &m.setA, &m.setB})
                texts << QString::fromStdString(image->caption);
            for (const CardStatRow& row : m.stats) texts << QString::fromStdString(row.label);
            for (const std::string* t : {&m.rankTitle, &m.rankNote, &m.enemyChip,
                                         &m.noBuffsNotice, &m.searchPhrase})
                texts << QString::fromStdString(*t);
            for (const std::string& chip : m.chips) texts << QString::fromStdString(chip);
        }
        // Widgets that draw their own text name it as their "text" property.
        if (!qobject_cast<QLineEdit*>(w) && w->metaObject()->indexOfProperty("text") >= 0)
            texts << w->property("text").toString();
        for (const QString& t : texts) {
            out.append({w->objectName(), normalised(t)});
            for (const QString& line : t.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                out.append({w->objectName(), normalised(line)});
        }
    }
    return out;
}

// The English originals of one language, ready to look for: whole, inside a message put
// together from parts ("Error: …", "Failed to get 404"), and with their details filled in
// ("\"%1\": must be a text").
struct Originals {
    QHash<QString, QString> whole;  // text → where it comes from
    QList<std::pair<QString, QString>> inside;
    QList<std::pair<QRegularExpression, QString>> filled;

    explicit Originals(const QHash<QString, QString>& english = {}) : whole(english) {
        static constexpr int kLongEnough = 8;  // shorter ones are words of other texts too
        static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
        for (auto it = english.begin(); it != english.end(); ++it) {
            QStringList parts = it.key().split(placeholder);
            if (parts.join(QString()).trimmed().size() < kLongEnough) continue;
            if (parts.size() == 1) {
                inside.append({it.key(), it.value()});
                continue;
            }
            for (QString& part : parts) part = QRegularExpression::escape(part);
            filled.append({QRegularExpression(parts.join(QStringLiteral(".+"))), it.value()});
        }
    }

    // Where `text` comes from when it is, or holds, an original; empty when it is none.
    QString staleIn(const QString& text) const {
        if (const auto it = whole.find(text); it != whole.end()) return it.value();
        for (const auto& [original, from] : inside) {
            if (original.size() >= text.size()) continue;
            for (qsizetype at = text.indexOf(original); at >= 0;
                 at = text.indexOf(original, at + 1)) {
                const qsizetype end = at + original.size();
                const bool startsWord = at == 0 || !text.at(at - 1).isLetter();
                const bool endsWord = end == text.size() || !text.at(end).isLetter();
                if (startsWord && endsWord) return from;
            }
        }
        for (const auto& [pattern, from] : filled)
            if (pattern.match(text).hasMatch()) return from;
        return {};
    }
};

QByteArray showcaseReply() {
    QFile f(QStringLiteral(VEXMORA_TEST_FIXTURES "/showcase/reply.json"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray buildList() {
    const std::string record = R"({"character":"ganyu","Constellation":1,"weapon":"amos",)"
                               R"("weaponref":1,"artifactAselect":"blizzard",)"
                               R"("artifactBselect":"blizzard"})";
    Json reply = {{"data", Json::array()}, {"meta", {{"pagination", {{"pageCount", 2}}}}}};
    for (bool official : {false, true}) {
        Json e = Json::object();
        e["id"] = official ? 2 : 1;
        e["attributes"] = {{"character", "ganyu"}, {"buildinfo", record}, {"official", official}};
        reply["data"].push_back(e);
    }
    return QByteArray::fromStdString(reply.dump());
}

QByteArray videoList() {
    Json v = {{"id", 5},
              {"attributes",
               {{"id", 41},
                {"title", "Ganyu guide"},
                {"user", "someone"},
                {"videolink", "https://video.example/1"},
                {"videoimagelink", ""},
                {"dbuildlink", "https://site.example/build.html?id=1"},
                {"description", "Freeze team"}}}};
    return QByteArray::fromStdString(
        Json({{"data", Json::array({v})}, {"meta", {{"pagination", {{"pageCount", 3}}}}}}).dump());
}
}  // namespace

class TestLanguageSwitch : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<FakeHttpServer> server_;
    std::unique_ptr<UidImportSession> session_;
    std::unique_ptr<MainFrame> frame_;
    QHash<QString, Originals> untranslated_;

    using Opener = std::function<bool(TestLanguageSwitch&)>;
    static const std::map<QString, Opener>& openers();

    OverlayHost* overlays() const { return frame_->overlays(); }
    template <class T>
    T* find(const QString& name = {}) const {
        return frame_->findChild<T*>(name);
    }

  private slots:
    void initTestCase() {
        delays() = Delays::shortened();
        logger().setSink([](std::string_view) {});
        QVERIFY(guitest::loadTranslationsAndTheme());
        QVERIFY(guitest::loadBundledLists());
        for (const auto& [locale, code] : {std::pair{"zh_CN", "zh"}, std::pair{"ja", "ja"}})
            untranslated_[QString::fromLatin1(locale)] =
                Originals(untranslatedTexts(QString::fromLatin1(locale), code));
        // The check has something to find: the import button's word and a character's name.
        QVERIFY(untranslated_[QStringLiteral("zh_CN")].whole.contains(QStringLiteral("import")));
        QVERIFY(untranslated_[QStringLiteral("ja")].whole.contains(QStringLiteral("Ganyu")));
    }
    void cleanupTestCase() { logger().setSink({}); }
    void init() {
        Translator::instance().setLocale(QStringLiteral("en"));
        useEmptyPreferencesIn(dir_);
        guitest::resetWithCatalogueLoaded();
        server_ = std::make_unique<FakeHttpServer>();
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")),
                        {{QStringLiteral("hosts/content_server"), server_->baseUrl()},
                         {QStringLiteral("hosts/profile_service"),
                          server_->baseUrl() + QStringLiteral("/svc")},
                         {QStringLiteral("hosts/profile_mirror"),
                          server_->baseUrl() + QStringLiteral("/svc")},
                         {QStringLiteral("sites/site_build_page"),
                          QStringLiteral("https://site.example/build.html?id=")}});
        server_->setJson(QStringLiteral("/api/dbuilds"), buildList());
        server_->setJson(QStringLiteral("/api/d-videos"), videoList());
        server_->setJson(QStringLiteral("/svc/api/uid/") + kUid + QLatin1Char('/'), showcaseReply());
        session_ = std::make_unique<UidImportSession>();
        frame_ = std::make_unique<MainFrame>([this] { showImportUIDDialog(frame_.get(), *session_); });
        frame_->setDrawerFactory([] { return new SidePanel; });
        QVERIFY(guitest::showLoaded(*frame_, 1400, 900));
    }
    void cleanup() {
        frame_.reset();
        session_.reset();
        server_.reset();
        Translator::instance().setLocale(QStringLiteral("en"));
    }

    void openOverlayFollowsTheSwitch_data() {
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<QString>("locale");
        for (const auto& [name, opener] : openers())
            for (const char* locale : {"zh_CN", "ja"})
                QTest::newRow(qPrintable(name + QLatin1Char('/') + QLatin1String(locale)))
                    << name << QString::fromLatin1(locale);
    }
    void openOverlayFollowsTheSwitch() {
        QFETCH(QString, overlay);
        QFETCH(QString, locale);
        // Messages stay up as long as in the program: the switch below is made over them and
        // reads them on the screen, however long opening the drawer takes.
        const int snackLong = std::exchange(delays().snackLongMs, Delays().snackLongMs);
        struct Restore {
            int ms;
            ~Restore() { delays().snackLongMs = ms; }
        } restore{snackLong};
        QVERIFY(openers().at(overlay)(*this));
        settle();
        QVERIFY(overlays()->count() > 0 || frame_->snackBar()->isShowing());
        // Opened in English, as the check expects.
        Translator::instance().setLocale(QStringLiteral("en"));
        settle();

        const bool snackShown = frame_->snackBar()->isShowing();
        const int open = overlays()->count();
        // The switch as the player makes it: in the drawer, opened over what is open.
        if (!find<SidePanel>()) {
            frame_->openDrawer();
            settle();
        }
        auto* entry = find<QAbstractButton>(QStringLiteral("drawerLanguage_") + locale);
        QVERIFY(entry);
        entry->click();
        settle();
        QCOMPARE(Translator::instance().locale(), locale);
        // What was open is still there under the drawer, the snack bar too.
        QVERIFY(overlays()->count() >= open);
        QCOMPARE(frame_->snackBar()->isShowing(), snackShown);
        const Originals english = untranslated_.value(locale);
        QStringList faults;
        QList<QWidget*> roots;
        for (QWidget* panel : overlays()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            roots << panel;
        if (frame_->snackBar()->isShowing()) roots << frame_->snackBar();
        int seen = 0;
        for (QWidget* root : roots) {
            for (const auto& [name, text] : shownTexts(root)) {
                seen += !text.isEmpty();
                if (const QString from = english.staleIn(text); !from.isEmpty())
                    faults << QStringLiteral("%1: \"%2\" (%3)").arg(name, text, from);
            }
        }
        faults.removeDuplicates();
        QVERIFY(seen > 0);
        // A one-line label whose text changed has the room for the new one.
        for (QWidget* root : roots)
            for (QLabel* label : root->findChildren<QLabel*>()) {
                if (!label->isVisibleTo(frame_.get()) || label->wordWrap() ||
                    label->text().contains(QLatin1Char('\n')) || label->textFormat() == Qt::RichText)
                    continue;
                const int needs = label->fontMetrics().horizontalAdvance(label->text());
                if (label->contentsRect().width() < needs)
                    faults << QStringLiteral("%1: \"%2\" cut (%3 of %4 pixels)")
                                 .arg(label->objectName(), label->text())
                                 .arg(label->contentsRect().width())
                                 .arg(needs);
            }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

const std::map<QString, TestLanguageSwitch::Opener>& TestLanguageSwitch::openers() {
    static const std::map<QString, Opener> table = {
        {QStringLiteral("drawer"),
         [](TestLanguageSwitch& t) {
             t.frame_->openDrawer();
             return t.overlays()->count() == 1;
         }},
        // The drawer's notices: without any, the dialog says so.
        {QStringLiteral("notifications"),
         [](TestLanguageSwitch& t) {
             t.frame_->openDrawer();
             settle();
             auto* tile = t.find<QAbstractButton>(QStringLiteral("drawerNotifications"));
             if (!tile) return false;
             tile->click();
             return t.overlays()->count() == 2;
         }},
        {QStringLiteral("wiki"),
         [](TestLanguageSwitch& t) {
             openWikiPage(t.frame_.get());
             return t.overlays()->count() == 1;
         }},
        {QStringLiteral("characterDetails"),
         [](TestLanguageSwitch& t) {
             return openCharacterDetails(t.frame_.get(),
                                         CharacterManager::getCharacter("10000037")) != nullptr;
         }},
        {QStringLiteral("weaponDetails"),
         [](TestLanguageSwitch& t) {
             return openWeaponDetails(t.frame_.get(), WeaponManager::getWeapon("15502")) != nullptr;
         }},
        {QStringLiteral("artifactDetails"),
         [](TestLanguageSwitch& t) {
             return openArtifactDetails(t.frame_.get(),
                                        ArtifactManager::getArtifact("blizzard")) != nullptr;
         }},
        {QStringLiteral("toolbox"),
         [](TestLanguageSwitch& t) {
             openWebsitePage(t.frame_.get());
             return t.overlays()->count() == 1;
         }},
        {QStringLiteral("support"),
         [](TestLanguageSwitch& t) {
             openDonatePage(t.frame_.get());
             return t.overlays()->count() == 1;
         }},
        // The served lists and a saved build, with their cards.
        {QStringLiteral("rizozEdad"),
         [](TestLanguageSwitch& t) {
             preferences().setTextList(QStringLiteral("items"),
                                       {QString::fromStdString(exportdataText())});
             if (!openPanelDojoPage(t.frame_.get())) return false;
             return QTest::qWaitFor([&] {
                 return t.find<QWidget>(QStringLiteral("verifiedCard_2")) &&
                        t.find<QWidget>(QStringLiteral("communityCard_1")) &&
                        t.find<QWidget>(QStringLiteral("savedCard_0"));
             });
         }},
        {QStringLiteral("videos"),
         [](TestLanguageSwitch& t) {
             if (!openVideoPage(t.frame_.get())) return false;
             return QTest::qWaitFor(
                 [&] { return t.find<QWidget>(QStringLiteral("openBuildButton")) != nullptr; });
         }},
        {QStringLiteral("damageCard"),
         [](TestLanguageSwitch& t) { return showCharacterCard(t.frame_.get()) != nullptr; }},
        {QStringLiteral("panelAnalysis"),
         [](TestLanguageSwitch& t) { return showPanelAnalysis(t.frame_.get()) != nullptr; }},
        {QStringLiteral("subStats"),
         [](TestLanguageSwitch& t) {
             showArtifactSubStatDialog(t.frame_.get(), ArtifactType::sands);
             return t.overlays()->count() == 1;
         }},
        {QStringLiteral("weaponChoice"),
         [](TestLanguageSwitch& t) {
             showWeaponChoiceDialog(t.frame_.get());
             return t.overlays()->count() == 1;
         }},
        {QStringLiteral("artifactSets"),
         [](TestLanguageSwitch& t) {
             showArtifactSetDialog(t.frame_.get(), SetSide::B);
             return t.overlays()->count() == 1;
         }},
        {QStringLiteral("uidImportBefore"),
         [](TestLanguageSwitch& t) {
             t.frame_->uidDialogOpener()();
             return t.find<ImportByUidDialog>() != nullptr;
         }},
        // After the reply: the showcased characters' pictures carry their names.
        {QStringLiteral("uidImportAfter"),
         [](TestLanguageSwitch& t) {
             t.frame_->uidDialogOpener()();
             auto* dialog = t.find<ImportByUidDialog>();
             if (!dialog) return false;
             dialog->field()->setText(kUid);
             QTest::mouseClick(dialog->button(), Qt::LeftButton);
             return QTest::qWaitFor([&] { return !t.session_->avatarIds().empty(); }) &&
                    QTest::qWaitFor([&] { return !t.frame_->snackBar()->isShowing(); });
         }},
        {QStringLiteral("shareLink"),
         [](TestLanguageSwitch& t) {
             return showShareLinkDialog(t.frame_.get(), QStringLiteral("7")) != nullptr;
         }},
        // Snack bars still shown: a progress message, a pasted text that is no build, and a
        // failed request.
        {QStringLiteral("snackLoading"),
         [](TestLanguageSwitch& t) {
             showProgressSnackBar(t.frame_.get());
             return true;
         }},
        {QStringLiteral("snackPaste"),
         [](TestLanguageSwitch& t) {
             QGuiApplication::clipboard()->setText(QStringLiteral("{\"character\":5}"));
             return pasteBuild(t.frame_.get(), true) == PasteOutcome::failed;
         }},
        // A save that cannot be written: a file stands where the preferences' folder should be.
        {QStringLiteral("snackSaveFailed"),
         [](TestLanguageSwitch& t) {
             QFile blocker(t.dir_.filePath(QStringLiteral("blocker")));
             if (!blocker.open(QIODevice::WriteOnly)) return false;
             blocker.close();
             installPreferences(
                 std::make_unique<Preferences>(blocker.fileName() + QStringLiteral("/prefs.ini")));
             saveBuild(t.frame_.get());
             return t.frame_->snackBar()->isShowing() &&
                    t.frame_->snackBar()->kind() == SnackKind::error;
         }},
        {QStringLiteral("snackFailedImport"),
         [](TestLanguageSwitch& t) {
             t.server_->setJson(QStringLiteral("/svc/api/uid/7/"), "{}", 404);
             t.frame_->uidDialogOpener()();
             auto* dialog = t.find<ImportByUidDialog>();
             if (!dialog) return false;
             dialog->field()->setText(QStringLiteral("7"));
             QTest::mouseClick(dialog->button(), Qt::LeftButton);
             SnackBar* bar = t.frame_->snackBar();
             if (!QTest::qWaitFor([&] { return bar->kind() == SnackKind::error; })) return false;
             t.overlays()->closeAll();
             return bar->isShowing();
         }},
    };
    return table;
}

QTEST_MAIN(TestLanguageSwitch)
#include "test_language_switch.moc"
