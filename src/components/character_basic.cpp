/*
 * Builds the character panel as a view of the build state: a wiki button, a name plate with the
 * element icon, a gap for the splash picture and a card of five sliders. Each slider writes into
 * GlobalState through the member-function pointers of kRows. Each state notification runs
 * refresh(), which reads the same getters back into labels and sliders, reloads the name and
 * element from the program-wide current character, and starts loading the build state's splash.
 * fitName() shrinks the name to fit the column, running again on every viewport resize through the
 * event filter, and paintEvent() draws the splash to cover the panel.
 */
#include "components/character_basic.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextLayout>
#include <QVBoxLayout>

#include "calculator/global_state.h"
#include "characters/character_manager.h"
#include "components/build_input_widgets.h"
#include "gui/card.h"
#include "gui/content_scroll_area.h"
#include "gui/image_source.h"
#include "gui/overlay_host.h"
#include "gui/real_slider.h"
#include "gui/selectable_text.h"
#include "gui/shipped_picture.h"
#include "gui/slider_rows.h"
#include "gui/state_notifier.h"
#include "gui/theme.h"
#include "gui/wrap_label.h"
#include "pages/wiki_page.h"
#include "utils/number_text.h"
#include "utils/slider_stops.h"
#include "utils/translator.h"
#include "variables/switches.h"

namespace {
using Int = GlobalState::Int;

// One slider row. `key` is both the translation key of the label and the slider's accessible name.
// `name` forms the object names "<name>Label" and "<name>Slider". `scale` goes to the slider
// unchanged, and `get`/`set` read and write the build state's value.
struct SliderRow {
    const char* key;
    const char* name;
    SliderScale scale;
    Int (GlobalState::*get)() const;
    void (GlobalState::*set)(Int);
};

const std::array<SliderRow, 5> kRows = {{
    {"Lv", "level", {1, 90, 9}, &GlobalState::level, &GlobalState::setLevel},
    {"Normal Attack Lv", "natkLv", {1, 15, 14}, &GlobalState::natkLv, &GlobalState::setNatkLv},
    {"Elemental Skill Lv",
     "eskillLv",
     {1, 15, 14},
     &GlobalState::eskillLv,
     &GlobalState::setEskillLv},
    {"Elemental Burst Lv",
     "eburstLv",
     {1, 15, 14},
     &GlobalState::eburstLv,
     &GlobalState::setEburstLv},
    {"Constellation", "cons", {0, 6, 6}, &GlobalState::cons, &GlobalState::setCons},
}};

// A book in the button's ink (white where white reads on it): two pages opened from a spine.
QIcon bookIcon(int size, const QColor& ink) {
    // The pixmap has twice the pixels at a device pixel ratio of 2. Its logical size stays `size`,
    // so every coordinate below is in logical units and the icon stays sharp on high-density
    // screens.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, size / 15.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    const double s = size;
    const QPointF left[] = {
        {s * 0.5, s * 0.28}, {s * 0.12, s * 0.2}, {s * 0.12, s * 0.78}, {s * 0.5, s * 0.86}};
    const QPointF right[] = {
        {s * 0.5, s * 0.28}, {s * 0.88, s * 0.2}, {s * 0.88, s * 0.78}, {s * 0.5, s * 0.86}};
    p.drawPolygon(left, 4);
    p.drawPolygon(right, 4);
    // A thin, translucent dark line drawn over both pages marks the spine.
    p.setPen(QPen(QColor(0, 0, 0, 60), size / 20.0));
    p.drawLine(QPointF(s * 0.5, s * 0.3), QPointF(s * 0.5, s * 0.84));
    return QIcon(pixmap);
}
constexpr QMargins kColumnMargins(8, 8, 8, 8);
// The name starts at 40 px, and fitName() never goes below 16 px.
constexpr int kNamePx = 40;
constexpr int kLeastNamePx = 16;

// The width of the widest piece of `text` that a wrapping label cannot break: a word of Latin
// letters, a single Chinese or Japanese character.
int widestUnbreakable(const QString& text, const QFont& font) {
    // Every line is given a width of 0, so each line holds exactly one piece that word wrapping
    // cannot split. The widest line's natural width, rounded up, is the answer.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(0);
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return static_cast<int>(std::ceil(widest));
}
}  // namespace

