// The path game's level, its rules and the picture they are drawn into.

#include "GuiTestApp.h"
#include "Level.h"
#include "PathGame.h"
#include "Scene.h"

#include <QSet>

using namespace pathtrace;

namespace pathtrace {
// For QCOMPARE's message when outcomes differ.
char* toString(const Outcome& o) {
    // Builds two strings of 0/1 flags, one character per step, so a failed comparison shows which
    // line or dot differs; for playingView(1) the lines read "11" then zeros and the dots "01"
    // then zeros.
    QString lines, dots;
    for (int k = 0; k < kStepCount; ++k) {
        lines += o.view.lines[static_cast<std::size_t>(k)] ? QLatin1Char('1') : QLatin1Char('0');
        dots += o.view.dots[static_cast<std::size_t>(k)] ? QLatin1Char('1') : QLatin1Char('0');
    }
    // The label background is printed as eight hex digits padded with zeros; QTest::toString hands
    // back a heap copy of the text, which the test framework frees after printing it.
    return QTest::toString(
        QStringLiteral("event %1 lines %2 dots %3 caption %4 %5pt label %6 %7 help %8")
            .arg(static_cast<int>(o.event))
            .arg(lines, dots)
            .arg(static_cast<int>(o.view.caption))
            .arg(o.view.captionPoints)
            .arg(o.view.labelBackground, 8, 16, QLatin1Char('0'))
            .arg(o.view.labelEnabled ? QStringLiteral("enabled") : QStringLiteral("disabled"))
            .arg(o.view.helpShown));
}
} // namespace pathtrace

// Lets Outcome be a column type, as movementTest_data needs for its "result" column.
Q_DECLARE_METATYPE(pathtrace::Outcome)

namespace {
// Turns a palette constant into the QRgb form in which move, classify and the picture's pixels are
// compared.
QRgb rgbOf(std::uint32_t bgr) {
    return ::colour::rgb(bgr);
}

// A game and the outcome of the last input it was given.
struct Played {
    PathGame game;
    // Stays default-constructed for an idle game, so its view is View{}, the same view the idle
    // rows of movementTest expect.
    Outcome last;
};

// Plays a fresh game up to step k by reaching every dot in turn; k < 0 leaves
// it idle.
Played gameAt(int k) {
    // Each move over red counts as reaching the current dot and advances one step; gameAt(3)
    // starts at step 0, and three red moves leave it at step 3, with last holding playingView(3).
    Played p;
    if (k < 0)
        return p;
    p.last = p.game.start();
    for (int i = 0; i < k; ++i)
        p.last = p.game.move(rgbOf(palette::kRed));
    return p;
}

// What a game at step k shows before any blinking: lines 0 to k, dot k, the
// instruction on the light-yellow label, disabled, and no help label.
View playingView(int k) {
    View v;
    for (int i = 0; i <= k; ++i)
        v.lines[static_cast<std::size_t>(i)] = true;
    v.dots[static_cast<std::size_t>(k)] = true;
    v.caption = Caption::Instruction;
    // The instruction is 12 points, against 18 for the idle caption checked in
    // resetGameReturnsToIdle.
    v.captionPoints = 12;
    v.labelBackground = palette::kPath;
    v.labelEnabled = false;
    v.helpShown = false;
    return v;
}

// Takes the view by value and returns the altered copy, so blink states can be built from one base
// view without changing it.
View withCaption(View v, Caption caption) {
    v.caption = caption;
    return v;
}

Outcome outcome(Event event, const View& view) {
    return {event, view};
}

// The help label's colours given to Scene::draw; both are in the allowed set of
// pictureHoldsOnlyDrawnColours.
const HelpLook kHelp{QColor(240, 240, 240), QColor(0, 0, 0)};

QPoint dotCentre(int k) {
    // units::rect maps the level's coordinates onto the picture's pixel grid, the one colourAt
    // reads.
    return units::rect(kLevel[static_cast<std::size_t>(k)].dot).center();
}
} // namespace

