#include "gui/theme_host.h"

#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <QStyle>
#include <QVariant>

namespace {
// One compound selector, `QPushButton#name[chip="true"]`, without its states and sub-controls:
// they do not change which widgets the rule can reach.
struct Compound {
    QByteArray type;  // empty: any widget
    QString id;
    std::vector<std::pair<QByteArray, QString>> attributes;  // a null value: the property is set
};
// The compounds of a selector, from the outermost ancestor to the widget itself.
using Selector = std::vector<Compound>;

struct Rule {
    QString selectors;
    QString body;
};

std::vector<Rule> rulesOf(const QString& sheet) {
    std::vector<Rule> rules;
    for (const QString& chunk : sheet.split(u'}', Qt::SkipEmptyParts)) {
        const qsizetype open = chunk.indexOf(u'{');
        if (open < 0) continue;
        rules.push_back({chunk.left(open).simplified(), chunk.mid(open + 1).simplified()});
    }
    return rules;
}

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'-';
}

Compound compoundOf(QStringView text) {
    Compound c;
    qsizetype i = 0;
    const auto name = [&] {
        const qsizetype from = i;
        while (i < text.size() && isNameChar(text[i])) ++i;
        return text.mid(from, i - from).toString();
    };
    if (i < text.size() && text[i] == u'*')
        ++i;
    else
        c.type = name().toLatin1();
    while (i < text.size()) {
        const QChar at = text[i++];
        if (at == u'#') {
            c.id = name();
        } else if (at == u'[') {
            const QByteArray attribute = name().toLatin1();
            QString value;
            if (i < text.size() && text[i] == u'=') {
                ++i;
                const bool quoted = i < text.size() && text[i] == u'"';
                if (quoted) ++i;
                const qsizetype from = i;
                while (i < text.size() && text[i] != (quoted ? u'"' : u']')) ++i;
                value = text.mid(from, i - from).toString();
                if (value.isNull()) value = QStringLiteral("");
            }
            while (i < text.size() && text[i] != u']') ++i;
            ++i;
            c.attributes.emplace_back(attribute, value);
        } else {
            break;  // a state or a sub-control: the rest says nothing about which widget
        }
    }
    return c;
}

std::vector<Selector> selectorsOf(const QString& group) {
    std::vector<Selector> selectors;
    for (const QString& one : group.split(u',', Qt::SkipEmptyParts)) {
        Selector s;
        QString spaced = one;
        spaced.replace(u'>', u' ');  // a child is also a descendant: a wider net
        for (const QString& part : spaced.split(u' ', Qt::SkipEmptyParts))
            s.push_back(compoundOf(part));
        if (!s.empty()) selectors.push_back(std::move(s));
    }
    return selectors;
}

bool matches(const Compound& c, const QObject* object) {
    if (!c.type.isEmpty() && !object->inherits(c.type.constData())) return false;
    if (!c.id.isEmpty() && object->objectName() != c.id) return false;
    for (const auto& [name, value] : c.attributes) {
        const QVariant v = object->property(name.constData());
        if (!v.isValid()) return false;
        // Properties that read as text are compared; any other may match.
        const int type = v.metaType().id();
        const bool text = type == QMetaType::Bool || type == QMetaType::QString ||
                          type == QMetaType::Int || type == QMetaType::QByteArray;
        if (!value.isNull() && text && v.toString() != value) return false;
    }
    return true;
}

bool matches(const Selector& s, const QWidget* widget) {
    if (!matches(s.back(), widget)) return false;
    const QObject* ancestor = widget->parent();
    for (auto it = s.rbegin() + 1; it != s.rend(); ++it) {
        while (ancestor && !matches(*it, ancestor)) ancestor = ancestor->parent();
        if (!ancestor) return false;
        ancestor = ancestor->parent();
    }
    return true;
}
}  // namespace

// Watches the hidden controls that still wear an earlier sheet, and restyles each one as it
// shows (its Show event comes before its first paint). A helper of its own: the window filters
// events of its own widgets for other reasons, and this watch comes off a control once it is
// restyled.
class ThemeHost::ShowWatch : public QObject {
  public:
    explicit ShowWatch(ThemeHost* host) : QObject(host), host_(host) {}

