#include "components/options_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <string_view>

#include "calculator/global_state.h"
#include "gui/chip_button.h"
#include "gui/choice_box.h"
#include "gui/expansion_tile.h"
#include "gui/flow_layout.h"
#include "gui/real_slider.h"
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

bool isChip(ControlKind k) {
    return k == ControlKind::SwitchChip || k == ControlKind::FixedChip ||
           k == ControlKind::PresetChip || k == ControlKind::MirrorChip ||
           k == ControlKind::StatusChip || k == ControlKind::ChoiceChip;
}

// A control that names the next one and stays beside it when the line wraps: a chip before its
// field, a caption before its slider or drop-down.
bool namesNext(ControlKind kind, ControlKind next) {
    const bool field = next == ControlKind::NumberField || next == ControlKind::DecimalField;
    const bool choice = next == ControlKind::Slider || next == ControlKind::DropDown;
    return (isChip(kind) && field) || (kind == ControlKind::Text && choice);
}

// The two of them on one line; in a column too narrow for both, the second under the first.
QWidget* pairOf(QWidget* first, QWidget* second) {
    auto* pair = new QWidget;
    auto* row = new FlowLayout(pair, 4);
    row->setLeftAligned(8);
    row->addWidget(first);
    row->addWidget(second);
    return pair;
}

QPushButton* newChip(Tint tint) {
    QPushButton* chip = new ChipButton;
    if (const std::string_view name = tintName(tint); !name.empty())
        chip->setProperty("tint", QString::fromLatin1(name.data(), qsizetype(name.size())));
    return chip;
}

// A row of chips that wraps, its lines starting at the left edge, chips and lines 10 apart.
FlowLayout* chipRow(QWidget* row, const QString& name) {
    row->setObjectName(name);
    auto* flow = new FlowLayout(row, 10);
    flow->setLeftAligned(10);
    flow->setContentsMargins(0, 0, 0, 0);
    return flow;
}

// A fixed space between blocks that is there whatever the character.
QWidget* gapWidget() {
    auto* w = new QWidget;
    w->setFixedHeight(10);
    return w;
}

OptionsContext currentContext() {
    const Switches& s = switches();
    CharacterTraits traits = currentCharacterTraits(s);
    return OptionsContext{GlobalState::instance(), s, results(), std::move(traits.weaponKind),
                          std::move(traits.element)};
}

}  // namespace

OptionsPanel::OptionsPanel(QWidget* parent, Tiles tiles)
    : Card(parent), title_(new QLabel), column_(new QVBoxLayout(this)),
      notifier_(new StateNotifier(this)) {
    setObjectName(QStringLiteral("buffPanel"));
    column_->setContentsMargins(shadowMargin + 12, shadowMargin + 12, shadowMargin + 12,
                                shadowMargin + 12);
    column_->setSpacing(0);
    title_->setObjectName(QStringLiteral("optionsTitle"));
    makeSelectable(title_);
    title_->setStyleSheet(QStringLiteral("font-size: 20px;"));
    column_->addWidget(title_);
    column_->addSpacing(10);

    if (tiles == Tiles::withPanel)
        for (const OptionsTile& layout : optionsTiles()) addTile(layout);

    connect(notifier_, &StateNotifier::changed, this, &OptionsPanel::refresh);
    connect(&Translator::instance(), &Translator::localeChanged, this, &OptionsPanel::retranslate);
    retranslate();
}

void OptionsPanel::addTile(const OptionsTile& layout) {
    auto* tile = new ExpansionTile(QString::fromUtf8(layout.title), layout.expanded);
    tiles_.push_back(tile);
    buildTile(layout, tile);
    column_->addWidget(tile);
}

bool OptionsPanel::buildNextTile() {
    const std::vector<OptionsTile>& layout = optionsTiles();
    if (tiles_.size() >= layout.size()) return false;
    addTile(layout[tiles_.size()]);
    retranslate();  // its headings, then its controls as the build stands
    return true;
}

