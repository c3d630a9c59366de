// What a class's files amount to: res.txt records dated from the lines
// written with them, results counted by run, marks worked out from the
// scores, warnings, the start date, periods, and the records table's rows.
#include "ClassRecord.h"
#include "ClassResults.h"
#include "Journal.h"
#include "Period.h"
#include "RecordView.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace journal;

namespace {

// One pupil's entry as the fixture writes it: a res.txt record, a results.csv
// line, or both, written by the same request as the trainer does.
struct Entry {
    enum Kind { Both, RecordOnly, LineOnly } kind = Both;
    QString name;
    int left = 0; // the other exercises score 0: the total is left / 8
    QString run = u"0000000000000001"_s;
    int minute = 0; // minutes after 2026-12-07 09:00 +03:00
};

QByteArray cp1251(const QString& text) {
    return QStringEncoder("windows-1251").encode(text);
}

QByteArray recordLine(const QString& name, std::array<int, 6> scores, const QByteArray& total) {
    QByteArray bytes = '"' + cp1251(name) + '"';
    for (const int s : scores)
        bytes += ',' + QByteArray::number(s);
    return bytes + ',' + total + "\r\n";
}

QDateTime at(int minute) {
    return QDateTime(QDate(2026, 12, 7), QTime(9, 0), QTimeZone(3 * 3600)).addSecs(minute * 60);
}

QByteArray classLine(const QString& activity, const QString& name, const QString& run, int minute,
                     std::optional<int> score, const QString& mark = {},
                     const QString& program = u"mouse"_s) {
    results::ClassLine line;
    line.time = at(minute);
    line.computer = u"pc1"_s;
    line.account = u"ученик"_s;
    line.program = program;
    line.version = u"1.0"_s;
    line.run = run;
    line.pupil = name;
    line.activity = activity;
    line.score = score;
    line.mark = mark;
    return results::classRecordLine(line);
}

QString total(int left) {
    return QString::fromLatin1(
        results::formatTotal(results::totalMark(static_cast<std::int16_t>(left), 0, 0, 0)));
}

void writeFile(const QString& path, const QByteArray& bytes, bool append = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Writes one computer's res.txt and results.csv from the entries.
void writeComputer(const QString& folder, const QList<Entry>& entries) {
    QByteArray records;
    QByteArray lines = results::classRecordHeader();
    for (const Entry& e : entries) {
        if (e.kind != Entry::LineOnly)
            records += recordLine(e.name, {e.left, 0, 0, 0, 0, 0}, total(e.left).toLatin1());
        if (e.kind != Entry::RecordOnly)
            lines += classLine(u"mark"_s, e.name, e.run, e.minute, std::nullopt, total(e.left));
    }
    writeFile(folder + u"/res.txt"_s, records);
    writeFile(folder + u"/results.csv"_s, lines);
}

// The res.txt records' times, in file order, as minutes from the fixture's
// start ("-" for undated).
QStringList recordTimes(const RecordStore& store) {
    QStringList times;
    const std::int64_t start = at(0).toSecsSinceEpoch();
    for (std::size_t i = 0; i < store.size(); ++i)
        if (!store.isLine(i))
            times << (store.utc(i) == kUndated ? u"-"_s
                                               : QString::number((store.utc(i) - start) / 60));
    return times;
}

// The results as "name mark" in the order given, marks in thousandths.
QStringList resultList(const Journal& journal) {
    QStringList list;
    const RecordStore& store = journal.store();
    for (const Result& r : journal.results().all())
        list << u"%1 %2"_s.arg(store.names().text(store.nameOf(r.record))).arg(r.markMilli);
    return list;
}

QStringList shownNames(const RecordStore& store, const std::vector<std::uint32_t>& rows) {
    QStringList list;
    for (const auto i : rows)
        list << u"%1:%2"_s.arg(store.names().text(store.nameOf(i)),
                               activityTitle(store.activity(i)));
    return list;
}

} // namespace

class TestClassResults : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path(const QString& relative) const { return dir_.filePath(relative); }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // res.txt and results.csv are matched from their ends, by name and total.
    void recordsTakeTheirLinesTime_data() {
        // Each row lists the entries of one computer folder, then the expected minute offsets of
        // its res.txt records in file order, then the number of results the journal counts.
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<int>("results");
        // The run is the minute padded to 16 digits, so each matched pair has its own run; minute
        // 3 gives the run "0000000000000003".
        const auto both = [](const QString& name, int left, int minute) {
            return Entry{Entry::Both, name, left, u"%1"_s.arg(minute, 16, 10, QChar(u'0')), minute};
        };
        // A record with no line has no run and no time; its minute field is left at 0 and never
        // written.
        const auto recordOnly = [](const QString& name, int left) {
            return Entry{Entry::RecordOnly, name, left, {}, 0};
        };
        const auto lineOnly = [](const QString& name, int left, int minute) {
            return Entry{Entry::LineOnly, name, left, u"%1"_s.arg(minute, 16, 10, QChar(u'0')),
                         minute};
        };
        // Every record has a line with the same name and total, so each takes its line's minute,
        // and the three merged pairs make three results.
        QTest::newRow("every record has its line")
            << QList<Entry>{both(u"Аня"_s, 4, 1), both(u"Боря"_s, 5, 2), both(u"Аня"_s, 6, 3)}
            << QStringList{u"1"_s, u"2"_s, u"3"_s} << 3;
        // Matching starts from the files' ends, so the last two records pair with the two lines;
        // the two earlier records find no line, stay undated, and still count as results, four in
        // all.
        QTest::newRow("records older than results.csv stay undated")
            << QList<Entry>{recordOnly(u"Аня"_s, 1), recordOnly(u"Боря"_s, 2),
                            both(u"Аня"_s, 4, 10), both(u"Боря"_s, 5, 11)}
            << QStringList{u"-"_s, u"-"_s, u"10"_s, u"11"_s} << 4;
        // Боря's record has no line, so it stays undated, yet Вова's record after it still finds
        // its own line; there are three results.
        QTest::newRow("a line that was not written")
            << QList<Entry>{both(u"Аня"_s, 4, 1), recordOnly(u"Боря"_s, 5), both(u"Вова"_s, 6, 3)}
            << QStringList{u"1"_s, u"-"_s, u"3"_s} << 3;
        // Боря's line has no record, so only two res.txt times are listed, but the lone line
        // counts as a result itself, making three.
        QTest::newRow("a record that was not written: its line is the result")
            << QList<Entry>{both(u"Аня"_s, 4, 1), lineOnly(u"Боря"_s, 5, 2), both(u"Вова"_s, 6, 3)}
            << QStringList{u"1"_s, u"3"_s} << 3;
        QTest::newRow("same name, another total: not its line")
            << QList<Entry>{recordOnly(u"Аня"_s, 4), lineOnly(u"Аня"_s, 5, 1)}
            << QStringList{u"-"_s} << 2;
    }
    void recordsTakeTheirLinesTime() {
        QFETCH(QList<Entry>, entries);
        QFETCH(QStringList, times);
        QFETCH(int, results);
        // Each data row gets its own folder under match/, named by its tag, so no row reads
        // another row's files.
        const QString folder = path(u"match/%1"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
        writeComputer(folder, entries);
        Journal journal;
        QVERIFY(journal.open({folder + u"/res.txt"_s, folder + u"/results.csv"_s}).isEmpty());
        QCOMPARE(recordTimes(journal.store()), times);
        QCOMPARE(static_cast<int>(journal.results().all().size()), results);
        // A matched line is shown in its record, never as a row of its own.
        RecordView view;
        view.update(journal.store());
        // The view's rows are store indices, checked here against the flag the store sets on a
        // line merged into a record.
        for (const auto i : view.rows())
            QVERIFY(!journal.store().has(i, FlagMerged));
    }

    // Results count by run; repeats and cancelled prompts count for nothing.
    void resultsCountOnce_data() {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QStringList>("expected");
        const QByteArray header = results::classRecordHeader();
        // Both records pair with lines that share run "aa", so only the later one, with total 1,
        // counts; a mark of 1 reads as 1000 thousandths.
        QTest::newRow("two results in one run: the last")
            << recordLine(u"Аня"_s, {2, 0, 0, 0, 0, 0}, "0.25") +
                   recordLine(u"Аня"_s, {8, 0, 0, 0, 0, 0}, "1")
            << header + classLine(u"mark"_s, u"Аня"_s, u"00000000000000aa"_s, 1, {}, u"0.25"_s) +
                   classLine(u"mark"_s, u"Аня"_s, u"00000000000000aa"_s, 2, {}, u"1"_s)
            << QStringList{u"Аня 1000"_s};
        // With only a header in results.csv every record is undated; the two adjacent identical
        // Аня records collapse into one, but the Аня record after Боря is not adjacent and counts
        // again.
        QTest::newRow("identical undated records one after another: once")
            << recordLine(u"Аня"_s, {8, 0, 0, 0, 0, 0}, "1") +
                   recordLine(u"Аня"_s, {8, 0, 0, 0, 0, 0}, "1") +
                   recordLine(u"Боря"_s, {8, 0, 0, 0, 0, 0}, "1") +
                   recordLine(u"Аня"_s, {8, 0, 0, 0, 0, 0}, "1")
            << header << QStringList{u"Аня 1000"_s, u"Боря 1000"_s, u"Аня 1000"_s};
        // A record with an empty name and all-zero scores is dropped, while Аня's all-zero record
        // still counts, with mark 0.
        QTest::newRow("no name and nothing scored: a cancelled prompt")
            << recordLine(QString(), {0, 0, 0, 0, 0, 0}, "0") +
                   recordLine(u"Аня"_s, {0, 0, 0, 0, 0, 0}, "0")
            << header << QStringList{u"Аня 0"_s};
        // Each game line is its own result even for the same pupil: the two faces runs keep their
        // marks 5 and 3 (5000 and 3000), and the path line has no mark, so it shows kNoMark.
        QTest::newRow("the games are results of their own")
            << QByteArray()
            << header +
                   classLine(u"faces"_s, u"Аня"_s, u"00000000000000bb"_s, 1, 29, u"5"_s,
                             u"facetap"_s) +
                   classLine(u"faces"_s, u"Аня"_s, u"00000000000000cc"_s, 2, 16, u"3"_s,
                             u"facetap"_s) +
                   classLine(u"path"_s, u"Аня"_s, u"00000000000000dd"_s, 3, 7, {}, u"pathtrace"_s)
            << QStringList{u"Аня 5000"_s, u"Аня 3000"_s, u"Аня %1"_s.arg(kNoMark)};
        // Lines for the exercises left and catch carry scores but add no result, even though they
        // share a run.
        QTest::newRow("exercise lines are no results")
            << QByteArray()
            << header + classLine(u"left"_s, u"Аня"_s, u"00000000000000ee"_s, 1, 10) +
                   classLine(u"catch"_s, u"Аня"_s, u"00000000000000ee"_s, 2, 5)
            << QStringList{};
    }
    void resultsCountOnce() {
        QFETCH(QByteArray, records);
        QFETCH(QByteArray, lines);
        QFETCH(QStringList, expected);
        const QString folder = path(u"count/%1"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
        writeFile(folder + u"/res.txt"_s, records);
        writeFile(folder + u"/results.csv"_s, lines);
        Journal journal;
        QVERIFY(journal.open({folder + u"/res.txt"_s, folder + u"/results.csv"_s}).isEmpty());
        QCOMPARE(resultList(journal), expected);
        // None of these cases may raise a warning, so dropping and merging entries stays silent.
        QCOMPARE(journal.results().warnings().size(), std::size_t{0});
    }

    // The journal works marks out itself and says where a file disagrees.
    void numbersAreChecked() {
        const QString folder = path(u"honest"_s);
        writeFile(folder + u"/res.txt"_s,
                  recordLine(u"Аня"_s, {10, 10, 10, 10, 0, 0}, "5") +        // right
                      recordLine(u"Боря"_s, {2, 2, 2, 2, 0, 0}, "5") +       // a false 5
                      recordLine(u"Вова"_s, {10, 10, 10, 14, 0, 0}, "5.5") + // drag past 10
                      "\"Гена\",abc,1,1,1,1,1,0.375\r\n");                   // no number
        Journal journal;
        // Open's errors are not checked here: a line that is not a number is counted as bad, and
        // reading goes on.
        journal.open({folder + u"/res.txt"_s});
        const RecordStore& store = journal.store();
        // Боря's result takes the journal's own mark of 1000, not the 5 his record claims; Гена's
        // record has no result at all.
        QCOMPARE(resultList(journal), (QStringList{u"Аня 5000"_s, u"Боря 1000"_s, u"Вова 5500"_s}));
        QCOMPARE(store.badLineCount(), 1);
        // Bad lines and warnings give 1-based file lines, while the flags below take 0-based store
        // indices, where Гена's bad line leaves Боря at 1 and Вова at 2.
        QCOMPARE(store.badLines()[0].line, 4);
        QCOMPARE(store.badLines()[0].reason, u"в поле балла или итога не число"_s);
        const auto& warnings = journal.results().warnings();
        QCOMPARE(warnings.size(), std::size_t{2});
        QCOMPARE(warnings[0].line, 2);
        QVERIFY(warnings[0].text.contains(u"итог"_s));
        QCOMPARE(warnings[1].line, 3);
        QVERIFY(warnings[1].text.contains(u"0–10"_s));
        QVERIFY(store.has(1, FlagTotalDiffers));
        QVERIFY(store.has(2, FlagScoreOutside));
    }

    // A computer whose clock is wrong is named once.
    void wrongClocksAreNamed_data() {
        QTest::addColumn<QList<int>>("days"); // each line's day after 2026-12-07
        QTest::addColumn<bool>("wrong");
        // The lines move forward a day at a time or stay on the same day, so there is no warning.
        QTest::newRow("in order") << QList<int>{0, 1, 1, 2} << false;
        // Two lines at exactly the same time are not a clock going back.
        QTest::newRow("back by less than a day") << QList<int>{0, 0} << false;
        // The second line is two days earlier than the first, more than the day allowed.
        QTest::newRow("back by two days") << QList<int>{3, 1} << true;
        // The lines are in order, yet a jump of 3650 days ahead is still named.
        QTest::newRow("years ahead") << QList<int>{0, 3650} << true;
    }
    void wrongClocksAreNamed() {
        QFETCH(QList<int>, days);
        QFETCH(bool, wrong);
        QByteArray lines = results::classRecordHeader();
        for (const int day : days)
            lines += classLine(u"left"_s, u"Аня"_s, u"00000000000000aa"_s, day * 24 * 60, 5);
        const QString file =
            path(u"clock/%1/results.csv"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
        writeFile(file, lines);
        Journal journal;
        journal.open({file});
        const auto& warnings = journal.results().warnings();
        QCOMPARE(warnings.size(), std::size_t{wrong ? 1u : 0u});
        if (wrong)
            QVERIFY2(warnings[0].text.startsWith(u"часы компьютера «%1» неверны"_s.arg(
                         QString::fromUtf8(QTest::currentDataTag()))),
                     qPrintable(warnings[0].text));
    }

    // Lines before the start date, and undated ones, count for nothing and are not shown.
    void startDateHidesOlderLines() {
        const QString folder = path(u"start"_s);
        // Аня's record is undated, Боря is at minute 0 and Вова at minute 60; a start date at
        // minute 30 falls between the two dated ones.
        writeComputer(folder, {{Entry::RecordOnly, u"Аня"_s, 1, {}, 0},
                               {Entry::Both, u"Боря"_s, 2, u"00000000000000a1"_s, 0},
                               {Entry::Both, u"Вова"_s, 3, u"00000000000000a2"_s, 60}});
        Journal journal;
        journal.open({folder + u"/res.txt"_s, folder + u"/results.csv"_s});
        // Until a start date is set, all three count, undated included, and all three are shown.
        QCOMPARE(journal.results().all().size(), std::size_t{3});
        RecordView view;
        view.update(journal.store());
        QCOMPARE(view.rows().size(), std::size_t{3});

        journal.setStartDate(at(30));
        // Only Вова is left, with first score 3 and others 0, giving 3/8 = 0.375, that is 375
        // thousandths.
        QCOMPARE(resultList(journal), QStringList{u"Вова 375"_s});
        view.update(journal.store());
        QCOMPARE(shownNames(journal.store(), view.rows()), QStringList{u"Вова:Результаты"_s});
        // The pupil of store entry 1 has no last practice once the start date hides every one of
        // that pupil's records.
        QCOMPARE(journal.results().lastPractice(
                     journal.store().names().pupilOf(journal.store().nameOf(1))),
                 kUndated);

        // An empty date clears the start date, and the hidden rows come back.
        journal.setStartDate({});
        view.update(journal.store());
        QCOMPARE(view.rows().size(), std::size_t{3});
    }

    // The records table: undated first by time, then by time; a period leaves
    // undated records out.
    void recordsByTimeAndPeriod() {
        const QString folder = path(u"period"_s);
        // Вова is at minute 0 and Боря a full day later, at minute 1440; Аня's record has no line
        // and stays undated.
        writeComputer(folder, {{Entry::RecordOnly, u"Аня"_s, 1, {}, 0},
                               {Entry::Both, u"Боря"_s, 2, u"00000000000000b1"_s, 24 * 60},
                               {Entry::Both, u"Вова"_s, 3, u"00000000000000b2"_s, 0}});
        Journal journal;
        journal.open({folder + u"/res.txt"_s, folder + u"/results.csv"_s});
        RecordView view;
        // In ascending time order the undated record comes first, and the dated ones follow from
        // earlier to later.
        view.setSort(ColTime, Qt::AscendingOrder);
        view.update(journal.store());
        QCOMPARE(shownNames(journal.store(), view.rows()),
                 (QStringList{u"Аня:Результаты"_s, u"Вова:Результаты"_s, u"Боря:Результаты"_s}));
        // A Today period for the day after the fixture's start keeps only Боря, and it leaves out
        // Аня's undated record along with Вова.
        view.setPeriod(makePeriod(PeriodKind::Today, QDate(2026, 12, 8)));
        view.update(journal.store());
        QCOMPARE(shownNames(journal.store(), view.rows()), QStringList{u"Боря:Результаты"_s});
    }

    // results.csv is followed as res.txt is; what it cannot be is said once.
    void classRecordIsFollowed() {
        const QString folder = path(u"follow"_s);
        writeComputer(folder, {{Entry::Both, u"Аня"_s, 4, u"00000000000000c1"_s, 0}});
        Journal journal;
        QVERIFY(journal.open({folder + u"/res.txt"_s, folder + u"/results.csv"_s}).isEmpty());
        QCOMPARE(journal.results().all().size(), std::size_t{1});

        // Half a line: waiting, and listed as cut off while it waits.
        const QByteArray next =
            classLine(u"mark"_s, u"Боря"_s, u"00000000000000c2"_s, 5, {}, total(6));
        writeFile(folder + u"/res.txt"_s, recordLine(u"Боря"_s, {6, 0, 0, 0, 0, 0}, "0.75"), true);
        // Only the first 20 bytes are appended, so the line has no end yet and the journal must
        // hold it back rather than read it.
        writeFile(folder + u"/results.csv"_s, next.left(20), true);
        QVERIFY(journal.followStep());
        const int csv =
            journal.store().findSource(QFileInfo(folder + u"/results.csv"_s).canonicalFilePath());
        QCOMPARE(journal.store().source(csv).unfinishedLine, 3);
        // Боря's new record is already read but stays undated while its line is incomplete.
        QCOMPARE(recordTimes(journal.store()), (QStringList{u"0"_s, u"-"_s}));

        writeFile(folder + u"/results.csv"_s, next.mid(20), true);
        QVERIFY(journal.followStep());
        QCOMPARE(journal.store().source(csv).unfinishedLine, 0);
        // Once the rest of the line arrives, the line completes, pairs with Боря's record, and
        // gives it minute 5; the cut piece was never counted as bad.
        QCOMPARE(recordTimes(journal.store()), (QStringList{u"0"_s, u"5"_s}));
        QCOMPARE(journal.store().badLineCount(), 0);
    }

    // Big files are read on two threads: the store is what one thread makes.
    void twoReadersReadAsOne() {
        const QString root = path(u"parallel"_s);
        QStringList files;
        // There are four computers of 50 entries each; every fifth entry is record-only, names
        // repeat among 13, and each run c*1000+k is distinct.
        for (int c = 0; c < 4; ++c) {
            const QString folder = root + u"/pc%1"_s.arg(c);
            QList<Entry> entries;
            for (int k = 0; k < 50; ++k)
                entries.append({k % 5 == 0 ? Entry::RecordOnly : Entry::Both,
                                u"Ученик %1"_s.arg((k * 7 + c) % 13), k % 11,
                                u"%1"_s.arg(c * 1000 + k, 16, 10, QChar(u'0')), k});
            writeComputer(folder, entries);
            files << folder + u"/res.txt"_s << folder + u"/results.csv"_s;
        }
        // pc1's res.txt gains an unreadable line, a valid record, and an unterminated fragment,
        // while a file that does not exist adds an open error; both readers must handle all of
        // these alike.
        writeFile(root + u"/pc1/res.txt"_s, "junk\r\n\"Ёж\",1,1,1,1,1,1,0.5\r\n\"cut", true);
        files << root + u"/nowhere/res.txt"_s;

        // The argument is the size from which a file is read on two threads: the maximum int64
        // keeps every file on one thread, and 0 sends every file to two.
        const auto read = [&files](std::int64_t parallelBytes, QStringList& errors) {
            auto journal = std::make_unique<Journal>();
            journal->setParallelBytes(parallelBytes);
            errors = journal->open(files);
            return journal;
        };
        QStringList oneErrors;
        QStringList twoErrors;
        const auto one = read(std::numeric_limits<std::int64_t>::max(), oneErrors);
        const auto two = read(0, twoErrors);
        QCOMPARE(twoErrors, oneErrors);
        const RecordStore& a = one->store();
        const RecordStore& b = two->store();
        QCOMPARE(b.size(), a.size());
        // Guards against both reads being empty and so trivially equal; 200 records and 160 lines
        // are written.
        QVERIFY(a.size() > 300);
        // The stores must agree entry by entry and in the same order, not merely in their totals.
        for (std::size_t i = 0; i < a.size(); ++i) {
            QCOMPARE(b.names().text(b.nameOf(i)), a.names().text(a.nameOf(i)));
            QCOMPARE(b.sourceOf(i), a.sourceOf(i));
            QCOMPARE(b.lineOf(i), a.lineOf(i));
            QCOMPARE(b.utc(i), a.utc(i));
            QCOMPARE(b.text(b.run(i)), a.text(a.run(i)));
            QCOMPARE(b.markMilli(i), a.markMilli(i));
            QCOMPARE(b.flags(i), a.flags(i));
        }
        QCOMPARE(b.badLineCount(), a.badLineCount());
        QCOMPARE(b.badLines().size(), a.badLines().size());
        // Each source's record count and unfinished line must also agree, including pc1's cut
        // fragment.
        for (int s = 0; s < a.sourceCount(); ++s) {
            QCOMPARE(b.source(s).records, a.source(s).records);
            QCOMPARE(b.source(s).unfinishedLine, a.source(s).unfinishedLine);
        }
        QCOMPARE(resultList(*two), resultList(*one));

        // Both go on following the same way.
        writeFile(root + u"/pc2/res.txt"_s, recordLine(u"Новый"_s, {8, 0, 0, 0, 0, 0}, "1"), true);
        QVERIFY(one->followStep());
        QVERIFY(two->followStep());
        QCOMPARE(two->store().size(), one->store().size());
        QCOMPARE(resultList(*two), resultList(*one));
    }

    // The lines the three programs wrote, in a copy with another name.
    void programsLinesAreRead() {
        // The copy's name is neither res.txt nor results.csv, and it holds Cyrillic and a space,
        // so the file must be recognised by its contents.
        const QString copy = path(u"copy/записи 5А.csv"_s);
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QVERIFY(QFile::copy(QStringLiteral(RESULTS_PROGRAMS_CSV), copy));
        Journal journal;
        QVERIFY(journal.open({copy}).isEmpty());
        const RecordStore& store = journal.store();
        QVERIFY(store.size() > 0);
        QCOMPARE(store.badLineCount(), 0);
        QCOMPARE(store.source(0).unfinishedLine, 0);
        // Every entry of the programs' file must be a dated line with a known activity.
        for (std::size_t i = 0; i < store.size(); ++i) {
            QVERIFY(store.isLine(i));
            QVERIFY(store.utc(i) != kUndated);
            QVERIFY(store.activity(i) != Activity::Other);
        }
        QVERIFY(journal.results().warnings().empty());
    }

    void classRecordRefusals_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The header, with commas turned into semicolons and a UTF-8 byte order mark in front,
        // stands for a file saved again by a spreadsheet.
        QByteArray semicolons = results::classRecordHeader();
        semicolons.replace(',', ';');
        QTest::newRow("a spreadsheet's re-save")
            << QByteArray("\xEF\xBB\xBF") + semicolons << refusalText(ClassRefusal::Semicolons);
        // A UTF-16 little-endian byte order mark is followed by "time" in UTF-16; the length of 10
        // is given because the zero bytes would end a C string.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFEt\0i\0m\0e\0", 10) << QString(u"UTF-16"_s);
    }
    void classRecordRefusals() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString file =
            path(u"refused/%1/results.csv"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
        writeFile(file, bytes);
        Journal journal;
        const QStringList errors = journal.open({file});
        // A refused file gives exactly one error and adds nothing to the store.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(reason), qPrintable(errors[0]));
        QCOMPARE(journal.store().size(), std::size_t{0});
    }

    void periods_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("today") << int(PeriodKind::Today) << QDate(2026, 12, 16)
                               << QDate(2026, 12, 16) << QDate(2026, 12, 16);
        // A week runs from Monday to Sunday, so a Thursday at the year's end gives the 28th
        // through the 3rd of the next year.
        QTest::newRow("week from Monday, across the year's end")
            << int(PeriodKind::Week) << QDate(2026, 12, 31) << QDate(2026, 12, 28)
            << QDate(2027, 1, 3);
        // February of a non-leap year ends on the 28th.
        QTest::newRow("month") << int(PeriodKind::Month) << QDate(2027, 2, 10) << QDate(2027, 2, 1)
                               << QDate(2027, 2, 28);
        // These terms come from the default list, which termsText shows in periodEdges as
        // 01.09–31.10; 01.11–31.12; 10.01–31.03; 01.04–31.05.
        QTest::newRow("the term today lies in") << int(PeriodKind::Term) << QDate(2026, 12, 16)
                                                << QDate(2026, 11, 1) << QDate(2026, 12, 31);
        // The 5th of January is before the term that begins on the 10th, so the term that ended
        // last is chosen.
        QTest::newRow("between terms: the last one") << int(PeriodKind::Term) << QDate(2027, 1, 5)
                                                     << QDate(2026, 11, 1) << QDate(2026, 12, 31);
        // July is past every term, so the spring term that ended in May is chosen.
        QTest::newRow("summer: the spring term") << int(PeriodKind::Term) << QDate(2027, 7, 1)
                                                 << QDate(2027, 4, 1) << QDate(2027, 5, 31);
    }
    void periods() {
        QFETCH(int, kind);
        QFETCH(QDate, today);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const Period p = makePeriod(PeriodKind(kind), today);
        QCOMPARE(p.first, first);
        QCOMPARE(p.last, last);
        // contains takes epoch seconds, so both ends are tried at the system zone's day bounds:
        // the last second of the final day counts, while the second before the start and the next
        // midnight do not.
        const QTimeZone local = QTimeZone::systemTimeZone();
        QVERIFY(p.contains(first.startOfDay(local).toSecsSinceEpoch()));
        QVERIFY(p.contains(last.endOfDay(local).toSecsSinceEpoch()));
        QVERIFY(!p.contains(first.startOfDay(local).toSecsSinceEpoch() - 1));
        QVERIFY(!p.contains(last.addDays(1).startOfDay(local).toSecsSinceEpoch()));
        QVERIFY(!p.contains(kUndated));
    }

    void periodEdges() {
        const Period all = makePeriod(PeriodKind::All, QDate(2026, 12, 16));
        // Only the All period admits undated records; the other kinds refuse kUndated, as periods
        // checks.
        QVERIFY(all.contains(kUndated));
        QCOMPARE(all.text(), u"всё"_s);
        // The range is given end first; first still comes out as the 1st, so the ends are put in
        // order.
        const Period range = makePeriod(PeriodKind::Range, QDate(2026, 12, 16), defaultTerms(),
                                        QDate(2026, 12, 20), QDate(2026, 12, 1));
        QCOMPARE(range.first, QDate(2026, 12, 1));
        QCOMPARE(range.text(), u"01.12.2026 – 20.12.2026"_s);

        QCOMPARE(parseTerms(termsText(defaultTerms())), defaultTerms());
        QCOMPARE(termsText(defaultTerms()),
                 u"01.09–31.10; 01.11–31.12; 10.01–31.03; 01.04–31.05"_s);
        // One part that does not parse makes the whole list empty.
        QVERIFY(parseTerms(u"01.09–31.10; осень"_s).empty());
        // A term that ends before it starts is refused, and so is a day that does not exist, such
        // as the 30th of February.
        QVERIFY(parseTerms(u"31.10–01.09"_s).empty());
        QVERIFY(parseTerms(u"30.02–01.03"_s).empty());
        // Days are read in ISO and in dd.MM.yyyy form; slashes are not accepted.
        QCOMPARE(parseDay(u"2026-12-13"_s), QDate(2026, 12, 13));
        QCOMPARE(parseDay(u"13.12.2026"_s), QDate(2026, 12, 13));
        QVERIFY(!parseDay(u"13/12/2026"_s).isValid());
    }
};

QTEST_GUILESS_MAIN(TestClassResults)
#include "tst_class_results.moc"