    void wait(QWidget* widget) {
        if (waiting_.contains(widget)) return;
        waiting_.insert(widget);
        widget->installEventFilter(this);
        connect(widget, &QObject::destroyed, this, &ShowWatch::forget);
    }
    void done(QWidget* widget) {
        if (!waiting_.remove(widget)) return;
        widget->removeEventFilter(this);
        disconnect(widget, &QObject::destroyed, this, &ShowWatch::forget);
    }
    bool waiting(const QWidget* widget) const { return waiting_.contains(widget); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && waiting_.contains(watched))
            host_->restyleShown(static_cast<QWidget*>(watched));
        return false;
    }

  private:
    void forget(QObject* widget) { waiting_.remove(widget); }

    ThemeHost* host_;
    QSet<const QObject*> waiting_;
};

// The rules whose text changed between two sheets (colours, for a change of theme), gathered
// over every change so far: a control hidden across several changes may differ by any of them.
class ThemeHost::ThemedRules {
  public:
    void add(const QString& before, const QString& after) {
        if (all_) return;
        const std::vector<Rule> a = rulesOf(before);
        const std::vector<Rule> b = rulesOf(after);
        if (a.size() != b.size()) {
            all_ = true;  // another layout of the sheet: anything may have changed
            return;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].selectors != b[i].selectors) {
                all_ = true;
                return;
            }
            if (a[i].body == b[i].body || seen_.contains(b[i].selectors)) continue;
            seen_.insert(b[i].selectors);
            for (Selector& s : selectorsOf(b[i].selectors)) selectors_.push_back(std::move(s));
        }
    }
    // Whether a rule that changed may style `widget`.
    bool reach(const QWidget* widget) const {
        if (all_) return true;
        for (const Selector& s : selectors_)
            if (matches(s, widget)) return true;
        return false;
    }

  private:
    bool all_ = false;
    QSet<QString> seen_;
    std::vector<Selector> selectors_;
};

ThemeHost::ThemeHost(QWidget* parent)
    : QWidget(parent), watch_(new ShowWatch(this)), themed_(std::make_unique<ThemedRules>()) {}

ThemeHost::~ThemeHost() = default;

void ThemeHost::setThemeStyleSheet(const QString& sheet) {
    if (sheet == sheet_ && !QWidget::styleSheet().isEmpty()) return;
    const QString previous = std::exchange(sheet_, sheet);
    if (QWidget::styleSheet().isEmpty()) {
        // The first sheet installs the stylesheet style on the window and its widgets (those
        // already polished are restyled by it); from then on the style reads the property.
        QWidget::setStyleSheet(sheet);
        return;
    }
    themed_->add(previous, sheet);
    // The style keeps the window's parsed sheet until the window is unpolished.
    style()->unpolish(this);
    restyleShown(this);
    // Widgets that paint in the theme's colours themselves paint again.
    update();
}

void ThemeHost::clearThemeStyleSheet() {
    sheet_.clear();
    QWidget::setStyleSheet(QString());
}

bool ThemeHost::waitsForTheme(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (watch_->waiting(w)) return true;
        if (w == this) break;
    }
    return false;
}

void ThemeHost::restyleShown(QWidget* root) {
    // In the order the style restyles a widget and its children: the widget first, then each
    // child with its own children. A hidden widget waits with all it holds. Only the rules that
    // changed are read again: the others matched before and match the same widgets now.
    QEvent styleChange(QEvent::StyleChange);
    std::vector<QWidget*> stack{root};
    while (!stack.empty()) {
        QWidget* w = stack.back();
        stack.pop_back();
        if (!w->isVisible()) {
            watch_->wait(w);
            continue;
        }
        watch_->done(w);
        if (w == this || themed_->reach(w)) {
            w->style()->polish(w);
            // Widgets that set colours of their own over the sheet's (text inks) put them back.
            QCoreApplication::sendEvent(w, &styleChange);
        }
        const QObjectList& children = w->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->isWidgetType()) stack.push_back(static_cast<QWidget*>(*it));
    }
}
