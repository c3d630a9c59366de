// The face-click game without its window: each input in each state, face
// placement, marks and the result text.

#include "CoreStandIns.h"
#include "FaceGame.h"

#include <QtTest>

using namespace facetap;

namespace {
const QString kFive = QStringLiteral("                               П Я Т Ё Р К У");
const QString kFour = QStringLiteral("                              Ч Е Т В Ё Р К У");
const QString kThree = QStringLiteral("                                Т Р О Й К У");
const QString kTwo = QStringLiteral("                               Д В О Й К У");
const QString kNone = QStringLiteral("                         Звание \" ТУПИЦА \"");

// A game brought into a named state by the inputs the window would give it.
struct Played {
    ScriptedRandom random;
    FixedClock clock;
    FaceGame game;

    explicit Played(const QString& state) {
        game.setArea(1280, 984);
        if (state == QLatin1String("idle"))
            return;
        game.start();
        if (state == QLatin1String("opening")) {
            game.animationTick();
            return;
        }
        if (state == QLatin1String("last turn") || state == QLatin1String("result")) {
            for (int i = 0; i < kPlacements; ++i)
                game.placementTick(random, clock);
            if (state == QLatin1String("result"))
                game.placementTick(random, clock);
            return;
        }
        game.placementTick(random, clock);
        game.animationTick(); // grin 1 shown
        if (state == QLatin1String("red"))
            game.press(1, kLeft);
        if (state == QLatin1String("warned"))
            game.press(1, kRight);
    }

    QString apply(const QString& input) {
        static const QStringList kPress = {QStringLiteral("Nothing"), QStringLiteral("Hit"),
                                           QStringLiteral("NoCount"), QStringLiteral("Cheating")};
        if (input == QLatin1String("start"))
            game.start();
        else if (input == QLatin1String("Timer1"))
            return game.placementTick(random, clock) == Placement::Placed
                       ? QStringLiteral("Placed")
                       : QStringLiteral("GameOver");
        else if (input == QLatin1String("Timer2"))
            game.hideGrinTick();
        else if (input == QLatin1String("Timer3"))
            game.animationTick();
        else if (input.startsWith(QLatin1String("press ")))
            return kPress[int(game.press(input.section(QLatin1Char(' '), 1, 1).toInt(),
                                         input.section(QLatin1Char(' '), 2, 2).toInt()))];
        else if (input == QLatin1String("warning closed"))
            game.warningClosed();
        else if (input == QLatin1String("yes") || input == QLatin1String("no"))
            game.answer(input == QLatin1String("yes"));
        return QStringLiteral("-");
    }

