#include "components/home_page.h"

#include <QDir>
#include <QEvent>
#include <QThread>

#include "calculator/global_state.h"
#include "characters/character_manager.h"
#include "components/artifact_panel.h"
#include "components/attribute_panel.h"
#include "components/character_basic.h"
#include "components/floating_action.h"
#include "components/footer_panel.h"
#include "components/import_by_uid_dialog.h"
#include "components/main_frame.h"
#include "components/options_panel.h"
#include "components/side_panel.h"
#include "components/skill_damage/skill_damage_panel.h"
#include "components/uid_import_session.h"
#include "components/weapon_panel.h"
#include "engine/buildcalc.h"
#include "gui/image_source.h"
#include "gui/server_status.h"
#include "gui/snack_bar.h"
#include "gui/state_notifier.h"
#include "gui/theme.h"
#include "panels/skill_damage/character_rows.h"
#include "utils/delays.h"
#include "utils/preferences.h"
#include "utils/preferences_notice.h"
#include "utils/saved_builds.h"
#include "utils/startup.h"
#include "utils/store_turns.h"
#include "utils/theme_switcher.h"
#include "utils/translator.h"
#include "utils/turn_queue.h"

namespace {
// Runs `then` once `widget` has painted for the first time, at once when it is hidden, or after
// `patienceMs` when a shown one never paints (a window shown minimised).
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* widget, int patienceMs, std::function<void()> then)
        : QObject(widget), then_(std::move(then)) {
        if (!widget->isVisible()) {
            QTimer::singleShot(0, this, &AfterFirstPaint::fire);
            return;
        }
        widget->installEventFilter(this);
        QTimer::singleShot(patienceMs, this, &AfterFirstPaint::fire);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Once the paint is done: the picture reaches the screen before the next turn.
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, this, &AfterFirstPaint::fire);
        return false;
    }

private:
    void fire() {
        if (fired_) return;
        fired_ = true;
        parent()->removeEventFilter(this);
        then_();
        deleteLater();
    }
    std::function<void()> then_;
    bool fired_ = false;
};

// How long the start waits for the window's first picture before it goes on regardless.
constexpr int kFirstPaintPatienceMs = 500;

// What the restore tells the player: a preferences file kept aside, a saved build refused (and
// whether it was kept aside); empty when there is nothing to tell.
std::function<QString()> restoreMessage(std::optional<PreferencesNotice> notice, bool rejected,
                                        const PreferencesWriteError& keepError,
                                        const std::string& reason) {
    if (!notice && !rejected) return {};
    return [notice = std::move(notice), rejected, keepError,
            reason = QStringLiteral(" (") + QString::fromStdString(reason) + ')',
            file = QDir::toNativeSeparators(preferences().filePath())] {
        QStringList messages;
        if (notice) messages << preferencesNoticeText(*notice);
        const auto error = [](const char* key, const QString& detail) {
            return errorText(translate(key) + QLatin1Char(' ') + detail);
        };
        if (rejected && keepError.isEmpty())
            messages << error(
                "The saved build could not be restored; it is kept under "
                "savedstate.rejected in",
                file + reason);
        else if (rejected)
            messages << error(
                "The saved build could not be restored nor kept aside, so it "
                "is not overwritten:",
                keepError.text() + reason);
        return messages.join(QLatin1Char(' '));
    };
}
}  // namespace

HomePage::HomePage(const QString& baseDir, QObject* parent)
    : QObject(parent),
      baseDir_(baseDir),
      uidImport_(new UidImportSession(this)),
      frame_(new MainFrame([this] { showImportUIDDialog(frame_, *uidImport_); })),
      notifier_(new StateNotifier(this)),
      steps_(new TurnQueue(std::chrono::milliseconds(0), this)) {
    installEngine();
    setThemeSwitcher([](int id) { ThemeController::instance().selectTheme(id); });
    frame_->setLoaded(false);
    // Shipped pictures lie beside the catalogue.
    setImageAssetFolder(baseDir_);
    frame_->setDrawerFactory([this] {
        drawer_ = new SidePanel;
        return drawer_.data();
    });
    connect(notifier_, &StateNotifier::changed, this, &HomePage::refreshFromState);
    connect(&Translator::instance(), &Translator::localeChanged, this, &HomePage::refreshFromState);
    // A language the player chose and that will not be there at the next start is said, each
    // time, like a build they saved.
    connect(&Translator::instance(), &Translator::localeNotSaved, this,
            [this](const PreferencesWriteError& error) {
                showErrorSnackBar(
                    frame_,
                    preferencesWriteMessageMaker(
                        preferences(), "Your choice of language could not be saved: %1", error));
            });
    autosaveTimer_.setInterval(delays().autosavePeriodMs);
    connect(&autosaveTimer_, &QTimer::timeout, this, &HomePage::autosaveTick);
}

