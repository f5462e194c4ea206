/*
 * GestureLine holds a direction, the movement summed since the last change of phase, and three
 * flags. update moves the line from waiting to started, and then to completed or failed. reset
 * returns it to waiting with the sums cleared.
 */
#pragma once
// One straight pointer drag in one direction, fed movement by movement.
enum class SwipeDirection { left, right, up, down };

class GestureLine {
public:
    // These distances are in the units of update's dx and dy. A line starts at 25 along its
    // direction, completes past 100 along after it has started, and fails at 40 across it.
    static constexpr double startDistance = 25;
    static constexpr double completeDistance = 100;
    static constexpr double failDistance = 40;

    explicit GestureLine(SwipeDirection direction);

    void reset();
    void update(double dx, double dy);

    SwipeDirection direction() const { return direction_; }
    bool isStarted() const { return started_; }
    bool isCompleted() const { return completed_; }
    bool isFailed() const { return failed_; }
    // Before the line starts, these return the movement summed since reset. After it starts, they
    // return the movement summed from the starting movement onward.
    double gestureX() const { return x_; }
    double gestureY() const { return y_; }

private:
    SwipeDirection direction_;
    bool counterAxisHorizontal_;  // the axis across the direction
    double x_ = 0, y_ = 0;
    bool started_ = false, completed_ = false, failed_ = false;
};
