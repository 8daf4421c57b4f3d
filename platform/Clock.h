#pragma once

#include <QDate>
#include <QDateTime>
#include <memory>

namespace pos {

// The one source of the time of day; tests replace it to set the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    static QDateTime currentDateTime();
    static QDate today();
    // Takes ownership; a null pointer restores the system clock.
    static void install(std::unique_ptr<Clock> clock);
};

} // namespace pos
