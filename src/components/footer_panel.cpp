/*
 * Builds the footer card: a wrapping row of four build-action buttons and two scale sliders, then
 * a centred credit line. Index i of kButtons, of the slot array in the constructor and of buttons_
 * all name the same button, and index i of kScales matches sliders_ and sliderLabels_. A slider
 * writes its scale into GlobalState through a member-function pointer. refresh reads the scales
 * back whenever the state notifier fires. The constructor must fill all three arrays before it
 * calls retranslate and recolourIcons, since both index into them.
 */
#include "components/footer_panel.h"

#include <array>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "calculator/global_state.h"
#include "components/build_actions.h"
#include "components/build_input_widgets.h"
#include "gui/action_icons.h"
#include "gui/flow_layout.h"
#include "gui/real_slider.h"
#include "gui/selectable_text.h"
#include "gui/state_notifier.h"
#include "gui/theme.h"
#include "gui/wrap_label.h"
#include "utils/installation_settings.h"
#include "utils/number_text.h"
#include "utils/slider_stops.h"
#include "utils/translator.h"

namespace {
// Per-button data only; the slot each button calls sits in a parallel array in the constructor, so
// a reorder must change both.
struct ButtonInfo {
    const char* objectName;
    const char* key;
    ActionIcon icon;
};
constexpr std::array<ButtonInfo, 4> kButtons = {{
    {"shareBuildButton", "Share Build", ActionIcon::share},
    {"importUidButton", "Import from uid", ActionIcon::list},
    {"pasteBuildButton", "Paste Build", ActionIcon::paste},
    {"saveBuildButton", "Save Build", ActionIcon::save},
}};

using Getter = GlobalState::Int (GlobalState::*)() const;
using Setter = void (GlobalState::*)(GlobalState::Int);
// Member-function pointers let one loop read and write either scale; entry 0 must stay statScale,
// because statScaleSlider() returns sliders_[0].
struct ScaleInfo {
    const char* name;
    const char* key;
    Getter get;
    Setter set;
};
constexpr std::array<ScaleInfo, 2> kScales = {{
    {"statScale", "Stat scale", &GlobalState::statScale, &GlobalState::setStatScale},
    {"dmgScale", "Dmg scale", &GlobalState::dmgScale, &GlobalState::setDmgScale},
}};
// 1 to 10 in whole steps.
constexpr SliderScale kScaleRange{1, 10, 9};
constexpr int kGap = 10;
constexpr int kScaleRowWidth = 300;
constexpr int kFloatingActionClearance = 64;

// A row that asks for its full width but gives way on a narrow window.
class ScaleRow : public QWidget {
  public:
    QSize sizeHint() const override { return {kScaleRowWidth, QWidget::sizeHint().height()}; }
};
}  // namespace

