/*
 * Coalesces GlobalState notifications: the first sets pending_ and queues deliver(), later ones
 * wait, and deliver() clears the flag before emitting changed().
 */
#include "gui/state_notifier.h"

StateNotifier::StateNotifier(QObject* parent) : QObject(parent) {
    listener_ = GlobalState::instance().addListener([this] {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(this, &StateNotifier::deliver, Qt::QueuedConnection);
    });
}

StateNotifier::~StateNotifier() {
    GlobalState::instance().removeListener(listener_);
}

void StateNotifier::deliver() {
    pending_ = false;
    emit changed();
}
