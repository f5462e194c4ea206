#include "pages/build_card.h"

#include <exception>

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "artifacts/artifact_enums.h"
#include "artifacts/artifact_set_image_mapping.h"
#include "characters/character_info_mapping.h"
#include "characters/character_manager.h"
#include "gui/card.h"
#include "gui/image_source.h"
#include "gui/image_view.h"
#include "gui/scrolling_text.h"
#include "gui/theme.h"
#include "panels/text_ink.h"
#include "utils/number_text.h"
#include "utils/shown_text.h"
#include "utils/translator.h"
#include "weapons/weapon_manager.h"

namespace {
constexpr int kInner = 8;
constexpr int kRadius = 10;
constexpr int kWeaponPicture = 170;
constexpr int kSetPicture = 100;
// The set pictures stand 40 above the weapon's tile; the group's box starts there.
constexpr int kGroupOverhang = 40;
constexpr QRgb kSealColour = 0xFFFFC107;  // amber
constexpr QRgb kGearColour = 0xFFFF8A65;  // deep orange 300
constexpr QRgb kNoCharacterColour = 0xFF9E9E9E;
constexpr Rgb kTileWhite = 0xCCFFFFFFu;     // the tiles behind the pictures: white at 80 %
constexpr Rgb kInitialsDisc = 0x38FFFFFFu;  // the disc of the initials: white at 22 %

QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}

QFont pixelFont(int px, bool bold) {
    QFont f;
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// A line of text painted in one colour (the card's texts are white or in the character's
// colour, which no stylesheet rule knows). Its height comes from the font.
class PaintedText : public QWidget {
  public:
    PaintedText(const QString& text, const QFont& font, QColor colour, QWidget* parent = nullptr)
        : QWidget(parent), text_(text), colour_(colour) {
        setFont(font);
        setAccessibleName(text);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        return {fm.horizontalAdvance(text_), fm.height()};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(colour_);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

  private:
    QString text_;
    QColor colour_;
};

// The weapon's refinement: the character's colour on a white plate of its own, since the
// weapon's picture (or its placeholder's disc) under it can be of any colour. The text's top
// left corner stays where the card places it; the plate reaches `kPad` around it.
class RefinementBadge : public QWidget {
  public:
    static constexpr int kPad = 4;
    RefinementBadge(const QString& text, QColor colour, QWidget* parent)
        : QWidget(parent), text_(text) {
        setFont(pixelFont(40, true));
        setAccessibleName(text);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // As dark a shade of the character's colour as reading on the white plate needs.
        ink_ = QColor::fromRgba(textInk(colour.rgba(), kPlate));
        const QFontMetrics fm(font());
        resize(fm.horizontalAdvance(text_) + 2 * kPad, fm.height() + 2 * kPad);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kPlate));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        p.setPen(ink_);
        p.drawText(rect(), Qt::AlignCenter, text_);
    }

  private:
    static constexpr Rgb kPlate = 0xFFFFFFFFu;
    QString text_;
    QColor ink_;
};

// The white tiles behind the weapon and set pictures.
class PictureGroup : public QWidget {
  public:
    using QWidget::QWidget;
    QList<QRect> tiles;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kTileWhite));
        for (const QRect& r : tiles) p.drawRoundedRect(r, kRadius, kRadius);
    }
};

// A band of one colour with either its top or its bottom corners rounded, and an optional
// white title centred on it: the verified build's title strip and the box of its notes.
class RoundedBand : public QWidget {
    static constexpr int kTitleInset = 6;

  public:
    RoundedBand(QColor fill, bool roundTop, const QString& title = {})
        : fill_(fill), roundTop_(roundTop), title_(title) {
        setAccessibleName(title);
        setToolTip(title);
        setFont(pixelFont(14, true));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Rounded all round, one side pushed past the band and clipped off.
        path.addRoundedRect(
            QRectF(rect()).adjusted(0, roundTop_ ? 0 : -kRadius, 0, roundTop_ ? kRadius : 0),
            kRadius, kRadius);
        p.setClipRect(rect());
        p.fillPath(path, fill_);
        if (title_.isEmpty()) return;
        // One line: a title wider than the card ends in an ellipsis (the tool tip has it whole).
        const QRect room = rect().adjusted(kTitleInset, 0, -kTitleInset, 0);
        p.setPen(inkOnFill(fill_));  // white where white reads on the character's colour
        p.drawText(room, Qt::AlignCenter,
                   fontMetrics().elidedText(title_, Qt::ElideRight, room.width()));
    }

