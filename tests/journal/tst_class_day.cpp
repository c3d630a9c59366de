// What the day pages work out from a class's files: one day of the class
// (who practised, their results, best marks and times, who did not) and the
// pupils who need attention, with their reasons.

#include "Attention.h"
#include "ClassDay.h"
#include "DayFixture.h"
#include "Journal.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace journal;

namespace {

// Every dated line in these tests is placed relative to this day: the data rows' offsets and the
// reasons' day counts are added to it.
const QDate kDay(2026, 12, 10); // a Thursday

// A pupil with no trainer result prints "-", as in Боря's expected row "Боря 0 - -", where only
// exercise lines were written.
QString milliText(std::int32_t milli) {
    return milli == kNoMark ? u"-"_s : QString::number(milli);
}

// Formats in the system time zone as HH:mm:ss, so the expected rows hold the wall-clock times the
// runs were written at, e.g. "23:59:50".
QString timeText(std::int64_t utc) {
    return QDateTime::fromSecsSinceEpoch(utc, QTimeZone::systemTimeZone()).toString(u"HH:mm:ss"_s);
}

// A pupil's day as "name runs trainer faces first–last".
QString dayRow(const PupilDay& p) {
    // The multi-argument arg() fills %3 to %6 in one pass after name and runs, giving e.g. "Аня 3
    // 5000 4000 09:00:00–11:30:00".
    return u"%1 %2 %3 %4 %5–%6"_s.arg(p.name).arg(p.runs).arg(
        milliText(p.bestTrainerMilli), milliText(p.bestFacesMilli), timeText(p.firstUtc),
        timeText(p.lastUtc));
}

// Keeps the order of `pupils`, so comparing the result checks the order classDay() and
// classPupils() gave as well as who is in it.
QStringList pupilNames(const RecordStore& store, const std::vector<std::uint32_t>& pupils) {
    QStringList names;
    for (const std::uint32_t p : pupils)
        names << store.names().pupilName(p);
    return names;
}

} // namespace

