// The path game's movement test runs at every pointer movement: reading the
// colour of the shown picture under the pointer and applying the rules. It
// must stay far below a microsecond, allocate nothing and grab no screen.

#include "PathGame.h"
#include "Scene.h"

#include <QGuiApplication>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long> allocations{0};
}

// Not inlined: GCC 14 would see malloc() meet delete, or new meet free(), and
// report a mismatched allocation and release.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace pathtrace;

namespace {
const HelpLook kHelp{QColor(240, 240, 240), QColor(0, 0, 0)};

// Plays a fresh game up to step k; `shown` is the view the window then shows.
PathGame gameAt(int k, View& shown) {
    PathGame game;
    shown = game.start().view;
    for (int i = 0; i < k; ++i)
        shown = game.move(::colour::rgb(palette::kRed)).view;
    return game;
}

// Every point of the picture that the game takes for neither a dot nor the
// field: the places a pupil's pointer passes over while following the path.
std::vector<QPoint> neutralPoints(const Scene& scene) {
    std::vector<QPoint> points;
    const QImage& img = scene.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (classify(scene.colourAt(QPoint(x, y))) == Seen::Neutral)
                points.emplace_back(x, y);
    return points;
}

void runMovementTests(benchmark::State& state, int step) {
    View shown;
    PathGame game = gameAt(step, shown);
    Scene scene;
    scene.draw(shown, kHelp);
    const std::vector<QPoint> points = neutralPoints(scene);
    std::size_t i = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        const QPoint p = points[i];
        i = i + 1 == points.size() ? 0 : i + 1;
        // The window's own test of whether to redraw.
        const Outcome outcome = game.move(scene.colourAt(p));
        benchmark::DoNotOptimize(outcome.view != shown);
    }
    const long allocated = allocations.load() - before;
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0)
        state.SkipWithError("the movement test allocated");
    if (game.step() != step || game.playing() != 1)
        state.SkipWithError("a neutral point changed the game");
}

void BM_MovementTest(benchmark::State& state) {
    runMovementTests(state, static_cast<int>(state.range(0)));
}
// Step 0: the first segment; step 12: the instruction check runs; step 20: the goal.
BENCHMARK(BM_MovementTest)->Arg(0)->Arg(12)->Arg(20);

void BM_MovementTestIdle(benchmark::State& state) {
    PathGame game;
    Scene scene;
    scene.draw(View{}, kHelp);
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % 648;
        benchmark::DoNotOptimize(game.move(scene.colourAt(QPoint(x, 300))));
    }
}
BENCHMARK(BM_MovementTestIdle);

// Only after a change (a dot reached, a reset, a blink): not per movement.
void BM_RedrawAfterChange(benchmark::State& state) {
    View shown;
    gameAt(19, shown);
    Scene scene;
    const long before = allocations.load();
    for (auto _ : state) {
        scene.draw(shown, kHelp);
        benchmark::DoNotOptimize(scene.image().constBits());
    }
    // Shown for comparison: the counter does see allocations where there are some.
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RedrawAfterChange)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    // Text is drawn into the picture, which needs the GUI's font machinery.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
