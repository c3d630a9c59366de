// The face-click game's rules: window fitting, face placement, marks and the
// result text.

#include "Rules.h"
#include "TestApp.h"

using namespace facetap;

namespace {
// The marks are compared whole, leading blanks included, so a change to their padding fails these
// rows just as a change to their letters would.
const QString kFive = QStringLiteral("                               П Я Т Ё Р К У");
const QString kFour = QStringLiteral("                              Ч Е Т В Ё Р К У");
const QString kThree = QStringLiteral("                                Т Р О Й К У");
const QString kTwo = QStringLiteral("                               Д В О Й К У");
const QString kNone = QStringLiteral("                         Звание \" ТУПИЦА \"");
} // namespace

// Each check is data-driven: its _data slot lists named rows, and QFETCH pulls one row's columns
// by name.
class TestFacetapRules : public QObject {
    Q_OBJECT
private slots:
    void fitCoversTheWorkArea_data() {
        QTest::addColumn<QRect>("area");
        QTest::newRow("taskbar at the bottom") << QRect(0, 0, 1280, 984);
        QTest::newRow("taskbar at the left") << QRect(60, 0, 1220, 1024);
        QTest::newRow("taskbar at the top") << QRect(0, 40, 2560, 1400);
        QTest::newRow("4K") << QRect(0, 0, 3840, 2100);
    }
    void fitCoversTheWorkArea() {
        QFETCH(QRect, area);
        // Worked example: a 1280×984 area gives areaW 19200 and areaH 14760, the sizes the
        // placement rows below use.
        const WindowFit fit = fitToWorkArea(area);
        QCOMPARE(fit.outer, area);
        // Faces are placed by the area's size, not by its right and bottom
        // edges, which lie beyond the window when the area is shifted.
        QCOMPARE(fit.areaW, area.width() * 15);
        QCOMPARE(fit.areaH, area.height() * 15);
    }

    void placement_data() {
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("r2");
        QTest::addColumn<int>("areaW");
        QTest::addColumn<int>("areaH");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("corner") << 0.0 << 0.0 << 19200 << 14760 << 0 << 0;
        // The rows fit x as the whole part of r1 × (areaW − 2000) and y as that of r2 × (areaH −
        // 2000), so here 0.5 × 17200 = 8600 and 0.25 × 12760 = 3190.
        QTest::newRow("middle") << 0.5 << 0.25 << 19200 << 14760 << 8600 << 3190;
        // 0.99999 × 17200 = 17199.83 must give 17199, where rounding would give 17200.
        QTest::newRow("whole part, not rounded")
            << 0.99999 << 0.99999 << 19200 << 14760 << 17199 << 12759;
        // 2560 pixels: beyond 16 bits, and still inside the area.
        QTest::newRow("2560 wide") << 0.99999 << 0.5 << 38400 << 21000 << 36399 << 9500;
        // (57600 − 2000) × 0.9 = 50040 and (31500 − 2000) × 0.9 = 26550.
        QTest::newRow("4K") << 0.9 << 0.9 << 57600 << 31500 << 50040 << 26550;
        // Here areaW − 2000 and areaH − 2000 are negative, and the expected 0, 0 means the face
        // stays at the area's origin instead of going left of or above it.
        QTest::newRow("area smaller than the margin") << 0.7 << 0.7 << 1500 << 900 << 0 << 0;
    }
    void placement() {
        QFETCH(double, r1);
        QFETCH(double, r2);
        QFETCH(int, areaW);
        QFETCH(int, areaH);
        QFETCH(int, x);
        QFETCH(int, y);
        const FacePlace place = placeFace(r1, r2, areaW, areaH);
        QCOMPARE(place.x, x);
        QCOMPARE(place.y, y);
    }

    void marks_data() {
        QTest::addColumn<int>("hits");
        QTest::addColumn<QString>("mark");
        // Rows sit on both edges of each band: 0 alone gives kNone, 1 to 14 kTwo, 15 to 21 kThree,
        // 22 to 27 kFour and 28 upwards kFive.
        QTest::newRow("0") << 0 << kNone;
        QTest::newRow("1") << 1 << kTwo;
        QTest::newRow("14") << 14 << kTwo;
        QTest::newRow("15") << 15 << kThree;
        QTest::newRow("21") << 21 << kThree;
        QTest::newRow("22") << 22 << kFour;
        QTest::newRow("27") << 27 << kFour;
        QTest::newRow("28") << 28 << kFive;
        QTest::newRow("30") << 30 << kFive;
        // The opening face of the first game can be hit as well.
        QTest::newRow("31") << 31 << kFive;
    }
    void marks() {
        QFETCH(int, hits);
        QFETCH(QString, mark);
        QCOMPARE(markFor(hits), mark);
    }

    void verdict_data() {
        QTest::addColumn<int>("hits");
        QTest::addColumn<QString>("firstLine");
        // The count follows two blanks whatever its digits, so 7 and 15 are not aligned to a
        // common width.
        QTest::newRow("one digit")
            << 7 << QStringLiteral("   Из 30 возможных, Вы попали по  7 кнопкам");
        QTest::newRow("none") << 0 << QStringLiteral("   Из 30 возможных, Вы попали по  0 кнопкам");
        QTest::newRow("two digits")
            << 15 << QStringLiteral("   Из 30 возможных, Вы попали по  15 кнопкам");
        // Never more than the faces offered.
        QTest::newRow("31 hits") << 31
                                 << QStringLiteral("   Из 30 возможных, Вы попали по  30 кнопкам");
    }
    void verdict() {
        QFETCH(int, hits);
        QFETCH(QString, firstLine);
        // The verdict takes the mark as a parameter instead of working it out, so the row feeds it
        // markFor's mark for the same hits.
        const QString mark = markFor(hits);
        // The expected text is the count line, the fixed line, the mark and the question, joined
        // by blank lines written as \r\n\r\n.
        QCOMPARE(verdictFor(hits, mark),
                 firstLine + QStringLiteral("\r\n\r\n") +
                     QStringLiteral("               за такой результат Вы получаете") +
                     QStringLiteral("\r\n\r\n") + mark + QStringLiteral("\r\n\r\n") +
                     QStringLiteral("                     Хотите продолжить игру ?"));
    }
};

MOUSE_TEST_MAIN(TestFacetapRules)
#include "tst_facetap_rules.moc"