// Each test builds its own class files in a temporary folder, opens them with a Journal and checks
// what classDay() or attention() work out from its store and results.
class TestClassDay : public QObject {
    Q_OBJECT

private slots:
    void classDay_data() {
        QTest::addColumn<int>("offset"); // days from kDay
        QTest::addColumn<QStringList>("practised");
        // The day's total of runs for the whole class, not one pupil's.
        QTest::addColumn<int>("runs");
        // In name order, not the list's order: the list below starts with Галя, yet Вова comes
        // first.
        QTest::addColumn<QStringList>("absent");
        // Аня: a run with its res.txt row, a run of the other computer with
        // only its lines, a faces game; Боря: two exercise lines, no result;
        // Вова: runs a few seconds either side of the day, and an undated
        // row; Галя: only on the list.
        QTest::newRow("the day") << 0
                                 << QStringList{u"Аня 3 5000 4000 09:00:00–11:30:00"_s,
                                                u"Боря 0 - - 12:00:00–12:00:30"_s}
                                 << 3 << QStringList{u"Вова"_s, u"Галя"_s};
        // A run written ten seconds before midnight of the day before belongs to that day only, so
        // on that day Вова is the one who practised.
        QTest::newRow("the evening before")
            << -1 << QStringList{u"Вова 1 500 - 23:59:50–23:59:54"_s} << 1
            << QStringList{u"Аня"_s, u"Боря"_s, u"Галя"_s};
        // A run at midnight after kDay counts for the next day, not for kDay.
        QTest::newRow("the midnight after")
            << 1 << QStringList{u"Вова 1 1000 - 00:00:00–00:00:04"_s} << 1
            << QStringList{u"Аня"_s, u"Боря"_s, u"Галя"_s};
        // Two days before kDay nothing was written, so every listed pupil is absent.
        QTest::newRow("nobody") << -2 << QStringList{} << 0
                                << QStringList{u"Аня"_s, u"Боря"_s, u"Вова"_s, u"Галя"_s};
    }
    void classDay() {
        QFETCH(int, offset);
        QFETCH(QStringList, practised);
        QFETCH(int, runs);
        QFETCH(QStringList, absent);

        QTemporaryDir dir;
        ClassFiles files(dir.path());
        // An undated res.txt row puts Вова on no day, which is why he is absent on kDay itself.
        files.undated(u"pc1"_s, u"Вова"_s, {5, 5, 5, 5});
        files.trainer(u"pc1"_s, u"Аня"_s, ClassFiles::at(kDay, QTime(9, 0)), {10, 10, 8, 10});
        files.faces(u"pc1"_s, u"Аня"_s, ClassFiles::at(kDay, QTime(11, 30)), 25);
        files.trainer(u"pc2"_s, u"Аня"_s, ClassFiles::at(kDay, QTime(10, 0)), {10, 10, 10, 10},
                      false);
        files.exercise(u"pc2"_s, u"Боря"_s, ClassFiles::at(kDay, QTime(12, 0)), "left", 7);
        files.exercise(u"pc2"_s, u"Боря"_s, ClassFiles::at(kDay, QTime(12, 0, 30)), "right", 3);
        files.trainer(u"pc2"_s, u"Вова"_s, ClassFiles::at(kDay.addDays(-1), QTime(23, 59, 50)),
                      {1, 1, 1, 1}, false);
        files.trainer(u"pc2"_s, u"Вова"_s, ClassFiles::at(kDay.addDays(1), QTime(0, 0)),
                      {2, 2, 2, 2}, false);
        Journal journal;
        // open() must report no problem and the store no bad line, so a wrong result cannot come
        // from a line the store turned away.
        QCOMPARE(journal.open(files.write()), QStringList{});
        QCOMPARE(journal.store().badLineCount(), 0);

        RecordStore& store = journal.store();
        std::vector<std::uint32_t> list;
        // The lower-case "вова" must find the stored "Вова"; the absent list shows the stored
        // spelling.
        for (const QString& name : {u"Галя"_s, u"вова"_s, u"Аня"_s, u"Боря"_s})
            list.push_back(pupilNamed(store, name));
        const ClassDay day =
            journal::classDay(store, journal.results(), kDay.addDays(offset), list);

        QStringList rows;
        for (const PupilDay& p : day.practised)
            rows << dayRow(p);
        QCOMPARE(rows, practised);
        QCOMPARE(day.runs, runs);
        QCOMPARE(pupilNames(store, day.absent), absent);
    }

    // Without a class list the class is every pupil the records name, a
    // blank name (a cancelled prompt) none; pupils come in the order of
    // their names, case and spelling variants as one.
    void classWithoutList() {
        QTemporaryDir dir;
        ClassFiles files(dir.path());
        files.undated(u"pc1"_s, u"Яна"_s, {1, 0, 0, 0});
        // A blank name, all spaces, names no pupil, so it does not join the class.
        files.undated(u"pc1"_s, u"   "_s, {0, 0, 0, 0});
        files.undated(u"pc1"_s, u"борис"_s, {1, 0, 0, 0});
        files.trainer(u"pc1"_s, u"Ёлкин"_s, ClassFiles::at(kDay, QTime(8, 0)), {1, 0, 0, 0});
        // A trailing space and е for Ё still make one pupil with Ёлкин, whose two runs are counted
        // together below and whose first spelling is kept.
        files.trainer(u"pc1"_s, u"елкин "_s, ClassFiles::at(kDay, QTime(8, 5)), {2, 0, 0, 0});
        files.undated(u"pc1"_s, u"Аня"_s, {1, 0, 0, 0});
        Journal journal;
        QCOMPARE(journal.open(files.write()), QStringList{});
        const RecordStore& store = journal.store();
        std::vector<std::uint32_t> pupils = classPupils(store);
        // The expected order is case-insensitive and puts Ё beside Е: by raw code points Ёлкин
        // would come before Аня and the lower-case борис after Яна.
        sortByName(store, pupils);
        QCOMPARE(pupilNames(store, pupils),
                 (QStringList{u"Аня"_s, u"борис"_s, u"Ёлкин"_s, u"Яна"_s}));

        // Only Ёлкин has dated runs on kDay; the others have only undated rows and are absent.
        const ClassDay day = journal::classDay(store, journal.results(), kDay, pupils);
        QCOMPARE(day.practised.size(), std::size_t{1});
        QCOMPARE(day.practised[0].runs, 2);
        QCOMPARE(day.practised[0].bestTrainerMilli, 250);
        QCOMPARE(pupilNames(store, day.absent), (QStringList{u"Аня"_s, u"борис"_s, u"Яна"_s}));
    }

