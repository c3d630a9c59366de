// The continent game's window: drops on the three areas through Qt's drop
// path, the count that outlives the window, and the mark written by `Tota`.

#include "CaptionLabel.h"
#include "Colour.h"
#include "DD.h"
#include "Form1.h"
#include "Picture.h"
#include "StandIns.h"
#include "TestApp.h"
#include "Units.h"

#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <memory>

using namespace mouse;

namespace {
constexpr int kJapan = 4;
constexpr int kRussia = 6;
constexpr int kTurkey = 8;
constexpr int kCanada = 10;
constexpr int kUnitedStates = 11;

// The program's side of the game: its state and the main window's `G2`.
struct Program {
    ContinentGame game;
    std::int16_t G2 = 0;
    int writes = 0;

    DD* open() {
        auto* form = new DD(game, [this](const DropOutcome& drop) {
            if (!drop.mark)
                return;
            G2 = *drop.mark;
            ++writes;
        });
        form->show();
        return form;
    }
};

std::unique_ptr<QMimeData> controlMime(const QWidget* source) {
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QLatin1String(kControlMimeType),
                  source ? source->objectName().toUtf8() : QByteArray("x"));
    return mime;
}

// A drop as Qt's drag delivers it, with its queued handler run.
bool dropOn(CaptionLabel* area, QWidget* source, QPoint pos) {
    const auto mime = controlMime(source);
    const bool accepted = area->drop(source, mime.get(), pos);
    QCoreApplication::processEvents();
    return accepted;
}

CaptionLabel* area(DD* form, int number) {
    return number == 1 ? form->Label1() : number == 2 ? form->Label2() : form->Label3();
}

QPoint designPlace(int index) {
    return units::point(120 + 600 * index, 240);
}