  private:
    QColor fill_;
    bool roundTop_;
    QString title_;
};

ImageView* picture(const QString& path, int size, const QString& name) {
    ImageOptions options;
    options.width = size;
    options.fit = ImageFit::contain;
    options.hint = ImageHint{name, std::nullopt};
    return getImageComponent(path, options);
}

QString setName(const std::string& key) {
    const auto set = artifactSetFromName(key);
    if (!set) return fromStd(key);
    const std::string_view l = label(*set);
    return translate(QString::fromUtf8(l.data(), qsizetype(l.size())));
}

QString objectPrefix(BuildCardData::Kind kind) {
    switch (kind) {
        case BuildCardData::Kind::community:
            return QStringLiteral("communityCard_");
        case BuildCardData::Kind::verified:
            return QStringLiteral("verifiedCard_");
        case BuildCardData::Kind::saved:
            break;
    }
    return QStringLiteral("savedCard_");
}
}  // namespace

CardButton::CardButton(const QString& name, ActionIcon icon, const QString& text, QColor colour,
                       QWidget* parent)
    : QAbstractButton(parent), icon_(icon), colour_(colour) {
    setObjectName(name);
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CardButton::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 24 + 32, std::max(36, fm.height() + 16)};
}

QSize CardButton::minimumSizeHint() const {
    return {24 + 16, sizeHint().height()};
}

void CardButton::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void CardButton::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

void CardButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = isEnabled() ? colour_ : QColor(0, 0, 0, 31);
    // Under the pointer the fill moves away from its ink, once more while pressed.
    if (isEnabled() && (hovered_ || isDown())) fill = fillUnderPointer(fill);
    if (isEnabled() && isDown()) fill = fillUnderPointer(fill);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 4, 4);
    const QColor ink = isEnabled() ? inkOnFill(colour_) : QColor(0, 0, 0, 97);
    if (hasFocus()) {
        p.setPen(QPen(ink, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 3, 3);
    }
    const QFontMetrics fm(font());
    const QString label = fm.elidedText(text(), Qt::ElideRight, width() - 24 - 24);
    const int contentWidth = 18 + 8 + fm.horizontalAdvance(label);
    const int x = (width() - contentWidth) / 2;
    p.drawPixmap(QPoint(x, (height() - 18) / 2),
                 actionIconPixmap(icon_, ink, 18, devicePixelRatioF()));
    p.setPen(ink);
    p.drawText(QRect(x + 26, 0, width() - x - 26, height()), Qt::AlignLeft | Qt::AlignVCenter,
               label);
}

BuildCardData BuildCardData::server(const DBuild& build, Kind kind) {
    BuildCardData d;
    d.kind = kind;
    d.number = fromStd(build.id);
    d.build = build;
    d.official = build.isofficial;
    d.title = shownOutsideText(fromStd(build.cntitle));
    d.info = shownOutsideText(fromStd(build.cninfo));
    return d;
}

BuildCardData BuildCardData::saved(int index, const SBuild& build) {
    BuildCardData d;
    d.kind = Kind::saved;
    d.number = fromStd(numtext::integer(index));
    d.build = build;
    return d;
}

