/*
 * Shows the panel analysis in an overlay dialog and draws each analysis card as one widget.
 * showPanelAnalysis builds the cards from the current build and stacks one AnalysisCardView per
 * card in the dialog body. When any card is tapped, the dialog closes and the callback gets
 * "user1"; any other close passes an empty string. Each view turns its card into picture, text and
 * row items with makeItems, and layoutItems measures them at the card's design width. paintEvent
 * shrinks that design box to the widget and spreads the items evenly. The picture arrives
 * asynchronously, and a language change rebuilds the items.
 */
#include "components/panel_analysis_dialog.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "characters/character_manager.h"
#include "gui/image_view.h"
#include "gui/overlay_host.h"
#include "gui/theme.h"
#include "panels/panel_analysis.h"
#include "utils/translator.h"

namespace {
// Sizes are in design pixels, before the scale that paintEvent applies.
constexpr int kPictureSide = 100;
constexpr int kPictureMargin = 4;  // around the raised picture card, for its shadow
constexpr int kPictureRadius = 10;
constexpr int kTextGap = 10;  // between the texts of a row
constexpr int kTitleSize = 20, kCaptionSize = 10, kRowSize = 15;
// Used for both measuring and drawing text, so the measured heights match what is painted.
constexpr int kWrapFlags = Qt::TextWordWrap | Qt::AlignHCenter;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The character's name in the interface language ("" for an id the catalogue lacks).
QString characterName(const std::string& id) {
    // An id the catalogue lacks makes the lookup throw; that is caught below and gives an empty
    // name.
    try {
        return qs(CharacterManager::getCharacter(id)->getName(
            Translator::instance().languageCode().toStdString()));
    } catch (const std::exception&) {
        return {};
    }
}

// The current character's picture, with the placeholder's hint for a picture that is not there.
ImageSource characterPicture() {
    try {
        const auto character = CharacterManager::getCharacter(switches().currentcharacter);
        ImageOptions options;
        // The name and element let a picture that fails to load be drawn as a placeholder instead.
        options.hint = ImageHint{characterName(switches().currentcharacter),
                                 character->elementType()};
        return getImageSource(qs(character->entity().imageurl), options);
    } catch (const std::exception&) {
        return {};  // the transparent image
    }
}
}  // namespace

// The card is copied into owned storage, so the view outlives the cards vector of
// showPanelAnalysis; width_ and height_ start at the card's design size.
AnalysisCardView::AnalysisCardView(const AnalysisCard& card, const PanelEnv& env,
                                   const ImageSource& picture, QWidget* parent)
    : TapCard(parent),
      card_(std::make_unique<AnalysisCard>(card)),
      env_(env),
      width_(card.width),
      height_(card.height),
      hint_(picture.hint()) {
    // The height is fixed but depends on the width, so layouts ask heightForWidth and the card
    // shrinks with a narrower dialog.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    makeItems();
    // The figures stay those of the opening; their labels follow the language.
    connect(&Translator::instance(), &Translator::localeChanged, this,
            [this, character = switches().currentcharacter] {
        // The placeholder of a missing picture shows the initials of the name.
        if (hint_) hint_->name = characterName(character);
        // New translations can be longer, so the items are re-measured and the layout is told the
        // size may have changed.
        makeItems();
        updateGeometry();
        update();
    });
    // The callback may come after the constructor returns, and it repaints when it does.
    if (card.picture)
        picture.load(this, [this](const ImageSource::Result& r) {
            outcome_ = r.outcome;
            // Any outcome other than a picture drops the image, so paintPicture falls back to the
            // placeholder or to the bare card.
            picture_ = r.outcome == ImageSource::Outcome::picture ? r.image : QImage();
            update();
        });
}

AnalysisCardView::~AnalysisCardView() = default;

