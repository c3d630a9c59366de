// Units, colours, window placement, the random source, the message boxes and
// the label's mouse and drop handling.

#include "CaptionLabel.h"
#include "Colour.h"
#include "Dialogs.h"
#include "Picture.h"
#include "Placement.h"
#include "RandomSource.h"
#include "StandIns.h"
#include "TestApp.h"
#include "Units.h"
#include "WindowPlacer.h"

#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>

namespace {
// A window surface that records the presses it is given.
class Surface : public QWidget {
public:
    // Counts only the presses that reach the surface itself, so a press on the child label must
    // leave it unchanged.
    int presses = 0;
    int doubleClicks = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
};
} // namespace

// Registering these enums lets them be QTest data columns read back with QFETCH.
Q_DECLARE_METATYPE(MsgButtons)
Q_DECLARE_METATYPE(MsgResult)

class TestCommon : public QObject {
    Q_OBJECT
private slots:
    // Each row implies fifteen twips per pixel, rounded half up: 7.5 / 15 = 0.5 gives 1, 7 / 15 ≈
    // 0.47 gives 0, 10704 / 15 = 713.6 gives 714, and −600 / 15 gives exactly −40.
    void twipsToPixels_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("one pixel") << 15.0 << 1;
        QTest::newRow("just under half") << 7.0 << 0;
        QTest::newRow("half rounds up") << 7.5 << 1;
        QTest::newRow("design width") << 10704.0 << 714;
        QTest::newRow("negative") << -600.0 << -40;
    }
    void twipsToPixels() {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(units::px(twips), pixels);
    }

    void colours_data() {
        QTest::addColumn<uint>("bgr");
        QTest::addColumn<QColor>("colour");
        // The lowest byte is read as red, the next as green and the third as blue: 0x000080FF
        // gives red 255, green 128 and blue 0.
        QTest::newRow("orange") << 0x000080FFu << QColor(255, 128, 0);
        QTest::newRow("blue") << 0x00FF0000u << QColor(0, 0, 255);
        QTest::newRow("dark red") << 0x000000C0u << QColor(192, 0, 0);
        QTest::newRow("peach") << 0x00C0E0FFu << QColor(255, 224, 192);
    }
    void colours() {
        QFETCH(uint, bgr);
        QFETCH(QColor, colour);
        QCOMPARE(colour::bgr(bgr), colour);
    }

    // Ten thousand draws check the half-open range [0, 1); zero may appear, one never.
    void randomStaysInRangeAndReseedDoesNotRestart() {
        StdRandomSource random;
        for (int i = 0; i < 10000; ++i) {
            const double r = random.next();
            QVERIFY(r >= 0.0 && r < 1.0);
        }
        // Re-seeding from the same number twice must not replay the numbers.
        random.reseed(1);
        const double first = random.next();
        // A second reseed with the same seed must not restart the sequence, so the draw after it
        // differs from the one after the first reseed.
        random.reseed(1);
        QVERIFY(random.next() != first);
    }

    // Where a window does not fit the work area its title bar and top-left
    // corner go on the screen; a window that fits stays inside it.
    void keepTitleBarOnScreen_data() {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("corner");
        const QRect area(0, 0, 1280, 1024);
        QTest::newRow("fits, left alone") << QRect(100, 80, 650, 560) << area << QPoint(100, 80);
        // The right edge 1000 + 650 = 1650 passes 1280, so x becomes 1280 − 650 = 630 and y is
        // kept.
        QTest::newRow("fits, pulled in from the right")
            << QRect(1000, 80, 650, 560) << area << QPoint(630, 80);
        QTest::newRow("fits, pulled down from above")
            << QRect(100, -30, 650, 560) << area << QPoint(100, 0);
        // At 1312 × 1100 the window is larger than the area both ways, so the corner snaps to the
        // area's top-left and does not go to the negative centre.
        QTest::newRow("too wide and tall, centred at 200 %")
            << QRect(-8, -24, 1312, 1100) << area << QPoint(0, 0);
        QTest::newRow("too tall only") << QRect(315, -30, 650, 1100) << area << QPoint(315, 0);
        QTest::newRow("too wide only") << QRect(-20, 100, 1400, 560) << area << QPoint(0, 100);
        QTest::newRow("panel at the top")
            << QRect(-8, 10, 1312, 1100) << QRect(0, 32, 1280, 992) << QPoint(0, 32);
        QTest::newRow("taskbar at the left")
            << QRect(40, 0, 1300, 500) << QRect(60, 0, 1220, 1024) << QPoint(60, 0);
        // Both sides are larger than the 1024 × 768 area, so the corner is that area's own origin
        // (1280, 0); the area's offset is honoured, not the screen origin.
        QTest::newRow("second screen, not at the origin")
            << QRect(1426, 170, 1436, 1108) << QRect(1280, 0, 1024, 768) << QPoint(1280, 0);
    }
    void keepTitleBarOnScreen() {
        QFETCH(QRect, outer);
        QFETCH(QRect, area);
        QFETCH(QPoint, corner);
        QCOMPARE(placement::keepTitleBarOnScreen(outer, area), corner);
    }

    // A window the desktop placed partly off the screen, too large for it,
    // is moved so that its title bar is on the work area once shown; one that
    // fits stays where the desktop put it.
    void windowKeepsTitleBarOnScreen() {
        ScriptedWorkArea desktop;
        desktop.area = QRect(0, 0, 1280, 1024);
        desktop.frame = QMargins(4, 30, 4, 4);
        QWidget big;
        big.setFixedSize(1428, 1074);
        big.move(-74, -12);
        // Placement is requested before show() and checked after it, so the move must take effect
        // once the window is shown.
        ui::keepTitleBarOnScreen(&big, desktop);
        big.show();
        QCOMPARE(big.pos(), QPoint(0, 0));

        QWidget small;
        small.setFixedSize(400, 300);
        small.move(200, 150);
        ui::keepTitleBarOnScreen(&small, desktop);
        small.show();
        QCOMPARE(small.pos(), QPoint(200, 150));
    }

    void centredAndFitted() {
        // The centring truncates: (1280 − 650) / 2 = 315, and (984 − 557) / 2 = 213.5 becomes 213.
        QCOMPARE(placement::centred(QSize(650, 557), QRect(0, 0, 1280, 984)),
                 QRect(315, 213, 650, 557));
        // (1280 − 1312) / 2 = −16 is clamped to 0, keeping the title bar on the area.
        QCOMPARE(placement::centred(QSize(1312, 1100), QRect(0, 0, 1280, 1024)).topLeft(),
                 QPoint(0, 0));
        // The client size is the area minus the frame: 1280 − 1 − 1 = 1278 and 1024 − 20 − 1 =
        // 1003.
        QCOMPARE(placement::clientSize(QRect(0, 0, 1280, 1024), QMargins(1, 20, 1, 1)),
                 QSize(1278, 1003));
        // The outer size adds the frame back: 648 + 2 = 650 and 536 + 21 = 557, the same window as
        // the centring case.
        QCOMPARE(placement::outerSize(QSize(648, 536), QMargins(1, 20, 1, 1)), QSize(650, 557));
    }

    // The real message box closed with its title bar's close box gives the
    // answer of its escape button: OK, Cancel or No.
    void closeBoxAnswers_data() {
        QTest::addColumn<MsgButtons>("buttons");
        QTest::addColumn<MsgResult>("answer");
        QTest::addColumn<bool>("reject"); // Esc instead of the close box
        QTest::newRow("OK") << MsgButtons::Ok << MsgResult::Ok << false;
        QTest::newRow("OK/Cancel") << MsgButtons::OkCancel << MsgResult::Cancel << false;
        QTest::newRow("Yes/No") << MsgButtons::YesNo << MsgResult::No << false;
        QTest::newRow("OK/Cancel, rejected") << MsgButtons::OkCancel << MsgResult::Cancel << true;
        QTest::newRow("Yes/No, rejected") << MsgButtons::YesNo << MsgResult::No << true;
    }
    void closeBoxAnswers() {
        QFETCH(MsgButtons, buttons);
        QFETCH(MsgResult, answer);
        QFETCH(bool, reject);
        QString title;
        // message() blocks in the box's own loop. A zero-delay timer therefore runs inside that
        // loop, while the box is the active modal widget.
        QTimer::singleShot(0, qApp, [&] {
            QWidget* box = QApplication::activeModalWidget();
            // With no modal box the title stays empty, so the comparison below fails instead of
            // dereferencing null.
            if (box == nullptr)
                return;
            title = box->windowTitle();
            // reject is the path Escape takes; close() is the close-box path. Both must give the
            // escape button's answer.
            if (reject)
                QMetaObject::invokeMethod(box, "reject");
            else
                box->close();
        });
        QtDialogs dialogs;
        // The text carries \r\n line breaks; only the title is checked here.
        const MsgResult result =
            dialogs.message(nullptr, QStringLiteral("Текст\r\nвторой строкой"),
                            QStringLiteral("Заголовок"), buttons, MsgIcon::None);
        QCOMPARE(title, QStringLiteral("Заголовок"));
        QCOMPARE(result, answer);
    }

    // A notice blocks nothing: the caller goes on while it is open.
    void noticeIsNotModal() {
        QtDialogs dialogs;
        dialogs.notify(nullptr, QStringLiteral("Адрес:\r\nhttps://mysh.example/"),
                       QStringLiteral("Не удалось"), MsgIcon::Exclamation);
        QMessageBox* shown = nullptr;
        // notify() has already returned, so the box is found among the visible top-level windows
        // rather than through a modal loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible())
                shown = box;
        QVERIFY(shown != nullptr);
        QCOMPARE(shown->windowTitle(), QStringLiteral("Не удалось"));
        // The \r\n in the notice becomes a single \n in the box's text.
        QCOMPARE(shown->text(), QStringLiteral("Адрес:\nhttps://mysh.example/"));
        // MsgIcon::Exclamation is shown as the Warning icon.
        QCOMPARE(shown->icon(), QMessageBox::Warning);
        QVERIFY(!shown->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The guarded pointer goes null only when the box is destroyed, so the wait shows that
        // closing a notice also frees it.
        QPointer<QMessageBox> box(shown);
        box->close();
        // Not QTRY_VERIFY: with Qt 6.8 it narrows a long to an int (-Wconversion).
        QVERIFY(QTest::qWaitFor([&] { return box.isNull(); }));
    }

    // The label covers (10, 10) to (60, 40). A press at (20, 20) lands on it, and one at (150,
    // 150) lands on the bare surface.
    void pressOnLabelStaysWithLabel() {
        Surface surface;
        surface.resize(200, 200);
        CaptionLabel label(&surface, QStringLiteral("lbl"));
        label.setGeometry(10, 10, 50, 30);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        QSignalSpy pressed(&label, &CaptionLabel::pressed);
        QSignalSpy clicked(&label, &CaptionLabel::clicked);
        QSignalSpy doubled(&label, &CaptionLabel::doubleClicked);

        // A right-button click counts as well: the label emits pressed and clicked, and the
        // surface sees no press.
        QTest::mouseClick(surface.windowHandle(), Qt::RightButton, {}, QPoint(20, 20));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(surface.presses, 0);

        // A double click on the label is kept by the label, so the surface's count stays zero.
        QTest::mouseDClick(surface.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(doubled.count(), 1);
        QCOMPARE(surface.doubleClicks, 0);

        // The free surface still gets its own presses.
        QTest::mousePress(surface.windowHandle(), Qt::LeftButton, {}, QPoint(150, 150));
        QCOMPARE(surface.presses, 1);
        QTest::mouseRelease(surface.windowHandle(), Qt::LeftButton, {}, QPoint(150, 150));
    }

    void captionKeepsLineBreaks() {
        CaptionLabel label;
        // The caption is stored as given, while the shown text drops each \r: "A\r\n\r\nB" shows
        // as "A\n\nB".
        label.setCaption(QStringLiteral("A\r\n\r\nB"));
        QCOMPARE(label.caption(), QStringLiteral("A\r\n\r\nB"));
        QCOMPARE(label.text(), QStringLiteral("A\n\nB"));
    }

    void dropChecksSourceAndType() {
        QWidget window;
        CaptionLabel target(&window, QStringLiteral("target"));
        Picture known(&window, QStringLiteral("known"));
        Picture stranger(&window, QStringLiteral("stranger"));
        // The filter accepts only the known picture as a source; any other widget is refused.
        target.setDropFilter([&](QWidget* source) { return source == &known; });
        QSignalSpy dropped(&target, &CaptionLabel::dropped);

        QMimeData ours;
        ours.setData(QLatin1String(kControlMimeType), "known");
        QMimeData text;
        text.setText(QStringLiteral("known"));

        // A drop is accepted only when both hold: the filter approves the source and the data
        // carries the control MIME type. A foreign source, plain text, or a null source each
        // return false.
        QVERIFY(!target.drop(&stranger, &ours, QPoint(1, 1)));
        QVERIFY(!target.drop(&known, &text, QPoint(1, 1)));
        QVERIFY(!target.drop(nullptr, &ours, QPoint(1, 1)));
        QVERIFY(target.drop(&known, &ours, QPoint(5, 6)));
        QCOMPARE(dropped.count(), 0); // handled once the drag has ended
        // Processing events delivers the deferred dropped signal, with the source widget and the
        // drop point (5, 6) as its arguments.
        QCoreApplication::processEvents();
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.at(0).at(0).value<QWidget*>(), &known);
        QCOMPARE(dropped.at(0).at(1).toPoint(), QPoint(5, 6));
    }
};

MOUSE_TEST_MAIN(TestCommon)
#include "tst_common.moc"
