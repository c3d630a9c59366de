// results.csv: the line as it is written, read back by our own reader and by
// Python's csv module, and the header when several programs append at once.
// The faults every append meets are tried in tst_results_file, on both files.

#include "ClassRecord.h"
#include "FileBytes.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace results;

// Checks the results CSV format from both sides. classRecordLine turns a ClassLine into bytes that
// must match exact expected lines, and splitClassRecord reads them back so a second write can show
// the bytes are stable. Data-driven slots pair a *_data table with a body that fetches each row,
// so ClassLine is registered as a metatype to travel through QTest columns. Most rows start from
// plainLine and change one field, so their expected bytes differ from kPlainLine only there. Later
// slots work on disk: the header is written only into an empty file, forked children race on a
// locked file, and an external Python script must agree with what was written.
Q_DECLARE_METATYPE(results::ClassLine)

namespace {

// Builds a time with a fixed offset from UTC given in seconds, using
// QTimeZone::fromSecondsAheadOfUtc from Qt 6.5 and the offset constructor before it; both name the
// same moment, e.g. 3 * 3600 is written as +03:00.
QDateTime at(QDate date, QTime time, int secondsAheadOfUtc) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QDateTime(date, time, QTimeZone::fromSecondsAheadOfUtc(secondsAheadOfUtc));
#else
    return QDateTime(date, time, Qt::OffsetFromUTC, secondsAheadOfUtc);
#endif
}

// The reference line that most rows vary: every field is set except settings, so its written form
// is kPlainLine, whose last field is empty before CRLF.
ClassLine plainLine() {
    ClassLine line;
    line.time = at(QDate(2026, 12, 13), QTime(10, 41, 7), 3 * 3600);
    line.computer = QStringLiteral("pc-07");
    line.account = QStringLiteral("pupil7");
    line.program = QStringLiteral("mouse");
    line.version = QStringLiteral("1.0");
    line.run = QStringLiteral("0123456789abcdef");
    line.pupil = QStringLiteral("Ann");
    line.activity = QStringLiteral("left");
    line.score = 10;
    line.mark = QStringLiteral("4.375");
    line.errors = 2;
    line.seconds = 12.5;
    return line;
}
// The exact bytes classRecordLine must give for plainLine: thirteen fields in header order, the
// time with its +03:00 offset, 12.5 seconds with a point, the empty settings field, then CRLF.
const QByteArray kPlainLine =
    "2026-12-13T10:41:07+03:00,pc-07,pupil7,mouse,1.0,0123456789abcdef,Ann,left,10,4.375,2,12.5,"
    "\r\n";

// The plain line with another pupil, and that line as it is written.
ClassLine withPupil(const QString& pupil) {
    ClassLine line = plainLine();
    line.pupil = pupil;
    return line;
}
// The pupil field is spliced in already escaped, so rows give the quoted or blanked form rather
// than the raw name.
QByteArray withPupilField(const QByteArray& field) {
    return "2026-12-13T10:41:07+03:00,pc-07,pupil7,mouse,1.0,0123456789abcdef," + field +
           ",left,10,4.375,2,12.5,\r\n";
}
ClassLine withSeconds(std::optional<double> seconds) {
    ClassLine line = plainLine();
    line.seconds = seconds;
    return line;
}
// The field goes between the errors field 2 and the empty settings field; an empty argument stands
// for seconds that are not written at all.
QByteArray withSecondsField(const QByteArray& field) {
    return "2026-12-13T10:41:07+03:00,pc-07,pupil7,mouse,1.0,0123456789abcdef,Ann,left,10,4.375,"
           "2," +
           field + ",\r\n";
}

// Takes the bytes by value so replace edits a copy; every occurrence is replaced, and each text
// the Python rows replace occurs once in the header or the line.
QByteArray edited(QByteArray bytes, const char* from, const char* to) {
    return bytes.replace(from, to);
}

using Lines = QList<QStringList>;
// Turns nested literals into the reader's result shape, one QStringList per record, decoding each
// text as UTF-8 so Cyrillic expectations compare equal.
Lines linesOf(std::initializer_list<std::initializer_list<const char*>> texts) {
    Lines out;
    for (const auto& line : texts) {
        QStringList fields;
        for (const char* text : line)
            fields << QString::fromUtf8(text);
        out << fields;
    }
    return out;
}

// The column names in kClassColumnNames order, which the header test shows are plain ASCII; used
// as the expected first record of every read.
QStringList columnNames() {
    QStringList names;
    for (const char* name : kClassColumnNames)
        names << QString::fromLatin1(name);
    return names;
}

