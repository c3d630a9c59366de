// The face-click game window: the start, placements, hits, the cheating
// warning, the end of a game and another one, the site link and the about
// window.

#include "CaptionLabel.h"
#include "Contrast.h"
#include "Credits.h"
#include "FacetapForm1.h"
#include "LinkStandIns.h"
#include "Picture.h"
#include "RecordLines.h"
#include "StandIns.h"
#include "TestApp.h"
#include "WorkArea.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using facetap::Form1;

using namespace Qt::StringLiterals;

namespace {
const QString kCheatText = QStringLiteral("    Щёлкайте только левой кнопкой    ");
const QString kResultTitle = QStringLiteral("Ознакомьтесь со своим результатом");

// One game window with scripted services.
struct Game {
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedClock clock;
    ScriptedWorkArea workArea;
    CountingBrowsers browsers;
    AboutState aboutState;
    QTemporaryDir folder; // the results folder
    PupilSession session{testSession(folder.path(), QStringLiteral("facetap")), dialogs, clock};
    int quits = 0;
    std::unique_ptr<Form1> window;

    explicit Game(QRect area = QRect(0, 0, 1280, 984), QMargins frame = {}) {
        workArea.area = area;
        workArea.frame = frame;
        aboutState.addresses = testAddresses();
        window = std::make_unique<Form1>(facetap::Services{
            dialogs, random, clock, workArea, browsers, aboutState, session, [this] { ++quits; }});
        // The tests tick the timers themselves; a real tick during a slow run
        // would place or animate a face behind a test's back.
        for (QTimer* timer : {window->Timer1, window->Timer2, window->Timer3})
            timer->blockSignals(true);
        window->show();
    }
    Form1& w() { return *window; }
    bool visible(int i) const { return window->Image1[static_cast<std::size_t>(i)]->isVisible(); }
    int shownFaces() const { return visible(0) + visible(1) + visible(2); }
    // A press through the window at the middle of a face, as the pupil does.
    void pressFace(int i, Qt::MouseButton button) {
        Picture* face = window->Image1[static_cast<std::size_t>(i)];
        QTest::mousePress(window->windowHandle(), button, {},
                          face->mapTo(window.get(), face->rect().center()));
        QTest::mouseRelease(window->windowHandle(), button, {},
                            face->mapTo(window.get(), face->rect().center()));
    }
    // Started, and the first face placed and shown.
    void startAndPlace() {
        start();
        window->Timer1_Timer();
        window->Timer3_Timer();
    }
    void start() { QTest::mouseClick(window->Command1, Qt::LeftButton); }
    void help() { QTest::mouseClick(window->Command2, Qt::LeftButton); }
    const facetap::FaceGame& game() const { return window->game(); }
};
} // namespace

