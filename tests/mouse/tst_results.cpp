// "Результаты": the pupil's mark, the results window filled from res.txt, and
// the record appended to res.txt in the results folder the trainer is given.

#include "CaptionLabel.h"
#include "Colour.h"
#include "FRes.h"
#include "Form1.h"
#include "Form4.h"
#include "Picture.h"
#include "PupilDriver.h"
#include "ResultsStore.h"
#include "StandIns.h"
#include "TestApp.h"
#include "Units.h"
#include "Unprivileged.h"

#include <QAction>
#include <QDataStream>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolTip>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mouse;
using namespace Qt::StringLiterals;

namespace {

// Builds the bytes of a text as the test files hold it, in the windows-1251 code page rather than
// UTF-8, so lines written here match the bytes the trainer is expected to append.
QByteArray cp1251(const QString& text) {
    return QStringEncoder("windows-1251").encode(text);
}

// Stored totals cycle through these four strings by record number, and kShownTotals at the same
// index is the whole number the window shows for each; record 5 uses index 1, so "3.5" in the file
// and 4 in the window.
const char* const kTotals[] = {"4.5", "3.5", "4.375", "5"};
const int kShownTotals[] = {4, 4, 4, 5};

// Stored record number i (from 1) of the test files.
QString storedName(int i) {
    return QStringLiteral("Ученик %1").arg(i);
}
// Builds record i as the file holds it: quoted name, six scores (i + k) % 11 for k from 0 to 5,
// then the total chosen by i % 4, ending in CRLF; for i = 3 that gives ,3,4,5,6,7,8 and total "5".
QByteArray storedLine(int i, const QString& name) {
    QByteArray line = "\"" + cp1251(name) + "\"";
    for (int k = 0; k < 6; ++k)
        line += "," + QByteArray::number((i + k) % 11);
    return line + "," + kTotals[i % 4] + "\r\n";
}
// The cells expected in the window for the same record: the same six scores, but the total taken
// from kShownTotals instead of the stored string.
QStringList storedCells(int i, const QString& name) {
    QStringList cells{name};
    for (int k = 0; k < 6; ++k)
        cells << QString::number((i + k) % 11);
    return cells << QString::number(kShownTotals[i % 4]);
}
// Records 1 to count in order, so the last line is record count; a count of 0 yields an empty
// array, which callers still write as an empty file.
QByteArray storedFile(int count) {
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += storedLine(i, storedName(i));
    return bytes;
}
QStringList storedCells(int i) {
    return storedCells(i, storedName(i));
}

const QString kPupil = QStringLiteral("Ученик");
// The pupil of the example: L 10, R 10, Dbl 10, M 5, G1 10, G2 6.
const QByteArray kPupilLine = "\"" + cp1251(kPupil) + "\",10,10,10,5,10,6,4.375\r\n";
// The current pupil as the window shows it straight after Res(): the total stays 4.375, unlike
// kPupilStoredCells below.
const QStringList kPupilCells{kPupil, u"10"_s, u"10"_s, u"10"_s,
                              u"5"_s, u"10"_s, u"6"_s,  u"4.375"_s};
// The same pupil's record read back from the file: the total as a whole number.
const QStringList kPupilStoredCells{kPupil, u"10"_s, u"10"_s, u"10"_s,
                                    u"5"_s, u"10"_s, u"6"_s,  u"4"_s};
// An unfilled row: one empty caption for each of the eight columns.
const QStringList kEmptyRow(8, QString());

// Looks at every top-level widget rather than asking Form1, so tests can see whether no window or
// several windows exist.
QList<FRes*> resultsWindows() {
    QList<FRes*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<FRes*>(w))
            found << window;
    }
    return found;
}

// Gives the window only when exactly one exists; with none or several it returns null, so a
// duplicate window fails the check that follows.
FRes* resultsWindow() {
    const QList<FRes*> windows = resultsWindows();
    return windows.size() == 1 ? windows.first() : nullptr;
}

// Reads row r across the columns in their order, one caption per column; r must stay below the ten
// cells each column holds.
QStringList row(FRes* window, int r) {
    QStringList cells;
    for (auto* column : window->columns())
        cells << (*column)[static_cast<std::size_t>(r)]->caption();
    return cells;
}

// What the window shows, row by row.
QList<QStringList> rows(FRes* window) {
    QList<QStringList> all;
    // Ten rows, the number of cells per column checked in resultsWindowLooksAsDesigned.
    for (int r = 0; r < 10; ++r)
        all << row(window, r);
    return all;
}

