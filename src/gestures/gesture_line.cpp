/*
 * Follows one straight drag by summing the movements it is given. First it waits until the drag
 * has gone startDistance along its direction. Then it starts counting again from zero, marks the
 * line completed once it passes completeDistance along, and marks it failed once the sideways
 * movement reaches failDistance. Completion and failure both stay set until reset.
 */
#include "gestures/gesture_line.h"

#include <cmath>

GestureLine::GestureLine(SwipeDirection direction)
    : direction_(direction),
      counterAxisHorizontal_(direction == SwipeDirection::up || direction == SwipeDirection::down) {
    reset();
}

void GestureLine::reset() {
    x_ = y_ = 0;
    started_ = completed_ = failed_ = false;
}

void GestureLine::update(double dx, double dy) {
    if (!started_) {
        x_ += dx;
        y_ += dy;
        switch (direction_) {
        case SwipeDirection::left: started_ = x_ <= -startDistance; break;
        case SwipeDirection::right: started_ = x_ >= startDistance; break;
        case SwipeDirection::up: started_ = y_ <= -startDistance; break;
        case SwipeDirection::down: started_ = y_ >= startDistance; break;
        }
        if (!started_) return;
        // The sum is cleared so that the distance needed to start does not count toward
        // completion. The starting movement is then added again below: for a right line fed dx 30
        // from rest, x becomes 30, not 0.
        x_ = y_ = 0;
    }
    if (failed_) return;
    // The movement that starts a line also counts as the line's first movement.
    x_ += dx;
    y_ += dy;
    // Once failed, every later update returns at the check above, so a failed line never completes
    // afterwards.
    if (std::abs(counterAxisHorizontal_ ? x_ : y_) >= failDistance) {
        failed_ = true;
        return;
    }
    switch (direction_) {
    // The result is latched with ||, so a completed line stays completed even if the drag later
    // moves back.
    case SwipeDirection::left: completed_ = completed_ || x_ < -completeDistance; break;
    case SwipeDirection::right: completed_ = completed_ || x_ > completeDistance; break;
    case SwipeDirection::up: completed_ = completed_ || y_ < -completeDistance; break;
    case SwipeDirection::down: completed_ = completed_ || y_ > completeDistance; break;
    }
}
