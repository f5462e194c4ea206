#pragma once
// Widgets listen to the build state through this adapter: every notification of GlobalState
// (after the engine has run) schedules one changed() signal, and any number of notifications
// within one event-loop turn give a single signal.
#include <QObject>

#include "calculator/global_state.h"

class StateNotifier : public QObject {
    Q_OBJECT
  public:
    explicit StateNotifier(QObject* parent = nullptr);
    ~StateNotifier() override;

  signals:
    void changed();

  private:
    void deliver();

    GlobalState::ListenerId listener_ = 0;
    bool pending_ = false;
};
