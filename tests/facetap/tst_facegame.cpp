// The face-click game without its window: each input in each state, face
// placement, marks and the result text.

#include "CoreStandIns.h"
#include "FaceGame.h"

#include <QtTest>

using namespace facetap;

namespace {
// The leading spaces are part of each expected mark text, so every comparison against these
// constants also checks the padding the result shows.
const QString kFive = QStringLiteral("                               П Я Т Ё Р К У");
const QString kFour = QStringLiteral("                              Ч Е Т В Ё Р К У");
const QString kThree = QStringLiteral("                                Т Р О Й К У");
const QString kTwo = QStringLiteral("                               Д В О Й К У");
const QString kNone = QStringLiteral("                         Звание \" ТУПИЦА \"");

// Where the placements put the faces in a 1280 × 984 area with the stand-in's
// 0.5 for every random number: (19200 - 2000) / 2, (14760 - 2000) / 2.
constexpr units::TwipsPoint kPlaced{8600, 6380};

// A game brought into a named state by the inputs the window would give it.
struct Played {
    ScriptedRandom random;
    FixedClock clock;
    FaceGame game;

    // Only the path of game calls that reaches the named state is run; "idle" stops after the area
    // is set, so start() has not been called yet.
    explicit Played(const QString& state) {
        game.setArea(1280, 984);
        if (state == QLatin1String("idle"))
            return;
        game.start();
        if (state == QLatin1String("opening")) {
            game.animationTick();
            return;
        }
        // The three end states share the placement loop and differ only in their extra steps:
        // "last turn" stops after kPlacements ticks, and "result" takes one more tick, which the
        // "game over" row shows ending the game.
        if (state == QLatin1String("last turn") || state == QLatin1String("result") ||
            state == QLatin1String("back at start")) {
            if (state == QLatin1String("back at start")) {
                // A hit of the opening face, which the next pupil must not keep.
                game.animationTick();
                // Face 1 is pressed with the left button once the opening animation step has run,
                // so the hit counter is non-zero before the reset that "back at start" must clear.
                game.press(1, kLeft);
            }
            for (int i = 0; i < kPlacements; ++i)
                game.placementTick(random, clock);
            if (state != QLatin1String("last turn"))
                game.placementTick(random, clock);
            if (state == QLatin1String("back at start"))
                game.backToStart();
            return;
        }
        // Any other name, such as "placed", "red" or "warned", lands here: one placement and one
        // animation step, then at most one press.
        game.placementTick(random, clock);
        game.animationTick(); // grin 1 shown
        if (state == QLatin1String("red"))
            game.press(1, kLeft);
        if (state == QLatin1String("warned"))
            game.press(1, kRight);
    }

    // The input names the window's own trigger, and the call's Outcome is returned unchanged so
    // that steps() can compare it whole.
    Outcome apply(const QString& input) {
        if (input == QLatin1String("start"))
            return game.start();
        if (input == QLatin1String("Timer1"))
            return game.placementTick(random, clock);
        if (input == QLatin1String("Timer2"))
            return game.hideGrinTick();
        if (input == QLatin1String("Timer3"))
            return game.animationTick();
        // "press 1 2" splits on spaces: field 1 is the face index (1) and field 2 is the button
        // mask (2, right).
        if (input.startsWith(QLatin1String("press ")))
            return game.press(input.section(QLatin1Char(' '), 1, 1).toInt(),
                              input.section(QLatin1Char(' '), 2, 2).toInt());
        if (input == QLatin1String("warning closed"))
            return game.warningClosed();
        if (input == QLatin1String("yes") || input == QLatin1String("no"))
            return game.answer(input == QLatin1String("yes"));
        if (input == QLatin1String("back to start"))
            return game.backToStart();
        // A row whose input matches none of the names above stops the whole test run, so a
        // misspelt input can never pass as a silent no-op.
        qFatal("unknown input %s", qPrintable(input));
    }
};

// '1' for each of the three in a row, such as "010".
template <std::size_t N> std::array<bool, N> flags(const char* ones) {
    // `ones` must hold at least N characters; any character other than '1' reads as false.
    std::array<bool, N> a{};
    for (std::size_t i = 0; i < N; ++i)
        a[i] = ones[i] == '1';
    return a;
}

// The outcome a row expects once the game has started: the buttons are gone
// and never come back.
Outcome playing(Event event, const char* faces, const char* timers, units::TwipsPoint at) {
    // Every field the comparison looks at is set here; result stays empty unless the caller adds
    // one, as gameOver does.
    Outcome o;
    o.event = event;
    o.view.faces = flags<kFaces>(faces);
    o.view.timers = flags<3>(timers);
    o.view.at = at;
    o.view.buttons = false;
    return o;
}

} // namespace

