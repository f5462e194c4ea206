#pragma once
// Work spread over turns of the event loop. Queued tasks run in order from a zero timer, as many
// in one turn as fit in the queue's budget (at least one), so that the window goes on painting
// and answering between them. Everything runs on the thread that owns the queue.
#include <chrono>
#include <deque>
#include <functional>

#include <QObject>
#include <QTimer>

class TurnQueue : public QObject {
    Q_OBJECT
  public:
    // `budget`: how long one turn may go on starting further tasks; zero runs one task a turn.
    explicit TurnQueue(std::chrono::milliseconds budget, QObject* parent = nullptr);

    // Runs `task` after those queued before it, on a later turn. A task may queue more.
    void add(std::function<void()> task);
    // Drops the tasks not yet run.
    void clear();
    bool isEmpty() const { return tasks_.empty(); }
    int size() const { return static_cast<int>(tasks_.size()); }

  private:
    void runTurn();

    std::chrono::milliseconds budget_;
    std::deque<std::function<void()>> tasks_;
    QTimer timer_;
};
