// Dragging without holding: in the drag exercise and the continent game a
// picture carried between two real clicks lands exactly as a held drag's drop
// would; Esc, the menu and a click beside every target put it back; the
// clicks it takes reach nothing else; the pupil's settings choose the way.

#include "CaptionLabel.h"
#include "DD.h"
#include "Form1.h"
#include "Picture.h"
#include "StandIns.h"
#include "TestApp.h"
#include "TrainerSurface.h"
#include "Units.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

using namespace mouse;
using namespace Qt::StringLiterals;

namespace {

constexpr int kJapan = 4;
constexpr int kRussia = 6;
constexpr int kCanada = 10;

QLabel* carriedCopy(QWidget* window) {
    return window->findChild<QLabel*>(QStringLiteral("carriedCopy"));
}

QPoint centreIn(QWidget* window, QWidget* w) {
    return w->mapTo(window, w->rect().center());
}

// A held drag let go at `at` (window coordinates), as Qt's drag delivers it:
// to the widget under the pointer that takes drops, or to the nearest of its
// parents that does, the drop following an accepted enter; the drop's queued
// handler runs.
void holdDrop(QWidget* window, QWidget* source, QPoint at) {
    QWidget* widget = window->childAt(at);
    if (widget == nullptr)
        widget = window;
    while (!widget->isWindow() && !widget->acceptDrops())
        widget = widget->parentWidget();
    if (auto* target = qobject_cast<CaptionLabel*>(widget); target && target->acceptDrops()) {
        QMimeData mime;
        mime.setData(QLatin1String(kControlMimeType), source->objectName().toUtf8());
        if (target->acceptsDrop(source, &mime))
            target->drop(source, &mime, target->mapFrom(window, at));
    }
    QCoreApplication::processEvents();
}

// The same with two clicks: one on the picture, then the pointer moved to
// `at` in `window` (the picture's own or another) and clicked there.
void clickDrop(QWidget* home, QWidget* source, QWidget* window, QPoint at) {
    QTest::mouseClick(home->windowHandle(), Qt::LeftButton, {}, centreIn(home, source));
    QVERIFY(carriedCopy(home) != nullptr);
    if (window == home) {
        QTest::mouseMove(home->windowHandle(), at);
        // The copy follows with its top-left corner at the pointer, where the
        // picture lands; it lies under the pointer and takes no click.
        QCOMPARE(carriedCopy(home)->pos(), home->mapToGlobal(at));
    }
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(carriedCopy(home), nullptr);
    QCoreApplication::processEvents();
}

// The continent game with the program's side of it.
struct Game {
    ContinentGame game;
    int accepted = 0;
    int refused = 0;
    std::int16_t G2 = 0;
    QPointer<DD> form;

    explicit Game(pupilsettings::Drag drag) {
        form = new DD(game, [this](const DropOutcome& drop) {
            ++(drop.accepted ? accepted : refused);
            if (drop.mark)
                G2 = *drop.mark;
        });
        form->setDrag(drag);
        form->show();
    }
    ~Game() {
        delete form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Picture* flag(int index) const { return form->Picture1(static_cast<std::size_t>(index)); }

    // Everything a drop can change, all flags' places included.
    QString outcome() const {
        QStringList places;
        for (int i = 0; i < kFlagCount; ++i)
            places << QStringLiteral("%1,%2").arg(flag(i)->x()).arg(flag(i)->y());
        return QStringLiteral("n %1, G2 %2, accepted %3, refused %4, flags %5")
            .arg(game.state().n)
            .arg(G2)
            .arg(accepted)
            .arg(refused)
            .arg(places.join(u' '));
    }
};

// The trainer with a results folder of its own; `school` is the school's
// settings file, `classes` the class lists found.
struct Trainer {
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedClock clock;
    QTemporaryDir folder;
    std::unique_ptr<PupilSession> session;
    std::unique_ptr<Form1> form;

