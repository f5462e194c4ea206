/*
 * Shows and edits the artifact part of the build kept in GlobalState. Two set cards each open a
 * dialog that lists every set. Each slot row has its main stat, star and level sliders, and a
 * summary card that opens the sub-stat dialog. User edits go straight to GlobalState. refresh
 * redraws every widget from GlobalState when the panel's StateNotifier reports a change, blocking
 * the widgets' signals while it sets them. fitToWidth resizes and rearranges the rows whenever the
 * width or the language changes.
 */
#include "components/artifact_panel.h"

#include <algorithm>
#include <functional>
#include <memory>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "artifacts/artifact_set_image_mapping.h"
#include "calculator/global_state.h"
#include "calculator/sub_stat_inputs.h"
#include "components/artifact_sub_stat_dialog.h"
#include "components/build_input_widgets.h"
#include "gui/choice_box.h"
#include "gui/fitted_text.h"
#include "gui/overlay_host.h"
#include "gui/real_slider.h"
#include "gui/shipped_picture.h"
#include "gui/state_notifier.h"
#include "gui/tap_card.h"
#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/translator.h"

namespace {
// Full sizes, used when the column is wide enough. fitToWidth shrinks them toward the kMin values
// below.
constexpr int kSetPicture = 150;
constexpr int kSetSpacing = 8;
constexpr int kSlotColumnWidth = 110;
constexpr int kRarityWidth = 75;
// The summary width leaves out the card's shadow margins, which are added wherever it is set.
constexpr int kSummaryWidth = 170;
constexpr int kSlotSpacing = 6;
// A narrow column takes width from the summary first, then from the sliders, then from the
// main stat; below these the texts no longer fit, even a little smaller.
constexpr int kMinSetPicture = 72;
constexpr int kMinSlotColumnWidth = 96;
constexpr int kMinRarityWidth = 60;
constexpr int kMinSummaryWidth = 110;

QString fromView(std::string_view s) {
    // Converts using the view's size, so the text does not need to end with a null character.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString setPicture(std::string_view key) {
    return fromView(artifactSetPicture(key));
}

QString setName(std::string_view key) {
    const auto set = artifactSetFromName(key);
    // A key that names no set gives an empty name.
    return set ? translate(fromView(label(*set))) : QString();
}

// The label of a main stat in the drop-down and as text: "%" after a percentage.
QString mainStatText(ArtifactAttr a) {
    QString text = translate(fromView(label(a)));
    if (info(a).isPercent) text += QLatin1Char('%');
    return text;
}

// The slot's allowed main stats, then the current one when the slot does not allow it (an
// import can set one), so that it shows as it is and can be changed.
std::vector<ArtifactAttr> mainStatEntries(ArtifactType slot, ArtifactAttr current) {
    // When only one stat is allowed and the current one is that stat, a single entry results, and
    // refreshSlot shows it as plain text instead of a drop-down.
    const auto allowed = info(slot).allowedMainAttrs;
    std::vector<ArtifactAttr> out(allowed.begin(), allowed.end());
    if (!isAllowedMainAttr(slot, current)) out.push_back(current);
    return out;
}

// A tappable card with the set's picture and name that runs chosen when tapped.
QWidget* setEntry(ArtifactSet set, std::function<void()> chosen) {
    auto* entry = new TapCard;
    entry->setObjectName(QStringLiteral("setEntry_") + fromView(info(set).name));
    entry->setPreferredSize(QSize(400, 110));
    entry->setMaximumWidth(400);
    entry->setFixedHeight(110);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    ShippedPicture* picture = makePicture(
        QString(), QSize(100 - 2 * Card::shadowMargin, 100 - 2 * Card::shadowMargin));
    row->addWidget(picture);
    QLabel* text = makeInputLabel(QStringLiteral("setEntryName"), true, nullptr, false);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    // The texts, the picture and the accessible name are set in the lambda given to
    // followLanguage, which is tied to the entry widget.
    followLanguage(entry, [entry, picture, text, set] {
        text->setText(translate(fromView(label(set))));
        picture->setPicture(setPicture(info(set).name), text->text());
        entry->setAccessibleName(text->text());
    });
    QObject::connect(entry, &TapCard::tapped, entry, std::move(chosen));
    return entry;
}
}  // namespace

