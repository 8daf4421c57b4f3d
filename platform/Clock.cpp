#include "platform/Clock.h"

namespace pos {
namespace {
std::unique_ptr<Clock>& installed() {
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}
} // namespace

QDateTime Clock::currentDateTime() {
    return installed()->now();
}

QDate Clock::today() {
    return installed()->now().date();
}

void Clock::install(std::unique_ptr<Clock> clock) {
    installed() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

} // namespace pos
