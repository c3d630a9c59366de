// The rules of the two games: the catch game's movement step, hits, win and
// victory colours, the continent game's areas, count and marks.

#include "CatchGame.h"
#include "ContinentGame.h"

#include <QtTest>
#include <limits>
#include <set>

using namespace mouse;

// Checks the rules of the catch game and the continent game without any window. Each slot either
// drives one free function (catchStep, colourStep, areaAccepts, continentMark, countDrop) or
// builds a CatchGame or ContinentGame from a given state and compares the outcome and the state
// left behind. The metatype declarations let the data tables carry the game structs as columns.
// The helpers in the anonymous namespace build the outcomes the rows expect, and print one on
// failure.
Q_DECLARE_METATYPE(CatchPos)
Q_DECLARE_METATYPE(CatchSizes)
Q_DECLARE_METATYPE(CatchState)
Q_DECLARE_METATYPE(CatchButton)
Q_DECLARE_METATYPE(CatchOutcome)
Q_DECLARE_METATYPE(Area)
Q_DECLARE_METATYPE(DropOutcome)

namespace {
// The design: target 492 × 372, marks at top 3360, a window whose outer width
// is its client width with a thin frame on each side.
constexpr CatchSizes kDesign{4320.0f + 2 * 45.0f, 492.0f, 372.0f, 3360.0f};

// Expected outcome while a game is in progress: only the mark count and the target's place are
// set, and every other field keeps its default.
CatchOutcome playing(int marks, CatchPos place = {0, 0}) {
    CatchOutcome o;
    o.marks = static_cast<std::int16_t>(marks);
    o.place = place;
    return o;
}
// Expected outcome on the victory screen, with the score and the victory flag set; won is true
// only for the hit that wins, and false for hits that arrive after it.
CatchOutcome victory(bool won) {
    CatchOutcome o;
    o.won = won;
    o.score = kCatchScore;
    o.victory = true;
    return o;
}

// QVERIFY2 message for CatchOutcome comparisons made with ==: window is printed as six zero-padded
// hex digits, and flash as its window colour, or "-" when there is none.
QString describe(const CatchOutcome& o) {
    return QStringLiteral("won %1 score %2 marks %3 victory %4 at %5,%6 window %7 flash %8")
        .arg(o.won)
        .arg(o.score)
        .arg(o.marks)
        .arg(o.victory)
        .arg(double(o.place.left))
        .arg(double(o.place.top))
        .arg(o.window, 6, 16, QLatin1Char('0'))
        .arg(o.flash ? QString::number(o.flash->window, 16) : QStringLiteral("-"));
}
} // namespace

