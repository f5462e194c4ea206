/*
 * Builds the import dialog's widgets and wires them to the shared session. Typing in the field is
 * filtered and stored as the last UID; a tap on the button either shows the not-set-up notice or
 * starts a fetch, and the countdown runs only when a fetch went out. Each change of the session
 * rebuilds the row of character cards. A tap on a card applies that character and re-reads the
 * theme it may have changed. A change of language retranslates the texts and rebuilds the cards,
 * whose names depend on it.
 */
#include "components/import_by_uid_dialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "characters/character_manager.h"
#include "components/uid_import_session.h"
#include "gui/card.h"
#include "gui/image_source.h"
#include "gui/image_view.h"
#include "gui/kavrel_timer_button.h"
#include "gui/labelled_field.h"
#include "gui/overlay_host.h"
#include "gui/tap_card.h"
#include "gui/theme.h"
#include "utils/element_type.h"
#include "utils/number_text.h"
#include "utils/translator.h"
#include "utils/uid_import.h"
#include "variables/switches.h"

namespace {
// Length of the button's countdown while a request is out; the fetch's callback stops it earlier
// through stopTimer.
constexpr int kCountdownSeconds = 100;
constexpr int kPictureSide = 100;
// The picture plus the card's own margin (its shadow and padding).
constexpr int kCardSide = kPictureSide + 2 * (Card::shadowMargin + 4);
// The English text is the translation key; retranslate turns its CRLF breaks into plain newlines
// and trims the final one after translating.
const char* const kHelpKey =
    "Uid begins with 2 or 5 are not supported.\r\n"
    "Please make sure you have made your profiles public in the game.\r\n"
    "Only characters fully equiped and support by this app will be shown.\r\n"
    "Only characters and artifacts mainsstat and substats will be set.\r\n";

// Read from the current scheme on every call, so applyTheme picks up a theme changed since
// construction.
QColor primaryColour() {
    return QColor::fromRgba(ThemeController::instance().scheme().primary);
}

// The label of the import button; its colour follows the theme (applyTheme). Of regular weight:
// a light stroke is thinner than a pixel, and its smoothed edges never reach the ink that reads.
QLabel* buttonText(const QString& text, int pointSize) {
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setPixelSize(pointSize);
    f.setWeight(QFont::Normal);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    // Presses pass through the label to the timer button beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The seconds left in a white circle 26 across.
QWidget* countdownView(int secondsLeft) {
    auto* box = new QWidget;
    // Handed to the button as its countdown view; it must not catch the taps meant for the button.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* circle = new QLabel(QString::fromStdString(numtext::integer(secondsLeft)));
    circle->setObjectName(QStringLiteral("uidCountdown"));
    circle->setFixedSize(26, 26);
    circle->setAlignment(Qt::AlignCenter);
    QFont f = circle->font();
    f.setPixelSize(15);
    f.setWeight(QFont::Light);
    circle->setFont(f);
    // A radius of half the 26-pixel side rounds the square label into a circle.
    circle->setStyleSheet(QStringLiteral("background: white; color: black; border-radius: 13px;"));
    layout->addWidget(circle, 0, Qt::AlignCenter);
    return box;
}
}  // namespace

ImportByUidDialog::ImportByUidDialog(UidImportSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("importByUidDialog"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* padded = new QWidget;
    auto* column = new QVBoxLayout(padded);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    outer->addWidget(padded);

    // The field: 100 by 50 with its label, digits only, at most ten, all of which show.
    field_ = new QLineEdit(session_.initialUid());
    field_->setObjectName(QStringLiteral("uidField"));
    field_->setAccessibleName(QStringLiteral("UID"));
    field_->setInputMethodHints(Qt::ImhDigitsOnly);
    QWidget* fieldBox = makeLabelledField(QStringLiteral("UID:"), field_, QSize(100, 50),
                                          QStringLiteral("0000000000"));
    column->addWidget(fieldBox, 0, Qt::AlignHCenter);
    // When the filter drops characters, the cursor moves back by the number dropped. For example,
    // a letter typed at position 2 of "123" gives "12a3" with the cursor at 3; if the filter drops
    // that one letter, the cursor goes to 3 − 1 = 2. std::max keeps the position from going below
    // zero.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString kept = filterUidInput(text);
        if (kept != text) {
            const int cursor = field_->cursorPosition() - int(text.size() - kept.size());
            field_->setText(kept);  // comes back here with the kept text
            field_->setCursorPosition(std::max(0, cursor));
            return;
        }
        // Only text that passed the filter unchanged reaches the switch, so the stored UID never
        // holds dropped characters.
        switches().lastuid = kept.toStdString();
    });