    // One pupil's results (each "t:DAYS:l,r,d,m" a trainer run DAYS from
    // today with only its lines, "r:l,r,d,m" an undated res.txt row,
    // "f:DAYS:hits" a faces game) and the reasons given for them.
    void reasons_data() {
        QTest::addColumn<QStringList>("results");
        // Days allowed without practice: a reason is given once the last dated result is that many
        // days old or older, as -6 passes and -7 fails for 7.
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("period"); // "all" or "week"
        QTest::addColumn<QString>("reasons");
        const QString all = u"all"_s;
        QTest::newRow("none") << QStringList{u"t:-2:10,10,10,10"_s} << 7 << all << QString();
        QTest::newRow("a result today")
            << QStringList{u"t:0:10,10,10,10"_s} << 1 << all << QString();
        QTest::newRow("six days ago, seven allowed")
            << QStringList{u"t:-6:10,10,10,10"_s} << 7 << all << QString();
        QTest::newRow("seven days ago")
            << QStringList{u"t:-7:10,10,10,10"_s} << 7 << all << u"не занимался 7 дн."_s;
        // Only the latest run counts towards the days missed: 12, not 30.
        QTest::newRow("the last of several, long ago")
            << QStringList{u"t:-30:10,10,10,10"_s, u"t:-12:10,10,10,10"_s} << 7 << all
            << u"не занимался 12 дн."_s;
        QTest::newRow("fewer days allowed")
            << QStringList{u"t:-4:10,10,10,10"_s} << 3 << all << u"не занимался 4 дн."_s;
        QTest::newRow("never") << QStringList{} << 7 << all << u"ни разу не занимался"_s;
        // Exercise lines without a finished run are not practice.
        QTest::newRow("only lines of an unfinished run")
            << QStringList{u"e:-1:left:10"_s} << 7 << all << u"ни разу не занимался"_s;
        // By these rows an exercise counts as finished once any run in the period reaches 10 in
        // it, so the third, with 8 and 9, stays unfinished.
        QTest::newRow("an exercise never finished")
            << QStringList{u"t:-1:10,10,8,10"_s, u"t:-1:10,10,9,10"_s} << 7 << all
            << u"не закончено упражнение: Двойной щелчок"_s;
        QTest::newRow("two exercises never finished")
            << QStringList{u"t:-1:10,5,8,10"_s} << 7 << all
            << u"не закончены упражнения: Правая кнопка, Двойной щелчок"_s;
        // Each exercise reaches 10 in one of the two runs, so together they finish all four.
        QTest::newRow("finished in different runs")
            << QStringList{u"t:-1:10,0,10,0"_s, u"t:-1:0,10,0,10"_s} << 7 << all << QString();
        // The undated row's scores count towards finishing, yet it gives no date, and the pupil
        // still gets the days-missed reason.
        QTest::newRow("the res.txt row's scores")
            << QStringList{u"r:10,10,10,7"_s} << 7 << all
            << u"не занимался 7 дн.; не закончено упражнение: Перетаскивание"_s;
        // The full run twenty days back lies outside the week, so within it the fourth exercise is
        // unfinished.
        QTest::newRow("finished before the period")
            << QStringList{u"t:-20:10,10,10,10"_s, u"t:-1:10,10,10,5"_s} << 7 << u"week"_s
            << u"не закончено упражнение: Перетаскивание"_s;
        QTest::newRow("finished before, all of it shown")
            << QStringList{u"t:-20:10,10,10,10"_s, u"t:-1:10,10,10,5"_s} << 7 << all << QString();
        QTest::newRow("only zeros") << QStringList{u"t:-1:0,0,0,0"_s, u"f:-1:0"_s} << 7 << all
                                    << u"только нулевые результаты"_s;
        // When both reasons apply, days missed comes before only zeros.
        QTest::newRow("zeros long ago, nothing since")
            << QStringList{u"t:-10:0,0,0,0"_s} << 7 << all
            << u"не занимался 10 дн.; только нулевые результаты"_s;
        // Hits in the faces game mean the results are not all zeros, but no trainer exercise is
        // finished.
        QTest::newRow("zero in the trainer, hits in the game")
            << QStringList{u"t:-1:0,0,0,0"_s, u"f:-1:12"_s} << 7 << all
            << u"не закончены упражнения: Левая кнопка, Правая кнопка, Двойной щелчок, "
               u"Перетаскивание"_s;
        QTest::newRow("only games: no exercise to finish")
            << QStringList{u"f:-1:12"_s} << 7 << all << QString();
        // The zeros lie outside the week, so they give no reason.
        QTest::newRow("zeros outside the period")
            << QStringList{u"t:-20:0,0,0,0"_s, u"t:-1:10,10,10,10"_s} << 7 << u"week"_s
            << QString();
    }
    void reasons() {
        QFETCH(QStringList, results);
        QFETCH(int, days);
        QFETCH(QString, period);
        QFETCH(QString, reasons);

        QTemporaryDir dir;
        ClassFiles files(dir.path());
        // Another pupil practised today, so the class has dated lines.
        files.trainer(u"pc1"_s, u"Другой"_s, ClassFiles::at(kDay, QTime(8, 0)), {10, 10, 10, 10});
        // Each entry splits on ':' into a kind, a day offset and its values; an exercise entry "e"
        // has a fourth part, its count.
        for (const QString& result : results) {
            const QStringList parts = result.split(u':');
            const auto scores = [](const QString& text) {
                const QStringList s = text.split(u',');
                return std::array<int, 4>{s[0].toInt(), s[1].toInt(), s[2].toInt(), s[3].toInt()};
            };
            // For an "r" entry the second part is scores, which toInt() turns into 0, so this time
            // is built but not used.
            const QDateTime noon =
                ClassFiles::at(kDay.addDays(parts.value(1).toInt()), QTime(12, 0));
            // Trainer runs and games go to pc2 and undated rows to pc3, apart from the other
            // pupil's pc1 file.
            if (parts[0] == u"t")
                files.trainer(u"pc2"_s, u"Ученик"_s, noon, scores(parts[2]), false);
            else if (parts[0] == u"r")
                files.undated(u"pc3"_s, u"Ученик"_s, scores(parts[1]));
            else if (parts[0] == u"f")
                files.faces(u"pc2"_s, u"Ученик"_s, noon, parts[2].toInt());
            else
                files.exercise(u"pc2"_s, u"Ученик"_s, noon, parts[2].toLatin1().constData(),
                               parts[3].toInt());
        }
        Journal journal;
        QCOMPARE(journal.open(files.write()), QStringList{});
        QCOMPARE(journal.store().badLineCount(), 0);
        RecordStore& store = journal.store();
        const std::uint32_t pupil = pupilNamed(store, u"Ученик"_s);
        const Period shown =
            makePeriod(period == u"week" ? PeriodKind::Week : PeriodKind::All, kDay);
        const auto rows = attention(store, journal.results(), shown, {pupil}, kDay, days);
        // With no reasons expected, attention() must return no row; the message shows any reasons
        // it gave instead.
        if (reasons.isEmpty()) {
            QVERIFY2(rows.empty(),
                     qPrintable(rows.empty() ? QString() : rows[0].reasons.join(u"; ")));
            return;
        }
        QCOMPARE(rows.size(), std::size_t{1});
        QCOMPARE(rows[0].pupil, pupil);
        QCOMPARE(rows[0].name, u"Ученик"_s);
        QCOMPARE(rows[0].reasons.join(u"; "_s), reasons);
    }

