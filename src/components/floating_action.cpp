/*
 * A floating round button opens a speed-dial menu of build actions as an overlay on the main
 * frame. The menu lists a fixed table of entries, and some of them appear only on windows narrower
 * than narrowWidth. The button's event filter watches the frame's resizes and rebuilds the menu
 * when the number of entries changes. Clicking an entry closes the menu, then trigger dispatches
 * on the entry's id. The button is disabled while any overlay other than its own menu is open, and
 * the overlay's close callback clears menu_.
 */
#include "components/floating_action.h"

#include <array>

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "calculator/global_state.h"
#include "components/build_actions.h"
#include "components/character_card.h"
#include "components/main_frame.h"
#include "components/panel_analysis_dialog.h"
#include "components/rating_request.h"
#include "gui/overlay_host.h"
#include "gui/theme.h"
#include "utils/translator.h"
#include "variables/switches.h"

namespace {
// Entries are listed in menu order, with the first one sitting next to the button. The last field
// marks the five entries that entriesFor keeps only below narrowWidth. Each id is matched in
// trigger, and each key is passed through translate.
constexpr std::array<SpeedDialEntryInfo, 10> kEntries = {{
    {"damageCard", "Character Damage Card", ActionIcon::badge, false},
    {"resetBuffs", "Reset Buffs", ActionIcon::restart, false},
    {"panelAnalysis", "Panel Analysis", ActionIcon::insights, false},
    {"pasteBuild", "Paste Build", ActionIcon::paste, false},
    {"moreFunctions", "More functions", ActionIcon::autoFix, true},
    {"dmgPanel", "DMG Panel", ActionIcon::pieChart, true},
    {"optionsPanel", "Options Panel", ActionIcon::editAttributes, true},
    {"basicPanel", "Basic Panel", ActionIcon::stackedBarChart, true},
    {"characterStats", "Character Stats", ActionIcon::accountBox, true},
    {"importUid", "Import from uid", ActionIcon::featuredPlayList, false},
}};

// The entry's circle is centred on the same vertical line as the floating button, 28 pixels from
// the right edge. That is why widths add (56 - 40) / 2 = 8 beyond the circle.
constexpr int kButtonSize = 56;
constexpr int kEntryCircle = 40;
constexpr int kEntryHeight = 48;
constexpr int kLabelGap = 12;

// Reads the member from the current scheme on every call, so painted colours follow a theme change
// at the next paint.
QColor schemeColour(Rgb ColorScheme::*member) {
    return QColor::fromRgba(ThemeController::instance().scheme().*member);
}

// One entry: a white label chip beside a round button with the icon, centred under the
// floating button's centre line.
class SpeedDialEntry : public QAbstractButton {
  public:
    explicit SpeedDialEntry(const SpeedDialEntryInfo& info, QWidget* parent = nullptr)
        : QAbstractButton(parent), info_(info) {
        setObjectName(QStringLiteral("speedDial_") + QLatin1String(info.id));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        QFont f = font();
        f.setPixelSize(14);
        setFont(f);
        retranslate();
        // The connection is tied to the entry, so it ends when the entry is deleted by a rebuild.
        connect(&Translator::instance(), &Translator::localeChanged, this,
                [this] { retranslate(); });
    }
    const SpeedDialEntryInfo& info() const { return info_; }

