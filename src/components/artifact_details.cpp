#include "components/artifact_details.h"

#include <QLabel>
#include <QVBoxLayout>

#include "components/details_parts.h"
#include "gui/clamped_text.h"
#include "gui/image_view.h"
#include "utils/translator.h"

namespace {
constexpr int kPieceSide = 180;
}  // namespace

ArtifactDetails::ArtifactDetails(ArtifactManager::Entry tapped, QWidget* parent)
    : DetailsPage("artifact", tapped->entity().id, parent), tapped_(std::move(tapped)) {
    setObjectName(QStringLiteral("artifactDetails"));
    shared_ = shareRemotePicture(tapped_->entity().imageurl, interfaceName(tapped_->entity()));
    applyColours();
    retranslate();
}

QString ArtifactDetails::title() const {
    return interfaceName((artifact_ ? artifact_ : tapped_)->entity());
}

void ArtifactDetails::readRecord() {
    artifact_ = ArtifactManager::loadFromRemote(tapped_);
}

void ArtifactDetails::build() {
    const ArtifactEntity& set = artifact_->entity();
    auto* first = new QWidget;
    first->setObjectName(QStringLiteral("artifactColumnPieces"));
    auto* firstLayout = new QVBoxLayout(first);
    firstLayout->setContentsMargins(10, HeaderBand::kHeight, 10, 10);
    firstLayout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const PieceColumns columns = pieceColumns(set);
    for (const auto* pictures : {&columns.first, &columns.second}) {
        auto* column = new QVBoxLayout;
        column->setSpacing(12);
        for (const ArtifactSuitProp* p : *pictures) {
            ImageOptions options;
            options.remote = true;
            options.width = kPieceSide;
            options.fit = ImageFit::scaleDown;
            options.hint = ImageHint{QString::fromStdString(p->eNname), std::nullopt};
            ImageView* piece = getImageComponent(QString::fromStdString(p->imageurl), options);
            piece->setObjectName(QStringLiteral("artifactPiece"));
            pieces_.append(piece);
            column->addWidget(piece, 0, Qt::AlignHCenter);
        }
        row->addLayout(column);
    }
    row->addStretch(1);
    firstLayout->addLayout(row);
    firstLayout->addStretch(1);

    auto* second = new QWidget;
    second->setObjectName(QStringLiteral("artifactColumnBonuses"));
    textLayout_ = new QVBoxLayout(second);
    textLayout_->setContentsMargins(10, 0, 10, 10);
    textLayout_->setSpacing(12);
    name_ = pageLabel(50, QFont::Bold, dark_);
    name_->setObjectName(QStringLiteral("artifactName"));
    textLayout_->addWidget(name_);
    for (std::size_t i = 0; i < setBonusTexts(set, CatalogueLanguage::english).size(); ++i) {
        BonusCard b{new GradientCard, pageLabel(20, QFont::Bold), new ClampedText(10)};
        b.card->setObjectName(QStringLiteral("setBonusCard"));
        auto* card = new QVBoxLayout(b.card);
        card->setContentsMargins(16, 12, 16, 12);
        card->setSpacing(8);
        b.text->setFont(pixelFont(b.text->font(), 15));
        b.text->setColour(Qt::white);
        card->addWidget(b.pieces);
        card->addWidget(b.text);
        textLayout_->addWidget(b.card);
        bonuses_.append(b);
    }
    textLayout_->addStretch(1);

    frame()->addColumn(first, 8);
    frame()->addColumn(second, 4);
    // The colours are taken once, from the one fetch of the picture.
    takePageColours(shared_, this, [this](const PageColours& colours) {
        dark_ = colours.dark;
        light_ = colours.light;
        applyColours();
    });
}

void ArtifactDetails::retranslate() {
    frame()->band()->setName(title());
    if (!artifact_ || !name_) return;
    name_->setText(interfaceName(artifact_->entity()));
    const std::vector<SetBonusText> texts =
        setBonusTexts(artifact_->entity(), interfaceCatalogueLanguage());
    for (qsizetype i = 0; i < bonuses_.size() && std::size_t(i) < texts.size(); ++i) {
        bonuses_[i].pieces->setText(QString::fromStdString(texts[std::size_t(i)].pieces) +
                                    translate("-Pieces"));
        bonuses_[i].text->setText(QString::fromStdString(texts[std::size_t(i)].text));
    }
}

QStringList ArtifactDetails::bonusTexts() const {
    QStringList out;
    for (const BonusCard& b : bonuses_)
        out << b.pieces->text() + QStringLiteral(": ") + b.text->text();
    return out;
}

void ArtifactDetails::applyColours() {
    frame()->band()->setColour(dark_);
    frame()->setBackground(QColor::fromRgba(overWhite(light_.rgba(), 0.2)));
    if (name_) setLabelColour(name_, dark_);
    for (const BonusCard& b : bonuses_) b.card->setColour(dark_);
}

void ArtifactDetails::applyGeometry() {
    if (!textLayout_) return;
    const DetailsGeometry g = frame()->pageGeometry();
    textLayout_->setContentsMargins(10, g.wide ? HeaderBand::kHeight : 0, 10, 10);
    // Narrow pages scale the pieces to the column's width.
    const int side = g.wide ? kPieceSide : qMin(kPieceSide, (frame()->columnWidth(8) - 60) / 2);
    for (ImageView* piece : pieces_) piece->setFixedSize(side, side);
}

void openArtifactDetails(QWidget* context, ArtifactManager::Entry artifact) {
    openDetailsPage(context, new ArtifactDetails(std::move(artifact)));
}
