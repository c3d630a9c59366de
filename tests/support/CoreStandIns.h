#pragma once
// Scripted stand-ins for the random source and the clock, which the rules
// take as well as the windows: no widgets, so the rules' tests can use them.

#include "Clock.h"
#include "RandomSource.h"

#include <QDateTime>
#include <QList>
#include <QQueue>
#include <QTime>
#include <QTimeZone>
#include <cstdint>

class ScriptedRandom final : public RandomSource {
public:
    QQueue<double> values; // numbers to hand out; `fallback` when empty
    double fallback = 0.5;
    QList<std::uint32_t> reseeds; // every re-seed, in order

    double next() override { return values.isEmpty() ? fallback : values.dequeue(); }
    void reseed(std::uint32_t seed) override { reseeds.append(seed); }
};

class FixedClock final : public Clock {
public:
    QTime now{12, 0, 0};
    // Moscow time on the day the tests were written, unless a test sets another.
    QDateTime date{QDate(2026, 12, 13), QTime(12, 0, 0), QTimeZone(3 * 3600)};
    std::int64_t steady = 0; // advanced by the tests
    QTime timeOfDay() const override { return now; }
    QDateTime dateTime() const override { return date; }
    std::int64_t steadyMs() const override { return steady; }
};
