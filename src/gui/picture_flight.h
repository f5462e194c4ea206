#pragma once
// A picture moving across the window from one place to another, over everything the window
// shows (pages and overlays included), on a layer that takes no input. The picture is a pixmap
// made once; a frame only paints it into the rectangle between the two places. Both places are
// asked again at every frame, so a place laid out late, scrolled, or moved by a window resize
// is still reached. It runs on the event loop (nothing waits for it) and removes itself at the
// end.
#include <functional>

#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include "gui/image_source.h"

class QAbstractAnimation;
class QVariantAnimation;

class PictureFlight : public QWidget {
    Q_OBJECT
  public:
    // A place in global coordinates. An empty rectangle means the place is gone: the flight
    // keeps the last one it knew.
    using Place = std::function<QRectF()>;

    // Flies `picture`, drawn into its rectangle as `fit` says, over the window that holds
    // `context`, from `from` to `to` in `durationMs`. Starts at once, at `from`.
    PictureFlight(QWidget* context, QPixmap picture, ImageFit fit, Place from, Place to,
                  int durationMs);

    // Where the picture is now, in global coordinates.
    QRectF globalRect() const { return global_; }
    // How far it has gone, 0 to 1 (before easing).
    qreal progress() const;
    bool hasEnded() const { return ended_; }

    // Ends the flight at once, wherever it is.
    void land();
    // The flight's clock: paused and set to a time, it holds the picture at that point of the
    // way (for tests and pictures of the screens).
    QAbstractAnimation* clock() const;

  signals:
    // A frame: the picture is at `global`.
    void moved(const QRectF& global);
    // The flight is over (arrived or landed early); the layer goes right after.
    void ended();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void step(qreal eased);
    void end();

    QPixmap picture_;
    ImageFit fit_;
    Place from_;
    Place to_;
    QRectF lastFrom_;
    QRectF lastTo_;
    QRectF global_;
    QVariantAnimation* animation_;
    bool ended_ = false;
};
