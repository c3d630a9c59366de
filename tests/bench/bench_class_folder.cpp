// One look at a class folder of 1,000 computers, as the one-second tick
// makes it: the listing alone (the folder and every computer's folder read,
// nothing new), and the journal's whole follow step over the class (the
// listing and a look at each of its 1,000 results files).

#include "BenchMain.h"
#include "ClassFolder.h"
#include "Journal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace journal;

namespace {

const QString& classFolder() {
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        const QByteArray line = "\"Аня\",1,2,3,4,5,6,5\r\n";
        for (int i = 0; i < 1000; ++i) {
            const QString computer =
                dir.filePath(QStringLiteral("pc%1").arg(i, 4, 10, QChar(u'0')));
            QDir().mkpath(computer);
            QFile res(computer + QStringLiteral("/res.txt"));
            if (res.open(QIODevice::WriteOnly))
                res.write(line.repeated(20));
            QFile other(computer + QStringLiteral("/notes.txt"));
            if (other.open(QIODevice::WriteOnly))
                other.write("x");
        }
        made = true;
    }
    static const QString path = dir.path();
    return path;
}

void RescanThousandComputers(benchmark::State& state) {
    ClassFolderListing listing(classFolder());
    listing.rescan();
    for (auto _ : state)
        benchmark::DoNotOptimize(listing.rescan());
    state.counters["files"] = static_cast<double>(listing.files().size());
}
BENCHMARK(RescanThousandComputers)->Unit(benchmark::kMillisecond);

void FollowStepThousandComputers(benchmark::State& state) {
    Journal journal;
    journal.openClass(classFolder());
    for (auto _ : state)
        benchmark::DoNotOptimize(journal.followStep());
    state.counters["records"] = static_cast<double>(journal.store().size());
}
BENCHMARK(FollowStepThousandComputers)->Unit(benchmark::kMillisecond);

} // namespace

// The journal's watch needs an application's event loop to belong to.
int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
