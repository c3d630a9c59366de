// Reading res.txt line by line: what each line gives, that one bad line
// hides nothing else, and that the pieces the bytes come in change nothing.

#include "ResultsReader.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using namespace results;

namespace {

// Writes what the reader reports, one entry per line:
//   "3:name|l|r|d|m|g1|g2|milli" for a record, "5!FieldCount" for a bad line.
class Log final : public LineSink {
public:
    QStringList entries;
    QList<QByteArray> excerpts;

    // Converts the name as Latin-1, so each byte becomes one character and NUL or byte-order-mark
    // bytes stay visible in the entry; the six scores and then the mark in thousandths follow,
    // joined by '|'.
    void record(std::int64_t lineNo, Record&& r) override {
        QStringList parts{QString::fromLatin1(r.nameBytes.data(), qsizetype(r.nameBytes.size()))};
        for (const auto s : r.scores)
            parts << QString::number(s);
        parts << QString::number(r.markMilli);
        entries << QStringLiteral("%1:%2").arg(lineNo).arg(parts.join(u'|'));
    }
    void bad(std::int64_t lineNo, LineFault f, std::string_view excerpt) override {
        // Indexed by the fault's integer value, so this order has to follow the order of the
        // LineFault enumerators.
        static const char* const names[] = {"FieldCount", "UnclosedQuote", "FieldTooLong",
                                            "NumberOutOfRange"};
        entries << QStringLiteral("%1!%2").arg(lineNo).arg(
            QString::fromLatin1(names[static_cast<int>(f)]));
        // Only bad lines add an excerpt, so excerpts[i] lines up with the i-th fault, not with
        // entries[i].
        excerpts << QByteArray(excerpt.data(), qsizetype(excerpt.size()));
    }
};

// Defaulted equality lets a whole read be compared with a read in pieces in one QCOMPARE, covering
// the entries, the bytes consumed and the line count together.
struct Outcome {
    QStringList entries;
    qint64 consumed = 0;
    qint64 lines = 0;
    bool operator==(const Outcome&) const = default;
};

// QCOMPARE uses this overload for Outcome, so a mismatch prints both sides in full.
char* toString(const Outcome& o) {
    return QTest::toString(QStringLiteral("consumed=%1 lines=%2 [%3]")
                               .arg(o.consumed)
                               .arg(o.lines)
                               .arg(o.entries.join(QStringLiteral("; "))));
}

// Cuts are ascending offsets into bytes; each feed covers the gap from the previous cut, and a
// last feed takes the rest. Cuts {3,5} on 8 bytes give the pieces [0,3), [3,5) and [5,8). Equal
// cuts produce zero-length feeds.
Outcome readInPieces(const QByteArray& bytes, const QList<qsizetype>& cuts, bool final = true) {
    Log log;
    LineReader reader(log);
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        reader.feed(bytes.constData() + from, static_cast<std::size_t>(cut - from));
        from = cut;
    }
    reader.feed(bytes.constData() + from, static_cast<std::size_t>(bytes.size() - from));
    reader.finish(final);
    return {log.entries, reader.bytesConsumed(), reader.linesSeen()};
}

// One well-formed CRLF record per i, named "P<i>" with scores 1 to 6 and mark i, so records(2,2)
// reads as "P2|1|2|3|4|5|6|2000".
QByteArray records(int from, int to) {
    QByteArray out;
    for (int i = from; i <= to; ++i)
        out += "\"P" + QByteArray::number(i) + "\",1,2,3,4,5,6," + QByteArray::number(i) + "\r\n";
    return out;
}

} // namespace

