// The main window's side windows: one of each, made anew after its close
// box, gone with the main window; the games' scores written into the main
// window; the texts of the help and about windows.

#include "CaptionLabel.h"
#include "Credits.h"
#include "DD.h"
#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "Form4.h"
#include "Picture.h"
#include "StandIns.h"
#include "TestApp.h"
#include "Units.h"

#include <algorithm>

#include <QAction>
#include <QMimeData>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace mouse;

namespace {
struct Trainer {
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedClock clock;
    QTemporaryDir folder; // the results folder
    PupilSession session{testSession(folder.path(), QStringLiteral("mouse")), dialogs, clock};
    std::unique_ptr<Form1> form;

    Trainer() {
        form = std::make_unique<Form1>(TrainerServices{dialogs, random, clock, session});
        form->load();
        form->show();
    }
};

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Side windows that exist, shown or hidden.
int sideWindows() {
    flushDeletes();
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += (qobject_cast<Form4*>(widget) || qobject_cast<DD*>(widget) ||
                  qobject_cast<Form3*>(widget) || qobject_cast<Form2*>(widget))
                     ? 1
                     : 0;
    return count;
}

void clickTarget(Form4* game) {
    const QPoint at = game->pic()->mapTo(game, game->pic()->rect().center());
    QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {}, at);
}

void dropFlag(DD* game, CaptionLabel* area, int flag) {
    QWidget* source = game->Picture1(static_cast<std::size_t>(flag));
    QMimeData mime;
    mime.setData(QLatin1String(kControlMimeType), source->objectName().toUtf8());
    QVERIFY(area->drop(source, &mime, QPoint(5, 5)));
    QCoreApplication::processEvents();
}

} // namespace

class TestSideWindows : public QObject {
    Q_OBJECT
private slots:
    void init() { QCOMPARE(sideWindows(), 0); }

