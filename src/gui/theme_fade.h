#pragma once
// A change of theme as the player sees it: the window as the screen showed it a moment ago
// fading into the window in the new colours. The layer covers the window and paints both
// pictures itself, so that a frame of the fade costs a blend of two pictures, not a paint of the
// whole window under it; it takes no input, keeps above whatever opens or is raised meanwhile
// (which shows once the fade is over, at most its length later), and removes itself at the end
// (the window then paints once, as it is).
//
// The first picture is what the window's backing store holds: exactly what the screen shows,
// drawer, its veil and a fade still running included. The fade holds it until the window has
// taken the new theme and the turns that follow it have settled (the panels' refresh, the
// pictures they load), takes the second picture then, and only then starts its clock, so the
// player sees the whole fade, not the end of one that ran while the window was busy.
#include <QImage>
#include <QWidget>

class QVariantAnimation;

class ThemeFade : public QWidget {
    Q_OBJECT
  public:
    // Lays a picture of `window` as the screen shows it over the window and, once the window has
    // settled in its new colours, fades it into them in `durationMs`. A fade still running there
    // is in that picture, part way, and gives way to the new one. Returns the layer; nullptr when
    // the window is hidden or no time is given.
    static ThemeFade* start(QWidget* window, int durationMs);
    // The fade running over `window`, if any.
    static ThemeFade* over(const QWidget* window);
    ~ThemeFade() override;

    // How much of the old picture still shows: 1 at the start, 0 at the end.
    qreal opacity() const { return opacity_; }
    // Holds the fade `ms` into its course (for tests and pictures of the screens), taking the
    // picture of the new colours now if the fade has not yet; at its length or beyond, the fade
    // ends.
    void hold(int ms);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ThemeFade(QWidget* window, QImage picture, int durationMs);
    void settle();
    void begin();
    void keepOnTop();
    void step(qreal opacity);
    void end();

    QImage before_;
    QImage after_;
    qreal opacity_ = 1.0;
    QVariantAnimation* animation_;
    bool begun_ = false;
    bool ended_ = false;
    bool rendering_ = false;  // the window is being rendered without this layer
    int settleTurns_ = 0;
};
