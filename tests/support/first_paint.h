#pragma once
// Calls back at the first paint event of a widget (the start's tests and benchmark watch the
// progress indicator with it).
#include <functional>
#include <utility>

#include <QEvent>
#include <QObject>
#include <QWidget>

class FirstPaint : public QObject {
  public:
    FirstPaint(QWidget* widget, std::function<void()> seen) : seen_(std::move(seen)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && seen_) {
            watched->removeEventFilter(this);
            std::exchange(seen_, {})();
        }
        return false;
    }

  private:
    std::function<void()> seen_;
};
