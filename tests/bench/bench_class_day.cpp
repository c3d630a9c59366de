// The day pages on a school year of one class: 1,000,000 results.csv lines
// (20 computers, 1,000 pupils, runs of the trainer's four exercises, its mark
// and a faces game through the school days from 08:00 to 15:00). One day of
// the class, and the pupils who need attention over a week and over
// everything.

#include "Attention.h"
#include "BenchMain.h"
#include "ClassDay.h"
#include "Journal.h"
#include "JournalBenchFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

using namespace journal;

namespace {

constexpr int kComputers = 20;
constexpr int kLinesEach = 50000;
constexpr int kPupils = 1000;
constexpr int kRunsADay = 50; // one every 8 minutes on each computer
const QDate kFirstDay(2026, 9, 1);
const QTimeZone kZone(3 * 3600);

// The school days from the first one: Monday to Friday.
QDate schoolDay(int index) {
    for (QDate day = kFirstDay;; day = day.addDays(1))
        if (day.dayOfWeek() <= 5 && index-- == 0)
            return day;
}

Journal& classYear() {
    static QTemporaryDir dir;
    static Journal journal;
    if (journal.store().size() > 0)
        return journal;
    static constexpr const char* kActivities[] = {"left", "right", "double",
                                                  "drag", "mark",  "faces"};
    constexpr int kSteps = 6;
    QStringList paths;
    std::vector<QDate> days;
    for (int c = 0; c < kComputers; ++c) {
        BenchResultsFile file(dir.path(), c);
        if (!file.isOpen())
            return journal;
        for (int i = 0; i < kLinesEach; ++i) {
            const int run = i / kSteps;
            const int step = i % kSteps;
            const int dayIndex = run / kRunsADay;
            if (static_cast<std::size_t>(dayIndex) >= days.size())
                days.push_back(schoolDay(dayIndex));
            // Written as the programs write it, with the offset: Moscow time.
            const QDateTime start(days[static_cast<std::size_t>(dayIndex)],
                                  QTime(8, 0).addSecs((run % kRunsADay) * 480 + c * 7), kZone);
            const QByteArray time = start.addSecs(step * 40).toString(Qt::ISODate).toLatin1();
            const int pupil = (run * 7 + c * 50) % kPupils;
            const bool faces = step == 5;
            const int score = (i * 7 + c) % 11;
            QByteArray rest = ",4.375,,,";
            if (step != 4)
                rest = QByteArray::number(faces ? score * 3 : score) + ",," +
                       QByteArray::number(i % 3) + ',' + QByteArray::number(i % 97) + ".5,";
            file.add(time, faces, run, QStringLiteral("Ученик %1").arg(pupil), kActivities[step],
                     rest + "speed=2\r\n");
        }
        paths << file.path();
    }
    if (const QStringList errors = journal.open(paths); !errors.isEmpty())
        qFatal("%s", qPrintable(errors.join(u'\n')));
    if (journal.store().badLineCount() > 0)
        qFatal("unreadable lines: %lld", static_cast<long long>(journal.store().badLineCount()));
    return journal;
}

// A day in the middle of the year.
const QDate kDay = schoolDay(kLinesEach / 6 / kRunsADay / 2);

void ClassDayOfAMillion(benchmark::State& state) {
    Journal& journal = classYear();
    const std::vector<std::uint32_t> pupils = classPupils(journal.store());
    std::size_t practised = 0;
    for (auto _ : state) {
        // Not const: benchmark 1.9 deprecates DoNotOptimize of a const object.
        ClassDay day = classDay(journal.store(), journal.results(), kDay, pupils);
        practised = day.practised.size();
        benchmark::DoNotOptimize(day.runs);
    }
    state.counters["lines"] = static_cast<double>(journal.store().size());
    state.counters["results"] = static_cast<double>(journal.results().all().size());
    state.counters["practised"] = static_cast<double>(practised);
}
BENCHMARK(ClassDayOfAMillion)->Unit(benchmark::kMillisecond);

void AttentionOfAMillion(benchmark::State& state) {
    Journal& journal = classYear();
    const std::vector<std::uint32_t> pupils = classPupils(journal.store());
    const Period period = state.range(0) == 0 ? makePeriod(PeriodKind::All, kDay)
                                              : makePeriod(PeriodKind::Week, kDay);
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto found = attention(journal.store(), journal.results(), period, pupils, kDay, 7);
        rows = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(AttentionOfAMillion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