// Looks a column up by its enum's position; QStringList::value gives an empty string for a short
// record, so a missing column fails the comparison instead of reading past the end.
QString field(const QStringList& fields, ClassColumn column) {
    return fields.value(static_cast<int>(column));
}

// The checked-in sample: a line of each program, and the names that have
// broken records before: a comma, quotes, Cyrillic, a line break, none, blanks.
QList<ClassLine> sampleLines() {
    // Every entry shares computer, account and version and differs in time, offset, run and the
    // fields its program fills.
    QList<ClassLine> lines;
    const auto add = [&](QDateTime time, const char* program, const char* run, QString pupil,
                         const char* activity, std::optional<int> score, const char* mark,
                         std::optional<int> errors, std::optional<double> seconds) {
        ClassLine line;
        line.time = std::move(time);
        line.computer = QStringLiteral("kab12-pc03");
        line.account = QStringLiteral("ученик");
        line.program = QString::fromLatin1(program);
        line.version = QStringLiteral("1.0");
        line.run = QString::fromLatin1(run);
        line.pupil = std::move(pupil);
        line.activity = QString::fromUtf8(activity);
        line.score = score;
        line.mark = QString::fromLatin1(mark);
        line.errors = errors;
        line.seconds = seconds;
        lines << line;
    };
    const QDate day(2026, 12, 13);
    add(at(day, QTime(10, 41, 7), 3 * 3600), "mouse", "3f9a0c1e5b7d2468",
        QStringLiteral("Иванова Мария"), "Левая", 10, "4.375", 0, 12.5);
    add(at(day, QTime(10, 42, 30), 3 * 3600), "mouse", "3f9a0c1e5b7d2468",
        QStringLiteral("Doe, John"), "Правая", 7, "4", 3, 30.0);
    // Offset zero, so the time is written with +00:00.
    add(at(day, QTime(7, 50, 0), 0), "facetap", "00000000000000ff",
        QStringLiteral("Иван \"Ваня\" Петров"), "Лица", 18, "", 2, 61.25);
    // An offset of -(5 * 3600 + 1800) = -19800 seconds, written -05:30; the line break inside the
    // name is written as a blank.
    add(at(day, QTime(2, 15, 59), -(5 * 3600 + 1800)), "pathtrace", "ABCDEF0123456789",
        QStringLiteral("Анна\nСмирнова"), "Уровень 1", 1, "", 0, 3.0);
    // No pupil and no counts: score, errors and seconds are nullopt and the mark is empty, so all
    // four fields are written empty.
    add(at(day, QTime(11, 0, 0), 3 * 3600), "pathtrace", "fedcba9876543210", QString(), "Уровень 2",
        std::nullopt, "", std::nullopt, std::nullopt);
    // Blanks at both ends of the name, which make the writer quote the field.
    add(at(day, QTime(11, 5, 1), 3 * 3600), "facetap", "0a1b2c3d4e5f6071",
        QStringLiteral(" Ёжик №1 "), "Лица", 20, "5", 0, 45.0);
    return lines;
}

// Runs the Python check on `file`; its exit code and what it said.
std::pair<int, QByteArray> pythonCheck(const QString& file, const QStringList& pupils = {}) {
    // Merged channels put the script's error output into the returned text; a timeout or crash
    // returns -1, which never equals an expected 0 or 1. The pupils follow the file name as extra
    // arguments, and the "another pupil" row shows the check fails when a name in the file differs
    // from them.
    QProcess python;
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(QStringLiteral(PYTHON3_BIN),
                 QStringList{QStringLiteral(CSV_ROUNDTRIP_SCRIPT), file} + pupils);
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit)
        return {-1, python.readAll()};
    return {python.exitCode(), python.readAll()};
}

} // namespace

class TestClassRecord : public QObject {
    Q_OBJECT
private slots:
    void headerNamesTheColumnsInOrder() {
        // The header is thirteen names ending in settings, then CRLF; reading it back must give
        // exactly one record equal to columnNames.
        QCOMPARE(classRecordHeader(),
                 QByteArray("time,computer,account,program,version,run,pupil,activity,score,mark,"
                            "errors,seconds,settings\r\n"));
        QCOMPARE(splitClassRecord(classRecordHeader()), Lines{columnNames()});
        QCOMPARE(QByteArray(kClassRecordFileName), QByteArray("results.csv"));
    }

