#pragma once
// Counts the restyles a widget goes through while this watches it: each style change (and, when
// asked, each polish) that reaches the widget.
#include <QEvent>
#include <QObject>

struct StyleChanges : QObject {
    explicit StyleChanges(QObject* watched, bool polishesToo = false) : polishes(polishesToo) {
        watched->installEventFilter(this);
    }
    int count = 0;
    bool polishes = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::StyleChange || (polishes && e->type() == QEvent::Polish)) ++count;
        return false;
    }
};