void showArtifactSetDialog(QWidget* context, SetSide side) {
    OverlayHost* host = OverlayHost::of(context);
    // With no overlay host above the context, no dialog is shown.
    if (!host) return;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("artifactSetList"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Shared by every entry's callback and filled only after showDialog returns, because the
    // callbacks are made before the dialog exists. The QPointer becomes null once the dialog is
    // destroyed, and close is then skipped.
    auto dialog = std::make_shared<QPointer<QWidget>>();
    for (ArtifactSet set : allArtifactSets()) {
        // The key is copied into a std::string so the callback owns its own text.
        column->addWidget(setEntry(set, [dialog, host, side, key = std::string(info(set).name)] {
            chooseArtifactSet(side, key);
            if (*dialog) host->close(*dialog);
        }));
    }
    *dialog =
        host->showDialog(content, side == SetSide::A ? QStringLiteral("Select Artifact 2-Set A:")
                                                     : QStringLiteral("Select Artifact 2-Set B:"));
}

ArtifactPanel::ArtifactPanel(QWidget* parent) : Card(parent), notifier_(new StateNotifier(this)) {
    setObjectName(QStringLiteral("artifactPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* setRowBox = new QWidget;
    setRowBox->setObjectName(QStringLiteral("setRow"));
    auto* setRow = new QHBoxLayout(setRowBox);
    setRow->setContentsMargins(0, 0, 0, 0);
    setRow->setSpacing(kSetSpacing);
    // Index 0 builds the card for side A and index 1 the card for side B.
    for (int i = 0; i < 2; ++i) {
        SetCard& s = sets_[i];
        s.card = new TapCard;
        s.card->setObjectName(i == 0 ? QStringLiteral("setCardA") : QStringLiteral("setCardB"));
        auto* box = new QVBoxLayout(s.card);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(2);
        s.name = makeItemName(QStringLiteral("setName"), kSetPicture);
        box->addWidget(s.name, 0, Qt::AlignHCenter);
        s.picture = makePicture({}, QSize(kSetPicture, kSetPicture));
        box->addWidget(s.picture, 0, Qt::AlignHCenter);
        s.text = makeInputLabel(QStringLiteral("setCardText"), true);
        s.text->setAlignment(Qt::AlignCenter);
        box->addWidget(s.text);
        const SetSide side = i == 0 ? SetSide::A : SetSide::B;
        connect(s.card, &TapCard::tapped, this,
                [this, side] { showArtifactSetDialog(this, side); });
        setRow->addWidget(s.card);
    }
    column->addWidget(setRowBox, 0, Qt::AlignHCenter);

    // slots_[i] must hold kArtifactTypes[i], because the main-stat callback finds its slot by the
    // type's numeric value.
    for (std::size_t i = 0; i < kArtifactTypeCount; ++i) {
        slots_[i].type = kArtifactTypes[i];
        column->addWidget(buildSlot(slots_[i]), 0, Qt::AlignHCenter);
    }

    connect(notifier_, &StateNotifier::changed, this, &ArtifactPanel::refresh);
    connect(&Translator::instance(), &Translator::localeChanged, this, &ArtifactPanel::retranslate);
    // retranslate also calls refresh and fitToWidth, so every text and width is filled before the
    // panel is first shown.
    retranslate();
}

QWidget* ArtifactPanel::buildSlot(SlotBox& b) {
    const QString name = fromView(info(b.type).name);
    auto* slotWidget = new QWidget;
    slotWidget->setObjectName(QStringLiteral("slot_") + name);
    // One line where the column is wide enough; else the summary goes under the slot and its
    // sliders (fitToWidth).
    auto* row = new QGridLayout(slotWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSlotSpacing);
    // Kept so that fitToWidth can move the summary card between the one-line and the two-line
    // arrangement.
    b.row = row;

    // The slot: its icon, its name and its main stat.
    auto* slotColumn = new QVBoxLayout;
    slotColumn->setContentsMargins(0, 0, 0, 0);
    slotColumn->setSpacing(2);
    b.iconCard = new TapCard;
    b.iconCard->setObjectName(QStringLiteral("slotIcon_") + name);
    b.iconCard->setContentsMargins(Card::shadowMargin + 2, Card::shadowMargin + 2,
                                   Card::shadowMargin + 2, Card::shadowMargin + 2);
    auto* iconBox = new QVBoxLayout(b.iconCard);
    iconBox->setContentsMargins(0, 0, 0, 0);
    b.icon = makePicture(fromView(info(b.type).icon), QSize(50, 50));
    iconBox->addWidget(b.icon);
    // Tapping the icon does nothing beyond writing a log line.
    connect(b.iconCard, &TapCard::tapped, this, [] { logger().info("Card tapped."); });
    slotColumn->addWidget(b.iconCard, 0, Qt::AlignHCenter);
    b.label = makeInputLabel(QStringLiteral("slotLabel_") + name, false);
    b.label->setAlignment(Qt::AlignCenter);
    slotColumn->addWidget(b.label);
    b.mainText = makeInputLabel(QStringLiteral("mainStatText_") + name, false);
    b.mainText->setAlignment(Qt::AlignCenter);
    slotColumn->addWidget(b.mainText);
    b.mainChoice = new ChoiceBox;
    b.mainChoice->setObjectName(QStringLiteral("mainStat_") + name);
    b.mainChoice->setProperty("inputText", "small");
    b.mainChoice->setFixedHeight(50);
    b.mainChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    b.mainChoice->setMinimumContentsLength(6);
    const ArtifactType type = b.type;
    // activated fires only on user choice. The index counts into choiceEntries, which refreshSlot
    // rebuilds together with the items, and an index outside it is ignored.
    connect(b.mainChoice, &QComboBox::activated, this, [this, type](int index) {
        const auto& entries = slots_[static_cast<std::size_t>(type)].choiceEntries;
        if (index < 0 || index >= static_cast<int>(entries.size())) return;
        GlobalState::instance().setArtifactMainAttr(type, entries[static_cast<std::size_t>(index)]);
    });
    slotColumn->addWidget(b.mainChoice);
    b.slotColumn = new QWidget;
    b.slotColumn->setFixedWidth(kSlotColumnWidth);
    b.slotColumn->setLayout(slotColumn);
    row->addWidget(b.slotColumn, 0, 0);

    // Rarity and level: each a text over its slider.
    auto* rarityColumn = new QVBoxLayout;
    rarityColumn->setContentsMargins(0, 0, 0, 0);
    rarityColumn->setSpacing(0);
    // The lambda is called at once during buildSlot, so its captures of locals by reference stay
    // valid. The slider callback captures type and set by value.
    auto addSlider = [&](const QString& what, SliderScale scale,
                         void (GlobalState::*set)(ArtifactType, int), QLabel*& label,
                         RealSlider*& slider) {
        label = makeInputLabel(what + QStringLiteral("Label_") + name, false);
        slider = new RealSlider(scale);
        slider->setObjectName(what + QStringLiteral("Slider_") + name);
        slider->setFixedWidth(kRarityWidth);
        // truncatedSliderValue turns the slider's value into the whole number that GlobalState
        // stores.
        connect(slider, &RealSlider::moved, this, [type, set](double v) {
            (GlobalState::instance().*set)(type, static_cast<int>(truncatedSliderValue(v)));
        });
        rarityColumn->addWidget(label);
        rarityColumn->addWidget(slider);
    };
    addSlider(QStringLiteral("star"), {4, 5, 1}, &GlobalState::setArtifactStar, b.starLabel,
              b.starSlider);
    addSlider(QStringLiteral("level"), {1, 20, 5}, &GlobalState::setArtifactLevel, b.levelLabel,
              b.levelSlider);
    row->addLayout(rarityColumn, 0, 1);

    // The sub stats in brief; a tap opens their dialog.
    b.summaryCard = new TapCard;
    b.summaryCard->setObjectName(QStringLiteral("subStatSummary_") + name);
    b.summaryCard->setFixedSize(kSummaryWidth + 2 * Card::shadowMargin,
                                100 + 2 * Card::shadowMargin);
    b.summaryCard->setContentsMargins(Card::shadowMargin + 4, Card::shadowMargin + 2,
                                      Card::shadowMargin + 4, Card::shadowMargin + 2);
    auto* summaryBox = new QVBoxLayout(b.summaryCard);
    summaryBox->setContentsMargins(0, 0, 0, 0);
    b.summary = new FittedLabel;
    b.summary->setObjectName(QStringLiteral("subStatSummaryText_") + name);
    summaryBox->addWidget(b.summary);
    connect(b.summaryCard, &TapCard::tapped, this,
            [this, type] { showArtifactSubStatDialog(this, type); });
    row->addWidget(b.summaryCard, 0, 2);
    return slotWidget;
}

int ArtifactPanel::rarityTextWidth() const {
    // The widest star or level label over all slots. fitToWidth widens the rarity column to at
    // least this width.
    int texts = 0;
    for (const SlotBox& b : slots_)
        texts =
            std::max({texts, b.starLabel->sizeHint().width(), b.levelLabel->sizeHint().width()});
    return texts;
}

QSize ArtifactPanel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    // The set cards at their smallest side by side, and a slot whose summary lies under it.
    const int cardFrame = 2 * (Card::shadowMargin + 4);  // a tap card's margins
    // With shadow margin S: 2 * (72 + 2S + 8) + 8 = 168 + 4S, the two smallest set cards plus the
    // spacing between them.
    const int sets = 2 * (kMinSetPicture + cardFrame) + kSetSpacing;
    const int slot =
        kMinSlotColumnWidth + kSlotSpacing + std::max(rarityTextWidth(), kMinRarityWidth);
    const int summary = kMinSummaryWidth + 2 * Card::shadowMargin;
    return {std::max({sets, slot, summary}) + m.left() + m.right(),
            Card::minimumSizeHint().height()};
}

void ArtifactPanel::resizeEvent(QResizeEvent* event) {
    Card::resizeEvent(event);
    // The base class handles the event first, and then the rows are fitted to the new content
    // width.
    fitToWidth(contentsRect().width());
}

void ArtifactPanel::fitToWidth(int width) {
    const int cardFrame = 2 * (Card::shadowMargin + 4);  // a tap card's margins
    // Example: each set picture gets half of what remains after both card frames and the spacing,
    // clamped to the range 72 to 150.
    const int side =
        std::clamp((width - 2 * cardFrame - kSetSpacing) / 2, kMinSetPicture, kSetPicture);
    for (SetCard& s : sets_) {
        s.picture->setFixedSize(side, side);
        s.name->setFixedWidth(side);
    }

    // The rarity and level column is as wide as its sliders or its texts, whichever is wider.
    const int texts = rarityTextWidth();
    const int rarityColumn = std::max(texts, kRarityWidth);
    const int leastRarity = std::max(texts, kMinRarityWidth);
    const int summaryFrame = 2 * Card::shadowMargin;
    // Too narrow for the slot, its sliders and its summary on one line even at their smallest:
    // the summary goes under the other two, which then have the line to themselves.
    const bool wrapped =
        kMinSlotColumnWidth + leastRarity + kMinSummaryWidth + summaryFrame + 2 * kSlotSpacing >
        width;
    // How much the full-size row exceeds the width. Example with S = 4 and a rarity column of 75:
    // the full row is 375, so a width of 300 gives an excess of 75.
    int excess = kSlotColumnWidth + rarityColumn + kSlotSpacing - width;
    if (!wrapped) excess += kSummaryWidth + summaryFrame + kSlotSpacing;
    // Takes as much of the excess as the part can give, at most full minus least, and returns what
    // is left of the part. The summary is cut first, then the sliders, then the slot column.
    auto cut = [&excess](int full, int least) {
        const int c = std::clamp(excess, 0, full - least);
        excess -= c;
        return full - c;
    };
    // Continuing the example, the summary gives 60 and becomes 110, and the sliders give the
    // remaining 15 and become 60. When wrapped, the summary fills the width instead, within 110 to
    // 170, and the excess covers only the slot and the sliders.
    const int summary = wrapped ? std::clamp(width - summaryFrame, kMinSummaryWidth, kSummaryWidth)
                                : cut(kSummaryWidth, kMinSummaryWidth);
    // The sliders never grow past 75, even when wider labels make the rarity column wider.
    const int rarity = std::min(cut(rarityColumn, leastRarity), kRarityWidth);
    const int column = cut(kSlotColumnWidth, kMinSlotColumnWidth);
    for (SlotBox& b : slots_) {
        b.summaryCard->setFixedWidth(summary + summaryFrame);
        b.starSlider->setFixedWidth(rarity);
        b.levelSlider->setFixedWidth(rarity);
        b.slotColumn->setFixedWidth(column);
        // The widths are always updated, but the grid is changed only when the wrapped state
        // flips.
        if (b.wrapped == wrapped) continue;
        b.wrapped = wrapped;
        b.row->removeWidget(b.summaryCard);
        // When wrapped, the summary takes row 1, spans the slot and slider columns, and is centred
        // there.
        if (wrapped)
            b.row->addWidget(b.summaryCard, 1, 0, 1, 2, Qt::AlignHCenter);
        else
            b.row->addWidget(b.summaryCard, 0, 2);
    }
}

void ArtifactPanel::retranslate() {
    for (SlotBox& b : slots_) {
        b.label->setText(translate(fromView(label(b.type)) + QLatin1Char(':')));
        b.iconCard->setAccessibleName(b.label->text());
        b.icon->setPicture(b.icon->assetPath(), b.label->text());
        // The cleared list no longer matches the entries, which forces refreshSlot to rebuild the
        // items with the new language's texts.
        b.choiceEntries.clear();  // the drop-down texts are made again in the new language
    }
    refresh();
    fitToWidth(contentsRect().width());  // the texts of the new language are wider or narrower
}

void ArtifactPanel::refresh() {
    const GlobalState& gs = GlobalState::instance();
    const std::string_view keys[2] = {gs.artifactSetA(), gs.artifactSetB()};
    for (int i = 0; i < 2; ++i) {
        const QString name = setName(keys[i]);
        sets_[i].picture->setPicture(setPicture(keys[i]), name);
        sets_[i].name->setText(name);
        sets_[i].card->setToolTip(name);
        sets_[i].text->setText(translate("2 set"));
        sets_[i].card->setAccessibleName(
            translate(i == 0 ? "Select Artifact 2-Set A:" : "Select Artifact 2-Set B:") +
            QLatin1Char(' ') + name);
    }
    for (SlotBox& b : slots_) refreshSlot(b);
}

void ArtifactPanel::refreshSlot(SlotBox& b) {
    const GlobalState& gs = GlobalState::instance();
    const ArtifactAttribute& record = gs.getArtifactAttribute(b.type);

    const std::vector<ArtifactAttr> entries = mainStatEntries(b.type, record.mainAttr);
    // A single entry is shown as plain text, and the drop-down is hidden.
    const bool asText = entries.size() == 1;
    b.mainText->setVisible(asText);
    b.mainChoice->setVisible(!asText);
    if (asText) {
        b.mainText->setText(translate(fromView(label(entries.front()))));
    } else {
        // Blocks signals while the items are cleared, added and selected, so none of it writes
        // back to GlobalState.
        const QSignalBlocker block(b.mainChoice);
        // The items are rebuilt only when the entry list differs from the last one shown.
        if (entries != b.choiceEntries) {
            b.mainChoice->clear();
            for (ArtifactAttr a : entries)
                b.mainChoice->addItem(mainStatText(a), fromView(info(a).name));
            b.choiceEntries = entries;
        }
        // mainStatEntries always includes the current main stat, so the index found is never past
        // the end.
        const auto at = std::find(entries.begin(), entries.end(), record.mainAttr);
        b.mainChoice->setCurrentIndex(static_cast<int>(at - entries.begin()));
        b.mainChoice->setAccessibleName(b.label->text() + QLatin1Char(' ') +
                                        mainStatText(record.mainAttr));
    }

    b.starLabel->setText(sliderRowText("Star", record.star));
    b.levelLabel->setText(sliderRowText("Lv", record.level));
    b.starSlider->setAccessibleName(b.label->text() + QLatin1Char(' ') + translate("Star"));
    b.levelSlider->setAccessibleName(b.label->text() + QLatin1Char(' ') + translate("Lv"));
    {
        // Any signal the slider emits while it is being set is blocked, so refreshing never writes
        // the value back into GlobalState.
        const QSignalBlocker block(b.starSlider);
        b.starSlider->setRealValue(record.star);
        b.starSlider->setValueLabel(QString::fromStdString(numtext::integer(record.star)));
    }
    {
        const QSignalBlocker block(b.levelSlider);
        b.levelSlider->setRealValue(record.level);
        b.levelSlider->setValueLabel(QString::fromStdString(numtext::integer(record.level)));
    }

    const std::vector<SubStatText> lines = subStatSummary(record);
    QString text;
    // With no sub stats the summary shows a prompt. Otherwise each line becomes one row of text,
    // joined by newlines.
    if (lines.empty()) text = translate("Please click to set stats");
    for (const SubStatText& line : lines) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += subStatLineText(line);
    }
    b.summary->setText(text);
    b.summaryCard->setAccessibleName(b.label->text() + QLatin1Char(' ') + text);
}