// The results folder of the current test: a fresh temporary folder.
QString gFolder;

// Paths hang on gFolder, so this helper means something only after init() has set it for the
// running test.
QString inFolder(const char* name) {
    return QDir(gFolder).filePath(QString::fromLatin1(name));
}

// The results window deletes itself on close, but only through a posted deferred delete;
// delivering those events here makes it really gone, otherwise resultsWindows() would still find
// it.
void closeResults() {
    if (FRes* window = resultsWindow())
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A file that cannot be opened reads as an empty array, so here a missing res.txt and an empty one
// look the same.
QByteArray fileBytes() {
    QFile file(inFolder("res.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file after the pupil's record has been appended: always on a line of its own.
QByteArray withPupilLine(const QByteArray& before) {
    // An empty file, or one ending in a newline, gets the record directly; a file ending in a bare
    // CR gets only LF first, and any other ending gets CRLF, e.g. "\"x\",1,1" becomes
    // "\"x\",1,1\r\n" followed by the pupil's line.
    if (before.isEmpty() || before.endsWith('\n'))
        return before + kPupilLine;
    return before + (before.endsWith('\r') ? "\n" : "\r\n") + kPupilLine;
}

void writeFile(const QByteArray& bytes) {
    QFile file(inFolder("res.txt"));
    // Truncates so the test starts from exactly these bytes, whatever an earlier step left.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// What Res() showed: the window, the row with the pupil's record (-1: none), the messages.
struct Seen {
    bool windowShown = false;
    // The test lambda below only ever sets 0 or 9 here.
    int pupilRow = -1;
    QList<ShownMessage> messages;
};

// A child's Seen, sent back to the test through a pipe.
QByteArray encode(const Seen& seen) {
    // Field order is fixed and decode reads it back the same way: the flag, the row, the message
    // count, then for each message its text, title, buttons and icon as 32-bit integers.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << seen.windowShown << seen.pupilRow << qint32(seen.messages.size());
    for (const ShownMessage& m : seen.messages)
        out << m.text << m.title << qint32(m.buttons) << qint32(m.icon);
    return bytes;
}
// The loop stops as soon as the stream goes bad, so a short or cut reply yields fewer messages
// rather than invented ones; the enums are rebuilt from the integers encode wrote.
Seen decode(const QByteArray& bytes) {
    QDataStream in(bytes);
    Seen seen;
    qint32 count = 0;
    in >> seen.windowShown >> seen.pupilRow >> count;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        ShownMessage m;
        qint32 buttons = 0;
        qint32 icon = 0;
        in >> m.text >> m.title >> buttons >> icon;
        m.buttons = static_cast<MsgButtons>(buttons);
        m.icon = static_cast<MsgIcon>(icon);
        seen.messages << m;
    }
    return seen;
}

// One pupil's lesson set up with scripted dialogs, random source and clock, all handed to Form1
// through TrainerServices; the constructor queues the name as the answer to the input dialog
// before the form is built and loaded, then drives the run to the example scores.
struct Trainer {
    ScriptedDialogs dialogs;
    ScriptedRandom random;
    FixedClock clock;
    // Built from dialogs and clock, which are declared above it; moving this member above them
    // would hand it references to objects not yet constructed.
    PupilSession session{testSession(gFolder, QStringLiteral("mouse")), dialogs, clock};
    // Declared last, so the form is destroyed first, before the session and test doubles it was
    // given.
    std::unique_ptr<Form1> form;

    explicit Trainer(const QString& name = kPupil) {
        dialogs.inputAnswers.enqueue(name);
        form = std::make_unique<Form1>(TrainerServices{dialogs, random, clock, session});
        form->load();
        pupil::reach(form->run(), {10, 10, 10, 5, 10, 6});
    }
};

} // namespace

// Each test gets a fresh temporary results folder from init(); cleanup() closes any results
// window, restores the C locale and removes the folder.
class TestResults : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    void init() {
        // A new folder per test function and data row, so no res.txt carries over from one to the
        // next.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        gFolder = dir_->path();
    }
    void cleanup() {
        // The window is closed before the folder goes, and the locale reset undoes what the
        // decimal separator test sets for every later test.
        closeResults();
        QLocale::setDefault(QLocale::c());
        dir_.reset();
    }

    void resultsFromFiles_data() {
        // pupilRow is where the pupil is expected: row 0 when fewer than nine records are stored,
        // row 9 when nine or more fill rows 0 to 8.
        QTest::addColumn<int>("stored"); // -1: no file
        QTest::addColumn<int>("pupilRow");
        QTest::newRow("no file") << -1 << 0;
        QTest::newRow("empty file") << 0 << 0;
        QTest::newRow("8 records") << 8 << 0;
        QTest::newRow("9 records") << 9 << 9;
        QTest::newRow("20 records") << 20 << 9;
    }
    void resultsFromFiles() {
        QFETCH(int, stored);
        QFETCH(int, pupilRow);
        const QByteArray before = stored < 0 ? QByteArray() : storedFile(stored);
        if (stored >= 0)
            writeFile(before);
        Trainer t;
        // Building the trainer alone must not open a results window.
        QVERIFY(resultsWindows().isEmpty());

        t.form->Res();

        // 4.375 is (10 + 10 + 10 + 5) / 8: the game scores 10 and 6 do not enter it, as the locale
        // test's rows also show.
        QCOMPARE(t.form->run().Resul(), 4.375);
        FRes* window = resultsWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QList<QStringList> expected(10, kEmptyRow);
        // The newest record on top, the ninth from the end in row 8.
        if (stored >= 9) {
            for (int j = 0; j < 9; ++j)
                expected[j] = storedCells(stored - j);
        }
        expected[pupilRow] = kPupilCells;
        QCOMPARE(rows(window), expected);
        // One record appended, nothing else changed, nothing reported.
        QCOMPARE(fileBytes(), before + kPupilLine);
        QVERIFY(t.dialogs.messages.isEmpty());
    }

    void twiceWithTheWindowOpen_data() {
        QTest::addColumn<int>("stored");
        QTest::newRow("9 records") << 9;
        QTest::newRow("20 records") << 20;
        // Eight records plus the first call's append make nine, so the second call reads a full
        // set.
        QTest::newRow("8 records, nine after the first call") << 8;
        QTest::newRow("3 records") << 3;
        QTest::newRow("no records") << 0;
    }
    void twiceWithTheWindowOpen() {
        QFETCH(int, stored);
        const QByteArray before = storedFile(stored);
        writeFile(before);
        Trainer t;
        t.form->Res();
        FRes* first = resultsWindow();
        t.form->Res();
        // A second Res() reuses the open window rather than making another.
        QCOMPARE(resultsWindow(), first);

        QList<QStringList> expected(10, kEmptyRow);
        if (stored >= 9) {
            // Rows 0 to 8 refilled from the file, which now ends with the first
            // call's record; row 9 keeps the first call's pupil, so no name cell
            // is free and the pupil goes over the top row.
            expected[0] = kPupilCells;
            for (int j = 1; j < 9; ++j)
                expected[j] = storedCells(stored + 1 - j);
            expected[9] = kPupilCells;
        } else if (stored + 1 >= 9) {
            expected[0] = kPupilStoredCells;
            for (int j = 1; j < 9; ++j)
                expected[j] = storedCells(stored + 1 - j);
            expected[9] = kPupilCells;
        } else {
            // No stored row: the pupil goes below the row of the first call.
            expected[0] = kPupilCells;
            expected[1] = kPupilCells;
        }
        QCOMPARE(rows(first), expected);
        // Each call appends one record, even when the window was already open.
        QCOMPARE(fileBytes(), before + kPupilLine + kPupilLine);
    }

    void twiceWithTheWindowClosedBetween_data() {
        QTest::addColumn<int>("stored");
        QTest::newRow("9 records") << 9;
        QTest::newRow("3 records") << 3;
    }
    void twiceWithTheWindowClosedBetween() {
        QFETCH(int, stored);
        writeFile(storedFile(stored));
        Trainer t;
        t.form->Res();
        closeResults();
        QVERIFY(resultsWindows().isEmpty());

        t.form->Res();
        FRes* window = resultsWindow();
        QVERIFY(window);
        QList<QStringList> expected(10, kEmptyRow);
        if (stored >= 9) {
            // The file now holds nine or more records, the newest being the first call's, read
            // back with a whole-number total.
            expected[0] = kPupilStoredCells; // appended by the first call
            for (int j = 1; j < 9; ++j)
                expected[j] = storedCells(stored + 1 - j);
            expected[9] = kPupilCells;
        } else {
            // A fresh window: the first call's row is gone.
            expected[0] = kPupilCells;
        }
        QCOMPARE(rows(window), expected);
    }

    // Nine records read give row j record 9 - j, so record 7 lands in row 2 and record 4 in row 5;
    // the pupil takes the topmost empty name cell, row 2, and row 9 stays empty while row 5 keeps
    // its nameless record.
    void storedRecordWithAnEmptyNameGivesItsRow() {
        // Records 4 and 7 have no name: shown in rows 5 and 2.
        QByteArray bytes;
        for (int i = 1; i <= 9; ++i)
            bytes += storedLine(i, i == 4 || i == 7 ? QString() : storedName(i));
        writeFile(bytes);
        Trainer t;
        t.form->Res();
        FRes* window = resultsWindow();
        QCOMPARE(row(window, 2), kPupilCells);
        QCOMPARE(row(window, 5), storedCells(4, QString()));
        QCOMPARE(row(window, 9), kEmptyRow);
    }

    void pupilWithoutAName() {
        // An empty name given to the input dialog leaves the run's name empty.
        Trainer t{QString()};
        QVERIFY(t.form->run().Nam().isEmpty());
        t.form->Res();
        t.form->Res();
        // The empty name cell leaves the row free for the next call.
        QStringList nameless = kPupilCells;
        nameless[0] = QString();
        QList<QStringList> expected(10, kEmptyRow);
        expected[0] = nameless;
        QCOMPARE(rows(resultsWindow()), expected);
        // The empty name is still written in quotes, once per call.
        const QByteArray line("\"\",10,10,10,5,10,6,4.375\r\n");
        QCOMPARE(fileBytes(), line + line);
    }

    void totalUsesTheLocaleDecimalSeparator_data() {
        // In each row the total is the first four scores divided by eight: 36 / 8 gives 4.5 and 4
        // / 8 gives 0.5.
        QTest::addColumn<QList<int>>("scores"); // L, R, Dbl, M, G1, G2
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("eighths") << QList<int>{10, 10, 10, 5, 10, 6} << 4.375
                                 << QStringLiteral("4,375") << QByteArray("4.375");
        QTest::newRow("a half") << QList<int>{9, 9, 9, 9, 0, 0} << 4.5 << QStringLiteral("4,5")
                                << QByteArray("4.5");
        QTest::newRow("games do not count")
            << QList<int>{10, 10, 10, 10, 10, 3} << 5.0 << QStringLiteral("5") << QByteArray("5");
        QTest::newRow("before any exercise")
            << QList<int>{0, 0, 0, 0, 0, 0} << 0.0 << QStringLiteral("0") << QByteArray("0");
        QTest::newRow("below one")
            << QList<int>{1, 1, 1, 1, 0, 0} << 0.5 << QStringLiteral("0,5") << QByteArray("0.5");
    }
    void totalUsesTheLocaleDecimalSeparator() {
        QFETCH(QList<int>, scores);
        QFETCH(double, total);
        QFETCH(QString, shown);
        QFETCH(QByteArray, written);
        // The Russian locale writes a comma as the decimal separator, which is what separates the
        // shown text from the written bytes.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        Trainer t;
        // Calls newPupil with the same name, then reaches this row's scores, which the expected
        // total comes from.
        t.form->run().newPupil(kPupil);
        pupil::reach(t.form->run(),
                     {scores[0], scores[1], scores[2], scores[3], scores[4], scores[5]});
        t.form->Res();
        QCOMPARE(t.form->run().Resul(), total);
        // Row 0's total cell, since no res.txt exists in this test.
        QCOMPARE(resultsWindow()->Label8[0]->caption(), shown);
        // The file always has a point.
        QVERIFY(fileBytes().endsWith("," + written + "\r\n"));
    }

    void menuCommandLeavesTheLessonAlone() {
        Trainer t;
        // The lesson's state is noted before the menu command so the comparisons below show it
        // left nothing changed.
        const QString tasks = t.form->run().Tasks();
        const bool headingShown = t.form->ui().lblMouseHead->isVisibleTo(t.form.get());
        const QString heading = t.form->ui().lblMouseHead->caption();
        t.form->ui().mnuRes->trigger();
        QVERIFY(resultsWindow());
        // Without a prior file, the menu command writes exactly one record, the same as calling
        // Res().
        QCOMPARE(fileBytes(), kPupilLine);
        QCOMPARE(t.form->run().Tasks(), tasks);
        QCOMPARE(t.form->ui().lblMouseHead->isVisibleTo(t.form.get()), headingShown);
        QCOMPARE(t.form->ui().lblMouseHead->caption(), heading);
        QVERIFY(t.form->ui().mnuRes->isEnabled());
    }

    void junkInTheFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        // With -1 only the pupil's row, the file bytes and the absence of messages are checked.
        QTest::addColumn<int>("shown"); // 1: the last nine are shown, 0: none, -1: either

        QByteArray junk(64 * 1024, '\0');
        // A fixed seed, so the junk bytes are the same on every run.
        QRandomGenerator random(7);
        for (char& c : junk)
            c = static_cast<char>(random.bounded(256));
        QTest::newRow("binary junk") << junk << -1;
        QTest::newRow("records then binary junk") << storedFile(12) + junk << -1;
        // A single 10 MB line after nine good records; row 8 must still hold record 1, the oldest
        // of the nine.
        QTest::newRow("a 10 MB line") << storedFile(9) + QByteArray(10 * 1024 * 1024, 'x') << 1;
        QTest::newRow("a 10 MB line of short fields")
            << storedFile(9) + QByteArray(5 * 1024 * 1024, ',').replace(",", "1,") << -1;
        QTest::newRow("a quote never closed") << storedFile(9) + "\"abc,1,2,3\r\n" << 1;
        QTest::newRow("stray quotes in names")
            << storedFile(7) + "Ann\"s,1,1,1,1,1,1,1\r\n\"Bob\"by\",1,1,1,1,1,1,1\r\n"
            << 1;
        QTest::newRow("only NUL bytes") << QByteArray(1024 * 1024, '\0') << 0;
        QTest::newRow("NUL bytes in names")
            << storedFile(8) + QByteArray("\"a\0b\",1,1,1,1,1,1,1\r\n", 21) << 1;
        QTest::newRow("bytes undefined in the code page")
            << storedFile(8) + "\"\x98\x98\",1,1,1,1,1,1,1\r\n"
            << 1;
        QTest::newRow("a total out of range") << storedFile(9) + "x,1,1,1,1,1,1,99999\r\n" << 1;
        QTest::newRow("ends inside a record") << storedFile(9) + "\"x\",1,1" << 1;
        QTest::newRow("damaged lines among nine good ones")
            << "x,1\r\n" + storedFile(4) + "\"y\r\n\r\n  \r\n" +
                   storedFile(9).mid(storedFile(4).size())
            << 1;
        QTest::newRow("eight good ones and damaged lines")
            << storedFile(4) + "z,1,1,1,1,1,1,1,1\r\n" + storedFile(8).mid(storedFile(4).size())
            << 0;
    }
    void junkInTheFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, shown);
        writeFile(bytes);
        Trainer t;
        t.form->Res();
        FRes* window = resultsWindow();
        QVERIFY(window);
        QCOMPARE(fileBytes(), withPupilLine(bytes));
        // The pupil sits in row 9 when nine records were shown and in row 0 otherwise, so the row
        // is found from the window itself.
        const int pupilRow = row(window, 9) == kPupilCells ? 9 : 0;
        QCOMPARE(row(window, pupilRow), kPupilCells);
        if (shown == 0) {
            QCOMPARE(pupilRow, 0);
            for (int r = 1; r < 10; ++r)
                QCOMPARE(row(window, r), kEmptyRow);
        } else if (shown == 1) {
            QCOMPARE(pupilRow, 9);
            // Record 1 in row 8 means the nine shown are records 1 to 9, newest on top.
            QCOMPARE(row(window, 8), storedCells(1));
        }
        // Damaged or odd content must not produce a message to the teacher.
        QVERIFY(t.dialogs.messages.isEmpty());
    }

    // Another program holding the lock on res.txt does not freeze the
    // trainer: Res() returns at once with the window shown, and the record is
    // appended from the timer as soon as the lock is free.
    void aLockedFileDoesNotFreezeTheTrainer() {
        writeFile(storedFile(9));
        // The exclusive lock is held on a separate read-only descriptor, which plays the other
        // program; closing it below releases the lock.
        const int holder =
            ::open(QFile::encodeName(inFolder("res.txt")).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_EX), 0);
        Trainer t;
        t.form->Res();
        // The file is unchanged while the lock is held, yet the window already shows the pupil in
        // row 9.
        QCOMPARE(fileBytes(), storedFile(9));
        FRes* window = resultsWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(row(window, 9), kPupilCells);
        QVERIFY(t.form->appender().waiting());
        QVERIFY(t.form->appender().timer().isActive());

        // Calling tick() directly instead of waiting for the timer keeps the test free of timing;
        // while the lock is held it writes nothing.
        t.form->appender().tick();
        QCOMPARE(fileBytes(), storedFile(9));
        ::close(holder);
        t.form->appender().tick();
        // Once the lock is free a single tick appends the record and ends the waiting.
        QVERIFY(!t.form->appender().waiting());
        QCOMPARE(fileBytes(), withPupilLine(storedFile(9)));
        QVERIFY(t.dialogs.messages.isEmpty());
    }

    void appendFailureIsReported_data() {
        QTest::addColumn<QString>("setup");
        // reason is a phrase the message must contain for that setup.
        QTest::addColumn<QString>("reason");
        QTest::newRow("res.txt is a folder") << QStringLiteral("folder") << QStringLiteral("папка");
        QTest::newRow("res.txt is a FIFO") << QStringLiteral("fifo") << QStringLiteral("канал");
        QTest::newRow("res.txt is a symbolic link")
            << QStringLiteral("link") << QStringLiteral("символической ссылкой");
        QTest::newRow("read-only folder")
            << QStringLiteral("readonly") << QStringLiteral("нет прав на запись");
        QTest::newRow("read-only file")
            << QStringLiteral("readonlyfile") << QStringLiteral("нет прав на запись");
    }
    void appendFailureIsReported() {
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        if (setup == u"folder") {
            QVERIFY(QDir().mkdir(inFolder("res.txt")));
        } else if (setup == u"fifo") {
            // Nobody reads it: opening it for writing must not freeze the trainer.
            QCOMPARE(::mkfifo(QFile::encodeName(inFolder("res.txt")).constData(), 0600), 0);
        } else if (setup == u"link") {
            // Ten good records behind the link: neither shown nor written to.
            QFile target(inFolder("elsewhere.txt"));
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.write(storedFile(10));
            target.close();
            // res.txt becomes a symbolic link to a file with ten good records.
            QVERIFY(QFile::link(inFolder("elsewhere.txt"), inFolder("res.txt")));
        } else {
            if (setup == u"readonly") {
                // Write permission removed from the folder itself, so neither res.txt nor any new
                // file can be created in it.
                QVERIFY(QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::ExeOwner));
            } else {
                writeFile(storedFile(9));
                // Here the file exists with nine records but only its owner may read it.
                QVERIFY(QFile::setPermissions(inFolder("res.txt"), QFile::ReadOwner));
            }
        }
        // Permission bits do not stop root: then the pupil's side runs in a
        // child that has given root up, with the folder handed to it.
        const bool inChild =
            (setup == u"readonly" || setup == u"readonlyfile") && unprivileged::needed();
        if (inChild)
            QVERIFY(unprivileged::giveAway(dir_->path()));
        // Runs the pupil's side and keeps just what the checks need, closing the window inside so
        // nothing is left open when it runs in the child.
        const auto res = [] {
            Trainer t;
            t.form->Res();
            FRes* window = resultsWindow();
            Seen seen;
            seen.windowShown = window && window->isVisible();
            if (window && row(window, 0) == kPupilCells)
                seen.pupilRow = 0;
            else if (window && row(window, 9) == kPupilCells)
                seen.pupilRow = 9;
            seen.messages = t.dialogs.messages;
            closeResults();
            return seen;
        };
        Seen seen;
        if (inChild) {
            // The child's Seen comes back encoded; an empty optional fails the test before
            // decoding.
            const std::optional<QByteArray> reported =
                unprivileged::run([&] { return encode(res()); });
            QVERIFY(reported);
            seen = decode(*reported);
        } else {
            seen = res();
        }
        // Write permission is restored so cleanup can delete the folder and everything in it.
        if (setup == u"readonly")
            QFile::setPermissions(dir_->path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // The pupil's row stays, and the teacher is told once: the cause and the full path.
        // A folder nobody may write to keeps the class record out too, and
        // that is told after it.
        QVERIFY(seen.windowShown);
        QVERIFY(seen.pupilRow >= 0);
        // Only the read-only folder gives a second message, the one about results.csv.
        QCOMPARE(seen.messages.size(), setup == u"readonly" ? 2 : 1);
        if (setup == u"readonly")
            QVERIFY(seen.messages[1].text.contains(inFolder("results.csv")));
        const ShownMessage& shownMessage = seen.messages.first();
        QCOMPARE(shownMessage.title, QStringLiteral("Результаты"));
        const QString fullPath = inFolder("res.txt");
        QVERIFY2(shownMessage.text.startsWith(
                     QStringLiteral("Результат не сохранён в файле %1: ").arg(fullPath)),
                 qPrintable(shownMessage.text));
        QVERIFY2(shownMessage.text.contains(reason), qPrintable(shownMessage.text));
        QVERIFY(shownMessage.text.endsWith(u'.'));
        QCOMPARE(shownMessage.buttons, MsgButtons::Ok);
        QCOMPARE(shownMessage.icon, MsgIcon::Exclamation);
        if (setup == u"folder")
            QVERIFY(QDir(inFolder("res.txt")).isEmpty());
        if (setup == u"readonlyfile")
            QCOMPARE(fileBytes(), storedFile(9));
        if (setup == u"link") {
            // What the teacher can do instead.
            QVERIFY2(shownMessage.text.contains(QStringLiteral("папку")),
                     qPrintable(shownMessage.text));
            // Row 0 for the pupil means none of the ten records behind the link were shown.
            QCOMPARE(seen.pupilRow, 0);
            QFile target(inFolder("elsewhere.txt"));
            QVERIFY(target.open(QIODevice::ReadOnly));
            QCOMPARE(target.readAll(), storedFile(10));
        }
    }

    // A class record that cannot be written is told on the results screen
    // or at the next pupil, never during an exercise, and once in a run.
    void classRecordFailureIsToldOncePerRun() {
        // A folder at the class record's path makes every write to that record fail.
        QVERIFY(QDir().mkdir(inFolder("results.csv")));
        Trainer t;
        // Two hits of the catch game, then its window closed: a line that fails.
        t.form->ui().mnuCatch->trigger();
        Form4* game = t.form->form4();
        // Waiting until the game window is exposed lets the clicks below reach it.
        QVERIFY(game && QTest::qWaitForWindowExposed(game));
        for (int hit = 0; hit < 2; ++hit)
            QTest::mouseClick(game->windowHandle(), Qt::LeftButton, {},
                              game->pic()->mapTo(game, game->pic()->rect().center()));
        game->close();
        // Delivers the deferred delete so the closed game window is really gone before form4() is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!t.form->form4());
        // Counts only the messages naming results.csv, leaving any others out.
        const auto failures = [&t] {
            int n = 0;
            for (const ShownMessage& m : t.dialogs.messages)
                n += m.text.contains(inFolder("results.csv")) ? 1 : 0;
            return n;
        };
        // The failed line from the game is not reported while the lesson goes on.
        QCOMPARE(failures(), 0);
        t.form->Res();
        QCOMPARE(failures(), 1);
        const ShownMessage& told = t.dialogs.messages.last();
        QVERIFY2(
            told.text.startsWith(
                QStringLiteral("Результат не сохранён в файле %1: ").arg(inFolder("results.csv"))),
            qPrintable(told.text));
        QVERIFY2(told.text.contains(QStringLiteral("папка")), qPrintable(told.text));
        QCOMPARE(told.title, QStringLiteral("Результаты"));
        t.form->Res();
        // A second Res() in the same run does not repeat the report.
        QCOMPARE(failures(), 1);
        // The next pupil's run is told again, its first time.
        t.dialogs.inputAnswers.enqueue(QStringLiteral("Петя"));
        t.form->ui().mnuBegin->trigger();
        // Starting the next pupil alone does not report; the report comes with that pupil's first
        // Res().
        QCOMPARE(failures(), 1);
        t.form->Res();
        QCOMPARE(failures(), 2);
        // res.txt itself was written each time.
        QCOMPARE(fileBytes().count("\r\n"), 3);
    }

    void resultsWindowLooksAsDesigned() {
        Trainer t;
        t.form->Res();
        FRes* window = resultsWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Результаты"));
        // The expected geometry goes through units::size and units::rect, so the checks hold
        // whatever scale those helpers apply.
        QCOMPARE(window->size(), units::size(7668, 4176));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(window->autoFillBackground());
        QCOMPARE(window->palette().color(QPalette::Window), colour::bgr(0x0080FF80));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!window->parentWidget());
        QVERIFY(!window->isModal());

        struct Column {
            CaptionLabel* header;
            const char* caption;
            int left;
            int width;
            Qt::Alignment cells;
        };
        // Each column gives its header and cell position and width, and the alignment of its
        // cells; the headers themselves are all centred.
        const Column columns[8] = {
            {window->lblFIO, "Имя", 120, 1932, Qt::AlignHCenter},
            {window->lblLeft, "Левая", 2280, 612, Qt::AlignHCenter},
            {window->lblRight, "Правая", 3000, 612, Qt::AlignHCenter},
            {window->lblDouble, "Двойной", 3720, 612, Qt::AlignLeft},
            {window->lblMove, "Движ", 4440, 612, Qt::AlignLeft},
            {window->lblGame1, "Игра 1", 5160, 612, Qt::AlignLeft},
            {window->lblGame2, "Игра 2", 5880, 612, Qt::AlignLeft},
            {window->lblTotal, "Итог", 6840, 612, Qt::AlignLeft},
        };
        const auto cellArrays = window->columns();
        for (int c = 0; c < 8; ++c) {
            const Column& col = columns[c];
            QVERIFY(col.header);
            QCOMPARE(col.header->caption(), QString::fromUtf8(col.caption));
            QCOMPARE(col.header->geometry(), units::rect(col.left, 120, col.width, 252));
            QCOMPARE(col.header->palette().color(QPalette::Window), colour::bgr(0x00004080));
            QCOMPARE(col.header->palette().color(QPalette::WindowText), QColor(Qt::white));
            QVERIFY(col.header->autoFillBackground());
            QCOMPARE(col.header->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QCOMPARE(col.header->font().family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(col.header->font().pointSizeF(), 6.6);
            QVERIFY(col.header->font().bold());
            QVERIFY(col.header->isVisible());
            for (int i = 0; i < 10; ++i) {
                CaptionLabel* cell = (*cellArrays[c])[static_cast<std::size_t>(i)];
                // Cell rows start at 480 and step by 360, each 252 high, so row 9 starts at 480 +
                // 360 * 9 = 3720.
                QCOMPARE(cell->geometry(), units::rect(col.left, 480 + 360 * i, col.width, 252));
                QCOMPARE(cell->palette().color(QPalette::Window), colour::bgr(0x0000FFFF));
                QVERIFY(cell->autoFillBackground());
                QCOMPARE(cell->alignment() & Qt::AlignHorizontal_Mask, col.cells);
                // Cells are named Label1(0) to Label8(9): the column from 1, the row from 0.
                QCOMPARE(cell->objectName(), QStringLiteral("Label%1(%2)").arg(c + 1).arg(i));
                QVERIFY(cell->isVisible());
            }
        }
        // Label1 holds exactly the ten cells the loop checked.
        QCOMPARE(window->Label1.size(), std::size_t(10));
    }

    void resultsWindowExistsOnceAndGoesWhenClosed() {
        Trainer t;
        QVERIFY(resultsWindows().isEmpty());
        t.form->Res();
        QPointer<FRes> first = resultsWindow();
        QVERIFY(first);
        t.form->Res();
        t.form->Res();
        QCOMPARE(resultsWindows().size(), 1);
        QCOMPARE(resultsWindow(), first.data());
        closeResults();
        // The QPointer turns null once the closed window has been deleted.
        QVERIFY(first.isNull());
        QVERIFY(resultsWindows().isEmpty());
        // The main window carries on and opens a fresh one.
        t.form->Res();
        QVERIFY(resultsWindow());
        // A fresh window keeps no rows of the closed one: the pupil takes row 0 and row 1 stays
        // empty.
        QCOMPARE(row(resultsWindow(), 1), kEmptyRow);
    }

    void resultsWindowGoesWithTheMainWindow() {
        QPointer<FRes> window;
        {
            Trainer t;
            t.form->Res();
            window = resultsWindow();
            QVERIFY(window);
        }
        // Leaving the block destroys the trainer and its form, and the results window goes with
        // them.
        QVERIFY(window.isNull());
    }

    void longTextIsCutShortWithTheWholeTextInTheTooltip() {
        const QString longName = QStringLiteral("Александра-Елизавета Константиновна "
                                                "Преображенская-Воскресенская");
        Trainer t(longName);
        t.form->Res();
        FRes* window = resultsWindow();
        auto* cell = qobject_cast<ResultCell*>(window->Label1[0]);
        QVERIFY(cell);
        QCOMPARE(cell->caption(), longName);
        const QString shown = cell->shownText();
        // The cell keeps the whole name as its caption but shows a shortened text ending in an
        // ellipsis.
        QVERIFY2(shown.endsWith(u'…'), qPrintable(shown));
        // The shortened text fits the cell's content width in the cell's own font.
        QVERIFY(cell->fontMetrics().horizontalAdvance(shown) <= cell->contentsRect().width());

        // A short text stands as it is, with no tooltip.
        auto* score = qobject_cast<ResultCell*>(window->Label2[0]);
        QCOMPARE(score->shownText(), QStringLiteral("10"));
        // A tooltip request on a cell whose text fits must leave no tooltip text.
        QHelpEvent scoreHelp(QEvent::ToolTip, QPoint(5, 5), score->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(score, &scoreHelp);
        QVERIFY(QToolTip::text().isEmpty());

        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), cell->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(cell, &help);
        QCOMPARE(QToolTip::text(), longName);
        // Hides the tooltip so it does not linger into later tests.
        QToolTip::hideText();
    }
};

MOUSE_TEST_MAIN(TestResults)
#include "tst_results.moc"
