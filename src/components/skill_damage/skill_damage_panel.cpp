/*
 * Implements the skill damage panel: a scrolling column with one SkillBox card per box kind, each
 * a centred, selectable title over a RowColumn of rows. refresh fills view_ from the global state,
 * switches, results and catalogue environment. It then hands each present box its view and the
 * shared value labels, and hides the absent boxes. It runs once at construction, on every notifier
 * change and on every locale change. Rows can request another run through RowLabels::refresh,
 * which queues at most one pending call.
 */
#include "components/skill_damage/skill_damage_panel.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <exception>

#include "components/skill_damage/skill_row_items.h"
#include "gui/content_scroll_area.h"
#include "gui/selectable_text.h"
#include "gui/state_notifier.h"
#include "gui/wrap_label.h"
#include "panels/material_colors.h"
#include "panels/panel_context.h"
#include "panels/skill_damage/skill_panel_model.h"
#include "utils/logging.h"
#include "utils/translator.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace {
// The margin lies outside the painted face and the padding inside it; the layout margins are their
// sum, so the title and rows stay within the face.
constexpr int kBoxMargin = 10;
constexpr int kBoxPadding = 10;
constexpr int kBoxRadius = 10;
}  // namespace

SkillBox::SkillBox(QWidget* parent)
    : QWidget(parent), title_(new WrapLabel(this)), rows_(new RowColumn(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kBoxMargin + kBoxPadding, kBoxMargin + kBoxPadding,
                               kBoxMargin + kBoxPadding, kBoxMargin + kBoxPadding);
    layout->setSpacing(0);
    title_->setObjectName(QStringLiteral("boxTitle"));
    title_->setTextFormat(Qt::PlainText);
    makeSelectable(title_);
    title_->setAlignment(Qt::AlignHCenter);
    QFont f = title_->font();
    f.setPixelSize(20);
    title_->setFont(f);
    layout->addWidget(title_);
    layout->addWidget(rows_);
}

void SkillBox::showBox(const BoxView& box, const RowLabels& labels) {
    const QString title = QString::fromStdString(box.title);
    // Setting only a changed title avoids relayouts on refreshes that leave it the same.
    if (title_->text() != title) title_->setText(title);
    rows_->showRows(box.shown(), labels);
}

QString SkillBox::titleText() const {
    return title_->text();
}

QRect SkillBox::face() const {
    // The rect less the outer margin on every side: the card painted by paintEvent.
    return rect().adjusted(kBoxMargin, kBoxMargin, -kBoxMargin, -kBoxMargin);
}

void SkillBox::paintEvent(QPaintEvent*) {
    // White at 80 % opacity, rounded, inside the box's outer margin; no border, no shadow.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(face()), kBoxRadius, kBoxRadius);
    p.fillPath(path, QColor::fromRgba(0xCCFFFFFF));
}

}  // namespace skillpanel

using namespace skillpanel;

SkillDamagePanel::SkillDamagePanel(QWidget* parent)
    : QWidget(parent), notifier_(new StateNotifier(this)) {
    setObjectName(QStringLiteral("skillDamagePanel"));
    // fill returns the scroll area, its content widget and that widget's column layout; the boxes
    // go into the content in box order.
    const auto [scroll, content, column] = ContentScrollArea::fill(
        this, QStringLiteral("skillDamageScroll"), QMargins(0, 0, 0, 0), 0);
    for (Box b : kBoxes) {
        auto* box = new SkillBox(content);
        box->setObjectName(QStringLiteral("skillBox_") + QLatin1String(boxName(b)));
        // Indexed by the box's enum value, the same index that box() reads.
        boxes_[static_cast<std::size_t>(b)] = box;
        column->addWidget(box);
    }
    // The trailing stretch keeps the boxes packed at the top when they are shorter than the panel.
    column->addStretch(1);

    connect(notifier_, &StateNotifier::changed, this, &SkillDamagePanel::refresh);
    connect(&Translator::instance(), &Translator::localeChanged, this, &SkillDamagePanel::refresh);
    refresh();
}

void SkillDamagePanel::refresh() {
    // The counter is only ever incremented, once per run.
    ++refreshes_;
    // Cleared before the rows update, so a request made during this run queues a new run instead
    // of being dropped.
    refreshQueued_ = false;
    try {
        // view_ is a member that is filled again in place, and box() callers read it through
        // view().
        skillPanelView(GlobalState::instance(), switches(), results(), catalogueEnv(), view_);
        RowLabels labels;
        for (std::size_t i = 0; i < 3; ++i)
            labels.value[i] = QString::fromStdString(view_.valueLabels[i]);
        // Many rows may ask in one event-loop turn; the flag lets only the first queue a call, and
        // the rest are absorbed until that call runs.
        labels.refresh = [this] {
            if (refreshQueued_) return;
            refreshQueued_ = true;
            QMetaObject::invokeMethod(this, &SkillDamagePanel::refresh, Qt::QueuedConnection);
        };
        for (Box b : kBoxes) {
            const BoxView& v = view_.box(b);
            SkillBox* box = boxes_[static_cast<std::size_t>(b)];
            // An absent box is hidden without updating, so it keeps its old rows.
            if (v.present) box->showBox(v, labels);
            box->setVisible(v.present);
        }
    } catch (const std::exception& e) {
        // Nothing the panel reads should throw; if it does, the panel keeps what it showed.
        logger().error(std::string("skill damage panel: ") + e.what());
    }
}

void SkillDamagePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The ground of the whole panel, behind the cards.
    p.fillRect(rect(), QColor::fromRgba(mc::red50));
}