    explicit Trainer(const QByteArray& school = {}, QList<classlist::ClassList> classes = {}) {
        PupilSession::Setup setup =
            testSession(folder.path(), QStringLiteral("mouse"), std::move(classes));
        setup.schoolSettings = pupilsettings::parse(school, QStringLiteral("school"));
        session = std::make_unique<PupilSession>(std::move(setup), dialogs, clock);
        dialogs.inputAnswers.enqueue(QStringLiteral("Маша"));
        form = std::make_unique<Form1>(TrainerServices{dialogs, random, clock, *session});
        form->load();
        form->show();
    }
    ~Trainer() {
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Form1* window() const { return form.get(); }
    const Form1::Controls& ui() const { return form->ui(); }
    QPoint in(QWidget* w, QPoint at) const { return w->mapTo(form.get(), at); }
    QPoint freePoint() const { return freeSurfacePoint(*form); }
    void clickFree() { QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, freePoint()); }
    DD* openGame() {
        ui().mnuChoose->trigger();
        return form->dd();
    }

    QString outcome() const {
        const PupilRun& run = form->run();
        return QStringLiteral("M %1, waits for a click %2, picture %3,%4 in box %5,%6, task «%7», "
                              "messages %8")
            .arg(run.M())
            .arg(run.MDown())
            .arg(ui().picMouse->x())
            .arg(ui().picMouse->y())
            .arg(ui().lblBox->x())
            .arg(ui().lblBox->y())
            .arg(ui().lblTask->caption())
            .arg(dialogs.messages.size());
    }
};

classlist::ClassList classWith(const QString& folder, const QByteArray& settings) {
    QFile file(QDir(folder).filePath(QStringLiteral("settings.ini")));
    if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
        qFatal("cannot write the class's settings");
    return {QStringLiteral("3А"), folder, folder, {u"Петя"_s, u"Маша"_s}, {}};
}

} // namespace

class TestDragModes : public QObject {
    Q_OBJECT
private slots:
    // A flag let go on its area, on an area that refuses it, on another flag
    // and on the empty background, held and carried: the same outcome.
    void continentsBothWays_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("place"); // 0 no area, 1 to 3 Label1 to Label3
        QTest::addColumn<QPoint>("at"); // in the area, or in the window for none
        QTest::addColumn<int>("accepted");
        QTest::addColumn<int>("refused");
        QTest::newRow("Russia on Europe") << kRussia << 2 << QPoint(40, 60) << 1 << 0;
        QTest::newRow("Russia on Asia, near the corner")
            << kRussia << 3 << QPoint(75, 160) << 1 << 0;
        QTest::newRow("Canada on North America") << kCanada << 1 << QPoint(3, 3) << 1 << 0;
        QTest::newRow("Japan on Europe: refused") << kJapan << 2 << QPoint(100, 30) << 0 << 1;
        QTest::newRow("Canada on Asia: refused") << kCanada << 3 << QPoint(10, 10) << 0 << 1;
        QTest::newRow("empty background") << kRussia << 0 << units::point(3000, 1100) << 0 << 0;
        QTest::newRow("on another flag") << kJapan << 0 << units::point(200, 300) << 0 << 0;
    }
    void continentsBothWays() {
        QFETCH(int, flag);
        QFETCH(int, place);
        QFETCH(QPoint, at);
        QFETCH(int, accepted);
        QFETCH(int, refused);
        QString outcomes[2];
        for (const pupilsettings::Drag drag :
             {pupilsettings::Drag::Hold, pupilsettings::Drag::Click}) {
            Game game(drag);
            QVERIFY(QTest::qWaitForWindowExposed(game.form));
            DD* form = game.form;
            const std::array<CaptionLabel*, 4> areas{nullptr, form->Label1(), form->Label2(),
                                                     form->Label3()};
            const QPoint point = place == 0 ? at : areas[place]->mapTo(form, at);
            if (drag == pupilsettings::Drag::Hold) {
                holdDrop(form, game.flag(flag), point);
            } else {
                QSignalSpy held(game.flag(flag), &Picture::dragStarted);
                clickDrop(form, game.flag(flag), form, point);
                if (QTest::currentTestFailed())
                    return;
                QCOMPARE(held.count(), 0);
            }
            QCOMPARE(game.accepted, accepted);
            QCOMPARE(game.refused, refused);
            QCOMPARE(game.flag(flag)->pos(),
                     accepted ? point : units::point(120 + 600 * flag, 240));
            outcomes[drag == pupilsettings::Drag::Click] = game.outcome();
        }
        QCOMPARE(outcomes[1], outcomes[0]);
    }

