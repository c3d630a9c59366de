// The journal's reader of results.csv: the header check, the fields of good
// lines, the reason for each bad line, files refused as a whole, and that
// the pieces the bytes come in change nothing.

#include "ClassRecord.h"
#include "ClassRecordReader.h"

#include <QDateTime>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

using namespace journal;
using namespace Qt::StringLiterals;

// Registers both enums with Qt's meta-type system so they can serve as QTest data columns and be
// read back with QFETCH in the badLines and header tables.
Q_DECLARE_METATYPE(journal::ClassFault)
Q_DECLARE_METATYPE(journal::ClassRefusal)

namespace {

// One reader callback flattened into a plain value: good lines fill utc, offset, texts and
// numbers, bad lines fill fault and excerpt. The defaulted equality lets pieces() compare two runs
// event by event.
struct Event {
    qint64 line = 0;
    bool good = false;
    // Left at its default on good lines, so two good events with the same fields still compare
    // equal.
    ClassFault fault = ClassFault::FieldCount;
    QByteArray excerpt;
    qint64 utc = 0;
    int offset = 0;
    // The order is fixed by Events::line, so goodLines can pick the pupil as texts[5] and the
    // settings as texts[7].
    QList<QByteArray> texts; // computer, account, program, version, run, pupil, activity, settings
    std::array<std::int32_t, 4> numbers{}; // score, mark, errors, tenths
    bool operator==(const Event&) const = default;
};

// Copies the viewed bytes into a QByteArray, so the Event keeps its own bytes after the callback
// returns.
QByteArray bytes(std::string_view s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Records every callback in the order the reader makes them, which lets tests check order and line
// numbers as well as content.
class Events final : public ClassLineSink {
public:
    QList<Event> all;
    // A good line: its eight texts are copied in the order the texts comment gives, along with the
    // four fixed-point numbers.
    void line(std::int64_t lineNo, const ClassFields& f) override {
        Event e;
        e.line = lineNo;
        e.good = true;
        e.utc = f.utc;
        e.offset = f.offsetMinutes;
        e.texts = {bytes(f.computer), bytes(f.account), bytes(f.program),  bytes(f.version),
                   bytes(f.run),      bytes(f.pupil),   bytes(f.activity), bytes(f.settings)};
        e.numbers = {f.score, f.markMilli, f.errors, f.tenths};
        all << e;
    }
    // QVERIFY here only leaves this callback on failure, but the failure still marks the running
    // test as failed. It checks that an excerpt never exceeds kExcerptBytes.
    void bad(std::int64_t lineNo, ClassFault fault, std::string_view excerpt) override {
        QVERIFY(excerpt.size() <= ClassRecordReader::kExcerptBytes);
        Event e;
        e.line = lineNo;
        e.fault = fault;
        e.excerpt = bytes(excerpt);
        all << e;
    }
};

// Everything one complete read produces, so that reads with different piece sizes can be compared
// as a whole.
struct Reading {
    QList<Event> events;
    ClassRefusal refusal = ClassRefusal::None;
    bool header = false;
    bool bom = false;
    // bytesConsumed after finish(true); pieces() expects it to equal the file size whenever the
    // file is not refused.
    qint64 consumed = 0;
};

// The bytes fed in pieces of `piece` bytes (0: all at once), then the end.
Reading readInPieces(const QByteArray& data, qsizetype piece = 0) {
    // The reader reports into `events` as it goes, so `events.all` is complete once finish
    // returns.
    Events events;
    ClassRecordReader reader(events);
    // Piece 0 means one feed of the whole buffer; the max keeps the step above zero. For example,
    // 13 bytes with piece 5 are fed as 5, 5 and 3 bytes.
    const qsizetype step = piece > 0 ? piece : std::max<qsizetype>(data.size(), 1);
    // The min trims the last piece to the bytes that remain.
    for (qsizetype from = 0; from < data.size(); from += step)
        reader.feed(data.constData() + from,
                    static_cast<std::size_t>(std::min(step, data.size() - from)));
    // Passing true marks the end of input, so an unfinished last line is reported as CutOff.
    // cutOffLastLine shows that false leaves such a line waiting instead.
    reader.finish(true);
    return {events.all, reader.refusal(), reader.headerRead(), reader.sawUtf8Bom(),
            reader.bytesConsumed()};
}

// The writer's own header, so these tests follow whatever columns the writer declares.
QByteArray headerLine() {
    return results::classRecordHeader();
}

// A line as the programs write it, with some fields replaced.
QByteArray lineWith(std::initializer_list<std::pair<int, QByteArray>> changes) {
    // Thirteen fields by index: 0 time, 1 computer, 2 account, 3 program, 4 version, 5 run, 6
    // pupil, 7 activity, 8 score, 9 mark (empty here), 10 errors, 11 seconds, 12 settings. For
    // example, {{8, "x"}} yields a line whose score is bad.
    QList<QByteArray> fields = {"2026-12-13T10:41:07+03:00",
                                "PC-07",
                                "ivanov",
                                "mouse",
                                "2.1",
                                "0123456789abcdef",
                                "Иванов Петя"_ba,
                                "left",
                                "12",
                                "",
                                "3",
                                "45.5",
                                "speed=2"};
    // Changes apply in order, so a later pair for the same column wins.
    for (const auto& [column, text] : changes)
        fields[column] = text;
    return fields.join(',') + "\r\n";
}

// Qt's own count of seconds, used as an independent expectation for the reader's parser. It
// returns -1 when Qt cannot parse the text.
qint64 isoSeconds(const QString& text) {
    const QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    return t.isValid() ? t.toSecsSinceEpoch() : -1;
}

// Cyrillic text in this encoding is not valid UTF-8, which is what the NotUtf8 and res.txt cases
// need.
QByteArray cp1251(const QString& text) {
    return QStringEncoder("windows-1251").encode(text);
}

// glibc's count of bytes currently allocated through malloc, used to bound how much the reader
// keeps while swallowing a long line.
std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

} // namespace

// QtTest runs each private slot as a test; a slot named with _data supplies the table rows for the
// slot of the same name.
class TestClassRecordReader : public QObject {
    Q_OBJECT

private slots:
    // Each row is one data line plus the values the reader must give for it. Mark is held in
    // thousandths and seconds in tenths, so "45.5" seconds becomes 455.
    void goodLines_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("time"); // the moment, for Qt to count its seconds
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("pupil");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QList<int>>("numbers"); // score, mark, errors, tenths

