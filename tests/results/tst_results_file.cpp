// res.txt as a file: writing a pupil's line and reading it back, the records
// the trainer shows, and appending safely next to other programs and faults.
// results.csv is appended through the same path, so the faults are tried on
// both files.

#include "ClassRecord.h"
#include "FileBytes.h"
#include "ResultsStore.h"
#include "Unprivileged.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace results;

namespace {

QByteArray cp1251(const QString& text) {
    return QStringEncoder("windows-1251").encode(text);
}

// Builds one well-formed record line per number from `from` to `to`: the name P<i> in quotes, the
// six scores 1 to 6, the number itself as the total, and CR LF. For example, records(2, 3) gives
// the P2 line and then the P3 line. If from is greater than to, the array is empty.
QByteArray records(int from, int to) {
    QByteArray out;
    for (int i = from; i <= to; ++i)
        out += "\"P" + QByteArray::number(i) + "\",1,2,3,4,5,6," + QByteArray::number(i) + "\r\n";
    return out;
}

// The names of the records a reading keeps, oldest first.
QStringList namesOf(const StoredTail& tail) {
    QStringList names;
    for (const Record& r : tail.records)
        names << r.name();
    return names;
}
// Gives the names records(from, to) would produce, in the same order, so they can be compared with
// namesOf. For example, names(12, 20) gives the nine names P12 to P20.
QStringList names(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("P%1").arg(i);
    return out;
}

// The bytes appendLine is given for res.txt. The total 4.375 is the totalMark of the first four
// scores 10, 10, 10 and 5, which the "example" row below checks.
const QByteArray kLine = "\"Ann\",10,10,10,5,10,6,4.375\r\n";

// The two files every program appends to, and what one append adds to an
// empty one: res.txt has no header line, results.csv has one.
const QString kResTxt = QStringLiteral("res.txt");
const QString kResultsCsv = QString::fromLatin1(kClassRecordFileName);
const QStringList kBothFiles = {kResTxt, kResultsCsv};

// Every field is fixed, including the UTC time, so classRecordLine(classLine()) gives the same
// bytes on each call and tests can work out ahead of time what an append leaves in results.csv.
ClassLine classLine() {
    ClassLine line;
    line.time = QDateTime(QDate(2026, 12, 13), QTime(10, 41, 7), QTimeZone::utc());
    line.computer = QStringLiteral("pc-01");
    line.account = QStringLiteral("pupil");
    line.program = QStringLiteral("mouse");
    line.version = QStringLiteral("1.0");
    line.run = QStringLiteral("0123456789abcdef");
    line.pupil = QStringLiteral("Ann");
    line.activity = QStringLiteral("left");
    line.score = 10;
    line.mark = QStringLiteral("4.375");
    return line;
}

// Sends results.csv to appendClassLine with classLine() and any other name to appendLine with
// kLine. It passes lockWait on, so a test can shorten the wait for another program's lock from
// kLockWait to 30 or 50 ms.
AppendOutcome appendTo(const QString& file, const QString& path,
                       std::chrono::milliseconds lockWait = kLockWait) {
    return file == kResultsCsv ? appendClassLine(path, classLine(), lockWait)
                               : appendLine(path, kLine, lockWait);
}
// What the append above adds to `file` when it is empty.
QByteArray firstAppend(const QString& file) {
    return file == kResultsCsv ? classRecordHeader() + classRecordLine(classLine()) : kLine;
}
// What it adds to a file that has lines already.
QByteArray laterAppend(const QString& file) {
    return file == kResultsCsv ? classRecordLine(classLine()) : kLine;
}

// `file` in `dir` as something else than a plain file one can write to.
// "link" points at target.txt, a good results file; "readonlyfile" holds
// records(1, 9); "readonly" is the folder that cannot take a new file.
void makeSpecial(const QTemporaryDir& dir, const QString& kind,
                 const QString& file = QStringLiteral("res.txt")) {
    const QString path = dir.filePath(file);
    // Any kind not listed here, such as "missing", creates nothing, so the path does not exist.
    if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"fifo") {
        // The pipe gets neither a reader nor a writer. A blocking open of it would hang, so the
        // tests that use it also check that reading and appending return.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"link") {
        // target.txt is written first so the link points at an existing regular file. The tests
        // then check that target.txt is unchanged.
        writeAll(dir.filePath(QStringLiteral("target.txt")), records(1, 9));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("target.txt")), path));
    } else if (kind == u"readonlyfile") {
        writeAll(path, records(1, 9));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    } else if (kind == u"readonly") {
        // The owner can list and enter the folder but cannot create entries in it.
        // appendRefusesWhatIsNotAPlainFile gives the write bit back after its append.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    }
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data adds the rows, and the slot of
// the same name without the suffix runs once for each row, fetching the columns with QFETCH.
class TestResultsFile : public QObject {
    Q_OBJECT
private slots:
    // cp1251, recordLine and the read-back checks all rely on Qt having a windows-1251 codec both
    // for encoding and for decoding.
    void codePageIsAvailable() {
        QVERIFY(QStringEncoder("windows-1251").isValid());
        QVERIFY(QStringDecoder("windows-1251").isValid());
    }

    // The rows show the total as the sum of the four exercise scores divided by eight: 10+10+10+5
    // = 35 gives 35/8 = 4.375, 40/8 = 5 and 4/8 = 0.5.
    void totalIsTheFourExercisesOverEight_data() {
        QTest::addColumn<QList<int>>("scores");
        QTest::addColumn<double>("total");
        QTest::newRow("example") << QList<int>{10, 10, 10, 5} << 4.375;
        QTest::newRow("all ten") << QList<int>{10, 10, 10, 10} << 5.0;
        QTest::newRow("nothing done") << QList<int>{0, 0, 0, 0} << 0.0;
        QTest::newRow("a half") << QList<int>{1, 1, 1, 1} << 0.5;
    }
    void totalIsTheFourExercisesOverEight() {
        QFETCH(QList<int>, scores);
        QFETCH(double, total);
        QCOMPARE(
            totalMark(static_cast<std::int16_t>(scores[0]), static_cast<std::int16_t>(scores[1]),
                      static_cast<std::int16_t>(scores[2]), static_cast<std::int16_t>(scores[3])),
            total);
    }

    // formatTotal writes the shortest text: no trailing zeros and no point for whole numbers, a
    // zero kept before the point, and the minus sign kept. For example, 5.0 gives "5" and 0.125
    // gives "0.125".
    void totalIsWrittenWithAsFewDigitsAsItNeeds_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("whole") << 5.0 << QByteArray("5");
        QTest::newRow("zero") << 0.0 << QByteArray("0");
        QTest::newRow("half") << 4.5 << QByteArray("4.5");
        QTest::newRow("eighths") << 4.375 << QByteArray("4.375");
        QTest::newRow("quarter") << 1.25 << QByteArray("1.25");
        QTest::newRow("leading zero") << 0.5 << QByteArray("0.5");
        QTest::newRow("eighth") << 0.125 << QByteArray("0.125");
        QTest::newRow("negative") << -1.25 << QByteArray("-1.25");
    }
    void totalIsWrittenWithAsFewDigitsAsItNeeds() {
        QFETCH(double, total);
        QFETCH(QByteArray, text);
        QCOMPARE(formatTotal(total), text);
    }

    // A record line is the name in double quotes, encoded as windows-1251, then the six scores and
    // the formatted total, separated by commas and ended by CR LF. The rows cover names that the
    // encoding or the quoting has to change.
    void recordLine_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("scores"); // L, R, Dbl, M, G1, G2
        QTest::addColumn<double>("total");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("example") << QStringLiteral("Ученик") << QList<int>{10, 10, 10, 5, 10, 6}
                                 << 4.375
                                 << QByteArray(
                                        "\"\xD3\xF7\xE5\xED\xE8\xEA\",10,10,10,5,10,6,4.375\r\n");
        QTest::newRow("empty name") << QString() << QList<int>{0, 0, 0, 0, 0, 0} << 0.0
                                    << QByteArray("\"\",0,0,0,0,0,0,0\r\n");
        QTest::newRow("comma in name is safe between quotes")
            << QStringLiteral("Doe, John") << QList<int>{1, 2, 3, 4, 0, 0} << 1.25
            << QByteArray("\"Doe, John\",1,2,3,4,0,0,1.25\r\n");
        // Straight double quotes inside the name alternate between the opening and the closing
        // typographic quote, so a pair becomes « and ». A comma is left as it is because the
        // quotes around the name hold it.
        QTest::newRow("double quotes become typographic ones")
            << QStringLiteral("Иван \"Ваня\"") << QList<int>{10, 10, 10, 10, 0, 0} << 5.0
            << "\"" + cp1251(QStringLiteral("Иван «Ваня»")) + "\",10,10,10,10,0,0,5\r\n";
        // A quote with no partner takes whichever form comes next in the alternation. Here the
        // third quote follows the closing one, so it also closes.
        QTest::newRow("quote at the start and alone")
            << QStringLiteral("\"Ася\" 2\"") << QList<int>{0, 0, 0, 0, 0, 0} << 0.0
            << "\"" + cp1251(QStringLiteral("«Ася» 2»")) + "\",0,0,0,0,0,0,0\r\n";
        QTest::newRow("Ё and № are in the code page")
            << QStringLiteral("Ёжик №1") << QList<int>{0, 0, 0, 0, 0, 0} << 0.0
            << QByteArray("\"\xA8\xE6\xE8\xEA \xB9\x31\",0,0,0,0,0,0,0\r\n");
        // E followed by the combining diaeresis U+0308 is expected to give the same single byte as
        // the precomposed letter in the row above. The name is therefore composed before it is
        // encoded.
        QTest::newRow("Ё typed as Е and two dots")
            << QStringLiteral("Е\u0308") << QList<int>{0, 0, 0, 0, 0, 0} << 0.0
            << QByteArray("\"\xA8\",0,0,0,0,0,0,0\r\n");
        // Each character the code page lacks gives one '?'. This holds even for the emoji, which
        // takes two UTF-16 units.
        QTest::newRow("characters the code page lacks become ?")
            << QStringLiteral("Jürgen 😀 漢") << QList<int>{0, 0, 0, 0, 0, 0} << 0.0
            << QByteArray("\"J?rgen ? ?\",0,0,0,0,0,0,0\r\n");
        // CR, LF and tab each become one blank, so "A\r\nB" has two blanks between A and B.
        QTest::newRow("line breaks become blanks")
            << QStringLiteral("A\r\nB\tC") << QList<int>{0, 0, 0, 0, 0, 0} << 0.0
            << QByteArray("\"A  B C\",0,0,0,0,0,0,0\r\n");
        // -32768 and 32767 are the ends of std::int16_t. A negative total is written with its
        // sign.
        QTest::newRow("negative numbers keep their sign")
            << QStringLiteral("x") << QList<int>{-1, 0, 0, 0, -32768, 32767} << -0.125
            << QByteArray("\"x\",-1,0,0,0,-32768,32767,-0.125\r\n");
    }
    void recordLine() {
        QFETCH(QString, name);
        QFETCH(QList<int>, scores);
        QFETCH(double, total);
        QFETCH(QByteArray, line);
        // The fields go in this order: the name, the six scores in the column order noted above,
        // and then the total.
        PupilRecord pupil{name,
                          static_cast<std::int16_t>(scores[0]),
                          static_cast<std::int16_t>(scores[1]),
                          static_cast<std::int16_t>(scores[2]),
                          static_cast<std::int16_t>(scores[3]),
                          static_cast<std::int16_t>(scores[4]),
                          static_cast<std::int16_t>(scores[5]),
                          total};
        QCOMPARE(results::recordLine(pupil), line);

        // What is written reads back as the same record.
        struct One final : LineSink {
            // Collects every record the reader hands over, in the order the lines come.
            QList<Record> got;
            void record(std::int64_t, Record&& r) override { got << r; }
            // Any line the reader rejects fails the row, because every line recordLine writes must
            // read back.
            void bad(std::int64_t, LineFault, std::string_view) override { QFAIL("unreadable"); }
        } sink;
        LineReader reader(sink);
        // The whole line goes in as one block of raw bytes, and finish ends the input.
        reader.feed(line.constData(), static_cast<std::size_t>(line.size()));
        reader.finish(true);
        QCOMPARE(sink.got.size(), 1);
        const Record& r = sink.got.first();
        // The expected name is the bytes between the opening quote and the next quote, decoded
        // from windows-1251. The comparison is with what the encoding kept, such as '?' for lost
        // characters, not with the name that was written.
        QCOMPARE(r.name(),
                 QStringDecoder("windows-1251").decode(line.mid(1, line.indexOf('"', 1) - 1)));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(r.scores[static_cast<std::size_t>(i)], scores[i]);
        // markMilli holds the total in thousandths: 4.375 gives 4375 and -0.125 gives -125. The
        // totals in these rows are exact eighths, so multiplying by 1000 gives whole numbers
        // before the cast.
        QCOMPARE(r.markMilli, static_cast<std::int64_t>(total * 1000));
        // total() is expected to be the mark rounded to the nearest whole number by nearbyint,
        // which uses the default rounding mode: 4.375 gives 4 and 5.0 gives 5.
        QCOMPARE(r.total(), static_cast<std::int16_t>(std::nearbyint(total)));
    }

    // "readable" means parseNumber returned a value that fits std::int16_t after rounding half to
    // even. "number" says whether parseScaled sees a number at all. So "32768" and "1e400" are
    // numbers but not readable, while "abc" is neither. For example, 32767.5 rounds to 32768,
    // which is out of range, but -32768.5 rounds to the even -32768, which fits.
    void numbersReadBack_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("number");
        QTest::newRow("whole") << QByteArray("10") << true << 10 << true;
        QTest::newRow("eighths round down") << QByteArray("4.375") << true << 4 << true;
        QTest::newRow("half to even, down") << QByteArray("4.5") << true << 4 << true;
        QTest::newRow("half to even, up") << QByteArray("3.5") << true << 4 << true;
        QTest::newRow("2.5 gives 2") << QByteArray("2.5") << true << 2 << true;
        QTest::newRow("negative half") << QByteArray("-2.5") << true << -2 << true;
        QTest::newRow("above a half") << QByteArray("4.625") << true << 5 << true;
        QTest::newRow("no leading zero") << QByteArray(".5") << true << 0 << true;
        QTest::newRow("leading zero") << QByteArray("0.5") << true << 0 << true;
        QTest::newRow("1.5") << QByteArray("1.5") << true << 2 << true;
        QTest::newRow("blanks around") << QByteArray(" 7\t") << true << 7 << true;
        QTest::newRow("plus sign") << QByteArray("+5") << true << 5 << true;
        QTest::newRow("many leading zeros")
            << QByteArray("0000000000000123") << true << 123 << true;
        QTest::newRow("exponent") << QByteArray("1e3") << true << 1000 << true;
        QTest::newRow("tiny exponent") << QByteArray("1e-400") << true << 0 << true;
        QTest::newRow("top of range") << QByteArray("32767") << true << 32767 << true;
        QTest::newRow("bottom of range") << QByteArray("-32768") << true << -32768 << true;
        QTest::newRow("bottom, half to even") << QByteArray("-32768.5") << true << -32768 << true;
        QTest::newRow("above range") << QByteArray("32768") << false << 0 << true;
        QTest::newRow("below range") << QByteArray("-32769") << false << 0 << true;
        QTest::newRow("rounds out of range") << QByteArray("32767.5") << false << 0 << true;
        QTest::newRow("long number")
            << QByteArray("123456789012345678901234567890") << false << 0 << true;
        QTest::newRow("huge exponent") << QByteArray("1e400") << false << 0 << true;
        QTest::newRow("empty") << QByteArray("") << true << 0 << false;
        QTest::newRow("letters") << QByteArray("abc") << true << 0 << false;
        QTest::newRow("number then letters") << QByteArray("5x") << true << 0 << false;
        QTest::newRow("decimal comma") << QByteArray("4,5") << true << 0 << false;
        QTest::newRow("two points") << QByteArray("1.2.3") << true << 0 << false;
        QTest::newRow("sign alone") << QByteArray("-") << true << 0 << false;
        QTest::newRow("point alone") << QByteArray(".") << true << 0 << false;
        QTest::newRow("infinity") << QByteArray("inf") << true << 0 << false;
        QTest::newRow("not a number") << QByteArray("nan") << true << 0 << false;
        QTest::newRow("exponent without digits") << QByteArray("1e") << true << 0 << false;
    }
    void numbersReadBack() {
        QFETCH(QByteArray, text);
        QFETCH(bool, readable);
        QFETCH(int, value);
        QFETCH(bool, number);
        const auto read = parseNumber(text.constData(), static_cast<std::size_t>(text.size()));
        QCOMPARE(read.has_value(), readable);
        if (readable)
            QCOMPARE(int(*read), value);
        // Only the kind is checked here, with scale 0. Out-of-range numbers still count as
        // numbers, while trailing letters, a decimal comma, "inf" and "nan" do not.
        QCOMPARE(parseScaled(text.constData(), static_cast<std::size_t>(text.size()), 0).kind !=
                     ScaledNumber::Kind::NotANumber,
                 number);
    }

    // count is the number of readable records in the whole file. The records kept are the newest
    // ones, at most nine, oldest first. For example, 20 records give P12 to P20. Unreadable,
    // cut-short and blank lines are neither counted nor kept, so the three bad lines in the
    // damaged row leave ten records and keep P2 to P10.
    void theRecordsTheTrainerShows_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QStringList>("last");

        QTest::newRow("empty") << QByteArray() << qint64(0) << QStringList();
        QTest::newRow("8 records") << records(1, 8) << qint64(8) << names(1, 8);
        QTest::newRow("9 records") << records(1, 9) << qint64(9) << names(1, 9);
        QTest::newRow("20 records") << records(1, 20) << qint64(20) << names(12, 20);
        QTest::newRow("a damaged line hides nothing else")
            << records(1, 5) + "\"x\",1,2\r\n\"y,1,1,1,1,1,1,1\r\nz,1,1,1,1,1,1,99999\r\n" +
                   records(6, 10)
            << qint64(10) << names(2, 10);
        QTest::newRow("the last line cut short")
            << records(1, 9) + "\"P10\",1,2,3" << qint64(9) << names(1, 9);
        QTest::newRow("blank lines anywhere")
            << "\r\n" + records(1, 4) + "\r\n \t\r\n\n" + records(5, 9) + "\r\n"
            << qint64(9) << names(1, 9);
        QTest::newRow("nine readable among unreadable ones")
            << "junk\r\n" + records(1, 3) + "junk\r\n" + records(4, 9) + "junk" << qint64(9)
            << names(1, 9);
    }
    void theRecordsTheTrainerShows() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, count);
        QFETCH(QStringList, last);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("res.txt"));
        writeAll(path, bytes);
        const StoredTail tail = readStoredTail(path);
        // Every row is a regular file that exists, even the empty one, so the reading must
        // succeed.
        QVERIFY(tail.readable);
        QCOMPARE(tail.count, count);
        QCOMPARE(namesOf(tail), last);
        // The rows expect the stored rows to be shown only from nine counted records up: 8 gives
        // false and 9 gives true.
        QCOMPARE(tail.showsStoredRows(), count >= 9);
    }

    // Each kind must give an unreadable result whose error contains the row's reason, and no
    // records. A symbolic link is refused even when it points at a good file.
    void whatCannotBeRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("файла нет");
        QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("папка");
        QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("канал");
        QTest::newRow("link to a good file")
            << QStringLiteral("link") << QStringLiteral("символической ссылкой");
    }
    void whatCannotBeRead() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("res.txt"));
        makeSpecial(dir, kind);
        // A FIFO must not block: there is no writer.
        const StoredTail tail = readStoredTail(path);
        QVERIFY(!tail.readable);
        QVERIFY2(tail.error.contains(reason), qPrintable(tail.error));
        QVERIFY(tail.records.empty());
    }

    // appendLine ends an unfinished last line before adding the record and leaves LF and CR LF
    // endings as they are. A lone CR gets its LF, and a last line with no ending, even one cut
    // inside an open quote, gets CR LF. A file that does not exist gets only kLine.
    void appendedRecordStandsOnALineOfItsOwn_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file yet") << QByteArray() << kLine;
        QTest::newRow("ends with CR LF") << records(1, 1) << records(1, 1) + kLine;
        QTest::newRow("ends with LF")
            << QByteArray("a,1,1,1,1,1,1,1\n") << "a,1,1,1,1,1,1,1\n" + kLine;
        QTest::newRow("ends with CR")
            << QByteArray("a,1,1,1,1,1,1,1\r") << "a,1,1,1,1,1,1,1\r\n" + kLine;
        QTest::newRow("last line without its end")
            << QByteArray("a,1,1,1,1,1,1,1") << "a,1,1,1,1,1,1,1\r\n" + kLine;
        QTest::newRow("cut inside a name") << QByteArray("\"Bo") << "\"Bo\r\n" + kLine;
    }
    void appendedRecordStandsOnALineOfItsOwn() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("res.txt"));
        // For the first row no file is written, so appendLine has to create it.
        if (!before.isEmpty())
            writeAll(path, before);
        const AppendOutcome outcome = appendLine(path, kLine);
        QVERIFY2(outcome.saved, qPrintable(outcome.error));
        QCOMPARE(readAll(path), after);
        // And it reads back as the newest record.
        const StoredTail tail = readStoredTail(path);
        QVERIFY(!tail.records.empty());
        QCOMPARE(tail.records.back().name(), QStringLiteral("Ann"));
        QCOMPARE(tail.records.back().markMilli, 4375);
    }

    // Each of the five refused kinds is tried for both files, which makes ten rows. Both read-only
    // kinds expect the same reason.
    void appendRefusesWhatIsNotAPlainFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        for (const QString& file : kBothFiles) {
            const QByteArray f = file.toLatin1();
            QTest::addRow("%s is a folder", f.constData())
                << file << QStringLiteral("folder") << QStringLiteral("папка");
            QTest::addRow("%s is a FIFO", f.constData())
                << file << QStringLiteral("fifo") << QStringLiteral("канал");
            QTest::addRow("%s is a link to a good file", f.constData())
                << file << QStringLiteral("link") << QStringLiteral("символической ссылкой");
            QTest::addRow("%s in a read-only folder", f.constData())
                << file << QStringLiteral("readonly") << QStringLiteral("нет прав на запись");
            QTest::addRow("%s is read-only", f.constData())
                << file << QStringLiteral("readonlyfile") << QStringLiteral("нет прав на запись");
        }
    }
    void appendRefusesWhatIsNotAPlainFile() {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        makeSpecial(dir, kind, file);
        // For the link kind, this is the good file the link points at. Comparing it afterwards
        // shows that nothing was written through the link.
        const QByteArray target = readAll(dir.filePath(QStringLiteral("target.txt")));
        // Permission bits do not stop root: then the append runs in a child
        // that has given root up, with the folder handed to it.
        const bool inChild = kind.startsWith(u"readonly") && unprivileged::needed();
        AppendOutcome outcome;
        if (inChild) {
            QVERIFY(unprivileged::giveAway(dir.path()));
            // The lambda reports the outcome as one byte, '1' or '0' for saved, followed by the
            // error in UTF-8. The parent splits it again below, and an empty or missing reply
            // fails.
            const std::optional<QByteArray> reported = unprivileged::run([&] {
                const AppendOutcome o = appendTo(file, path);
                return QByteArray(o.saved ? "1" : "0") + o.error.toUtf8();
            });
            QVERIFY(reported && !reported->isEmpty());
            outcome = {reported->startsWith('1'), QString::fromUtf8(reported->mid(1))};
        } else {
            // A FIFO must not block either: nobody reads it.
            outcome = appendTo(file, path);
        }
        // The write bit is given back before any check, because a failing QVERIFY returns from the
        // slot and would otherwise leave the folder unwritable.
        if (kind == u"readonly")
            QVERIFY(QFile::setPermissions(dir.path(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(!outcome.saved);
        QVERIFY2(outcome.error.contains(reason), qPrintable(outcome.error));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("target.txt"))), target);
        if (kind == u"link")
            QVERIFY2(outcome.error.contains(QStringLiteral("папку")), qPrintable(outcome.error));
        // The refused append must not have created the file in the read-only folder.
        if (kind == u"readonly")
            QVERIFY(!QFile::exists(path));
        // The read-only file keeps exactly the bytes makeSpecial wrote.
        if (kind == u"readonlyfile")
            QCOMPARE(readAll(path), records(1, 9));
    }

    // The file may grow by 10 bytes only, so the write stops inside the record
    // (inside results.csv's header when the file was empty).
    void aRecordCutShortIsTakenOffAgain_data() {
        // For res.txt, "before" is three records. For results.csv, it is what one append and then
        // another leave. The last two rows start results.csv empty, so the write is cut inside the
        // header.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("othersHoldTheLock");
        for (const QString& file : kBothFiles) {
            const QByteArray f = file.toLatin1();
            const QByteArray lines =
                file == kResultsCsv ? firstAppend(file) + laterAppend(file) : records(1, 3);
            QTest::addRow("%s with the lock", f.constData()) << file << lines << false;
            QTest::addRow("%s without the lock the cut record stays", f.constData())
                << file << lines << true;
        }
        QTest::newRow("results.csv empty, with the lock: no header is left")
            << kResultsCsv << QByteArray() << false;
        QTest::newRow("results.csv empty, without the lock the cut header stays")
            << kResultsCsv << QByteArray() << true;
    }
    // A child process appends under a file size limit. It reports the error text through a pipe
    // and exits with 0 only if the append was refused and the whole text was sent. The parent then
    // checks what is left in the file. That depends on whether a holder had taken the lock first.
    void aRecordCutShortIsTakenOffAgain() {
        QFETCH(QString, file);
        QFETCH(QByteArray, before);
        QFETCH(bool, othersHoldTheLock);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        writeAll(path, before);
        // The file is opened here so that flock can take the lock on it before the fork when
        // othersHoldTheLock is set. The descriptor is closed only after the child has ended.
        const int holder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(holder >= 0);
        if (othersHoldTheLock)
            QCOMPARE(::flock(holder, LOCK_EX), 0);

        int pipeFds[2];
        QCOMPARE(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the
            // signal ignored, the write fails with an error instead, and the appender can report
            // it.
            std::signal(SIGXFSZ, SIG_IGN);
            // The soft and hard limits are both the old size plus 10. For res.txt, three records
            // of 20 bytes each give a limit of 70, so only the first 10 of kLine's 29 bytes can be
            // written.
            const rlimit limit{rlim_t(before.size() + 10), rlim_t(before.size() + 10)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // The 50 ms lock wait keeps the rows where the lock is held short.
            const AppendOutcome outcome = appendTo(file, path, std::chrono::milliseconds(50));
            const QByteArray error = outcome.error.toUtf8();
            const ssize_t written =
                ::write(pipeFds[1], error.constData(), std::size_t(error.size()));
            ::_exit(outcome.saved || written != error.size() ? 1 : 0);
        }
        ::close(pipeFds[1]);
        // One read of up to 4096 bytes picks up the child's error text. A failed read counts as an
        // empty text.
        QByteArray error(4096, '\0');
        const ssize_t n = ::read(pipeFds[0], error.data(), std::size_t(error.size()));
        ::close(pipeFds[0]);
        error.truncate(qsizetype(std::max<ssize_t>(n, 0)));
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        ::close(holder);
        // Exit status 0 means the child saw a refusal and sent its whole error text.
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // The cause named is the size limit, not an unknown error.
        QVERIFY2(QString::fromUtf8(error).contains(QStringLiteral("предельного размера")),
                 error.constData());
        // This is what a complete append would have added. With the lock held by others, the file
        // keeps the first 10 bytes of it. With the lock, the file must be back to exactly its old
        // bytes, so the next append adds everything, including the header for an empty
        // results.csv.
        const QByteArray added = before.isEmpty() ? firstAppend(file) : laterAppend(file);
        if (othersHoldTheLock) {
            QCOMPARE(readAll(path), before + added.left(10));
        } else {
            QCOMPARE(readAll(path), before);
            // Nothing of the cut record is left to hide the next one or its header.
            const AppendOutcome next = appendTo(file, path);
            QVERIFY2(next.saved, qPrintable(next.error));
            QCOMPARE(readAll(path), before + added);
        }
    }

    // In the results.csv row, the file exists but is empty, so the append must still write the
    // header.
    void anotherProgramsLockDelaysButDoesNotStopTheRecord_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("res.txt") << kResTxt << records(1, 1);
        // The other program made the file and holds it, empty, under its lock.
        QTest::newRow("results.csv still empty") << kResultsCsv << QByteArray();
    }
    void anotherProgramsLockDelaysButDoesNotStopTheRecord() {
        QFETCH(QString, file);
        QFETCH(QByteArray, before);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        writeAll(path, before);
        const int holder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_EX), 0);
        // The holder keeps the lock for the whole 30 ms wait. saved is still true, so after the
        // wait the record goes in without the lock.
        const AppendOutcome outcome = appendTo(file, path, std::chrono::milliseconds(30));
        ::close(holder);
        QVERIFY(outcome.saved);
        QCOMPARE(readAll(path),
                 before + (before.isEmpty() ? firstAppend(file) : laterAppend(file)));
    }

    // The wait for another program's lock never blocks the caller: each tick
    // tries once, the record goes in as soon as the lock is free, and after
    // the last try it goes in without the lock.
    void appenderWaitsForTheLockWithoutBlocking_data() {
        QTest::addColumn<bool>("released");
        QTest::newRow("the lock is given back") << true;
        QTest::newRow("the lock is kept") << false;
    }
    // Two records are handed over while the lock is held, and ten ticks write nothing. If the
    // holder then lets go, one tick writes both records. If it keeps the lock, the first record
    // goes in without the lock at try number Appender::kTries, and the second after kTries - 1
    // further ticks.
    void appenderWaitsForTheLockWithoutBlocking() {
        QFETCH(bool, released);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("res.txt"));
        writeAll(path, records(1, 1));
        const int holder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_EX), 0);

        Appender appender;
        QList<AppendOutcome> outcomes;
        appender.append(path, kLine, [&](const AppendOutcome& o) { outcomes << o; });
        appender.append(path, records(9, 9), [&](const AppendOutcome& o) { outcomes << o; });
        QVERIFY(appender.waiting());
        QVERIFY(appender.timer().isActive());
        // The timer that drives tick() runs every 10 ms.
        QCOMPARE(appender.timer().interval(), 10);
        for (int i = 0; i < 10; ++i)
            appender.tick();
        QVERIFY(outcomes.isEmpty());
        QCOMPARE(readAll(path), records(1, 1));

        if (released) {
            ::close(holder);
            appender.tick();
        } else {
            // The first record had two tries when the two were handed over, and ten since.
            int ticks = 12;
            while (outcomes.isEmpty() && ticks < 1000) {
                appender.tick();
                ++ticks;
            }
            QCOMPARE(ticks, Appender::kTries);
            // The second has its own tries.
            for (int i = 1; i < Appender::kTries; ++i)
                appender.tick();
            QCOMPARE(outcomes.size(), 2);
            ::close(holder);
        }
        QCOMPARE(outcomes.size(), 2);
        QVERIFY(outcomes[0].saved && outcomes[1].saved);
        QVERIFY(!appender.waiting());
        QVERIFY(!appender.timer().isActive());
        // Both records land after the existing line, in the order they were handed over.
        QCOMPARE(readAll(path), records(1, 1) + kLine + records(9, 9));
    }

    // What is still waiting when the program ends is written, not lost.
    void appenderWritesWhatWaitsWhenItGoes() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("res.txt"));
        // O_CREAT makes an empty file, so the only bytes in it afterwards are the ones the
        // appender writes.
        const int holder =
            ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_EX), 0);
        bool told = false;
        {
            // The appender is destroyed at the end of this block while the lock is still held and
            // the record is still waiting.
            Appender appender;
            appender.append(path, kLine, [&](const AppendOutcome&) { told = true; });
            QVERIFY(appender.waiting());
        }
        ::close(holder);
        // The callback is not called when the appender is destroyed, yet the record is in the
        // file.
        QVERIFY(!told);
        QCOMPARE(readAll(path), kLine);
    }

    // A file that cannot be appended to is told at once.
    void appenderTellsARefusalAtOnce() {
        QTemporaryDir dir;
        // A folder named res.txt makes the append refuse.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("res.txt")));
        Appender appender;
        QList<AppendOutcome> outcomes;
        appender.append(dir.filePath(QStringLiteral("res.txt")), kLine,
                        [&](const AppendOutcome& o) { outcomes << o; });
        // The refusal comes during the append call itself, with no tick needed, and nothing is
        // left waiting.
        QCOMPARE(outcomes.size(), 1);
        QVERIFY(!outcomes[0].saved);
        QVERIFY2(outcomes[0].error.contains(QStringLiteral("папка")),
                 qPrintable(outcomes[0].error));
        QVERIFY(!appender.waiting());
    }
};

// QTEST_GUILESS_MAIN supplies main, which runs all the slots of TestResultsFile with a
// QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestResultsFile)
#include "tst_results_file.moc"
