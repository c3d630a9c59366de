// The journal's peak memory on a big file, as the teacher uses it: the window
// on the offscreen platform opens the file, shows it, sorts by name, filters,
// opens the pupils page. Prints VmHWM from /proc/self/status.
//   bench_journal_memory FILE...               the files, as a class is opened
//   bench_journal_memory --make FILE COUNT NAMES  makes a res.txt of COUNT records
//   bench_journal_memory --make-class DIR       makes a school year: 20 computers of
//                                               50,000 results.csv lines and their res.txt

#include "JournalBenchFiles.h"
#include "JournalWindow.h"
#include "PupilView.h"
#include "StandIns.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <cstdio>

namespace {

QByteArray statusLine(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.simplified();
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && QByteArray(argv[1]) == "--make")
        return writeJournalBenchFile(QString::fromLocal8Bit(argv[2]),
                                     QByteArray(argv[3]).toLongLong(),
                                     QByteArray(argv[4]).toLongLong())
                   ? 0
                   : 1;
    if (argc == 3 && QByteArray(argv[1]) == "--make-class") {
        QCoreApplication core(argc, argv);
        const QStringList made = writeClassYear(QString::fromLocal8Bit(argv[2]), 20, 50000, 1000);
        for (const QString& path : made)
            std::printf("%s\n%s\n", qPrintable(path),
                        qPrintable(QFileInfo(path).dir().filePath(QStringLiteral("res.txt"))));
        return made.size() == 20 ? 0 : 1;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_journal_memory FILE... | --make FILE COUNT NAMES | "
                             "--make-class DIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    journal::returnLargeArraysToTheSystem();
    QApplication app(argc, argv);
    std::printf("before: %s\n", statusLine("VmHWM").constData());
    ScriptedDialogs dialogs;
    journal::Journal journal;
    journal::JournalWindow window(journal, dialogs);
    window.show();
    QElapsedTimer timer;
    timer.start();
    QStringList files;
    for (int a = 1; a < argc; ++a)
        files << QString::fromLocal8Bit(argv[a]);
    window.openFiles(files);
    QApplication::processEvents();
    std::printf("open and show: %lld ms, %d rows, %s\n", static_cast<long long>(timer.restart()),
                window.model().rowCount(), statusLine("VmHWM").constData());
    // For a heap profiler: what the open itself holds.
    if (qEnvironmentVariableIsSet("BENCH_OPEN_ONLY"))
        return 0;
    window.table()->sortByColumn(journal::ColName, Qt::AscendingOrder);
    QApplication::processEvents();
    std::printf("first sort by name: %lld ms, %s\n", static_cast<long long>(timer.restart()),
                statusLine("VmHWM").constData());
    window.filterEdit()->setText(QStringLiteral("ученик 42"));
    QApplication::processEvents();
    std::printf("filter: %lld ms, %s\n", static_cast<long long>(timer.restart()),
                statusLine("VmHWM").constData());
    window.tabs()->setCurrentIndex(1);
    QApplication::processEvents();
    std::printf("pupils page: %lld ms, %s\n", static_cast<long long>(timer.restart()),
                statusLine("VmHWM").constData());
    std::printf("after: %s\n", statusLine("VmHWM").constData());
    return 0;
}
