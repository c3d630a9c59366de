#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QTime>

#include <chrono>
#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QTime timeOfDay() const = 0;
    // The local date and time with its offset from UTC, for dated records.
    virtual QDateTime dateTime() const = 0;
    // Milliseconds of a clock that never goes back, for durations.
    virtual std::int64_t steadyMs() const = 0;
    int secondsSinceMidnight() const { return timeOfDay().msecsSinceStartOfDay() / 1000; }
};

class SystemClock final : public Clock {
public:
    QTime timeOfDay() const override { return QTime::currentTime(); }
    QDateTime dateTime() const override { return QDateTime::currentDateTime(); }
    std::int64_t steadyMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};
