#include "utils/store_turns.h"

#include <deque>

#include <QObject>
#include <QPointer>
#include <QThread>

namespace storeturns {

namespace {
struct Waiting {
    QPointer<QObject> context;
    bool bound = false;  // whether it has a context, which may go
    std::function<void()> write;
};

struct Turns {
    QThread* apart = nullptr;  // compared only: the thread object may be gone by then
    QPointer<QThread> alive;
    std::deque<Waiting> waiting;
};

Turns& turns() {
    static Turns t;
    return t;
}

// Receives the end of a write apart on the thread that runs what waits for it.
QObject& anchor() {
    static QObject* object = new QObject;
    return *object;
}

void runWaiting() {
    Turns& t = turns();
    while (!t.apart && !t.waiting.empty()) {
        Waiting next = std::move(t.waiting.front());
        t.waiting.pop_front();
        if (!next.bound || next.context) next.write();
    }
}

void ended(QThread* thread) {
    Turns& t = turns();
    if (t.apart != thread) return;
    t.apart = nullptr;
    t.alive.clear();
    runWaiting();
}

// A write apart whose thread has finished has ended, also before its end has been received.
void settle() {
    Turns& t = turns();
    if (t.apart && (!t.alive || t.alive->isFinished())) ended(t.apart);
}
}  // namespace

void writingApart(QThread* thread) {
    Turns& t = turns();
    t.apart = thread;
    t.alive = thread;
    QObject::connect(thread, &QThread::finished, &anchor(), [thread] { ended(thread); });
}

bool busy() {
    settle();
    return turns().apart != nullptr;
}

void whenFree(QObject* context, std::function<void()> write) {
    settle();
    Turns& t = turns();
    if (!t.apart && t.waiting.empty()) {
        write();
        return;
    }
    t.waiting.push_back({context, context != nullptr, std::move(write)});
}

void finish() {
    Turns& t = turns();
    if (t.alive) t.alive->wait();
    if (t.apart) ended(t.apart);
    runWaiting();
}

}  // namespace storeturns