HomePage::~HomePage() {
    saveBuildAtQuit();
    setThemeSwitcher({});
    delete frame_;
}

void HomePage::saveBuildAtQuit() {
    // The last change is kept, not lost to the timer; and once written on the way out, no tick
    // of a loop still unwinding writes again.
    // A cut of the saved builds on its way is let finish, also when the process ends right
    // after this: the file beside the store that keeps what it cuts is there whole or not at all.
    storeturns::finish();
    if (savedAtQuit_) return;
    savedAtQuit_ = true;
    autosaveTimer_.stop();
    if (restoreDone_ && !autosaveHeld_) autosave(preferences());
}

void HomePage::start() {
    // The window shows its progress indicator first; then the catalogue is loaded, the build of
    // the last run restored and the panels made in steps, one a turn, so that the window keeps
    // painting and answering.
    new AfterFirstPaint(frame_->loadingIndicator(), kFirstPaintPatienceMs, [this] { init(); });
    sendHitCounter(this);
    QTimer::singleShot(delays().autosaveStartMs, this, [this] { autosaveTimer_.start(); });
}

void HomePage::init() {
    fetchServerVersion(this, [this] {
        refreshFromState();
        // The notices and the version may arrive while the drawer is open.
        if (drawer_) drawer_->refresh();
    });
    // A list from elsewhere may hold thousands of builds, which every save and the saved strip
    // would carry along; what is cut is kept in a file beside the preferences, and the player
    // is told. Keeping tens of megabytes aside takes a while, and another instance that keeps
    // the store's lock holds the cut up for as long as it waits: it is done on a thread of its
    // own, and the restore and the panels do not wait for it. The list it changes is no part of
    // the restore.
    if (savedBuildsWantCut(preferences())) {
        cutRunning_ = true;
        trimStoredSavedBuildsApart(preferences().filePath(), this,
                                   [this](const SavedBuildsCut& cut) {
                                       cutMessage_ = cut.message();
                                       cutRunning_ = false;
                                       tellStartMessages();
                                   });
    }
    steps_->add([this] { loadCharactersStep(baseDir_); });
    steps_->add([this] { loadWeaponsStep(baseDir_); });
    steps_->add([this] {
        loadArtifactsAndBuffsStep(baseDir_);
        restoreAndMakePanels();
    });
}

void HomePage::restoreAndMakePanels() {
    // Before the panels are made: the theme of the restored character then restyles the
    // progress indicator, not every control of the window.
    restore();
    queuePanels();
    steps_->add([this] {
        // The indicator gives way to the whole window at once, not to empty cards.
        panelsMade_ = true;
        refreshFromState();
        emit restored();
    });
}

void HomePage::queuePanels() {
    // In the order they were always made in, which is also their controls' order in the focus
    // chain. Each is made from the restored build.
    steps_->add([this] {
        options_ = new OptionsPanel(nullptr, OptionsPanel::Tiles::later);
        frame_->setPanel(MainFrame::Panel::attribute, new AttributePanel(nullptr, options_));
    });
    // The options panel's tiles hold most of the window's controls: one tile a turn.
    for (std::size_t i = 0; i < optionsTiles().size(); ++i)
        steps_->add([this] { options_->buildNextTile(); });
    // The rows of every character, made once for the process, in a turn of their own.
    steps_->add([] { skillpanel::allCharacterRows(); });
    steps_->add([this] { frame_->setPanel(MainFrame::Panel::skillDamage, new SkillDamagePanel); });
    steps_->add([this] { frame_->setPanel(MainFrame::Panel::characterBasic, new CharacterBasic); });
    steps_->add([this] {
        frame_->setPanel(MainFrame::Panel::weapon, new WeaponPanel);
        frame_->setPanel(MainFrame::Panel::artifact, new ArtifactPanel);
    });
    steps_->add([this] {
        frame_->setPanel(MainFrame::Panel::footer, new FooterPanel(frame_->uidDialogOpener()));
        frame_->setFloatingAction(new FloatingAction(frame_));
    });
}

