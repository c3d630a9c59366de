// The path game's window driven by real mouse events: the start label, the
// movement test against the picture shown, the blinking, the win and the
// reset.

#include "CaptionLabel.h"
#include "Contrast.h"
#include "Level.h"
#include "LinkStandIns.h"
#include "PathtraceForm1.h"
#include "RecordLines.h"
#include "StandIns.h"
#include "TestApp.h"
#include "Units.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtMath>
#include <deque>
#include <memory>

using namespace pathtrace;

using namespace Qt::StringLiterals;

namespace {
const QString kWin = QStringLiteral("Молодец, Вы прошли испытание\r\n\r\n"
                                    "               Позовите преподавателя");
const QString kInstruction = QStringLiteral("Иди к красному кружку, не выходя на синее поле");

QPoint dotCentre(int k) {
    return units::rect(kLevel[static_cast<std::size_t>(k)].dot).center();
}
QPoint labelCentre() {
    return units::rect(kStartLabelPlace).center();
}
// Inside the start label, clear of its text and of line 0.
QPoint labelCorner() {
    return units::rect(kStartLabelPlace).topRight() + QPoint(-1, 1);
}

// A window shown on the test screen, with the pointer driven through its
// native window as real input is.
struct Game {
    ScriptedDialogs dialogs;
    ScriptedWorkArea workArea;
    AboutState aboutState;
    CountingBrowsers browsers;
    FixedClock clock;
    QTemporaryDir folder; // the results folder
    PupilSession session{testSession(folder.path(), QStringLiteral("pathtrace")), dialogs, clock};
    std::unique_ptr<Form1> form;
    QPoint pointer;

    explicit Game(QRect area = QRect(0, 0, 1280, 984), QMargins frame = {}) {
        workArea.area = area;
        workArea.frame = frame;
        form = std::make_unique<Form1>(Services{dialogs, workArea, browsers, aboutState, session});
        // The tests tick the blinking themselves; a real tick during a slow
        // run would blink behind a test's back. The timer still runs.
        form->Timer1->blockSignals(true);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("window not exposed");
        // Park the pointer on the blue field, away from everything.
        moveTo(QPoint(20, 20));
    }

    QWindow* handle() const { return form->windowHandle(); }

    void moveTo(QPoint p) {
        pointer = p;
        QTest::mouseMove(handle(), p);
    }

    void clickAt(QPoint p) {
        pointer = p;
        QTest::mouseClick(handle(), Qt::LeftButton, {}, p);
    }

    // What the window shows now, as its own rendering draws it.
    QImage screen() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    Seen seenAt(QPoint p) const { return classify(screen().pixel(p)); }

    // Starts and jumps from dot to dot up to step k: only the places the
    // events report are tested, so the jumps count as reaching each dot.
    void playTo(int k) {
        clickAt(labelCentre());
        QCOMPARE(form->step(), 0);
        for (int i = 0; i < k; ++i)
            moveTo(dotCentre(i));
    }

    // The shortest way from the pointer to the nearest pixel seen as `target`,
    // over pixels that are not the blue field, as the window shows them.
    QList<QPoint> wayTo(Seen target) const {
        const QImage img = screen();
        const int w = img.width(), h = img.height();
        std::vector<int> from(static_cast<std::size_t>(w * h), -2);
        std::deque<int> queue;
        const auto index = [w](QPoint p) { return p.y() * w + p.x(); };
        from[static_cast<std::size_t>(index(pointer))] = -1;
        queue.push_back(index(pointer));
        while (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            const QPoint p(i % w, i / w);
            if (classify(img.pixel(p)) == target) {
                QList<QPoint> way;
                for (int j = i; j >= 0; j = from[static_cast<std::size_t>(j)])
                    way.prepend(QPoint(j % w, j / w));
                return way;
            }
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint n = p + QPoint(dx, dy);
                    if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h)
                        continue;
                    int& seen = from[static_cast<std::size_t>(index(n))];
                    if (seen != -2 || classify(img.pixel(n)) == Seen::Background)
                        continue;
                    seen = i;
                    queue.push_back(index(n));
                }
            }
        }
        return {};
    }

    // Moves along a way in steps of a few pixels, every reported place being
    // one the window showed as not blue.
    void walk(const QList<QPoint>& way, int stride = 3) {
        for (qsizetype i = stride; i < way.size(); i += stride)
            moveTo(way[i]);
        if (!way.isEmpty() && pointer != way.last())
            moveTo(way.last());
    }
};

