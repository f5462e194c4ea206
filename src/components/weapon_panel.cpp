/*
 * Shows the equipped weapon and offers the weapon choice. showWeaponChoiceDialog lists
 * weaponChoices for the current character's weapon kind, with one tap card for each weapon the
 * catalogue has. A tap calls equipWeapon and closes the dialog through a QPointer that is filled
 * only after showDialog returns. WeaponPanel holds a picture card that opens that dialog, plus
 * level (1–90) and refinement (1–5) sliders that write into GlobalState. refresh reads GlobalState
 * back and runs on StateNotifier::changed, on a locale change and once at construction.
 */
#include "components/weapon_panel.h"

#include <functional>
#include <memory>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "calculator/build_inputs.h"
#include "calculator/global_state.h"
#include "characters/character_manager.h"
#include "components/build_input_widgets.h"
#include "gui/overlay_host.h"
#include "gui/real_slider.h"
#include "gui/shipped_picture.h"
#include "gui/slider_rows.h"
#include "gui/state_notifier.h"
#include "gui/tap_card.h"
#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/translator.h"
#include "variables/switches.h"
#include "weapons/weapon_choices.h"

namespace {
QString fromView(std::string_view s) {
    // The view carries its own length and need not end in a null character, so the size is passed
    // explicitly.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The weapon-kind text of the current character; "" for one outside the catalogue.
std::string currentWeaponKind() {
    // getCharacter can throw for an unknown current character; any std::exception then yields an
    // empty kind.
    try {
        return CharacterManager::getCharacter(switches().currentcharacter)->entity().weapon;
    } catch (const std::exception&) {
        return {};
    }
}

// The kind's word stands for a custom weapon, whose name is empty.
QString kindWord(WeaponType kind) {
    switch (kind) {
        case WeaponType::sword:
            return translate("Sword");
        case WeaponType::catalyst:
            return translate("Catalyst");
        case WeaponType::claymore:
            return translate("Claymore");
        case WeaponType::bow:
            return translate("Bow");
        case WeaponType::pole:
            return translate("Polearm");
        case WeaponType::diy:
            // diy falls out of the switch to the generic word, as does any value not listed.
            break;
    }
    return translate("Weapon");
}

QString caption(const Weapon& weapon) {
    const QString name = QString::fromStdString(weapon.getName(catalogueLanguage()));
    // The name comes in the catalogue language; an empty name is replaced by the kind's word.
    return name.isEmpty() ? kindWord(weapon.weaponType()) : name;
}

QWidget* weaponEntry(std::string_view id, const WeaponManager::Entry& entryWeapon,
                     std::function<void()> chosen) {
    auto* entry = new TapCard;
    entry->setObjectName(QStringLiteral("weaponEntry_") + fromView(id));
    entry->setPreferredSize(QSize(400, 150));
    entry->setMaximumWidth(400);
    entry->setFixedHeight(150);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The picture starts with no path; the language callback below gives it one.
    ShippedPicture* picture = makePicture(QString(), QSize(140, 140));
    row->addWidget(picture);
    QLabel* label = makeInputLabel(QStringLiteral("weaponEntryName"), true, nullptr, false);
    label->setWordWrap(true);
    label->setMaximumWidth(200);
    row->addWidget(label, 1);
    // The callback captures the entry and the three widgets by value; it sets the picture, the
    // label and the accessible name.
    followLanguage(entry, [entry, picture, label, entryWeapon] {
        picture->setPicture(QString::fromStdString(entryWeapon->entity().imageurl),
                            caption(*entryWeapon));
        const QString name = QString::fromStdString(entryWeapon->getName(catalogueLanguage()));
        label->setText(name);
        // The visible label may stay empty, but the accessible name falls back to the caption.
        entry->setAccessibleName(name.isEmpty() ? caption(*entryWeapon) : name);
    });
    // With the entry as the connection's context, the handler is dropped together with the entry.
    QObject::connect(entry, &TapCard::tapped, entry, std::move(chosen));
    return entry;
}
}  // namespace

void showWeaponChoiceDialog(QWidget* context) {
    OverlayHost* host = OverlayHost::of(context);
    // Without an overlay host nothing is shown.
    if (!host) return;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("weaponChoiceList"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Shared by every entry's handler and filled after the loop; as a QPointer it turns null once
    // the dialog widget is destroyed, so the check before close skips a dialog that is already
    // gone.
    auto dialog = std::make_shared<QPointer<QWidget>>();
    for (std::string_view id : weaponChoices(currentWeaponKind())) {
        WeaponManager::Entry weapon;
        try {
            weapon = WeaponManager::getWeapon(id);
        } catch (const std::exception&) {
            continue;  // a listed weapon the loaded catalogue lacks is not offered
        }
        // The id is copied into a std::string so the handler does not hold a view into the choice
        // list.
        column->addWidget(weaponEntry(id, weapon, [dialog, host, id = std::string(id)] {
            equipWeapon(id);  // with its record read
            if (*dialog) host->close(*dialog);
        }));
    }
    *dialog = host->showDialog(content, QStringLiteral("Select Weapon:"));
}

WeaponPanel::WeaponPanel(QWidget* parent) : Card(parent), notifier_(new StateNotifier(this)) {
    setObjectName(QStringLiteral("weaponPanel"));
    // 350 high, more where a long name or a narrow column needs it.
    setMinimumHeight(350);
    // A fixed vertical policy with a minimum of 350 makes the height follow the layout's minimum
    // rather than stretch.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addStretch(1);

    pictureCard_ = new TapCard;
    pictureCard_->setObjectName(QStringLiteral("weaponPicture"));
    auto* pictureBox = new QVBoxLayout(pictureCard_);
    pictureBox->setContentsMargins(0, 0, 0, 0);
    picture_ = makePicture({}, QSize(200, 200));
    pictureBox->addWidget(picture_);
    name_ = makeItemName(QStringLiteral("weaponName"), 200);
    pictureBox->addWidget(name_);
    connect(pictureCard_, &TapCard::tapped, this, [this] { showWeaponChoiceDialog(this); });
    column->addWidget(pictureCard_, 0, Qt::AlignHCenter);

    auto* rowsBox = new QWidget;
    auto* rows = new SliderRowsLayout(rowsBox);
    // Builds one label-and-slider row; `set` is the GlobalState setter the slider's moves write
    // through, and label and slider are member pointers filled by reference.
    auto addRow = [&](const QString& name, SliderScale scale,
                      void (GlobalState::*set)(GlobalState::Int), QLabel*& label,
                      RealSlider*& slider) {
        label = makeInputLabel(name + QStringLiteral("Label"), true);
        slider = new RealSlider(scale);
        slider->setObjectName(name + QStringLiteral("Slider"));
        connect(slider, &RealSlider::moved, this,
                [set](double v) { (GlobalState::instance().*set)(truncatedSliderValue(v)); });
        rows->addRow(label, slider);
    };
    addRow(QStringLiteral("weaponLevel"), {1, 90, 18}, &GlobalState::setWeaponLv, levelLabel_,
           levelSlider_);
    addRow(QStringLiteral("refinement"), {1, 5, 4}, &GlobalState::setWeaponRef, refinementLabel_,
           refinementSlider_);
    column->addWidget(rowsBox);
    column->addStretch(1);

    connect(notifier_, &StateNotifier::changed, this, &WeaponPanel::refresh);
    connect(&Translator::instance(), &Translator::localeChanged, this, &WeaponPanel::refresh);
    refresh();
}

void WeaponPanel::refresh() {
    const GlobalState& gs = GlobalState::instance();
    // shownWeapon picks the weapon to show from the selected weapon and the current character's
    // kind.
    const auto weapon = shownWeapon(gs.weaponSelect(), currentWeaponKind());
    picture_->setPicture(QString::fromStdString(weapon->entity().imageurl), caption(*weapon));
    name_->setText(caption(*weapon));
    pictureCard_->setToolTip(caption(*weapon));
    pictureCard_->setAccessibleName(translate("Select Weapon:") + QLatin1Char(' ') +
                                    caption(*weapon));

    levelLabel_->setText(sliderRowText("Lv", gs.weaponLv()));
    refinementLabel_->setText(sliderRowText("Refinement", gs.weaponRef()));
    levelSlider_->setAccessibleName(translate("Lv"));
    refinementSlider_->setAccessibleName(translate("Refinement"));
    {
        // Any signal the slider emits while it is being set is blocked, so refresh cannot feed the
        // value back into GlobalState through moved.
        const QSignalBlocker block(levelSlider_);
        levelSlider_->setRealValue(static_cast<double>(gs.weaponLv()));
        // Only the level slider shows its value as a number beside it.
        levelSlider_->setValueLabel(QString::fromStdString(numtext::integer(gs.weaponLv())));
    }
    {
        const QSignalBlocker block(refinementSlider_);
        refinementSlider_->setRealValue(static_cast<double>(gs.weaponRef()));
    }
}
