#include "components/character_card.h"

#include <algorithm>
#include <vector>

#include <QBuffer>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <QValidator>

#include "calculator/global_state.h"
#include "components/character_card_paint.h"
#include "components/main_frame.h"
#include "gui/labelled_field.h"
#include "gui/line_icons.h"
#include "gui/overlay_host.h"
#include "gui/snack_bar.h"
#include "gui/theme.h"
#include "utils/card_file.h"
#include "utils/installation_settings.h"
#include "utils/translator.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace {
constexpr int kNoteLimit = 50;
constexpr int kSavedMessageMs = 3000;

// The strip that holds the card. It asks for the card's size and takes what the dialog leaves
// under its title above the note and the button, scrolling the card in either direction, so that
// the note and "Save Card" stay in view in a window lower or narrower than the card.
class CardStrip : public QScrollArea {
  public:
    CardStrip() {
        setObjectName(QStringLiteral("characterCardStrip"));
        followLanguage(this, [this] { setAccessibleName(translate("Character Damage Card")); });
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setWidgetResizable(false);
        setAlignment(Qt::AlignCenter);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    }
    QSize sizeHint() const override { return kCardSize; }
    // A fifth of the card always shows.
    QSize minimumSizeHint() const override { return {0, kCardSize.height() / 5}; }
};

// Holds a one-line field to `limit` characters, each what is drawn as one (a grapheme cluster:
// an emoji with its skin tone, a flag, a family joined by zero-width joiners, a letter with its
// accents), so that no such character is ever cut in part (a field's maximum length counts
// 16-bit units). Like a maximum length, what goes over the limit is dropped from what was just
// typed or pasted, which ends at the cursor; the text already there stays.
class CharacterLimit : public QValidator {
  public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

    State validate(QString& text, int& pos) const override {
        // The note is one line: a pasted line break or tab becomes the blank the field shows
        // for it, so the card draws what the field shows.
        for (QChar& c : text)
            if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                c = QLatin1Char(' ');
        std::vector<qsizetype> starts = clusterStarts(text);
        const qsizetype count = qsizetype(starts.size()) - 1;
        if (count <= limit_) return Acceptable;
        // The clusters that end at or before the cursor, the last of them new: drop the excess
        // from there backwards.
        const qsizetype cursor = std::clamp<qsizetype>(pos, 0, text.size());
        const auto after = std::lower_bound(starts.begin(), starts.end(), cursor);
        const qsizetype endIndex = after - starts.begin();
        const qsizetype beginIndex = std::max<qsizetype>(0, endIndex - (count - limit_));
        const qsizetype begin = starts[std::size_t(beginIndex)];
        text.remove(begin, starts[std::size_t(endIndex)] - begin);
        pos = int(begin);
        // Fewer new characters before the cursor than the excess (or clusters that join anew
        // where the cut was): the end goes too.
        starts = clusterStarts(text);
        if (qsizetype(starts.size()) - 1 > limit_) text.truncate(starts[std::size_t(limit_)]);
        pos = std::min(pos, int(text.size()));
        return Acceptable;
    }

  private:
    // Where each cluster starts, and the text's end: one entry more than there are clusters.
    static std::vector<qsizetype> clusterStarts(const QString& text) {
        std::vector<qsizetype> starts{0};
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
            starts.push_back(at);
        if (starts.back() != text.size()) starts.push_back(text.size());
        return starts;
    }

    int limit_;
};

// In the ink of the button's fill, the theme's primary colour, like its label.
QIcon downloadIcon() {
    const QColor ink = onPrimaryInk(ThemeController::instance().scheme());
    QIcon icon;
    for (qreal ratio : {1.0, 2.0})
        icon.addPixmap(lineIconPixmap(LineIcon::download, ink, 24, ratio));
    return icon;
}

// The card's dark colour is the theme's on-error colour, the 700 shade of the element's colour.
// The plain theme (the custom character has no element) has white there, which would leave the
// card's white texts unreadable: its primary colour stands in.
CardLook currentLook() {
    const ColorScheme& scheme = ThemeController::instance().scheme();
    return {
        scheme.isFallback ? scheme.primary : scheme.onError, scheme.primary,
        Translator::instance().localisedAddress(installationSettings().siteHome()).toStdString(),
        MainFrame::version};
}
}  // namespace

