// The running targets' jump and the drag exercise's placement, with given
// random numbers and window sizes.

#include "DragPlacement.h"
#include "JumpRule.h"
#include "TestApp.h"

class TestMouseRules : public QObject {
    Q_OBJECT
private slots:
    void jump_data() {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("r2");
        QTest::addColumn<float>("newLeft");
        QTest::addColumn<float>("newTop");
        // Outer size 10710 x 8130 twips in every row.
        QTest::newRow("moves up and left") << 5000.f << 4000.f << 0.2 << 0.6 << 4100.f << 3300.f;
        QTest::newRow("largest step") << 5000.f << 4000.f << 0.0 << 0.0 << 4000.f << 3000.f;
        QTest::newRow("left 400 passes the edge")
            << 400.f << 4000.f << 0.5 << 0.5 << 5355.f << 3250.f;
        QTest::newRow("top passes the edge") << 5000.f << 900.f << 0.5 << 0.0 << 4250.f << 4065.f;
        QTest::newRow("both pass") << 100.f << 100.f << 0.9 << 0.9 << 5355.f << 4065.f;
        QTest::newRow("exactly 0 stays") << 1000.f << 1000.f << 0.0 << 0.0 << 0.f << 0.f;
        QTest::newRow("beyond the right edge")
            << 12000.f << 4000.f << 0.0 << 0.0 << 5355.f << 3000.f;
        QTest::newRow("exactly the outer size stays")
            << 11710.f << 9130.f << 0.0 << 0.0 << 10710.f << 8130.f;
        QTest::newRow("beyond the bottom edge")
            << 5000.f << 9200.f << 0.0 << 0.0 << 4000.f << 4065.f;
    }
    void jump() {
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(double, r1);
        QFETCH(double, r2);
        QFETCH(float, newLeft);
        QFETCH(float, newTop);
        const TargetPlace to = jumpTarget({left, top}, r1, r2, 10710.f, 8130.f);
        QCOMPARE(to.left, newLeft);
        QCOMPARE(to.top, newTop);
    }

    void placement_data() {
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("r2");
        QTest::addColumn<double>("r3");
        QTest::addColumn<double>("r4");
        QTest::addColumn<QRectF>("expected"); // box left, box top, picture left, picture top
        // Window 10830 x 8500, box 2172 x 1572, picture 492 x 372.
        QTest::newRow("smallest numbers: picture just right of and below the box")
            << 0.0 << 0.0 << 0.0 << 0.0 << QRectF(2172, 1572, 4344, 3144);
        QTest::newRow("middle") << 0.5 << 0.5 << 0.5 << 0.5 << QRectF(5019, 3914, 7924, 6207);
        QTest::newRow("no room right: shifted left of the box")
            << 0.99 << 0.0 << 0.5 << 0.0 << QRectF(7809, 1572, 6655, 3144);
        QTest::newRow("no room below: shifted above the box")
            << 0.0 << 0.99 << 0.0 << 0.5 << QRectF(2172, 6209, 4344, 5410);
        QTest::newRow("both shifts")
            << 0.99 << 0.99 << 0.5 << 0.5 << QRectF(7809, 6209, 6655, 5410);
        QTest::newRow("uneven") << 0.25 << 0.75 << 0.1 << 0.9 << QRectF(3595, 5085, 6056, 6900);
    }
    void placement() {
        QFETCH(double, r1);
        QFETCH(double, r2);
        QFETCH(double, r3);
        QFETCH(double, r4);
        QFETCH(QRectF, expected);
        const DragPlacement p =
            placeBoxAndPicture({10830, 8500, 2172, 1572, 492, 372}, {r1, r2, r3, r4});
        QCOMPARE(p.boxLeft, float(expected.x()));
        QCOMPARE(p.boxTop, float(expected.y()));
        QCOMPARE(p.picLeft, float(expected.width()));
        QCOMPARE(p.picTop, float(expected.height()));
    }

    void placementNeverOverlaps() {
        // Whatever the numbers, the picture never lies on the box.
        for (int i = 0; i <= 20; ++i) {
            for (int j = 0; j <= 20; ++j) {
                const double a = i / 21.0, b = j / 21.0;
                const DragPlacement p =
                    placeBoxAndPicture({10710, 8130, 2175, 1575, 495, 375}, {a, b, b, a});
                const QRectF box(p.boxLeft, p.boxTop, 2175, 1575);
                const QRectF pic(p.picLeft, p.picTop, 495, 375);
                QVERIFY2(!box.intersects(pic), qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
            }
        }
    }
};

MOUSE_TEST_MAIN(TestMouseRules)
#include "tst_mouse_rules.moc"
