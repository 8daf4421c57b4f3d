/*
 * Routes time queries through one process-wide clock, a function-local static that starts as the
 * system clock.
 */
#include "platform/Clock.h"

namespace pos {

namespace {

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

std::unique_ptr<Clock>& installedClock() {
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}
} // namespace

QDateTime Clock::currentDateTime() {
    return installedClock()->now();
}

QDate Clock::today() {
    return installedClock()->now().date();
}

void Clock::install(std::unique_ptr<Clock> clock) {
    // A null argument falls back to the system clock, so the static never holds a null pointer.
    installedClock() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

} // namespace pos
