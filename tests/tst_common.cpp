// Units, colours, the random source and the label's mouse and drop handling.

#include "CaptionLabel.h"
#include "Colour.h"
#include "Picture.h"
#include "Placement.h"
#include "RandomSource.h"
#include "TestApp.h"
#include "Units.h"

#include <QMimeData>
#include <QSignalSpy>

namespace {
// A window surface that records the presses it is given.
class Surface : public QWidget {
public:
    int presses = 0;
    int doubleClicks = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
};
} // namespace

class TestCommon : public QObject {
    Q_OBJECT
private slots:
    // A window that does not fit the work area keeps its title bar and its
    // top-left corner on it; one that fits is left where the desktop put it
    // or moved just far enough to lie wholly on the work area.
    void keepTitleBarOnScreen_data() {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("client");
        QTest::addColumn<QPoint>("expected");
        // Frame: 4 pixels at the sides and the bottom, a 30-pixel title bar.
        const QRect screen(0, 0, 1280, 1024);
        const QRect belowPanel(0, 40, 1280, 984);
        QTest::newRow("fits, left alone")
            << screen << QSize(730, 600) << QPoint(104, 130) << QPoint(104, 130);
        QTest::newRow("200 % trainer: wider and taller than the screen")
            << screen << QSize(1436, 1108) << QPoint(-74, -12) << QPoint(4, 30);
        QTest::newRow("too tall, title bar above the screen")
            << screen << QSize(730, 1108) << QPoint(300, 10) << QPoint(300, 30);
        QTest::newRow("too tall under a top panel")
            << belowPanel << QSize(730, 1108) << QPoint(300, 30) << QPoint(300, 70);
        QTest::newRow("too wide, placed to the right")
            << screen << QSize(1436, 600) << QPoint(200, 100) << QPoint(4, 100);
        QTest::newRow("fits but hangs over the right edge")
            << screen << QSize(730, 600) << QPoint(700, 100) << QPoint(554, 100);
        QTest::newRow("fits but hangs over the bottom")
            << screen << QSize(730, 600) << QPoint(100, 700) << QPoint(100, 454);
        QTest::newRow("exactly the work area")
            << screen << QSize(1280, 1024) << QPoint(4, 30) << QPoint(4, 30);
        QTest::newRow("work area not at the origin")
            << QRect(1280, 0, 1024, 768) << QSize(1436, 1108) << QPoint(1500, 200)
            << QPoint(1284, 30);
    }
    void keepTitleBarOnScreen() {
        QFETCH(QRect, workArea);
        QFETCH(QSize, outer);
        QFETCH(QPoint, client);
        QFETCH(QPoint, expected);
        const QMargins frame(4, 30, 4, 4);
        const QPoint placed = placement::keepTitleBarOnScreen(workArea, frame, outer, client);
        QCOMPARE(placed, expected);
        // The title bar's top-left corner lies on the work area.
        QVERIFY(workArea.contains(placed - QPoint(frame.left(), frame.top())));
    }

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

    void randomStaysInRangeAndReseedDoesNotRestart() {
        StdRandomSource random;
        for (int i = 0; i < 10000; ++i) {
            const double r = random.next();
            QVERIFY(r >= 0.0 && r < 1.0);
        }
        // Re-seeding from the same number twice must not replay the numbers.
        random.reseed(1);
        const double first = random.next();
        random.reseed(1);
        QVERIFY(random.next() != first);
    }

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

        QTest::mouseClick(surface.windowHandle(), Qt::RightButton, {}, QPoint(20, 20));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(surface.presses, 0);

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
        label.setCaption(QStringLiteral("A\r\n\r\nB"));
        QCOMPARE(label.caption(), QStringLiteral("A\r\n\r\nB"));
        QCOMPARE(label.text(), QStringLiteral("A\n\nB"));
    }

    void dropChecksSourceAndType() {
        QWidget window;
        CaptionLabel target(&window, QStringLiteral("target"));
        Picture known(&window, QStringLiteral("known"));
        Picture stranger(&window, QStringLiteral("stranger"));
        target.setDropFilter([&](QWidget* source) { return source == &known; });
        QSignalSpy dropped(&target, &CaptionLabel::dropped);

        QMimeData ours;
        ours.setData(QLatin1String(kControlMimeType), "known");
        QMimeData text;
        text.setText(QStringLiteral("known"));

        QVERIFY(!target.drop(&stranger, &ours, QPoint(1, 1)));
        QVERIFY(!target.drop(&known, &text, QPoint(1, 1)));
        QVERIFY(!target.drop(nullptr, &ours, QPoint(1, 1)));
        QVERIFY(target.drop(&known, &ours, QPoint(5, 6)));
        QCOMPARE(dropped.count(), 0); // handled once the drag has ended
        QCoreApplication::processEvents();
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.at(0).at(0).value<QWidget*>(), &known);
        QCOMPARE(dropped.at(0).at(1).toPoint(), QPoint(5, 6));
    }
};

MOUSE_TEST_MAIN(TestCommon)
#include "tst_common.moc"
