// The pupils' page on a class of 1,000 pupils: a school year of results.csv
// (20 computers of 50,000 lines: runs of the trainer and the faces game) and
// a res.txt of 1,000,000 undated records. A change of the period and a sort
// by each column of the pupils' table, and choosing a pupil in the pupil
// view (chart and lines). Runs on the offscreen platform.

#include "BenchMain.h"
#include "JournalBenchFiles.h"
#include "PupilView.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace journal;

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

constexpr int kPupils = 1000;

// Runs of six lines (four exercises, the mark, a faces game) every ten
// minutes from September, each computer its own pupils in turn.
QStringList yearFolder() {
    static QStringList made;
    if (!made.isEmpty())
        return made;
    static constexpr const char* kActivities[] = {"left", "right", "double", "drag", "mark"};
    const QDateTime start(QDate(2026, 9, 1), QTime(8, 0), QTimeZone(3 * 3600));
    for (int c = 0; c < 20; ++c) {
        BenchResultsFile file(folder().filePath(QStringLiteral("year")), c);
        if (!file.isOpen())
            return {};
        QByteArray time;
        for (int i = 0; i < 50000; ++i) {
            const int run = i / 6;
            const int step = i % 6;
            if (step == 0)
                time = start.addSecs(qint64(run) * 600 + c).toString(Qt::ISODate).toLatin1();
            const int pupil = (run * 7 + c * 50) % kPupils;
            const bool faces = step == 5;
            QByteArray rest;
            if (step == 4) {
                // The mark the four scores below give.
                int sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += (i - 4 + k) % 11;
                rest = ',' + QByteArray::number(sum * 125 / 1000) + '.' +
                       QByteArray::number(sum * 125 % 1000).rightJustified(3, '0') + ",,,";
            } else {
                rest = QByteArray::number(faces ? i % 40 : i % 11) + ",," +
                       QByteArray::number(i % 3) + ',' + QByteArray::number(i % 97) + ".5,";
            }
            file.add(time, faces, run, QStringLiteral("Ученик %1").arg(pupil),
                     faces ? "faces" : kActivities[step], rest + "speed=2\r\n");
        }
        made << file.path();
    }
    return made;
}

QStringList bigResFile() {
    static QString path;
    if (path.isEmpty()) {
        path = folder().filePath(QStringLiteral("big/res.txt"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeJournalBenchFile(path, 1000000, kPupils);
    }
    return {path};
}

// One journal per data set, opened once.
Journal& journalOf(std::int64_t which) {
    static std::map<std::int64_t, std::unique_ptr<Journal>> journals;
    auto& journal = journals[which];
    if (!journal) {
        journal = std::make_unique<Journal>();
        journal->open(which == 0 ? yearFolder() : bigResFile());
        journal->finishReading();
    }
    return *journal;
}

const char* dataName(std::int64_t which) {
    return which == 0 ? "year of results.csv" : "res.txt, 1M undated";
}

// From "everything" to a term and back: two summaries per iteration.
void PeriodChange(benchmark::State& state) {
    Journal& journal = journalOf(state.range(0));
    journal.setPeriod({});
    PupilTableModel model(journal);
    model.setActive(true); // the summary's index is made here, once
    const Period term = makePeriod(PeriodKind::Term, QDate(2026, 12, 13));
    for (auto _ : state) {
        journal.setPeriod(term);
        journal.setPeriod({});
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["records"] = static_cast<double>(journal.store().size());
    state.counters["results"] = static_cast<double>(journal.results().all().size());
    state.counters["pupils"] = model.rowCount();
    state.SetLabel(std::string(dataName(state.range(0))) + ", two period changes per iteration");
}
BENCHMARK(PeriodChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same on the page as shown: the table sizes its columns to the new
// numbers and the chosen pupil's chart and lines follow.
void PeriodChangeOnPage(benchmark::State& state) {
    Journal& journal = journalOf(state.range(0));
    journal.setPeriod({});
    PupilView view(journal);
    view.resize(1366, 700);
    view.show();
    QCoreApplication::processEvents();
    view.table()->selectRow(5);
    const Period term = makePeriod(PeriodKind::Term, QDate(2026, 12, 13));
    for (auto _ : state) {
        journal.setPeriod(term);
        QCoreApplication::processEvents();
        journal.setPeriod({});
        QCoreApplication::processEvents();
    }
    state.SetLabel(std::string(dataName(state.range(0))) + ", two period changes per iteration");
}
BENCHMARK(PeriodChangeOnPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The index by pupil, made once per change of the files.
void IndexByPupil(benchmark::State& state) {
    Journal& journal = journalOf(state.range(0));
    PupilSummary summary;
    for (auto _ : state)
        summary.index(journal.store(), journal.results());
    state.SetLabel(dataName(state.range(0)));
}
BENCHMARK(IndexByPupil)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void SortPupils(benchmark::State& state) {
    Journal& journal = journalOf(state.range(0));
    journal.setPeriod({});
    PupilTableModel model(journal);
    model.setActive(true);
    const int column = static_cast<int>(state.range(1));
    for (auto _ : state) {
        model.sort(column, Qt::DescendingOrder);
        model.sort(column, Qt::AscendingOrder);
    }
    state.SetLabel(std::string(dataName(state.range(0))) + ", " +
                   PupilTableModel::columnTitle(column).toStdString() +
                   " (two sorts per iteration)");
}
BENCHMARK(SortPupils)
    ->ArgsProduct({{0, 1},
                   {PupilTableModel::PName, PupilTableModel::PRuns, PupilTableModel::PLastDate,
                    PupilTableModel::PAverageMark, PupilTableModel::PLeft,
                    PupilTableModel::PFaces}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Choosing a pupil: the chart's points and the table of the pupil's lines.
void ShowPupil(benchmark::State& state) {
    Journal& journal = journalOf(state.range(0));
    journal.setPeriod({});
    PupilView view(journal);
    view.resize(1300, 700);
    view.show();
    QCoreApplication::processEvents();
    QTableView* table = view.table();
    const int rows = view.model().rowCount();
    int row = 0;
    for (auto _ : state) {
        row = (row + 37) % rows;
        table->selectRow(row);
    }
    state.counters["points"] = view.series(PupilView::SMark)->count();
    state.counters["lines"] = view.lines().rowCount();
    state.SetLabel(std::string(dataName(state.range(0))) + ", one pupil per iteration");
}
BENCHMARK(ShowPupil)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<QApplication>(argc, argv);
}