    // Choosing a command twice brings up the one window; after its close box
    // the command makes a fresh one. The main window stays usable.
    void oneWindowEach_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Поймай") << 0 << QStringLiteral("Поймай мышь");
        QTest::newRow("Помести в нужный раздел")
            << 1 << QStringLiteral("Поместите в нужный раздел");
        QTest::newRow("Помощь") << 2 << QStringLiteral("Правила игры");
        QTest::newRow("Об авторе") << 3 << QStringLiteral("Об авторе");
    }
    void oneWindowEach() {
        QFETCH(int, command);
        QFETCH(QString, caption);
        Trainer trainer;
        QAction* item = std::array{trainer.form->ui().mnuCatch, trainer.form->ui().mnuChoose,
                                   trainer.form->ui().mnuRules, trainer.form->ui().mnuAut}[command];
        QCOMPARE(item->text(), QString::fromUtf8(QTest::currentDataTag()));

        item->trigger();
        QCOMPARE(sideWindows(), 1);
        QPointer<QWidget> first;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != trainer.form.get() && w->isVisible())
                first = w;
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), caption);
        QVERIFY(first->parentWidget() == nullptr);
        QVERIFY(!first->isModal());
        QVERIFY(trainer.form->isEnabled());

        item->trigger();
        QCOMPARE(sideWindows(), 1);
        QVERIFY(first->isVisible());

        first->close();
        QCOMPARE(sideWindows(), 0);
        QVERIFY(first.isNull());

        item->trigger();
        QCOMPARE(sideWindows(), 1);
        trainer.form.reset();
        QCOMPARE(sideWindows(), 0);
    }

    void allFourAtOnceGoWithTheMainWindow() {
        Trainer trainer;
        trainer.form->ui().mnuCatch->trigger();
        trainer.form->ui().mnuChoose->trigger();
        trainer.form->ui().mnuRules->trigger();
        trainer.form->ui().mnuAut->trigger();
        QCOMPARE(sideWindows(), 4);
        QPointer<Form4> game = trainer.form->form4();
        // Hidden by its own "Выход", the game is still there to be deleted.
        game->mnuExit()->trigger();
        QVERIFY(!game->isVisible());
        QCOMPARE(sideWindows(), 4);
        trainer.form.reset();
        QVERIFY(game.isNull());
        QCOMPARE(sideWindows(), 0);
    }

    // The catch game writes G1 into the main window, which keeps it and the
    // game's state past the window; a window hidden by "Выход" comes back
    // as it was, a closed one with a new game.
    void catchGameAndTheMainWindow() {
        Trainer trainer;
        Form1& main = *trainer.form;
        main.ui().mnuCatch->trigger();
        QPointer<Form4> game = main.form4();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        clickTarget(game);
        game->mnuExit()->trigger();
        main.ui().mnuCatch->trigger();
        QCOMPARE(main.form4(), game.data());
        QVERIFY(game->isVisible());
        QCOMPARE(main.catchState().Sum, std::int16_t(1));
        for (int i = 0; i < 4; ++i)
            clickTarget(game);
        QCOMPARE(main.run().G1(), std::int16_t(10));
        game->Timer2_Timer();

        game->close();
        flushDeletes();
        QCOMPARE(main.run().G1(), std::int16_t(10));
        QCOMPARE(main.catchState().col, std::int16_t(1));
        main.ui().mnuCatch->trigger();
        QVERIFY(main.form4() != nullptr);
        QCOMPARE(main.catchState().Sum, std::int16_t(0));
        QCOMPARE(main.catchState().col, std::int16_t(1));
        QVERIFY(main.form4()->pic()->isVisible());

        // A new pupil loses the score, but not the open game.
        main.ui().mnuBegin->trigger();
        QCOMPARE(main.run().G1(), std::int16_t(0));
        QVERIFY(main.form4()->isVisible());
    }

    // The continent game's count outlives its window and a new pupil.
    void continentGameAndTheMainWindow() {
        Trainer trainer;
        Form1& main = *trainer.form;
        main.ui().mnuChoose->trigger();
        for (int i = 0; i < 9; ++i)
            dropFlag(main.dd(), main.dd()->Label2(), 0);
        QCOMPARE(main.run().G2(), std::int16_t(8));
        main.dd()->close();
        flushDeletes();

        main.ui().mnuBegin->trigger();
        QCOMPARE(main.run().G2(), std::int16_t(0));
        QCOMPARE(main.continentState().n, std::int16_t(9));
        main.ui().mnuChoose->trigger();
        QCOMPARE(main.dd()->Picture1(0)->pos(), units::point(120, 240));
        dropFlag(main.dd(), main.dd()->Label1(), 11);
        dropFlag(main.dd(), main.dd()->Label1(), 11);
        QCOMPARE(main.run().G2(), std::int16_t(0));
        dropFlag(main.dd(), main.dd()->Label1(), 11);
        QCOMPARE(main.continentState().n, std::int16_t(12));
        QCOMPARE(main.run().G2(), std::int16_t(10));
    }

    // The help tells how this trainer works: the introduction, the four
    // exercises and how each is passed, the games, the results and their
    // file; the whole of it can be scrolled to.
    void helpText() {
        QPointer<Form3> help = new Form3;
        QCOMPARE(help->windowTitle(), QStringLiteral("Правила игры"));
        QCOMPARE(help->size(), units::size(3960, 5988));
        QCOMPARE(help->Label1()->caption(), QStringLiteral("Правила игры"));
        const QString text = help->Label2()->caption();
        QCOMPARE(text, mouse::helpText());
        for (const char* foreign : {"ПУСК", "капитал", "ставк"})
            QVERIFY2(!text.contains(QString::fromUtf8(foreign), Qt::CaseInsensitive), foreign);
        for (const char* told :
             {"«Мышь»", "«>»", "«Левая кнопка мыши»", "«Правая кнопка мыши»", "«Двойной щелчок»",
              "«Перетаскивание»", "10 раз", "«Ошибка!!!»", "«Поймай»", "«Помести в нужный раздел»",
              "«Результаты»", "деленная на 8", "в оценку не входят", "девять", "res.txt",
              "«Начать»"})
            QVERIFY2(text.contains(QString::fromUtf8(told)), told);

        help->show();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QScrollArea* area = help->textArea();
        CaptionLabel* label = help->Label2();
        // The label is as tall as its wrapped text, and the scroll bar reaches
        // its last line; it stays inside the window.
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
        QCOMPARE(area->verticalScrollBar()->maximum(),
                 std::max(0, label->height() - area->viewport()->height()));
        QVERIFY(help->rect().contains(area->geometry()));
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        const QPoint lastLine = label->mapTo(area->viewport(), QPoint(0, label->height() - 1));
        QVERIFY(area->viewport()->rect().contains(QPoint(0, lastLine.y())));
        help->close();
        flushDeletes();
        QVERIFY(help.isNull());
    }

    void aboutTexts() {
        QPointer<Form2> about = new Form2;
        QCOMPARE(about->windowTitle(), QStringLiteral("Об авторе"));
        QCOMPARE(about->size(), units::size(4200, 3624));
        QCOMPARE(about->Label1()->caption(),
                 QStringLiteral("Автор программы\r\n") + QString::fromUtf8(credits::kAuthor));
        QCOMPARE(about->Label2()->caption(), QString::fromUtf8(credits::kRole));
        QCOMPARE(about->Label3()->caption(), QString::fromUtf8(credits::kCredit));
        QVERIFY(!about->Label2()->caption().isEmpty());
        QVERIFY(!about->Label3()->caption().isEmpty());
        // The role and the credit are one line each, as their labels are laid out.
        for (const CaptionLabel* label : {about->Label2(), about->Label3()}) {
            QVERIFY(!label->caption().contains(QLatin1Char('\n')));
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->caption()) <= label->width(),
                     qPrintable(label->caption()));
        }
        QVERIFY(about->Label1()->heightForWidth(about->Label1()->width()) <=
                about->Label1()->height());
        QVERIFY(!about->Picture1()->render(about->Picture1()->size()).toImage().isNull());
        QCOMPARE(about->Picture1()->picturePath(), QString::fromUtf8(credits::kPicture));
        delete about;
    }
};

MOUSE_TEST_MAIN(TestSideWindows)
#include "tst_sidewindows.moc"