        // An empty numeric field reads as kNoNumber, never as zero.
        const int none = kNoNumber;
        // The +03:00 offset becomes 180 minutes; the empty mark becomes none.
        QTest::newRow("as written")
            << lineWith({}) << u"2026-12-13T10:41:07+03:00"_s << 180 << "Иванов Петя"_ba
            << "speed=2"_ba << QList<int>{12, none, 3, 455};
        // Inside quotes a doubled quote stands for one quote and a comma stays inside the field.
        QTest::newRow("quoted, with a comma and quotes")
            << lineWith({{6, R"("Петров, ""Вася""")"_ba}, {12, R"("a=""1"",b")"_ba}})
            << u"2026-12-13T10:41:07+03:00"_s << 180 << R"(Петров, "Вася")"_ba
            << R"(a="1",b)"_ba << QList<int>{12, none, 3, 455};
        // Blanks inside quotes are kept as they are, and a quoted empty field reads as an empty
        // text.
        QTest::newRow("quoted, blanks kept and empty")
            << lineWith({{6, "\" Аня \""_ba}, {12, "\"\""}}) << u"2026-12-13T10:41:07+03:00"_s
            << 180 << " Аня "_ba << QByteArray() << QList<int>{12, none, 3, 455};
        // Columns after settings are dropped even when quoted, so settings stays "speed=2".
        QTest::newRow("extra columns") << lineWith({{12, "speed=2,later,\"x,\"\"y\"\"\",,"}})
                                       << u"2026-12-13T10:41:07+03:00"_s << 180 << "Иванов Петя"_ba
                                       << "speed=2"_ba << QList<int>{12, none, 3, 455};
        // All four numbers are empty here and each one comes back as none.
        QTest::newRow("empty optionals")
            << lineWith({{8, ""}, {10, ""}, {11, ""}, {12, ""}}) << u"2026-12-13T10:41:07+03:00"_s
            << 180 << "Иванов Петя"_ba << QByteArray() << QList<int>{none, none, none, none};
        // The mark "4.375" is scaled to 4375 thousandths, with the other numbers empty.
        QTest::newRow("the trainer's mark line")
            << lineWith({{7, "mark"}, {8, ""}, {9, "4.375"}, {10, ""}, {11, ""}})
            << u"2026-12-13T10:41:07+03:00"_s << 180 << "Иванов Петя"_ba
            << "speed=2"_ba << QList<int>{none, 4375, none, none};
        // "5" becomes 5000 and "60" becomes 600, while "0" errors stays 0, which is distinct from
        // none.
        QTest::newRow("facetap's faces line")
            << lineWith({{3, "facetap"}, {7, "faces"}, {8, "17"}, {9, "5"}, {10, "0"}, {11, "60"}})
            << u"2026-12-13T10:41:07+03:00"_s << 180 << "Иванов Петя"_ba
            << "speed=2"_ba << QList<int>{17, 5000, 0, 600};
        // Score, mark and errors may be negative: "-0.5" becomes -500, and -2147483647 still fits
        // in 32 bits.
        QTest::newRow("negative numbers where allowed")
            << lineWith({{8, "-3"}, {9, "-0.5"}, {10, "-2147483647"}})
            << u"2026-12-13T10:41:07+03:00"_s << 180 << "Иванов Петя"_ba
            << "speed=2"_ba << QList<int>{-3, -500, -2147483647, 455};
        // The line writes +00:00, while Qt is given Z for the same moment; the offset is 0.
        QTest::newRow("UTC") << lineWith({{0, "2026-12-13T07:41:07+00:00"}})
                             << u"2026-12-13T07:41:07Z"_s << 0 << "Иванов Петя"_ba
                             << "speed=2"_ba << QList<int>{12, none, 3, 455};
        // A negative offset that is not a whole hour: -09:30 is -570 minutes.
        QTest::newRow("west, half an hour")
            << lineWith({{0, "2026-03-01T00:10:00-09:30"}}) << u"2026-03-01T00:10:00-09:30"_s
            << -570 << "Иванов Петя"_ba
            << "speed=2"_ba << QList<int>{12, none, 3, 455};
        // The largest offset, +14:00, is 840 minutes, on a valid leap day.
        QTest::newRow("leap day") << lineWith({{0, "2028-02-29T23:59:59+14:00"}})
                                  << u"2028-02-29T23:59:59+14:00"_s << 840 << "Иванов Петя"_ba
                                  << "speed=2"_ba << QList<int>{12, none, 3, 455};
        // Kept as written: whether a date is believable is judged later.
        QTest::newRow("future date") << lineWith({{0, "2099-09-01T08:30:00+03:00"}})
                                     << u"2099-09-01T08:30:00+03:00"_s << 180 << "Иванов Петя"_ba
                                     << "speed=2"_ba << QList<int>{12, none, 3, 455};
        // One second before the epoch counts as -1. That equals isoSeconds' failure value, but
        // here the parse succeeds.
        QTest::newRow("before 1970") << lineWith({{0, "1969-12-31T23:59:59+00:00"}})
                                     << u"1969-12-31T23:59:59Z"_s << 0 << "Иванов Петя"_ba
                                     << "speed=2"_ba << QList<int>{12, none, 3, 455};
        // The CR LF is chopped and a bare LF put in its place.
        QTest::newRow("LF only") << lineWith({}).chopped(2) + "\n"
                                 << u"2026-12-13T10:41:07+03:00"_s << 180 << "Иванов Петя"_ba
                                 << "speed=2"_ba << QList<int>{12, none, 3, 455};
    }
    void goodLines() {
        QFETCH(QByteArray, line);
        QFETCH(QString, time);
        QFETCH(int, offset);
        QFETCH(QByteArray, pupil);
        QFETCH(QByteArray, settings);
        QFETCH(QList<int>, numbers);

        const Reading r = readInPieces(headerLine() + line + lineWith({}));
        QCOMPARE(r.refusal, ClassRefusal::None);
        QCOMPARE(r.events.size(), 2);
        const Event& e = r.events[0];
        // The fault's text is printed if the line came back bad.
        QVERIFY2(e.good, qPrintable(faultText(e.fault)));
        QCOMPARE(e.line, 2);
        QCOMPARE(e.utc, isoSeconds(time));
        QCOMPARE(e.offset, offset);
        QCOMPARE(e.texts[5], pupil);
        QCOMPARE(e.texts[7], settings);
        // The fixed array is turned into a QList to compare it with the table's column.
        QCOMPARE(QList<int>(e.numbers.begin(), e.numbers.end()), numbers);
        // The line after it is read as well.
        QVERIFY(r.events[1].good);
        QCOMPARE(r.events[1].line, 3);
    }

    // What the programs write reads back as they meant it.
    void writerRoundTrip() {
        // +05:45, or 20700 seconds: an offset that is not a whole hour.
        const QTimeZone zone(5 * 3600 + 45 * 60);
        QList<results::ClassLine> lines;
        results::ClassLine a;
        a.time = QDateTime(QDate(2026, 12, 13), QTime(10, 41, 7), zone);
        a.computer = u"Класс 2, ПК «7»"_s;
        a.account = u"pupil"_s;
        a.program = u"pathtrace"_s;
        a.version = u"1.4"_s;
        a.run = u"00ff00ff00ff00ff"_s;
        // The leading and trailing blanks, quotes and comma make the writer quote this field.
        a.pupil = u" \"Ваня\", 5Б "_s;
        a.activity = u"path"_s;
        a.score = 41;
        a.mark = u"4.5"_s;
        a.errors = 2;
        a.seconds = 61.25;
        a.settings = u"line=3;width=\"wide\""_s;
        lines << a;
        // A copy of the first line with every optional number emptied, which must read back as
        // kNoNumber in all four places.
        results::ClassLine b = a;
        b.time = QDateTime(QDate(2027, 1, 2), QTime(0, 0, 0), QTimeZone::utc());
        b.pupil = u"Ёжиков\tЁ"_s; // the tab becomes a blank
        b.score.reset();
        b.mark.clear();
        b.errors.reset();
        b.seconds.reset();
        lines << b;

        QByteArray file = headerLine();
        for (const auto& l : lines)
            file += results::classRecordLine(l);
        // Five-byte pieces make quoted fields and multibyte characters straddle feed calls.
        const Reading r = readInPieces(file, 5);
        QCOMPARE(r.events.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Event& e = r.events[i];
            const results::ClassLine& l = lines[i];
            QVERIFY(e.good);
            QCOMPARE(e.utc, l.time.toSecsSinceEpoch());
            // The reader counts the offset in minutes and Qt counts it in seconds.
            QCOMPARE(e.offset * 60, l.time.offsetFromUtc());
            // The expected texts, with the pupil's tab turned into a blank as the writer does.
            const QList<QByteArray> texts = {
                l.computer.toUtf8(), l.account.toUtf8(),
                l.program.toUtf8(),  l.version.toUtf8(),
                l.run.toUtf8(),      QString(l.pupil).replace(u'\t', u' ').toUtf8(),
                l.activity.toUtf8(), l.settings.toUtf8()};
            QCOMPARE(e.texts, texts);
            QCOMPARE(e.numbers[0], l.score.value_or(kNoNumber));
            // "4.5" times 1000 rounds to 4500.
            QCOMPARE(e.numbers[1], l.mark.isEmpty() ? kNoNumber : qRound(l.mark.toDouble() * 1000));
            QCOMPARE(e.numbers[2], l.errors.value_or(kNoNumber));
            // 61.25 seconds times 10 is 612.5, which qRound takes to 613.
            QCOMPARE(e.numbers[3], l.seconds ? qRound(*l.seconds * 10) : kNoNumber);
        }
    }

    // The hand-written time parser against Qt's, over the whole range of years.
    void timesAsQtCountsThem() {
        // A fixed seed gives the same two thousand moments on every run.
        QRandomGenerator random(20261213);
        for (int i = 0; i < 2000; ++i) {
            // bounded excludes its upper limit, so years run 1 to 9999 and months 1 to 12.
            const QDate date(random.bounded(1, 10000), random.bounded(1, 13), 1);
            // Adds up to daysInMonth minus one days to the first of the month, which picks any
            // valid day.
            const QDate day = date.addDays(random.bounded(date.daysInMonth()));
            const QTime clock(random.bounded(24), random.bounded(60), random.bounded(60));
            // Qt takes offsets up to 14 hours either way.
            const int offset = (random.bounded(2) ? 1 : -1) * random.bounded(14 * 60 + 1) * 60;
            const QDateTime t(day, clock, QTimeZone(offset));
            // ISO text is ASCII only, so Latin-1 keeps its bytes.
            const QByteArray text = t.toString(Qt::ISODate).toLatin1();
            // Qt writes "Z" for no offset; the programs write +00:00.
            const QByteArray written = text.endsWith('Z') ? text.chopped(1) + "+00:00" : text;
            const Reading r = readInPieces(headerLine() + lineWith({{0, written}}));
            // On failure the time text that was tried is printed.
            QVERIFY2(r.events.size() == 1 && r.events[0].good, written.constData());
            QCOMPARE(r.events[0].utc, t.toSecsSinceEpoch());
            QCOMPARE(r.events[0].offset * 60, offset);
        }
    }

    // Each row is a line with no line end; badLines appends CR LF and a good line after it.
    void badLines_data() {
        QTest::addColumn<QByteArray>("line"); // CR LF added
        QTest::addColumn<ClassFault>("fault");

        // Removes the CR LF that lineWith appends.
        const auto cut = [](const QByteArray& l) { return l.chopped(2); };
        // Chopping eight bytes drops ",speed=2", which leaves twelve fields.
        QTest::newRow("twelve fields") << cut(lineWith({})).chopped(8) << ClassFault::FieldCount;
        QTest::newRow("one field") << "hello"_ba << ClassFault::FieldCount;
        // Blanks make a one-field line, not a blank line, so it is a FieldCount fault.
        QTest::newRow("blanks only") << "   "_ba << ClassFault::FieldCount;
        QTest::newRow("unclosed quote") << cut(lineWith({{6, "\"Иванов"_ba}})) << ClassFault::Quote;
        // The doubled quote is an escaped quote, so the field still lacks its closing quote.
        QTest::newRow("unclosed after a doubled quote")
            << cut(lineWith({{12, "\"a\"\"b"}})) << ClassFault::Quote;
        QTest::newRow("text after the closing quote")
            << cut(lineWith({{6, "\"Иванов\" Петя"_ba}})) << ClassFault::Quote;
        // Windows-1251 bytes for Cyrillic are not valid UTF-8.
        QTest::newRow("Windows-1251 name")
            << cut(lineWith({{6, cp1251(u"Иванов"_s)}})) << ClassFault::NotUtf8;
        QTest::newRow("cut UTF-8 sequence")
            << cut(lineWith({{2, "\xD0"_ba}})) << ClassFault::NotUtf8;
        // The time must match the exact written form: date, a T, the clock and a numeric offset.
        // Z, a blank, no offset or any other layout is refused, even though Qt itself writes Z.
        QTest::newRow("no time") << cut(lineWith({{0, ""}})) << ClassFault::Time;
        QTest::newRow("time with a blank")
            << cut(lineWith({{0, "2026-12-13 10:41:07+03:00"}})) << ClassFault::Time;
        QTest::newRow("time in Z")
            << cut(lineWith({{0, "2026-12-13T10:41:07Z"}})) << ClassFault::Time;
        QTest::newRow("time without offset")
            << cut(lineWith({{0, "2026-12-13T10:41:07"}})) << ClassFault::Time;
        QTest::newRow("time as a spreadsheet shows it")
            << cut(lineWith({{0, "13.12.2026 10:41"}})) << ClassFault::Time;
        // The calendar is checked as well: 2100 is divisible by 100 but not by 400, so it has no
        // leap day.
        QTest::newRow("30 February")
            << cut(lineWith({{0, "2026-02-30T10:41:07+03:00"}})) << ClassFault::Time;
        QTest::newRow("29 February 2100")
            << cut(lineWith({{0, "2100-02-29T10:41:07+03:00"}})) << ClassFault::Time;
        QTest::newRow("month 13") << cut(lineWith({{0, "2026-13-01T10:41:07+03:00"}}))
                                  << ClassFault::Time;
        // Each part must stay in its range, so hour 24, second 60, year 0 and offset minute 60 are
        // all refused.
        QTest::newRow("hour 24") << cut(lineWith({{0, "2026-12-13T24:00:00+03:00"}}))
                                 << ClassFault::Time;
        QTest::newRow("second 60")
            << cut(lineWith({{0, "2026-12-13T10:41:60+03:00"}})) << ClassFault::Time;
        QTest::newRow("year 0") << cut(lineWith({{0, "0000-12-13T10:41:07+03:00"}}))
                                << ClassFault::Time;
        QTest::newRow("offset minutes 60")
            << cut(lineWith({{0, "2026-12-13T10:41:07+03:60"}})) << ClassFault::Time;
        QTest::newRow("sign for a digit")
            << cut(lineWith({{0, "2026-12-13T10:4-:07+03:00"}})) << ClassFault::Time;
        // Nothing may follow the offset, not even a blank.
        QTest::newRow("time with a blank after")
            << cut(lineWith({{0, "2026-12-13T10:41:07+03:00 "}})) << ClassFault::Time;
        // A score is a plain 32-bit integer with no decimals and no blanks.
        QTest::newRow("score a word") << cut(lineWith({{8, "abc"}})) << ClassFault::Score;
        QTest::newRow("score decimal") << cut(lineWith({{8, "1.5"}})) << ClassFault::Score;
        // This is one past the largest 32-bit signed value.
        QTest::newRow("score past 32 bits")
            << cut(lineWith({{8, "2147483648"}})) << ClassFault::Score;
        QTest::newRow("score minus alone") << cut(lineWith({{8, "-"}})) << ClassFault::Score;
        QTest::newRow("score with a blank") << cut(lineWith({{8, " 12"}})) << ClassFault::Score;
        // The quotes let the comma through the field split, but a comma is not taken as a decimal
        // point.
        QTest::newRow("mark with a comma") << cut(lineWith({{9, "\"4,375\""}})) << ClassFault::Mark;
        QTest::newRow("mark a word") << cut(lineWith({{9, "пять"_ba}})) << ClassFault::Mark;
        // 3000000 in thousandths is 3e9, which is past 32 bits.
        QTest::newRow("mark too large") << cut(lineWith({{9, "3000000"}})) << ClassFault::Mark;
        QTest::newRow("errors a word") << cut(lineWith({{10, "x"}})) << ClassFault::Errors;
        // Unlike the other numbers, seconds may not be negative.
        QTest::newRow("seconds negative") << cut(lineWith({{11, "-1"}})) << ClassFault::Seconds;
        QTest::newRow("seconds a word") << cut(lineWith({{11, "долго"_ba}})) << ClassFault::Seconds;
        // 300000000 in tenths is 3e9, which is past 32 bits.
        QTest::newRow("seconds too large")
            << cut(lineWith({{11, "300000000"}})) << ClassFault::Seconds;
        // Seventy KiB of settings is too long, while pieces_data shows a 60 KiB line still reads
        // as good.
        QTest::newRow("too long") << cut(lineWith({{12, QByteArray(70 * 1024, 'x')}}))
                                  << ClassFault::TooLong;
    }
    // The excerpt is the start of the line without its line end, cut to kExcerptBytes.
    void badLines() {
        QFETCH(QByteArray, line);
        QFETCH(ClassFault, fault);
        const Reading r = readInPieces(headerLine() + line + "\r\n" + lineWith({}));
        QCOMPARE(r.events.size(), 2);
        QVERIFY(!r.events[0].good);
        QCOMPARE(r.events[0].fault, fault);
        QCOMPARE(r.events[0].line, 2);
        QCOMPARE(r.events[0].excerpt, line.left(ClassRecordReader::kExcerptBytes));
        // Reading goes on with the next line.
        QVERIFY(r.events[1].good);
        QCOMPARE(r.events[1].line, 3);
    }

    // The final line has no line end: whole fields without CR LF, a line cut mid-field, or a
    // single byte. Each is reported as CutOff once finish(true) is called.
    void cutOffLastLine() {
        const QByteArray good = lineWith({});
        for (const QByteArray& last : {good.chopped(2), good.chopped(20), "2"_ba}) {
            const Reading r = readInPieces(headerLine() + good + last);
            QCOMPARE(r.events.size(), 2);
            QVERIFY(r.events[0].good);
            QVERIFY(!r.events[1].good);
            QCOMPARE(r.events[1].fault, ClassFault::CutOff);
            QCOMPARE(r.events[1].excerpt, last.left(ClassRecordReader::kExcerptBytes));
        }
        // A file still being written: the unfinished line waits for its end.
        Events events;
        // Here finish(false) stands for a file that is still being written.
        ClassRecordReader reader(events);
        const QByteArray first = headerLine() + good + good.left(30);
        reader.feed(first.constData(), std::size_t(first.size()));
        reader.finish(false);
        // Only the good line was reported; the thirty pending bytes produced nothing.
        QCOMPARE(events.all.size(), 1);
        // Consumption stops after the last complete line end, so a caller can resume reading from
        // there.
        QCOMPARE(reader.bytesConsumed(), headerLine().size() + good.size());
        const QByteArray rest = good.mid(30);
        reader.feed(rest.constData(), std::size_t(rest.size()));
        reader.finish(true);
        QCOMPARE(events.all.size(), 2);
        QVERIFY(events.all[1].good);
        QCOMPARE(reader.bytesConsumed(), first.size() + rest.size());
    }

    // Each fault from 0 through Seconds must have its own text.
    void faultTextsDiffer() {
        QSet<QString> texts;
        for (int f = 0; f <= int(ClassFault::Seconds); ++f)
            texts << faultText(ClassFault(f));
        QCOMPARE(texts.size(), int(ClassFault::Seconds) + 1);
        QSet<QString> refusals;
        // None is left out of the loop; every other refusal must have a distinct and non-empty
        // text.
        for (int f = int(ClassRefusal::Utf16); f <= int(ClassRefusal::NotHeader); ++f)
            refusals << refusalText(ClassRefusal(f));
        QCOMPARE(refusals.size(), int(ClassRefusal::NotHeader));
        QVERIFY(!refusals.contains(QString()));
    }

    // Whole files and the outcome of each; bom says whether a UTF-8 byte order mark must be
    // reported.
    void header_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<ClassRefusal>("refusal");
        QTest::addColumn<bool>("bom");

        const QByteArray h = headerLine();
        const QByteArray line = lineWith({});
        QTest::newRow("ours") << h + line << ClassRefusal::None << false;
        // The UTF-8 byte order mark is skipped and reported through sawUtf8Bom.
        QTest::newRow("with a BOM") << "\xEF\xBB\xBF" + h + line << ClassRefusal::None << true;
        // Extra header columns are allowed, as they are on data lines.
        QTest::newRow("more columns")
            << h.chopped(2) + ",later,\"x,y\"\r\n" + line << ClassRefusal::None << false;
        // Every header name is wrapped in quotes by turning each comma into "," and adding a quote
        // at both ends.
        QTest::newRow("names quoted") << "\"" + h.chopped(2).replace(",", "\",\"") + "\"\r\n" + line
                                      << ClassRefusal::None << false;
        QTest::newRow("LF only") << h.chopped(2) + "\n" + line << ClassRefusal::None << false;
        // Every comma in the header and the line becomes a semicolon. The file is refused as
        // Semicolons, and its BOM is still reported.
        QByteArray semicolons = "\xEF\xBB\xBF" + h + line;
        semicolons.replace(',', ';');
        QTest::newRow("spreadsheet with ; and a BOM")
            << semicolons << ClassRefusal::Semicolons << true;
        const QString text = QString::fromUtf8(h + line);
        // QString's UTF-16 units taken as raw bytes, in the host's byte order.
        QByteArray le(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QTest::newRow("UTF-16 LE with a BOM") << "\xFF\xFE" + le << ClassRefusal::Utf16 << false;
        QTest::newRow("UTF-16 LE without") << le << ClassRefusal::Utf16 << false;
        QByteArray be = le;
        // Swapping each pair of bytes gives the opposite byte order.
        for (qsizetype i = 0; i + 1 < be.size(); i += 2)
            std::swap(be[i], be[i + 1]);
        QTest::newRow("UTF-16 BE with a BOM") << "\xFE\xFF" + be << ClassRefusal::Utf16 << false;
        QTest::newRow("UTF-16 BE without") << be << ClassRefusal::Utf16 << false;
        // Quoted name, numbers and no header: the file is refused as NotHeader.
        QTest::newRow("res.txt") << cp1251(u"\"Иванов\",1,2,3,4,5,6,4.5\r\n"_s).repeated(3)
                                 << ClassRefusal::NotHeader << false;
        QTest::newRow("no header, lines only") << line + line << ClassRefusal::NotHeader << false;
        // The header must hold every name, in the writer's order and case.
        QTest::newRow("a name missing")
            << QByteArray(h).replace("account,", "") + line << ClassRefusal::NotHeader << false;
        QTest::newRow("names in another order")
            << headerLine().replace("score,mark", "mark,score") + line << ClassRefusal::NotHeader
            << false;
        QTest::newRow("names in capitals")
            << headerLine().toUpper() + line << ClassRefusal::NotHeader << false;
        // A header full of control bytes and NULs is refused as Binary.
        QTest::newRow("binary") << "PK\x03\x04\x00\x00\x08\x00junk\r\n"_ba + line
                                << ClassRefusal::Binary << false;
        // 100 KiB with no line end is refused as NotHeader instead of being waited on.
        QTest::newRow("junk without a line end")
            << QByteArray(100 * 1024, '\x7F') << ClassRefusal::NotHeader << false;
        // An empty file is not refused, but it has no header either.
        QTest::newRow("empty") << QByteArray() << ClassRefusal::None << false;
        // A header with no line end still counts as read.
        QTest::newRow("header only, cut") << h.chopped(2) << ClassRefusal::None << false;
    }
    void header() {
        QFETCH(QByteArray, file);
        QFETCH(ClassRefusal, refusal);
        QFETCH(bool, bom);
        // Piece sizes 0, 1 and 3 make the BOM and the header straddle feed calls.
        for (const qsizetype piece : {0, 1, 3}) {
            const Reading r = readInPieces(file, piece);
            QCOMPARE(r.refusal, refusal);
            QCOMPARE(r.bom, bom);
            // The test files hold a data line when they contain a second LF; a NUL only occurs in
            // files that are refused.
            const bool dataAfter = file.count('\n') > 1 || file.count('\0') > 0;
            if (refusal != ClassRefusal::None) {
                QVERIFY(!r.header);
                // Nothing of a refused file is taken, not even as bad lines.
                QVERIFY(r.events.isEmpty());
            } else if (file.isEmpty()) {
                QVERIFY(!r.header);
                QVERIFY(r.events.isEmpty());
            } else {
                QVERIFY(r.header);
                QCOMPARE(r.events.size(), dataAfter ? 1 : 0);
                if (dataAfter)
                    QVERIFY(r.events[0].good);
            }
        }
    }

    void pieces_data() {
        QTest::addColumn<QByteArray>("file");
        const QByteArray line = lineWith({});
        QByteArray mixed = "\xEF\xBB\xBF" + headerLine() + line;
        mixed += lineWith({{6, R"("a ""b"", c")"}}).chopped(2) + "\n"; // LF
        mixed += lineWith({{8, "x"}}).chopped(2) + "\r";               // lone CR
        mixed += "\r\n\r\n\n";                                         // blank lines
        mixed += lineWith({{12, QByteArray(70 * 1024, 'y')}});         // too long
        mixed += lineWith({{12, QByteArray(60 * 1024, 'z')}});         // long, good
        mixed += lineWith({{6, "\"open"}});
        mixed += line.repeated(3);
        // Each variant adds a tenth event at the end: a cut line, a long unfinished line, or a
        // line ended by a lone CR.
        QTest::newRow("mixed, cut at the end") << mixed + line.left(40);
        QTest::newRow("mixed, too long at the end") << mixed + QByteArray(80 * 1024, 'q');
        QTest::newRow("mixed, CR at the very end") << mixed + line.chopped(1);
        QByteArray semicolons = headerLine() + line;
        semicolons.replace(',', ';');
        QTest::newRow("refused") << semicolons;
        // Refused for the same reason whether the line end comes in time or not.
        QTest::newRow("UTF-16 mark, then a long line") << "\xFF\xFE" + QByteArray(80 * 1024, 'u');
        // Seventy KiB of NULs before the first line end.
        QTest::newRow("long header with NUL") << QByteArray(70 * 1024, '\0') + "\r\n" + line;
    }
    void pieces() {
        QFETCH(QByteArray, file);
        // The single-feed read is the reference that every piece size must reproduce exactly.
        const Reading whole = readInPieces(file);
        QVERIFY(!whole.events.isEmpty() || whole.refusal != ClassRefusal::None);
        if (whole.refusal == ClassRefusal::None) {
            QCOMPARE(whole.events.size(), 10);
            // Each line end counts once: CR LF, LF, a lone CR, and the blank lines.
            QCOMPARE(whole.events[2].fault, ClassFault::Score);
            QCOMPARE(whole.events[2].line, 4);
            QCOMPARE(whole.events[3].fault, ClassFault::TooLong);
            QCOMPARE(whole.events[3].line, 8);
            QVERIFY(whole.events[4].good);
        }
        // Piece sizes from one byte to just over 64 KiB put breaks inside CR LF pairs, quotes,
        // UTF-8 sequences and long lines.
        for (const qsizetype piece : {1, 2, 7, 4096, 65537}) {
            const Reading r = readInPieces(file, piece);
            QCOMPARE(r.refusal, whole.refusal);
            QCOMPARE(r.events.size(), whole.events.size());
            for (qsizetype i = 0; i < r.events.size(); ++i)
                QVERIFY2(r.events[i] == whole.events[i], qPrintable(QString::number(i)));
        }
        // With finish(true), even the unterminated last line counts as consumed.
        if (whole.refusal == ClassRefusal::None)
            QCOMPARE(whole.consumed, file.size());
    }

    // A 10 MB line neither hangs the reader nor stays in its memory.
    void tenMegabyteLine() {
        // The header plus a line without its line end, so the junk below lands in its settings
        // field.
        const QByteArray start = headerLine() + lineWith({}).chopped(2);
        const QByteArray junk(64 * 1024, 'w');
        // 160 pieces of 64 KiB make 10 MiB.
        const int pieces = 160;
        for (const bool ended : {true, false}) {
            Events events;
            ClassRecordReader reader(events);
            reader.feed(start.constData(), std::size_t(start.size()));
            // Measured after the line's start is fed, so only what the junk adds is counted.
            const std::size_t heapBefore = heapInUse();
            for (int i = 0; i < pieces; ++i)
                reader.feed(junk.constData(), std::size_t(junk.size()));
            // The reader holds the line's first bytes only, not 10 MB of it.
            QVERIFY(heapInUse() < heapBefore + 1024 * 1024);
            // With a line end the reader resumes on the next line; without one, finish(true) still
            // reports the line once, as TooLong and not as CutOff.
            if (ended) {
                const QByteArray after = "\r\n" + lineWith({});
                reader.feed(after.constData(), std::size_t(after.size()));
            }
            reader.finish(true);
            QCOMPARE(events.all.size(), ended ? 2 : 1);
            QVERIFY(!events.all[0].good);
            QCOMPARE(events.all[0].fault, ClassFault::TooLong);
            // The excerpt is the line's first 200 bytes, counted from just after the header.
            QCOMPARE(events.all[0].excerpt, (start.mid(headerLine().size()) + junk).left(200));
            if (ended)
                QVERIFY(events.all[1].good);
        }
        // All at once, as one piece.
        const QByteArray big = start + QByteArray(10 * 1024 * 1024, 'w') + "\r\n";
        const Reading r = readInPieces(big);
        QCOMPARE(r.events.size(), 1);
        QCOMPARE(r.events[0].fault, ClassFault::TooLong);
        // Even in one feed the excerpt is cut to kExcerptBytes.
        QCOMPARE(r.events[0].excerpt.size(), qsizetype(ClassRecordReader::kExcerptBytes));
    }

    void readsAFile() {
        QTemporaryDir dir;
        QByteArray file = headerLine();
        for (int i = 0; i < 5000; ++i)
            file +=
                lineWith({{8, QByteArray::number(i)}, {6, "ученик " + QByteArray::number(i % 37)}});
        file += "oops\r\n";
        const QString path = dir.filePath(u"results.csv"_s);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(file), file.size());
        out.close();

        ClassRows rows;
        // The 3 is the source tag that every row and bad line is expected to carry.
        ClassRowsSink sink(rows, 3);
        ClassRecordReader reader(sink);
        // open(2) needs the path in the local file name encoding; O_CLOEXEC keeps the descriptor
        // from passing to child processes.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QString error;
        QVERIFY(readClassRecord(fd, reader, &error));
        ::close(fd);
        QCOMPARE(rows.size(), std::size_t(5000));
        QCOMPARE(rows.badLineCount(), 1);
        QCOMPARE(rows.badLines()[0].line, 5002);
        QCOMPARE(rows.badLines()[0].source, 3);
        // Each text is kept once: the computer, the account, the pupils...
        QCOMPARE(rows.row(0).computer, rows.row(4999).computer);
        QCOMPARE(rows.row(0).pupil, rows.row(37).pupil);
        QVERIFY(rows.row(0).pupil != rows.row(1).pupil);
        QVERIFY(rows.text(rows.row(36).pupil) == "ученик 36");
        // The other seven texts are the same on every line, and the pupil takes 37 values.
        QCOMPARE(rows.textCount(), 7u + 37u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.row(i).score, int(i));
            QCOMPARE(rows.row(i).line, std::uint32_t(i) + 2);
            QCOMPARE(rows.row(i).source, 3);
        }
    }

    void badLinesListedAndCounted() {
        QByteArray file = headerLine();
        // Five more bad lines than ClassRows keeps in its list.
        for (std::size_t i = 0; i < ClassRows::kListedBadLines + 5; ++i)
            file += "bad\r\n";
        file += lineWith({});
        ClassRows rows;
        ClassRowsSink sink(rows, 0);
        ClassRecordReader reader(sink);
        reader.feed(file.constData(), std::size_t(file.size()));
        reader.finish(true);
        QCOMPARE(rows.size(), std::size_t(1));
        // Only the first kListedBadLines are kept with details, while the count includes them all.
        QCOMPARE(rows.badLines().size(), ClassRows::kListedBadLines);
        QCOMPARE(rows.badLineCount(), qint64(ClassRows::kListedBadLines + 5));
        // The stored excerpt excludes the CR LF.
        QVERIFY(rows.badLines().back().excerpt == "bad");
    }
};

// Runs the tests under a QCoreApplication; the moc include after it supplies the meta-object code
// for the Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TestClassRecordReader)
#include "tst_class_record_reader.moc"