    // Each row holds a line, its exact bytes, and the pupil as read back, which differs from the
    // line's pupil wherever characters are turned into blanks.
    void line_data() {
        QTest::addColumn<ClassLine>("line");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("pupilRead");

        QTest::newRow("plain") << plainLine() << kPlainLine << QStringLiteral("Ann");
        QTest::newRow("Cyrillic in UTF-8")
            << withPupil(QStringLiteral("Ёжик Иванов")) << withPupilField("Ёжик Иванов")
            << QStringLiteral("Ёжик Иванов");
        // A character outside the first plane is a surrogate pair in QString and must come out as
        // four UTF-8 bytes in the field.
        QTest::newRow("beyond the first plane")
            << withPupil(QStringLiteral("Аня 😀")) << withPupilField("Аня \xF0\x9F\x98\x80")
            << QStringLiteral("Аня 😀");
        QTest::newRow("comma: quoted")
            << withPupil(QStringLiteral("Doe, John")) << withPupilField("\"Doe, John\"")
            << QStringLiteral("Doe, John");
        // Inner quotes are doubled and the whole field wrapped in quotes.
        QTest::newRow("quotes: doubled inside quotes")
            << withPupil(QStringLiteral("Иван \"Ваня\"")) << withPupilField("\"Иван \"\"Ваня\"\"\"")
            << QStringLiteral("Иван \"Ваня\"");
        // A quote as the first character forces quoting: three quotes, then A, then the closing
        // quote.
        QTest::newRow("a quote first") << withPupil(QStringLiteral("\"A"))
                                       << withPupilField("\"\"\"A\"") << QStringLiteral("\"A");
        // CR and LF each become a blank, so one line break gives two blanks and the field needs no
        // quotes.
        QTest::newRow("CR LF become blanks")
            << withPupil(QStringLiteral("Анна\r\nСмирнова")) << withPupilField("Анна  Смирнова")
            << QStringLiteral("Анна  Смирнова");
        QTest::newRow("LF, tab and NUL become blanks")
            << withPupil(QStringLiteral("a\nb\tc") + QChar(0) + u'd') << withPupilField("a b c d")
            << QStringLiteral("a b c d");
        QTest::newRow("Unicode line breaks and DEL become blanks")
            << withPupil(QStringLiteral("a\u2028b\u2029c\u0085d\u007Fe"))
            << withPupilField("a b c d e") << QStringLiteral("a b c d e");
        QTest::newRow("blanks at the ends: quoted")
            << withPupil(QStringLiteral(" Ann ")) << withPupilField("\" Ann \"")
            << QStringLiteral(" Ann ");
        // The tab is turned into a blank first, and that leading blank then makes the field
        // quoted.
        QTest::newRow("a tab first: a blank, quoted")
            << withPupil(QStringLiteral("\tAnn")) << withPupilField("\" Ann\"")
            << QStringLiteral(" Ann");
        // An empty name is an empty field, not a pair of quotes, and reads back as an empty
        // QString.
        QTest::newRow("no name") << withPupil(QString()) << withPupilField("") << QString();

        // Unset counts and an empty mark each leave an empty field: score, mark, errors, seconds
        // and settings give five commas after left.
        ClassLine empty = plainLine();
        empty.score.reset();
        empty.mark.clear();
        empty.errors.reset();
        empty.seconds.reset();
        QTest::newRow("nothing to count")
            << empty
            << QByteArray("2026-12-13T10:41:07+03:00,pc-07,pupil7,mouse,1.0,0123456789abcdef,Ann,"
                          "left,,,,,\r\n")
            << QStringLiteral("Ann");
        // Both ends of int are written in full decimal, including the minus sign of INT_MIN.
        ClassLine big = plainLine();
        big.score = INT_MAX;
        big.errors = INT_MIN;
        QTest::newRow("the ends of int")
            << big
            << QByteArray("2026-12-13T10:41:07+03:00,pc-07,pupil7,mouse,1.0,0123456789abcdef,Ann,"
                          "left,2147483647,4.375,-2147483648,12.5,\r\n")
            << QStringLiteral("Ann");
        // The same rules hold beyond the pupil: the computer's LF becomes a blank, the commas in
        // activity and mark are quoted, and settings is written as given.
        ClassLine others = plainLine();
        others.computer = QStringLiteral("pc\n07");
        others.activity = QStringLiteral("Левая, двойной");
        others.mark = QStringLiteral("4,5");
        others.settings = QStringLiteral("speed=2");
        QTest::newRow("every text field is made safe")
            << others
            << QByteArray("2026-12-13T10:41:07+03:00,pc 07,pupil7,mouse,1.0,0123456789abcdef,Ann,"
                          "\"Левая, двойной\",10,\"4,5\",2,12.5,speed=2\r\n")
            << QStringLiteral("Ann");

        // Seconds keep one decimal; 12.25 is exact in binary, so this row shows that a tie rounds
        // up, to 12.3.
        QTest::newRow("seconds: a quarter rounds up")
            << withSeconds(12.25) << withSecondsField("12.3") << QStringLiteral("Ann");
        // A trailing .0 is dropped: 3.0 is written as 3.
        QTest::newRow("seconds: whole, no point")
            << withSeconds(3.0) << withSecondsField("3") << QStringLiteral("Ann");
        // 59.96 rounds to 60.0 and then loses its point, giving 60.
        QTest::newRow("seconds: rounding to a whole")
            << withSeconds(59.96) << withSecondsField("60") << QStringLiteral("Ann");
        // 0.04 rounds to 0.0 and is written as 0, not left empty, so a tiny time still counts as a
        // time.
        QTest::newRow("seconds: under a twentieth")
            << withSeconds(0.04) << withSecondsField("0") << QStringLiteral("Ann");
        QTest::newRow("seconds: large")
            << withSeconds(86400.5) << withSecondsField("86400.5") << QStringLiteral("Ann");
        // Negative, NaN and infinite seconds all give an empty field, the same as an unset value.
        QTest::newRow("seconds: negative is no time")
            << withSeconds(-1.0) << withSecondsField("") << QStringLiteral("Ann");
        QTest::newRow("seconds: not a number")
            << withSeconds(std::numeric_limits<double>::quiet_NaN()) << withSecondsField("")
            << QStringLiteral("Ann");
        QTest::newRow("seconds: infinite") << withSeconds(std::numeric_limits<double>::infinity())
                                           << withSecondsField("") << QStringLiteral("Ann");
    }
    // Each row is checked three ways: the exact bytes, a read under the header in which every
    // column is present, and a second write of the pupil as read, which must give the same bytes,
    // so blanking and quoting are stable.
    void line() {
        QFETCH(ClassLine, line);
        QFETCH(QByteArray, written);
        QFETCH(QString, pupilRead);
        const QByteArray bytes = classRecordLine(line);
        QCOMPARE(bytes, written);

        // Read back: the header, then one line of every column.
        const QList<QStringList> read = splitClassRecord(classRecordHeader() + bytes);
        QCOMPARE(read.size(), qsizetype(2));
        QCOMPARE(read[0], columnNames());
        QCOMPARE(read[1].size(), qsizetype(kClassColumnNames.size()));
        QCOMPARE(field(read[1], ClassColumn::Pupil), pupilRead);
        QCOMPARE(field(read[1], ClassColumn::Run), line.run);
        // A set score reads back as its decimal, an unset one as an empty string.
        QCOMPARE(field(read[1], ClassColumn::Score),
                 line.score ? QString::number(*line.score) : QString());
        // What is read is written the same way again.
        ClassLine again = line;
        again.pupil = pupilRead;
        QCOMPARE(classRecordLine(again), written);
    }

