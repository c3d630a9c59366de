// The journal on big files: opening and showing 1,000,000 records (about
// 40 MB) with 1,000 or with 1,000,000 distinct names, sorting by each column,
// filtering by a name, exporting CSV, the pupils worked out (with and without
// a class list); and a classroom of 10 files of 1,000 records. Peak memory:
// bench_journal_memory. Also a school year of results.csv (20 computers of
// 50,000 lines, 1,000 pupils) through the class record reader into its rows,
// on one thread and on two, with the peak resident memory of the reading.

#include "BenchMain.h"
#include "ClassRecordReader.h"
#include "CsvWriter.h"
#include "Journal.h"
#include "JournalBenchFiles.h"
#include "PupilSummary.h"
#include "RecordTableModel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <map>
#include <thread>
#include <unistd.h>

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

// The pupils' page first shown: every name's key and pupil, the records
// counted by name, the collation ranks and each pupil's name. With a class
// list of 30 and a merge, every name is looked up among them too.
void PupilsOf(benchmark::State& state) {
    const QString path = bigFile(state.range(0));
    const bool listed = state.range(1) != 0;
    QStringList list;
    for (int n = 1; n <= 30; ++n)
        list << QStringLiteral("Ученик %1").arg(n);
    std::size_t pupils = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto journal = std::make_unique<Journal>();
        journal->open({path});
        state.ResumeTiming();
        NameTable& names = journal->store().names();
        if (listed) {
            names.setClassList(list);
            names.setMerges({{QStringLiteral("ученик 31"), QStringLiteral("Ученик 1")}});
        }
        PupilSummary summary;
        summary.index(journal->store(), journal->results());
        summary.summarise(journal->store(), journal->results(), Period{}, QDate::currentDate());
        for (std::size_t e = 0; e < std::min<std::size_t>(40, summary.size()); ++e)
            benchmark::DoNotOptimize(names.pupilName(summary.row(e).pupil));
        pupils = summary.size();
        state.PauseTiming();
        journal.reset();
        state.ResumeTiming();
    }
    state.counters["pupils"] = static_cast<double>(pupils);
    state.SetLabel(listed ? "class list of 30 and a merge" : "no class list");
}
BENCHMARK(PupilsOf)
    ->ArgsProduct({{1000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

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

QStringList classFolder(int computers, int lines, int pupils) {
    static QStringList made;
    if (made.isEmpty())
        made = writeClassYear(folder().filePath(QStringLiteral("year")), computers, lines, pupils);
    return made;
}

long long peakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Sets the peak back to what is resident now, so that one reading's own
// peak is seen rather than the generator's or an earlier benchmark's.
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void readClassFiles(const QStringList& files, ClassRows& rows, int firstSource) {
    for (qsizetype f = 0; f < files.size(); ++f) {
        ClassRowsSink sink(rows, firstSource + int(f));
        ClassRecordReader reader(sink);
        const int fd = ::open(QFile::encodeName(files[f]).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        QString error;
        readClassRecord(fd, reader, &error);
        ::close(fd);
    }
}

void ReadClassYear(benchmark::State& state) {
    const QStringList files = classFolder(20, 50000, 1000);
    if (files.size() != 20) {
        state.SkipWithError("the files could not be written");
        return;
    }
    const int threads = static_cast<int>(state.range(0));
    std::size_t rowCount = 0;
    std::size_t memory = 0;
    long long peak = 0;
    long long before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        before = peakKilobytes();
        state.ResumeTiming();
        std::vector<ClassRows> parts(static_cast<std::size_t>(threads));
        std::vector<std::thread> workers;
        const qsizetype share = (files.size() + threads - 1) / threads;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                readClassFiles(files.mid(t * share, share), parts[std::size_t(t)], int(t * share));
            });
        for (auto& w : workers)
            w.join();
        rowCount = 0;
        memory = 0;
        for (auto& p : parts) {
            p.shrink();
            rowCount += p.size();
            memory += p.memoryBytes();
        }
        state.PauseTiming();
        peak = peakKilobytes();
        parts.clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rowCount);
    state.counters["bytes_per_row"] = rowCount ? double(memory) / double(rowCount) : 0;
    state.counters["rows_MB"] = double(memory) / 1e6;
    state.counters["peak_MB"] = double(peak) / 1024;
    state.counters["peak_over_start_MB"] = double(peak - before) / 1024;
    state.SetLabel(std::to_string(threads) + " thread(s), 20 files");
}
BENCHMARK(ReadClassYear)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}

// The same school year opened in the journal as a class: both files of each
// computer, records dated from their lines, results counted, the records
// table made and its first screen asked for. Peak memory over the start.
void OpenClassYear(benchmark::State& state) {
    const QStringList csv = classFolder(20, 50000, 1000);
    if (csv.size() != 20) {
        state.SkipWithError("the files could not be written");
        return;
    }
    QStringList files;
    for (const QString& path : csv)
        files << path << QFileInfo(path).dir().filePath(QStringLiteral("res.txt"));
    long long peak = 0;
    long long before = 0;
    std::size_t records = 0;
    std::size_t results = 0;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        before = peakKilobytes();
        state.ResumeTiming();
        {
            Journal journal;
            journal.open(files);
            RecordTableModel model(journal);
            touch(model);
            records = journal.store().size();
            results = journal.results().all().size();
            rows = model.rowCount();
            state.PauseTiming();
            peak = peakKilobytes();
            state.ResumeTiming();
        }
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["results"] = static_cast<double>(results);
    state.counters["rows"] = rows;
    state.counters["peak_over_start_MB"] = double(peak - before) / 1024;
    state.SetLabel("20 computers: results.csv 50,000 lines + res.txt");
}
BENCHMARK(OpenClassYear)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