FooterPanel::FooterPanel(std::function<void()> uidDialogOpener, QWidget* parent)
    : Card(parent),
      uidDialogOpener_(std::move(uidDialogOpener)),
      notifier_(new StateNotifier(this)) {
    setObjectName(QStringLiteral("footerPanel"));
    auto* column = new QVBoxLayout(this);
    // shadowMargin keeps the content inside the card's drawn shadow; the extra 8 pads the left,
    // right and bottom sides, but not the top, which gets kGap instead.
    column->setContentsMargins(shadowMargin + 8, shadowMargin, shadowMargin + 8, shadowMargin + 8);
    column->setSpacing(0);
    column->addSpacing(kGap);

    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("footerRow"));
    auto* flow = new FlowLayout(row, kGap);
    // The footer is the last thing in the window, under the speed-dial button: the row keeps
    // clear of it so that the right end of the last slider stays reachable.
    flow->setContentsMargins(0, 0, kFloatingActionClearance, 0);
    const std::array<void (FooterPanel::*)(), 4> actions = {
        &FooterPanel::share, &FooterPanel::importFromUid, &FooterPanel::paste, &FooterPanel::save};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        auto* button = new QPushButton;
        button->setObjectName(QString::fromLatin1(kButtons[i].objectName));
        button->setProperty("footerButton", true);
        button->setIconSize(QSize(24, 24));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, actions[i]);
        // A gap goes before each button, and one more follows the loop, so the first slider row is
        // also spaced from the last button.
        flow->addGap(kGap);
        flow->addWidget(button);
        buttons_[i] = button;
    }
    flow->addGap(kGap);
    for (std::size_t i = 0; i < kScales.size(); ++i) {
        auto* scaleRow = new ScaleRow;
        scaleRow->setObjectName(QStringLiteral("%1Row").arg(QLatin1String(kScales[i].name)));
        // With the 300 pixel size hint, a row can shrink from 300 to 160 pixels when the flow
        // layout runs short of width.
        scaleRow->setMinimumWidth(160);
        scaleRow->setMaximumWidth(kScaleRowWidth);
        auto* line = new QHBoxLayout(scaleRow);
        // Room for the handle at the right end, clear of the next row's label.
        line->setContentsMargins(0, 0, 12, 0);
        QLabel* label =
            makeInputLabel(QStringLiteral("%1Label").arg(QLatin1String(kScales[i].name)), false);
        auto* slider = new RealSlider(kScaleRange);
        slider->setObjectName(QStringLiteral("%1Slider").arg(QLatin1String(kScales[i].name)));
        slider->setProperty("greyTrack", true);
        slider->setMinimumWidth(60);
        // The pointer is copied out so the lambda captures a plain value rather than the loop
        // index.
        const Setter setter = kScales[i].set;
        connect(slider, &RealSlider::moved, this,
                [setter](double v) { (GlobalState::instance().*setter)(truncatedSliderValue(v)); });
        line->addWidget(label);
        line->addWidget(slider, 1);
        flow->addWidget(scaleRow);
        sliderLabels_[i] = label;
        sliders_[i] = slider;
    }
    column->addWidget(row);

    credit_ = new WrapLabel;
    credit_->setObjectName(QStringLiteral("footerCredit"));
    credit_->setTextFormat(Qt::PlainText);
    makeSelectable(credit_);
    credit_->setAlignment(Qt::AlignCenter);
    column->addSpacing(8);
    column->addWidget(credit_);

    connect(notifier_, &StateNotifier::changed, this, &FooterPanel::refresh);
    connect(&Translator::instance(), &Translator::localeChanged, this, &FooterPanel::retranslate);
    connect(&ThemeController::instance(), &ThemeController::themeChanged, this,
            &FooterPanel::recolourIcons);
    // retranslate ends with refresh, so the sliders show the current scales as soon as the panel
    // exists.
    retranslate();
    recolourIcons();
}

void FooterPanel::recolourIcons() {
    const QColor ink = onPrimaryInk(ThemeController::instance().scheme());
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        buttons_[i]->setIcon(actionIcon(kButtons[i].icon, ink));
}

void FooterPanel::retranslate() {
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        buttons_[i]->setText(translate(kButtons[i].key));
        // The accessible name is copied after setText, so it follows each language change.
        buttons_[i]->setAccessibleName(buttons_[i]->text());
    }
    for (std::size_t i = 0; i < kScales.size(); ++i) {
        sliderLabels_[i]->setText(translate(kScales[i].key));
        sliders_[i]->setAccessibleName(sliderLabels_[i]->text());
    }
    QString credit = translate("Made by the Vexmora calculator team");
    const QString site = Translator::instance().localisedAddress(installationSettings().siteHome());
    // The site is appended only when the localised address is non-empty; otherwise the credit is
    // the team line alone.
    if (!site.isEmpty()) credit += QStringLiteral(" · ") + site;
    credit_->setText(credit);
    refresh();
}

void FooterPanel::refresh() {
    const GlobalState& gs = GlobalState::instance();
    for (std::size_t i = 0; i < kScales.size(); ++i) {
        const GlobalState::Int value = (gs.*kScales[i].get)();
        // While the blocker lives, the slider emits nothing, so showing the stored value cannot
        // reach the setter connected to moved and write the same value back.
        const QSignalBlocker block(sliders_[i]);
        sliders_[i]->setRealValue(static_cast<double>(value));
        // The label shows the stored integer, not the slider's position, e.g. a scale of 7 reads
        // "7".
        sliders_[i]->setValueLabel(QString::fromStdString(numtext::integer(value)));
    }
}

void FooterPanel::share() {
    shareBuild(this);
}

void FooterPanel::importFromUid() {
    // An empty std::function means no dialog can be opened, so the click does nothing.
    if (uidDialogOpener_) uidDialogOpener_();
}

void FooterPanel::paste() {
    pasteBuild(this, true);
    // Called directly so the sliders show the scales that came with the paste.
    refresh();
}

void FooterPanel::save() {
    saveBuild(this);
}