    // Only the first field is compared; UTC is written as +00:00, and the "Z for UTC" Python row
    // shows that Z fails the check.
    void time_data() {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QByteArray>("written");
        const QDate day(2026, 12, 13);
        QTest::newRow("three hours ahead")
            << at(day, QTime(10, 41, 7), 10800) << QByteArray("2026-12-13T10:41:07+03:00");
        QTest::newRow("UTC as +00:00, not Z") << QDateTime(day, QTime(7, 41, 7), QTimeZone::utc())
                                              << QByteArray("2026-12-13T07:41:07+00:00");
        QTest::newRow("offset zero")
            << at(day, QTime(7, 41, 7), 0) << QByteArray("2026-12-13T07:41:07+00:00");
        QTest::newRow("behind, half hours") << at(day, QTime(2, 11, 7), -(5 * 3600 + 1800))
                                            << QByteArray("2026-12-13T02:11:07-05:30");
        // 5 * 3600 + 45 * 60 = 20700 seconds, an offset with minutes that are not a half hour,
        // written +05:45.
        QTest::newRow("a quarter hour") << at(QDate(2027, 1, 2), QTime(0, 0, 0), 5 * 3600 + 45 * 60)
                                        << QByteArray("2027-01-02T00:00:00+05:45");
        // Milliseconds are cut, not rounded: .999 still gives :07.
        QTest::newRow("milliseconds dropped")
            << at(day, QTime(10, 41, 7, 999), 10800) << QByteArray("2026-12-13T10:41:07+03:00");
        // An offset of 1817 seconds has no exact hh:mm form, so the moment is written in UTC:
        // 10:00:00 minus 1817 s gives 09:29:43+00:00.
        QTest::newRow("an offset with seconds: the moment in UTC")
            << at(day, QTime(10, 0, 0), 1817) << QByteArray("2026-12-13T09:29:43+00:00");
        // An invalid time gives an empty first field.
        QTest::newRow("no time") << QDateTime() << QByteArray();
    }
    // The first field is everything before the first comma, since a written time holds none. Where
    // a time is written, reading it as ISO must give the same second as the input, because
    // toSecsSinceEpoch drops the milliseconds on both sides.
    void time() {
        QFETCH(QDateTime, time);
        QFETCH(QByteArray, written);
        ClassLine line = plainLine();
        line.time = time;
        const QByteArray bytes = classRecordLine(line);
        QCOMPARE(bytes.left(bytes.indexOf(',')), written);
        if (!written.isEmpty()) {
            const QDateTime read = QDateTime::fromString(QString::fromLatin1(written), Qt::ISODate);
            QCOMPARE(read.toSecsSinceEpoch(), time.toSecsSinceEpoch());
        }
    }