void destroy(QPointer<DD>& form) {
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestDD : public QObject {
    Q_OBJECT
private slots:
    void windowAndControls() {
        Program program;
        QPointer<DD> form = program.open();
        QCOMPARE(form->windowTitle(), QStringLiteral("Поместите в нужный раздел"));
        QCOMPARE(form->size(), units::size(7620, 3948));
        const QStringList captions{QStringLiteral("Северная Америка"), QStringLiteral("Европа"),
                                   QStringLiteral("Азия")};
        for (int i = 1; i <= 3; ++i) {
            const CaptionLabel* label = area(form, i);
            QCOMPARE(label->caption(), captions[i - 1]);
            QCOMPARE(label->palette().color(label->foregroundRole()), colour::bgr(0x00000080));
        }
        for (int i = 0; i < kFlagCount; ++i) {
            Picture* flag = form->Picture1(static_cast<std::size_t>(i));
            QCOMPARE(flag->geometry(), QRect(designPlace(i), units::size(492, 492)));
            QVERIFY(flag->autoDrag());
            QVERIFY(!flag->picturePath().isEmpty());
            // Flags lie over the areas.
            for (int a = 1; a <= 3; ++a)
                QVERIFY(form->children().indexOf(flag) > form->children().indexOf(area(form, a)));
        }
        destroy(form);
    }

    // Which areas take which flags, the Russian one in two.
    void acceptanceOfTheAreas_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("area");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Russia in Europe") << kRussia << 2 << true;
        QTest::newRow("Russia in Asia") << kRussia << 3 << true;
        QTest::newRow("Russia in North America") << kRussia << 1 << false;
        QTest::newRow("Turkey in Europe") << kTurkey << 2 << true;
        QTest::newRow("Turkey in Asia") << kTurkey << 3 << false;
        QTest::newRow("Japan in Asia") << kJapan << 3 << true;
        QTest::newRow("Japan in Europe") << kJapan << 2 << false;
        QTest::newRow("Canada in North America") << kCanada << 1 << true;
        QTest::newRow("Canada in Europe") << kCanada << 2 << false;
        QTest::newRow("United States in North America") << kUnitedStates << 1 << true;
        QTest::newRow("United States in Asia") << kUnitedStates << 3 << false;
        QTest::newRow("Denmark in North America") << 0 << 1 << false;
    }
    void acceptanceOfTheAreas() {
        QFETCH(int, flag);
        QFETCH(int, area);
        QFETCH(bool, accepted);
        Program program;
        QPointer<DD> form = program.open();
        Picture* picture = form->Picture1(static_cast<std::size_t>(flag));
        CaptionLabel* target = ::area(form, area);
        const QPoint pos(20, 30);
        dropOn(target, picture, pos);
        if (accepted) {
            QCOMPARE(picture->pos(), target->pos() + pos);
            QCOMPARE(picture->size(), units::size(492, 492));
            QCOMPARE(program.game.state().n, std::int16_t(1));
            QCOMPARE(program.G2, std::int16_t(2));
        } else {
            QCOMPARE(picture->pos(), designPlace(flag));
            QCOMPARE(program.game.state().n, std::int16_t(0));
            QCOMPARE(program.writes, 0);
        }
        destroy(form);
    }

    // Every accepted drop counts, also of a flag already placed; 9 to 11
    // leave the mark as it was.
    void everyDropCounts() {
        Program program;
        QPointer<DD> form = program.open();
        Picture* canada = form->Picture1(kCanada);
        const QList<int> expected{2, 2, 2, 2, 6, 6, 8, 8, 8, 8, 8, 10};
        for (int drop = 1; drop <= 12; ++drop) {
            dropOn(form->Label1(), canada, QPoint(drop, drop));
            QCOMPARE(program.game.state().n, std::int16_t(drop));
            QCOMPARE(int(program.G2), expected[drop - 1]);
        }
        QCOMPARE(program.writes, 9); // drops 9 to 11 write nothing
        // Near the edge the flag lies partly outside the area and the window.
        const QPoint corner(form->Label3()->width() - 2, form->Label3()->height() - 2);
        dropOn(form->Label3(), form->Picture1(kRussia), corner);
        QCOMPARE(form->Picture1(kRussia)->pos(), form->Label3()->pos() + corner);
        QVERIFY(!form->rect().contains(form->Picture1(kRussia)->geometry()));
        destroy(form);
    }

    // Only this window's flags can be dropped on its areas: not the main
    // window's mouse picture, not a flag of another game window, not a drag
    // from outside the program; and the main window's box takes no flag.
    void areasTakeOnlyThisWindowsFlags() {
        Program program;
        QPointer<DD> form = program.open();
        QPointer<DD> other = program.open();
        ScriptedDialogs dialogs;
        ScriptedRandom random;
        FixedClock clock;
        QTemporaryDir folder;
        PupilSession session(testSession(folder.path(), QStringLiteral("mouse")), dialogs, clock);
        Form1 main({dialogs, random, clock, session});
        main.load();

        for (int i = 1; i <= 3; ++i) {
            CaptionLabel* target = area(form, i);
            QVERIFY(!dropOn(target, main.ui().picMouse, QPoint(5, 5)));
            QVERIFY(!dropOn(target, other->Picture1(kRussia), QPoint(5, 5)));
            QVERIFY(!dropOn(target, nullptr, QPoint(5, 5)));
            QVERIFY(!dropOn(target, target, QPoint(5, 5)));
            // Without the program's own data a drag is a stranger's.
            QMimeData text;
            text.setText(QStringLiteral("Picture1_6"));
            QVERIFY(!target->drop(form->Picture1(kRussia), &text, QPoint(5, 5)));
        }
        QVERIFY(!dropOn(main.ui().lblBox, form->Picture1(kRussia), QPoint(5, 5)));
        QCoreApplication::processEvents();
        QCOMPARE(program.game.state().n, std::int16_t(0));
        QCOMPARE(program.writes, 0);
        QCOMPARE(main.run().M(), std::int16_t(0));
        QCOMPARE(other->Picture1(kRussia)->pos(), designPlace(kRussia));
        // The window's own flag is taken, through the same path.
        QVERIFY(dropOn(form->Label2(), form->Picture1(kRussia), QPoint(5, 5)));
        QCOMPARE(program.game.state().n, std::int16_t(1));
        destroy(other);
        destroy(form);
    }

    // A flag dragged away and its window closed before the drop's handler
    // runs: nothing is moved or counted, and nothing breaks.
    void windowClosedBeforeTheDropLands() {
        Program program;
        QPointer<DD> form = program.open();
        const auto mime = controlMime(form->Picture1(0));
        QVERIFY(form->Label2()->drop(form->Picture1(0), mime.get(), QPoint(5, 5)));
        destroy(form);
        QCoreApplication::processEvents();
        QCOMPARE(program.game.state().n, std::int16_t(0));
    }

    // A dropped flag lies over the area it was dropped on, and over a flag
    // dropped there before it.
    void droppedFlagLiesOnTop() {
        Program program;
        QPointer<DD> form = program.open();
        const QPoint at(40, 60);
        const auto topAt = [&form, at] {
            return form->childAt(form->Label2()->pos() + at + QPoint(5, 5));
        };
        dropOn(form->Label2(), form->Picture1(kRussia), at);
        QCOMPARE(topAt(), form->Picture1(kRussia));
        dropOn(form->Label2(), form->Picture1(2), at);
        QCOMPARE(topAt(), form->Picture1(2));
        dropOn(form->Label2(), form->Picture1(kRussia), at);
        QCOMPARE(topAt(), form->Picture1(kRussia));
        destroy(form);
    }

    // Each flag fills its box, framed by a dark line one pixel wide, so that
    // no blue of the box shows and a white flag stands out on a white area.
    void flagsFillTheirBoxes() {
        Program program;
        QPointer<DD> form = program.open();
        const QRgb boxBlue = colour::rgb(0x00FF0000);
        for (std::size_t i = 0; i < kFlagCount; ++i) {
            Picture* flag = form->Picture1(i);
            const QImage image = flag->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const int w = image.width(), h = image.height();
            const QRgb line = image.pixel(0, 0);
            QVERIFY(qGray(line) < 80);
            for (int x = 0; x < w; ++x) {
                QCOMPARE(image.pixel(x, 0), line);
                QCOMPARE(image.pixel(x, h - 1), line);
            }
            for (int y = 0; y < h; ++y) {
                QCOMPARE(image.pixel(0, y), line);
                QCOMPARE(image.pixel(w - 1, y), line);
            }
            for (int y = 1; y < h - 1; ++y)
                for (int x = 1; x < w - 1; ++x)
                    QVERIFY2(image.pixel(x, y) != boxBlue,
                             qPrintable(QStringLiteral("flag %1 at %2, %3").arg(i).arg(x).arg(y)));
        }
        destroy(form);
    }

    // Flags of stripes and crosses have their edges on whole pixels at the
    // icon sizes: no blended colours between the fields.
    void stripesOnWholePixels() {
        Program program;
        QPointer<DD> form = program.open();
        // Denmark, Finland, Germany, Italy, Norway, Russia, Sweden and their fields.
        const std::pair<std::size_t, int> flags[] = {{0, 2}, {1, 2}, {2, 3}, {3, 3},
                                                     {5, 3}, {6, 3}, {7, 2}};
        for (auto [index, fields] : flags)
            for (int side : {32, 64}) {
                const QImage image = form->Picture1(index)->render(QSize(side, side)).toImage();
                QSet<QRgb> colours;
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x)
                        colours.insert(image.pixel(x, y));
                QVERIFY2(colours.size() == fields,
                         qPrintable(QStringLiteral("flag %1 at %2: %3 colours")
                                        .arg(index)
                                        .arg(side)
                                        .arg(colours.size())));
            }
        destroy(form);
    }

    // Closing and opening again puts the flags back but keeps the count.
    void countOutlivesTheWindow() {
        Program program;
        QPointer<DD> form = program.open();
        for (int i = 0; i < 10; ++i)
            dropOn(form->Label2(), form->Picture1(0), QPoint(10 + i, 10));
        destroy(form);
        QVERIFY(form.isNull());
        QCOMPARE(program.game.state().n, std::int16_t(10));

        form = program.open();
        for (int i = 0; i < kFlagCount; ++i)
            QCOMPARE(form->Picture1(static_cast<std::size_t>(i))->pos(), designPlace(i));
        // A new pupil's mark stays 0 until the count reaches 12.
        program.G2 = 0;
        dropOn(form->Label3(), form->Picture1(kJapan), QPoint(5, 5));
        QCOMPARE(program.game.state().n, std::int16_t(11));
        QCOMPARE(program.G2, std::int16_t(0));
        dropOn(form->Label3(), form->Picture1(kJapan), QPoint(6, 6));
        QCOMPARE(program.G2, std::int16_t(10));
        destroy(form);
    }
};

MOUSE_TEST_MAIN(TestDD)
#include "tst_dd.moc"