    // Rows come by name, those without a reason left out; each pupil's
    // results count for that pupil only.
    void attentionRowsByName() {
        QTemporaryDir dir;
        ClassFiles files(dir.path());
        files.trainer(u"pc1"_s, u"Яна"_s, ClassFiles::at(kDay, QTime(8, 0)), {10, 10, 10, 10});
        // All zeros today gives борис the only-zeros reason; Яна, who finished everything today,
        // gets no row and is left out.
        files.trainer(u"pc1"_s, u"борис"_s, ClassFiles::at(kDay, QTime(8, 5)), {0, 0, 0, 0});
        files.trainer(u"pc1"_s, u"Аня"_s, ClassFiles::at(kDay.addDays(-9), QTime(8, 5)),
                      {10, 10, 10, 10});
        // Scoring 9 in the fourth exercise leaves Перетаскивание unfinished.
        files.trainer(u"pc1"_s, u"Вера"_s, ClassFiles::at(kDay, QTime(9, 0)), {10, 10, 10, 9});
        Journal journal;
        QCOMPARE(journal.open(files.write()), QStringList{});
        RecordStore& store = journal.store();
        std::vector<std::uint32_t> list = classPupils(store);
        // Гоша has no line in any file, so his only reason is never having practised.
        list.push_back(pupilNamed(store, u"Гоша"_s));
        const auto rows = attention(store, journal.results(), Period{}, list, kDay, 7);
        QStringList shown;
        for (const AttentionRow& r : rows)
            shown << r.name + u": "_s + r.reasons.join(u"; "_s);
        // Rows come in the same case-insensitive name order as the class, борис between Аня and
        // Вера.
        QCOMPARE(shown,
                 (QStringList{u"Аня: не занимался 9 дн."_s, u"борис: только нулевые результаты"_s,
                              u"Вера: не закончено упражнение: Перетаскивание"_s,
                              u"Гоша: ни разу не занимался"_s}));
    }

