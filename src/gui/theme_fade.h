#pragma once
// A change of theme as the player sees it: the window as it looked a moment ago, laid over the
// window (which already shows the new colours) and fading out. The layer is a picture taken
// once; it takes no input, keeps above whatever opens meanwhile, and removes itself at the end.
// An ordinary refresh of the window does no extra work for it: the new theme is drawn once,
// underneath, as always.
#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

class ThemeFade : public QWidget {
    Q_OBJECT
  public:
    // Lays a picture of `window` as it shows now over it and fades it out in `durationMs`. A
    // fade still running there is in that picture, half faded, and gives way to the new one.
    // Returns the layer; nullptr when the window is hidden or no time is given.
    static ThemeFade* start(QWidget* window, int durationMs);
    // The fade running over `window`, if any.
    static ThemeFade* over(const QWidget* window);

    // How much of the old picture still shows: 1 at the start, 0 at the end.
    qreal opacity() const { return opacity_; }
    // Holds the fade `ms` into its course (for tests and pictures of the screens); at its
    // length or beyond, the fade ends.
    void hold(int ms);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ThemeFade(QWidget* window, QPixmap picture, int durationMs);
    void step(qreal opacity);
    void end();

    QPixmap picture_;
    qreal opacity_ = 1.0;
    QVariantAnimation* animation_;
    bool ended_ = false;
};
