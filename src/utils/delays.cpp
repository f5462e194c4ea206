#include "utils/delays.h"

// A function-local static, created on first call and shared by every caller afterwards.
Delays& delays() {
    static Delays d;
    return d;
}