    // What the programs hand over: the local time, in the zone TZ names.
    void localTimeKeepsItsOffset_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("offset");
        QTest::newRow("UTC") << QByteArray("UTC0") << QStringLiteral("+00:00");
        QTest::newRow("three hours ahead") << QByteArray("MSK-3") << QStringLiteral("+03:00");
        QTest::newRow("behind") << QByteArray("EST5") << QStringLiteral("-05:00");
    }
    void localTimeKeepsItsOffset() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, offset);
        // The old value and whether TZ was set at all are both kept, so the variable is afterwards
        // restored or unset exactly as it was; tzset makes the C library read each change.
        const QByteArray saved = qgetenv("TZ");
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", zone);
        ::tzset();
        ClassLine line = plainLine();
        // A local time from the clock, as programs hand it over, so its offset comes from TZ.
        line.time = QDateTime::currentDateTime();
        const QString written = splitClassRecord(classRecordLine(line)).value(0).value(0);
        // A local time's moment follows TZ: taken before TZ is put back.
        const qint64 moment = line.time.toSecsSinceEpoch();
        if (hadZone)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        ::tzset();

        // The exact form: no fraction of a second, no Z, and a signed hh:mm offset.
        static const QRegularExpression form(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"));
        QVERIFY2(form.match(written).hasMatch(), qPrintable(written));
        QVERIFY2(written.endsWith(offset), qPrintable(written));
        const QDateTime read = QDateTime::fromString(written, Qt::ISODate);
        QCOMPARE(read.toSecsSinceEpoch(), moment);
    }

    void reader_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Lines>("expected");
        QTest::newRow("nothing") << QByteArray() << Lines();
        QTest::newRow("plain") << QByteArray("a,b\r\nc,d\r\n") << linesOf({{"a", "b"}, {"c", "d"}});
        QTest::newRow("the last line without its end")
            << QByteArray("a,b\r\nc,d") << linesOf({{"a", "b"}, {"c", "d"}});
        // LF and CR on their own each end a record, the same as CRLF.
        QTest::newRow("LF and CR alone end lines too")
            << QByteArray("a\nb\rc\r\n") << linesOf({{"a"}, {"b"}, {"c"}});
        QTest::newRow("empty fields")
            << QByteArray(",a,,b,\r\n") << linesOf({{"", "a", "", "b", ""}});
        QTest::newRow("quoted comma and quotes")
            << QByteArray("\"Doe, John\",\"say \"\"hi\"\"\",\"\"\r\n")
            << linesOf({{"Doe, John", "say \"hi\"", ""}});
        // Inside quotes, CRLF is kept in the field, and the record goes on to c.
        QTest::newRow("line ends inside quotes belong to the field")
            << QByteArray("\"a\r\nb\",c\r\nd\r\n") << linesOf({{"a\r\nb", "c"}, {"d"}});
        // Quotes count only at the start of a field; one inside an unquoted field is plain text.
        QTest::newRow("a quote inside an unquoted field is kept")
            << QByteArray("a\"b,c\r\n") << linesOf({{"a\"b", "c"}});
        // An unclosed quote takes the rest of the input as its field rather than dropping the
        // record.
        QTest::newRow("a line cut inside quotes runs to the end")
            << QByteArray("a,\"Bo") << linesOf({{"a", "Bo"}});
        // Blank lines give no record at all, not a record with one empty field.
        QTest::newRow("empty lines are no records")
            << QByteArray("\r\na\r\n\r\n\nb\r\n") << linesOf({{"a"}, {"b"}});
        // A UTF-8 byte-order mark at the start is skipped, so the first name reads as time.
        QTest::newRow("byte-order mark ignored")
            << QByteArray("\xEF\xBB\xBFtime,pupil\r\n") << linesOf({{"time", "pupil"}});
        QTest::newRow("UTF-8") << QByteArray("Ёжик,\"Аня, Боря\"\r\n")
                               << linesOf({{"Ёжик", "Аня, Боря"}});
    }
    void reader() {
        QFETCH(QByteArray, bytes);
        QFETCH(Lines, expected);
        QCOMPARE(splitClassRecord(bytes), expected);
    }

    // A later version may add columns: ours are still where they were.
    void columnsAddedLaterAreIgnored() {
        // chopped(2) removes each CRLF so two more names and two more values can be added; the
        // record then has 15 fields, the first 13 in place, and the last keeps its quoted comma.
        const QByteArray wider = classRecordHeader().chopped(2) + ",device,note\r\n" +
                                 kPlainLine.chopped(2) + ",tablet,\"x, y\"\r\n";
        const QList<QStringList> read = splitClassRecord(wider);
        QCOMPARE(read.size(), qsizetype(2));
        QCOMPARE(read[0].mid(0, 13), columnNames());
        QCOMPARE(read[1].size(), qsizetype(15));
        QCOMPARE(field(read[1], ClassColumn::Pupil), QStringLiteral("Ann"));
        QCOMPARE(field(read[1], ClassColumn::Seconds), QStringLiteral("12.5"));
        QCOMPARE(read[1].last(), QStringLiteral("x, y"));
    }

    void headerOnlyWhereTheFileIsEmpty_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray header = classRecordHeader();
        QTest::newRow("no file yet") << false << QByteArray() << header + kPlainLine;
        QTest::newRow("an empty file") << true << QByteArray() << header + kPlainLine;
        QTest::newRow("header and a line")
            << true << header + kPlainLine << header + kPlainLine + kPlainLine;
        // A last line without its end gets CRLF before the new line, so records never run
        // together.
        QTest::newRow("the last line without its end")
            << true << header + kPlainLine.chopped(2) << header + kPlainLine + kPlainLine;
        // A header cut short is not written again: the file is not empty, so only a line end and
        // the new line are added.
        QTest::newRow("the header cut short")
            << true << header.left(20) << header.left(20) + "\r\n" + kPlainLine;
    }
    void headerOnlyWhereTheFileIsEmpty() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // QTemporaryDir gives each row a fresh directory, so the rows never share a file.
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(kClassRecordFileName));
        if (exists)
            writeAll(path, before);
        const AppendOutcome outcome = appendClassLine(path, plainLine());
        QVERIFY2(outcome.saved, qPrintable(outcome.error));
        QCOMPARE(readAll(path), after);
        // The next line comes alone.
        QVERIFY(appendClassLine(path, plainLine()).saved);
        QCOMPARE(readAll(path), after + kPlainLine);
    }

    // Programs on one computer start the file at once: one header, whole lines.
    // The file is new and empty, and held by another program while they all
    // open it, so each of them has seen it empty before its turn comes.
    void programsAppendingAtOnceWriteOneHeader() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(kClassRecordFileName));
        // O_EXCL makes this the file's creator, so the file is new and empty; the exclusive flock
        // holds it, so the children's appends wait for it.
        const int holder = ::open(QFile::encodeName(path).constData(),
                                  O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_EX), 0);
        // Each child writes one byte to the pipe before its first append, so the parent knows that
        // all four have started.
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        constexpr int kPrograms = 4;
        constexpr int kLinesEach = 25;
        QList<pid_t> children;
        for (int p = 0; p < kPrograms; ++p) {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // The holder's lock lasts while any copy of its descriptor is open.
                ::close(holder);
                ::close(ready[0]);
                ClassLine line = plainLine();
                // The run field is the child's number as sixteen hex digits, e.g. p = 3 gives
                // 0000000000000003, so every line read can be traced to its child.
                line.run = QStringLiteral("%1").arg(p, 16, 16, QLatin1Char('0'));
                // The append comes first in each fold, so one failure does not skip the later
                // appends; the exit code carries the result to the parent.
                bool allSaved = ::write(ready[1], "r", 1) == 1;
                for (int i = 0; i < kLinesEach; ++i) {
                    line.score = i;
                    allSaved =
                        appendClassLine(path, line, std::chrono::seconds(10)).saved && allSaved;
                }
                ::_exit(allSaved ? 0 : 1);
            }
            children << child;
        }
        ::close(ready[1]);
        char started[kPrograms];
        qsizetype told = 0;
        while (told < kPrograms) {
            // A read may return fewer bytes than asked; told counts them until four have arrived.
            const ssize_t n = ::read(ready[0], started + told, std::size_t(kPrograms - told));
            if (n <= 0)
                break;
            told += n;
        }
        ::close(ready[0]);
        QCOMPARE(told, qsizetype(kPrograms));
        // Time for the last one told to reach the lock; were it slower, the
        // test would still pass with a correct append, only prove less.
        QTest::qSleep(200);
        ::close(holder);
        for (const pid_t child : std::as_const(children)) {
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const QByteArray bytes = readAll(path);
        QVERIFY(bytes.startsWith(classRecordHeader()));
        // The header appears once in the whole file, not just at its start.
        QCOMPARE(bytes.count(classRecordHeader()), 1);
        const QList<QStringList> read = splitClassRecord(bytes);
        QCOMPARE(read.size(), qsizetype(1 + kPrograms * kLinesEach));
        QList<int> next(kPrograms, 0); // each program's lines in its own order
        for (qsizetype i = 1; i < read.size(); ++i) {
            QCOMPARE(read[i].size(), qsizetype(kClassColumnNames.size()));
            bool ok = false;
            const int program = field(read[i], ClassColumn::Run).toInt(&ok, 16);
            QVERIFY(ok && program >= 0 && program < kPrograms);
            // Within one child the scores must come out 0, 1, 2 and so on, so none of its lines
            // was reordered or lost, while lines of different children may interleave.
            QCOMPARE(field(read[i], ClassColumn::Score), QString::number(next[program]++));
        }
        // Each child ended at 25, so all 100 lines are present, plus the header.
        QCOMPARE(next, QList<int>(kPrograms, kLinesEach));
    }

    // The window's Appender waits for another program's lock on an empty
    // results.csv and then writes the header with the line; a res.txt record
    // in the same queue gets none.
    void appenderWritesTheHeaderOnceTheLockIsFree() {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QString::fromLatin1(kClassRecordFileName));
        const QString txt = dir.filePath(QStringLiteral("res.txt"));
        // No O_EXCL here: the file only needs to exist, empty and locked.
        const int holder =
            ::open(QFile::encodeName(csv).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_EX), 0);

        Appender appender;
        QList<AppendOutcome> outcomes;
        const auto note = [&](const AppendOutcome& o) { outcomes << o; };
        // The header goes with the csv record so it is written only if the file is empty when the
        // lock is won; the res.txt record passes none.
        appender.append(csv, classRecordLine(plainLine()), note, classRecordHeader());
        appender.append(txt, "\"Ann\",10,10,10,5,10,6,4.375\r\n", note);
        // One tick makes one attempt; with the lock held, the csv record waits and the res.txt
        // record queued behind it is not done either, so no outcome is reported.
        appender.tick();
        QVERIFY(appender.waiting());
        QVERIFY(outcomes.isEmpty());
        QCOMPARE(readAll(csv), QByteArray());

        ::close(holder);
        // Once the lock is free, a single tick writes both records in queue order and reports
        // both.
        appender.tick();
        QVERIFY(!appender.waiting());
        QCOMPARE(outcomes.size(), qsizetype(2));
        QVERIFY(outcomes[0].saved && outcomes[1].saved);
        QCOMPARE(readAll(csv), classRecordHeader() + kPlainLine);
        QCOMPARE(readAll(txt), QByteArray("\"Ann\",10,10,10,5,10,6,4.375\r\n"));

        // With the queue empty, the append finishes inside the call itself: its outcome arrives at
        // once, and since the file is no longer empty, no second header is written.
        appender.append(csv, classRecordLine(plainLine()), note, classRecordHeader());
        QCOMPARE(outcomes.size(), qsizetype(3));
        QCOMPARE(readAll(csv), classRecordHeader() + kPlainLine + kPlainLine);
    }

    // The checked-in sample is what the writer makes today (MOUSE_WRITE_SAMPLE=1
    // writes it anew after a deliberate change of the format).
    void theSampleIsWhatTheWriterWrites() {
        // The expected bytes are the header plus each sample line; with MOUSE_WRITE_SAMPLE=1 the
        // sample file is overwritten first, so the comparison then passes by construction.
        QByteArray expected = classRecordHeader();
        for (const ClassLine& line : sampleLines())
            expected += classRecordLine(line);
        const QString sample = QStringLiteral(CLASS_RECORD_SAMPLE);
        if (qgetenv("MOUSE_WRITE_SAMPLE") == "1")
            writeAll(sample, expected);
        QCOMPARE(readAll(sample), expected);
    }

    // Python's csv module reads what was appended, tricky names included.
    void pythonReadsTheAppendedFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(kClassRecordFileName));
        QList<ClassLine> lines = sampleLines();
        // Six more copies of the first sample line, each with one hard name: a tab, a NUL, a line
        // separator, two quotes, an emoji and a lone comma.
        const QStringList more = {QStringLiteral("tab\there"), QStringLiteral("nul") + QChar(0),
                                  QStringLiteral("a\u2028b"),  QStringLiteral("\"\""),
                                  QStringLiteral("emoji 😀"),   QStringLiteral(",")};
        for (const QString& pupil : more) {
            ClassLine line = lines.first();
            line.pupil = pupil;
            lines << line;
        }
        QStringList pupils;
        for (const ClassLine& line : std::as_const(lines)) {
            QVERIFY(appendClassLine(path, line).saved);
            // As Python should read them: control characters as blanks.
            QString expected = line.pupil;
            for (QChar& c : expected) {
                if (c.unicode() < 0x20 || c.unicode() == 0x2028)
                    c = u' ';
            }
            pupils << expected;
        }
        const auto [code, said] = pythonCheck(path, pupils);
        QVERIFY2(code == 0, said.constData());
    }

    // The Python check fails where it should, so its passing means something.
    void pythonCheckPassesOnlyWhatIsPromised_data() {
        // Each row damages one thing in an otherwise good file and must fail with exit code 1,
        // while the untouched file must give 0.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("exitCode");
        const QByteArray header = classRecordHeader();
        QTest::newRow("untouched") << header + kPlainLine << 0;
        QTest::newRow("header misspelt") << edited(header, "seconds", "secs") + kPlainLine << 1;
        // Replacing ",12.5," with "," drops the seconds field, leaving twelve.
        QTest::newRow("a short line") << header + edited(kPlainLine, ",12.5,", ",") << 1;
        QTest::newRow("Z for UTC")
            << header + edited(kPlainLine, "2026-12-13T10:41:07+03:00", "2026-12-13T07:41:07Z")
            << 1;
        QTest::newRow("time without offset")
            << header + edited(kPlainLine, "T10:41:07+03:00", "T10:41:07") << 1;
        QTest::newRow("fractions of a second")
            << header + edited(kPlainLine, "T10:41:07+03:00", "T10:41:07.5+03:00") << 1;
        QTest::newRow("run of 15 digits")
            << header + edited(kPlainLine, "0123456789abcdef", "0123456789abcde") << 1;
        // Only the header's line end is changed to LF, and that alone must fail the check.
        QTest::newRow("LF line ends") << edited(header, "\r\n", "\n") + kPlainLine << 1;
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + header + kPlainLine << 1;
        QTest::newRow("a decimal comma")
            << header + edited(kPlainLine, ",12.5,", ",\"12,5\",") << 1;
        // Ann written as Anna no longer matches the one pupil passed to the check.
        QTest::newRow("another pupil") << header + edited(kPlainLine, ",Ann,", ",Anna,") << 1;
    }
    void pythonCheckPassesOnlyWhatIsPromised() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("results.csv"));
        writeAll(path, bytes);
        // Ann is the only expected pupil, the one kPlainLine holds.
        const auto [code, said] = pythonCheck(path, {QStringLiteral("Ann")});
        QVERIFY2(code == exitCode, said.constData());
    }
};

// Runs without a GUI application object; the moc include below supplies the Q_OBJECT code for a
// class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestClassRecord)
#include "tst_class_record.moc"
