#include "utils/turn_queue.h"

#include <QElapsedTimer>
#include <exception>
#include <string>

#include "utils/logging.h"

TurnQueue::TurnQueue(std::chrono::milliseconds budget, QObject* parent)
    : QObject(parent), budget_(budget) {
    // A zero timer fires once a turn, after the window system's events and the posted ones
    // (paints, layouts) have had theirs.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &TurnQueue::runTurn);
}

void TurnQueue::add(std::function<void()> task) {
    tasks_.push_back(std::move(task));
    if (!timer_.isActive()) timer_.start();
}

void TurnQueue::clear() {
    tasks_.clear();
    timer_.stop();
}

void TurnQueue::runTurn() {
    QElapsedTimer turn;
    turn.start();
    do {
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        try {
            task();
        } catch (const std::exception& e) {
            // Nothing crosses the event loop; a task reports its own failures, this is the net.
            logger().error(std::string("queued task: ") + e.what());
        }
    } while (!tasks_.empty() && turn.elapsed() < budget_.count());
    if (tasks_.empty()) timer_.stop();
}
