#include "components/enemy_cards.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "calculator/global_state.h"
#include "gui/choice_box.h"
#include "gui/flow_layout.h"
#include "gui/real_slider.h"
#include "gui/selectable_text.h"
#include "gui/slider_rows.h"
#include "panels/text_ink.h"

namespace {
constexpr int kLabelPx = 15, kValuePx = 30, kColumnGap = 15;

QLabel* text(QWidget* parent, int pixelSize, const char* objectName = nullptr) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    makeSelectable(l);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    l->setFont(f);
    if (objectName) l->setObjectName(QString::fromLatin1(objectName));
    return l;
}

bool setPixelSize(QLabel* l, int px) {
    QFont f = l->font();
    if (f.pixelSize() == px) return false;
    f.setPixelSize(px);
    l->setFont(f);
    return true;
}

QLabel* cardTitle(QWidget* parent) {
    QLabel* l = text(parent, 20, "cardTitle");
    l->setAlignment(Qt::AlignHCenter);
    return l;
}

void setCardMargins(Card* card) {
    const int m = Card::shadowMargin + 10;
    card->setContentsMargins(m, m, m, m);
}

void setTextIfChanged(QLabel* l, const std::string& s) {
    const QString t = QString::fromStdString(s);
    if (l->text() != t) l->setText(t);
}

// Shows the stored value at its own place, unless the handle already stands at a position that
// stores it (the user dragged it to 12.9 and the build stored 12: the handle stays where the
// user holds it). The value label is the stored number, shown above the handle while it is held.
void placeSlider(RealSlider* slider, int shown, const std::string& label) {
    const QString text = QString::fromStdString(label);
    if (slider->valueLabel() != text) {
        slider->setValueLabel(text);
        slider->setToolTip(text);
    }
    if (slider->isSliderDown() || truncatedSliderValue(slider->realValue()) == shown) return;
    const QSignalBlocker block(slider);
    slider->setRealValue(shown);
}
}  // namespace

EnemyResistanceCard::EnemyResistanceCard(QWidget* parent)
    : Card(parent),
      title_(cardTitle(this)),
      typeLabel_(text(this, kLabelPx)),
      box_(new ChoiceBox(this)),
      strip_(new QWidget(this)) {
    setObjectName(QStringLiteral("enemyResistanceCard"));
    setCardMargins(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addSpacing(10);

    auto* typeLineBox = new QWidget(this);
    auto* typeLine = new FlowLayout(typeLineBox, 4);
    typeLine->setLineAlignment(Qt::AlignHCenter, 8);
    typeLine->addWidget(typeLabel_);
    box_->setObjectName(QStringLiteral("enemyTypeBox"));
    box_->setFixedSize(200, 50);
    box_->setMaxVisibleItems(12);
    QFont f = box_->font();
    f.setPixelSize(kLabelPx);
    box_->setFont(f);
    typeLine->addWidget(box_);
    layout->addWidget(typeLineBox);
    layout->addSpacing(8);

    // Eight columns spaced evenly.
    auto* strip = new QHBoxLayout(strip_);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->addStretch(1);
    for (int i = 0; i < 8; ++i) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        labels_[i] = text(strip_, kLabelPx);
        values_[i] = text(strip_, kValuePx);
        labels_[i]->setAlignment(Qt::AlignHCenter);
        values_[i]->setAlignment(Qt::AlignHCenter);
        values_[i]->setObjectName(QStringLiteral("resistance%1").arg(i));
        column->addWidget(labels_[i]);
        column->addWidget(values_[i]);
        strip->addLayout(column);
        strip->addStretch(1);
    }
    layout->addWidget(strip_);

    connect(box_, &QComboBox::activated, this, [this](int index) {
        const QVariant key = box_->itemData(index);
        if (key.isValid()) chooseEnemyType(GlobalState::instance(), key.toLongLong());
    });
}

void EnemyResistanceCard::setChoices(const std::vector<EnemyChoice>& choices) {
    const QSignalBlocker block(box_);
    const int current = box_->currentIndex();
    if (box_->count() != static_cast<int>(choices.size())) {
        box_->clear();
        for (const EnemyChoice& c : choices)
            box_->addItem(QString::fromStdString(c.label), QVariant::fromValue<qlonglong>(c.key));
    } else {
        for (int i = 0; i < box_->count(); ++i)
            box_->setItemText(i, QString::fromStdString(choices[i].label));
    }
    box_->setCurrentIndex(current);
}