class TestResultsReader : public QObject {
    Q_OBJECT
private slots:
    // Expected line numbers count every line the reader sees, blank ones included, though blank
    // lines produce no entry.
    void lines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");

        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("the trainer's record") << QByteArray("\"Ann\",10,10,10,5,10,6,4.375\r\n")
                                              << QStringList{u"1:Ann|10|10|10|5|10|6|4375"_s};
        QTest::newRow("last line without a line end")
            << QByteArray("\"A\",1,1,1,1,1,1,1") << QStringList{u"1:A|1|1|1|1|1|1|1000"_s};
        QTest::newRow("LF and a lone CR end lines too")
            << QByteArray("a,1,1,1,1,1,1,1\nb,2,2,2,2,2,2,2\rc,3,3,3,3,3,3,3\r\n")
            << QStringList{u"1:a|1|1|1|1|1|1|1000"_s, u"2:b|2|2|2|2|2|2|2000"_s,
                           u"3:c|3|3|3|3|3|3|3000"_s};
        // Whatever follows a closing quote up to the comma is dropped, in the mark field too: "7"
        // points gives 7000.
        QTest::newRow("rest after the closing quote is ignored")
            << QByteArray("\"Ann\"xyz,1,2,3,4,5,6,\"7\" points\r\n")
            << QStringList{u"1:Ann|1|2|3|4|5|6|7000"_s};
        QTest::newRow("commas between quotes stay in the name")
            << QByteArray("\"Doe, John\",1,2,3,4,5,6,7\r\n")
            << QStringList{u"1:Doe, John|1|2|3|4|5|6|7000"_s};
        QTest::newRow("unquoted name, stray quote inside")
            << QByteArray("An\"n Lee,1,2,3,4,5,6,7\r\n")
            << QStringList{u"1:An\"n Lee|1|2|3|4|5|6|7000"_s};
        // An empty name and empty numbers are not faults; the numbers become 0.
        QTest::newRow("empty fields read as 0")
            << QByteArray("\"\",,,,,,,\r\n") << QStringList{u"1:|0|0|0|0|0|0|0"_s};
        QTest::newRow("a total that is not a number reads as 0")
            << QByteArray("a,1,1,1,1,1,1,good\r\n") << QStringList{u"1:a|1|1|1|1|1|1|0"_s};
        // Marks round to thousandths half to even: 1.0005 gives 1000, 1.0015 gives 1002, anything
        // past the half (1.00051) goes up to 1001, and an exponent (4e-1) is read.
        QTest::newRow("marks in thousandths")
            << QByteArray("a,0,0,0,0,0,0,.5\r\nb,0,0,0,0,0,0,-0.125\r\nc,0,0,0,0,0,0,1.0005\r\n"
                          "d,0,0,0,0,0,0,1.0015\r\ne,0,0,0,0,0,0,1.00051\r\nf,0,0,0,0,0,0,4e-1\r\n")
            << QStringList{u"1:a|0|0|0|0|0|0|500"_s,  u"2:b|0|0|0|0|0|0|-125"_s,
                           u"3:c|0|0|0|0|0|0|1000"_s, u"4:d|0|0|0|0|0|0|1002"_s,
                           u"5:e|0|0|0|0|0|0|1001"_s, u"6:f|0|0|0|0|0|0|400"_s};
        // Scores round to whole numbers half to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. 1e3
        // and a leading + are accepted.
        QTest::newRow("scores round half to even")
            << QByteArray("a,2.5,3.5,-2.5,4.625,1e3,+7,0\r\n")
            << QStringList{u"1:a|2|4|-2|5|1000|7|0"_s};
        QTest::newRow("blank lines anywhere are passed over")
            << "\r\n  \t\r\n" + records(1, 1) + "\n\n \r" + records(2, 2) + "\t"
            << QStringList{u"3:P1|1|2|3|4|5|6|1000"_s, u"7:P2|1|2|3|4|5|6|2000"_s};
        QTest::newRow("too few fields")
            << records(1, 1) + "\"B\",1,2,3,4,5,6\r\n" + records(2, 2)
            << QStringList{u"1:P1|1|2|3|4|5|6|1000"_s, u"2!FieldCount"_s,
                           u"3:P2|1|2|3|4|5|6|2000"_s};
        QTest::newRow("too many fields")
            << QByteArray("\"B\",1,2,3,4,5,6,7,8\r\n") << QStringList{u"1!FieldCount"_s};
        // The trailing comma still makes eight fields, the last one empty, so the record reads
        // with a mark of 0.
        QTest::newRow("a file cut short after a comma")
            << records(1, 1) + "\"B\",1,2,3,4,5,6,"
            << QStringList{u"1:P1|1|2|3|4|5|6|1000"_s, u"2:B|1|2|3|4|5|6|0"_s};
        QTest::newRow("a file cut short inside a record")
            << records(1, 1) + "\"B\",1,2"
            << QStringList{u"1:P1|1|2|3|4|5|6|1000"_s, u"2!FieldCount"_s};
        QTest::newRow("quote never closed")
            << "\"B,1,2,3,4,5,6,7\r\n" + records(1, 1)
            << QStringList{u"1!UnclosedQuote"_s, u"2:P1|1|2|3|4|5|6|1000"_s};
        // The range is checked on the value rounded to a whole number. -32768.5 rounds to the even
        // -32768 and passes, and 32767.5 rounds to 32768 and fails. The mark itself keeps
        // thousandths: 32767.4999 gives 32767500.
        QTest::newRow("numbers outside 16 bits")
            << QByteArray("x,1,1,1,1,1,1,40000\r\nx,32768,1,1,1,1,1,1\r\nx,1,1,1,1,1,1,-32768.5\r\n"
                          "x,1,1,1,1,1,1,32767.5\r\nx,1,1,1,1,1,1,1e400\r\n"
                          "x,1,1,1,1,1,1,32767.4999\r\nx,1,1,1,1,1,1,-32768.4999\r\n")
            << QStringList{u"1!NumberOutOfRange"_s,        u"2!NumberOutOfRange"_s,
                           u"3:x|1|1|1|1|1|1|-32768500"_s, u"4!NumberOutOfRange"_s,
                           u"5!NumberOutOfRange"_s,        u"6:x|1|1|1|1|1|1|32767500"_s,
                           u"7:x|1|1|1|1|1|1|-32768500"_s};
        // The quotes do not count towards kMaxFieldBytes; a name of exactly that many bytes fits.
        QTest::newRow("a longest name still reads")
            << "\"" + QByteArray(int(kMaxFieldBytes), 'x') + "\",1,1,1,1,1,1,1\r\n"
            << QStringList{u"1:"_s + QString(int(kMaxFieldBytes), u'x') + u"|1|1|1|1|1|1|1000"_s};
        // One byte over the limit is refused both in a quoted name and in an unquoted score, and
        // the next line still reads.
        QTest::newRow("a field too long")
            << "\"" + QByteArray(int(kMaxFieldBytes) + 1, 'x') + "\",1,1,1,1,1,1,1\r\n" + "a,1," +
                   QByteArray(int(kMaxFieldBytes) + 1, '1') + ",1,1,1,1,1\r\n" + records(1, 1)
            << QStringList{u"1!FieldTooLong"_s, u"2!FieldTooLong"_s, u"3:P1|1|2|3|4|5|6|1000"_s};
        QTest::newRow("a long run of blanks is a blank line, with a comma a field")
            << QByteArray(int(kMaxFieldBytes) + 5, ' ') + "\r\n" +
                   QByteArray(int(kMaxFieldBytes) + 5, ' ') + ",1,1,1,1,1,1,1\r\n"
            << QStringList{u"2!FieldTooLong"_s};
        // Explicit lengths are needed because the embedded NUL would end a C string.
        QTest::newRow("NUL bytes in a name")
            << QByteArray("\"a\0b\",1,1,1,1,1,1,1\r\n", 21)
            << QStringList{QString::fromLatin1("1:a\0b|1|1|1|1|1|1|1000", 22)};
        QTest::newRow("a byte order mark at the start")
            << QByteArray("\xEF\xBB\xBF\"A\",1,1,1,1,1,1,1\r\n")
            << QStringList{u"1:A|1|1|1|1|1|1|1000"_s};
        // The second mark does not start with a quote, so the whole unquoted text, marks and
        // quotes included, becomes the name.
        QTest::newRow("only the first byte order mark is skipped")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\"A\",1,1,1,1,1,1,1\r\n")
            << QStringList{QString::fromLatin1("1:\xEF\xBB\xBF\"A\"|1|1|1|1|1|1|1000")};
        QTest::newRow("part of a byte order mark is text")
            << QByteArray("\xEF\xBB,1,1,1,1,1,1,1")
            << QStringList{QString::fromLatin1("1:\xEF\xBB|1|1|1|1|1|1|1000")};
    }
    // The whole buffer is read once as the reference. Every one-byte split is then tried, but only
    // for inputs under 2048 bytes. After that come twenty rounds of five random cuts from a fixed
    // seed, so a failing split can be reproduced.
    void lines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        const Outcome whole = readInPieces(bytes, {});
        QCOMPARE(whole.entries, entries);
        // With finish(true), an unterminated last line is taken as well, so every byte counts as
        // consumed.
        QCOMPARE(whole.consumed, bytes.size());

        // The pieces the bytes arrive in make no difference.
        if (bytes.size() < 2048) {
            QList<qsizetype> everyByte;
            for (qsizetype i = 1; i < bytes.size(); ++i)
                everyByte << i;
            QCOMPARE(readInPieces(bytes, everyByte), whole);
        }
        QRandomGenerator random(42);
        for (int round = 0; round < 20 && bytes.size() > 1; ++round) {
            QList<qsizetype> cuts;
            for (int k = 0; k < 5; ++k)
                cuts << 1 + random.bounded(bytes.size() - 1);
            std::sort(cuts.begin(), cuts.end());
            QCOMPARE(readInPieces(bytes, cuts), whole);
        }
    }

    void anUnfinishedLineWaitsForMoreBytes_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("rest");
        QTest::newRow("inside the name")
            << records(1, 1) + "\"Jo" << QByteArray("hn\",1,1,1,1,1,1,1\r\n");
        QTest::newRow("after a comma")
            << records(1, 1) + "\"John\",1,1,1,1,1,1," << QByteArray("1\r\n");
        QTest::newRow("between CR and LF")
            << records(1, 1) + "\"John\",1,1,1,1,1,1,1\r" << QByteArray("\n");
        QTest::newRow("in the byte order mark") << QByteArray("\xEF\xBB") << "\xBF" + records(1, 1);
    }
    // finish(false) after the first part must hold back the unfinished line instead of reporting
    // it.
    void anUnfinishedLineWaitsForMoreBytes() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, rest);
        const QByteArray all = first + rest;
        Log log;
        LineReader reader(log);
        reader.feed(first.constData(), std::size_t(first.size()));
        reader.finish(false);
        const QStringList early = log.entries;
        // Only complete lines are taken, and bytesConsumed says where the rest begins.
        const qsizetype lastEnd = std::max(first.lastIndexOf('\n'), first.lastIndexOf('\r')) + 1;
        QCOMPARE(reader.bytesConsumed(), lastEnd == 0 ? 0 : lastEnd);
        QCOMPARE(early.size(), int(reader.linesSeen()));
        reader.feed(rest.constData(), std::size_t(rest.size()));
        reader.finish(false);
        // The same as reading everything at once.
        QCOMPARE(log.entries, readInPieces(all, {}).entries);
        QCOMPARE(reader.bytesConsumed(), all.size());
        // In the byte-order-mark row, the first two bytes are held back until the third arrives,
        // and only then is the mark recognised.
        QCOMPARE(reader.sawUtf8Bom(), all.startsWith("\xEF\xBB\xBF"));
    }

    // Reading byte by byte, in 7-byte pieces and in a single piece must yield the same excerpts.
    // The excerpt for "x,1,2" leaves out the line end, and the long line is cut to kExcerptBytes.
    void badLinesComeWithTheirFirstBytes() {
        const QByteArray longBad = "\"" + QByteArray(300, 'q') + "\r\n";
        const QByteArray bytes = "x,1,2\r\n" + longBad;
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(1000)}) {
            Log log;
            LineReader reader(log);
            for (qsizetype from = 0; from < bytes.size(); from += piece)
                reader.feed(bytes.constData() + from,
                            std::size_t(std::min(piece, bytes.size() - from)));
            reader.finish(true);
            QCOMPARE(log.excerpts.size(), 2);
            QCOMPARE(log.excerpts[0], QByteArray("x,1,2"));
            QCOMPARE(log.excerpts[1], longBad.left(int(LineReader::kExcerptBytes)));
        }
    }

    void aHugeLineIsSkippedAndReadingGoesOn() {
        // Ten megabytes without a line end, fed as a file would be.
        Log log;
        LineReader reader(log);
        reader.feed("\"", 1);
        const QByteArray block(1 << 20, 'z');
        for (int i = 0; i < 10; ++i)
            reader.feed(block.constData(), std::size_t(block.size()));
        const QByteArray after = "\"\r\n" + records(1, 1);
        reader.feed(after.constData(), std::size_t(after.size()));
        reader.finish(true);
        QCOMPARE(log.entries, (QStringList{u"1!FieldTooLong"_s, u"2:P1|1|2|3|4|5|6|1000"_s}));
    }

    // total() rounds thousandths to the nearest whole number, half to even: 4500 gives 4, 3500
    // gives 4, -3500 gives -4, and -400 gives 0.
    void totalIsTheNearestWholeNumber_data() {
        QTest::addColumn<qint64>("milli");
        QTest::addColumn<int>("total");
        QTest::newRow("4.375") << qint64(4375) << 4;
        QTest::newRow("4.5") << qint64(4500) << 4;
        QTest::newRow("3.5") << qint64(3500) << 4;
        QTest::newRow("4.625") << qint64(4625) << 5;
        QTest::newRow("-2.5") << qint64(-2500) << -2;
        QTest::newRow("-3.5") << qint64(-3500) << -4;
        QTest::newRow("-0.4") << qint64(-400) << 0;
    }
    void totalIsTheNearestWholeNumber() {
        QFETCH(qint64, milli);
        QFETCH(int, total);
        Record r;
        r.markMilli = milli;
        QCOMPARE(int(r.total()), total);
    }

    // openForReading gives a descriptor of 0 or more on success; on failure it gives -1 and writes
    // a message into error.
    void openingForReading() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("res.txt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(records(1, 1));
        f.close();

        QString error;
        const int fd = openForReading(file, &error);
        QVERIFY(fd >= 0);
        char buf[64];
        // The 20-byte record fits in the 64-byte buffer, so one read returns all of it.
        QCOMPARE(::read(fd, buf, sizeof buf), records(1, 1).size()); // blocking reads work
        ::close(fd);

        // Nothing but a regular file, and never through a link: each with its reason.
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        // The path is encoded to the local 8-bit form because mkfifo takes a C string.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString link = dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(file, link));
        // Each refused path is paired with a word its error message has to contain.
        const struct {
            QString path;
            QString reason;
        } refused[] = {
            {fifo, QStringLiteral("канал")},
            {link, QStringLiteral("символической ссылкой")},
            {dir.path(), QStringLiteral("папка")},
            {dir.filePath(QStringLiteral("missing")), QStringLiteral("файла нет")},
            {QStringLiteral("/dev/null"), QStringLiteral("устройство")},
        };
        for (const auto& r : refused) {
            error.clear();
            QCOMPARE(openForReading(r.path, &error), -1);
            // On failure the path and the message it got are printed.
            QVERIFY2(error.contains(r.reason), qPrintable(r.path + u' ' + error));
        }
    }
};

QTEST_GUILESS_MAIN(TestResultsReader)
#include "tst_results_reader.moc"