class TestPathGame : public QObject {
    Q_OBJECT
private slots:
    void levelTable_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<QList<int>>("dot");  // left, top, size
        QTest::addColumn<QList<int>>("line"); // x1, y1, x2, y2
        // Each row holds dot left, top and size, then the line's x1, y1, x2, y2; the last row's
        // dot is 270 wide, twice the others.
        const QList<QList<int>> rows = {
            {4410, 3180, 135, 5685, 3480, 4545, 3240}, {6600, 4440, 135, 6600, 4440, 4560, 3240},
            {9450, 3630, 135, 9480, 3690, 6105, 4035}, {7935, 5340, 135, 7935, 3930, 7995, 5325},
            {9495, 4305, 135, 7980, 4545, 9510, 4365}, {4965, 3330, 135, 9450, 5580, 8760, 4590},
            {7185, 6105, 135, 9435, 5580, 7305, 6240}, {7200, 4245, 135, 7275, 4395, 7305, 6240},
            {9330, 7680, 135, 9435, 5565, 9390, 7680}, {6435, 4320, 135, 9390, 7665, 375, 7665},
            {315, 6885, 135, 375, 7020, 375, 7635},    {8925, 6930, 135, 8895, 7005, 375, 7005},
            {300, 3780, 135, 375, 6930, 375, 3945},    {6525, 6270, 135, 420, 6315, 6495, 6330},
            {300, 2925, 135, 3885, 6255, 435, 3030},   {8625, 7620, 135, 435, 3045, 6240, 5700},
            {330, 1545, 135, 495, 1665, 6255, 5700},   {4305, 120, 135, 480, 1665, 4305, 225},
            {3210, 2115, 135, 4305, 225, 3330, 2115},  {8130, 615, 135, 3330, 2115, 8115, 735},
            {6675, 3090, 270, 4560, 3240, 8100, 735},
        };
        // A row's index becomes its step k and its tag reads "step k".
        for (int k = 0; k < rows.size(); ++k) {
            const QList<int>& r = rows[k];
            QTest::addRow("step %d", k)
                << k << QList<int>{r[0], r[1], r[2]} << QList<int>{r[3], r[4], r[5], r[6]};
        }
    }
    void levelTable() {
        QFETCH(int, k);
        QFETCH(QList<int>, dot);
        QFETCH(QList<int>, line);
        // The level has exactly 21 steps, 0 to 20; step 20 is the goal.
        QCOMPARE(int(kLevel.size()), 21);
        const LevelStep& s = kLevel[static_cast<std::size_t>(k)];
        QCOMPARE((QList<int>{s.dot.left, s.dot.top, s.dot.width}), dot);
        // Dots are as tall as they are wide, so the table keeps one size.
        QCOMPARE(s.dot.height, s.dot.width);
        QCOMPARE((QList<int>{s.line.x1, s.line.y1, s.line.x2, s.line.y2}), line);
    }

    void colourMeanings_data() {
        QTest::addColumn<QRgb>("pixel");
        QTest::addColumn<int>("seen");
        // classify matches exact colours only: one unit off blue or red is Neutral, alpha is
        // ignored, and 0, which colourAt returns outside the picture, is Neutral.
        QTest::newRow("blue") << qRgb(0, 0, 255) << int(Seen::Background);
        QTest::newRow("red") << qRgb(255, 0, 0) << int(Seen::Dot);
        QTest::newRow("green") << qRgb(0, 255, 0) << int(Seen::Goal);
        QTest::newRow("path") << qRgb(255, 255, 192) << int(Seen::Neutral);
        QTest::newRow("pink label") << qRgb(255, 192, 255) << int(Seen::Neutral);
        QTest::newRow("nearly blue") << qRgb(0, 0, 254) << int(Seen::Neutral);
        QTest::newRow("nearly red") << qRgb(255, 1, 0) << int(Seen::Neutral);
        QTest::newRow("outside the window") << QRgb(0) << int(Seen::Neutral);
        QTest::newRow("blue, any alpha") << qRgba(0, 0, 255, 0) << int(Seen::Background);
    }
    void colourMeanings() {
        QFETCH(QRgb, pixel);
        QFETCH(int, seen);
        QCOMPARE(int(classify(pixel)), seen);
    }

    void startShowsFirstSegment() {
        PathGame game;
        // playing() is 0 while idle and 1 while a game runs.
        QCOMPARE(game.playing(), 0);
        QCOMPARE(game.step(), 0);
        const Outcome started = game.start();
        QCOMPARE(started, outcome(Event::Started, playingView(0)));
        QCOMPARE(game.playing(), 1);
        QCOMPARE(game.step(), 0);
        const View& v = started.view;
        QCOMPARE(v.labelBackground, palette::kPath);
        QCOMPARE(captionText(v.caption),
                 QStringLiteral("Иди к красному кружку, не выходя на синее поле"));
        QCOMPARE(v.captionPoints, 12);
        QVERIFY(!v.labelEnabled);
        QVERIFY(!v.helpShown);
        for (int k = 0; k < kStepCount; ++k) {
            QCOMPARE(v.lines[static_cast<std::size_t>(k)], k == 0);
            QCOMPARE(v.dots[static_cast<std::size_t>(k)], k == 0);
        }
        // The label cannot start a second game over a running one.
        game.move(rgbOf(palette::kRed));
        // A start over a running game returns Event::None with the current view and leaves the
        // step alone.
        QCOMPARE(game.start(), outcome(Event::None, playingView(1)));
        QCOMPARE(game.step(), 1);
    }

    void movementTest_data() {
        QTest::addColumn<int>("playingAt"); // step reached, or -1 for idle
        QTest::addColumn<QRgb>("under");
        QTest::addColumn<Outcome>("result");
        QTest::addColumn<int>("playingAfter");
        QTest::addColumn<int>("stepAfter");
        const QRgb blue = rgbOf(palette::kBlue), red = rgbOf(palette::kRed),
                   green = rgbOf(palette::kGreen), path = rgbOf(palette::kPath);
        // View{} is the idle screen: resetGameReturnsToIdle shows its pink, enabled label, its
        // 18-point caption and its shown help; idle outcomes and resets both carry it.
        const Outcome idle = outcome(Event::None, View{});
        const Outcome reset = outcome(Event::Reset, View{});
        QTest::newRow("idle ignores blue") << -1 << blue << idle << 0 << 0;
        QTest::newRow("idle ignores red") << -1 << red << idle << 0 << 0;
        // Colours that are neither blue, red nor green leave a game at its step and return its
        // unchanged view.
        QTest::newRow("path is neutral")
            << 3 << path << outcome(Event::None, playingView(3)) << 1 << 3;
        QTest::newRow("label text is neutral")
            << 3 << Scene::labelText(false).rgb() << outcome(Event::None, playingView(3)) << 1 << 3;
        QTest::newRow("label shadow is neutral") << 3 << Scene::labelTextShadow().rgb()
                                                 << outcome(Event::None, playingView(3)) << 1 << 3;
        QTest::newRow("first dot")
            << 0 << red << outcome(Event::Advanced, playingView(1)) << 1 << 1;
        // Red at step 19 advances to step 20, the goal, and the game stays running.
        QTest::newRow("dot 19 leads to the goal")
            << 19 << red << outcome(Event::Advanced, playingView(20)) << 1 << 20;
        // Blue resets to idle at step 0 at any step, the goal step included.
        QTest::newRow("blue at step 0") << 0 << blue << reset << 0 << 0;
        QTest::newRow("blue at step 12") << 12 << blue << reset << 0 << 0;
        QTest::newRow("blue at step 20") << 20 << blue << reset << 0 << 0;
        // The window shows its message first and resets when it is closed.
        QTest::newRow("goal") << 20 << green << outcome(Event::Won, playingView(20)) << 1 << 20;
    }
    void movementTest() {
        QFETCH(int, playingAt);
        QFETCH(QRgb, under);
        QFETCH(Outcome, result);
        Played p = gameAt(playingAt);
        QCOMPARE(p.game.move(under), result);
        // QTEST compares against the named column of the current row directly.
        QTEST(int(p.game.playing()), "playingAfter");
        QTEST(int(p.game.step()), "stepAfter");
    }

    void resetGameReturnsToIdle() {
        PathGame game = gameAt(7).game;
        const Outcome reset = game.resetGame();
        // A reset from mid-game returns the same idle view as a fresh game, with every line and
        // dot cleared.
        QCOMPARE(reset, outcome(Event::Reset, View{}));
        QCOMPARE(game.playing(), 0);
        QCOMPARE(game.step(), 0);
        const View& v = reset.view;
        for (int k = 0; k < kStepCount; ++k) {
            QVERIFY(!v.lines[static_cast<std::size_t>(k)]);
            QVERIFY(!v.dots[static_cast<std::size_t>(k)]);
        }
        QCOMPARE(v.labelBackground, palette::kPink);
        // The leading spaces are part of the caption text.
        QCOMPARE(captionText(v.caption), QStringLiteral("   Старт игры"));
        QCOMPARE(v.captionPoints, 18);
        QVERIFY(v.labelEnabled);
        QVERIFY(v.helpShown);
        // After a reset the label starts a fresh game from step 0.
        QCOMPARE(game.start(), outcome(Event::Started, playingView(0)));
        QCOMPARE(game.step(), 0);
    }

    void instructionBlinksAtStepFive() {
        PathGame game = gameAt(5).game;
        const View shown = playingView(5);
        const View blank = withCaption(shown, Caption::Empty);
        // At step 5 each tick toggles the caption, starting with a blank; the other views stay as
        // playingView(5).
        QCOMPARE(game.tick(), outcome(Event::None, blank));
        QCOMPARE(game.tick(), outcome(Event::None, shown));
        QCOMPARE(game.tick(), outcome(Event::None, blank));
        // Movements while dot 5 is sought leave the blinking alone.
        QCOMPARE(game.move(rgbOf(palette::kPath)), outcome(Event::None, blank));
        // Reaching dot 5 does not restore it yet; the first movement at step 6 does.
        const View six = playingView(6);
        // Reaching dot 5 moves to step 6 but keeps the caption blank.
        QCOMPARE(game.move(rgbOf(palette::kRed)),
                 outcome(Event::Advanced, withCaption(six, Caption::Empty)));
        QCOMPARE(game.step(), 6);
        // At step 6 a tick no longer toggles anything, and the first neutral move brings the
        // instruction back.
        QCOMPARE(game.tick(), outcome(Event::None, withCaption(six, Caption::Empty)));
        QCOMPARE(game.move(rgbOf(palette::kPath)), outcome(Event::None, six));
    }

    void goalBlinksAtStepTwenty() {
        Played p = gameAt(20);
        PathGame& game = p.game;
        const View shown = playingView(20);
        QCOMPARE(p.last.view, shown);
        // The caption goes blank for good; the goal comes and goes.
        View hidden = withCaption(shown, Caption::Empty);
        // Ticks at step 20 hide and show the goal dot, while the caption stays blank.
        hidden.dots[kGoalStep] = false;
        QCOMPARE(game.tick(), outcome(Event::None, hidden));
        const View back = withCaption(shown, Caption::Empty);
        QCOMPARE(game.tick(), outcome(Event::None, back));
        // Unlike step 6, a move at step 20 does not restore the caption.
        QCOMPARE(game.move(rgbOf(palette::kPath)), outcome(Event::None, back));
    }

    void ticksChangeNothingElsewhere_data() {
        QTest::addColumn<int>("at");
        QTest::newRow("idle") << -1;
        QTest::newRow("step 0") << 0;
        QTest::newRow("step 4") << 4;
        QTest::newRow("step 6") << 6;
        QTest::newRow("step 19") << 19;
    }
    void ticksChangeNothingElsewhere() {
        QFETCH(int, at);
        Played p = gameAt(at);
        // At these steps and when idle, three ticks in a row return the last view unchanged.
        const Outcome still = outcome(Event::None, p.last.view);
        QCOMPARE(p.game.tick(), still);
        QCOMPARE(p.game.tick(), still);
        QCOMPARE(p.game.tick(), still);
    }

    // Every pixel is one of the colours drawn, never a blend: the picture the
    // movement test reads has no antialiased edges.
    void pictureHoldsOnlyDrawnColours_data() {
        QTest::addColumn<int>("at");
        QTest::newRow("idle") << -1;
        for (int k : {0, 5, 9, 15, 19, 20})
            QTest::addRow("step %d", k) << k;
    }
    void pictureHoldsOnlyDrawnColours() {
        QFETCH(int, at);
        Scene scene;
        scene.draw(gameAt(at).last.view, kHelp);
        const QImage& img = scene.image();
        // The picture is 648 by 536 pixels.
        QCOMPARE(img.size(), QSize(648, 536));
        const QSet<QRgb> allowed = {rgbOf(palette::kBlue),         rgbOf(palette::kRed),
                                    rgbOf(palette::kGreen),        rgbOf(palette::kPath),
                                    rgbOf(palette::kPink),         Scene::labelText(true).rgb(),
                                    Scene::labelText(false).rgb(), Scene::labelTextShadow().rgb(),
                                    kHelp.background.rgb(),        kHelp.text.rgb()};
        const QRect label = units::rect(kStartLabelPlace);
        int textPixels = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                // Every pixel must be one of the allowed colours, and its meaning must fit where
                // it lies: red only in the current dot, green only in the goal dot, blue never
                // inside the start label.
                const QRgb c = img.pixel(x, y);
                QVERIFY2(allowed.contains(c),
                         qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(c, 8, 16)));
                const Seen seen = classify(c);
                if (seen == Seen::Dot)
                    QVERIFY(units::rect(kLevel[std::size_t(at)].dot).contains(x, y));
                if (seen == Seen::Goal)
                    QVERIFY(units::rect(kLevel[kGoalStep].dot).contains(x, y));
                if (seen == Seen::Background)
                    QVERIFY(!label.contains(x, y));
                // labelText's argument is true for the idle row, matching the enabled label of the
                // idle view; at least one such pixel inside the label shows that the caption was
                // drawn.
                if (label.contains(x, y) && c == Scene::labelText(at < 0).rgb())
                    ++textPixels;
            }
        }
        // The caption is part of the picture.
        QVERIFY(textPixels > 0);
    }

    // Dots and the goal lie over the path, the path over the labels.
    void drawingOrder_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<QPoint>("where");
        QTest::addColumn<QRgb>("expected");
        const QRgb red = rgbOf(palette::kRed);
        // Each row reads one pixel: a dot's centre must show red even where a line passes under
        // it.
        QTest::newRow("dot 0 ends line 0") << 0 << dotCentre(0) << red;
        QTest::newRow("dot 5 over line 0") << 5 << dotCentre(5) << red;
        QTest::newRow("dot 9 over line 1") << 9 << dotCentre(9) << red;
        QTest::newRow("dot 15 over line 9") << 15 << dotCentre(15) << red;
        QTest::newRow("goal over the start label") << 20 << dotCentre(20) << rgbOf(palette::kGreen);
        QTest::newRow("line 0 starts inside the label")
            << 0 << Scene::lineStart(0) << rgbOf(palette::kPath);
        // At step 1 dot 0 is no longer drawn, so the path shows under its old centre.
        QTest::newRow("old dot gone, path shows") << 1 << dotCentre(0) << rgbOf(palette::kPath);
    }
    void drawingOrder() {
        QFETCH(int, at);
        QFETCH(QPoint, where);
        QFETCH(QRgb, expected);
        Scene scene;
        scene.draw(gameAt(at).last.view, kHelp);
        QCOMPARE(scene.colourAt(where), expected);
    }

    void lineEndsAreRoundAndTwentyWide() {
        Scene scene;
        // At step 1 dot 0 is gone and line 0's end at it lies open to the left.
        scene.draw(gameAt(1).last.view, kHelp);
        // Its round cap reaches 10 pixels past the end point; the line is 20
        // pixels wide.
        const QPoint end = Scene::lineEnd(0);
        // With a round cap of radius 10, a point 8 pixels past the end is on the path and one 12
        // pixels past is blue; the diagonal (-8, -8) lies about 11.3 pixels away and is blue, as a
        // square cap would not leave it.
        QCOMPARE(classify(scene.colourAt(end + QPoint(-8, 0))), Seen::Neutral);
        QCOMPARE(classify(scene.colourAt(end + QPoint(-12, 0))), Seen::Background);
        QCOMPARE(classify(scene.colourAt(end + QPoint(-8, -8))), Seen::Background);
        // Across line 0 alone, at step 0.
        scene.draw(gameAt(0).last.view, kHelp);
        const QPoint mid = (Scene::lineStart(0) + end) / 2;
        int across = 0;
        // Counts path pixels down a vertical run of 31; a 20-wide line at a slant of about 12
        // degrees spans 20 divided by cos 12°, about 20.4 pixels upright, so 20 or 21.
        for (int dy = -15; dy <= 15; ++dy)
            across += classify(scene.colourAt(mid + QPoint(0, dy))) == Seen::Neutral;
        // Measured upright across a line at a slant of about 12 degrees.
        QVERIFY2(across >= 20 && across <= 21, qPrintable(QString::number(across)));
        // Points just outside the 648 by 536 picture read as 0.
        QCOMPARE(scene.colourAt(QPoint(-1, 5)), QRgb(0));
        QCOMPARE(scene.colourAt(QPoint(648, 5)), QRgb(0));
        QCOMPARE(scene.colourAt(QPoint(5, 536)), QRgb(0));
    }
};

MOUSE_GUI_TEST_MAIN(TestPathGame)
#include "tst_pathgame.moc"
