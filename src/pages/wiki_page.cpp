/*
 * Builds the wiki page as a strip of three icon tabs above a stack of three views, where tab i,
 * view i and WikiListKind i belong together. The views start as empty placeholders. The first time
 * a tab is shown, showTab asks list() for its CatalogueList, which takes the placeholder's place,
 * and the list is refreshed every time its tab is shown. Tab texts and icons are rebuilt on each
 * locale change, and openWikiPage puts a new page over the window of the given widget.
 */
#include "pages/wiki_page.h"

#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "components/catalogue_list.h"
#include "gui/overlay_page.h"
#include "gui/shipped_picture.h"
#include "gui/tab_swipe.h"
#include "utils/translator.h"

namespace {
// One tab: the path of a shipped icon and the translation key of its label. The order of kTabs has
// to follow WikiListKind, because showTab casts the tab index straight to a kind.
struct Tab {
    const char* icon;
    const char* key;
};
constexpr Tab kTabs[] = {{"images/AvatarIcon.png", "character"},
                         {"images/weapon/Icon_Sword.png", "Weapon"},
                         {"images/Icon_Flower_of_Life.png", "Artifact"}};

// Draws the icon at 24 pixels for the given device pixel ratio and passes the translated label as
// the image hint, so the icon has to be rebuilt whenever the locale changes.
QIcon tabIcon(const Tab& tab, qreal dpr) {
    return QIcon(shippedIconPixmap(QLatin1String(tab.icon),
                                   ImageHint{translate(tab.key), std::nullopt}, 24, dpr));
}

// The strip under the tabs: the full width, with a faint line at its bottom edge.
class TabStrip : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Fills the strip's bottom pixel row. The layout's bottom margin of 1 keeps the tab bar
        // off that line.
        p.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(0x1948454E));
    }
};
}  // namespace

WikiPage::WikiPage(QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar), views_(new QStackedWidget) {
    setObjectName(QStringLiteral("wikiPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* strip = new TabStrip;
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(8, 0, 8, 1);
    tabs_->setObjectName(QStringLiteral("wikiTabs"));
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setDrawBase(false);
    tabs_->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 6px 10px; }"));
    // The tabs get icons and empty text before currentChanged is connected, so the signal Qt sends
    // for the first tab reaches nothing. The labels come from retranslate and the first list comes
    // from the explicit showTab(0).
    for (const Tab& tab : kTabs) tabs_->addTab(tabIcon(tab, devicePixelRatioF()), QString());
    stripLayout->addWidget(tabs_, 0, Qt::AlignLeft);
    stripLayout->addStretch(1);
    column->addWidget(strip);

    // These placeholders fill indices 0 to 2, so that list() can swap each one for its list at the
    // same index.
    for (int i = 0; i < 3; ++i) views_->addWidget(new QWidget);
    column->addWidget(views_, 1);

    connect(tabs_, &QTabBar::currentChanged, this, &WikiPage::showTab);
    new TabSwipe(views_, tabs_);
    connect(&Translator::instance(), &Translator::localeChanged, this, &WikiPage::retranslate);
    retranslate();
    showTab(0);
}

CatalogueList* WikiPage::list(WikiListKind kind) {
    const int i = static_cast<int>(kind);
    // The new list is inserted first, which pushes the placeholder to i + 1. That is why the
    // placeholder is removed by pointer rather than by index, and it is deleted because
    // removeWidget only detaches it.
    if (!lists_[i]) {
        lists_[i] = new CatalogueList(kind);
        QWidget* place = views_->widget(i);
        views_->insertWidget(i, lists_[i]);
        views_->removeWidget(place);
        delete place;
    }
    return lists_[i];
}

void WikiPage::showTab(int index) {
    // Guards the cast to WikiListKind. QTabBar reports -1 when it has no current tab.
    if (index < 0 || index > 2) return;
    CatalogueList* shown = list(static_cast<WikiListKind>(index));
    views_->setCurrentWidget(shown);
    // Runs on every showing, not only the first, so a list made earlier is brought up to date
    // again.
    shown->refresh();
}

void WikiPage::retranslate() {
    for (int i = 0; i < 3; ++i) {
        // The icon is rebuilt together with the text, because tabIcon bakes the translated label
        // into it.
        tabs_->setTabText(i, translate(kTabs[i].key));
        tabs_->setTabIcon(i, tabIcon(kTabs[i], devicePixelRatioF()));
    }
    tabs_->setAccessibleName(translate("Vexmora Wiki"));
}

void openWikiPage(QWidget* context) {
    // The title is the same key that retranslate uses for the tab bar's accessible name.
    showOverlayPage(context, QStringLiteral("Vexmora Wiki"), new WikiPage);
}
