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

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that stands still until moved.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(const QDateTime& at) { at_ = at; }

private:
    QDateTime at_;
};

} // namespace pos
