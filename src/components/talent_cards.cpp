/*
 * Builds the character page's talent and constellation cards: a gradient upper part holding the
 * icon, name and clamped description (plus, for a talent with levels, an "LV:" label and an
 * optional slider), a numbers panel below it, and a corner label floating over the top-left
 * corner. Both public constructors hand the shared fields to the private one, set their record
 * pointer, then call build(), which ends in retranslate(). A talent card then calls
 * setLevel(range_.start). setLevel() and retranslate() both end in fillNumbers(), which reuses its
 * NumberRow widgets: it only adds rows when more are needed and hides the ones left over.
 */
#include "components/talent_cards.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "components/details_parts.h"
#include "gui/clamped_text.h"
#include "gui/image_view.h"
#include "gui/real_slider.h"
#include "utils/number_text.h"
#include "utils/translator.h"

namespace {
// One radius for the upper part, the numbers panel and the corner label, so their curves line up.
constexpr qreal kRadius = 15;
constexpr int kCornerWidth = 140;

// A rectangle with the chosen corners rounded.
QPainterPath roundedPath(const QRectF& r, qreal radius, bool topLeft, bool topRight,
                         bool bottomRight, bool bottomLeft) {
    QPainterPath path;
    // d is the side of the square each corner arc is drawn in. Each straight side stops one radius
    // short of a rounded corner, so the arc starts where the line ends. Example: r =
    // (0,0)-(100,50), radius 15, topLeft: the path starts at (0,15) and the arc in the square
    // (0,0,30,30) sweeps from 180° by -90° to (15,0).
    const qreal d = 2 * radius;
    path.moveTo(r.left(), r.top() + (topLeft ? radius : 0));
    if (topLeft) path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    path.lineTo(r.right() - (topRight ? radius : 0), r.top());
    if (topRight) path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    path.lineTo(r.right(), r.bottom() - (bottomRight ? radius : 0));
    if (bottomRight) path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0, -90);
    path.lineTo(r.left() + (bottomLeft ? radius : 0), r.bottom());
    if (bottomLeft) path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 270, -90);
    path.closeSubpath();
    return path;
}

QColor faded(QColor c, double opacity) {
    // setAlphaF replaces the alpha rather than scaling it, so the opacity given is the one drawn.
    c.setAlphaF(float(opacity));
    return c;
}

// One line of a talent's numbers: a strip (tinted on even positions) with the label and the
// value in a white chip.
class NumberRow : public QWidget {
  public:
    NumberRow(const QColor& pageColour) : pageColour_(pageColour) {
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(10, 4, 10, 4);
        line->setSpacing(10);
        label_ = pageLabel(15, QFont::Bold);
        value_ = new QLabel;
        value_->setTextFormat(Qt::PlainText);
        value_->setFont(pixelFont(value_->font(), 15, QFont::Bold));
        value_->setStyleSheet(
            QStringLiteral("background: white; border-radius: 5px; padding: 2px 8px; color: %1;")
                .arg(pageColour.name()));
        line->addWidget(label_, 1);
        line->addWidget(value_, 0, Qt::AlignVCenter);
    }
    void set(const TalentNumberRow& row) {
        label_->setText(QString::fromStdString(row.label));
        value_->setText(QString::fromStdString(row.value));
        // An empty value hides the chip, so no blank white pill is drawn.
        value_->setVisible(!row.value.empty());
        tinted_ = row.tinted;
        update();
    }
    QString text() const { return label_->text() + QLatin1Char('=') + value_->text(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        // An untinted row paints nothing and lets the numbers panel behind it show.
        if (!tinted_) return;
        QPainter(this).fillRect(rect(), faded(pageColour_, 0.3));
    }

  private:
    QColor pageColour_;
    QLabel* label_;
    QLabel* value_;
    bool tinted_ = false;
};

// The upper part of a card: the page colour's gradient, rounded on the given corners.
class UpperPart : public QWidget {
  public:
    UpperPart(const QColor& colour, bool roundBottom)
        : colour_(colour), roundBottom_(roundBottom) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1 px outline on pixel centres. Without a rounded bottom,
        // the bottom edge stays at the widget's edge, where the numbers panel continues below.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, roundBottom_ ? -0.5 : 0);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, faded(colour_, 0.7));
        g.setColorAt(1, colour_);
        p.setPen(QPen(QColor(255, 255, 255, 33), 1));
        p.setBrush(g);
        p.drawPath(roundedPath(r, kRadius, true, true, roundBottom_, roundBottom_));
    }

