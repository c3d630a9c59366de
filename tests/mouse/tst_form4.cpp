// The catch game's window: a new game, the crawling target, hits and the win,
// the victory colours, and the state that outlives the window.

#include "CaptionLabel.h"
#include "Colour.h"
#include "Form4.h"
#include "Picture.h"
#include "TestApp.h"
#include "Units.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

using namespace mouse;

namespace {
// The program's side of the game: the game and the main window's `G1`.
struct Program {
    CatchGame game;
    std::int16_t G1 = 0;
    QList<std::int16_t> writes;
    std::function<void()> onWrite;

    Form4* open() {
        auto* form = new Form4(game, [this](const CatchOutcome& hit) {
            if (!hit.won)
                return;
            G1 = hit.score;
            writes.append(hit.score);
            if (onWrite)
                onWrite();
        });
        // The tests tick the timers themselves; a real tick arriving while a
        // slow (sanitizer) run waits for the window would move the target
        // behind a test's back. The timers still run and keep their intervals.
        form->Timer1()->blockSignals(true);
        form->Timer2()->blockSignals(true);
        form->show();
        return form;
    }
};

QColor windowColour(const Form4* form) {
    return form->surface()->palette().color(QPalette::Window);
}

// A real click of the target: press and release where it stands, routed by
// the window to the control under the point.
void clickPic(Form4* form, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint at = form->pic()->mapTo(form, form->pic()->rect().center());
    QTest::mouseClick(form->windowHandle(), button, {}, at);
}

int shownMarks(const Form4* form) {
    int count = 0;
    for (std::size_t i = 0; i < 5; ++i)
        count += form->Image1(i)->isVisible() ? 1 : 0;
    return count;
}

void win(Form4* form) {
    for (int i = 0; i < 5; ++i)
        clickPic(form);
}

void destroy(QPointer<Form4>& form) {
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestForm4 : public QObject {
    Q_OBJECT
private slots:
    void opensWithANewGame() {
        Program program;
        program.game = CatchGame({3, 5, 10});
        QPointer<Form4> form = program.open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->windowTitle(), QStringLiteral("Поймай мышь"));
        QCOMPARE(form->surface()->size(), units::size(4320, 3840));
        QCOMPARE(program.game.state().Sum, std::int16_t(0));
        QCOMPARE(program.game.state().Total, std::int16_t(0));
        QCOMPARE(program.game.state().col, std::int16_t(5)); // a new game leaves the colour cycle
        QVERIFY(form->pic()->isVisible());
        QCOMPARE(form->pic()->pos(), QPoint(0, 0));
        QCOMPARE(shownMarks(form), 0);
        QVERIFY(!form->imSuc()->isVisible());
        QVERIFY(!form->lblSuccess()->isVisible());
        QVERIFY(form->Timer1()->isActive());
        QCOMPARE(form->Timer1()->interval(), 100);
        QVERIFY(!form->Timer2()->isActive());
        QCOMPARE(form->Timer2()->interval(), 300);
        QCOMPARE(windowColour(form), colour::bgr(0x0000FFFF));
        destroy(form);
    }

    void menuHasNewGameAndExit() {
        Program program;
        QPointer<Form4> form = program.open();
        const QMenu* menu = form->findChild<QMenu*>(QStringLiteral("mnuGame"));
        QVERIFY(menu != nullptr);
        const QList<QAction*> items = menu->actions();
        QCOMPARE(items.size(), 3);
        QCOMPARE(menu->title(), QStringLiteral("&Игра"));
        QCOMPARE(items[0]->text(), QStringLiteral("Новая игра"));
        QVERIFY(items[1]->isSeparator());
        QCOMPARE(items[2]->text(), QStringLiteral("Выход"));
        destroy(form);
    }

    // The target crawls 100 twips a tick along a row, measured against the
    // window's outer width and the controls' own sizes, then drops a row.
    void targetCrawlsInRows() {
        Program program;
        QPointer<Form4> form = program.open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const float limit = static_cast<float>(units::twips(form->frameGeometry().width()) -
                                               units::twips(form->pic()->width()) - 100);
        const float rowStep = static_cast<float>(units::twips(form->pic()->height()) + 50);
        float left = 0;
        while (limit > left) {
            form->Timer1_Timer();
            left += 100;
            QCOMPARE(form->picPlace().left, left);
            QCOMPARE(form->picPlace().top, 0.0f);
            QCOMPARE(form->pic()->pos(), units::point(left, 0));
        }
        form->Timer1_Timer();
        QCOMPARE(form->picPlace().left, 0.0f);
        QCOMPARE(form->picPlace().top, rowStep);
        QCOMPARE(form->pic()->pos(), units::point(0, rowStep));
        destroy(form);
    }

    void targetReturnsToTheCorner() {
        Program program;
        QPointer<Form4> form = program.open();
        int rows = 1;
        for (int tick = 0; tick < 2000; ++tick) {
            const float top = form->picPlace().top;
            form->Timer1_Timer();
            if (form->picPlace().top != top) {
                if (form->picPlace().top == 0)
                    break;
                ++rows;
            }
        }
        QCOMPARE(rows, 8);
        QCOMPARE(form->picPlace().left, 0.0f);
        QCOMPARE(form->picPlace().top, 0.0f);
        destroy(form);
    }

    void hitsShowMarksLeftToRight_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left button") << Qt::LeftButton;
        QTest::newRow("right button") << Qt::RightButton;
    }
    void hitsShowMarksLeftToRight() {
        QFETCH(Qt::MouseButton, button);
        Program program;
        QPointer<Form4> form = program.open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        for (int i = 0; i < 3; ++i)
            form->Timer1_Timer();
        for (int hit = 1; hit <= 4; ++hit) {
            clickPic(form, button);
            QCOMPARE(program.game.state().Sum, std::int16_t(hit));
            for (int mark = 0; mark < 5; ++mark)
                QCOMPARE(form->Image1(mark)->isVisible(), mark < hit);
        }
        QCOMPARE(program.G1, std::int16_t(0));
        destroy(form);
    }