BuildCard::BuildCard(const BuildCardData& data, QWidget* parent) : QWidget(parent), data_(data) {
    const CharacterInfo* info = characterInfo(data.build.character);
    colour_ = QColor::fromRgba(info ? info->tcolor : kNoCharacterColour);
    setObjectName(objectPrefix(data.kind) + data.number);
    setFixedWidth(kWidth + 2 * kMargin);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin + kInner, kMargin + kInner, kMargin + kInner,
                               kMargin + kInner);
    column->setSpacing(0);
    const QString cons = QStringLiteral("C") + fromStd(numtext::integer(data.build.cons));
    const QString number = QStringLiteral("#") + data.number;
    // White where white reads on the character's colour, else a dark shade of that colour.
    const QColor ink = inkOnFill(colour_);
    column->addWidget(new PaintedText(cons, pixelFont(50, true), ink));
    // Bold: a regular stroke at 10 pixels is thinner than a pixel, so its smoothed edges never
    // reach the ink that reads; a bold one is painted in that ink at its core.
    number_ = new PaintedText(number, pixelFont(10, true), ink);
    column->addWidget(number_);
    setAccessibleName(cons + QLatin1Char(' ') + number);
    column->addSpacing(140 - kGroupOverhang);
    group_ = pictureGroup();
    column->addWidget(group_);

    const auto addButton = [&](const char* name, ActionIcon icon, const char* key, QColor fill) {
        auto* button = new CardButton(QString::fromLatin1(name), icon, QString(), fill);
        followLanguage(button, [button, key] {
            button->setText(translate(key));
            button->setAccessibleName(button->text());
            button->updateGeometry();  // its width follows the text
        });
        column->addWidget(button);
        return button;
    };
    // A shade darker than the card, so that the buttons stand out where no picture covers it.
    const QColor buttonColour = colour_.darker(125);
    CardButton* copy = nullptr;
    switch (data.kind) {
        case BuildCardData::Kind::verified:
            column->addSpacing(25);
            column->addWidget(verifiedNotes());
            column->addSpacing(10);
            [[fallthrough]];
        case BuildCardData::Kind::community:
            if (data.kind == BuildCardData::Kind::community) column->addSpacing(20);
            openLink_ = addButton("openLinkButton", ActionIcon::link, "Open Link", buttonColour);
            column->addSpacing(10);
            copy = addButton("copyPanelButton", ActionIcon::copy, "Copy Panel", buttonColour);
            connect(openLink_, &CardButton::clicked, this, &BuildCard::openLinkClicked);
            break;
        case BuildCardData::Kind::saved: {
            column->addSpacing(20);
            copy = addButton("copyPanelButton", ActionIcon::copy, "Copy Panel", buttonColour);
            column->addSpacing(10);
            CardButton* remove = addButton("deletePanelButton", ActionIcon::bin, "Delete Panel",
                                           QColor(0, 0, 0, 138));
            connect(remove, &CardButton::clicked, this, &BuildCard::deleteClicked);
            break;
        }
    }
    connect(copy, &CardButton::clicked, this, &BuildCard::copyClicked);

    try {
        const CharacterManager::Entry character =
            CharacterManager::getCharacter(data.build.character);
        const std::string& path = character->entity().imagelargeurl;
        if (!path.empty())
            ImageSource::asset(fromStd(path)).load(this, [this](const ImageSource::Result& r) {
                if (r.outcome != ImageSource::Outcome::picture) return;
                picture_ = r.image;
                update();
            });
    } catch (const std::exception&) {
        // a character the catalogue lacks: its colour alone
    }
    followLanguage(this, [this] { showNames(); });
}

void BuildCard::showNames() {
    const std::string code = Translator::instance().languageCode().toStdString();
    try {
        initials_ = placeholderInitials(
            fromStd(CharacterManager::getCharacter(data_.build.character)->getName(code)));
    } catch (const std::exception&) {
        initials_.clear();
    }
    QString weaponName = fromStd(data_.build.weapon);
    std::optional<ElementType> none;
    try {
        const std::string& name = WeaponManager::getWeapon(data_.build.weapon)->getName(code);
        if (!name.empty()) weaponName = fromStd(name);
    } catch (const std::exception&) {
        // a weapon the catalogue lacks: its id on the placeholder
    }
    weaponPicture_->setHint(ImageHint{weaponName, none});
    setPictures_[0]->setHint(ImageHint{setName(data_.build.artifactAselect), none});
    setPictures_[1]->setHint(ImageHint{setName(data_.build.artifactBselect), none});
    update();
}