ExpansionTile* OptionsPanel::tile(const char* id) const {
    const std::vector<OptionsTile>& layout = optionsTiles();
    for (std::size_t i = 0; i < layout.size() && i < tiles_.size(); ++i)
        if (std::string_view(layout[i].id) == id) return tiles_[i];
    return nullptr;
}

void OptionsPanel::buildTile(const OptionsTile& layout, ExpansionTile* tile) {
    QVBoxLayout* body = tile->bodyLayout();
    const QString prefix = QString::fromUtf8(layout.prefix);
    for (const OptionsPart& part : layout.parts) {
        switch (part.kind) {
            case OptionsPart::Heading: {
                QLabel* label = heading(tile->body());
                headings_.push_back({label, part.text});
                body->addWidget(label);
                break;
            }
            case OptionsPart::Gap:
                body->addWidget(gapWidget());
                break;
            case OptionsPart::Table:
                if (part.text) {
                    // One wrapping row, there even when the build gives it no chip.
                    auto* row = new QWidget;
                    addGroups(part.table(), chipRow(row, QString::fromUtf8(part.text)), true,
                              prefix);
                    body->addWidget(row);
                } else {
                    addGroups(part.table(), body, false, prefix);
                }
                break;
            case OptionsPart::BuffChips:
                // The row stands only while the character has some.
                buffChipRow_ = new QWidget;
                buffChipFlow_ = chipRow(buffChipRow_, QStringLiteral("constellationBuffRow"));
                buffChipRow_->hide();
                body->addWidget(buffChipRow_);
                break;
        }
    }
}

void OptionsPanel::addGroups(const std::vector<ControlGroup>& table, QLayout* target, bool flow,
                             const QString& prefix) {
    for (const ControlGroup& g : table) {
        GroupView gv{&g, {}, {}};
        if (g.layout == ControlGroup::Gap) {
            target->addWidget(gapWidget());
        } else if (flow && g.layout == ControlGroup::Flow) {
            for (const ControlDesc& desc : g.lines.front()) {
                QWidget* w = makeControl(desc, prefix);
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
                // Every line wraps to the width it gets; a control stays beside the one it names.
                auto* wrapRow = new QWidget;
                auto* wrap = new FlowLayout(wrapRow, 8);
                wrap->setLeftAligned(8);
                for (std::size_t i = 0; i < line.size(); ++i) {
                    QWidget* w = makeControl(line[i], prefix);
                    gv.controls.push_back(controls_.size() - 1);
                    if (i + 1 < line.size() && namesNext(line[i].kind, line[i + 1].kind)) {
                        w = pairOf(w, makeControl(line[++i], prefix));
                        gv.controls.push_back(controls_.size() - 1);
                    }
                    wrap->addWidget(w);
                }
                rows->addWidget(wrapRow);
            }
            target->addWidget(box);
            gv.items.push_back(box);
        }
        groups_.push_back(std::move(gv));
    }
}