CharacterBasic::CharacterBasic(QWidget* parent)
    : QWidget(parent), notifier_(new StateNotifier(this)) {
    setObjectName(QStringLiteral("characterBasicPanel"));
    setAttribute(Qt::WA_StyledBackground);
    const auto [scroll, content, column] = ContentScrollArea::fill(
        this, QStringLiteral("characterBasicScroll"), kColumnMargins, 8);
    scroll_ = scroll;
    // Watching the viewport's resizes lets fitName() run whenever the column's usable width
    // changes.
    scroll_->viewport()->installEventFilter(this);

    wikiButton_ = new QPushButton;
    wikiButton_->setObjectName(QStringLiteral("wikiButton"));
    // The icon is painted again whenever the theme changes, so its ink follows the new scheme.
    const auto paintBook = [this] {
        wikiButton_->setIcon(bookIcon(30, wikiButtonInk(ThemeController::instance().scheme())));
    };
    paintBook();
    connect(&ThemeController::instance(), &ThemeController::themeChanged, this, paintBook);
    wikiButton_->setIconSize(QSize(30, 30));
    wikiButton_->setCursor(Qt::PointingHandCursor);
    wikiButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(wikiButton_, &QPushButton::clicked, this, [this] { openWikiPage(this); });
    column->addWidget(wikiButton_);

    namePlate_ = new QFrame;
    namePlate_->setObjectName(QStringLiteral("namePlate"));
    auto* plate = new QHBoxLayout(namePlate_);
    plate_ = plate;
    plate->setContentsMargins(8, 8, 8, 8);
    plate->addStretch(1);
    // The icon's fixed 100-pixel width is what fitName() subtracts from the name's room.
    elementIcon_ = makePicture({}, QSize(100, 100));
    elementIcon_->setObjectName(QStringLiteral("elementIcon"));
    plate->addWidget(elementIcon_);
    name_ = new WrapLabel;
    name_->setObjectName(QStringLiteral("characterName"));
    name_->setTextFormat(Qt::PlainText);
    makeSelectable(name_);
    name_->setAlignment(Qt::AlignCenter);
    // The name's stretch factor of 0, between two stretches of 1, keeps the icon and name centred
    // together.
    plate->addWidget(name_, 0);
    plate->addStretch(1);
    column->addWidget(namePlate_);

    // The splash picture shows through this gap.
    column->addSpacing(200);

    auto* sliderCard = new Card;
    sliderCard->setObjectName(QStringLiteral("characterSliderCard"));
    sliderCard->setFixedHeight(400);
    auto* rows = new SliderRowsLayout(sliderCard);
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const SliderRow& row = kRows[i];
        QLabel* label =
            makeInputLabel(QStringLiteral("%1Label").arg(QLatin1String(row.name)), true);
        auto* slider = new RealSlider(row.scale);
        slider->setObjectName(QStringLiteral("%1Slider").arg(QLatin1String(row.name)));
        // Only the setter pointer is captured. A move converts the slider's real value with
        // truncatedSliderValue() and writes it, and the state's notification then brings
        // refresh().
        const auto setter = row.set;
        connect(slider, &RealSlider::moved, this,
                [setter](double v) { (GlobalState::instance().*setter)(truncatedSliderValue(v)); });
        rows->addRow(label, slider);
        rowLabels_[i] = label;
        sliders_[i] = slider;
    }
    column->addWidget(sliderCard);
    column->addStretch(1);


    connect(notifier_, &StateNotifier::changed, this, &CharacterBasic::refresh);
    connect(&Translator::instance(), &Translator::localeChanged, this,
            &CharacterBasic::retranslate);
    // retranslate() ends in refresh(), so the panel is filled before it is first shown.
    retranslate();
}

void CharacterBasic::retranslate() {
    wikiButton_->setText(translate("Vexmora Wiki"));
    wikiButton_->setAccessibleName(wikiButton_->text());
    for (std::size_t i = 0; i < kRows.size(); ++i)
        sliders_[i]->setAccessibleName(translate(kRows[i].key));
    refresh();
}

