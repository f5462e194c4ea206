/*
 * Runs a list of GestureLines one after another within a single pan. panStart resets every line.
 * Each panUpdate feeds the current line and moves on to the next line when the current one
 * completes, reporting completed once the last line completes. panEnd reports lifted only while
 * the sequence is still active. Updates given before panStart, or after the sequence has finished
 * or been abandoned, report none.
 */
#include "gestures/swipe_sequence.h"

SwipeSequence::SwipeSequence(std::vector<GestureLine> sequence) : lines_(std::move(sequence)) {}

void SwipeSequence::panStart() {
    active_ = true;
    index_ = 0;
    for (GestureLine& line : lines_) line.reset();
}

SwipeSequence::Report SwipeSequence::panUpdate(double dx, double dy) {
    if (!active_ || index_ >= lines_.size()) return Report::none;
    GestureLine& current = lines_[index_];
    current.update(dx, dy);
    // The previous line has already completed. Feeding it the same movement keeps its sideways
    // check running while the next line waits to start.
    if (!current.isStarted() && index_ > 0) {
        // Until the next line starts, the previous one is still watched: drifting across it
        // abandons the sequence without a report.
        GestureLine& previous = lines_[index_ - 1];
        previous.update(dx, dy);
        if (previous.isFailed()) active_ = false;
        return Report::none;
    }
    if (current.isCompleted()) {
        // Only the next update reaches the new line, so any movement beyond the completing one is
        // not passed on to it.
        ++index_;
        if (index_ == lines_.size()) {
            active_ = false;
            return Report::completed;
        }
    }
    return Report::none;
}

SwipeSequence::Report SwipeSequence::panEnd() {
    if (!active_) return Report::none;
    active_ = false;
    return Report::lifted;
}