    // '1' for each face picture shown, 0 to 2.
    QString shown() const {
        QString s;
        for (int i = 0; i < kFaces; ++i)
            s += game.faceShown(i) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    // '1' for each timer running: Timer1, Timer2, Timer3.
    QString timers() const {
        QString s;
        for (Timer t : {Timer::Placement, Timer::HideGrin, Timer::Animation})
            s += game.timerOn(t) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
};
} // namespace

class TestFaceGame : public QObject {
    Q_OBJECT
private slots:
    // State × input → what the window must show. Presses give the face's
    // index and the buttons held: 1 left, 2 right, 4 middle.
    void steps_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("turns");
        QTest::addColumn<QString>("shown");  // faces 0, 1, 2
        QTest::addColumn<QString>("timers"); // Timer1, Timer2, Timer3
        const auto row = [](const char* name, const char* state, const char* input,
                            const char* result, int hits, int turns, const char* shown,
                            const char* timers) {
            QTest::newRow(name) << QString::fromUtf8(state) << QString::fromUtf8(input)
                                << QString::fromUtf8(result) << hits << turns
                                << QString::fromUtf8(shown) << QString::fromUtf8(timers);
        };
        row("start", "idle", "start", "-", 0, 0, "000", "101");
        row("opening face animates", "opening", "Timer3", "-", 0, 0, "100", "101");
        row("opening face can be hit", "opening", "press 1 1", "Hit", 1, 0, "001", "110");
        row("first placement hides it", "opening", "Timer1", "Placed", 0, 1, "000", "101");
        row("animation step", "placed", "Timer3", "-", 0, 1, "100", "101");
        row("left on a grin hits", "placed", "press 1 1", "Hit", 1, 1, "001", "110");
        row("right on a grin cheats", "placed", "press 1 2", "Cheating", 0, 1, "010", "001");
        row("both buttons on a grin cheat", "placed", "press 0 3", "Cheating", 0, 1, "010", "001");
        row("middle button does nothing", "placed", "press 1 4", "Nothing", 0, 1, "010", "101");
        row("warning closed restarts Timer1", "warned", "warning closed", "-", 0, 1, "010", "101");
        row("next placement", "placed", "Timer1", "Placed", 0, 2, "000", "101");
        row("left on the red face does not count", "red", "press 2 1", "NoCount", 1, 1, "001",
            "110");
        row("right on the red face cheats", "red", "press 2 2", "Cheating", 1, 1, "001", "010");
        row("Timer2 hides the grins", "red", "Timer2", "-", 1, 1, "001", "100");
        row("thirtieth placement", "last turn", "Timer3", "-", 0, 30, "010", "101");
        row("game over", "last turn", "Timer1", "GameOver", 0, 31, "000", "000");
        row("yes: another game", "result", "yes", "-", 0, 0, "000", "100");
        row("no: the end", "result", "no", "-", 0, 31, "000", "000");
    }
    void steps() {
        QFETCH(QString, state);
        QFETCH(QString, input);
        QFETCH(QString, result);
        QFETCH(int, hits);
        QFETCH(int, turns);
        QFETCH(QString, shown);
        QFETCH(QString, timers);
        Played p(state);
        QCOMPARE(p.apply(input), result);
        QCOMPARE(p.game.hits(), hits);
        QCOMPARE(p.game.turns(), turns);
        QCOMPARE(p.shown(), shown);
        QCOMPARE(p.timers(), timers);
        // "Старт" and "Помощь" never come back once the game has started.
        QVERIFY(!p.game.buttonsShown());
        QCOMPARE(p.game.over(), input == QLatin1String("no"));
        if (result == QLatin1String("GameOver")) {
            QCOMPARE(p.game.mark(), kNone);
            QCOMPARE(p.game.verdict(), verdictFor(0, kNone));
        }
    }

    void placementReseedsAndMovesTheFaces() {
        ScriptedRandom random;
        FixedClock clock;
        clock.now = QTime(9, 30, 15, 250);
        random.values << 0.5 << 0.25;
        FaceGame game;
        game.setArea(1280, 984);
        QCOMPARE(game.faceAt().x, 4320);
        QCOMPARE(game.faceAt().y, 3525);
        QVERIFY(game.buttonsShown());
        game.start();
        game.placementTick(random, clock);
        QCOMPARE(random.reseeds, QList<std::uint32_t>{34215250u});
        QCOMPARE(game.faceX(), 8600); // (19200 - 2000) / 2
        QCOMPARE(game.faceY(), 3190); // (14760 - 2000) / 4
        QCOMPARE(game.faceAt().x, 8600);
        QCOMPARE(game.faceAt().y, 3190);
    }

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
        QTest::newRow("4K") << 0.9 << 0.9 << 57600 << 31500 << 50040 << 26550;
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

    void marks_data() {
        QTest::addColumn<int>("hits");
        QTest::addColumn<QString>("mark");
        QTest::newRow("0") << 0 << kNone;
        QTest::newRow("1") << 1 << kTwo;
        QTest::newRow("14") << 14 << kTwo;
        QTest::newRow("15") << 15 << kThree;
        QTest::newRow("21") << 21 << kThree;
        QTest::newRow("22") << 22 << kFour;
        QTest::newRow("27") << 27 << kFour;
        QTest::newRow("28") << 28 << kFive;
        QTest::newRow("30") << 30 << kFive;
        // The opening face of the first game can be hit as well.
        QTest::newRow("31") << 31 << kFive;
    }
    void marks() {
        QFETCH(int, hits);
        QFETCH(QString, mark);
        QCOMPARE(markFor(hits), mark);
    }

    void verdict_data() {
        QTest::addColumn<int>("hits");
        QTest::addColumn<QString>("firstLine");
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
        const QString mark = markFor(hits);
        QCOMPARE(verdictFor(hits, mark),
                 firstLine + QStringLiteral("\r\n\r\n") +
                     QStringLiteral("               за такой результат Вы получаете") +
                     QStringLiteral("\r\n\r\n") + mark + QStringLiteral("\r\n\r\n") +
                     QStringLiteral("                     Хотите продолжить игру ?"));
    }
};

QTEST_GUILESS_MAIN(TestFaceGame)
#include "tst_facegame.moc"