    importLabel_ = buttonText(QString(), 18);
    // The callback calls onTap on every tap, but the countdown starts only when a fetch went out
    // and the button is idle. The Stop handle is unused because the fetch's callback stops the
    // timer itself.
    button_ =
        new KavrelTimerButton(importLabel_, primaryColour(), countdownView,
                              [this](const KavrelTimerButton::Start& start,
                                     const KavrelTimerButton::Stop&, ButtonState state) {
                                  // Counts down only while a request is out.
                                  if (onTap() && state == ButtonState::Idle)
                                      start(kCountdownSeconds);
                              });
    button_->setObjectName(QStringLiteral("uidImportButton"));
    column->addWidget(button_, 0, Qt::AlignHCenter);

    notice_ = new QLabel;
    notice_->setObjectName(QStringLiteral("uidNotice"));
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    // The path in it can be copied.
    notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice_->setStyleSheet(
        QStringLiteral("color: %1;").arg(QColor::fromRgba(paletteColor("red", "700")).name()));
    // Stays hidden until a tap finds the profile service not set up.
    notice_->hide();
    column->addWidget(notice_);

    row_ = new QScrollArea;
    row_->setObjectName(QStringLiteral("uidAvatarRow"));
    row_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    row_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row_->setFrameShape(QFrame::NoFrame);
    row_->setWidgetResizable(true);
    rowContent_ = new QWidget;
    rowLayout_ = new QHBoxLayout(rowContent_);
    rowLayout_->setContentsMargins(4, 4, 4, 4);
    rowLayout_->setSpacing(8);
    // The stretch stays the layout's last item: rebuildAvatars removes everything before it and
    // inserts cards ahead of it, so the cards pack to the left.
    rowLayout_->addStretch();
    row_->setWidget(rowContent_);
    // The card height, plus 8 for the 4-pixel margins above and below, plus the height of the
    // always-shown horizontal scroll bar.
    row_->setFixedHeight(kCardSide + 8 + row_->horizontalScrollBar()->sizeHint().height());
    // Room for four cards, each with its 8-pixel spacing, plus 8 for the left and right margins.
    row_->setMinimumWidth(4 * (kCardSide + 8) + 8);
    column->addWidget(row_);

    help_ = new QLabel;
    auto* help = help_;
    help->setObjectName(QStringLiteral("uidHelp"));
    help->setTextFormat(Qt::PlainText);
    help->setWordWrap(true);
    column->addWidget(help);

    hint_ = new QLabel;
    hint_->setObjectName(QStringLiteral("uidHint"));
    QFont hf = hint_->font();
    hf.setPixelSize(15);
    hint_->setFont(hf);
    hint_->setWordWrap(true);
    // Keeps its room while hidden, so the dialog does not grow when the first reply arrives.
    QSizePolicy keep = hint_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    hint_->setSizePolicy(keep);
    column->addWidget(hint_);

    // The profile service's logo on a band of the theme colour.
    band_ = new QWidget;
    band_->setObjectName(QStringLiteral("uidServiceBand"));
    band_->setFixedHeight(50);
    band_->setAttribute(Qt::WA_StyledBackground);
    auto* bandLayout = new QHBoxLayout(band_);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    ImageOptions logo;
    logo.height = 50;
    logo.width = 200;
    logo.fit = ImageFit::contain;
    bandLayout->addWidget(getImageComponent(QStringLiteral("images/dezo.png"), logo), 0,
                          Qt::AlignCenter);
    outer->addWidget(band_);