  private:
    QColor colour_;
    bool roundBottom_;
};

// The numbers panel, joined under the upper part: rounded at the bottom.
class NumbersPanel : public QWidget {
  public:
    explicit NumbersPanel(const QColor& colour) : colour_(colour) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(faded(colour_, 0.6));
        // Only the bottom corners are rounded; the square top sits against the upper part.
        p.drawPath(roundedPath(QRectF(rect()), kRadius, false, false, true, true));
    }

  private:
    QColor colour_;
};

// The label over the card's top left corner.
class CornerLabel : public QLabel {
  public:
    explicit CornerLabel(const QColor& colour) : colour_(colour) {
        setTextFormat(Qt::PlainText);
        setFont(pixelFont(font(), 18, QFont::Bold));
        setMinimumWidth(kCornerWidth);
        setAlignment(Qt::AlignCenter);
        setLabelColour(this, Qt::white);
        setContentsMargins(12, 4, 12, 4);
        // Clicks pass through the label to the card beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(faded(colour_, 0.3));
            // The top-left and bottom-right corners are rounded, so the label tucks into the
            // card's corner.
            p.drawPath(roundedPath(QRectF(rect()), kRadius, true, false, true, false));
        }
        QLabel::paintEvent(e);
    }

  private:
    QColor colour_;
};
}  // namespace

TalentCard::TalentCard(int position, const QColor& pageColour, const QColor& themeColour,
                       QWidget* parent)
    : QWidget(parent), position_(position), pageColour_(pageColour), themeColour_(themeColour) {}

TalentCard::TalentCard(const CharacterTalentdata& talent, int position, const QColor& pageColour,
                       const QColor& themeColour, QWidget* parent)
    : TalentCard(position, pageColour, themeColour, parent) {
    talent_ = &talent;
    // range_ must be set before build(), which reads hasLevel() and hasSlider() to decide which
    // parts exist.
    range_ = talentLevelRange(talent);
    setObjectName(QStringLiteral("talentCard%1").arg(position));
    build(QString::fromStdString(talent.imageurl));
    // level_ starts at 0, so this call is not skipped by setLevel's equality check unless start is
    // 0.
    setLevel(range_.start);
}

TalentCard::TalentCard(const CharacterConstellation& constellation, int position,
                       const QColor& pageColour, const QColor& themeColour, QWidget* parent)
    : TalentCard(position, pageColour, themeColour, parent) {
    constellation_ = &constellation;
    setObjectName(QStringLiteral("constellationCard%1").arg(position));
    // No setLevel here: level_ stays 0 and fillNumbers() returns early for a constellation.
    build(QString::fromStdString(constellation.imageurl));
}

void TalentCard::build(const QString& iconPath) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The upper part rounds its bottom only when no numbers panel follows it.
    upper_ = new UpperPart(pageColour_, !range_.hasLevel());
    column->addWidget(upper_);
    auto* upperLine = new QHBoxLayout(upper_);
    upperLine->setContentsMargins(12, 20, 12, 12);
    upperLine->setSpacing(12);

    ImageOptions options;
    options.remote = true;
    options.width = 80;
    options.fit = ImageFit::contain;
    // The hint stays empty until retranslate() fills in the name.
    options.hint = ImageHint{};  // named in retranslate()
    icon_ = getImageComponent(iconPath, options);
    icon_->setObjectName(QStringLiteral("talentIcon"));
    // Room above the icon and the name for the corner label.
    const int cornerRoom = QFontMetrics(pixelFont(font(), 18, QFont::Bold)).height() + 4;
    auto* iconColumn = new QVBoxLayout;
    iconColumn->addSpacing(cornerRoom);
    iconColumn->addWidget(icon_);
    iconColumn->addStretch(1);
    upperLine->addLayout(iconColumn);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addSpacing(cornerRoom);
    name_ = pageLabel(20, QFont::Bold);
    texts->addWidget(name_);
    description_ = new ClampedText(10);
    description_->setFont(pixelFont(description_->font(), 15));
    description_->setColour(Qt::white);
    texts->addWidget(description_);
    if (range_.hasLevel()) {
        auto* levelLine = new QHBoxLayout;
        levelLabel_ = pageLabel(20, QFont::Bold);
        levelLabel_->setWordWrap(false);
        levelLine->addWidget(levelLabel_);
        if (range_.hasSlider()) {
            slider_ = whiteSlider({1, double(range_.top), range_.top - 1});
            slider_->setObjectName(QStringLiteral("talentSlider"));
            slider_->setAccessibleName(QStringLiteral("LV"));
            slider_->setRealValue(range_.start);
            // The slider's value is clamped to the range before setLevel(), which ignores moves
            // that land on the current level.
            connect(slider_, &RealSlider::moved, this,
                    [this](double v) { setLevel(range_.clamp(v)); });
            levelLine->addWidget(slider_, 1);
        } else {
            levelLine->addStretch(1);
        }
        texts->addLayout(levelLine);
    }
    upperLine->addLayout(texts, 1);

    if (range_.hasLevel()) {
        panel_ = new NumbersPanel(pageColour_);
        panel_->setObjectName(QStringLiteral("talentNumbers"));
        panelRows_ = new QVBoxLayout(panel_);
        panelRows_->setContentsMargins(0, 6, 0, 10);
        panelRows_->setSpacing(0);
        column->addWidget(panel_);
    }

    corner_ = new CornerLabel(themeColour_);
    corner_->setObjectName(QStringLiteral("talentCorner"));
    // The corner label is parented but not in the layout. resizeEvent() places it, and raise()
    // draws it above the upper part.
    corner_->setParent(this);
    corner_->raise();
    retranslate();
}

void TalentCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Refitting the label on each resize keeps it sized to its text at the top-left.
    corner_->adjustSize();
    corner_->move(0, 0);
}

// The card paints nothing itself; its parts paint their own backgrounds.
void TalentCard::paintEvent(QPaintEvent*) {}

void TalentCard::retranslate() {
    const CatalogueLanguage language = interfaceCatalogueLanguage();
    // Exactly one of talent_ and constellation_ is set by the constructors, so the other one is
    // never read.
    const CatalogueText text =
        talent_ ? talentText(*talent_, language) : constellationText(*constellation_, language);
    name_->setText(QString::fromStdString(text.name));
    icon_->setHint(ImageHint{name_->text(), std::nullopt});
    description_->setText(QString::fromStdString(text.description));
    corner_->setText(translate(talent_ ? "Talents" : "Constellation") +
                     QString::fromStdString(numtext::integer(position_)));
    corner_->adjustSize();
    setAccessibleName(corner_->text() + QLatin1Char(' ') + name_->text());
    // The numbers are refilled too, as their labels come from the catalogue language.
    fillNumbers();
}

void TalentCard::setLevel(int level) {
    // Without levels, levelLabel_ is null; this return keeps it from being used.
    if (!range_.hasLevel() || level == level_) return;
    level_ = level;
    levelLabel_->setText(QStringLiteral("LV:") + QString::fromStdString(numtext::integer(level)));
    fillNumbers();
    emit levelChanged(level);
}

void TalentCard::fillNumbers() {
    // This returns early for constellations, for talents without a panel, and during build():
    // retranslate() runs there before setLevel() has set a level.
    if (!talent_ || !panel_ || level_ < 1) return;
    const std::vector<TalentNumberRow> rows =
        talentNumberRows(*talent_, level_, interfaceCatalogueLanguage());
    // Rows are only ever added, never deleted.
    while (rows_.size() < static_cast<qsizetype>(rows.size())) {
        auto* row = new NumberRow(pageColour_);
        panelRows_->addWidget(row);
        rows_.append(row);
    }
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const bool used = i < static_cast<qsizetype>(rows.size());
        // Surplus rows are hidden for reuse. Example: after a level with 7 rows, a level with 5
        // shows rows 0–4 and hides rows 5 and 6.
        rows_[i]->setVisible(used);
        if (used) static_cast<NumberRow*>(rows_[i])->set(rows[static_cast<std::size_t>(i)]);
    }
}

QString TalentCard::levelText() const {
    return levelLabel_ ? levelLabel_->text() : QString();
}

QString TalentCard::nameText() const {
    return name_->text();
}

QStringList TalentCard::numberRowTexts() const {
    QStringList out;
    for (QWidget* row : rows_)
        if (!row->isHidden()) out << static_cast<NumberRow*>(row)->text();
    return out;
}