void HomePage::restore() {
    const RestoreResult restore = applySavedState(preferences());
    restoreDone_ = true;
    // Told once, in one message: a preferences file kept aside, a saved build refused. Put
    // together again when the language changes while it shows.
    std::optional<PreferencesNotice> notice = preferences().takeNotice();
    if (restore.outcome != RestoreOutcome::rejected) {
        restoreMessage_ = restoreMessage(std::move(notice), false, {}, restore.reason);
        tellStartMessages();
        return;
    }
    // The refused build is kept aside in the store's turn: the start's cut may be writing the
    // store, and a write that met its lock would fail as if another instance were writing. Until
    // it is kept, it stays under "savedstate" only, which the autosave leaves alone meanwhile.
    autosaveHeld_ = true;
    keepPending_ = true;
    storeturns::whenFree(this, [this, text = restore.rejectedText, reason = restore.reason,
                                notice = std::move(notice)]() mutable {
        const PreferencesWriteError error = keepRejectedState(preferences(), text, reason);
        // Not kept: nothing overwrites it in this run.
        autosaveHeld_ = !error.isEmpty();
        keepPending_ = false;
        restoreMessage_ = restoreMessage(std::move(notice), true, error, reason);
        tellStartMessages();
    });
}

void HomePage::tellStartMessages() {
    // The restore's messages once it is over, a refused build kept aside or not; the cut's once
    // it has ended. Both in one bar when they are known together, as when the cut ended first;
    // a cut that ends later has a bar of its own.
    if (!restoreDone_ || keepPending_) return;
    // A cut whose thread is over has its word on the way (a refused build is kept aside just
    // before it): both go in one bar.
    if (cutRunning_ && !storeturns::busy()) return;
    std::function<QString()> restore = std::exchange(restoreMessage_, {});
    std::function<QString()> cut = cutRunning_ ? nullptr : std::exchange(cutMessage_, {});
    if (!restore && !cut) return;
    showErrorSnackBar(frame_, [restore = std::move(restore), cut = std::move(cut)] {
        QStringList messages;
        if (restore) messages << restore();
        if (cut) messages << cut();
        return messages.join(QLatin1Char(' '));
    });
}

void HomePage::autosaveTick() {
    if (!restoreDone_ || autosaveHeld_ || savedAtQuit_) return;
    // The start's cut writes the store from its own thread: a tick meanwhile would wait for its
    // lock and fail as if another instance held it. The next tick after it writes; a quit lets
    // the cut finish first.
    if (storeturns::busy()) return;
    const PreferencesWriteError error = autosave(preferences());
    // A failure that repeats itself at every tick is told once, until a write succeeds; a file
    // found damaged and kept aside is told whenever it happens.
    const bool told = autosaveFailureShown_;
    autosaveFailureShown_ = !error.isEmpty();
    auto message = preferencesWriteMessageMaker(
        preferences(), "Your build could not be saved: %1", told ? PreferencesWriteError{} : error);
    if (message) showErrorSnackBar(frame_, std::move(message));
}

void HomePage::showPassFailure() {
    const PassStatus& pass = lastPassStatus();
    if (pass.ok) {
        shownPassFailure_.clear();
        return;
    }
    // The panels still show figures of an earlier pass: say so once for each new failure.
    std::string failure = pass.stage + ": " + pass.reason;
    if (failure == shownPassFailure_) return;
    shownPassFailure_ = std::move(failure);
    showErrorSnackBar(frame_,
                      "The calculation stopped; the figures shown are not those of this build:",
                      QString::fromStdString(shownPassFailure_));
}

void HomePage::refreshFromState() {
    const GlobalState& gs = GlobalState::instance();
    frame_->setLoaded(panelsMade_ && gs.characterLoaded() && gs.weaponLoaded() &&
                      gs.artifactLoaded());
    QString name;
    try {
        const auto character = CharacterManager::getCharacter(gs.currentCharacter());
        name = QString::fromStdString(
            character->getName(Translator::instance().languageCode().toStdString()));
    } catch (const std::exception&) {
        // an unknown id shows the badge without a name
    }
    frame_->setBadgeName(name);
    showPassFailure();
}
