#pragma once
// What the wiki's character, weapon and artifact-set pages share: the page frame (a scrolling
// body with its own three-tier grid, the header band laid over its top left corner and a
// progress indicator until the record is loaded), gradient cards, the level card with its
// slider and statistic rows, badges, and one picture fetched once for every place that shows it
// and for the page's colours.
#include <functional>
#include <vector>

#include <QColor>
#include <QList>
#include <QWidget>

#include "gui/image_source.h"
#include "utils/slider_stops.h"
#include "wiki/details_text.h"

class ClampedText;
class ImageView;
class ProgressRing;
class QLabel;
class QVBoxLayout;
class RealSlider;
class ResponsiveGridLayout;

// A font of `pixels` pixels and `weight`, from the widget's font.
QFont pixelFont(const QFont& base, int pixels, QFont::Weight weight = QFont::Normal);
// A label in `colour` (white by default) with a pixel font, wrapping, plain text.
QLabel* pageLabel(int pixels, QFont::Weight weight, const QColor& colour = Qt::white);
void setLabelColour(QLabel* label, const QColor& colour);

// The band over the top left corner of a details page: a colour, a picture at its own size at
// the right edge, and the name in white, made smaller when it would not fit.
class HeaderBand : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 100;
    explicit HeaderBand(QWidget* parent = nullptr);
    void setColour(const QColor& colour);
    // The entry's name, also the name of a placeholder's initials.
    void setName(const QString& name);
    QString name() const { return name_; }
    const ImageHint& hint() const { return hint_; }
    QColor colour() const { return colour_; }
    // The picture; a placeholder result draws `hint`'s disc (with the name once one is set).
    void present(const ImageSource::Result& result, const ImageHint& hint);
    // The path of the picture, which pairs it with the wiki tile of the same picture.
    void setPictureKey(const QString& key) { pictureKey_ = key; }
    QString pictureKey() const { return pictureKey_; }
    // Where the picture stands: at its own size against the right edge, cut to the band; the
    // placeholder's disc, and the disc's square until the picture has arrived.
    QRectF pictureRect() const;
    // Leaves the picture out while it flies in from its tile.
    void setPictureHidden(bool hidden);
    bool isPictureHidden() const { return pictureHidden_; }
    // The name's pixel size at the band's width (50, smaller for a long name).
    int namePixels() const;
    // Where the name is drawn: left of the picture.
    QRect nameRoom() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_ = Qt::black;
    QString name_;
    ImageSource::Result picture_;
    ImageHint hint_;
    QString pictureKey_;
    bool pictureHidden_ = false;
};

// A card filled with a diagonal gradient of one colour (70 % opaque at the top left, opaque at
// the bottom right), corners rounded by 10 and a faint white border.
class GradientCard : public QWidget {
    Q_OBJECT
  public:
    explicit GradientCard(QWidget* parent = nullptr);
    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_ = Qt::black;
};

// "LV:" with the chosen row's level text and a slider over the record's rows, then one row per
// statistic of that row, white on the card.
class LevelCard : public GradientCard {
    Q_OBJECT
  public:
    explicit LevelCard(QWidget* parent = nullptr);
    // The slider walks `rowCount` rows (no slider for fewer than two) and stands on `position`.
    void setRows(int rowCount, double position);
    // Where the slider stands (what setRows gave until it is moved).
    double position() const { return position_; }
    void showRow(const QString& level, const std::vector<LevelStatRow>& rows);
    RealSlider* slider() const { return slider_; }
    QString levelText() const;
    // "label=value" per statistic row shown, for tests and accessibility checks.
    QStringList rowTexts() const;

  signals:
    void moved(double value);

  private:
    QLabel* level_;
    double position_ = 0;
    QWidget* sliderPlace_;
    RealSlider* slider_ = nullptr;
    QVBoxLayout* rows_;
    struct StatRow {
        QWidget* row;
        QLabel* label;
        QLabel* value;
    };
    QList<StatRow> rowWidgets_;
};

// An icon and a white word (an element or a weapon kind).
class DetailsBadge : public QWidget {
    Q_OBJECT
  public:
    DetailsBadge(const QString& iconPath, const ImageHint& hint, const QColor& iconTint,
                 QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;
    // The word's colour: the page's own, since the badge stands on the light page background.
    void setColour(const QColor& colour);

  private:
    QLabel* label_;
};

// A slider in white on a card: white track and handle, the part after the handle half white.
RealSlider* whiteSlider(const SliderScale& scale);

// The frame of a details page.
class DetailsFrame : public QWidget {
    Q_OBJECT
  public:
    explicit DetailsFrame(QWidget* parent = nullptr);

    HeaderBand* band() const { return band_; }
    // Adds a column: `wideSpan` of 12 from 905 pixels up, the whole width below. A scrolling
    // column takes the window height less 100 on wide pages and scrolls by itself.
    void addColumn(QWidget* content, int wideSpan);
    // Ends the progress indicator and shows the columns.
    void setLoaded();
    bool isLoaded() const { return loaded_; }
    void setBackground(const QColor& colour);
    QColor background() const { return background_; }
    DetailsGeometry pageGeometry() const { return geometry_; }
    ResponsiveGridLayout* grid() const { return grid_; }
    // The width a column gets at the current window width.
    int columnWidth(int wideSpan) const;

  signals:
    // The window's size changed what the page looks like (wide or narrow, band, heights).
    void pageGeometryChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyGeometry();

    HeaderBand* band_;
    QWidget* body_;
    QWidget* gridHost_;
    ResponsiveGridLayout* grid_;
    ProgressRing* progress_;
    QList<QWidget*> columns_;
    DetailsGeometry geometry_;
    QColor background_ = Qt::white;
    bool loaded_ = false;
};

// One picture loaded once and shown in several views (and handed to whoever asks for it).
class SharedPicture : public QObject {
    Q_OBJECT
  public:
    SharedPicture(const ImageSource& source, QObject* parent);
    // Shows the picture in `view` now or when it arrives.
    void addView(ImageView* view);
    // Runs `use` with the result now or when it arrives.
    void whenLoaded(std::function<void(const ImageSource::Result&)> use);
    bool isLoaded() const { return loaded_; }

  private:
    bool loaded_ = false;
    ImageSource::Result result_;
    QList<std::function<void(const ImageSource::Result&)>> waiting_;
};

// The page colours taken from a picture: its dark and light vibrant colours, opaque black for
// one it lacks. Logs both as "Dark Color: #rrggbb" and "Light Color: #rrggbb".
struct PageColours {
    QColor dark = Qt::black;
    QColor light = Qt::black;
};
PageColours pageColoursOf(const QImage& picture);
// Once `picture` has arrived, takes the page colours from it and runs `apply` with them, once;
// a picture that failed runs nothing. Nothing runs after `context` is gone.
void takePageColours(SharedPicture* picture, QObject* context,
                     std::function<void(const PageColours&)> apply);

// The catalogue language of the interface ("Star" translated).
CatalogueLanguage interfaceCatalogueLanguage();
