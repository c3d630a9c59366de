// The record format of res.txt: writing a pupil's line, reading records back,
// and where reading has to stop.

#include "ResultsFile.h"
#include "TestApp.h"

#include <QBuffer>
#include <QRandomGenerator>

using namespace results;

namespace {

// Builds expected file bytes from readable text, so cases that involve quote replacement can be
// written as the text that should end up in the file.
QByteArray cp1251(const QString& text) {
    return QStringEncoder("windows-1251").encode(text);
}

// A record as the tests spell it: name|left|right|double|drag|game1|game2|total.
QString describe(const StoredRecord& r) {
    QStringList parts{r.name()};
    // The numbers array holds the six scores followed by the rounded total, so each record prints
    // as eight parts. That matches the strings produced by tailOf.
    for (const auto n : r.numbers)
        parts << QString::number(n);
    return parts.join(u'|');
}

// Everything one read of a byte stream reports. The defaulted == lets QCOMPARE check the
// completion flag, the record count and the kept tail in one comparison.
struct Outcome {
    bool complete = false;
    qint64 count = 0;
    QStringList tail;
    bool operator==(const Outcome&) const = default;
};

// QCOMPARE uses this overload, found by argument-dependent lookup, to print both Outcomes when
// they differ.
char* toString(const Outcome& o) {
    return QTest::toString(QStringLiteral("complete=%1 count=%2 tail=[%3]")
                               .arg(o.complete)
                               .arg(o.count)
                               .arg(o.tail.join(QStringLiteral("; "))));
}

// Feeds the bytes in consecutive slices that end at each cut, then feeds the rest. Cuts must be
// ascending and lie within the buffer. For example, cuts {3, 7} on 10 bytes feed 3, 4 and 3 bytes.
// A repeated cut feeds an empty slice.
Outcome readInPieces(const QByteArray& bytes, const QList<qsizetype>& cuts) {
    RecordReader reader;
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        reader.feed(bytes.constData() + from, static_cast<std::size_t>(cut - from));
        from = cut;
    }
    // With no cuts, this single call feeds the whole buffer.
    reader.feed(bytes.constData() + from, static_cast<std::size_t>(bytes.size() - from));
    Outcome o;
    // finish is called only after the last feed, because a record cut off at the end of the input
    // can only be judged once no more bytes will come.
    o.complete = reader.finish();
    o.count = reader.count();
    // The expected lists are in file order, so tail(0) must be the oldest record still kept.
    for (int i = 0; i < reader.tailSize(); ++i)
        o.tail << describe(reader.tail(i));
    return o;
}

// One feed of the whole buffer, used as the reference result.
Outcome readWhole(const QByteArray& bytes) {
    return readInPieces(bytes, {});
}

// Produces well-formed records for pupils P<from> to P<to>. Each total equals the pupil's number,
// so a record in the tail can be told apart. For example, records(3, 3) is "P3" in quotes, then 1
// to 6, then 3, ending in CR LF.
QByteArray records(int from, int to) {
    QByteArray out;
    for (int i = from; i <= to; ++i)
        out += "\"P" + QByteArray::number(i) + "\",1,2,3,4,5,6," + QByteArray::number(i) + "\r\n";
    return out;
}

// Gives the describe() form of the same records, e.g. P3|1|2|3|4|5|6|3 for pupil 3.
QStringList tailOf(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("P%1|1|2|3|4|5|6|%1").arg(i);
    return out;
}

} // namespace

class TestResultsFile : public QObject {
    Q_OBJECT
private slots:
    // Every case that encodes or decodes names depends on this code page; if it were missing,
    // those cases would fail for an unrelated reason.
    void codePageIsAvailable() {
        QVERIFY(QStringEncoder("windows-1251").isValid());
        QVERIFY(QStringDecoder("windows-1251").isValid());
    }

    // The four exercise scores are summed and divided by eight. For example, 10+10+10+5 = 35, and
    // 35/8 = 4.375; 1+1+1+1 = 4 gives 0.5.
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