void EnemyResistanceCard::showView(const EnemyCardsView& v) {
    setTextIfChanged(title_, v.resistanceTitle);
    setAccessibleName(title_->text());
    setTextIfChanged(typeLabel_, v.enemyTypeLabel);
    box_->setAccessibleName(typeLabel_->text());
    {
        // An enemy kind that is not in the table (only a build record can set one) shows an empty
        // box; the stored kind stays.
        const QSignalBlocker block(box_);
        if (box_->currentIndex() != v.selectedEnemy) box_->setCurrentIndex(v.selectedEnemy);
    }
    for (int i = 0; i < 8; ++i) {
        const ResistanceCell& cell = v.resistances[static_cast<std::size_t>(i)];
        setTextIfChanged(labels_[i], cell.label);
        setTextIfChanged(values_[i], cell.value);
        // A style sheet is costly to set: only when the colour changes. The element's colour is
        // too pale to read on the card for some elements (cryo, geo): the word takes the darker
        // shade that reads.
        if (labelColours_[i] != cell.colour) {
            labelColours_[i] = cell.colour;
            labels_[i]->setStyleSheet(
                QStringLiteral("color: %1;")
                    .arg(QColor::fromRgba(textInk(cell.colour, kStatisticsCardSurface)).name()));
        }
    }
    fitResistances();
}

QString EnemyResistanceCard::resistanceText(int column) const {
    return values_[column]->text();
}
QString EnemyResistanceCard::resistanceLabel(int column) const {
    return labels_[column]->text();
}

void EnemyResistanceCard::resizeEvent(QResizeEvent* event) {
    Card::resizeEvent(event);
    fitResistances();
}

// The eight columns keep their font sizes while they fit, and shrink together when they do not.
void EnemyResistanceCard::fitResistances() {
    int natural = 7 * kColumnGap;
    for (int i = 0; i < 8; ++i) {
        QFont lf = labels_[i]->font(), vf = values_[i]->font();
        lf.setPixelSize(kLabelPx);
        vf.setPixelSize(kValuePx);
        natural += std::max(QFontMetrics(lf).horizontalAdvance(labels_[i]->text()),
                            QFontMetrics(vf).horizontalAdvance(values_[i]->text()));
    }
    const int available = strip_->width() > 0 ? strip_->width() : contentsRect().width();
    const double scale =
        natural > 0 && available > 0 ? std::min(1.0, double(available) / natural) : 1.0;
    bool changed = false;
    for (int i = 0; i < 8; ++i) {
        changed |= setPixelSize(labels_[i], std::max(6, static_cast<int>(kLabelPx * scale)));
        changed |= setPixelSize(values_[i], std::max(8, static_cast<int>(kValuePx * scale)));
    }
    // New fonts make the card taller or shorter while its column is placing it: the column
    // must ask the card again rather than keep the size it was told before.
    if (changed) updateGeometry();
}

EnemyDefenceCard::EnemyDefenceCard(QWidget* parent)
    : Card(parent),
      title_(cardTitle(this)),
      levelText_(text(this, kLabelPx, "enemyLevelText")),
      // Continuous: the handle goes anywhere, and the stored value is its position truncated.
      level_(new RealSlider({kEnemyLevelMin, kEnemyLevelMax, 0}, this)),
      defenceText_(text(this, kLabelPx, "enemyDefenceText")),
      defence_(new RealSlider({kEnemyDefenceMin, kEnemyDefenceMax, 0}, this)) {
    setObjectName(QStringLiteral("enemyDefenceCard"));
    setCardMargins(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(title_);
    layout->addSpacing(6);
    level_->setObjectName(QStringLiteral("enemyLevelSlider"));
    defence_->setObjectName(QStringLiteral("enemyDefenceSlider"));
    auto* rowsBox = new QWidget(this);
    auto* rows = new SliderRowsLayout(rowsBox);
    rows->addRow(levelText_, level_);
    rows->addRow(defenceText_, defence_);
    layout->addWidget(rowsBox);
    connect(level_, &RealSlider::moved, this,
            [](double v) { moveEnemyLevelSlider(GlobalState::instance(), v); });
    connect(defence_, &RealSlider::moved, this,
            [](double v) { moveEnemyDefenceSlider(GlobalState::instance(), v); });
}

void EnemyDefenceCard::showView(const EnemyCardsView& v) {
    setTextIfChanged(title_, v.defenceTitle);
    setAccessibleName(title_->text());
    setTextIfChanged(levelText_, v.levelText);
    setTextIfChanged(defenceText_, v.defenceText);
    placeSlider(level_, v.levelSlider, v.levelValueLabel);
    placeSlider(defence_, v.defenceSlider, v.defenceValueLabel);
    level_->setAccessibleName(levelText_->text());
    defence_->setAccessibleName(defenceText_->text());
}

QString EnemyDefenceCard::levelText() const {
    return levelText_->text();
}
QString EnemyDefenceCard::defenceText() const {
    return defenceText_->text();
}
