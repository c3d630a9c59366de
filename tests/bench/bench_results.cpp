// One reading of res.txt as "Результаты" does it, on files of 1 k, 100 k and
// 1 M records (about 40 MB). Run one size per process to see its own peak
// memory, e.g.  bench_results --benchmark_filter=/1000000
//
// max_rss_kB is the process's peak resident memory, file generation included
// (written in 1 MB pieces, so it stays small).

#include "ResultsFile.h"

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

void ReadResultsFile(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    const QString path = fileOf(count);
    const qint64 bytes = QFileInfo(path).size();
    for (auto _ : state) {
        const results::FileTail tail = results::readTail(path);
        if (!tail.complete || tail.count != count || tail.records.size() != 9)
            state.SkipWithError("the file did not read back");
        benchmark::DoNotOptimize(tail);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["max_rss_kB"] = static_cast<double>(maxRssKb());
}

} // namespace

BENCHMARK(ReadResultsFile)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
