// The three pupil programs' windows at the pupils' sizes: every place, size
// and font as the twips helper gives it at that size, message boxes and the
// name picker grown with them, the largest size that fits the screen chosen,
// and a pupil's own size taken up when the name is picked.

#include "CaptionLabel.h"
#include "DD.h"
#include "FRes.h"
#include "FacetapForm1.h"
#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "Form4.h"
#include "LinkStandIns.h"
#include "NamePicker.h"
#include "PathtraceForm1.h"
#include "Picture.h"
#include "RunningButton.h"
#include "StandIns.h"
#include "Startup.h"
#include "TestApp.h"
#include "Units.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What the twips helper must give at `size`: twips × size / 100 / 15, to
// the nearest pixel, worked out here on its own.
int expectedPx(double twips, int size) {
    return static_cast<int>(std::lround(twips * size / 1500.0));
}
QSize expectedSize(double width, double height, int size) {
    return {expectedPx(width, size), expectedPx(height, size)};
}
QRect expectedRect(double left, double top, double width, double height, int size) {
    return {expectedPx(left, size), expectedPx(top, size), expectedPx(width, size),
            expectedPx(height, size)};
}

bool samePoints(double actual, double expected) {
    return std::abs(actual - expected) < 0.01;
}

// Back to the design's size, with any listed size fitting again.
void resetSize() {
    ScriptedWorkArea anywhere;
    startup::applySize(100, QSize(), anywhere);
}

void addSizes() {
    QTest::addColumn<int>("size");
    for (const int size : pupilsettings::kSizes)
        QTest::addRow("%d %%", size) << size;
}

template <typename T> T* topLevel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(w))
            return found;
    return nullptr;
}

// The trainer's main window, shown, with the pupil "Маша" typed in.
struct Trainer {
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedClock clock;
    QTemporaryDir folder;
    std::unique_ptr<PupilSession> session;
    std::unique_ptr<mouse::Form1> form;

    // The school's size is `size`; the trainer's main takes it up before
    // the window is made.
    explicit Trainer(int size, QList<classlist::ClassList> classes = {}) {
        dialogs.inputAnswers.enqueue(u"Маша"_s);
        PupilSession::Setup setup = testSession(folder.path(), u"mouse"_s, std::move(classes));
        setup.schoolSettings =
            pupilsettings::parse(u"[pupils]\nsize=%1\n"_s.arg(size).toUtf8(), u"school"_s);
        session = std::make_unique<PupilSession>(std::move(setup), dialogs, clock);
        startup::applySize(session->settings().size);
    }
    void open() {
        form = std::make_unique<mouse::Form1>(
            mouse::TrainerServices{dialogs, random, clock, *session});
        form->load();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    ~Trainer() {
        form.reset();
        session.reset();
    }
};

// The button a modal box shows with `text`, read while the box is open, and
// pressed to close it.
struct OpenBox {
    QSize buttonSize;
    double textPoints = 0;

    void closeWith(const QString& text) {
        QTimer::singleShot(0, qApp, [this, text] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box != nullptr);
            QPushButton* button = nullptr;
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text() == text)
                    button = b;
            QVERIFY(button != nullptr);
            buttonSize = button->size();
            textPoints = box->findChild<QLabel*>()->font().pointSizeF();
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }
};

} // namespace

class TestSizes : public QObject {
    Q_OBJECT

