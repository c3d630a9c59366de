// The journal on big files: opening and showing 1,000,000 records (about
// 40 MB) with 1,000 or with 1,000,000 distinct names, sorting by each column,
// filtering by a name, exporting CSV; and a classroom of 10 files of 1,000
// records. Peak memory: bench_journal_memory.

#include "CsvWriter.h"
#include "Journal.h"
#include "JournalBenchFiles.h"
#include "RecordTableModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <map>

using namespace journal;

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString bigFile(std::int64_t names) {
    static std::map<std::int64_t, QString> made;
    auto& path = made[names];
    if (path.isEmpty()) {
        path = folder().filePath(QStringLiteral("names-%1/res.txt").arg(names));
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeJournalBenchFile(path, 1000000, names);
    }
    return path;
}

void touch(RecordTableModel& model) {
    // What a view asks for on its first screen.
    for (int r = 0; r < std::min(40, model.rowCount()); ++r)
        for (int c = 0; c < ColumnCount; ++c)
            benchmark::DoNotOptimize(model.data(model.index(r, c), Qt::DisplayRole));
}

void OpenAndShow(benchmark::State& state) {
    const QString path = bigFile(state.range(0));
    for (auto _ : state) {
        Journal journal;
        journal.open({path});
        RecordTableModel model(journal);
        touch(model);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(OpenAndShow)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void SortBy(benchmark::State& state) {
    static std::map<std::int64_t, std::unique_ptr<Journal>> journals;
    auto& journal = journals[state.range(0)];
    if (!journal) {
        journal = std::make_unique<Journal>();
        journal->open({bigFile(state.range(0))});
    }
    RecordTableModel model(*journal);
    const int column = static_cast<int>(state.range(1));
    // The first sort by name computes the collation ranks; it is counted once here.
    for (auto _ : state) {
        model.sort(column, Qt::DescendingOrder);
        model.sort(column, Qt::AscendingOrder);
        touch(model);
    }
    state.SetLabel(columnTitle(column).toStdString() + " (two sorts per iteration)");
}
BENCHMARK(SortBy)
    ->ArgsProduct({{1000, 1000000}, {ColSource, ColLine, ColName, ColLeft, ColMark}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void FilterByName(benchmark::State& state) {
    Journal journal;
    journal.open({bigFile(state.range(0))});
    RecordTableModel model(journal);
    model.sort(ColName, Qt::AscendingOrder);
    int shown = 0;
    for (auto _ : state) {
        model.setFilter(QStringLiteral("ученик 42"));
        shown = model.rowCount();
        model.setFilter(QString());
    }
    state.counters["shown"] = shown;
    state.SetLabel("filter on and off per iteration");
}
BENCHMARK(FilterByName)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void ExportCsv(benchmark::State& state) {
    Journal journal;
    journal.open({bigFile(state.range(0))});
    RecordTableModel model(journal);
    const std::vector<int> columns{ColSource, ColLine, ColName,  ColLeft,  ColRight,
                                   ColDouble, ColDrag, ColGame1, ColGame2, ColMark};
    const QString out = folder().filePath(QStringLiteral("out.csv"));
    for (auto _ : state) {
        QString error;
        if (!writeCsvFile(out, journal.store(), model.view().rows(), columns, &error))
            state.SkipWithError("export failed");
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(out).size()) / 1e6;
}
BENCHMARK(ExportCsv)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void OpenClassroom(benchmark::State& state) {
    QStringList files;
    for (int f = 0; f < 10; ++f) {
        const QString path = folder().filePath(QStringLiteral("class/%1/res.txt").arg(f));
        if (!QFileInfo::exists(path)) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            writeJournalBenchFile(path, 1000, 30);
        }
        files << path;
    }
    for (auto _ : state) {
        Journal journal;
        journal.open(files);
        RecordTableModel model(journal);
        touch(model);
    }
}
BENCHMARK(OpenClassroom)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
