#pragma once
// Every snack bar a window shows while this lives, as it was when it came up. Tests shorten the
// bars' durations, and a busy machine stretches the work between the showing and a look at the
// bar past them: what was said is checked here, not on the screen.
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "gui/snack_bar.h"

struct ShownBar {
    SnackKind kind;
    QString text;
    int durationMs;
    bool closeAction;
    qint64 atMs;  // since the recording began
};

class ShownBars {
  public:
    explicit ShownBars(SnackBar* bar) {
        clock_.start();
        connection_ = QObject::connect(bar, &SnackBar::shownChanged, bar, [this, bar](bool on) {
            if (on)
                bars_.append({bar->kind(), bar->text(), bar->durationMs(), bar->hasCloseAction(),
                              clock_.elapsed()});
        });
    }
    ~ShownBars() { QObject::disconnect(connection_); }
    ShownBars(const ShownBars&) = delete;
    ShownBars& operator=(const ShownBars&) = delete;

    const QList<ShownBar>& all() const { return bars_; }
    bool isEmpty() const { return bars_.isEmpty(); }
    int size() const { return int(bars_.size()); }
    const ShownBar& last() const { return bars_.last(); }
    void clear() { bars_.clear(); }

    // The texts of the bars of `kind`, in order.
    QStringList texts(SnackKind kind) const {
        QStringList out;
        for (const ShownBar& b : bars_)
            if (b.kind == kind) out << b.text;
        return out;
    }
    // Every text shown, for the message of a failed check.
    QString summary() const {
        QStringList out;
        for (const ShownBar& b : bars_) out << b.text;
        return out.join(QStringLiteral(" | "));
    }

  private:
    QList<ShownBar> bars_;
    QElapsedTimer clock_;
    QMetaObject::Connection connection_;
};