QWidget* OptionsPanel::makeControl(const ControlDesc& desc, const QString& prefix) {
    const std::size_t index = controls_.size();
    ControlView v{bindControl(desc)};
    const QString var = QString::fromUtf8(desc.variable ? desc.variable : "fixed");
    // "chip_bennetqOn", "party_chip_bennetqOn", "cynoc2stack_3", ...
    const auto name = [&](const char* kind) { return prefix + QLatin1String(kind) + var; };
    if (isChip(desc.kind) || desc.kind == ControlKind::Checkbox) {
        QAbstractButton* button = nullptr;
        if (desc.kind == ControlKind::Checkbox) {
            button = new QCheckBox;
            button->setObjectName(name("check_"));
        } else {
            button = newChip(desc.tint);
            button->setObjectName(desc.kind == ControlKind::ChoiceChip
                                      ? name("") + QLatin1Char('_') + QString::number(desc.value)
                                      : name("chip_"));
        }
        connect(button, &QAbstractButton::clicked, this, [this, index](bool checked) {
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
        v.chip = button;
        v.item = button;
    } else if (desc.kind == ControlKind::NumberField || desc.kind == ControlKind::DecimalField) {
        auto* box = new QWidget;
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        v.caption = new QLabel;
        v.caption->setStyleSheet(QStringLiteral("font-size: 11px; color: rgba(0,0,0,150);"));
        v.edit = new QLineEdit;
        v.edit->setObjectName(name("field_"));
        v.edit->setFixedWidth(96);
        v.edit->setInputMethodHints(desc.kind == ControlKind::DecimalField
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
    } else if (desc.kind == ControlKind::Slider) {
        // The range is set at each refresh: some follow other switches.
        v.slider = new RealSlider(SliderScale{0, 1, 1});
        v.slider->setObjectName(name("slider_"));
        v.slider->setMinimumWidth(160);
        connect(v.slider, &RealSlider::moved, this, [this, index](double value) {
            if (moveSlider(controls_[index].b, switches(), value)) changeBuff();
        });
        v.item = v.slider;
    } else if (desc.kind == ControlKind::DropDown) {
        v.dropDown = new ChoiceBox;
        v.dropDown->setObjectName(name("dropdown_"));
        for (const std::int64_t entry : dropDownEntries(desc))
            v.dropDown->addItem(qs(numtext::integer(entry)), QVariant::fromValue(entry));
        connect(v.dropDown, &QComboBox::activated, this, [this, index](int i) {
            ControlView& cv = controls_[index];
            if (chooseEntry(cv.b, switches(), cv.dropDown->itemData(i).toLongLong())) changeBuff();
        });
        v.item = v.dropDown;
    } else {
        v.caption = new QLabel;
        v.item = v.caption;
    }
    // A text line just before a slider or a drop-down is its caption: it names it.
    if ((v.slider || v.dropDown) && !controls_.empty() &&
        controls_.back().b.desc->kind == ControlKind::Text)
        controls_.back().captioned = v.item;
    controls_.push_back(v);
    return v.item;
}

void OptionsPanel::refreshControl(ControlView& v, const OptionsContext& c) {
    const ControlDesc& desc = *v.b.desc;
    const Translate& tr = programTranslate();
    if (v.chip) {
        const QString label = qs(controlLabel(desc, c, tr));
        if (v.chip->text() != label) {
            v.chip->setText(label);
            v.chip->setAccessibleName(label);
        }
        if (desc.kind != ControlKind::ChoiceChip || (desc.flags & kChoiceTooltip)) {
            const QString tip = qs(controlTooltip(desc, c, tr));
            if (v.chip->toolTip() != tip) v.chip->setToolTip(tip);
        }
        const bool selected = controlSelected(v.b, c);
        if (v.chip->isChecked() != selected) {
            const QSignalBlocker block(v.chip);
            v.chip->setChecked(selected);
        }
    } else if (v.edit) {
        const QString label = qs(controlLabel(desc, c, tr));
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
        v.slider->setScale(sliderRange(desc, c));
        v.slider->setRealValue(sliderPosition(v.b, c));
        const QString indicator = qs(sliderIndicator(v.b, c, tr));
        if (v.slider->valueLabel() != indicator) {
            v.slider->setValueLabel(indicator);
            v.slider->setToolTip(indicator);
            if (v.slider->accessibleName().isEmpty()) v.slider->setAccessibleName(indicator);
        }
    } else if (v.dropDown) {
        const int shown = dropDownIndex(v.b, c.s);
        if (v.dropDown->currentIndex() != shown) {
            const QSignalBlocker block(v.dropDown);
            v.dropDown->setCurrentIndex(shown);  // -1: a value none of the entries holds
        }
        // That value shows as it is, not as an empty box.
        const QString outside = qs(dropDownText(v.b, c.s));
        if (v.dropDown->placeholderText() != outside) v.dropDown->setPlaceholderText(outside);
    } else if (v.caption) {
        const QString label = qs(controlLabel(desc, c, tr));
        if (v.caption->text() != label) {
            v.caption->setText(label);
            if (v.captioned) v.captioned->setAccessibleName(label);
        }
    }
}

void OptionsPanel::refreshBuffChips() {
    if (!buffChipFlow_) return;  // the character tile is not made yet
    GlobalState& gs = GlobalState::instance();
    std::vector<Buff> buffs = shownBuffChips(gs);
    const bool same = std::equal(buffs.begin(), buffs.end(), buffChips_.begin(), buffChips_.end(),
                                 [](const Buff& b, const BuffChip& c) { return b == c.buff; });
    if (!same) {
        // Another character (or another pool): a handful of chips, made anew.
        for (BuffChip& c : buffChips_) delete c.chip;
        buffChips_.clear();
        for (Buff& buff : buffs) {
            QPushButton* chip = newChip(Tint::Theme);
            chip->setObjectName(QStringLiteral("buff_") + qs(buff.id));
            const std::size_t index = buffChips_.size();
            connect(chip, &QPushButton::clicked, this, [this, index](bool checked) {
                // Adding and removing notify by themselves; the change counter stays.
                const Buff buff = buffChips_[index].buff;
                const bool active = tapBuffChip(GlobalState::instance(), buff, checked);
                if (index < buffChips_.size()) {
                    const QSignalBlocker block(buffChips_[index].chip);
                    buffChips_[index].chip->setChecked(active);
                }
            });
            buffChipFlow_->addWidget(chip);
            buffChips_.push_back({std::move(buff), chip});
        }
        // Made after the rest of the panel, the chips would come last in the focus order: they
        // go after the control that stands before their row.
        QWidget* before = buffChipRow_->previousInFocusChain();
        while (before != buffChipRow_ && before->focusPolicy() == Qt::NoFocus)
            before = before->previousInFocusChain();
        if (before != buffChipRow_)
            for (BuffChip& c : buffChips_) {
                QWidget::setTabOrder(before, c.chip);
                before = c.chip;
            }
        buffChipRow_->setVisible(!buffChips_.empty());
    }
    for (BuffChip& c : buffChips_) {
        const QString label = qs(buffChipLabel(c.buff, programTranslate()));
        if (c.chip->text() != label) {
            c.chip->setText(label);
            c.chip->setToolTip(label);
            c.chip->setAccessibleName(label);
        }
        const bool selected = gs.hasBuff(c.buff);
        if (c.chip->isChecked() != selected) {
            const QSignalBlocker block(c.chip);
            c.chip->setChecked(selected);
        }
    }
}

namespace {
// Shows or hides `w` when it is not so yet. A widget never shown or hidden on purpose (a tile just
// added to the shown panel, which the event loop is about to show) is set either way.
void showAs(QWidget* w, bool shown) {
    if (w->isHidden() == shown || !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
        w->setVisible(shown);
}
}  // namespace

void OptionsPanel::refresh() {
    ++refreshes_;
    try {
        const OptionsContext c = currentContext();
        for (GroupView& gv : groups_) {
            const bool shown = groupVisible(*gv.group, c);
            for (QWidget* w : gv.items)
                showAs(w, shown);
            if (!shown) continue;
            for (std::size_t i : gv.controls) refreshControl(controls_[i], c);
        }
        refreshBuffChips();
        const std::vector<OptionsTile>& layout = optionsTiles();
        for (std::size_t i = 0; i < tiles_.size(); ++i) {
            const bool shown = tileShown(layout[i], c);
            ExpansionTile* tile = tiles_[i];
            // A tile just made has not been shown or hidden yet: it takes its place at once.
            const bool settled = tile->testAttribute(Qt::WA_WState_ExplicitShowHide);
            if (settled && tile->isHidden() != shown) continue;
            // A tile that comes and goes with the build (the custom character's) comes back as a
            // new one would: with its first expansion, not as the player left it.
            if (settled && shown && layout[i].shown) tile->setExpanded(layout[i].expanded);
            tile->setVisible(shown);
        }
    } catch (const std::exception& e) {
        logger().error(std::string("options panel: ") + e.what());
    }
}

QString OptionsPanel::titleText() const {
    return title_->text();
}

void OptionsPanel::retranslate() {
    title_->setText(translate("Options Panel"));
    for (const Heading& h : headings_) h.label->setText(translate(h.key));
    for (ExpansionTile* t : tiles_) t->retranslate();
    refresh();
}