namespace facetap {
// For QCOMPARE's message when outcomes differ.
char* toString(const Outcome& o) {
    // Each flag array becomes a digit string in the same "010" form the rows use, so a failure
    // message can be read against the table directly.
    QString faces, timers;
    for (bool f : o.view.faces)
        faces += f ? QLatin1Char('1') : QLatin1Char('0');
    for (bool t : o.view.timers)
        timers += t ? QLatin1Char('1') : QLatin1Char('0');
    QString s = QStringLiteral("event %1 faces %2 at %3,%4 timers %5 buttons %6")
                    .arg(static_cast<int>(o.event))
                    .arg(faces)
                    .arg(o.view.at.x)
                    .arg(o.view.at.y)
                    .arg(timers)
                    .arg(o.view.buttons);
    // The result part is appended only when the outcome carries one, so that outcomes without a
    // result print shorter.
    if (o.result)
        s += QStringLiteral(" result %1 [%2] [%3]")
                 .arg(o.result->hits)
                 .arg(o.result->mark, o.result->verdict);
    return QTest::toString(s);
}
} // namespace facetap

// Lets Outcome be stored in a QTest data column and read back by QFETCH in steps().
Q_DECLARE_METATYPE(facetap::Outcome)

class TestFaceGame : public QObject {
    Q_OBJECT
private slots:
    // State × input → what the window must show. Presses give the face's
    // index and the buttons held: 1 left, 2 right, 4 middle.
    void steps_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("input");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("turns");
        // Each row fixes the state and input, the whole outcome, and the hit and turn counters the
        // game must hold afterwards.
        const auto row = [](const char* name, const char* state, const char* input,
                            const Outcome& outcome, int hits, int turns) {
            QTest::newRow(name) << QString::fromUtf8(state) << QString::fromUtf8(input) << outcome
                                << hits << turns;
        };
        // Faces 0, 1, 2 shown; Timer1, Timer2, Timer3 running.
        const units::TwipsPoint design = kFaceDesignPlace;
        // The "last turn" state has made no presses, so the expected result is 0 hits, the no-mark
        // text and the verdict built from both.
        Outcome gameOver = playing(Event::GameOver, "000", "000", kPlaced);
        gameOver.result = Result{0, kNone, verdictFor(0, kNone)};