void CharacterBasic::refresh() {
    const GlobalState& gs = GlobalState::instance();
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const Int value = (gs.*kRows[i].get)();
        rowLabels_[i]->setText(sliderRowText(kRows[i].key, value));
        // The blocker keeps setRealValue() from emitting `moved`, which would write the value just
        // read back into the state.
        const QSignalBlocker block(sliders_[i]);
        sliders_[i]->setRealValue(static_cast<double>(value));
        sliders_[i]->setValueLabel(QString::fromStdString(numtext::integer(value)));
    }

    // The name and element follow the program-wide current character, the splash the build
    // state's; every character change writes both.
    QString name, icon, element;
    // getCharacter() is expected to throw for an id outside the catalogue; the empty name, icon
    // and element then stand.
    try {
        const auto character = CharacterManager::getCharacter(switches().currentcharacter);
        name = QString::fromStdString(character->getName(catalogueLanguage()));
        icon = QString::fromUtf8(::icon(character->elementType()).data(),
                                 qsizetype(::icon(character->elementType()).size()));
        // The element's word names its icon, and stands in for it while it is not there.
        element = QString::fromUtf8(label(character->elementType()).data(),
                                    qsizetype(label(character->elementType()).size()));
        // Only the first letter is raised before translating, for example "pyro" becomes "Pyro",
        // so the key matches the catalogue's capitalised words.
        if (!element.isEmpty()) element = translate(element.left(1).toUpper() + element.mid(1));
    } catch (const std::exception&) {
        // a character outside the catalogue shows an empty plate
    }
    name_->setText(name);
    elementIcon_->setPicture(icon, element);
    // With no icon, the icon is hidden, and fitName() then gives its width to the name.
    elementIcon_->setVisible(!icon.isEmpty());
    fitName();
    QString splash;
    try {
        splash = QString::fromStdString(
            CharacterManager::getCharacter(gs.currentCharacter())->entity().imagelargeurl);
    } catch (const std::exception&) {
    }
    // The splash is reloaded only when its path changes. Clearing splash_ first means the previous
    // character's picture is never painted while the new one loads.
    if (splash != splashPath_) {
        splashPath_ = splash;
        splash_ = QImage();
        update();
        // The picture comes on the event loop; a later character's picture replaces it.
        getImageSource(splashPath_)
            .load(this, [this, path = splashPath_](const ImageSource::Result& r) {
                // Comparing the captured path with the current one drops a reply for a character
                // that has since been replaced, and any outcome other than a picture leaves the
                // panel without a splash.
                if (path != splashPath_ || r.outcome != ImageSource::Outcome::picture) return;
                splash_ = r.image;
                update();
            });
    }
}

bool CharacterBasic::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) fitName();
    return QWidget::eventFilter(watched, event);
}

// The name at its full size, or smaller when its widest word ("Sangonomiya", or "Yoimiya" in a
// narrow column) would not fit beside the element's icon: a word the label cannot break would
// otherwise widen the plate, and the column's content with it, past the column.
void CharacterBasic::fitName() {
    // For example, a 400-pixel viewport leaves 400 − 8 − 8 − 8 − 8 = 368 pixels, and a visible
    // icon then takes its 100 pixels plus the plate's spacing from that.
    int room = scroll_->viewport()->width() - kColumnMargins.left() - kColumnMargins.right() -
               plate_->contentsMargins().left() - plate_->contentsMargins().right();
    if (!elementIcon_->isHidden()) room -= elementIcon_->width() + plate_->spacing();  // of a fixed width
    // The same name in the same room needs no new measuring.
    if (name_->text() == fittedName_ && room == fittedRoom_) return;
    fittedName_ = name_->text();
    fittedRoom_ = room;
    QFont font = name_->font();
    int px = kNamePx;
    // Tries 40 px down to 17 px and stops at the first size whose widest word fits. If none fits,
    // px ends at 16 without being tested, and that size is kept.
    for (; px > kLeastNamePx; --px) {
        font.setPixelSize(px);
        if (widestUnbreakable(name_->text(), font) <= room) break;
    }
    // An unchanged size leaves the style sheet alone, so the label is not restyled on every
    // resize.
    if (px == namePx_) return;
    namePx_ = px;
    // The theme's style sheet sizes the name; the label's own sheet wins over it.
    name_->setStyleSheet(px == kNamePx ? QString() : QStringLiteral("font-size: %1px;").arg(px));
}

void CharacterBasic::paintEvent(QPaintEvent*) {
    // Over the styled background (the theme's secondary colour): the splash picture, covering the
    // panel, within its rounded corners.
    if (splash_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 10, 10);
    p.setClipPath(clip);
    // Scaling with expansion covers the panel and centres the overflow. For example, a 1000×500
    // picture on a 400×800 panel becomes 1600×800 and is drawn at x = −600, so its middle shows.
    const QSize covered = splash_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - covered.width()) / 2, (height() - covered.height()) / 2),
                       covered);
    p.drawImage(target, splash_);
}