void AnalysisCardView::makeItems() {
    const AnalysisCard& card = *card_;
    const PanelEnv& env = env_;
    // Cleared because makeItems runs again on every language change.
    items_.clear();
    const auto add = [this](Item::Kind kind, int fontSize, QString text = {}) -> Item& {
        Item& item = items_.emplace_back();
        item.kind = kind;
        item.fontSize = fontSize;
        item.text = std::move(text);
        return item;
    };
    if (card.picture) add(Item::kPicture, 0);
    if (card.notice) {
        add(Item::kText, kTitleSize, qs(env.translate(kAnalysisNoticeKey)));
    } else {
        add(Item::kText, kTitleSize, qs(analysisTargetText(card, env)));
        add(Item::kText, kCaptionSize, qs(env.translate(kAnalysisCaptionKey)));
        for (const AnalysisRow& row : card.rows) {
            Item& item = add(Item::kRow, kRowSize);
            // A paired stat gives two label-value pairs, the second marked for the second colour,
            // so a row holds 2 or 4 texts.
            const int pairs = analysisStatInfo(row.stat).pair() ? 2 : 1;
            for (int i = 0; i < pairs; ++i) {
                item.texts.push_back({qs(analysisLabel(row.stat, i, env)), i == 1});
                item.texts.push_back({qs(analysisValue(row.gains[i], env)), i == 1});
            }
        }
    }
    // The first text item is the title or the notice; when there is a picture, it is at index 1,
    // because the picture sits at index 0.
    setAccessibleName(items_[card.picture ? 1 : 0].text);
    // The drawn lines, for a screen reader: one text or one row a line.
    QStringList lines;
    for (const Item& item : items_) {
        if (item.kind == Item::kText) lines << item.text;
        if (item.kind != Item::kRow) continue;
        QStringList row;
        for (const Line& t : item.texts) row << t.text;
        lines << row.join(QLatin1Char(' '));
    }
    setAccessibleDescription(lines.join(QLatin1Char('\n')));
    // Reset to the design height so that a height grown for a longer earlier translation can
    // shrink back.
    height_ = card.height;
    layoutItems();
}

QFont AnalysisCardView::fontOf(int pixelSize) const {
    QFont f = font();
    f.setPixelSize(pixelSize);
    return f;
}

int AnalysisCardView::textsWidth(const Item& row, std::size_t from, std::size_t to) const {
    const QFontMetrics fm(fontOf(row.fontSize));
    int w = 0;
    for (std::size_t i = from; i < to; ++i)
        w += fm.horizontalAdvance(row.texts[i].text) + (i > from ? kTextGap : 0);
    return w;
}

// Heights from the font metrics at the content area's own width; the area grows when a long
// translation needs more than its height, so that nothing is drawn past the card.
void AnalysisCardView::layoutItems() {
    int total = 0;
    for (Item& item : items_) {
        if (item.kind == Item::kPicture) {
            // The box includes the shadow margin on both sides: 100 + 2 × 4 = 108.
            item.height = kPictureSide + 2 * kPictureMargin;
        } else if (item.kind == Item::kText) {
            // The height bound is huge, so only word wrapping at width_ decides the height.
            item.height = QFontMetrics(fontOf(item.fontSize))
                              .boundingRect(QRect(0, 0, width_, 1 << 20), kWrapFlags, item.text)
                              .height();
        } else {
            // Only rows with more than two texts can split. With a width_ of 300 and texts
            // measuring 320 in total, the row takes two lines.
            item.split = item.texts.size() > 2 && textsWidth(item, 0, item.texts.size()) > width_;
            const int line = QFontMetrics(fontOf(item.fontSize)).height();
            item.height = item.split ? 2 * line : line;
        }
        total += item.height;
    }
    // Grows only: the design height stays the least height, and extra free space becomes the gaps
    // of paintEvent.
    height_ = std::max(height_, total);
}

double AnalysisCardView::scaleFor(int contentWidth) const {
    // A zero width (not laid out yet) draws at full size. Otherwise the card only shrinks: 240
    // over a width_ of 300 gives 0.8, and anything wider gives 1.
    if (contentWidth <= 0) return 1.0;
    return std::min(1.0, static_cast<double>(contentWidth) / width_);
}

QSize AnalysisCardView::sizeHint() const {
    const QMargins m = contentsMargins();
    return {width_ + m.left() + m.right(), height_ + m.top() + m.bottom()};
}

int AnalysisCardView::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const double s = scaleFor(width - m.left() - m.right());
    // With a height_ of 400 and a scale of 0.8, this is 320 plus the margins; ceil keeps rounding
    // from cutting off the last line.
    return static_cast<int>(std::ceil(height_ * s)) + m.top() + m.bottom();
}

void AnalysisCardView::paintEvent(QPaintEvent* event) {
    TapCard::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = contentsRect();
    const double s = scaleFor(area.width());
    // Centred horizontally: at a scale of 0.8 and a width_ of 300, the drawn width is 240, and
    // half of the area's leftover is the offset.
    p.translate(area.left() + (area.width() - width_ * s) / 2, area.top());
    p.scale(s, s);

    // The items spread evenly over the area: equal free space before, between and after them.
    int used = 0;
    for (const Item& item : items_) used += item.height;
    // Example: a height_ of 400, 280 used and 4 items give 120 / 5 = 24 before, between and after
    // the items.
    const double gap = static_cast<double>(height_ - used) / static_cast<double>(items_.size() + 1);
    double y = gap;
    for (const Item& item : items_) {
        switch (item.kind) {
            case Item::kPicture:
                paintPicture(p, QRectF((width_ - kPictureSide) / 2.0, y + kPictureMargin,
                                       kPictureSide, kPictureSide));
                break;
            case Item::kText:
                p.setFont(fontOf(item.fontSize));
                p.setPen(Qt::black);
                p.drawText(QRectF(0, y, width_, item.height), kWrapFlags, item.text);
                break;
            case Item::kRow:
                paintRow(p, item, y);
                break;
        }
        y += item.height + gap;
    }
}