        row("start", "idle", "start", playing(Event::None, "000", "101", design), 0, 0);
        row("opening face animates", "opening", "Timer3",
            playing(Event::None, "100", "101", design), 0, 0);
        row("opening face can be hit", "opening", "press 1 1",
            playing(Event::Hit, "001", "110", design), 1, 0);
        // Here the turn counter goes from 0 to 1 and the faces move from the design place to
        // kPlaced; hits stay at 0.
        row("first placement hides it", "opening", "Timer1",
            playing(Event::None, "000", "101", kPlaced), 0, 1);
        row("animation step", "placed", "Timer3", playing(Event::None, "100", "101", kPlaced), 0,
            1);
        row("left on a grin hits", "placed", "press 1 1",
            playing(Event::Hit, "001", "110", kPlaced), 1, 1);
        // Cheating leaves only Timer3 running (timers "001"), which stops both placing and hiding
        // until the warning is closed.
        row("right on a grin cheats", "placed", "press 1 2",
            playing(Event::Cheating, "010", "001", kPlaced), 0, 1);
        // Mask 3 is left plus right; here it is pressed on face 0, which this row also expects to
        // count as cheating.
        row("both buttons on a grin cheat", "placed", "press 0 3",
            playing(Event::Cheating, "010", "001", kPlaced), 0, 1);
        row("middle button does nothing", "placed", "press 1 4",
            playing(Event::None, "010", "101", kPlaced), 0, 1);
        row("warning closed restarts Timer1", "warned", "warning closed",
            playing(Event::None, "010", "101", kPlaced), 0, 1);
        row("next placement", "placed", "Timer1", playing(Event::None, "000", "101", kPlaced), 0,
            2);
        // The press is still answered as NoCount, and the hit made in the "red" setup stays at 1.
        row("left on the red face does not count", "red", "press 2 1",
            playing(Event::NoCount, "001", "110", kPlaced), 1, 1);
        row("right on the red face cheats", "red", "press 2 2",
            playing(Event::Cheating, "001", "010", kPlaced), 1, 1);
        row("Timer2 hides the grins", "red", "Timer2", playing(Event::None, "001", "100", kPlaced),
            1, 1);
        row("thirtieth placement", "last turn", "Timer3",
            playing(Event::None, "010", "101", kPlaced), 0, 30);
        row("game over", "last turn", "Timer1", gameOver, 0, 31);
        // Yes zeroes hits and turns and leaves only Timer1 running, so the next game begins with a
        // placement.
        row("yes: another game", "result", "yes", playing(Event::None, "000", "100", kPlaced), 0,
            0);
        row("no: the end", "result", "no", playing(Event::End, "000", "000", kPlaced), 0, 31);
        Outcome waiting = playing(Event::None, "000", "000", kPlaced);
        waiting.view.buttons = true;
        // This is the only row whose outcome has the buttons shown again; hits and turns also
        // return to 0.
        row("classroom no: back at Старт, counts cleared", "result", "back to start", waiting, 0,
            0);
        row("the next pupil's first game", "back at start", "start",
            playing(Event::None, "000", "101", kPlaced), 0, 0);
    }
    void steps() {
        QFETCH(QString, state);
        QFETCH(QString, input);
        QFETCH(Outcome, outcome);
        Played p(state);
        QCOMPARE(p.apply(input), outcome);
        // QTEST compares against the column of that name in the current row.
        QTEST(p.game.hits(), "hits");
        QTEST(p.game.turns(), "turns");
    }

    // The end of a game carries what the results line needs: the hits as
    // counted, the mark and the whole verdict.
    void gameOverCarriesTheResult() {
        ScriptedRandom random;
        FixedClock clock;
        FaceGame game;
        game.setArea(1280, 984);
        game.start();
        game.animationTick();
        QCOMPARE(game.press(1, kLeft).event, Event::Hit); // the opening face
        // Each round places, animates, then hits the face whose index frame() returns; with the
        // opening hit this makes 31 hits.
        for (int i = 0; i < kPlacements; ++i) {
            game.placementTick(random, clock);
            game.animationTick();
            QCOMPARE(game.press(game.frame(), kLeft).event, Event::Hit);
            game.hideGrinTick();
        }
        const Outcome over = game.placementTick(random, clock);
        QCOMPARE(over.event, Event::GameOver);
        QVERIFY(over.result);
        QCOMPARE(over.result->hits, 31);
        QCOMPARE(over.result->mark, kFive);
        QCOMPARE(over.result->verdict, verdictFor(31, kFive));
        // Another game starts from nothing; its end says so.
        QCOMPARE(game.answer(true).result, std::nullopt);
        // The second game gets no presses, so its kPlacements ticks all give Event::None and its
        // end shows 0 hits and the no-mark text.
        for (int i = 0; i < kPlacements; ++i)
            QCOMPARE(game.placementTick(random, clock).event, Event::None);
        const Outcome second = game.placementTick(random, clock);
        QVERIFY(second.result);
        QCOMPARE(second.result->hits, 0);
        QCOMPARE(second.result->mark, kNone);
    }

    void placementReseedsAndMovesTheFaces() {
        ScriptedRandom random;
        FixedClock clock;
        clock.now = QTime(9, 30, 15, 250);
        random.values << 0.5 << 0.25;
        FaceGame game;
        game.setArea(1280, 984);
        // The faces stay at their design place until the first placement.
        const Outcome started = game.start();
        QCOMPARE(started.view.at.x, 4320);
        QCOMPARE(started.view.at.y, 3525);
        const Outcome placed = game.placementTick(random, clock);
        QCOMPARE(random.reseeds, QList<std::uint32_t>{34215250u});
        QCOMPARE(placed.view.at.x, 8600); // (19200 - 2000) / 2
        // The second random number, 0.25, goes to y: (14760 − 2000) · 0.25 = 3190.
        QCOMPARE(placed.view.at.y, 3190); // (14760 - 2000) / 4
        QCOMPARE(game.faceX(), 8600);
        QCOMPARE(game.faceY(), 3190);
    }

    // Every row fits x = whole part of r1 · (areaW − 2000) and y = whole part of r2 · (areaH −
    // 2000); e.g. 0.99999 · 17200 = 17199.8 gives 17199.
    void placement_data() {
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("r2");
        QTest::addColumn<int>("areaW");
        QTest::addColumn<int>("areaH");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("corner") << 0.0 << 0.0 << 19200 << 14760 << 0 << 0;
        QTest::newRow("middle") << 0.5 << 0.25 << 19200 << 14760 << 8600 << 3190;
        QTest::newRow("whole part, not rounded")
            << 0.99999 << 0.99999 << 19200 << 14760 << 17199 << 12759;
        // 2560 pixels: beyond 16 bits, and still inside the area.
        QTest::newRow("2560 wide") << 0.99999 << 0.5 << 38400 << 21000 << 36399 << 9500;
        // 0.9 · (57600 − 2000) = 50040 and 0.9 · (31500 − 2000) = 26550.
        QTest::newRow("4K") << 0.9 << 0.9 << 57600 << 31500 << 50040 << 26550;
        // Both spans are negative here (1500 − 2000 and 900 − 2000), and the expected place is the
        // corner, 0, 0.
        QTest::newRow("area smaller than the margin") << 0.7 << 0.7 << 1500 << 900 << 0 << 0;
    }
    void placement() {
        QFETCH(double, r1);
        QFETCH(double, r2);
        QFETCH(int, areaW);
        QFETCH(int, areaH);
        QFETCH(int, x);
        QFETCH(int, y);
        const FacePlace place = placeFace(r1, r2, areaW, areaH);
        QCOMPARE(place.x, x);
        QCOMPARE(place.y, y);
    }

    // The mark line of the result, and the number the class record keeps.
    void marks_data() {
        QTest::addColumn<int>("hits");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("number"); // 0: none
        // Rows sit on both sides of each step: 14/15, 21/22 and 27/28 change the mark.
        QTest::newRow("0") << 0 << kNone << 0;
        QTest::newRow("1") << 1 << kTwo << 2;
        QTest::newRow("14") << 14 << kTwo << 2;
        QTest::newRow("15") << 15 << kThree << 3;
        QTest::newRow("21") << 21 << kThree << 3;
        QTest::newRow("22") << 22 << kFour << 4;
        QTest::newRow("27") << 27 << kFour << 4;
        QTest::newRow("28") << 28 << kFive << 5;
        QTest::newRow("30") << 30 << kFive << 5;
        // The opening face of the first game can be hit as well.
        QTest::newRow("31") << 31 << kFive << 5;
    }
    void marks() {
        QFETCH(int, hits);
        QFETCH(QString, mark);
        QFETCH(int, number);
        QCOMPARE(markFor(hits), mark);
        // markNumber gives no value for the no-mark case; value_or(0) turns that into the column's
        // 0.
        QCOMPARE(markNumber(hits).value_or(0), number);
    }

    void verdict_data() {
        QTest::addColumn<int>("hits");
        QTest::addColumn<QString>("firstLine");
        // A one-digit count keeps the same two spaces before it as a two-digit one, so the text is
        // not aligned by width.
        QTest::newRow("one digit")
            << 7 << QStringLiteral("   Из 30 возможных, Вы попали по  7 кнопкам");
        QTest::newRow("none") << 0 << QStringLiteral("   Из 30 возможных, Вы попали по  0 кнопкам");
        QTest::newRow("two digits")
            << 15 << QStringLiteral("   Из 30 возможных, Вы попали по  15 кнопкам");
        // Never more than the faces offered.
        QTest::newRow("31 hits") << 31
                                 << QStringLiteral("   Из 30 возможных, Вы попали по  30 кнопкам");
    }
    void verdict() {
        QFETCH(int, hits);
        QFETCH(QString, firstLine);
        // The mark line is taken from markFor, so this test checks only how the verdict joins its
        // lines with blank CRLF pairs.
        const QString mark = markFor(hits);
        QCOMPARE(verdictFor(hits, mark),
                 firstLine + QStringLiteral("\r\n\r\n") +
                     QStringLiteral("               за такой результат Вы получаете") +
                     QStringLiteral("\r\n\r\n") + mark + QStringLiteral("\r\n\r\n") +
                     QStringLiteral("                     Хотите продолжить игру ?"));
    }
};

// A non-GUI QCoreApplication-based main: the game is tested without any window or platform plugin.
QTEST_GUILESS_MAIN(TestFaceGame)
#include "tst_facegame.moc"