    // The mouse picture let go on the box, beside it, on the heading, and on
    // the continent game's area (a target that takes flags only), held and
    // carried: the same outcome. The dropping click is not also a click on
    // the window, which would start the next turn.
    void dragExerciseBothWays_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("M");
        QTest::newRow("in the box") << u"box"_s << 1;
        QTest::newRow("at the box's far corner") << u"box corner"_s << 1;
        QTest::newRow("on the window's free surface") << u"surface"_s << 0;
        QTest::newRow("on the heading") << u"heading"_s << 0;
        QTest::newRow("on the continent game's area") << u"game"_s << 0;
    }
    void dragExerciseBothWays() {
        QFETCH(QString, place);
        QFETCH(int, M);
        QString outcomes[2];
        for (const pupilsettings::Drag drag :
             {pupilsettings::Drag::Hold, pupilsettings::Drag::Click}) {
            Trainer trainer(drag == pupilsettings::Drag::Click ? "[pupils]\ndrag=click\n"_ba
                                                               : QByteArray());
            QVERIFY(QTest::qWaitForWindowExposed(trainer.window()));
            trainer.ui().mnuMove->trigger();
            const Form1::Controls& ui = trainer.ui();
            QWidget* window = trainer.window();
            QPoint at;
            if (place == u"box")
                at = trainer.in(ui.lblBox, QPoint(30, 20));
            else if (place == u"box corner")
                at = trainer.in(ui.lblBox, QPoint(ui.lblBox->width() - 1, ui.lblBox->height() - 1));
            else if (place == u"surface")
                at = trainer.freePoint();
            else if (place == u"heading")
                at = centreIn(window, ui.lblMouseHead);
            else {
                DD* game = trainer.openGame();
                QVERIFY(QTest::qWaitForWindowExposed(game));
                window = game;
                at = centreIn(game, game->Label2());
            }
            if (drag == pupilsettings::Drag::Hold)
                holdDrop(window, ui.picMouse, at);
            else
                clickDrop(trainer.window(), ui.picMouse, window, at);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(trainer.form->run().M(), M);
            QCOMPARE(trainer.form->continentState().n, std::int16_t(0));
            outcomes[drag == pupilsettings::Drag::Click] = trainer.outcome();
            if (M == 1) {
                QCOMPARE(ui.picMouse->pos(), ui.lblBox->pos() + ui.lblBox->mapFrom(window, at));
                // The window's own click goes on to the next turn, either way.
                trainer.clickFree();
                QVERIFY(!trainer.form->run().MDown());
            }
        }
        QCOMPARE(outcomes[1], outcomes[0]);
    }

    // What the carried picture is while it travels: a copy at the pointer, the
    // picture itself in its place, no drag of Qt's started, no press of the
    // picture's own; a second pick-up after a put-back works as the first.
    void carriedPictureTravelsAsACopy() {
        Trainer trainer("[pupils]\ndrag=click\n"_ba);
        QVERIFY(QTest::qWaitForWindowExposed(trainer.window()));
        trainer.ui().mnuMove->trigger();
        Picture* picture = trainer.ui().picMouse;
        const QPoint home = picture->pos();
        QSignalSpy held(picture, &Picture::dragStarted);
        QSignalSpy pressed(picture, &CaptionLabel::pressed);
        QSignalSpy clicked(picture, &CaptionLabel::clicked);
        QWindow* handle = trainer.window()->windowHandle();
        DD* game = trainer.openGame();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QTest::mouseClick(handle, Qt::LeftButton, {}, centreIn(trainer.window(), picture));
        QLabel* copy = carriedCopy(trainer.window());
        QVERIFY(copy != nullptr && copy->isVisible());
        QCOMPARE(copy->size(), picture->size());
        for (const QPoint to : {QPoint(20, 30), QPoint(400, 300), trainer.freePoint()}) {
            QTest::mouseMove(handle, to);
            QCOMPARE(copy->pos(), trainer.window()->mapToGlobal(to));
            QCOMPARE(picture->pos(), home);
        }
        // Into the program's other window too, as a held drag's picture goes.
        QTest::mouseMove(game->windowHandle(), QPoint(100, 150));
        QCOMPARE(copy->pos(), game->mapToGlobal(QPoint(100, 150)));
        QCOMPARE(held.count(), 0);
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(clicked.count(), 0);

        QTest::keyClick(trainer.window(), Qt::Key_Escape);
        QCOMPARE(carriedCopy(trainer.window()), nullptr);
        QTest::mouseClick(handle, Qt::LeftButton, {}, centreIn(trainer.window(), picture));
        QVERIFY(carriedCopy(trainer.window()) != nullptr);
        QTest::mouseClick(handle, Qt::LeftButton, {}, trainer.in(trainer.ui().lblBox, {9, 9}));
        QCoreApplication::processEvents();
        QCOMPARE(trainer.form->run().M(), 1);
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(held.count(), 0);
    }

    // Esc, a menu opened, a menu command and a click beside every target put
    // the picture back: a click on the box afterwards drops nothing and is
    // the box's own. A put-back click is not the window's click either.
    void puttingBack_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << u"esc"_s;
        QTest::newRow("a menu opened") << u"menu"_s;
        QTest::newRow("«Помощь» chosen") << u"help"_s;
        QTest::newRow("«Перемещение» chosen again") << u"move"_s;
        QTest::newRow("a click on the free surface") << u"surface"_s;
        QTest::newRow("a click on the picture itself") << u"picture"_s;
    }
    void puttingBack() {
        QFETCH(QString, how);
        Trainer trainer("[pupils]\ndrag=click\n"_ba);
        QVERIFY(QTest::qWaitForWindowExposed(trainer.window()));
        const Form1::Controls& ui = trainer.ui();
        ui.mnuMove->trigger();
        QWindow* handle = trainer.window()->windowHandle();
        // A first turn done, so that the window waits for its click.
        QTest::mouseClick(handle, Qt::LeftButton, {}, centreIn(trainer.window(), ui.picMouse));
        QTest::mouseClick(handle, Qt::LeftButton, {}, trainer.in(ui.lblBox, {5, 5}));
        QCoreApplication::processEvents();
        QCOMPARE(trainer.form->run().M(), 1);
        QVERIFY(trainer.form->run().MDown());
        const QString waiting = trainer.outcome();

        QTest::mouseClick(handle, Qt::LeftButton, {}, centreIn(trainer.window(), ui.picMouse));
        QVERIFY(carriedCopy(trainer.window()) != nullptr);
        QTest::mouseMove(handle, trainer.in(ui.lblBox, {40, 40}));
        if (how == u"esc") {
            QTest::keyClick(trainer.window(), Qt::Key_Escape);
        } else if (how == u"menu") {
            auto* menu = trainer.window()->menuBar()->findChild<QMenu*>(u"mnuProg"_s);
            menu->popup(trainer.window()->mapToGlobal(QPoint(10, 10)));
            menu->close();
        } else if (how == u"help") {
            ui.mnuRules->trigger();
        } else if (how == u"move") {
            ui.mnuMove->trigger();
        } else if (how == u"surface") {
            trainer.clickFree();
        } else {
            QTest::mouseClick(handle, Qt::LeftButton, {}, centreIn(trainer.window(), ui.picMouse));
        }
        QCOMPARE(carriedCopy(trainer.window()), nullptr);
        QCoreApplication::processEvents();
        if (how == u"move") {
            // The command ran: a new turn, no longer waiting for the click.
            QVERIFY(!trainer.form->run().MDown());
        } else {
            QCOMPARE(trainer.outcome(), waiting);
        }
        QCOMPARE(trainer.form->run().M(), 1);
        // Nothing is carried any more: a click on the box is only a click.
        QTest::mouseClick(handle, Qt::LeftButton, {}, trainer.in(ui.lblBox, {40, 40}));
        QCoreApplication::processEvents();
        QCOMPARE(trainer.form->run().M(), 1);
    }

    // Where the window system hands the dropping click to the copy under the
    // pointer, it is a click on what lies beneath: here the box.
    void clickOnTheCopyDropsBeneathIt() {
        Trainer trainer("[pupils]\ndrag=click\n"_ba);
        QVERIFY(QTest::qWaitForWindowExposed(trainer.window()));
        const Form1::Controls& ui = trainer.ui();
        ui.mnuMove->trigger();
        QWindow* handle = trainer.window()->windowHandle();
        QTest::mouseClick(handle, Qt::LeftButton, {}, centreIn(trainer.window(), ui.picMouse));
        const QPoint inBox = trainer.in(ui.lblBox, {25, 35});
        QTest::mouseMove(handle, inBox);
        QLabel* copy = carriedCopy(trainer.window());
        QVERIFY(copy != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(copy));
        // One pixel in: QTest takes the null point for the window's centre.
        QTest::mouseClick(copy->windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
        QCoreApplication::processEvents();
        QCOMPARE(carriedCopy(trainer.window()), nullptr);
        QCOMPARE(trainer.form->run().M(), 1);
        QCOMPARE(ui.picMouse->pos(), ui.lblBox->pos() + QPoint(26, 36));
        QVERIFY(trainer.form->run().MDown());
    }

    // A double click is one click: on the picture it picks it up, on the box
    // it drops it once; the window still waits for its own click.
    void doubleClickIsOneClick() {
        Trainer trainer("[pupils]\ndrag=click\n"_ba);
        QVERIFY(QTest::qWaitForWindowExposed(trainer.window()));
        const Form1::Controls& ui = trainer.ui();
        ui.mnuMove->trigger();
        QWindow* handle = trainer.window()->windowHandle();
        QTest::mouseDClick(handle, Qt::LeftButton, {}, centreIn(trainer.window(), ui.picMouse));
        QVERIFY(carriedCopy(trainer.window()) != nullptr);
        const QPoint inBox = trainer.in(ui.lblBox, {20, 30});
        QTest::mouseMove(handle, inBox);
        QTest::mouseDClick(handle, Qt::LeftButton, {}, inBox);
        QCoreApplication::processEvents();
        QCOMPARE(carriedCopy(trainer.window()), nullptr);
        QCOMPARE(trainer.form->run().M(), 1);
        QCOMPARE(ui.picMouse->pos(), ui.lblBox->pos() + QPoint(20, 30));
        QVERIFY(trainer.form->run().MDown());
        // Clicks apart in time are two: the picture is picked up again, and
        // put back by a click on the window's surface.
        QTest::mouseClick(handle, Qt::LeftButton, {}, inBox + QPoint(5, 5));
        QVERIFY(carriedCopy(trainer.window()) != nullptr);
        trainer.clickFree();
        QCOMPARE(carriedCopy(trainer.window()), nullptr);
        QVERIFY(trainer.form->run().MDown());
    }

    // A window closed or gone while its picture is carried ends the carry:
    // the pointer's shape is the desktop's again, and the next click is an
    // ordinary one.
    void windowGoneWhileCarrying() {
        auto trainer = std::make_unique<Trainer>("[pupils]\ndrag=click\n"_ba);
        QVERIFY(QTest::qWaitForWindowExposed(trainer->window()));
        DD* game = trainer->openGame();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {},
                          centreIn(game, game->Picture1(kRussia)));
        QVERIFY(QGuiApplication::overrideCursor() != nullptr);
        game->close(); // its close box
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(trainer->form->dd() == nullptr);

        trainer->ui().mnuMove->trigger();
        QTest::mouseClick(trainer->window()->windowHandle(), Qt::LeftButton, {},
                          centreIn(trainer->window(), trainer->ui().picMouse));
        QVERIFY(carriedCopy(trainer->window()) != nullptr);
        trainer.reset();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // A window of the program's, clicked now, gets its click.
        Game another(pupilsettings::Drag::Hold);
        QSignalSpy pressed(another.flag(0), &CaptionLabel::pressed);
        another.flag(0)->setAutoDrag(false);
        QTest::mouseClick(another.form->windowHandle(), Qt::LeftButton, {},
                          centreIn(another.form, another.flag(0)));
        QCOMPARE(pressed.count(), 1);
    }

    // A box that wants an answer, shown while a picture is carried, gets its
    // clicks: the picture is put back.
    void modalBoxPutsBack() {
        Trainer trainer("[pupils]\ndrag=click\n"_ba);
        QVERIFY(QTest::qWaitForWindowExposed(trainer.window()));
        trainer.ui().mnuMove->trigger();
        QTest::mouseClick(trainer.window()->windowHandle(), Qt::LeftButton, {},
                          centreIn(trainer.window(), trainer.ui().picMouse));
        QVERIFY(carriedCopy(trainer.window()) != nullptr);
        QDialog box(trainer.window());
        box.setModal(true);
        box.show();
        QCOMPARE(carriedCopy(trainer.window()), nullptr);
        box.close();
    }

    // A command that opens a box finds the picture already put back, so the
    // box's clicks are the box's.
    void menuCommandPutsBackBeforeItRuns() {
        Trainer trainer("[pupils]\ndrag=click\n"_ba);
        QVERIFY(QTest::qWaitForWindowExposed(trainer.window()));
        trainer.ui().mnuMove->trigger();
        QTest::mouseClick(trainer.window()->windowHandle(), Qt::LeftButton, {},
                          centreIn(trainer.window(), trainer.ui().picMouse));
        QVERIFY(carriedCopy(trainer.window()) != nullptr);
        bool carriedDuringBox = true;
        trainer.dialogs.onMessage = [&] {
            carriedDuringBox = carriedCopy(trainer.window()) != nullptr;
        };
        trainer.dialogs.answers.enqueue(MsgResult::Cancel);
        trainer.ui().mnuExit->trigger();
        QCOMPARE(trainer.dialogs.messages.size(), 1);
        QVERIFY(!carriedDuringBox);
    }

    // A flag carried in the game window: the trainer's menu puts it back; a
    // click in the main window is no drop and no click of the main window.
    void gameFlagPutBack() {
        Trainer trainer("[pupils]\ndrag=click\n"_ba);
        QVERIFY(QTest::qWaitForWindowExposed(trainer.window()));
        trainer.ui().mnuMove->trigger();
        QTest::mouseClick(trainer.window()->windowHandle(), Qt::LeftButton, {},
                          centreIn(trainer.window(), trainer.ui().picMouse));
        QTest::mouseClick(trainer.window()->windowHandle(), Qt::LeftButton, {},
                          trainer.in(trainer.ui().lblBox, {5, 5}));
        QCoreApplication::processEvents();
        QVERIFY(trainer.form->run().MDown());
        DD* game = trainer.openGame();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        Picture* russia = game->Picture1(kRussia);
        const QPoint home = russia->pos();

        QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {}, centreIn(game, russia));
        QVERIFY(carriedCopy(game) != nullptr);
        // It travels as it is shown, framed: its white field stays apart from
        // a white area.
        const QImage copy =
            carriedCopy(game)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(copy.size(), russia->size());
        QCOMPARE(copy.pixel(0, 0), QColor(0x30, 0x30, 0x30).rgb());
        QCOMPARE(copy.pixel(copy.width() / 2, 1), QColor(Qt::white).rgb());
        trainer.ui().mnuChoose->trigger();
        QCOMPARE(carriedCopy(game), nullptr);

        // The main window's box takes no flag, and a click on the main
        // window's surface would start its next turn: both clicks are used up.
        for (const QPoint at : {trainer.in(trainer.ui().lblBox, {5, 5}), trainer.freePoint()}) {
            QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {}, centreIn(game, russia));
            QVERIFY(carriedCopy(game) != nullptr);
            QTest::mouseClick(trainer.window()->windowHandle(), Qt::LeftButton, {}, at);
            QCoreApplication::processEvents();
            QCOMPARE(carriedCopy(game), nullptr);
        }
        QCOMPARE(russia->pos(), home);
        QCOMPARE(trainer.form->continentState().n, std::int16_t(0));
        QCOMPARE(trainer.form->run().M(), 1);
        QVERIFY(trainer.form->run().MDown());
        // Carried again, it is dropped on its area.
        QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {}, centreIn(game, russia));
        const QPoint onEurope = game->Label2()->mapTo(game, QPoint(50, 50));
        QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {}, onEurope);
        QCoreApplication::processEvents();
        QCOMPARE(russia->pos(), onEurope);
        QCOMPARE(trainer.form->continentState().n, std::int16_t(1));
        QCOMPARE(trainer.form->run().G2(), std::int16_t(2));
    }

    // The way is read from the settings when a window is made, and again
    // when a pupil is picked, for the windows open then.
    void settingsChooseTheWay_data() {
        QTest::addColumn<QByteArray>("school");
        QTest::addColumn<QByteArray>("classFile");
        QTest::addColumn<bool>("forPetya");
        QTest::addColumn<bool>("forMasha"); // also at the start: her name is typed then
        QTest::newRow("no settings") << QByteArray() << QByteArray() << false << false;
        QTest::newRow("the school's")
            << "[pupils]\ndrag=click\n"_ba << QByteArray() << true << true;
        QTest::newRow("the class's") << QByteArray() << "[pupils]\ndrag=click\n"_ba << true << true;
        QTest::newRow("one pupil's")
            << QByteArray() << "[pupil:Петя]\ndrag=click\n"_ba << true << false;
        QTest::newRow("one pupil held in a clicking school")
            << "[pupils]\ndrag=click\n"_ba
            << "[pupil:Петя]\ndrag=hold\n"_ba << false << true;
    }
    void settingsChooseTheWay() {
        QFETCH(QByteArray, school);
        QFETCH(QByteArray, classFile);
        QFETCH(bool, forPetya);
        QFETCH(bool, forMasha);
        QTemporaryDir classFolder;
        Trainer trainer(school, {classWith(classFolder.path(), classFile)});
        QVERIFY(QTest::qWaitForWindowExposed(trainer.window()));
        DD* game = trainer.openGame();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        trainer.ui().mnuMove->trigger();
        // Whether a click carries the picture and the flag; Esc puts them back.
        const auto carries = [&] {
            QTest::mouseClick(trainer.window()->windowHandle(), Qt::LeftButton, {},
                              centreIn(trainer.window(), trainer.ui().picMouse));
            const bool picture = carriedCopy(trainer.window()) != nullptr;
            QTest::keyClick(trainer.window(), Qt::Key_Escape);
            QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {},
                              centreIn(game, game->Picture1(0)));
            const bool flag = carriedCopy(game) != nullptr;
            QTest::keyClick(game, Qt::Key_Escape);
            if (picture != flag)
                return QStringLiteral("picture %1, flag %2").arg(picture).arg(flag);
            return picture ? QStringLiteral("click") : QStringLiteral("hold");
        };
        const auto way = [](bool click) { return click ? u"click"_s : u"hold"_s; };
        // Маша, whose name was typed at the start, comes first.
        QCOMPARE(carries(), way(forMasha));
        const std::array<std::pair<QString, bool>, 2> pupils{
            {{u"Петя"_s, forPetya}, {u"Маша"_s, forMasha}}};
        for (const auto& [pupil, click] : pupils) {
            trainer.dialogs.picks.enqueue({pupil, 0});
            trainer.ui().mnuBegin->trigger();
            trainer.ui().mnuMove->trigger();
            QCOMPARE(carries(), way(click));
        }
        // A game window made now takes the pupil's way too.
        delete game;
        game = trainer.openGame();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        trainer.ui().mnuMove->trigger();
        QCOMPARE(carries(), way(forMasha));
    }
};

MOUSE_TEST_MAIN(TestDragModes)
#include "tst_dragmodes.moc"