// The card at its natural size, painted from the dialog's model. The picture is kept until the
// model changes, so scrolling the strip only copies it.
class CardCanvas : public QWidget {
  public:
    explicit CardCanvas(const CardModel& model) : model_(model) {
        setObjectName(QStringLiteral("characterCardCanvas"));
        followLanguage(this, [this] { setAccessibleName(translate("Character Damage Card")); });
        setFixedSize(kCardSize);
    }
    void refresh() {
        picture_ = QImage();
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (picture_.isNull() || picture_.devicePixelRatio() != devicePixelRatioF())
            picture_ = renderCard(model_, devicePixelRatioF());
        QPainter(this).drawImage(QPointF(0, 0), picture_);
    }

  private:
    const CardModel& model_;
    QImage picture_;
};

CharacterCard::CharacterCard(QWidget* parent)
    : QWidget(parent), canvas_(new CardCanvas(model_)), strip_(new CardStrip) {
    setObjectName(QStringLiteral("characterCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    strip_->setWidget(canvas_);
    layout->addWidget(strip_, 1);
    layout->addSpacing(10);

    // The note starts empty at every opening; the card keeps showing the last note until then.
    note_ = new QLineEdit;
    note_->setObjectName(QStringLiteral("characterCardNote"));
    note_->setValidator(new CharacterLimit(kNoteLimit, note_));
    note_->setTextMargins(5, 0, 5, 0);
    QWidget* noteBox = makeLabelledField(QStringLiteral("Anything to Note:"), note_, QSize(200, 50));
    layout->addWidget(noteBox, 0, Qt::AlignHCenter);
    connect(note_, &QLineEdit::textChanged, this, [this](const QString& text) {
        switches().cardnote = text.toStdString();
        rebuild();
    });
    layout->addSpacing(10);

    save_ = new QPushButton(downloadIcon(), QString());
    save_->setObjectName(QStringLiteral("characterCardSave"));
    followLanguage(save_, [save = save_] {
        save->setText(translate("Save Card"));
        save->setAccessibleName(save->text());
    });
    save_->setProperty("footerButton", true);
    save_->setIconSize(QSize(24, 24));
    save_->setMinimumSize(200, 40);
    save_->setCursor(Qt::PointingHandCursor);
    connect(save_, &QPushButton::clicked, this, &CharacterCard::saveCard);
    layout->addWidget(save_, 0, Qt::AlignHCenter);
    layout->addSpacing(10);

    // The card's labels are in the interface language: drawn again in the new one.
    connect(&Translator::instance(), &Translator::localeChanged, this, &CharacterCard::rebuild);
    rebuild();
}

QWidget* CharacterCard::canvas() const {
    return canvas_;
}

QSize CharacterCard::sizeHint() const {
    // Room for a vertical scroll bar beside the card (the strip's in a low window), so that it
    // never hides the card's edge.
    const QSize natural = QWidget::sizeHint();
    return {natural.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent), natural.height()};
}

void CharacterCard::rebuild() {
    model_ =
        buildCardModel(PanelContext(GlobalState::instance(), switches(), results(), catalogueEnv()),
                       currentLook());
    canvas_->refresh();
}

void CharacterCard::saveCard() {
    const QImage image = renderCard(model_, devicePixelRatioF());
    QByteArray png;
    QBuffer buffer(&png);
    CardSaveResult saved;
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        saved.failed = CardSaveStep::encoding;
    else
        saved = saveCardFile(png, switches().currentcharacter);
    if (!saved.ok) {
        showErrorSnackBar(this, [saved] { return cardSaveFailureText(saved); });
        return;
    }
    // One key for the whole sentence: "Saved" joined to an English tail read half translated.
    showSnackBar(this, {QStringLiteral("Saved to Donwnload folder"), SnackKind::plain,
                        kSavedMessageMs, true});
}

QWidget* showCharacterCard(QWidget* context) {
    OverlayHost* host = OverlayHost::of(context);
    if (!host) return nullptr;
    // A second tap while the grades were on their way brings a second reply: the card that is
    // already open shows the same build, so it is not stacked a second time.
    for (CharacterCard* open : host->findChildren<CharacterCard*>()) {
        if (!open->isVisibleTo(host)) continue;  // closed, waiting to be deleted
        QWidget* dialog = open;
        while (dialog->parentWidget() && dialog->objectName() != QLatin1String("overlayDialog"))
            dialog = dialog->parentWidget();
        return dialog;
    }
    return host->showDialog(new CharacterCard, QStringLiteral("Character Damage Card"));
}
