#pragma once
// Turning an image path into something a screen can show: a shipped picture beside the program,
// a picture fetched by address from the image host that the data-source switch selects, or the
// transparent image for an empty path. getImageSource gives what a caller paints itself (an
// avatar's background); getImageComponent gives a finished view that fades the picture in.
//
// A shipped picture that is missing, or a picture of the image host when no image host is set
// up, is drawn as a placeholder (initials on a tinted disc) when the caller gives a hint with the
// item's name; without a hint, and for every other failure, the transparent image takes the
// picture's place.
#include <functional>
#include <optional>

#include <QImage>
#include <QString>
#include <QUrl>

#include "gui/image_placeholder.h"

class QObject;
class QWidget;
class ImageView;

// How a picture fills its box (the picture keeps its proportions except with fill).
enum class ImageFit {
    cover,      // fills the box, cut to it
    contain,    // wholly inside the box
    fill,       // stretched to the box
    fitWidth,   // as wide as the box
    fitHeight,  // as high as the box
    none,       // at its own size, cut to the box
    scaleDown,  // as contain, but never larger than its own size
};

struct ImageOptions {
    bool remote =
        false;  // fetched from the image host (or the address itself when it has a scheme)
    std::optional<int> width;
    std::optional<int> height;  // none: as high as `width`
    ImageFit fit = ImageFit::cover;
    Qt::Alignment alignment = Qt::AlignCenter;
    std::optional<ImageHint> hint;  // for the placeholder of a picture that is not there
};

class ImageSource {
  public:
    enum class Kind { transparent, asset, network };
    // What a load gave: the picture, the placeholder, or the transparent image.
    enum class Outcome { picture, placeholder, transparent };
    struct Result {
        Outcome outcome = Outcome::transparent;
        QImage image;  // the picture; the transparent image otherwise
    };

    ImageSource() = default;  // the transparent image
    static ImageSource asset(const QString& path, std::optional<ImageHint> hint = {});
    static ImageSource network(const QUrl& url, std::optional<ImageHint> hint = {});

    Kind kind() const { return kind_; }
    const QString& assetPath() const { return assetPath_; }  // relative to the asset folder
    const QUrl& url() const { return url_; }
    const std::optional<ImageHint>& hint() const { return hint_; }

    // Reads or fetches the picture and runs `done` once on the event loop (never before this
    // returns), unless `context` is destroyed first.
    void load(QObject* context, std::function<void(const Result&)> done) const;

  private:
    Kind kind_ = Kind::transparent;
    QString assetPath_;
    QUrl url_;
    std::optional<ImageHint> hint_;
};

// The base address of the image host for the current data source (GlobalState::cnMode); ""
// when that host is not configured.
QString imageHostEndpoint();

// The unwrapped source for `path` (width, height, fit and alignment do not matter here).
ImageSource getImageSource(const QString& path, const ImageOptions& options = {});
// A fade-in view of the picture at `path`, sized by the options.
ImageView* getImageComponent(const QString& path, const ImageOptions& options = {},
                             QWidget* parent = nullptr);

// The one-pixel, fully transparent image.
const QImage& transparentImage();

// The folder that holds the shipped images/ folder: the executable's folder unless set.
QString imageAssetFolder();
void setImageAssetFolder(const QString& folder);