class TestGameRules : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the sizes (outer width, target width, target height, marks top), one
    // position, and the position one step later.
    void catchStep_data() {
        QTest::addColumn<CatchSizes>("sizes");
        QTest::addColumn<CatchPos>("from");
        QTest::addColumn<CatchPos>("to");
        // Right-hand limit 4410 - 492 - 100 = 3818; row limit 3360 - 372 - 300 = 2688.
        QTest::newRow("crawls right") << kDesign << CatchPos{0, 0} << CatchPos{100, 0};
        // 3817.5 is still below the limit of 3818, so the target moves right by 100 even though it
        // passes the limit.
        QTest::newRow("just below the right limit")
            << kDesign << CatchPos{3817.5f, 422} << CatchPos{3917.5f, 422};
        // Reaching the limit exactly counts, so the target goes back to left 0 and drops one row:
        // 422 + 372 + 50 = 844.
        QTest::newRow("at the right limit: next row")
            << kDesign << CatchPos{3818, 422} << CatchPos{0, 844};
        // 2687.5 is below the row limit of 2688, so a new row opens at 2687.5 + 422 = 3109.5 even
        // though that is below the marks' limit.
        QTest::newRow("just below the row limit: next row")
            << kDesign << CatchPos{3900, 2687.5f} << CatchPos{0, 3109.5f};
        // Reaching the right limit while the top is at the row limit sends the target to the
        // corner, not to another row.
        QTest::newRow("at the row limit: corner")
            << kDesign << CatchPos{3900, 2688} << CatchPos{0, 0};
        // Here the limits are 3000 - 600 - 100 = 2300 and 2000 - 400 - 300 = 1300; both are
        // reached, so the target goes to the corner.
        QTest::newRow("sizes come from the controls")
            << CatchSizes{3000, 600, 400, 2000} << CatchPos{2300, 1300} << CatchPos{0, 0};
        // 2299 is below the limit of 2300, so the target moves on along the same row.
        QTest::newRow("wider target, same row")
            << CatchSizes{3000, 600, 400, 2000} << CatchPos{2299, 0} << CatchPos{2399, 0};
    }
    // The leading :: reaches the free function rather than this slot of the same name.
    void catchStep() {
        QFETCH(CatchSizes, sizes);
        QFETCH(CatchPos, from);
        QFETCH(CatchPos, to);
        const CatchPos got = ::catchStep(from, sizes);
        QCOMPARE(got.left, to.left);
        QCOMPARE(got.top, to.top);
    }

    // With the design sizes the target runs along eight rows 422 twips apart,
    // each from 0 in steps of 100 to the first multiple of 100 not below the
    // right-hand limit, and then starts again in the corner.
    void catchRunsEightRowsAndReturns() {
        // Walks the free function through a whole lap and records where each row starts and ends.
        CatchPos pos{0, 0};
        QList<float> rowTops{0};
        QList<float> rowEnds;
        // A lap takes eight rows of 40 steps, 320 ticks in all, so 1000 only guards against a rule
        // that never returns to the corner.
        for (int tick = 0; tick < 1000; ++tick) {
            const CatchPos next = ::catchStep(pos, kDesign);
            // A row ends when the top changes or the left falls back to 0; the second test also
            // catches a return to the corner from the top row.
            if (next.top != pos.top || next.left == 0) {
                rowEnds.append(pos.left);
                if (next.top == 0 && next.left == 0)
                    break;
                rowTops.append(next.top);
                QCOMPARE(next.left, 0.0f);
            } else {
                QCOMPARE(next.left, pos.left + 100);
            }
            pos = next;
        }
        // 2954 lies past the row limit of 2688, so the row after it is the corner; that gives
        // eight rows.
        QCOMPARE(rowTops, (QList<float>{0, 422, 844, 1266, 1688, 2110, 2532, 2954}));
        // 3900 is the first multiple of 100 that is not below the limit of 3818.
        QCOMPARE(rowEnds, QList<float>(8, 3900.0f));
    }

    // Runs two full rounds from col 0, so the wrap from step 8 back to step 1 is checked as well.
    void victoryColours() {
        // Steps 1 to 8 as the window, the label's background and its text show them.
        const QList<std::array<std::uint32_t, 3>> expected{
            {0x00000000, 0x000000FF, 0x00000000}, {0x00FF0000, 0x00000000, 0x00FFFFFF},
            {0x000000FF, 0x0000FFFF, 0x00000000}, {0x00FFFFFF, 0x00000000, 0x00FFFFFF},
            {0x00FFFF00, 0x00000000, 0x00FFFF00}, {0x00FF00FF, 0x00FFFFFF, 0x00FF00FF},
            {0x0000FF00, 0x0000FFFF, 0x00000000}, {0x00FFFFFF, 0x00000000, 0x000000FF},
        };
        // col is fed back each step, just as the game stores it between ticks.
        std::int16_t col = 0;
        for (int round = 0; round < 2; ++round) {
            for (int step = 1; step <= 8; ++step) {
                const ColourStep s = colourStep(col);
                const auto& e = expected[step - 1];
                QCOMPARE(s.colours.window, e[0]);
                QCOMPARE(s.colours.labelBack, e[1]);
                QCOMPARE(s.colours.labelText, e[2]);
                // The eighth step leaves 0, so that the cycle starts again.
                QCOMPARE(s.col, static_cast<std::int16_t>(step == 8 ? 0 : step));
                col = s.col;
            }
        }
        // A count left anywhere in the cycle goes on from there.
        QCOMPARE(colourStep(3).col, std::int16_t(4));
        // From col 3 the fourth entry of the table is shown, with window 0x00FFFFFF.
        QCOMPARE(colourStep(3).colours.window, 0x00FFFFFFu);
    }

    // A click on the target from a game's state (Sum, col, Total): what the
    // window shows, and whether the program is told the win.
    void catchHit_data() {
        // CatchState is built as {Sum, col, Total}; after holds the state that the hit must leave.
        QTest::addColumn<CatchState>("from");
        QTest::addColumn<CatchButton>("button");
        QTest::addColumn<CatchOutcome>("outcome");
        QTest::addColumn<CatchState>("after");
        using B = CatchButton;
        // Sum counts hits, and both the left and the right button add one.
        QTest::newRow("first hit, left")
            << CatchState{0, 0, 0} << B::Left << playing(1) << CatchState{1, 0, 0};
        QTest::newRow("right hits too")
            << CatchState{2, 0, 0} << B::Right << playing(3) << CatchState{3, 0, 0};
        QTest::newRow("middle does not hit")
            << CatchState{2, 0, 0} << B::Other << playing(2) << CatchState{2, 0, 0};
        // The fifth hit sets Total to the score and leaves col untouched.
        QTest::newRow("fifth hit wins")
            << CatchState{4, 3, 0} << B::Left << victory(true) << CatchState{5, 3, 10};
        // Once Sum has reached the win, further hits change nothing and report the victory screen
        // with won false.
        QTest::newRow("after the win: no more hits")
            << CatchState{5, 3, 10} << B::Left << victory(false) << CatchState{5, 3, 10};
        QTest::newRow("a count past the win stays out")
            << CatchState{7, 0, 10} << B::Right << victory(false) << CatchState{7, 0, 10};
    }
    // Each row starts a fresh CatchGame from its own state, so no row depends on another.
    void catchHit() {
        QFETCH(CatchState, from);
        QFETCH(CatchButton, button);
        QFETCH(CatchOutcome, outcome);
        QFETCH(CatchState, after);
        CatchGame game(from);
        const CatchOutcome got = game.hit(button);
        QVERIFY2(got == outcome, qPrintable(describe(got)));
        QCOMPARE(game.state().Sum, after.Sum);
        QCOMPARE(game.state().col, after.col);
        QCOMPARE(game.state().Total, after.Total);
    }

    // A whole game: the target crawls, five hits win, the colours flash
    // from where the last victory left them, and a new game starts afresh
    // in the corner, still in the cycle.
    void catchGameRound() {
        // The game starts from Sum 3, col 6 and Total 10, as if a previous game had been won and
        // left the colour cycle at 6.
        CatchGame game({3, 6, 10});
        // newGame clears the marks and puts the target back at 0,0.
        QVERIFY2(game.newGame() == playing(0), qPrintable(describe(game.newGame())));
        // The colour cycle survives a new game.
        QCOMPARE(game.state().col, std::int16_t(6));
        // Two moves take the target to left 200, and the hits that follow report that place.
        QVERIFY(game.moveTick(kDesign) == playing(0, {100, 0}));
        QVERIFY(game.moveTick(kDesign) == playing(0, {200, 0}));
        // kCatchHitsToWin - 1 hits each show one more mark without winning.
        for (int hit = 1; hit < kCatchHitsToWin; ++hit)
            QVERIFY(game.hit(CatchButton::Left) == playing(hit, {200, 0}));
        CatchOutcome won = victory(true);
        won.place = {200, 0};
        QVERIFY2(game.hit(CatchButton::Left) == won, qPrintable(describe(game.hit({}))));

        // The first colour tick shows the entry at index col (6) and moves col to 7.
        const CatchOutcome flash = game.colourTick();
        QVERIFY(flash.flash.has_value());
        QCOMPARE(flash.flash->window, kVictoryColours[6].window);
        QCOMPARE(flash.window, kVictoryColours[6].window);
        // The flash keeps the victory flag but does not report won again, so the program is told
        // about the win only once.
        QVERIFY(flash.victory && !flash.won);
        // The second tick uses index 7 and wraps col to 0.
        QCOMPARE(game.colourTick().flash->labelText, kVictoryColours[7].labelText);
        QCOMPARE(game.state().col, std::int16_t(0));
        // The target goes on crawling, hidden.
        QCOMPARE(game.moveTick(kDesign).place.left, 300.0f);

        // A new game also clears Total.
        const CatchOutcome fresh = game.newGame();
        QVERIFY2(fresh == playing(0), qPrintable(describe(fresh)));
        QCOMPARE(game.state().Total, std::int16_t(0));
    }

    // Flag indices follow the names array; only 10 and 11 belong to North America, only 4 and 6 to
    // Asia, and every flag except 4 and the American ones belongs to Europe, so 6 is accepted in
    // two areas.
    void areaAccepts_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("northAmerica");
        QTest::addColumn<bool>("europe");
        QTest::addColumn<bool>("asia");
        const char* names[] = {"Denmark", "Finland",        "Germany", "Italy",
                               "Japan",   "Norway",         "Russia",  "Sweden",
                               "Turkey",  "United Kingdom", "Canada",  "United States"};
        // kFlagCount bounds the loop; indices outside it are covered by the two rows below.
        for (int i = 0; i < kFlagCount; ++i) {
            const bool na = i == 10 || i == 11;
            const bool asia = i == 4 || i == 6;
            const bool europe = !na && i != 4;
            QTest::newRow(names[i]) << i << na << europe << asia;
        }
        // Both -1 and 12 must be refused by every area.
        QTest::newRow("no flag below") << -1 << false << false << false;
        QTest::newRow("no flag above") << 12 << false << false << false;
    }
    void areaAccepts() {
        QFETCH(int, flag);
        QFETCH(bool, northAmerica);
        QFETCH(bool, europe);
        QFETCH(bool, asia);
        QCOMPARE(::areaAccepts(Area::NorthAmerica, flag), northAmerica);
        QCOMPARE(::areaAccepts(Area::Europe, flag), europe);
        QCOMPARE(::areaAccepts(Area::Asia, flag), asia);
    }

    // The mark written for count n: 0–4 give 2, 5–6 give 6, 7–8 give 8, 9–11 write nothing, and 12
    // or more give 10.
    void continentMark_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("mark"); // -1: nothing written
        QTest::newRow("0") << 0 << 2;
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("4") << 4 << 2;
        QTest::newRow("5") << 5 << 6;
        QTest::newRow("6") << 6 << 6;
        QTest::newRow("7") << 7 << 8;
        QTest::newRow("8") << 8 << 8;
        QTest::newRow("9") << 9 << -1;
        QTest::newRow("10") << 10 << -1;
        QTest::newRow("11") << 11 << -1;
        QTest::newRow("12") << 12 << 10;
        QTest::newRow("many") << 32767 << 10;
    }
    // -1 stands for an empty optional, so both cases fit one int column.
    void continentMark() {
        QFETCH(int, n);
        QFETCH(int, mark);
        const auto got = ::continentMark(static_cast<std::int16_t>(n));
        QCOMPARE(got.has_value() ? int(*got) : -1, mark);
    }

    // Drops on the game that lives as long as the program: what the window
    // does, and the count afterwards.
    void continentDrop_data() {
        // DropOutcome is built as {accepted, n, mark}; n is the count before the drop.
        QTest::addColumn<int>("n");
        QTest::addColumn<Area>("area");
        QTest::addColumn<int>("flag");
        QTest::addColumn<DropOutcome>("outcome");
        using O = DropOutcome;
        using M = std::optional<std::int16_t>;
        // An accepted drop raises the count by one and writes the mark for the new count: 0
        // becomes 1, and mark 2.
        QTest::newRow("first drop: mark 2") << 0 << Area::Europe << 0 << O{true, 1, M(2)};
        // A refused drop leaves the count and writes no mark.
        QTest::newRow("refused: nothing changes")
            << 3 << Area::Asia << 0 << O{false, 3, std::nullopt};
        // The same flag is accepted in Asia and in Europe; 4 becomes 5 with mark 6, and 6 becomes
        // 7 with mark 8.
        QTest::newRow("Russia in Asia") << 4 << Area::Asia << 6 << O{true, 5, M(6)};
        QTest::newRow("Russia in Europe") << 6 << Area::Europe << 6 << O{true, 7, M(8)};
        // 8 becomes 9, which falls in the gap with no mark, so the earlier mark stays.
        QTest::newRow("ninth drop: the mark stays")
            << 8 << Area::NorthAmerica << 11 << O{true, 9, std::nullopt};
        QTest::newRow("twelfth drop: mark 10")
            << 11 << Area::NorthAmerica << 10 << O{true, 12, M(10)};
        // A flag index outside the table is refused like a wrong area.
        QTest::newRow("no flag") << 2 << Area::Europe << -1 << O{false, 2, std::nullopt};
    }
    // The game starts from the row's count, and the count it keeps is checked against the
    // outcome's.
    void continentDrop() {
        QFETCH(int, n);
        QFETCH(Area, area);
        QFETCH(int, flag);
        QFETCH(DropOutcome, outcome);
        ContinentGame game(ContinentState{static_cast<std::int16_t>(n)});
        const DropOutcome got = game.drop(area, flag);
        QCOMPARE(got.accepted, outcome.accepted);
        QCOMPARE(got.n, outcome.n);
        QCOMPARE(got.mark, outcome.mark);
        QCOMPARE(game.state().n, outcome.n);
    }

    // countDrop stops at the int16 maximum instead of wrapping to a negative count, so the mark
    // stays 10.
    void countStopsAtTheTop() {
        QCOMPARE(countDrop(0), std::int16_t(1));
        QCOMPARE(countDrop(11), std::int16_t(12));
        constexpr auto top = std::numeric_limits<std::int16_t>::max();
        QCOMPARE(countDrop(top), top);
        QCOMPARE(::continentMark(countDrop(top)), std::optional<std::int16_t>(10));
    }
};

// These rules need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestGameRules)
#include "tst_gamerules.moc"
