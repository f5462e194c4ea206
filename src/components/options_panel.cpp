#include "components/options_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "calculator/global_state.h"
#include "gui/chip_button.h"
#include "gui/expansion_tile.h"
#include "gui/flow_layout.h"
#include "gui/selectable_text.h"
#include "gui/state_notifier.h"
#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/translator.h"

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

void changeBuff() {
    GlobalState::instance().updateBuff();
}

QLabel* heading(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 500;"));
    return l;
}

// A chip and the field it names, kept on one line.
QWidget* pairOf(QWidget* chip, QWidget* field) {
    auto* pair = new QWidget;
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(chip, 0, Qt::AlignVCenter);
    row->addWidget(field);
    return pair;
}

bool isChip(ControlKind k) {
    return k == ControlKind::SwitchChip || k == ControlKind::FixedChip ||
           k == ControlKind::PresetChip || k == ControlKind::MirrorChip ||
           k == ControlKind::StatusChip || k == ControlKind::ChoiceChip;
}

}  // namespace

OptionsPanel::OptionsPanel(QWidget* parent)
    : Card(parent),
      title_(new QLabel),
      weaponHeading_(nullptr),
      artifactHeading_(nullptr),
      characterTile_(new ExpansionTile(QStringLiteral("Character"), true)),
      weaponTile_(new ExpansionTile(QStringLiteral("Weapon"), true)),
      artifactTile_(new ExpansionTile(QStringLiteral("Artifact"), true)),
      partyTile_(new ExpansionTile(QStringLiteral("Usual Buffs"), false)),
      manualTile_(new ExpansionTile(QStringLiteral("Manual Adjusts"), false)),
      customTile_(new ExpansionTile(QStringLiteral("diy"), true)),
      notifier_(new StateNotifier(this)) {
    setObjectName(QStringLiteral("buffPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(shadowMargin + 12, shadowMargin + 12, shadowMargin + 12,
                               shadowMargin + 12);
    column->setSpacing(0);
    title_->setObjectName(QStringLiteral("optionsTitle"));
    makeSelectable(title_);
    title_->setStyleSheet(QStringLiteral("font-size: 20px;"));
    column->addWidget(title_);
    column->addSpacing(10);

    // The character's own buffs and the party's buffs have tiles of their own; their content
    // is not here yet, so they stand titled and empty.
    column->addWidget(characterTile_);

    weaponHeading_ = heading(weaponTile_->body());
    weaponTile_->bodyLayout()->addWidget(weaponHeading_);
    addGroups(weaponGroups(), weaponTile_->bodyLayout(), false);
    column->addWidget(weaponTile_);

    artifactHeading_ = heading(artifactTile_->body());
    artifactTile_->bodyLayout()->addWidget(artifactHeading_);
    auto* wrap = new QWidget;
    wrap->setObjectName(QStringLiteral("artifactBonusRow"));
    auto* flow = new FlowLayout(wrap, 10);
    flow->setLeftAligned(10);
    addGroups(artifactSetGroups(), flow, true);
    artifactTile_->bodyLayout()->addWidget(wrap);
    column->addWidget(artifactTile_);

    column->addWidget(partyTile_);

    addGroups(manualAdjustGroups(), manualTile_->bodyLayout(), false);
    column->addWidget(manualTile_);

    addGroups(customCharacterGroups(), customTile_->bodyLayout(), false);
    column->addWidget(customTile_);

    connect(notifier_, &StateNotifier::changed, this, &OptionsPanel::refresh);
    connect(&Translator::instance(), &Translator::localeChanged, this, &OptionsPanel::retranslate);
    retranslate();
}

void OptionsPanel::addGroups(const std::vector<ControlGroup>& table, QLayout* target, bool flow) {
    for (const ControlGroup& g : table) {
        GroupView gv{&g, {}, {}};
        if (flow && g.layout == ControlGroup::Flow) {
            for (const ControlSpec& spec : g.lines.front()) {
                QWidget* w = makeControl(spec);
                target->addWidget(w);
                gv.items.push_back(w);
                gv.controls.push_back(controls_.size() - 1);
            }
        } else {
            // One column: each line a row of its own, the rows 10 apart.
            auto* box = new QWidget;
            box->setObjectName(QStringLiteral("group_") + QString::fromUtf8(g.id));
            auto* rows = new QVBoxLayout(box);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(10);
            for (const auto& line : g.lines) {
                // Every line wraps to the width it gets; a field stays beside the chip before it
                // that names it.
                auto* wrapRow = new QWidget;
                auto* wrap = new FlowLayout(wrapRow, 8);
                wrap->setLeftAligned(8);
                QWidget* chip = nullptr;  // waits for a field that may follow it
                auto placeChip = [&] {
                    if (chip) wrap->addWidget(chip);
                    chip = nullptr;
                };
                for (const ControlSpec& spec : line) {
                    QWidget* w = makeControl(spec);
                    gv.controls.push_back(controls_.size() - 1);
                    const bool field = spec.kind == ControlKind::NumberField ||
                                       spec.kind == ControlKind::DecimalField;
                    if (field && chip) {
                        wrap->addWidget(pairOf(chip, w));
                        chip = nullptr;
                        continue;
                    }
                    placeChip();
                    if (isChip(spec.kind))
                        chip = w;
                    else
                        wrap->addWidget(w);
                }
                placeChip();
                rows->addWidget(wrapRow);
            }
            target->addWidget(box);
            gv.items.push_back(box);
        }
        groups_.push_back(std::move(gv));
    }
}

QWidget* OptionsPanel::makeControl(const ControlSpec& spec) {
    const std::size_t index = controls_.size();
    ControlView v{bindControl(spec)};
    const QString name = QString::fromUtf8(spec.variable ? spec.variable : "fixed");
    if (isChip(spec.kind)) {
        QPushButton* chip = new ChipButton;
        chip->setObjectName(spec.kind == ControlKind::ChoiceChip
                                ? name + QLatin1Char('_') + QString::number(spec.value)
                                : QStringLiteral("chip_") + name);
        connect(chip, &QPushButton::clicked, this, [this, index](bool checked) {
            ControlView& cv = controls_[index];
            const bool recompute = tapControl(cv.b, switches(), checked);
            // The chip shows its variable, not its own click state.
            {
                const OptionsContext c{GlobalState::instance(), switches(), results(), {}};
                const QSignalBlocker block(cv.chip);
                cv.chip->setChecked(controlSelected(cv.b, c));
            }
            if (recompute) changeBuff();
        });
        v.chip = chip;
        v.item = chip;
    } else if (spec.kind == ControlKind::NumberField || spec.kind == ControlKind::DecimalField) {
        auto* box = new QWidget;
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        v.caption = new QLabel;
        v.caption->setStyleSheet(QStringLiteral("font-size: 11px; color: rgba(0,0,0,150);"));
        v.edit = new QLineEdit;
        v.edit->setObjectName(QStringLiteral("field_") + name);
        v.edit->setFixedWidth(96);
        v.edit->setInputMethodHints(spec.kind == ControlKind::DecimalField
                                        ? Qt::ImhFormattedNumbersOnly
                                        : Qt::ImhDigitsOnly);
        l->addWidget(v.caption);
        l->addWidget(v.edit);
        connect(v.edit, &QLineEdit::textEdited, this, [this, index](const QString& text) {
            ControlView& cv = controls_[index];
            const bool changed = editField(cv.b, switches(), panelFields(), text.toStdString());
            const QString shown = qs(fieldText(cv.b, panelFields()));
            if (cv.edit->text() != shown) {
                // The input filters drop what they do not accept; keep the caret at the end.
                const QSignalBlocker block(cv.edit);
                cv.edit->setText(shown);
            }
            if (changed) changeBuff();
        });
        v.item = box;
    } else if (spec.kind == ControlKind::Slider) {
        v.slider = new QSlider(Qt::Horizontal);
        v.slider->setObjectName(QStringLiteral("slider_") + name);
        v.slider->setRange(0, static_cast<int>(spec.value));
        v.slider->setSingleStep(1);
        v.slider->setMinimumWidth(160);
        connect(v.slider, &QSlider::valueChanged, this, [this, index](int value) {
            if (moveSlider(controls_[index].b, switches(), value)) changeBuff();
        });
        v.item = v.slider;
    } else {
        v.caption = new QLabel;
        v.item = v.caption;
    }
    controls_.push_back(v);
    return v.item;
}

void OptionsPanel::refreshControl(ControlView& v, const OptionsContext& c) {
    const ControlSpec& spec = *v.b.spec;
    const Translate& tr = programTranslate();
    if (v.chip) {
        const QString label = qs(controlLabel(spec, c, tr));
        if (v.chip->text() != label) {
            v.chip->setText(label);
            v.chip->setAccessibleName(label);
        }
        if (spec.kind != ControlKind::ChoiceChip || (spec.flags & kChoiceTooltip)) {
            const QString tip = qs(controlTooltip(spec, c, tr));
            if (v.chip->toolTip() != tip) v.chip->setToolTip(tip);
        }
        const bool selected = controlSelected(v.b, c);
        if (v.chip->isChecked() != selected) {
            const QSignalBlocker block(v.chip);
            v.chip->setChecked(selected);
        }
    } else if (v.edit) {
        const QString label = qs(controlLabel(spec, c, tr));
        if (v.caption->text() != label) {
            v.caption->setText(label);
            v.edit->setAccessibleName(label);
        }
        // The stored text is the truth: the build record reader may have rewritten it.
        const QString text = qs(fieldText(v.b, panelFields()));
        if (v.edit->text() != text) {
            const QSignalBlocker block(v.edit);
            v.edit->setText(text);
        }
    } else if (v.slider) {
        const int pos = static_cast<int>(sliderPosition(v.b, c.s));
        if (v.slider->value() != pos) {
            const QSignalBlocker block(v.slider);
            v.slider->setValue(pos);
        }
        const QString tip = qs(numtext::integer(pos));
        v.slider->setToolTip(tip);
        v.slider->setAccessibleName(tip);
    } else if (v.caption) {
        const QString label = qs(controlLabel(spec, c, tr));
        if (v.caption->text() != label) v.caption->setText(label);
    }
}

void OptionsPanel::refresh() {
    ++refreshes_;
    try {
        const Switches& s = switches();
        const OptionsContext c{GlobalState::instance(), s, results(), currentWeaponKind(s)};
        for (GroupView& gv : groups_) {
            const bool shown = groupVisible(*gv.group, c);
            for (QWidget* w : gv.items)
                if (w->isHidden() == shown) w->setVisible(shown);
            if (!shown) continue;
            for (std::size_t i : gv.controls) refreshControl(controls_[i], c);
        }
        // Keyed on the program-wide variable, which every character change writes.
        customTile_->setVisible(s.currentcharacter == "diy");
    } catch (const std::exception& e) {
        logger().error(std::string("options panel: ") + e.what());
    }
}

QString OptionsPanel::titleText() const {
    return title_->text();
}

void OptionsPanel::retranslate() {
    title_->setText(translate("Options Panel"));
    weaponHeading_->setText(translate("Weapon bonus"));
    artifactHeading_->setText(translate("Artifact Bonus"));
    for (ExpansionTile* t :
         {characterTile_, weaponTile_, artifactTile_, partyTile_, manualTile_, customTile_})
        t->retranslate();
    refresh();
}