// A blue point next to line k, found outward from the middle of the line.
QPoint blueBeside(const Game& g, int k) {
    const QImage img = g.screen();
    const QPoint mid = (Scene::lineStart(k) + Scene::lineEnd(k)) / 2;
    for (int r = 1; r < 60; ++r) {
        for (const QPoint d : {QPoint(0, r), QPoint(0, -r), QPoint(r, 0), QPoint(-r, 0)}) {
            const QPoint p = mid + d;
            if (img.rect().contains(p) && classify(img.pixel(p)) == Seen::Background)
                return p;
        }
    }
    return QPoint(-1, -1);
}
} // namespace

class TestPathtraceWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { startup::applySize(100); }

    void windowAsDesigned() {
        Game g;
        Form1& f = *g.form;
        QCOMPARE(f.windowTitle(), QStringLiteral("Вилюшка   ver. 4.0"));
        QCOMPARE(f.size(), QSize(648, 536));
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QVERIFY(f.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(f.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!f.windowIcon().isNull());
        QCOMPARE(f.Label1->geometry(), QRect(377, 186, 150, 56));
        QCOMPARE(f.Label1->caption(), QStringLiteral("   Старт игры"));
        QCOMPARE(f.Label1->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(f.Label1->font().pointSize(), 18);
        QVERIFY(f.Label1->font().bold() && f.Label1->font().italic());
        QVERIFY(f.Label1->isEnabled());
        QCOMPARE(f.Label5->geometry(), QRect(558, 9, 81, 23));
        QCOMPARE(f.Label5->caption(), QStringLiteral("Помощь"));
        QCOMPARE(f.Label5->font().pointSize(), 12);
        QVERIFY(f.Label5->isVisible());
        QCOMPARE(f.Timer1->interval(), 500);
        QVERIFY(f.Timer1->isActive());
        QCOMPARE(f.playing(), 0);
        QCOMPARE(f.step(), 0);
        QCOMPARE(g.screen().pixel(5, 500), ::colour::rgb(palette::kBlue));
        QCOMPARE(g.screen().pixel(labelCorner()), ::colour::rgb(palette::kPink));
    }

    // The movement test reads the very picture the window shows.
    void windowShowsTheTestedPicture() {
        Game g;
        QCOMPARE(g.screen(), g.form->shownImage());
        g.playTo(7);
        QCOMPARE(g.screen(), g.form->shownImage());
        g.moveTo(QPoint(20, 20));
        QCOMPARE(g.form->playing(), 0);
        g.playTo(0);
        g.form->Timer1_Timer();
        QCOMPARE(g.screen(), g.form->shownImage());
    }

    void startLabelStartsAGame() {
        Game g;
        Form1& f = *g.form;
        g.clickAt(labelCentre());
        QCOMPARE(f.playing(), 1);
        QCOMPARE(f.step(), 0);
        QCOMPARE(f.Label1->caption(), kInstruction);
        QCOMPARE(f.Label1->font().pointSize(), 12);
        QVERIFY(!f.Label1->isEnabled());
        QVERIFY(!f.Label5->isVisible());
        QCOMPARE(g.seenAt(dotCentre(0)), Seen::Dot);
        QCOMPARE(g.screen().pixel(labelCorner()), ::colour::rgb(palette::kPath));
        // A right click, or a click while playing, starts nothing.
        g.moveTo(dotCentre(0));
        QCOMPARE(f.step(), 1);
        g.clickAt(labelCentre());
        QCOMPARE(f.step(), 1);
        QCOMPARE(f.playing(), 1);

        Game idle;
        QTest::mouseClick(idle.handle(), Qt::RightButton, {}, labelCentre());
        QCOMPARE(idle.form->playing(), 0);
    }

    // A point shown light yellow is never taken for blue and the other way
    // round, near line ends, across lines and at dot edges alike.
    void colourTestMatchesPicture_data() {
        QTest::addColumn<int>("k");
        for (int k : {0, 1, 3, 9, 14, 19})
            QTest::addRow("step %d", k) << k;
    }
    void colourTestMatchesPicture() {
        QFETCH(int, k);
        Game g;
        g.playTo(k);
        const QImage shown = g.screen();

        QList<QPoint> probes;
        const QRect dot = units::rect(kLevel[std::size_t(k)].dot);
        for (int x = dot.left() - 2; x <= dot.right() + 2; ++x)
            for (int y = dot.top() - 2; y <= dot.bottom() + 2; ++y)
                if (!dot.adjusted(2, 2, -2, -2).contains(x, y))
                    probes << QPoint(x, y);
        for (int i = 0; i <= k; ++i) {
            for (const QPoint end : {Scene::lineStart(i), Scene::lineEnd(i)}) {
                for (int r : {9, 10, 11})
                    for (int a = 0; a < 360; a += 30)
                        probes << end + QPoint(qRound(r * qCos(qDegreesToRadians(a))),
                                               qRound(r * qSin(qDegreesToRadians(a))));
            }
            const QPoint mid = (Scene::lineStart(i) + Scene::lineEnd(i)) / 2;
            for (int d = 8; d <= 12; ++d)
                probes << mid + QPoint(0, d) << mid - QPoint(0, d) << mid + QPoint(d, 0)
                       << mid - QPoint(d, 0);
        }

        int blue = 0, path = 0, red = 0;
        for (const QPoint p : probes) {
            if (!shown.rect().contains(p))
                continue;
            const Seen seen = classify(shown.pixel(p));
            g.moveTo(p);
            const QByteArray where = QByteArray::number(p.x()) + ',' + QByteArray::number(p.y());
            switch (seen) {
            case Seen::Background:
                ++blue;
                QVERIFY2(g.form->playing() == 0, where.constData());
                break;
            case Seen::Dot:
                ++red;
                QVERIFY2(g.form->playing() == 1 && g.form->step() == k + 1, where.constData());
                break;
            case Seen::Neutral:
                ++path;
                QVERIFY2(g.form->playing() == 1 && g.form->step() == k, where.constData());
                QVERIFY2(g.screen() == shown, where.constData());
                break;
            case Seen::Goal:
                QFAIL("no goal before step 20");
            }
            if (seen != Seen::Neutral) {
                if (g.form->playing() == 1)
                    g.moveTo(blueBeside(g, 0));
                g.playTo(k);
                QCOMPARE(g.screen(), shown);
            }
        }
        QVERIFY(blue > 0 && path > 0 && red > 0);
        QVERIFY(g.dialogs.messages.isEmpty());
    }

    // A dot shown or hidden by one movement counts from the next movement on.
    void changesCountFromTheNextMovement() {
        Game g;
        g.playTo(0);
        const QPoint onDot0 = dotCentre(0);
        g.moveTo(onDot0);
        QCOMPARE(g.form->step(), 1);
        // Dot 0 is gone now: the same place shows the path.
        g.moveTo(onDot0 + QPoint(1, 0));
        QCOMPARE(g.form->step(), 1);
        QCOMPARE(g.seenAt(onDot0), Seen::Neutral);
        g.moveTo(dotCentre(1));
        QCOMPARE(g.form->step(), 2);
    }

    // At the design's size and at pupils' sizes: the picture, the movement
    // test and the places all scale together.
    void wholeLevelWalkWins_data() {
        QTest::addColumn<int>("size");
        for (const int size : {100, 150, 200})
            QTest::addRow("%d %%", size) << size;
    }
    void wholeLevelWalkWins() {
        QFETCH(int, size);
        startup::applySize(size);
        Game g;
        Form1& f = *g.form;
        g.clickAt(labelCentre());
        QCOMPARE(f.playing(), 1);
        for (int k = 0; k < kGoalStep; ++k) {
            const QList<QPoint> way = g.wayTo(Seen::Dot);
            QVERIFY2(!way.isEmpty(), qPrintable(QStringLiteral("no way to dot %1").arg(k)));
            QVERIFY(units::rect(kLevel[std::size_t(k)].dot).contains(way.last()));
            g.walk(way);
            QCOMPARE(f.playing(), 1);
            QCOMPARE(f.step(), k + 1);
            QCOMPARE(g.seenAt(way.last()), Seen::Neutral);
            // Blanked while dot 5 was sought, the instruction comes back at
            // the first movement after it.
            QCOMPARE(f.Label1->caption(), f.step() == 6 ? QString() : kInstruction);
            if (f.step() == 5) {
                f.Timer1_Timer();
                QCOMPARE(f.Label1->caption(), QString());
            }
        }
        QVERIFY(g.dialogs.messages.isEmpty());

        // Up to the goal while it is hidden: its place is neutral.
        QList<QPoint> way = g.wayTo(Seen::Goal);
        QVERIFY(!way.isEmpty());
        const QPoint onGoal = way.takeLast();
        g.walk(way);
        f.Timer1_Timer();
        QCOMPARE(f.Label1->caption(), QString());
        QCOMPARE(g.seenAt(onGoal), Seen::Neutral);
        g.moveTo(onGoal);
        QCOMPARE(f.playing(), 1);
        QVERIFY(g.dialogs.messages.isEmpty());

        f.Timer1_Timer();
        int stepDuringMessage = -1;
        g.dialogs.onMessage = [&] { stepDuringMessage = f.step(); };
        g.moveTo(dotCentre(kGoalStep));
        QCOMPARE(g.dialogs.messages.size(), 1);
        const ShownMessage& m = g.dialogs.messages.first();
        QCOMPARE(m.text, kWin);
        // Titled, not left to show the program's file name.
        QCOMPARE(m.title, QStringLiteral("Вилюшка"));
        QCOMPARE(m.buttons, MsgButtons::Ok);
        QCOMPARE(m.icon, MsgIcon::None);
        QCOMPARE(stepDuringMessage, 20);
        QCOMPARE(f.playing(), 0);
        QCOMPARE(f.step(), 0);
        QCOMPARE(f.Label1->caption(), QStringLiteral("   Старт игры"));
        QVERIFY(f.Label1->isEnabled());
        QVERIFY(f.Label5->isVisible());
        Game fresh;
        QCOMPARE(g.screen(), fresh.screen());
    }

    // Straight off the path at any size: every place shown as the path keeps
    // the game going, the first blue one ends it.
    void leavingThePathAtEachSize_data() {
        QTest::addColumn<int>("size");
        for (const int size : pupilsettings::kSizes)
            QTest::addRow("%d %%", size) << size;
    }
    void leavingThePathAtEachSize() {
        QFETCH(int, size);
        startup::applySize(size);
        Game g;
        g.playTo(3);
        const QPoint mid = (Scene::lineStart(2) + Scene::lineEnd(2)) / 2;
        const QPoint blue = blueBeside(g, 2);
        QVERIFY(blue.x() >= 0);
        // The path is the design's 20 pixels wide at this size: the blue
        // lies about half that away from the line's middle.
        const int away = std::max(std::abs(blue.x() - mid.x()), std::abs(blue.y() - mid.y()));
        QVERIFY2(std::abs(away - units::pixels(kLineWidthPx) / 2) <= 2,
                 qPrintable(QString::number(away)));
        const QPoint step((blue.x() > mid.x()) - (blue.x() < mid.x()),
                          (blue.y() > mid.y()) - (blue.y() < mid.y()));
        for (QPoint p = mid; p != blue; p += step) {
            g.moveTo(p);
            QVERIFY2(g.form->playing() == 1 && g.form->step() == 3,
                     qPrintable(u"%1,%2"_s.arg(p.x()).arg(p.y())));
        }
        g.moveTo(blue);
        QCOMPARE(g.form->playing(), 0);
    }

    // The class record: a line at each win and one at the close after a
    // start, with the dots reached, the touches of the blue and the time
    // since the first start after the last line.
    void classRecord_data() {
        QTest::addColumn<QString>("play");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("closed without a start") << "idle" << QStringList{};
        QTest::newRow("a touch, then closed at dot 12")
            << "touch" << QStringList{u"path  12  1 12"_s};
        QTest::newRow("a win, nothing at the close") << "win" << QStringList{u"path  21  0 30"_s};
        QTest::newRow("a win, then a start and the close")
            << "win again" << QStringList{u"path  21  0 30"_s, u"path  0  0 3"_s};
    }
    void classRecord() {
        QFETCH(QString, play);
        Game g;
        if (play == u"touch") {
            g.playTo(5);
            g.moveTo(blueBeside(g, 5));
            QCOMPARE(g.form->playing(), 0);
            g.clock.steady += 10000;
            g.playTo(12);
            g.clock.steady += 2000;
        } else if (play.startsWith(u"win")) {
            g.playTo(kGoalStep);
            g.clock.steady += 30000;
            g.moveTo(dotCentre(kGoalStep));
            QCOMPARE(g.dialogs.messages.size(), 1);
            if (play == u"win again") {
                g.clock.steady += 5000;
                g.clickAt(labelCentre());
                g.clock.steady += 3000;
            }
        }
        g.form->close();
        g.form.reset();
        QTEST(readRecordLines(g.folder.filePath(u"results.csv"_s)).lines, "lines");
    }

    void blueResetsSilently_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("buttonHeld");
        for (int k : {0, 5, 12, 19, 20})
            QTest::addRow("step %d", k) << k << false;
        QTest::newRow("step 8, button held") << 8 << true;
    }
    void blueResetsSilently() {
        QFETCH(int, k);
        QFETCH(bool, buttonHeld);
        Game g;
        const QImage idle = g.screen();
        g.playTo(k);
        const QPoint blue = blueBeside(g, k);
        QVERIFY(blue.x() >= 0);
        if (buttonHeld)
            QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.pointer);
        g.moveTo(blue);
        if (buttonHeld)
            QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, blue);
        QCOMPARE(g.form->playing(), 0);
        QCOMPARE(g.form->step(), 0);
        QVERIFY(g.dialogs.messages.isEmpty());
        QVERIFY(g.form->Label5->isVisible());
        QCOMPARE(g.screen(), idle);
        g.clickAt(labelCentre());
        QCOMPARE(g.form->playing(), 1);
        QCOMPARE(g.form->step(), 0);
    }

    void buttonHeldReachesADot() {
        Game g;
        g.playTo(2);
        QList<QPoint> way = g.wayTo(Seen::Dot);
        QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.pointer);
        g.walk(way);
        QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.pointer);
        QCOMPARE(g.form->step(), 3);
        QCOMPARE(g.form->playing(), 1);
    }

    // Over the disabled start label, its text and the path nothing happens.
    void neutralPlacesChangeNothing() {
        Game g;
        g.playTo(3);
        const QImage before = g.screen();
        const QRect label = units::rect(kStartLabelPlace);
        QList<QPoint> places;
        for (int y = label.top(); y <= label.bottom(); y += 3)
            for (int x = label.left(); x <= label.right(); x += 3)
                places << QPoint(x, y);
        int text = 0;
        for (const QPoint p : places)
            text += before.pixel(p) == Scene::labelText(false).rgb() ||
                    before.pixel(p) == Scene::labelTextShadow().rgb();
        QVERIFY(text > 0);
        for (int i = 0; i <= 3; ++i)
            places << (Scene::lineStart(i) + Scene::lineEnd(i)) / 2 << Scene::lineStart(i);
        for (const QPoint p : places) {
            g.moveTo(p);
            QCOMPARE(g.form->playing(), 1);
            QCOMPARE(g.form->step(), 3);
        }
        QCOMPARE(g.screen(), before);
        QVERIFY(g.dialogs.messages.isEmpty());
    }

    void instructionBlinksAtStepFive() {
        Game g;
        Form1& f = *g.form;
        g.playTo(5);
        const QRect label = units::rect(kStartLabelPlace);
        const auto labelPicture = [&] { return g.screen().copy(label); };
        const QImage withText = labelPicture();
        f.Timer1_Timer();
        QCOMPARE(f.Label1->caption(), QString());
        const QImage blank = labelPicture();
        QVERIFY(blank != withText);
        QCOMPARE(blank.pixel(label.width() / 2, 10), ::colour::rgb(palette::kPath));
        f.Timer1_Timer();
        QCOMPARE(f.Label1->caption(), kInstruction);
        QCOMPARE(labelPicture(), withText);
        f.Timer1_Timer();
        g.moveTo(labelCentre());
        QCOMPARE(f.Label1->caption(), QString());
        // Reaching dot 5 leaves it blank; the next movement brings it back.
        g.moveTo(dotCentre(5));
        QCOMPARE(f.step(), 6);
        QCOMPARE(f.Label1->caption(), QString());
        g.moveTo(dotCentre(5) + QPoint(1, 0));
        QCOMPARE(f.Label1->caption(), kInstruction);
        QCOMPARE(labelPicture(), withText);
        f.Timer1_Timer();
        QCOMPARE(f.Label1->caption(), kInstruction);
    }

    void goalCountsOnlyWhileShown() {
        Game g;
        Form1& f = *g.form;
        g.playTo(20);
        QCOMPARE(g.seenAt(dotCentre(kGoalStep)), Seen::Goal);
        f.Timer1_Timer();
        QCOMPARE(g.seenAt(dotCentre(kGoalStep)), Seen::Neutral);
        g.moveTo(dotCentre(kGoalStep));
        QCOMPARE(f.playing(), 1);
        QVERIFY(g.dialogs.messages.isEmpty());
        f.Timer1_Timer();
        QCOMPARE(g.seenAt(dotCentre(kGoalStep)), Seen::Goal);
        // The goal keeps blinking behind the message.
        bool goalHidden = false;
        g.dialogs.onMessage = [&] {
            f.Timer1_Timer();
            goalHidden = g.seenAt(dotCentre(kGoalStep)) == Seen::Neutral;
        };
        g.moveTo(dotCentre(kGoalStep) + QPoint(1, 1));
        QCOMPARE(g.dialogs.messages.size(), 1);
        QCOMPARE(g.dialogs.messages.first().text, kWin);
        QVERIFY(goalHidden);
        QCOMPARE(f.playing(), 0);
    }

    void helpLabelOnlyWhileIdle() {
        Game g;
        Form1& f = *g.form;
        const QPoint onHelp = units::rect(kHelpLabelPlace).center();
        g.clickAt(onHelp);
        QPointer<AboutWindow> first = f.aboutWindow();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->size(), units::size(6765, 3210));
        QCOMPARE(first->Label3, nullptr);
        // Not modal: the game goes on beside it.
        QVERIFY(!first->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        g.playTo(2);
        QVERIFY(!f.Label5->isVisible());
        QCOMPARE(f.childAt(onHelp), nullptr);
        // Its place is the blue field now: going there ends the game and
        // brings the label back.
        g.moveTo(onHelp);
        QCOMPARE(f.playing(), 0);
        QVERIFY(f.Label5->isVisible());

        // Shown again, not a second window.
        g.clickAt(onHelp);
        QCOMPARE(f.aboutWindow(), first.data());
        int abouts = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            abouts += qobject_cast<AboutWindow*>(w) != nullptr;
        QCOMPARE(abouts, 1);

        // Its close box unloads it; the next click loads it anew.
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QCOMPARE(f.aboutWindow(), nullptr);
        g.clickAt(onHelp);
        QPointer<AboutWindow> second = f.aboutWindow();
        QVERIFY(second && second->isVisible());

        // Closing the game window unloads the about window too.
        QVERIFY(f.close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!second);
    }

    // Each dot is a filled circle whose bounding box is exactly the level's
    // square: it touches all four sides, fills the inscribed disc and shows
    // nowhere outside the square.
    void dotsFillTheirSquares_data() {
        QTest::addColumn<int>("k");
        for (int k = 0; k < kStepCount; ++k)
            QTest::addRow("step %d", k) << k;
    }
    void dotsFillTheirSquares() {
        QFETCH(int, k);
        Game g;
        g.playTo(k);
        const QImage shown = g.screen();
        const QRect square = units::rect(kLevel[std::size_t(k)].dot);
        QCOMPARE(square.width(), k == kGoalStep ? 18 : 9);
        QCOMPARE(square.height(), square.width());
        const Seen dot = k == kGoalStep ? Seen::Goal : Seen::Dot;
        const auto isDot = [&](int x, int y) { return classify(shown.pixel(x, y)) == dot; };
        const auto rowTouches = [&](int y) {
            for (int x = square.left(); x <= square.right(); ++x)
                if (isDot(x, y))
                    return true;
            return false;
        };
        const auto columnTouches = [&](int x) {
            for (int y = square.top(); y <= square.bottom(); ++y)
                if (isDot(x, y))
                    return true;
            return false;
        };
        QVERIFY(rowTouches(square.top()));
        QVERIFY(rowTouches(square.bottom()));
        QVERIFY(columnTouches(square.left()));
        QVERIFY(columnTouches(square.right()));
        // Every pixel lying wholly inside the inscribed circle is dot colour.
        const double r = square.width() / 2.0;
        const QPointF centre(square.left() + r, square.top() + r);
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x) {
                const double dx = std::max(std::abs(x - centre.x()), std::abs(x + 1 - centre.x()));
                const double dy = std::max(std::abs(y - centre.y()), std::abs(y + 1 - centre.y()));
                if (dx * dx + dy * dy <= r * r)
                    QVERIFY2(isDot(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (!square.contains(x, y))
                    QVERIFY2(classify(shown.pixel(x, y)) != dot,
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }

    // Centred on the work area, frame included, once the frame is known.
    void centredOnTheWorkArea_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QPoint>("corner");
        QTest::newRow("no frame") << QRect(0, 0, 1280, 984) << QMargins() << QPoint(316, 224);
        QTest::newRow("framed") << QRect(0, 0, 1280, 1024) << QMargins(1, 20, 1, 1)
                                << QPoint(315, 233);
        QTest::newRow("taskbar at the left")
            << QRect(200, 0, 1080, 1024) << QMargins(1, 20, 1, 1) << QPoint(415, 233);
    }
    void centredOnTheWorkArea() {
        QFETCH(QRect, area);
        QFETCH(QMargins, frame);
        QFETCH(QPoint, corner);
        Game g(area);
        // The window manager frames the window after it is shown.
        g.workArea.frame = frame;
        QMoveEvent framed(g.form->pos(), g.form->pos());
        QCoreApplication::sendEvent(g.form.get(), &framed);
        QCoreApplication::processEvents();
        QCOMPARE(g.form->pos(), corner);
        QCOMPARE(g.form->placedOuter().size(), QSize(648, 536).grownBy(frame));
        QCOMPARE(g.form->size(), QSize(648, 536));
    }

    // At a large scaling the window is larger than the work area: its title bar
    // and its top-left corner stay on the screen, its size stays.
    void largerThanTheScreenKeepsItsTitleBarOnIt() {
        Game g(QRect(0, 0, 640, 500), QMargins(8, 24, 8, 8));
        QCOMPARE(g.form->pos(), QPoint(0, 0));
        QCOMPARE(g.form->size(), QSize(648, 536));
        Game taller(QRect(0, 30, 1280, 500), QMargins(1, 20, 1, 1));
        QCOMPARE(taller.form->pos(), QPoint(315, 30));
    }

    void titleBarDoesNotMoveTheWindow() {
        Game g;
        const QPoint placed = g.form->pos();
        g.form->move(placed + QPoint(150, -90));
        QCoreApplication::processEvents();
        QCOMPARE(g.form->pos(), placed);
        QCOMPARE(g.form->placedOuter().topLeft(), placed);
    }

    // Under a dark desktop theme the start label keeps black (or, during a
    // game, dark grey) text on its own colours, and the help label the
    // theme's own pair.
    void labelsReadableUnderADarkTheme_data() {
        QTest::addColumn<int>("at"); // -1 idle
        QTest::addColumn<double>("needed");
        QTest::newRow("idle, 18 pt") << -1 << 3.0;
        QTest::newRow("playing, 12 pt") << 3 << 4.5;
    }
    void labelsReadableUnderADarkTheme() {
        QFETCH(int, at);
        QFETCH(double, needed);
        contrast::DarkTheme dark;
        Game g;
        if (at >= 0)
            g.playTo(at);
        const QImage shown = g.screen();
        const QRect label = units::rect(kStartLabelPlace);
        // The path may cross the label; it is the same colour as the label.
        const double start = contrast::textContrast(shown.copy(label));
        QVERIFY2(start >= needed, qPrintable(QString::number(start)));
        if (at < 0) {
            const double help = contrast::textContrast(shown.copy(units::rect(kHelpLabelPlace)));
            QVERIFY2(help >= 4.5, qPrintable(QString::number(help)));
        }
    }

    void aboutGoesWithTheGameWindow() {
        auto g = std::make_unique<Game>();
        g->clickAt(units::rect(kHelpLabelPlace).center());
        QPointer<AboutWindow> shown = g->form->aboutWindow();
        QVERIFY(shown);
        g.reset();
        QVERIFY(!shown);
    }
};

MOUSE_TEST_MAIN(TestPathtraceWindow)
#include "tst_pathtrace_window.moc"
