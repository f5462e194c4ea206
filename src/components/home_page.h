#pragma once
// The application's one page: it owns the main window, loads the catalogue in order, restores
// the build of the last run, saves the build every five seconds, and asks the content server
// for the version and notices.
#include <functional>
#include <string>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class MainFrame;
class OptionsPanel;
class SidePanel;
class StateNotifier;
class TurnQueue;
class UidImportSession;

class HomePage : public QObject {
    Q_OBJECT
public:
    // `baseDir` holds assets/ (the executable's folder in the program, a fixture in tests).
    explicit HomePage(const QString& baseDir, QObject* parent = nullptr);
    ~HomePage() override;

    MainFrame* frame() const { return frame_; }
    // The import by UID's reply and showcased characters, kept between openings of its dialog.
    UidImportSession* uidImport() const { return uidImport_; }

    // Starts the hit counter and the autosave timer (first tick after the delay plus one
    // period), and, once the window has painted its progress indicator (at once when it is
    // hidden), loads the catalogue, restores the build of the last run and makes the panels,
    // in steps of one event-loop turn each; restored() tells the end. The window shows the
    // indicator until the catalogue is loaded and its panels are made. The cut of a long
    // saved-builds list runs beside all this and may end later: it says what became of the list
    // when it ends.
    void start();

    // The restore has run (whatever its outcome); until then the autosave writes nothing, so
    // an interrupted start never replaces the saved build with the default one.
    bool restoreDone() const { return restoreDone_; }

    // One autosave tick: writes the build record under "savedstate" once the restore has run,
    // and not while the start's cut writes the store. A failing write is shown once (and logged
    // once by the store) until a write succeeds again.
    void autosaveTick();

    // The program quits: a cut of the saved builds still running is let finish, the build is
    // written one last time (once the restore has run), and the autosave writes nothing after
    // it. Later calls do nothing.
    void saveBuildAtQuit();

signals:
    // The start is over: the build of the last run is restored and the window's panels made.
    void restored();

private:
    void queuePanels();
    void init();
    void restoreAndMakePanels();
    void restore();
    // Shows what the restore and the cut have to tell, each once it is known.
    void tellStartMessages();
    void refreshFromState();

    QString baseDir_;
    UidImportSession* uidImport_;
    MainFrame* frame_;
    QPointer<SidePanel> drawer_;  // the drawer's content while it is open
    StateNotifier* notifier_;
    TurnQueue* steps_;                  // the start's steps, one a turn
    OptionsPanel* options_ = nullptr;   // its tiles are made one by one
    void showPassFailure();

    QTimer autosaveTimer_;
    bool restoreDone_ = false;
    bool panelsMade_ = false;
    // A saved build that the restore refused stays under "savedstate" until it is kept aside;
    // when it could not be, nothing overwrites it in this run.
    bool autosaveHeld_ = false;
    bool autosaveFailureShown_ = false;
    bool savedAtQuit_ = false;
    // What the restore tells the player, until it is told; empty when there is nothing.
    std::function<QString()> restoreMessage_;
    // A saved build the restore refused waits for its turn to be kept aside.
    bool keepPending_ = false;
    // What the start's cut of a long saved-builds list tells the player, until it is told; empty
    // when nothing was cut.
    std::function<QString()> cutMessage_;
    bool cutRunning_ = false;       // that cut runs on its own thread
    std::string shownPassFailure_;  // the failed pass last shown; empty while passes succeed
};
