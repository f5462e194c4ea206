/*
 * Builds the details page of one artifact set through the hooks of PictureColouredPage. readRecord
 * loads the full record from the tapped entry. build lays out a column of piece pictures and a
 * column with the name and one card per set bonus. retranslate refills the texts in the interface
 * language, applyGeometry sizes margins and pictures to the page, and colourCards tints the bonus
 * cards. Until the record is read, the title comes from the tapped entry. pieceRecords_ points
 * into the record held by artifact_, so that entry must outlive those pointers.
 */
#include "components/artifact_details.h"

#include <QLabel>
#include <QVBoxLayout>

#include "gui/clamped_text.h"
#include "gui/image_view.h"
#include "utils/translator.h"

namespace {
constexpr int kPieceSide = 180;

// The piece's name in the interface language, for its picture's stand-in; the English name
// where the record has none in that language.
QString pieceName(const ArtifactSuitProp& piece) {
    const QString code = Translator::instance().languageCode();
    // "zh" picks the Chinese name, "ja" the Japanese name, and any other code the English name. An
    // empty pick falls back to the English name, which may itself be empty.
    const std::string& named = code == QLatin1String("zh")   ? piece.cNname
                               : code == QLatin1String("ja") ? piece.jAname
                                                             : piece.eNname;
    return QString::fromStdString(named.empty() ? piece.eNname : named);
}
}  // namespace

ArtifactDetails::ArtifactDetails(ArtifactManager::Entry tapped, QWidget* parent)
    : PictureColouredPage("artifact", tapped->entity(), parent), tapped_(std::move(tapped)) {
    setObjectName(QStringLiteral("artifactDetails"));
    // At this point artifact_ is still null, so retranslate only sets the band's name.
    retranslate();
}

QString ArtifactDetails::title() const {
    // Uses the loaded record once it has been read, and the tapped entry before that.
    return interfaceName((artifact_ ? artifact_ : tapped_)->entity());
}

void ArtifactDetails::readRecord() {
    // artifact_ keeps the loaded entry alive, and build reads it and keeps pointers into it.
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
            options.hint = ImageHint{pieceName(*p), std::nullopt};
            ImageView* piece = getImageComponent(QString::fromStdString(p->imageurl), options);
            piece->setObjectName(QStringLiteral("artifactPiece"));
            pieces_.append(piece);
            // Appended together with pieces_, so index i of both lists refers to the same piece.
            pieceRecords_.append(p);
            column->addWidget(piece, 0, Qt::AlignHCenter);
        }
        row->addLayout(column);
    }
    row->addStretch(1);
    firstLayout->addLayout(row);
    firstLayout->addStretch(1);

    QWidget* second = detailsColumn(QStringLiteral("artifactColumnBonuses"), textLayout_);
    textLayout_->addWidget(makeName(QStringLiteral("artifactName")));
    // The number of cards comes from the English texts. retranslate stops at the shorter of the
    // cards and the texts of the interface language, so a card without a text in that language
    // keeps its earlier text.
    for (std::size_t i = 0; i < setBonusTexts(set, CatalogueLanguage::english).size(); ++i) {
        auto* card = new TextCard;
        card->setObjectName(QStringLiteral("setBonusCard"));
        textLayout_->addWidget(card);
        bonuses_.append(card);
    }
    textLayout_->addStretch(1);

    frame()->addColumn(first, 8);
    frame()->addColumn(second, 4);
    applyColours();
    followPictureColours();
}

void ArtifactDetails::retranslate() {
    frame()->band()->setName(title());
    // Before build there is no record and no name label, so only the band is renamed.
    if (!artifact_ || !name()) return;
    name()->setText(interfaceName(artifact_->entity()));
    for (qsizetype i = 0; i < pieces_.size() && i < pieceRecords_.size(); ++i)
        pieces_[i]->setHint(ImageHint{pieceName(*pieceRecords_[i]), std::nullopt});
    const std::vector<SetBonusText> texts =
        setBonusTexts(artifact_->entity(), interfaceCatalogueLanguage());
    for (qsizetype i = 0; i < bonuses_.size() && std::size_t(i) < texts.size(); ++i) {
        // The title joins the piece count with the translated "-Pieces", for example "2" followed
        // by "-Pieces".
        bonuses_[i]->title()->setText(QString::fromStdString(texts[std::size_t(i)].pieces) +
                                      translate("-Pieces"));
        bonuses_[i]->text()->setText(QString::fromStdString(texts[std::size_t(i)].text));
    }
}

QStringList ArtifactDetails::bonusTexts() const {
    QStringList out;
    for (const TextCard* b : bonuses_)
        out << b->title()->text() + QStringLiteral(": ") + b->text()->text();
    return out;
}

void ArtifactDetails::colourCards(const QColor& dark) {
    for (TextCard* b : bonuses_) b->setColour(dark);
}

void ArtifactDetails::applyGeometry() {
    // Before build, textLayout_ is null and there is nothing to size yet.
    if (!textLayout_) return;
    const DetailsGeometry g = frame()->pageGeometry();
    textLayout_->setContentsMargins(10, g.wide ? HeaderBand::kHeight : 0, 10, 10);
    // Narrow pages scale the pieces to the column's width.
    const int side = g.wide ? kPieceSide : qMin(kPieceSide, (frame()->columnWidth(8) - 60) / 2);
    for (ImageView* piece : pieces_) piece->setFixedSize(side, side);
}

DetailsPage* openArtifactDetails(QWidget* context, ArtifactManager::Entry artifact) {
    return openDetailsPage(context, new ArtifactDetails(std::move(artifact)));
}