    // The session outlives the dialog, so each change of its replies redraws the cards from the
    // session's lists.
    connect(&session_, &UidImportSession::changed, this, &ImportByUidDialog::rebuildAvatars);
    retranslate();
    // The pictures carry the characters' names: made again in the new language.
    connect(&Translator::instance(), &Translator::localeChanged, this, [this] {
        retranslate();
        rebuildAvatars();
    });
    // The first build shows the cards of an earlier opening at once.
    rebuildAvatars();
    applyTheme();
}

void ImportByUidDialog::retranslate() {
    importLabel_->setText(translate("import"));
    // The button's accessible name follows the translated label.
    button_->setAccessibleName(importLabel_->text());
    help_->setText(translate(QString::fromUtf8(kHelpKey))
                       .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                       .trimmed());
    hint_->setText(translate("Click the character icon to set the stats"));
    // Refreshed only while shown; the text is re-read, so it follows the new language.
    if (!notice_->isHidden()) notice_->setText(UidImportSession::notSetUpText());
}

// Returns whether a fetch was started. The notice is shown exactly when notSetUpText is non-empty,
// and then no request is made.
bool ImportByUidDialog::onTap() {
    const QString notSetUp = UidImportSession::notSetUpText();
    notice_->setText(notSetUp);
    notice_->setVisible(!notSetUp.isEmpty());
    if (!notSetUp.isEmpty()) return false;
    // Guarded pointer: if the button is gone when the fetch ends, the callback does nothing.
    const QPointer<KavrelTimerButton> button(button_);
    return session_.fetch(this, [button] {
        if (button) button->stopTimer();
    });
}

// Removes every layout item except the last one, the stretch, and deletes each card widget.
void ImportByUidDialog::rebuildAvatars() {
    while (rowLayout_->count() > 1) {
        QLayoutItem* item = rowLayout_->takeAt(0);
        delete item->widget();
        delete item;
    }
    const QString languageCode = Translator::instance().languageCode();
    int at = 0;
    for (const AvatarEntry& entry : avatarEntries(session_.avatarIds())) {
        auto* card = new TapCard;
        card->setObjectName(QStringLiteral("uidAvatar_") +
                            QString::fromStdString(numtext::integer(entry.position)));
        card->setFixedSize(kCardSide, kCardSide);
        QString name;
        std::optional<ElementType> element;
        // A character lookup that throws leaves the name empty and the element unset; the card is
        // still made from the entry's image address.
        try {
            const auto character = CharacterManager::getCharacter(entry.imageId);
            name = QString::fromStdString(character->getName(languageCode.toStdString()));
            element = character->elementType();
        } catch (const std::exception&) {
        }
        card->setAccessibleName(name);
        card->setToolTip(name);
        auto* layout = new QVBoxLayout(card);
        layout->setContentsMargins(0, 0, 0, 0);
        ImageOptions options;
        options.width = kPictureSide;
        options.height = kPictureSide;
        options.fit = ImageFit::contain;
        // The name and element go to the image component as its hint, alongside the picture
        // address.
        options.hint = ImageHint{name, element};
        auto* picture = getImageComponent(QString::fromStdString(entry.imageUrl), options);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(picture);
        connect(card, &TapCard::tapped, this,
                [this, position = entry.position, id = entry.applyId] {
                    session_.apply(position, id);
                    applyTheme();  // the character's element chose the theme
                });
        rowLayout_->insertWidget(at++, card);
    }
    // The hint shows only once the session holds a reply; until then it keeps its room through the
    // retained size policy.
    hint_->setVisible(session_.reply() != nullptr);
}

// Re-reads the scheme each time and sets the button's fill, the label and hint inks, and the
// band's colour.
void ImportByUidDialog::applyTheme() {
    const auto& scheme = ThemeController::instance().scheme();
    button_->setColor(primaryColour());
    importLabel_->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                    .arg(onPrimaryInk(scheme).name()));
    hint_->setStyleSheet(QStringLiteral("color: %1;").arg(onErrorInk(scheme).name()));
    band_->setStyleSheet(
        QStringLiteral("#uidServiceBand { background: %1; }").arg(primaryColour().name()));
}

void showImportUIDDialog(QWidget* context, UidImportSession& session) {
    OverlayHost* host = OverlayHost::of(context);
    // A context with no overlay host opens nothing.
    if (!host) return;
    host->showDialog(new ImportByUidDialog(session), QStringLiteral("Import from uid"));
}