    double desktopPoints = 0;

private slots:
    void initTestCase() { desktopPoints = QApplication::font().pointSizeF(); }

    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        resetSize();
    }

    void trainerAtEachSize_data() { addSizes(); }
    void trainerAtEachSize() {
        QFETCH(int, size);
        Trainer t(size);
        t.open();
        const mouse::Form1::Controls& ui = t.form->ui();
        QCOMPARE(t.form->surface()->size(), expectedSize(10704, 7764, size));
        QCOMPARE(ui.btnNext->geometry(), expectedRect(8640, 7320, 492, 372, size));
        QCOMPARE(ui.lblMouseHead->geometry(), expectedRect(1080, 240, 8292, 700, size));
        QCOMPARE(ui.lblMouseDesc->geometry(), expectedRect(240, 960, 10092, 6012, size));
        QCOMPARE(ui.Image1[2]->geometry(), expectedRect(9720, 6960, 972, 852, size));
        QCOMPARE(ui.lblBox->geometry(), expectedRect(4800, 3600, 2172, 1572, size));
        QCOMPARE(ui.btnClick->geometry(), expectedRect(1320, 3120, 492, 492, size));
        QVERIFY(samePoints(ui.lblMouseHead->font().pointSizeF(), 22.2 * size / 100));
        QVERIFY(samePoints(ui.lblMouseDesc->font().pointSizeF(), 9.6 * size / 100));
        QVERIFY(samePoints(ui.btnNext->font().pointSizeF(), desktopPoints * size / 100));
        QVERIFY(samePoints(t.form->menuBar()->font().pointSizeF(), desktopPoints * size / 100));
        // Read back from the screen, the client area is the design's in
        // twips, give or take a pixel of rounding, whatever the size.
        const double width = units::twips(t.form->surface()->width());
        QVERIFY2(std::abs(width - 10704) <= 15.0 * 100 / size, qPrintable(QString::number(width)));
    }

    // The running button jumps by the rule in twips and lands where the twips
    // helper puts that place at the pupil's size.
    void runningButtonAtEachSize_data() { addSizes(); }
    void runningButtonAtEachSize() {
        QFETCH(int, size);
        Trainer t(size);
        t.open();
        t.clock.now = QTime(10, 20, 30);
        t.form->ui().mnuLeft->trigger();
        QWidget* surface = t.form->surface();
        QTest::mouseClick(t.form->windowHandle(), Qt::LeftButton, {},
                          surface->mapTo(t.form.get(), QPoint(5, surface->height() - 5)));
        QPushButton* button = t.form->ui().btnClick;
        QVERIFY(button->isVisible());
        QCOMPARE(button->geometry(), expectedRect(1320, 3120, 492, 492, size));
        t.random.values << 0.2 << 0.4;
        const int before = t.form->run().L();
        QTest::mouseClick(t.form->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(t.form.get(), button->rect().center()));
        QCOMPARE(t.form->run().L(), before + 1);
        // The jump rule: 1320 + 500 × 0.2 − 1000 across, 3120 + 500 × 0.4 −
        // 1000 down, twips.
        QCOMPARE(button->pos(), QPoint(expectedPx(420, size), expectedPx(2320, size)));
    }

    // Every side window of the trainer at the pupils' size: the results
    // table, the two games, the help and the about window.
    void sideWindowsAtEachSize_data() { addSizes(); }
    void sideWindowsAtEachSize() {
        QFETCH(int, size);
        Trainer t(size);
        t.open();
        const mouse::Form1::Controls& ui = t.form->ui();
        ui.mnuCatch->trigger();
        ui.mnuChoose->trigger();
        ui.mnuRules->trigger();
        ui.mnuAut->trigger();
        ui.mnuRes->trigger();

        mouse::Form4* game = t.form->form4();
        QVERIFY(game != nullptr);
        QCOMPARE(game->surface()->size(), expectedSize(4320, 3840, size));
        QCOMPARE(game->Image1(1)->geometry(), expectedRect(2400, 3360, 372, 372, size));
        QVERIFY(samePoints(game->lblSuccess()->font().pointSizeF(), 28.8 * size / 100));
        // The mouse crawls by the rule in twips; only its place on the
        // screen is scaled.
        for (int i = 0; i < 3; ++i)
            game->Timer1_Timer();
        const mouse::CatchPos place = game->picPlace();
        QCOMPARE(game->pic()->pos(),
                 QPoint(expectedPx(place.left, size), expectedPx(place.top, size)));
        QCOMPARE(game->pic()->size(), expectedSize(492, 372, size));

        QVERIFY(t.form->dd() != nullptr);
        QCOMPARE(t.form->dd()->size(), expectedSize(7620, 3948, size));
        QVERIFY(topLevel<mouse::Form3>() != nullptr);
        QCOMPARE(topLevel<mouse::Form3>()->size(), expectedSize(3960, 5988, size));
        QVERIFY(topLevel<mouse::Form2>() != nullptr);
        QCOMPARE(topLevel<mouse::Form2>()->size(), expectedSize(4200, 3624, size));
        auto* results = topLevel<mouse::FRes>();
        QVERIFY(results != nullptr);
        QCOMPARE(results->size(), expectedSize(7668, 4176, size));
        QCOMPARE(results->lblTotal->geometry(), expectedRect(6840, 120, 612, 252, size));
        QVERIFY(samePoints(results->lblTotal->font().pointSizeF(), 6.6 * size / 100));
    }

    void facetapAtEachSize_data() { addSizes(); }
    void facetapAtEachSize() {
        QFETCH(int, size);
        startup::applySize(size);
        ScriptedDialogs dialogs;
        ScriptedRandom random;
        FixedClock clock;
        ScriptedWorkArea workArea;
        workArea.area = QRect(0, 0, 1920, 1040);
        CountingBrowsers browsers;
        AboutState aboutState;
        QTemporaryDir folder;
        PupilSession session(testSession(folder.path(), u"facetap"_s), dialogs, clock);
        facetap::Form1 w(facetap::Services{dialogs, random, clock, workArea, browsers, aboutState,
                                           session, [] {}});
        for (QTimer* timer : {w.Timer1, w.Timer2, w.Timer3})
            timer->blockSignals(true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QCOMPARE(w.Command1->geometry(), expectedRect(6195, 3840, 2940, 1335, size));
        QCOMPARE(w.Command2->geometry(), expectedRect(105, 75, 1470, 360, size));
        QVERIFY(samePoints(w.Command1->font().pointSizeF(), 36.0 * size / 100));
        QVERIFY(samePoints(w.Command2->font().pointSizeF(), 8.0 * size / 100));
        // The window fills the work area; the game's area is that, in twips
        // of the design.
        QCOMPARE(w.size(), QSize(1920, 1040));
        QCOMPARE(w.game().areaW(), 1920 * 1500 / size);
        QCOMPARE(w.game().areaH(), 1040 * 1500 / size);

        random.values << 0.5 << 0.5;
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        w.Timer1_Timer();
        w.Timer3_Timer();
        Picture* face = nullptr;
        for (Picture* f : w.Image1)
            if (f->isVisible())
                face = f;
        QVERIFY(face != nullptr);
        QCOMPARE(face->size(), expectedSize(960, 960, size));
        QCOMPARE(face->pos(),
                 QPoint(expectedPx(w.game().faceX(), size), expectedPx(w.game().faceY(), size)));
        // The face's right edge keeps the design's margin from the window's.
        QVERIFY(face->geometry().right() < w.width());
    }

    void pathtraceAtEachSize_data() { addSizes(); }
    void pathtraceAtEachSize() {
        QFETCH(int, size);
        startup::applySize(size);
        ScriptedDialogs dialogs;
        ScriptedWorkArea workArea;
        AboutState aboutState;
        CountingBrowsers browsers;
        FixedClock clock;
        QTemporaryDir folder;
        PupilSession session(testSession(folder.path(), u"pathtrace"_s), dialogs, clock);
        pathtrace::Form1 w(pathtrace::Services{dialogs, workArea, browsers, aboutState, session});
        w.Timer1->blockSignals(true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.size(), expectedSize(9720, 8040, size));
        QCOMPARE(w.shownImage().size(), w.size());
        QCOMPARE(w.Label1->geometry(), expectedRect(5655, 2790, 2250, 840, size));
        QCOMPARE(w.Label5->geometry(), expectedRect(8370, 135, 1215, 345, size));
        QVERIFY(samePoints(w.Label1->font().pointSizeF(), 18.0 * size / 100));
        QVERIFY(samePoints(w.Label5->font().pointSizeF(), 12.0 * size / 100));

        // The path is as wide as the design's 20 pixels at this size: across
        // line 9 (a level one along y = 7665 twips) it shows that many rows.
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.Label1->geometry().center());
        QCOMPARE(w.playing(), 1);
        for (int k = 0; k < 10; ++k)
            QTest::mouseMove(w.windowHandle(), units::rect(pathtrace::kLevel[k].dot).center());
        QCOMPARE(w.step(), 10);
        const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int x = expectedPx(5000, size);
        const int middle = expectedPx(7665, size);
        const auto onPath = [&](int y) {
            return shown.pixel(x, y) == ::colour::rgb(pathtrace::palette::kPath);
        };
        QVERIFY(onPath(middle));
        int top = middle, bottom = middle;
        while (onPath(top - 1))
            --top;
        while (onPath(bottom + 1))
            ++bottom;
        const int rows = bottom - top + 1;
        QVERIFY2(std::abs(rows - expectedPx(20 * 15, size)) <= 1,
                 qPrintable(QString::number(rows)));
    }

    // The pupil's most frequent target: the OK button of a message box and of
    // the name box grows with the text, at least to the classic button's
    // 75 × 23 pixels at the pupil's size.
    void boxButtonsGrow_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("size");
        for (const QString& box : {u"message"_s, u"input"_s})
            for (const int size : pupilsettings::kSizes)
                QTest::addRow("%s at %d %%", qPrintable(box), size) << box << size;
    }
    void boxButtonsGrow() {
        QFETCH(QString, box);
        QFETCH(int, size);
        QtDialogs dialogs;
        const auto open = [&](int atSize) {
            startup::applySize(atSize);
            OpenBox shown;
            shown.closeWith(u"ОК"_s);
            if (box == u"message"_s)
                dialogs.message(nullptr, u"Задание выполнено удачно"_s, u"Мышка"_s,
                                MsgButtons::OkCancel, MsgIcon::None);
            else
                dialogs.input(nullptr, kNamePrompt, kNameTitle, QString());
            return shown;
        };
        const OpenBox design = open(100);
        const OpenBox scaled = open(size);
        QVERIFY(!design.buttonSize.isEmpty());
        QVERIFY(samePoints(scaled.textPoints, design.textPoints * size / 100));
        if (size == 100) {
            QCOMPARE(scaled.buttonSize, design.buttonSize);
            return;
        }
        QVERIFY2(scaled.buttonSize.width() > design.buttonSize.width() &&
                     scaled.buttonSize.height() > design.buttonSize.height(),
                 qPrintable(u"%1×%2 at 100 %, %3×%4 at %5 %"_s.arg(design.buttonSize.width())
                                .arg(design.buttonSize.height())
                                .arg(scaled.buttonSize.width())
                                .arg(scaled.buttonSize.height())
                                .arg(size)));
        QVERIFY(scaled.buttonSize.width() >= expectedPx(75 * 15, size));
        QVERIFY(scaled.buttonSize.height() >= expectedPx(23 * 15, size));
    }

    void namePickerGrows_data() { addSizes(); }
    void namePickerGrows() {
        QFETCH(int, size);
        ScriptedDialogs dialogs;
        const classlist::ClassList list{
            u"1А"_s, u"/srv/1А"_s, u"/srv/1А/pc-7"_s, {u"Аня"_s, u"Петя"_s, u"Яна"_s}, {}};
        const auto namesButton = [&](int atSize) {
            startup::applySize(atSize);
            NamePicker picker(dialogs, {list}, kNamePrompt, kNameTitle, QRect(0, 0, 1920, 1040));
            picker.show();
            const QPushButton* name = picker.choices().first();
            const QPushButton* other = picker.findChild<QPushButton*>(u"btnOther"_s);
            // The window's own margin, from its edge to the heading.
            const int margin = picker.findChild<QLabel*>(u"lblHeading"_s)->y();
            return std::tuple{name->size(), other->size(), name->font().pointSizeF(), margin};
        };
        const auto [name100, other100, points100, margin100] = namesButton(100);
        const auto [name, other, points, margin] = namesButton(size);
        QCOMPARE(margin, static_cast<int>(std::lround(margin100 * size / 100.0)));
        QVERIFY(samePoints(points, 16.0 * size / 100));
        QVERIFY(samePoints(points, points100 * size / 100));
        // Never below the 44-pixel target, grown to the size.
        QVERIFY(name.height() >= expectedPx(44 * 15, size));
        QVERIFY(name.width() >= expectedPx(3 * 44 * 15, size));
        if (size > 100) {
            QVERIFY(name.width() > name100.width() && name.height() > name100.height());
            QVERIFY(other.width() > other100.width() && other.height() > other100.height());
        } else {
            QCOMPARE(name, name100);
        }
    }

    // The largest listed size, up to the one asked for, at which the
    // program's main window as designed fits the work area.
    void sizeThatFits_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("used");
        QTest::newRow("trainer, 2560×1440") << u"mouse"_s << QSize(2560, 1400) << 200 << 200;
        QTest::newRow("trainer, full HD") << u"mouse"_s << QSize(1920, 1040) << 200 << 175;
        QTest::newRow("trainer, school laptop") << u"mouse"_s << QSize(1366, 728) << 200 << 125;
        QTest::newRow("trainer, laptop, 150") << u"mouse"_s << QSize(1366, 728) << 150 << 125;
        QTest::newRow("trainer, laptop, 125") << u"mouse"_s << QSize(1366, 728) << 125 << 125;
        QTest::newRow("trainer, too small") << u"mouse"_s << QSize(800, 560) << 200 << 100;
        QTest::newRow("faces, laptop") << u"facetap"_s << QSize(1366, 728) << 200 << 150;
        QTest::newRow("faces, full HD") << u"facetap"_s << QSize(1920, 1040) << 200 << 200;
        QTest::newRow("path, full HD") << u"pathtrace"_s << QSize(1920, 1040) << 200 << 175;
        QTest::newRow("path, laptop") << u"pathtrace"_s << QSize(1366, 728) << 175 << 125;
        QTest::newRow("path, 1280×1024") << u"pathtrace"_s << QSize(1280, 984) << 150 << 150;
    }
    void sizeThatFits() {
        QFETCH(QString, program);
        QFETCH(QSize, area);
        QFETCH(int, wanted);
        QFETCH(int, used);
        const QSize outer = program == u"mouse"_s     ? mouse::Form1::designOuterTwips()
                            : program == u"facetap"_s ? facetap::Form1::designOuterTwips()
                                                      : pathtrace::Form1::designOuterTwips();
        ScriptedWorkArea workArea;
        workArea.area = QRect(QPoint(0, 40), area);
        QCOMPARE(startup::applySize(wanted, outer, workArea), used);
        QCOMPARE(units::scalePercent(), used);
        QVERIFY(samePoints(QApplication::font().pointSizeF(), desktopPoints * used / 100));
        // A pupil's own size later on stays within what fits.
        QCOMPARE(startup::applySize(200), used);
        QCOMPARE(startup::applySize(100), 100);
        QCOMPARE(QApplication::font().pointSizeF(), desktopPoints);
    }

    // A pupil's own size is known once the name is picked: the trainer's
    // window is laid out again at it before the introduction; the next pupil,
    // without one, gets the class's size back, and side windows opened at the
    // last pupil's size close.
    void pupilsOwnSizeInTheTrainer() {
        QTemporaryDir classes;
        const QString classFolder = QDir(classes.path()).filePath(u"1А"_s);
        QVERIFY(QDir().mkpath(classFolder));
        QFile settings(QDir(classFolder).filePath(u"settings.ini"_s));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[pupils]\nsize=125\n[pupil:Петя]\nsize=175\n");
        settings.close();
        const classlist::ClassList list{
            u"1А"_s, classFolder, classFolder + u"/pc-7"_s, {u"Аня"_s, u"Петя"_s}, {}};

        Trainer t(100, {list});
        // The class's size, at start.
        QCOMPARE(units::scalePercent(), 125);
        t.dialogs.picks.enqueue(PupilPick{u"Петя"_s, 0});
        t.open();
        QCOMPARE(units::scalePercent(), 175);
        QCOMPARE(t.form->surface()->size(), expectedSize(10704, 7764, 175));
        QCOMPARE(t.form->ui().btnNext->geometry(), expectedRect(8640, 7320, 492, 372, 175));
        QVERIFY(samePoints(t.form->ui().lblMouseHead->font().pointSizeF(), 22.2 * 1.75));
        QVERIFY(t.form->ui().lblMouseHead->isVisible());

        t.form->ui().mnuCatch->trigger();
        QVERIFY(t.form->form4() != nullptr);
        QCOMPARE(t.form->form4()->surface()->size(), expectedSize(4320, 3840, 175));

        t.dialogs.picks.enqueue(PupilPick{u"Аня"_s, 0});
        t.form->ui().mnuBegin->trigger();
        QCOMPARE(t.form->run().Nam(), u"Аня"_s);
        QCOMPARE(units::scalePercent(), 125);
        QCOMPARE(t.form->surface()->size(), expectedSize(10704, 7764, 125));
        // The window itself, with its menu bar, at once.
        QCOMPARE(t.form->size(), QSize(expectedPx(10704, 125),
                                       t.form->menuBar()->height() + expectedPx(7764, 125)));
        QCOMPARE(t.form->ui().Image1[2]->geometry(), expectedRect(9720, 6960, 972, 852, 125));
        QVERIFY(t.form->form4() == nullptr);
        QVERIFY(t.form->ui().lblMouseDesc->isVisible());
    }
};

MOUSE_TEST_MAIN(TestSizes)
#include "tst_sizes.moc"