class TestFacetap : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
    }

    void loadingShowsTheStartScreen() {
        Game g;
        QVERIFY(QTest::qWaitForWindowExposed(&g.w()));
        QCOMPARE(g.w().windowTitle(), QStringLiteral("Щёлкоша   ver. 2.0"));
        QCOMPARE(g.w().palette().color(QPalette::Window), QColor(0, 128, 0));
        QVERIFY(!g.w().windowIcon().isNull());
        QVERIFY(!(g.w().windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(g.w().windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(g.w().Command1->text(), QStringLiteral("Старт"));
        QCOMPARE(g.w().Command2->text(), QStringLiteral("Помощь"));
        QVERIFY(g.w().Command1->hasFocus());
        QCOMPARE(g.w().Command1->palette().color(QPalette::Button), QColor(255, 255, 192));
        QCOMPARE(g.shownFaces(), 0);
        QVERIFY(!g.w().Timer1->isActive() && !g.w().Timer2->isActive() &&
                !g.w().Timer3->isActive());
        QCOMPARE(g.w().Timer1->interval(), 3000);
        QCOMPARE(g.w().Timer2->interval(), 200);
        QCOMPARE(g.w().Timer3->interval(), 250);
        // The site link lies under "Помощь", hidden by it.
        const QPoint linkMiddle = g.w().Label6->geometry().center();
        QCOMPARE(g.w().childAt(linkMiddle), g.w().Command2);
        QCOMPARE(g.w().Image1[0]->toolTip(), QStringLiteral(" Ой - ой - ой "));
    }

    // The outer rectangle, frame included, is the work area; faces are placed
    // within the client area that leaves.
    void windowCoversTheWorkArea_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QMargins>("frame");
        QTest::newRow("taskbar at the bottom") << QRect(0, 0, 800, 760) << QMargins();
        QTest::newRow("taskbar at the left") << QRect(60, 0, 740, 800) << QMargins();
        QTest::newRow("taskbar at the top") << QRect(0, 40, 800, 760) << QMargins();
        QTest::newRow("framed") << QRect(0, 0, 1280, 1024) << QMargins(1, 20, 1, 1);
        QTest::newRow("framed, taskbar at the left")
            << QRect(60, 0, 1220, 1024) << QMargins(4, 24, 4, 4);
    }
    void windowCoversTheWorkArea() {
        QFETCH(QRect, area);
        QFETCH(QMargins, frame);
        Game g(area, frame);
        QVERIFY(QTest::qWaitForWindowExposed(&g.w()));
        QCOMPARE(g.w().placedOuter(), area);
        QCOMPARE(g.w().pos(), area.topLeft());
        QCOMPARE(g.w().size(), area.size().shrunkBy(frame));
        QCOMPARE(g.game().areaW(), g.w().width() * 15);
        QCOMPARE(g.game().areaH(), g.w().height() * 15);
    }

    // A window manager frames the window only after it is shown, and Qt tells
    // of it with a move event although the corner may stay where it was: the
    // window fits itself again, and the faces keep inside what is left.
    void refitsWhenTheFrameBecomesKnown() {
        Game g(QRect(0, 0, 1280, 1024));
        QVERIFY(QTest::qWaitForWindowExposed(&g.w()));
        QCOMPARE(g.w().size(), QSize(1280, 1024));
        g.workArea.frame = QMargins(1, 20, 1, 1);
        QMoveEvent framed(g.w().pos(), g.w().pos());
        QCoreApplication::sendEvent(&g.w(), &framed);
        QCoreApplication::processEvents();
        QCOMPARE(g.w().size(), QSize(1278, 1003));
        QCOMPARE(g.w().pos(), QPoint(0, 0));
        QCOMPARE(g.game().areaW(), 1278 * 15);
        QCOMPARE(g.game().areaH(), 1003 * 15);
        g.random.values << 0.999999 << 0.999999;
        g.startAndPlace();
        QVERIFY(g.w().rect().contains(g.w().Image1[0]->geometry()));
    }

    void titleBarDoesNotMoveTheWindow() {
        Game g(QRect(0, 30, 1024, 738));
        QVERIFY(QTest::qWaitForWindowExposed(&g.w()));
        g.w().move(120, 200);
        QCoreApplication::processEvents();
        QCOMPARE(g.w().pos(), QPoint(0, 30));
        QCOMPARE(g.w().size(), QSize(1024, 738));
    }

    void startShowsTheAnimatedFaceAtItsDesignPlace() {
        Game g;
        QTest::mouseClick(g.w().Command1, Qt::LeftButton);
        QVERIFY(g.w().Timer1->isActive() && g.w().Timer3->isActive());
        QVERIFY(!g.w().Command1->isVisible() && !g.w().Command2->isVisible());
        QVERIFY(g.w().Label6->isVisible());
        QCOMPARE(g.w().Label6->pos(), QPoint(6, 4));
        QCOMPARE(g.shownFaces(), 0);
        // Each animation step shows the other grin, always exactly one.
        g.w().Timer3_Timer();
        QVERIFY(g.visible(1) && g.shownFaces() == 1);
        g.w().Timer3_Timer();
        QVERIFY(g.visible(0) && g.shownFaces() == 1);
        QCOMPARE(g.w().Image1[0]->geometry(), QRect(288, 235, 64, 64));
    }

    void placementMovesAllFacesAndReseeds() {
        Game g;
        g.clock.now = QTime(9, 30, 15, 250);
        g.random.values << 0.5 << 0.25;
        g.start();
        g.w().Timer3_Timer();
        g.w().Timer1_Timer();
        QCOMPARE(g.random.reseeds, QList<std::uint32_t>{34215250u});
        QCOMPARE(g.game().turns(), 1);
        QCOMPARE(g.game().faceX(), 8600); // (19200 - 2000) / 2
        QCOMPARE(g.game().faceY(), 3190); // (14760 - 2000) / 4
        for (Picture* face : g.w().Image1)
            QCOMPARE(face->pos(), QPoint(573, 213));
        // Hidden until the next animation step.
        QCOMPARE(g.shownFaces(), 0);
        g.w().Timer3_Timer();
        QCOMPARE(g.shownFaces(), 1);
    }

    void facesLandInsideWideWorkAreas_data() {
        QTest::addColumn<QRect>("area");
        QTest::newRow("2560 wide") << QRect(0, 0, 2560, 1400);
        QTest::newRow("4K") << QRect(0, 0, 3840, 2100);
        QTest::newRow("taskbar at the left") << QRect(200, 0, 2360, 1440);
    }
    void facesLandInsideWideWorkAreas() {
        QFETCH(QRect, area);
        Game g(area);
        g.random.values << 0.999999 << 0.999999;
        g.startAndPlace();
        QVERIFY(g.game().faceX() > 32767);
        const QRect face = g.w().Image1[0]->geometry();
        QVERIFY2(QRect(QPoint(0, 0), area.size()).contains(face),
                 qPrintable(QStringLiteral("%1,%2").arg(face.x()).arg(face.y())));
        QVERIFY(face.right() > area.width() - 140);
    }

    void leftPressHitsOnce() {
        Game g;
        g.startAndPlace();
        g.pressFace(1, Qt::LeftButton);
        QCOMPARE(g.game().hits(), 1);
        QVERIFY(g.visible(2) && g.shownFaces() == 1);
        QVERIFY(!g.w().Timer3->isActive());
        QVERIFY(g.w().Timer2->isActive());
        // The red face does not count, however often it is pressed.
        g.pressFace(2, Qt::LeftButton);
        g.pressFace(2, Qt::LeftButton);
        QCOMPARE(g.game().hits(), 1);
        QVERIFY(g.visible(2));
        g.w().Timer2_Timer();
        QVERIFY(!g.w().Timer2->isActive());
        QVERIFY(g.visible(2));
        // The next placement hides it and brings the grin back.
        g.w().Timer1_Timer();
        QCOMPARE(g.shownFaces(), 0);
        g.w().Timer3_Timer();
        QCOMPARE(g.shownFaces(), 1);
        QVERIFY(!g.visible(2));
    }

    void rightPressWarnsAndHoldsThePlacement_data() {
        QTest::addColumn<bool>("onRedFace");
        QTest::newRow("grin") << false;
        QTest::newRow("red face") << true;
    }
    void rightPressWarnsAndHoldsThePlacement() {
        QFETCH(bool, onRedFace);
        Game g;
        g.startAndPlace();
        if (onRedFace)
            g.pressFace(g.game().frame(), Qt::LeftButton);
        const int hits = g.game().hits();
        const QPoint place = g.w().Image1[0]->pos();
        bool timer1WhileOpen = true;
        bool timer3WhileOpen = false;
        g.dialogs.onMessage = [&] {
            timer1WhileOpen = g.w().Timer1->isActive();
            timer3WhileOpen = g.w().Timer3->isActive();
        };
        g.pressFace(onRedFace ? 2 : g.game().frame(), Qt::RightButton);
        // The box comes once the press is over.
        QCoreApplication::processEvents();
        QCOMPARE(g.dialogs.messages.size(), 1);
        const ShownMessage shown = g.dialogs.messages[0];
        QCOMPARE(shown.text, kCheatText);
        QCOMPARE(shown.title, QStringLiteral("Обнаружена попытка обмана"));
        QCOMPARE(shown.buttons, MsgButtons::Ok);
        QCOMPARE(shown.icon, MsgIcon::None);
        QVERIFY(!timer1WhileOpen);
        // The grin keeps its animation during the warning.
        QCOMPARE(timer3WhileOpen, !onRedFace);
        QVERIFY(g.w().Timer1->isActive());
        QCOMPARE(g.game().hits(), hits);
        QCOMPARE(g.w().Image1[0]->pos(), place);
    }

    void middlePressDoesNothing() {
        Game g;
        g.startAndPlace();
        const int frame = g.game().frame();
        g.pressFace(frame, Qt::MiddleButton);
        QCoreApplication::processEvents();
        QCOMPARE(g.game().hits(), 0);
        QVERIFY(g.dialogs.messages.isEmpty());
        QVERIFY(!g.w().Timer2->isActive());
        QVERIFY(g.w().Timer3->isActive());
        QVERIFY(g.visible(frame));
    }

    void gameEndsAfterTheThirtiethPlacement() {
        Game g;
        g.start();
        for (int i = 0; i < 30; ++i) {
            g.w().Timer1_Timer();
            g.w().Timer3_Timer();
            if (i % 2 == 0)
                g.pressFace(g.game().frame(), Qt::LeftButton);
        }
        QCOMPARE(g.game().turns(), 30);
        QVERIFY(g.dialogs.messages.isEmpty());
        bool timersWhileOpen = true;
        int facesWhileOpen = -1;
        g.dialogs.onMessage = [&] {
            timersWhileOpen = g.w().Timer1->isActive() || g.w().Timer3->isActive();
            facesWhileOpen = g.shownFaces();
        };
        g.dialogs.answers.enqueue(MsgResult::Yes);
        g.w().Timer1_Timer();
        QCOMPARE(g.dialogs.messages.size(), 1);
        const ShownMessage result = g.dialogs.messages[0];
        QCOMPARE(result.title, kResultTitle);
        QCOMPARE(result.buttons, MsgButtons::YesNo);
        QCOMPARE(result.icon, MsgIcon::None);
        QCOMPARE(result.text,
                 QStringLiteral("   Из 30 возможных, Вы попали по  15 кнопкам\r\n\r\n"
                                "               за такой результат Вы получаете\r\n\r\n"
                                "                                Т Р О Й К У\r\n\r\n"
                                "                     Хотите продолжить игру ?"));
        QVERIFY(!timersWhileOpen);
        QCOMPARE(facesWhileOpen, 0);

        // Yes: a new game, without the opening face, buttons still hidden.
        QCOMPARE(g.game().turns(), 0);
        QCOMPARE(g.game().hits(), 0);
        QVERIFY(g.w().Timer1->isActive());
        QVERIFY(!g.w().Timer3->isActive());
        QCOMPARE(g.shownFaces(), 0);
        QVERIFY(!g.w().Command1->isVisible() && !g.w().Command2->isVisible());
        QCOMPARE(g.quits, 0);
        g.w().Timer1_Timer();
        g.w().Timer3_Timer();
        QCOMPARE(g.shownFaces(), 1);
        QCOMPARE(g.game().turns(), 1);
    }

    void noHitsAtAll() {
        Game g;
        g.start();
        for (int i = 0; i < 31; ++i)
            g.w().Timer1_Timer();
        QCOMPARE(g.dialogs.messages.size(), 1);
        QVERIFY(g.dialogs.messages[0].text.contains(
            QStringLiteral("\r\n                         Звание \" ТУПИЦА \"\r\n")));
    }

    void openingFaceAndEveryPlacementHit() {
        // 31 hits: the opening face counts too, but the result never claims
        // more than the thirty faces offered.
        Game g;
        g.start();
        g.w().Timer3_Timer();
        g.pressFace(g.game().frame(), Qt::LeftButton);
        for (int i = 0; i < 30; ++i) {
            g.w().Timer1_Timer();
            g.w().Timer3_Timer();
            g.pressFace(g.game().frame(), Qt::LeftButton);
        }
        QCOMPARE(g.game().hits(), 31);
        g.dialogs.answers.enqueue(MsgResult::No);
        g.w().Timer1_Timer();
        QCOMPARE(g.dialogs.messages.size(), 1);
        QVERIFY(g.dialogs.messages[0].text.startsWith(
            QStringLiteral("   Из 30 возможных, Вы попали по  30 кнопкам\r\n")));
        QCOMPARE(g.game().mark(), QStringLiteral("                               П Я Т Ё Р К У"));
        QCOMPARE(g.quits, 1);
    }

    void noEndsTheProgramAndClosesTheAboutWindow() {
        Game g;
        g.help();
        QPointer<AboutWindow> aboutWindow = g.w().aboutWindow();
        QVERIFY(aboutWindow && aboutWindow->isVisible());
        g.start();
        g.dialogs.answers.enqueue(MsgResult::No);
        for (int i = 0; i < 31; ++i)
            g.w().Timer1_Timer();
        QCOMPARE(g.quits, 1);
        QVERIFY(!g.w().Timer1->isActive());
        // Not QTRY_VERIFY: with Qt 6.8 it narrows a long to an int (-Wconversion).
        QVERIFY(QTest::qWaitFor([&] { return aboutWindow.isNull(); }));
    }

    void helpShowsOneAboutWindow() {
        Game g;
        QTest::mouseClick(g.w().Command2, Qt::LeftButton);
        QTest::mouseClick(g.w().Command2, Qt::LeftButton);
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            shown += (qobject_cast<AboutWindow*>(w) != nullptr && w->isVisible()) ? 1 : 0;
        QCOMPARE(shown, 1);
        AboutWindow* aboutWindow = g.w().aboutWindow();
        QVERIFY(aboutWindow->Label3 != nullptr); // facetap's variant
        QCOMPARE(aboutWindow->size(), QSize(432, 174));
        QVERIFY(aboutWindow->parentWidget() == nullptr);
    }

    void closingTheGameClosesTheAboutWindow() {
        Game g;
        g.help();
        QPointer<AboutWindow> aboutWindow = g.w().aboutWindow();
        g.start();
        QVERIFY(g.w().close());
        QVERIFY(QTest::qWaitFor([&] { return aboutWindow.isNull(); }));
        // No window is left open, so the program ends.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(!g.w().Timer1->isActive() && !g.w().Timer3->isActive());
    }

    void siteLinkWorksDuringTheGame() {
        Game g;
        // The about window, opened before the start, stays open beside the game.
        g.help();
        AboutWindow* aboutWindow = g.w().aboutWindow();
        QVERIFY(QTest::qWaitForWindowExposed(aboutWindow));
        g.start();
        QVERIFY(QTest::qWaitForWindowExposed(&g.w()));
        const QPoint link = g.w().Label6->geometry().center();
        QTest::mouseClick(g.w().windowHandle(), Qt::LeftButton, {}, link);
        QTest::mouseClick(g.w().windowHandle(), Qt::LeftButton, {}, link);
        const QString site = testAddresses().site;
        QCOMPARE(g.browsers.opened, (QStringList{site, site}));
        QCOMPARE(g.browsers.created, 1);
        QVERIFY(g.w().Timer1->isActive());
        // The about window keeps a browser of its own, made at its first click.
        QTest::mouseClick(aboutWindow->windowHandle(), Qt::LeftButton, {},
                          aboutWindow->Label7->geometry().center());
        QCOMPARE(g.browsers.created, 2);
        QCOMPARE(g.browsers.opened.last(), testAddresses().mailAddress());
        QVERIFY(g.aboutState.Browser != nullptr);
    }

    // Built without a site address, the window's site label is no link.
    void noSiteAddressNoSiteLink() {
        Game g;
        g.window.reset();
        g.aboutState.addresses = credits::Addresses();
        g.window = std::make_unique<Form1>(facetap::Services{
            g.dialogs, g.random, g.clock, g.workArea, g.browsers, g.aboutState, g.session, [] {}});
        g.w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.w()));
        QCOMPARE(g.w().Label6->caption(), QString());
        QVERIFY(!g.w().Label6->testAttribute(Qt::WA_SetCursor));
        QVERIFY(g.w().Label6->toolTip().isEmpty());
        QTest::mouseClick(g.w().windowHandle(), Qt::LeftButton, {},
                          g.w().Label6->geometry().center());
        QCOMPARE(g.browsers.opened, QStringList());
    }

    // A press made with both buttons held is cheating like the right one alone.
    void bothButtonsOnAFaceAreCheating() {
        Game g;
        g.startAndPlace();
        Picture* face = g.w().Image1[static_cast<std::size_t>(g.game().frame())];
        const QPoint at = face->mapTo(&g.w(), face->rect().center());
        // The left button held from an earlier press elsewhere.
        QTest::mousePress(g.w().windowHandle(), Qt::LeftButton, {}, QPoint(600, 10));
        QMouseEvent both(QEvent::MouseButtonPress, face->rect().center(),
                         face->mapToGlobal(face->rect().center()), Qt::RightButton,
                         Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(face, &both);
        QCoreApplication::processEvents();
        QCOMPARE(g.dialogs.messages.size(), 1);
        QCOMPARE(g.dialogs.messages[0].text, kCheatText);
        QCOMPARE(g.game().hits(), 0);
        QTest::mouseRelease(g.w().windowHandle(), Qt::LeftButton, {}, at);
    }

    // Under a dark desktop theme "Старт" keeps its light-yellow face, and its
    // text stays black on it (36 pt: 3:1 is enough).
    // The class record's line of a game, through real presses: the hits
    // counted, the mark as a number, the wrong presses (left beside a face,
    // right on one) and the game's length; a game left gives the hits so far.
    void classRecord_data() {
        QTest::addColumn<QString>("play");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a whole game") << "whole" << QStringList{u"faces  15 3 2 93"_s};
        QTest::newRow("no hit: no mark") << "none" << QStringList{u"faces  0  0 93"_s};
        QTest::newRow("left mid-game") << "left" << QStringList{u"faces  1  1 7.5"_s};
        QTest::newRow("closed before the start") << "unstarted" << QStringList{};
        QTest::newRow("two games, one line each")
            << "twice" << QStringList{u"faces  0  0 93"_s, u"faces  0  0 4"_s};
    }
    void classRecord() {
        QFETCH(QString, play);
        Game g;
        QVERIFY(QTest::qWaitForWindowExposed(&g.w()));
        const QPoint beside(5, g.w().height() - 5);
        const auto pressBeside = [&g, beside](Qt::MouseButton button) {
            QTest::mousePress(g.w().windowHandle(), button, {}, beside);
            QTest::mouseRelease(g.w().windowHandle(), button, {}, beside);
        };
        // Presses before the start are no errors.
        pressBeside(Qt::LeftButton);
        if (play == u"unstarted") {
            g.w().close();
        } else {
            if (play == u"whole")
                g.dialogs.answers.enqueue(MsgResult::Ok); // the warning
            g.dialogs.answers.enqueue(play == u"twice" ? MsgResult::Yes : MsgResult::No);
            g.start();
            const int turns = play == u"left" ? 1 : 31;
            for (int i = 0; i < turns; ++i) {
                g.clock.steady += 3000;
                g.w().Timer1_Timer();
                g.w().Timer3_Timer();
                if (play == u"whole" && i % 2 == 0 && i < 30)
                    g.pressFace(g.game().frame(), Qt::LeftButton);
                if (play == u"whole" && i == 1) {
                    pressBeside(Qt::LeftButton);
                    g.pressFace(g.game().frame(), Qt::RightButton);
                    QCoreApplication::processEvents(); // the warning, answered
                }
                if (play == u"left" && i == 0) {
                    g.pressFace(g.game().frame(), Qt::LeftButton);
                    pressBeside(Qt::LeftButton);
                    pressBeside(Qt::RightButton); // beside a face: no error
                    g.clock.steady += 4500;
                }
            }
            if (play == u"twice") {
                g.clock.steady += 4000;
                g.w().close();
            }
            if (play == u"left")
                g.w().close();
        }
        g.window.reset();
        QTEST(readRecordLines(g.folder.filePath(u"results.csv"_s)).lines, "lines");
    }

    // A line that cannot be saved is told after the result, not in the game.
    void classRecordFailureIsToldAfterTheResult() {
        Game g;
        QVERIFY(QDir().mkdir(g.folder.filePath(u"results.csv"_s)));
        g.dialogs.answers.enqueue(MsgResult::Yes);
        g.start();
        for (int i = 0; i < 31; ++i)
            g.w().Timer1_Timer();
        QCOMPARE(g.dialogs.messages.size(), 2);
        QCOMPARE(g.dialogs.messages[0].title, kResultTitle);
        QVERIFY2(g.dialogs.messages[1].text.contains(g.folder.filePath(u"results.csv"_s)),
                 qPrintable(g.dialogs.messages[1].text));
        // Once in a run: the next game's failure is not told again.
        for (int i = 0; i < 31; ++i)
            g.w().Timer1_Timer();
        QCOMPARE(g.dialogs.messages.size(), 3);
        QCOMPARE(g.dialogs.messages[2].title, kResultTitle);
    }

    void startButtonReadableUnderADarkTheme() {
        contrast::DarkTheme dark;
        Game g;
        QVERIFY(QTest::qWaitForWindowExposed(&g.w()));
        const QImage button =
            g.w().Command1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The face is shaded from top to bottom: the text is measured against
        // the face beside it, in the same row.
        const QRect inner = button.rect().adjusted(10, 10, -10, -10);
        double ratio = 0.0;
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            const QColor face = QColor::fromRgb(button.pixel(6, y));
            QVERIFY(contrast::ratio(face, Form1::startBackground()) < 1.3);
            for (int x = inner.left(); x <= inner.right(); ++x)
                ratio = std::max(ratio, contrast::ratio(face, QColor::fromRgb(button.pixel(x, y))));
        }
        QVERIFY2(ratio >= 3.0, qPrintable(QString::number(ratio)));
        // The help button follows the theme: its text is the theme's own.
        const double help = contrast::textContrast(g.w().Command2);
        QVERIFY2(help >= 4.5, qPrintable(QString::number(help)));
    }
};

MOUSE_TEST_MAIN(TestFacetap)
#include "tst_facetap.moc"