    QSize sizeHint() const override {
        // The label is 12 pixels of padding on each side of the text. For a text 100 wide: 124 +
        // 12 + 40 + 8 = 184 by 48.
        const int label = fontMetrics().horizontalAdvance(text()) + 24;
        return {label + kLabelGap + kEntryCircle + (kButtonSize - kEntryCircle) / 2, kEntryHeight};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(width() - kButtonSize / 2.0, height() / 2.0);
        const QColor primary = schemeColour(&ColorScheme::primary);
        // The round button with a soft shadow.
        p.setPen(Qt::NoPen);
        // The shadow is the same disc drawn 1.5 pixels lower in translucent black, underneath the
        // button.
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawEllipse(centre + QPointF(0, 1.5), kEntryCircle / 2.0, kEntryCircle / 2.0);
        p.setBrush(isDown() || underMouse() ? fillUnderPointer(primary) : primary);
        p.drawEllipse(centre, kEntryCircle / 2.0, kEntryCircle / 2.0);
        const QPixmap icon = actionIconPixmap(info_.icon, onPrimaryInk(ThemeController::instance().scheme()), 22,
                                              devicePixelRatioF());
        // The 22-pixel icon is centred by moving it back by half its size.
        p.drawPixmap(QPointF(centre.x() - 11, centre.y() - 11), icon);
        // The label chip.
        const int labelWidth = fontMetrics().horizontalAdvance(text()) + 24;
        // The chip ends 12 pixels left of the circle. With the 184-wide entry above: left = 184 -
        // 28 - 20 - 12 - 124 = 0, and top = 24 - 14 = 10.
        const QRectF chip(width() - kButtonSize / 2.0 - kEntryCircle / 2.0 - kLabelGap - labelWidth,
                          height() / 2.0 - 14, labelWidth, 28);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(chip.translated(0, 1.5), 4, 4);
        p.setBrush(underMouse() ? QColor(245, 245, 245) : QColor(Qt::white));
        p.drawRoundedRect(chip, 4, 4);
        if (hasFocus()) {
            p.setPen(QPen(primary, 1.5));
            p.setBrush(Qt::NoBrush);
            // Inset by half the pen width, so the 1.5-pixel ring is drawn inside the chip.
            p.drawRoundedRect(chip.adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
        }
        p.setPen(QColor(0, 0, 0, 222));
        p.drawText(chip, Qt::AlignCenter, text());
    }
    // Hovering changes the fill of both the chip and the circle, so entering or leaving repaints.
    void enterEvent(QEnterEvent* e) override {
        QAbstractButton::enterEvent(e);
        update();
    }
    void leaveEvent(QEvent* e) override {
        QAbstractButton::leaveEvent(e);
        update();
    }
    // Only the chip and the round button take presses; the rest of the row is background.
    bool hitButton(const QPoint& pos) const override {
        const int labelWidth = fontMetrics().horizontalAdvance(text()) + 24;
        // Uses the same left edge as the chip. Everything from there to the right edge counts, at
        // any height of the row, including the gap between the chip and the circle.
        const int left = width() - kButtonSize / 2 - kEntryCircle / 2 - kLabelGap - labelWidth;
        return pos.x() >= left && rect().contains(pos);
    }

  private:
    void retranslate() {
        setText(translate(info_.key));
        setAccessibleName(text());
        setToolTip(text());
        // A new text changes sizeHint's width, so the layout must ask again.
        updateGeometry();
        update();
    }
    SpeedDialEntryInfo info_;
};

// The open menu: the entries above a close button that lies over the floating button.
class SpeedDialMenu : public QWidget {
  public:
    SpeedDialMenu(FloatingAction* owner, int windowWidth) : owner_(owner) {
        setObjectName(QStringLiteral("speedDialMenu"));
        layout_ = new QVBoxLayout(this);
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(4);
        // The close button goes last, below a 4-pixel gap, so the entries inserted later all stand
        // above it.
        auto* close = new QToolButton;
        close->setObjectName(QStringLiteral("speedDialClose"));
        close->setAccessibleName(QStringLiteral("close"));
        close->setIcon(actionIcon(ActionIcon::close, onPrimaryInk(ThemeController::instance().scheme())));
        close->setIconSize(QSize(24, 24));
        close->setFixedSize(kButtonSize, kButtonSize);
        close->setCursor(Qt::PointingHandCursor);
        connect(close, &QToolButton::clicked, owner, &FloatingAction::closeMenu);
        layout_->addSpacing(4);
        layout_->addWidget(close, 0, Qt::AlignRight);
        setWindowWidth(windowWidth);
    }

    // Shows the entries for the window's width (rebuilt when it changes).
    void setWindowWidth(int windowWidth) {
        const QList<SpeedDialEntryInfo> wanted = FloatingAction::entriesFor(windowWidth);
        // The table depends on the width only through narrowWidth, so a change in count (5 wide,
        // 10 narrow) is the only case that needs a rebuild.
        if (wanted.size() == entries_.size()) return;
        // deleteLater removes the old entries from the layout once control returns to the event
        // loop.
        for (QAbstractButton* e : entries_) e->deleteLater();
        entries_.clear();
        // The first entry sits next to the button, so the column is built from the top down
        // in reverse.
        for (int i = int(wanted.size()) - 1; i >= 0; --i) {
            auto* entry = new SpeedDialEntry(wanted[i]);
            const QString id = QLatin1String(wanted[i].id);
            connect(entry, &QAbstractButton::clicked, owner_,
                    [owner = owner_, id] { owner->trigger(id); });
            layout_->insertWidget(int(wanted.size()) - 1 - i, entry, 0, Qt::AlignRight);
            entries_.append(entry);
        }
        // Keyboard focus moves from the button's neighbour upward, in menu order.
        for (int i = int(entries_.size()) - 1; i > 0; --i)
            setTabOrder(entries_[i], entries_[i - 1]);
        updateGeometry();
    }

  protected:
    // A press beside the entries closes the menu like one on the dimmed window.
    void mousePressEvent(QMouseEvent* e) override {
        // Accepted so the press does not travel to the widgets behind the menu.
        e->accept();
        owner_->closeMenu();
    }

