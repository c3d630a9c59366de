#pragma once

#include <QtCore/QTime>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QTime timeOfDay() const = 0;
    int secondsSinceMidnight() const { return timeOfDay().msecsSinceStartOfDay() / 1000; }
};

class SystemClock final : public Clock {
public:
    QTime timeOfDay() const override { return QTime::currentTime(); }
};
