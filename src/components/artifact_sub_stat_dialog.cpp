/*
 * Builds and drives the sub-stat dialog of one slot. The constructor makes a row per sub-stat kind
 * and wires each row's check box, arrows and slider to a write into the build state, followed by
 * refresh. Refresh reads the slot's record back into every row, blocking the signals of the
 * widgets it sets so that showing the state never writes it again. A StateNotifier and the
 * translator's locale change also call refresh, so changes made elsewhere appear here. The free
 * function hands a new dialog to the overlay host found from the given widget.
 */
#include "components/artifact_sub_stat_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "calculator/global_state.h"
#include "calculator/sub_stat_inputs.h"
#include "components/build_input_widgets.h"
#include "gui/overlay_host.h"
#include "gui/real_slider.h"
#include "gui/state_notifier.h"
#include "utils/number_text.h"
#include "utils/translator.h"

namespace {
// The name comes as a string_view, which need not end in a null, so its length is passed
// explicitly; the result names the row's widgets.
QString nameOf(ArtifactAttr kind) {
    const std::string_view n = info(kind).name;
    return QString::fromUtf8(n.data(), qsizetype(n.size()));
}

// Makes one arrow button of a row, marked with the "stepButton" property and a pointing-hand
// cursor.
QToolButton* stepButton(const QString& objectName, const QString& arrow) {
    auto* b = new QToolButton;
    b->setObjectName(objectName);
    b->setProperty("stepButton", true);
    b->setText(arrow);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
}  // namespace

ArtifactSubStatDialog::ArtifactSubStatDialog(ArtifactType slot, QWidget* parent)
    : QWidget(parent), slot_(slot), notifier_(new StateNotifier(this)) {
    setObjectName(QStringLiteral("artifactSubStatDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const auto kinds = subStatKinds();
    // Bounded by both sizes, so neither the fixed row array nor the kind list is read past its
    // end.
    for (std::size_t i = 0; i < rows_.size() && i < kinds.size(); ++i) {
        const ArtifactAttr kind = kinds[i];
        const QString name = nameOf(kind);
        Row& row = rows_[i];
        row.kind = kind;

        auto* tile = new QHBoxLayout;
        tile->setContentsMargins(0, 0, 0, 0);
        row.on = new QCheckBox;
        row.on->setObjectName(QStringLiteral("subStatOn_") + name);
        tile->addWidget(row.on, 0, Qt::AlignVCenter);

        auto* body = new QVBoxLayout;
        body->setSpacing(0);
        // The row asks for 400 pixels and narrows in a narrow window.
        body->addSpacerItem(new QSpacerItem(400, 0, QSizePolicy::Preferred, QSizePolicy::Fixed));
        auto* line = new QHBoxLayout;
        row.down = stepButton(QStringLiteral("subStatDown_") + name, QStringLiteral("◀"));
        row.text = makeInputLabel(QStringLiteral("subStatText_") + name, false);
        row.text->setAlignment(Qt::AlignCenter);
        row.up = stepButton(QStringLiteral("subStatUp_") + name, QStringLiteral("▶"));
        line->addStretch(1);
        line->addWidget(row.down);
        line->addStretch(1);
        line->addWidget(row.text);
        line->addStretch(1);
        line->addWidget(row.up);
        line->addStretch(1);
        body->addLayout(line);
        // Whole numbers for the flat kinds; any value for a percentage.
        const ArtifactAttrInfo& k = info(kind);
        row.slider =
            new RealSlider({0, k.maxValue, k.isPercent ? 0 : static_cast<int>(k.maxValue)});
        row.slider->setObjectName(QStringLiteral("subStatSlider_") + name);
        row.slider->setMinimumWidth(200);
        body->addWidget(row.slider);
        auto* bodyBox = new QWidget;
        bodyBox->setMinimumWidth(280);
        bodyBox->setMaximumWidth(400);
        bodyBox->setLayout(body);
        tile->addWidget(bodyBox, 1);
        column->addLayout(tile);

        // Only a click by the user emits clicked. On success the whole dialog is refreshed, and
        // the `return refresh();` form ends the lambda there.
        connect(row.on, &QCheckBox::clicked, this, [this, kind, box = row.on](bool checked) {
            if (setSubStatOn(slot_, kind, checked)) return refresh();
            // A fifth one is refused and changes nothing: the box shows the state again.
            const QSignalBlocker block(box);
            box->setChecked(GlobalState::instance().getArtifactAttribute(slot_).isAttrOn(kind));
        });
        connect(row.down, &QToolButton::clicked, this, [this, kind] {
            stepSubStatDown(slot_, kind);
            refresh();
        });
        connect(row.up, &QToolButton::clicked, this, [this, kind] {
            stepSubStatUp(slot_, kind);
            refresh();
        });
        // The slider's value is written at once while it moves, and refresh then sets the handle
        // back from the stored value with its signals blocked, so no second write follows.
        connect(row.slider, &RealSlider::moved, this, [this, kind](double v) {
            setSubStatValue(slot_, kind, v);
            refresh();
        });
    }
    // Edits made outside the dialog reach it through the notifier; a language change reruns
    // refresh to rebuild the texts.
    connect(notifier_, &StateNotifier::changed, this, &ArtifactSubStatDialog::refresh);
    connect(&Translator::instance(), &Translator::localeChanged, this,
            &ArtifactSubStatDialog::refresh);
    refresh();
}

void ArtifactSubStatDialog::refresh() {
    const ArtifactAttribute& record = GlobalState::instance().getArtifactAttribute(slot_);
    for (const Row& row : rows_) {
        // The same text serves as the visible line and as the accessible name of every control in
        // the row.
        const double stored = record.getAttrValue(row.kind, /*forceValue=*/true);
        const QString text = subStatLineText(subStatText(row.kind, stored));
        row.text->setText(text);
        row.on->setAccessibleName(text);
        // The arrow buttons get " -" and " +" appended, so the two names differ from each other
        // and from the box.
        row.down->setAccessibleName(text + QStringLiteral(" -"));
        row.up->setAccessibleName(text + QStringLiteral(" +"));
        row.slider->setAccessibleName(text);
        {
            // The braces end this blocker before the slider's blocker starts; each widget is
            // silenced only while it is being set.
            const QSignalBlocker block(row.on);
            row.on->setChecked(record.isAttrOn(row.kind));
        }
        // A stored value above the kind's maximum (a pasted build) keeps its value; the handle
        // stands at the end.
        const QSignalBlocker block(row.slider);
        row.slider->setRealValue(stored);
        // The label beside the handle shows the stored number in its shortest text form.
        row.slider->setValueLabel(QString::fromStdString(numtext::shortest(stored)));
    }
}

// When the widget has no overlay host, nothing is created or shown.
void showArtifactSubStatDialog(QWidget* context, ArtifactType slot) {
    if (OverlayHost* host = OverlayHost::of(context))
        host->showDialog(new ArtifactSubStatDialog(slot), QStringLiteral("Set artifact stats:"));
}