  private:
    FloatingAction* owner_;
    QVBoxLayout* layout_;
    QList<QAbstractButton*> entries_;
};
}  // namespace

// Below narrowWidth all ten entries are returned. Otherwise the five not marked narrow-only are
// returned: damage card, reset buffs, panel analysis, paste build and import.
QList<SpeedDialEntryInfo> FloatingAction::entriesFor(int windowWidth) {
    QList<SpeedDialEntryInfo> out;
    for (const SpeedDialEntryInfo& e : kEntries)
        if (!e.narrowOnly || windowWidth < narrowWidth) out.append(e);
    return out;
}

FloatingAction::FloatingAction(MainFrame* frame) : frame_(frame) {
    setObjectName(QStringLiteral("floatingActionButton"));
    setFixedSize(kButtonSize, kButtonSize);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(26, 26));
    auto paintIcon = [this] {
        // The same "+" while the button is out of reach under an overlay's dim: the dim alone
        // tells that the window behind is not there to use.
        QIcon icon;
        // Pixmaps are made for device ratios 1 and 2. The same pixmap is used for the Disabled
        // state so that Qt does not grey it; the icon is rebuilt on each theme change.
        for (const qreal ratio : {1.0, 2.0}) {
            const QPixmap plus =
                actionIconPixmap(ActionIcon::add, onPrimaryInk(ThemeController::instance().scheme()), 26, ratio);
            icon.addPixmap(plus, QIcon::Normal);
            icon.addPixmap(plus, QIcon::Disabled);
        }
        setIcon(icon);
    };
    paintIcon();
    connect(&ThemeController::instance(), &ThemeController::themeChanged, this, paintIcon);
    auto retranslate = [this] {
        setAccessibleName(translate("More functions"));
        setToolTip(accessibleName());
    };
    retranslate();
    connect(&Translator::instance(), &Translator::localeChanged, this, retranslate);
    connect(this, &QToolButton::clicked, this, [this] { openMenu(); });
    // Without a frame the button only opens nothing. The filter and the overlay tracking are
    // needed only when there is a window to cover.
    if (frame_) {
        frame_->installEventFilter(this);
        connect(frame_->overlays(), &OverlayHost::layersChanged, this,
                &FloatingAction::followOverlays);
        followOverlays();
    }
}

void FloatingAction::followOverlays() {
    // The open menu is itself an overlay, so it is not counted. The button stays enabled while
    // only its own menu is open.
    const int covering = frame_->overlays()->count() - (menu_ ? 1 : 0);
    setEnabled(covering == 0);
}

QWidget* FloatingAction::openMenu() {
    // Opening twice returns the menu already open. Null means nothing was opened.
    if (menu_) return menu_;
    // Nothing opens over a dialog, the drawer or a page from the window behind it.
    if (!frame_ || frame_->overlays()->count() > 0) return nullptr;
    auto* panel = new SpeedDialMenu(this, frame_->width());
    menu_ = panel;
    // The close callback may run after the button is gone. The guarded pointer keeps it from
    // writing into a destroyed object.
    QPointer<FloatingAction> self(this);
    frame_->overlays()->open(
        panel, {OverlayHost::Placement::bottomRight, QColor(0, 0, 0, 90), true, [self] {
                    if (self) self->menu_ = nullptr;
                }});
    return panel;
}

void FloatingAction::closeMenu() {
    // menu_ is cleared here as well as in the close callback, so openMenu works again straight
    // away.
    if (menu_) frame_->overlays()->close(menu_);
    menu_ = nullptr;
}

bool FloatingAction::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame_ && event->type() == QEvent::Resize)
        if (menu_) static_cast<SpeedDialMenu*>(menu_.data())->setWindowWidth(frame_->width());
    return QToolButton::eventFilter(watched, event);
}

void FloatingAction::resetBuffs() {
    // The party, resonance, team and manual switches of the build record, nothing else.
    clearRecordSwitches(switches());
    // The build is recomputed after the switches are cleared, so the shown values drop the cleared
    // buffs.
    GlobalState::instance().updateBuff();
}

void FloatingAction::trigger(const QString& id) {
    // The menu is closed first, so its overlay is gone before the chosen action runs. An unknown
    // id only closes the menu.
    closeMenu();
    using Panel = MainFrame::Panel;
    if (id == QLatin1String("damageCard")) {
        // The card shows the artifacts' grades: it opens once they have arrived.
        fetchstat(this, [this] { showCharacterCard(this); });
    } else if (id == QLatin1String("resetBuffs")) {
        resetBuffs();
    } else if (id == QLatin1String("panelAnalysis")) {
        showPanelAnalysis(this);
    } else if (id == QLatin1String("pasteBuild")) {
        pasteBuild(this, false);
    } else if (id == QLatin1String("moreFunctions")) {
        frame_->scrollToWidget(frame_->panel(Panel::footer));
    } else if (id == QLatin1String("dmgPanel")) {
        frame_->scrollToWidget(frame_->panel(Panel::skillDamage));
    } else if (id == QLatin1String("optionsPanel")) {
        // The options panel is the statistics column's last part.
        frame_->scrollToWidget(
            frame_->panel(Panel::attribute)->findChild<QWidget*>(QStringLiteral("buffPanel")));
    } else if (id == QLatin1String("basicPanel")) {
        frame_->scrollToWidget(frame_->panel(Panel::attribute));
    } else if (id == QLatin1String("characterStats")) {
        frame_->scrollToTop();
    } else if (id == QLatin1String("importUid")) {
        // The opener may be empty, and then nothing happens.
        if (const auto& opener = frame_->uidDialogOpener()) opener();
    }
}