QWidget* BuildCard::pictureGroup() {
    auto* group = new PictureGroup;
    group->setObjectName(QStringLiteral("buildPictures"));
    group->setFixedSize(kWidth - 2 * kInner, kWeaponPicture + kGroupOverhang);
    const QRect weaponTile(0, kGroupOverhang, kWeaponPicture, kWeaponPicture);
    const QRect setA(180, 0, kSetPicture, kSetPicture);
    const QRect setB(180, kGroupOverhang + 70, kSetPicture, kSetPicture);
    group->tiles = {weaponTile, setA, setB};

    QString weaponPath;
    try {
        weaponPath = fromStd(WeaponManager::getWeapon(data_.build.weapon)->entity().imageurl);
    } catch (const std::exception&) {
        // a weapon the catalogue lacks: its placeholder
    }
    // The placeholders' names come with showNames().
    weaponPicture_ = picture(weaponPath, kWeaponPicture, QString());
    weaponPicture_->setParent(group);
    weaponPicture_->setGeometry(weaponTile);
    std::size_t side = 0;
    for (const auto& [key, tile] : {std::pair{&data_.build.artifactAselect, setA},
                                    std::pair{&data_.build.artifactBselect, setB}}) {
        const std::string_view path = artifactSetPicture(*key);
        ImageView* set =
            picture(QString::fromUtf8(path.data(), qsizetype(path.size())), kSetPicture, QString());
        set->setParent(group);
        set->setGeometry(tile);
        setPictures_[side++] = set;
    }
    auto* refinement = new RefinementBadge(
        QStringLiteral("R") + fromStd(numtext::integer(data_.build.weaponref)), colour_, group);
    refinement->setObjectName(QStringLiteral("refinementText"));
    refinement->move(110 - RefinementBadge::kPad, kGroupOverhang + 120 - RefinementBadge::kPad);
    return group;
}

QWidget* BuildCard::verifiedNotes() {
    auto* notes = new QWidget;
    auto* column = new QVBoxLayout(notes);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new RoundedBand(colour_, true, data_.title);
    title->setObjectName(QStringLiteral("verifiedTitle"));
    title->setFixedHeight(std::max(20, QFontMetrics(title->font()).height() + 2));
    column->addWidget(title);
    auto* box = new RoundedBand(Qt::white, false);
    box->setObjectName(QStringLiteral("verifiedInfo"));
    box->setFixedHeight(100);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(kInner, kInner, kInner, kInner);
    boxLayout->addWidget(scrollingPlainText(data_.info, QStringLiteral("verifiedInfoText")));
    column->addWidget(box);
    return notes;
}

void BuildCard::setLinkEnabled(bool enabled) {
    if (openLink_) openLink_->setEnabled(enabled);
}

void BuildCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF body = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    QPainterPath face;
    face.addRoundedRect(body, kRadius, kRadius);
    paintCardShadow(p, body, kRadius, face);
    // The colour shows wherever the character's picture is transparent.
    p.fillPath(face, colour_);
    if (!picture_.isNull()) {
        p.save();
        p.setClipPath(face);
        const FittedImage f = fitImage(picture_.size(), body.size(), ImageFit::cover);
        p.drawImage(f.destination.translated(body.topLeft()), picture_, f.source);
        p.restore();
    } else if (!initials_.isEmpty()) {
        // No picture: the character's initials on a light disc in the free space above the
        // weapon, so that cards of one colour still tell their characters apart.
        const QRectF band(QPointF(number_->geometry().left(), number_->geometry().bottom() + 8),
                          QPointF(group_->x() + kWeaponPicture, group_->y() + kGroupOverhang - 8));
        const qreal d = std::min(band.width(), band.height());
        if (d > 0) {
            const QRectF disc(band.center() - QPointF(d / 2, d / 2), QSizeF(d, d));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(kInitialsDisc));
            p.drawEllipse(disc);
            QFont f = font();
            f.setPixelSize(int(d * 0.42));
            f.setBold(true);
            p.setFont(f);
            // Nearly opaque in the ink that reads on the disc.
            const Rgb face = over(kInitialsDisc, colour_.rgba());
            const Rgb ink = (inkOnFill(QColor::fromRgba(face)).rgba() & 0xFFFFFFu) | 0xDC000000u;
            p.setPen(QColor::fromRgba(opaqueEnoughInk(ink, face)));
            p.drawText(disc, Qt::AlignCenter, initials_);
        }
    }
    if (data_.kind == BuildCardData::Kind::verified) {
        const qreal ratio = devicePixelRatioF();
        if (badges_.first.isNull() || badges_.first.devicePixelRatio() != ratio)
            badges_ = {
                actionIconPixmap(ActionIcon::seal, QColor::fromRgba(kSealColour), 80, ratio),
                actionIconPixmap(ActionIcon::gear, QColor::fromRgba(kGearColour), 80, ratio)};
        const QPointF origin = body.topLeft();
        p.drawPixmap(origin + QPointF(235, -15), badges_.first);
        if (data_.official) p.drawPixmap(origin + QPointF(235, 65), badges_.second);
    }
}