// The picture on a raised card (elevation 3, corners rounded by 10), fitted inside its box.
void AnalysisCardView::paintPicture(QPainter& p, const QRectF& box) const {
    p.save();
    p.setPen(Qt::NoPen);
    // Three faint layers are drawn from the widest down; each is widened by i/2 and extended i
    // below, so they overlap into a soft shadow.
    for (int i = 3; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 14));
        p.drawRoundedRect(box.adjusted(-i / 2.0, 0, i / 2.0, i), kPictureRadius, kPictureRadius);
    }
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, kPictureRadius, kPictureRadius);
    QPainterPath clip;
    clip.addRoundedRect(box, kPictureRadius, kPictureRadius);
    // The clip keeps the picture or placeholder inside the rounded corners; restore() removes it
    // again.
    p.setClipPath(clip);
    // Before the load reports back, neither branch draws, so only the white card shows.
    if (outcome_ == ImageSource::Outcome::placeholder && hint_) {
        paintImagePlaceholder(p, box, *hint_);
    } else if (outcome_ == ImageSource::Outcome::picture && !picture_.isNull()) {
        const FittedImage f = fitImage(picture_.size(), box.size(), ImageFit::contain);
        p.drawImage(f.destination.translated(box.topLeft()), picture_, f.source);
    }
    p.restore();
}

// A row: label, value, and the sub-stat roll's label and value in the on-error colour, 10
// apart, centred; a row wider than the area puts its second pair on a line of its own.
void AnalysisCardView::paintRow(QPainter& p, const Item& row, double top) const {
    const QFont f = fontOf(row.fontSize);
    const QFontMetrics fm(f);
    p.setFont(f);
    const QColor second = onErrorInk(ThemeController::instance().scheme());
    // A split row draws texts 0 and 1 on the first line and 2 and 3 on the second; otherwise one
    // pass covers every text.
    const std::size_t lineBreak = row.split ? 2 : row.texts.size();
    std::size_t from = 0;
    double y = top;
    while (from < row.texts.size()) {
        // At most two passes: the first ends at lineBreak, and the second takes the rest.
        const std::size_t to = from == 0 ? lineBreak : row.texts.size();
        // Each line is centred on its own width, which textsWidth measures with the same gaps the
        // loop below adds.
        double x = (width_ - textsWidth(row, from, to)) / 2.0;
        for (std::size_t i = from; i < to; ++i) {
            const Line& t = row.texts[i];
            p.setPen(t.second ? second : QColor(Qt::black));
            // drawText at a point takes the baseline, so the line's top plus the ascent keeps the
            // glyphs inside the line box.
            p.drawText(QPointF(x, y + fm.ascent()), t.text);
            x += fm.horizontalAdvance(t.text) + kTextGap;
        }
        from = to;
        y += fm.height();
    }
}

QWidget* showPanelAnalysis(QWidget* context, std::function<void(const QString& result)> done) {
    OverlayHost* host = OverlayHost::of(context);
    // Without an overlay host, nothing is shown and done is never called.
    if (!host) return nullptr;
    const PanelEnv& env = catalogueEnv();
    const std::vector<AnalysisCard> cards =
        buildCards(PanelContext(GlobalState::instance(), switches(), results(), env));
    const ImageSource picture = characterPicture();

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("panelAnalysisBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    std::vector<AnalysisCardView*> views;
    for (const AnalysisCard& card : cards) {
        auto* view = new AnalysisCardView(card, env, picture);
        view->setObjectName(QStringLiteral("panelAnalysisCard%1").arg(views.size()));
        layout->addWidget(view);
        views.push_back(view);
    }
    layout->addStretch(1);

    // Shared by the close callback and every tap handler; it stays empty unless a card was tapped.
    auto result = std::make_shared<QString>();
    QWidget* dialog =
        host->showDialog(body, QStringLiteral("Panel Analysis"), [result, done = std::move(done)] {
            if (done) done(*result);
        });
    for (AnalysisCardView* view : views)
        QObject::connect(view, &AnalysisCardView::tapped, host,
                         [host, guard = QPointer<QWidget>(dialog), result] {
                             *result = QStringLiteral("user1");
                             // The QPointer turns null once the dialog is gone, so a late tap does
                             // not close a deleted widget; closing runs the close callback, which
                             // hands the stored result to done.
                             if (guard) host->close(guard);
                         });
    return dialog;
}
