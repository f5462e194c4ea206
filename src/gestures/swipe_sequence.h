#pragma once
// Recognises a sequence of straight drags made without lifting the pointer. Pure: fed pan
// start, movements and pan end by whoever watches the pointer.
#include <cstddef>
#include <vector>

#include "gestures/gesture_line.h"

class SwipeSequence {
public:
    enum class Report {
        none,       // nothing to report
        completed,  // the whole sequence was drawn (reported once per pan)
        lifted,     // the pointer was lifted while the sequence was still watched
    };

    explicit SwipeSequence(std::vector<GestureLine> sequence);

    void panStart();
    Report panUpdate(double dx, double dy);
    Report panEnd();

    bool isActive() const { return active_; }
    std::size_t currentIndex() const { return index_; }
    const std::vector<GestureLine>& lines() const { return lines_; }

private:
    std::vector<GestureLine> lines_;
    std::size_t index_ = 0;
    bool active_ = false;
};
