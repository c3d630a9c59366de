// How long the name picker takes to open with a full class of 60 names:
// made, shown and painted once, on the offscreen platform. The first opening
// in a process (fonts still to be loaded) is printed before the runs.

#include "NamePicker.h"
#include "StandIns.h"
#include "Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QList<classlist::ClassList> fullClass() {
    QStringList names;
    for (int i = 1; i <= classlist::kMaxNames; ++i)
        names.append(QStringLiteral("Александрова Анастасия %1").arg(i));
    classlist::sortRussian(names);
    return {{QStringLiteral("3б"),
             QStringLiteral("/srv/classes/3б"),
             QStringLiteral("/srv/classes/3б/pc-7"),
             names,
             {}}};
}

qint64 openOnce(Dialogs& dialogs, const QList<classlist::ClassList>& classes, QRect area) {
    QElapsedTimer timer;
    timer.start();
    NamePicker picker(dialogs, classes, QStringLiteral("Введите Ваше имя, пожалуйста"),
                      QStringLiteral("Пользователь"), area);
    picker.show();
    const QPixmap painted = picker.grab();
    QApplication::processEvents();
    benchmark::DoNotOptimize(painted.cacheKey());
    return timer.nsecsElapsed();
}

// A school laptop's work area (one page) and a small screen (pages).
const QRect kAreas[] = {QRect(0, 0, 1366, 738), QRect(0, 0, 800, 600)};

void BM_OpenPicker60(benchmark::State& state) {
    ScriptedDialogs dialogs;
    const QList<classlist::ClassList> classes = fullClass();
    const QRect area = kAreas[state.range(0)];
    for (auto _ : state)
        openOnce(dialogs, classes, area);
}
BENCHMARK(BM_OpenPicker60)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    startup::initApplication(app);
    ScriptedDialogs dialogs;
    std::printf("first opening in this process: %.1f ms\n",
                static_cast<double>(openOnce(dialogs, fullClass(), kAreas[0])) / 1e6);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
