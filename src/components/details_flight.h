#pragma once
// The picture a wiki tile shares with the details page it opens, paired by the entry's picture
// path. As the page opens, the tile's picture flies from the tile into the page's header band,
// whose own picture stays hidden until it lands. As the page closes, the picture flies back
// from the band into the tile, whose own picture waits in turn, provided the tile is still
// shown, wholly in view and on top; otherwise the page just closes. A page closed while the
// picture flies in sends it back from where it is. The page itself never waits: it opens and
// closes at once, and whatever goes early (the page, the tile, the wiki) ends its flight at
// once with every picture back in its place.
#include <QObject>
#include <QPointer>
#include <QRectF>

class DetailsPage;
class HeaderBand;
class PictureFlight;
class WikiTile;

class DetailsFlight : public QObject {
    Q_OBJECT
  public:
    // Pairs `tile` with `page`, just opened from it, and starts the flight in. Returns nullptr
    // when the two share no picture or flights are switched off (a zero duration); else the
    // pair, owned by `owner`, which goes once the page has closed and the picture is back.
    static DetailsFlight* begin(WikiTile* tile, DetailsPage* page, QObject* owner);
    ~DetailsFlight() override;

    // The picture is on its way into the page.
    bool isOpening() const { return opening_; }
    // The flight in the air, in or back; nullptr when none is.
    PictureFlight* flight() const;
    // Ends a flight in the air at once, with both pictures in their places.
    void land();

  private:
    DetailsFlight(WikiTile* tile, DetailsPage* page, QObject* owner);
    void flyIn();
    void overlayClosed(QWidget* panel);
    void flyBack(const QRectF& from);
    bool tileInView() const;

    QPointer<WikiTile> tile_;
    QPointer<DetailsPage> page_;
    QPointer<HeaderBand> band_;
    QPointer<PictureFlight> flight_;
    bool opening_ = false;
};