    void clicksBesideTheTargetCountNothing() {
        Program program;
        QPointer<Form4> form = program.open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        clickPic(form); // one mark on show, to be clicked too
        const QPoint background = form->surface()->mapTo(form, QPoint(150, 150));
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, background);
        const QPoint mark = form->Image1(0)->mapTo(form, form->Image1(0)->rect().center());
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, mark);
        // A press on the target released elsewhere is no click either.
        const QPoint on = form->pic()->mapTo(form, form->pic()->rect().center());
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, on);
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, background);
        QTest::mouseClick(form->windowHandle(), Qt::MiddleButton, {}, on);
        QCOMPARE(program.game.state().Sum, std::int16_t(1));
        QCOMPARE(shownMarks(form), 1);
        destroy(form);
    }

    // The fifth hit writes the score into the main window while the game is
    // still on the screen, then shows the victory.
    void fifthHitWritesG1BeforeTheVictory() {
        Program program;
        QPointer<Form4> form = program.open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        bool victoryShownAtWrite = true;
        program.onWrite = [&] {
            victoryShownAtWrite = form->imSuc()->isVisible() || form->lblSuccess()->isVisible() ||
                                  form->Timer2()->isActive() || !form->pic()->isVisible();
        };
        win(form);
        QCOMPARE(program.writes, QList<std::int16_t>{10});
        QVERIFY(!victoryShownAtWrite);
        QCOMPARE(program.G1, std::int16_t(10));
        QCOMPARE(program.game.state().Sum, std::int16_t(5));
        QCOMPARE(program.game.state().Total, std::int16_t(10));
        QVERIFY(form->imSuc()->isVisible());
        QVERIFY(form->lblSuccess()->isVisible());
        QCOMPARE(form->lblSuccess()->caption(), QStringLiteral("победа"));
        QVERIFY(!form->pic()->isVisible());
        QCOMPARE(shownMarks(form), 0);
        QVERIFY(form->Timer2()->isActive());
        QVERIFY(form->Timer1()->isActive());
        // Until the first colour step the window stays yellow.
        QCOMPARE(windowColour(form), colour::bgr(0x0000FFFF));
        destroy(form);
    }

    void victoryColoursCycle() {
        Program program;
        QPointer<Form4> form = program.open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        win(form);
        for (int step = 1; step <= 9; ++step) {
            form->Timer2_Timer();
            const VictoryColours& c = kVictoryColours[static_cast<std::size_t>((step - 1) % 8)];
            QCOMPARE(windowColour(form), colour::bgr(c.window));
            QCOMPARE(form->lblSuccess()->palette().color(QPalette::Window),
                     colour::bgr(c.labelBack));
            QCOMPARE(form->lblSuccess()->palette().color(QPalette::WindowText),
                     colour::bgr(c.labelText));
            QCOMPARE(program.game.state().col, std::int16_t(step % 8));
        }
        destroy(form);
    }

    // "Новая игра" starts over during a game and after a win; the colour cycle
    // goes on with the step after the last one shown, and `G1` stays.
    void newGameAfterAWin() {
        Program program;
        QPointer<Form4> form = program.open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        win(form);
        for (int i = 0; i < 3; ++i)
            form->Timer2_Timer();
        for (int i = 0; i < 7; ++i)
            form->Timer1_Timer();
        form->mnuNew()->trigger();
        QCOMPARE(program.game.state().Sum, std::int16_t(0));
        QCOMPARE(program.game.state().Total, std::int16_t(0));
        QCOMPARE(program.G1, std::int16_t(10));
        QCOMPARE(program.game.state().col, std::int16_t(3));
        QCOMPARE(windowColour(form), colour::bgr(0x0000FFFF));
        QVERIFY(!form->imSuc()->isVisible());
        QVERIFY(!form->lblSuccess()->isVisible());
        QVERIFY(form->pic()->isVisible());
        QCOMPARE(form->pic()->pos(), QPoint(0, 0));
        QCOMPARE(shownMarks(form), 0);
        QVERIFY(!form->Timer2()->isActive());
        QVERIFY(form->Timer1()->isActive());

        clickPic(form);
        clickPic(form);
        form->mnuNew()->trigger();
        QCOMPARE(program.game.state().Sum, std::int16_t(0));
        QCOMPARE(shownMarks(form), 0);

        win(form);
        QCOMPARE(program.writes, (QList<std::int16_t>{10, 10}));
        form->Timer2_Timer();
        QCOMPARE(windowColour(form), colour::bgr(kVictoryColours[3].window));
        QCOMPARE(program.game.state().col, std::int16_t(4));
        destroy(form);
    }

    void exitHidesAndTheGameGoesOn() {
        Program program;
        QPointer<Form4> form = program.open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        clickPic(form);
        form->mnuExit()->trigger();
        QVERIFY(!form.isNull());
        QVERIFY(!form->isVisible());
        QVERIFY(form->Timer1()->isActive());
        const float left = form->picPlace().left;
        form->Timer1_Timer();
        QCOMPARE(form->picPlace().left, left + 100);
        form->show();
        QCOMPARE(program.game.state().Sum, std::int16_t(1));
        QCOMPARE(shownMarks(form), 1);
        destroy(form);
    }

    // The close box takes the window and its timers; the state stays, and
    // the next window starts a new game but keeps the colour cycle.
    void stateOutlivesTheWindow() {
        Program program;
        QPointer<Form4> form = program.open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        win(form);
        form->Timer2_Timer();
        form->Timer2_Timer();
        QPointer<QTimer> timer = form->Timer1();
        destroy(form);
        QVERIFY(form.isNull());
        QVERIFY(timer.isNull());
        QCOMPARE(program.game.state().Sum, std::int16_t(5));
        QCOMPARE(program.game.state().Total, std::int16_t(10));
        QCOMPARE(program.game.state().col, std::int16_t(2));
        QCOMPARE(program.G1, std::int16_t(10));

        form = program.open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(program.game.state().Sum, std::int16_t(0));
        QCOMPARE(program.game.state().Total, std::int16_t(0));
        QCOMPARE(program.G1, std::int16_t(10));
        win(form);
        // The label shows its design colours until the first step of this window.
        QCOMPARE(form->lblSuccess()->palette().color(QPalette::Window), colour::bgr(0x0000FFFF));
        form->Timer2_Timer();
        QCOMPARE(program.game.state().col, std::int16_t(3));
        QCOMPARE(windowColour(form), colour::bgr(kVictoryColours[2].window));
        destroy(form);
    }
};

MOUSE_TEST_MAIN(TestForm4)
#include "tst_form4.moc"