    // Without a class list, files naming thousands are no class: nobody is
    // listed (a list of a million names would take the window minutes).
    void noClassOfThousandsWithoutAList() {
        QTemporaryDir dir;
        ClassFiles files(dir.path());
        // This writes one name more than kMostPupilsWithoutList, the smallest count that makes no
        // class.
        for (std::uint32_t k = 0; k <= kMostPupilsWithoutList; ++k)
            files.undated(u"pc1"_s, u"Ученик %1"_s.arg(k), {1, 2, 3, 4});
        Journal journal;
        QCOMPARE(journal.open(files.write()), QStringList{});
        const RecordStore& store = journal.store();
        QVERIFY(tooManyWithoutList(store));
        QVERIFY(classPupils(store).empty());
        QVERIFY(tooManyWithoutListText(store).contains(u"class.txt"_s));

        // One name fewer is a class.
        QTemporaryDir smaller;
        ClassFiles few(smaller.path());
        // Exactly kMostPupilsWithoutList names, each of which classPupils() returns.
        for (std::uint32_t k = 0; k < kMostPupilsWithoutList; ++k)
            few.undated(u"pc1"_s, u"Ученик %1"_s.arg(k), {1, 2, 3, 4});
        Journal other;
        QCOMPARE(other.open(few.write()), QStringList{});
        QVERIFY(!tooManyWithoutList(other.store()));
        QCOMPARE(classPupils(other.store()).size(), std::size_t{kMostPupilsWithoutList});
    }
};

// Runs the tests with no GUI application object, as the test reads files and models only.
QTEST_GUILESS_MAIN(TestClassDay)
#include "tst_class_day.moc"
