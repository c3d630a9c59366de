// Reading res.txt: the line reader alone on bytes in memory (what the journal
// does with a file it follows), and one reading of the file as "Результаты"
// does it, on 1 k, 100 k and 1 M records (about 40 MB). Run one size per
// process to see its own peak memory, e.g.  bench_results --benchmark_filter=/1000000
// Appending: one results.csv line (open, lock, look at the end, write, close)
// to a local file that already holds about 1000 lines.
//
// max_rss_kB is the process's peak resident memory, file generation included
// (written in 1 MB pieces, so it stays small).

#include "ClassRecord.h"
#include "ResultsReader.h"
#include "ResultsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <map>
#include <sys/resource.h>

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The file of `count` records, made once per size.
QString fileOf(std::int64_t count) {
    static std::map<std::int64_t, QString> made;
    auto it = made.find(count);
    if (it != made.end())
        return it->second;
    const QString path = folder().filePath(QStringLiteral("res-%1.txt").arg(count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    QByteArray piece;
    for (std::int64_t i = 0; i < count; ++i) {
        results::PupilRecord pupil{QStringLiteral("Ученик %1").arg(i), 10, 10, 10,
                                   static_cast<std::int16_t>(i % 11),  10, 6,  0};
        pupil.total = results::totalMark(pupil.left, pupil.right, pupil.dbl, pupil.move);
        piece += results::recordLine(pupil);
        if (piece.size() > (1 << 20)) {
            file.write(piece);
            piece.clear();
        }
    }
    file.write(piece);
    file.close();
    made.emplace(count, path);
    return path;
}

long maxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Takes what a reader of the whole file would: every name's length and the marks.
class CountingSink final : public results::LineSink {
public:
    std::int64_t records = 0;
    std::int64_t badLines = 0;
    std::int64_t checksum = 0;
    void record(std::int64_t, results::Record&& r) override {
        ++records;
        checksum += r.markMilli + static_cast<std::int64_t>(r.nameBytes.size()) + r.scores[3];
    }
    void bad(std::int64_t, results::LineFault, std::string_view) override { ++badLines; }
};

void LineReader(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    QFile file(fileOf(count));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no file");
        return;
    }
    const QByteArray bytes = file.readAll();
    constexpr std::size_t kPiece = 256 * 1024;
    for (auto _ : state) {
        CountingSink sink;
        results::LineReader reader(sink);
        for (qsizetype from = 0; from < bytes.size(); from += qsizetype(kPiece))
            reader.feed(bytes.constData() + from,
                        std::min(kPiece, static_cast<std::size_t>(bytes.size() - from)));
        reader.finish(true);
        if (sink.records != count || sink.badLines != 0)
            state.SkipWithError("the records did not read back");
        benchmark::DoNotOptimize(sink.checksum);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void ReadResultsFile(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    const QString path = fileOf(count);
    const qint64 bytes = QFileInfo(path).size();
    for (auto _ : state) {
        // Not const: benchmark 1.9 deprecates DoNotOptimize of a const object.
        results::StoredTail tail = results::readStoredTail(path);
        if (!tail.readable || tail.count != count || tail.records.size() != 9)
            state.SkipWithError("the file did not read back");
        benchmark::DoNotOptimize(tail);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["max_rss_kB"] = static_cast<double>(maxRssKb());
}

void AppendClassLine(benchmark::State& state) {
    const std::int64_t before = state.range(0);
    const QString path = folder().filePath(QStringLiteral("results-%1.csv").arg(before));
    results::ClassLine line;
    line.time = QDateTime::currentDateTime();
    line.computer = QStringLiteral("kab12-pc03");
    line.account = QStringLiteral("ученик");
    line.program = QStringLiteral("mouse");
    line.version = QStringLiteral("1.0");
    line.run = QStringLiteral("3f9a0c1e5b7d2468");
    line.pupil = QStringLiteral("Иванова Мария");
    line.activity = QStringLiteral("Левая");
    line.score = 10;
    line.mark = QStringLiteral("4.375");
    line.errors = 0;
    line.seconds = 12.5;
    QFile::remove(path);
    for (std::int64_t i = 0; i < before; ++i) {
        if (!results::appendClassLine(path, line).saved) {
            state.SkipWithError("the file could not be made");
            return;
        }
    }
    // The file grows by a line an iteration: it is cut back now and then, so
    // that it holds between `before` and `before` + 1000 lines.
    const qint64 size = QFileInfo(path).size();
    std::int64_t appended = 0;
    for (auto _ : state) {
        results::AppendOutcome outcome = results::appendClassLine(path, line);
        if (!outcome.saved)
            state.SkipWithError("not saved");
        benchmark::DoNotOptimize(outcome);
        if (++appended % 1000 == 0) {
            state.PauseTiming();
            QFile::resize(path, size);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["file_kB"] = static_cast<double>(size) / 1e3;
}

} // namespace

BENCHMARK(AppendClassLine)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineReader)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadResultsFile)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