    // Trailing zeros and a trailing point are dropped, so 5.0 is written as 5. Eighths such as
    // 0.125 keep all three decimals.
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

    // A line holds the quoted name in the code page, the six scores, the total and CR LF. The
    // scores column lists left, right, double, drag and the two games.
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
        // Commas are not escaped; the surrounding quotes are what keep them inside the name field.
        QTest::newRow("comma in name is safe between quotes")
            << QStringLiteral("Doe, John") << QList<int>{1, 2, 3, 4, 0, 0} << 1.25
            << QByteArray("\"Doe, John\",1,2,3,4,0,0,1.25\r\n");
        // An ASCII quote would end the quoted field early, so the writer turns each one into an
        // angle quote.
        QTest::newRow("double quotes become typographic ones")
            << QStringLiteral("Иван \"Ваня\"") << QList<int>{10, 10, 10, 10, 0, 0} << 5.0
            << "\"" + cp1251(QStringLiteral("Иван «Ваня»")) + "\",10,10,10,10,0,0,5\r\n";
        // In this case the first quote becomes an opening mark, and the second and the lone third
        // quote both become closing marks.
        QTest::newRow("quote at the start and alone")
            << QStringLiteral("\"Ася\" 2\"") << QList<int>{0, 0, 0, 0, 0, 0} << 0.0
            << "\"" + cp1251(QStringLiteral("«Ася» 2»")) + "\",0,0,0,0,0,0,0\r\n";
        QTest::newRow("Ё and № are in the code page")
            << QStringLiteral("Ёжик №1") << QList<int>{0, 0, 0, 0, 0, 0} << 0.0
            << QByteArray("\"\xA8\xE6\xE8\xEA \xB9\x31\",0,0,0,0,0,0,0\r\n");
        // The letter and its combining mark must come out as a single byte, so the name is
        // composed before encoding.
        QTest::newRow("Ё typed as Е and two dots")
            << QStringLiteral("Е\u0308") << QList<int>{0, 0, 0, 0, 0, 0} << 0.0
            << QByteArray("\"\xA8\",0,0,0,0,0,0,0\r\n");
        // Each character outside the code page becomes one '?'. The emoji, which is two UTF-16
        // units, also gives just one.
        QTest::newRow("characters the code page lacks become ?")
            << QStringLiteral("Jürgen 😀 漢") << QList<int>{0, 0, 0, 0, 0, 0} << 0.0
            << QByteArray("\"J?rgen ? ?\",0,0,0,0,0,0,0\r\n");
        // CR, LF and tab each become one space, so CR LF turns into two spaces. A line break
        // inside a name would otherwise split the record.
        QTest::newRow("line breaks become blanks")
            << QStringLiteral("A\r\nB\tC") << QList<int>{0, 0, 0, 0, 0, 0} << 0.0
            << QByteArray("\"A  B C\",0,0,0,0,0,0,0\r\n");
        // The 16-bit extremes are written unchanged, and a negative total keeps its minus sign.
        QTest::newRow("negative numbers keep their sign")
            << QStringLiteral("x") << QList<int>{-1, 0, 0, 0, -32768, 32767} << -0.125
            << QByteArray("\"x\",-1,0,0,0,-32768,32767,-0.125\r\n");
    }
    // Checks the written line byte for byte, then reads it back to confirm the reader accepts what
    // the writer produces.
    void recordLine() {
        QFETCH(QString, name);
        QFETCH(QList<int>, scores);
        QFETCH(double, total);
        QFETCH(QByteArray, line);
        PupilRecord pupil{name,
                          static_cast<std::int16_t>(scores[0]),
                          static_cast<std::int16_t>(scores[1]),
                          static_cast<std::int16_t>(scores[2]),
                          static_cast<std::int16_t>(scores[3]),
                          static_cast<std::int16_t>(scores[4]),
                          static_cast<std::int16_t>(scores[5]),
                          total};
        QCOMPARE(results::recordLine(pupil), line);

        // What is written reads back as one complete record.
        QCOMPARE(readWhole(line).count, 1);
        RecordReader reader;
        reader.feed(line.constData(), static_cast<std::size_t>(line.size()));
        QVERIFY(reader.finish());
        const StoredRecord& r = reader.tail(0);
        // The expected name is the bytes between the first quote and the next one. This works
        // because the writer never leaves an ASCII quote inside a name.
        QCOMPARE(r.name(),
                 QStringDecoder("windows-1251").decode(line.mid(1, line.indexOf('"', 1) - 1)));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(r.numbers[static_cast<std::size_t>(i)], scores[i]);
        // The stored total is a whole number. std::nearbyint in the default rounding mode rounds
        // half to even, which matches the reader; for example, 4.375 becomes 4.
        QCOMPARE(r.total(), static_cast<std::int16_t>(std::nearbyint(total)));
    }

    // parseNumber gives an empty result only for a valid number that falls outside the 16-bit
    // range after rounding. Text that is not a number reads as 0, and isNumber reports which case
    // applies.
    void numbersReadBack_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("number");
        QTest::newRow("whole") << QByteArray("10") << true << 10 << true;
        QTest::newRow("eighths round down") << QByteArray("4.375") << true << 4 << true;
        QTest::newRow("half to even, down") << QByteArray("4.5") << true << 4 << true;
        // Halves go to the even neighbour: 4.5 gives 4, but 3.5 gives 4 as well.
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
        // The value underflows to zero, which counts as a readable 0. 1e400 overflows instead and
        // is rejected.
        QTest::newRow("tiny exponent") << QByteArray("1e-400") << true << 0 << true;
        QTest::newRow("top of range") << QByteArray("32767") << true << 32767 << true;
        QTest::newRow("bottom of range") << QByteArray("-32768") << true << -32768 << true;
        // -32768.5 rounds to the even -32768, so it stays in range. 32767.5 rounds to 32768 and
        // falls outside.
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
        QCOMPARE(isNumber(text.constData(), static_cast<std::size_t>(text.size())), number);
    }

    // count is every record taken in, tail is the last ones kept, and complete says whether the
    // input ended cleanly on a record boundary.
    void reading_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QStringList>("tail");

        QTest::newRow("empty file") << QByteArray() << true << qint64(0) << QStringList();
        QTest::newRow("one record")
            << QByteArray("\"\xD3\xF7\xE5\xED\xE8\xEA\",10,10,10,5,10,6,4.375\r\n") << true
            << qint64(1) << QStringList{QStringLiteral("Ученик|10|10|10|5|10|6|4")};
        QTest::newRow("last line without CR LF")
            << QByteArray("\"A\",1,1,1,1,1,1,1") << true << qint64(1)
            << QStringList{QStringLiteral("A|1|1|1|1|1|1|1")};
        QTest::newRow("LF or CR alone end a line")
            << QByteArray("\"A\",1,1,1,1,1,1,1\n\"B\",2,2,2,2,2,2,2\r") << true << qint64(2)
            << QStringList{QStringLiteral("A|1|1|1|1|1|1|1"), QStringLiteral("B|2|2|2|2|2|2|2")};
        // Bytes after a closing quote up to the next separator are dropped, so a quoted 7 followed
        // by " points" still reads as 7.
        QTest::newRow("rest after the closing quote is ignored")
            << QByteArray("\"Ann\"xyz,1,2,3,4,5,6,\"7\" points\r\n") << true << qint64(1)
            << QStringList{QStringLiteral("Ann|1|2|3|4|5|6|7")};
        QTest::newRow("commas between quotes stay in the name")
            << QByteArray("\"Doe, John\",1,2,3,4,5,6,7\r\n") << true << qint64(1)
            << QStringList{QStringLiteral("Doe, John|1|2|3|4|5|6|7")};
        QTest::newRow("unquoted name ends at the comma")
            << QByteArray("Ann Lee,1,2,3,4,5,6,7\r\n") << true << qint64(1)
            << QStringList{QStringLiteral("Ann Lee|1|2|3|4|5|6|7")};
        QTest::newRow("stray quote inside an unquoted name")
            << QByteArray("An\"n,1,2,3,4,5,6,7\r\n") << true << qint64(1)
            << QStringList{QStringLiteral("An\"n|1|2|3|4|5|6|7")};
        QTest::newRow("empty name") << QByteArray("\"\",0,0,0,0,0,0,0\r\n") << true << qint64(1)
                                    << QStringList{QStringLiteral("|0|0|0|0|0|0|0")};
        QTest::newRow("totals round half to even")
            << QByteArray("a,0,0,0,0,0,0,4.5\r\nb,0,0,0,0,0,0,3.5\r\nc,0,0,0,0,0,0,4.375\r\n")
            << true << qint64(3)
            << QStringList{QStringLiteral("a|0|0|0|0|0|0|4"), QStringLiteral("b|0|0|0|0|0|0|4"),
                           QStringLiteral("c|0|0|0|0|0|0|4")};
        QTest::newRow("a total that is not a number reads as 0")
            << QByteArray("a,1,1,1,1,1,1,good\r\n") << true << qint64(1)
            << QStringList{QStringLiteral("a|1|1|1|1|1|1|0")};
        // CR, LF and comma all end a field, and a record is simply eight fields. That is why a
        // record split over two lines still reads as one.
        QTest::newRow("records are fields, not lines")
            << QByteArray("\"A\",1,2,3\r\n4,5,6,7\r\n") << true << qint64(1)
            << QStringList{QStringLiteral("A|1|2|3|4|5|6|7")};
        // The bad record is not counted and reading stops there, so the well-formed P3 after it is
        // never taken in.
        QTest::newRow("total out of range stops the reading")
            << records(1, 2) + "x,1,1,1,1,1,1,40000\r\n" + records(3, 3) << false << qint64(2)
            << tailOf(1, 2);
        QTest::newRow("negative total out of range")
            << QByteArray("x,1,1,1,1,1,1,-32769\r\n") << false << qint64(0) << QStringList();
        QTest::newRow("file ends inside a record") << records(1, 1) + "\"B\",1,2,3,4,5,6\r\n"
                                                   << false << qint64(1) << tailOf(1, 1);
        QTest::newRow("file ends after a comma")
            << records(1, 1) + "\"B\",1,2,3,4,5,6," << false << qint64(1) << tailOf(1, 1);
        QTest::newRow("quote never closed") << records(1, 1) + "\"B,1,2,3,4,5,6,7\r\n"
                                            << false << qint64(1) << tailOf(1, 1);
        // The empty line opens a ninth record that never gets its eight fields, so the input ends
        // inside a record.
        QTest::newRow("a blank line at the end begins a record")
            << records(1, 1) + "\r\n"
            << false << qint64(1) << tailOf(1, 1);
        // Twenty records are all counted, but only P12 to P20, nine in all, remain in the tail.
        QTest::newRow("only the last nine are kept")
            << records(1, 20) << true << qint64(20) << tailOf(12, 20);
        // A field of exactly kMaxFieldBytes still reads, as the next case shows; one byte more
        // ends the reading with the three earlier records kept.
        QTest::newRow("a field too long stops the reading")
            << records(1, 3) + "\"" + QByteArray(int(kMaxFieldBytes) + 1, 'x') +
                   "\",1,1,1,1,1,1,1\r\n"
            << false << qint64(3) << tailOf(1, 3);
        QTest::newRow("a longest field still reads")
            << "\"" + QByteArray(int(kMaxFieldBytes), 'x') + "\",1,1,1,1,1,1,1\r\n"
            << true << qint64(1)
            << QStringList{QString(int(kMaxFieldBytes), u'x') + QStringLiteral("|1|1|1|1|1|1|1")};
        // A byte with no character in the code page is still decoded to whatever the decoder
        // gives, and the record counts as read.
        QTest::newRow("bytes the code page lacks do not stop the reading")
            << QByteArray("\"\x98\",1,1,1,1,1,1,1\r\n") << true << qint64(1)
            << QStringList{QStringDecoder("windows-1251").decode(QByteArray("\x98")) +
                           QStringLiteral("|1|1|1|1|1|1|1")};
        // The explicit length of 21 keeps the NUL and the bytes after it, which a C-string
        // constructor would cut off.
        QTest::newRow("NUL bytes in a name")
            << QByteArray("\"a\0b\",1,1,1,1,1,1,1\r\n", 21) << true << qint64(1)
            << QStringList{QString::fromLatin1("a\0b", 3) + QStringLiteral("|1|1|1|1|1|1|1")};
    }
    // The reader keeps state between feeds, so the same outcome must come from a single feed, a
    // feed per byte and random splits.
    void reading() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, complete);
        QFETCH(qint64, count);
        QFETCH(QStringList, tail);
        const Outcome expected{complete, count, tail};
        QCOMPARE(readWhole(bytes), expected);

        // The pieces the file arrives in make no difference.
        QList<qsizetype> everyByte;
        // Splitting at every byte is done only for inputs under 4096 bytes. Longer inputs give no
        // cuts here and are read whole.
        for (qsizetype i = 1; i < bytes.size() && bytes.size() < 4096; ++i)
            everyByte << i;
        QCOMPARE(readInPieces(bytes, everyByte), expected);
        // The fixed seed makes the cut positions the same on every run, so a failure can be
        // reproduced.
        QRandomGenerator random(42);
        for (int round = 0; round < 20 && bytes.size() > 1; ++round) {
            QList<qsizetype> cuts;
            for (int k = 0; k < 5; ++k)
                cuts << 1 + random.bounded(bytes.size() - 1);
            std::sort(cuts.begin(), cuts.end());
            QCOMPARE(readInPieces(bytes, cuts), expected);
        }
    }

    // After a failure, feed keeps returning false and finish reports the input as incomplete. The
    // count stays at the records read before the bad one.
    void readingStopsAtTheFirstUnreadableRecord() {
        RecordReader reader;
        const QByteArray bad = records(1, 2) + "x,1,1,1,1,1,1,99999\r\n";
        QVERIFY(!reader.feed(bad.constData(), static_cast<std::size_t>(bad.size())));
        QVERIFY(reader.failed());
        // Records after the bad one are never taken in.
        const QByteArray more = records(3, 12);
        QVERIFY(!reader.feed(more.constData(), static_cast<std::size_t>(more.size())));
        QVERIFY(!reader.finish());
        QCOMPARE(reader.count(), 2);
    }

    // readTail reads a device or a path. showsStoredRows holds only when the file is complete and
    // has at least nine records, going by the nine, eight and broken cases.
    void fileTail() {
        QBuffer nine;
        nine.setData(records(1, 9));
        QVERIFY(nine.open(QIODevice::ReadOnly));
        FileTail tail = readTail(nine);
        QVERIFY(tail.readable && tail.complete && tail.showsStoredRows());
        QCOMPARE(tail.records.size(), 9);
        // nameBytes holds the name's raw bytes without the surrounding quotes.
        QCOMPARE(tail.records.first().nameBytes, std::string("P1"));
        QCOMPARE(tail.records.last().nameBytes, std::string("P9"));

        QBuffer eight;
        eight.setData(records(1, 8));
        QVERIFY(eight.open(QIODevice::ReadOnly));
        tail = readTail(eight);
        QVERIFY(tail.complete && !tail.showsStoredRows());

        QBuffer broken;
        broken.setData(records(1, 20) + "x,1");
        QVERIFY(broken.open(QIODevice::ReadOnly));
        tail = readTail(broken);
        // A file that ends inside a record is still readable, but its stored rows are not shown
        // even though twenty good records came first.
        QVERIFY(tail.readable && !tail.complete && !tail.showsStoredRows());

        // A missing file and a folder are not readable.
        QVERIFY(!readTail(QStringLiteral("/nonexistent/res.txt")).readable);
        // The root folder opens as a path but cannot be read as a results file.
        QVERIFY(!readTail(QStringLiteral("/")).readable);
    }
};

MOUSE_TEST_MAIN(TestResultsFile)
#include "tst_results_file.moc"
