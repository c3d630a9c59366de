// The period bar and the pages «День класса» and «Требуют внимания» in the
// journal's window: the periods chosen for a fixed today, the school terms
// edited and remembered, midnight passing while the journal is open, and
// what the pages show of a class's files.

#include "AttentionView.h"
#include "ClassDayView.h"
#include "DayFixture.h"
#include "DayPages.h"
#include "JournalTestFiles.h"
#include "JournalWindow.h"
#include "PeriodBar.h"
#include "StandIns.h"
#include "TestApp.h"
#include "ViewSettings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace journal;

namespace {

// The class's files are dated around this day: runs on it, one day before and five days before, so
// the pages can be checked on the day itself and on days around it.
const QDate kDay(2026, 12, 10); // a Thursday

// Seconds since the epoch at local midnight of the day, in the system zone; a period from first to
// last is checked to span from startOf(first) up to startOf(last + 1), so 01.12–20.12 ends at the
// start of 21.12.
std::int64_t startOf(const QDate& day) {
    return day.startOfDay(QTimeZone::systemTimeZone()).toSecsSinceEpoch();
}

// Picks a period by its visible text; if the text is not offered, QVERIFY2 records the failure
// with that text and returns from this helper only, so the calling test goes on.
void choose(PeriodBar& bar, const QString& choice) {
    const int index = bar.kindBox()->findText(choice);
    QVERIFY2(index >= 0, qPrintable(choice));
    bar.kindBox()->setCurrentIndex(index);
}

// Each row as its cells joined with '|', a missing item giving an empty cell, so
// "Боря|0|||12:00:00|12:00:30" has two empty cells.
QStringList tableRows(const QTableWidget& table) {
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells << (table.item(r, c) != nullptr ? table.item(r, c)->text() : QString());
        rows << cells.join(u'|');
    }
    return rows;
}

// Аня: a run with its res.txt row, one with only its lines, a faces game;
// Боря: two exercise lines of a run left unfinished; Вова: a run five days
// before without a finished drag, one the day before.
QStringList writeClass(const QString& folder) {
    ClassFiles files(folder);
    files.trainer(u"pc1"_s, u"Аня"_s, ClassFiles::at(kDay, QTime(9, 0)), {10, 10, 8, 10});
    files.faces(u"pc1"_s, u"Аня"_s, ClassFiles::at(kDay, QTime(11, 30)), 25);
    files.trainer(u"pc2"_s, u"Аня"_s, ClassFiles::at(kDay, QTime(10, 0)), {10, 10, 10, 10}, false);
    // Боря's two lines are 30 seconds apart, which the day page shows as his first and last times,
    // 12:00:00 and 12:00:30.
    files.exercise(u"pc2"_s, u"Боря"_s, ClassFiles::at(kDay, QTime(12, 0)), "left", 7);
    files.exercise(u"pc2"_s, u"Боря"_s, ClassFiles::at(kDay, QTime(12, 0, 30)), "right", 3);
    // Five days before kDay, on 05.12; attentionPage narrows the period to this day alone to see
    // its unfinished drag reported.
    files.trainer(u"pc2"_s, u"Вова"_s, ClassFiles::at(kDay.addDays(-5), QTime(15, 0)),
                  {10, 10, 10, 4}, false);
    // The day before kDay, on 09.12, Вова's last practice: seen from 13.12 that is 4 days, and it
    // is his only row on the day page for 09.12.
    files.trainer(u"pc2"_s, u"Вова"_s, ClassFiles::at(kDay.addDays(-1), QTime(15, 0)),
                  {10, 10, 10, 10}, false);
    // The result is handed to Journal::open, which the tests expect to return no errors.
    return files.write();
}

} // namespace

class TestDayPages : public FolderTest {
    Q_OBJECT

private slots:
    // The Russian locale is set once, before any bar or page is made, for every test function of
    // this class.
    void initTestCase() {
        startInFolder();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    // Runs before each test function and each data row: termsEdited and attentionPage remember new
    // terms and day counts, which would otherwise carry into the rows and tests after them.
    void init() {
        rememberTerms(defaultTerms());
        rememberAttentionDays(kDefaultAttentionDays);
    }

    void periodChoices_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QDate>("pickFirst"); // for «Выбрать даты…»
        QTest::addColumn<QDate>("pickLast");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("text");
        // An invalid date, used where nothing is picked or where the period has no first or last
        // day.
        const QDate none;
        QTest::newRow("today") << QDate(2026, 12, 13) << u"Сегодня"_s << none << none
                               << QDate(2026, 12, 13) << QDate(2026, 12, 13)
                               << u"сегодня, 13.12.2026"_s;
        // 02.12.2026 is a Wednesday, so its week runs from Monday 30.11 into December, ending
        // Sunday 06.12.
        QTest::newRow("a week across a month end")
            << QDate(2026, 12, 2) << u"Эта неделя"_s << none << none << QDate(2026, 11, 30)
            << QDate(2026, 12, 6) << u"30.11.2026 – 06.12.2026"_s;
        QTest::newRow("a week on its Sunday")
            << QDate(2026, 12, 13) << u"Эта неделя"_s << none << none << QDate(2026, 12, 7)
            << QDate(2026, 12, 13) << u"07.12.2026 – 13.12.2026"_s;
        QTest::newRow("February") << QDate(2026, 2, 15) << u"Этот месяц"_s << none << none
                                  << QDate(2026, 2, 1) << QDate(2026, 2, 28)
                                  << u"01.02.2026 – 28.02.2026"_s;
        // With the default terms 13.12 falls inside the term 01.11–31.12.
        QTest::newRow("in a term")
            << QDate(2026, 12, 13) << u"Эта четверть"_s << none << none << QDate(2026, 11, 1)
            << QDate(2026, 12, 31) << u"01.11.2026 – 31.12.2026"_s;
        // 05.01.2027 lies between terms, so the term before it is taken rather than the next one.
        QTest::newRow("winter holidays: the term before")
            << QDate(2027, 1, 5) << u"Эта четверть"_s << none << none << QDate(2026, 11, 1)
            << QDate(2026, 12, 31) << u"01.11.2026 – 31.12.2026"_s;
        // 01.07 is after the last term of the school year, which is the one taken.
        QTest::newRow("summer: the last term")
            << QDate(2026, 7, 1) << u"Эта четверть"_s << none << none << QDate(2026, 4, 1)
            << QDate(2026, 5, 31) << u"01.04.2026 – 31.05.2026"_s;
        QTest::newRow("everything")
            << QDate(2026, 12, 13) << u"Всё"_s << none << none << none << none << u"всё"_s;
        // The first picked day is later than the last; the period still runs from the earlier to
        // the later day.
        QTest::newRow("a range picked in reverse")
            << QDate(2026, 12, 13) << u"Выбрать даты…"_s << QDate(2026, 12, 20)
            << QDate(2026, 12, 1) << QDate(2026, 12, 1) << QDate(2026, 12, 20)
            << u"01.12.2026 – 20.12.2026"_s;
        // A range of a single day is labelled with one date, not as "d – d".
        QTest::newRow("a range of one day")
            << QDate(2026, 12, 13) << u"Выбрать даты…"_s << QDate(2026, 9, 1) << QDate(2026, 9, 1)
            << QDate(2026, 9, 1) << QDate(2026, 9, 1) << u"01.09.2026"_s;
    }
    void periodChoices() {
        QFETCH(QDate, today);
        QFETCH(QString, choice);
        QFETCH(QDate, pickFirst);
        QFETCH(QDate, pickLast);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, text);

        ScriptedDialogs dialogs;
        Journal journal;
        // The bar takes today from this clock, so each row's today is fixed whatever the real
        // date.
        FixedClock clock;
        clock.date.setDate(today);
        PeriodBar bar(journal, dialogs, clock);
        bar.show();
        // Everything until something else is chosen.
        QCOMPARE(bar.kindBox()->currentText(), u"Всё"_s);
        QCOMPARE(journal.period().kind, PeriodKind::All);
        QVERIFY(!bar.firstEdit()->isVisible());

        // Another choice first, so that every row changes the period.
        choose(bar, choice == u"Сегодня" ? u"Этот месяц"_s : u"Сегодня"_s);
        // The spy starts after the row's earlier choice, so it sees only the change made by the
        // row's own choice and dates.
        QSignalSpy changed(&journal, &Journal::periodChanged);
        choose(bar, choice);
        // Only the «Выбрать даты…» rows give pick dates, and only they show the two date edits.
        const bool range = pickFirst.isValid();
        QCOMPARE(bar.firstEdit()->isVisible(), range);
        QCOMPARE(bar.lastEdit()->isVisible(), range);
        if (range) {
            QVERIFY(bar.firstEdit()->calendarPopup());
            bar.firstEdit()->setDate(pickFirst);
            bar.lastEdit()->setDate(pickLast);
        }
        QVERIFY(!changed.isEmpty());
        const Period& p = journal.period();
        QCOMPARE(p.first, first);
        QCOMPARE(p.last, last);
        if (first.isValid()) {
            // A bounded period covers whole days as a half-open span: 13.12 alone runs from the
            // start of 13.12 to the start of 14.12.
            QCOMPARE(p.fromUtc, startOf(first));
            QCOMPARE(p.toUtc, startOf(last.addDays(1)));
        } else {
            QCOMPARE(p.kind, PeriodKind::All);
            // The whole record also takes results with no date.
            QVERIFY(p.contains(kUndated));
        }
        QCOMPARE(bar.periodLabel()->text(), text);
    }

    // termEnds is where «Эта четверть» ends with today 28.12.2026: with terms ending 25.12 and
    // starting again 10.01, 28.12 lies between terms and the one before is used, ending 25.12;
    // refused and cancelled rows keep the default end, 31.12.
    void termsEdited_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("refusal");   // a message says why
        QTest::addColumn<QDate>("termEnds"); // of «Эта четверть» on 28.12.2026
        QTest::newRow("new terms") << u"01.09–30.10; 01.11–25.12; 10.01–20.03; 01.04–31.05"_s
                                   << true << false << QDate(2026, 12, 25);
        QTest::newRow("hyphens, blanks, short numbers")
            << u" 1.9 - 30.10 ;1.11-27.12"_s << true << false << QDate(2026, 12, 27);
        QTest::newRow("words") << u"осень, зима"_s << false << true << QDate(2026, 12, 31);
        QTest::newRow("a term backwards")
            << u"01.09–31.10; 31.12–01.11"_s << false << true << QDate(2026, 12, 31);
        QTest::newRow("no such day") << u"31.09–31.10"_s << false << true << QDate(2026, 12, 31);
        QTest::newRow("cancelled") << QString() << false << false << QDate(2026, 12, 31);
    }
    void termsEdited() {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(bool, refusal);
        QFETCH(QDate, termEnds);

        ScriptedDialogs dialogs;
        Journal journal;
        FixedClock clock;
        // 28.12 is in the default term ending 31.12 but after the end of the edited terms.
        clock.date.setDate(QDate(2026, 12, 28));
        PeriodBar bar(journal, dialogs, clock);
        bar.show();
        choose(bar, u"Эта четверть"_s);
        QCOMPARE(journal.period().last, QDate(2026, 12, 31));
        dialogs.inputAnswers.enqueue(answer);
        QTest::mouseClick(bar.termsButton(), Qt::LeftButton);

        QCOMPARE(dialogs.prompts.size(), 1);
        QCOMPARE(dialogs.inputTitles.value(0), u"Четверти"_s);
        QCOMPARE(dialogs.messages.size(), refusal ? 1 : 0);
        if (refusal) {
            QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
            // The refusal quotes the rejected text without its outer blanks and the terms still in
            // use.
            QVERIFY(dialogs.messages[0].text.contains(answer.trimmed()));
            QVERIFY(dialogs.messages[0].text.contains(termsText(defaultTerms())));
        }
        // An accepted answer must be kept exactly as parseTerms reads it; anything else leaves the
        // default terms.
        const auto expected = accepted ? parseTerms(answer) : defaultTerms();
        QCOMPARE(bar.terms(), expected);
        QCOMPARE(journal.period().last, termEnds);

        // Read back as the journal starts next time.
        QCOMPARE(rememberedTerms(), expected);
        // A new journal and bar read the remembered terms, as on a later start.
        Journal later;
        PeriodBar again(later, dialogs, clock);
        QCOMPARE(again.terms(), expected);
        // The input box offers the terms in use.
        dialogs.clear();
        QTest::mouseClick(again.termsButton(), Qt::LeftButton); // answered with what it offers
        QCOMPARE(again.terms(), expected);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Midnight passes with the journal open: the periods made around today
    // move on at the next tick, chosen days stay; a day page left on today
    // moves to the new day, and the attention page counts from it.
    void dayRollsOver_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QDate>("firstBefore");
        QTest::addColumn<QDate>("firstAfter");
        QTest::addColumn<QDate>("lastAfter");
        QTest::newRow("today") << u"Сегодня"_s << QDate(2026, 12, 13) << QDate(2026, 12, 14)
                               << QDate(2026, 12, 14);
        // 13.12.2026 is a Sunday, so the next day starts a new week, 14.12–20.12.
        QTest::newRow("Sunday into Monday: the next week")
            << u"Эта неделя"_s << QDate(2026, 12, 7) << QDate(2026, 12, 14) << QDate(2026, 12, 20);
        // The month still holds the new day, so its bounds stay 01.12–31.12 and no change is
        // signalled.
        QTest::newRow("the same month")
            << u"Этот месяц"_s << QDate(2026, 12, 1) << QDate(2026, 12, 1) << QDate(2026, 12, 31);
        // The date edits are left as they start, giving 13.12 both before and after midnight.
        QTest::newRow("chosen days") << u"Выбрать даты…"_s << QDate(2026, 12, 13)
                                     << QDate(2026, 12, 13) << QDate(2026, 12, 13);
        QTest::newRow("everything") << u"Всё"_s << QDate() << QDate() << QDate();
    }
    void dayRollsOver() {
        QFETCH(QString, choice);
        QFETCH(QDate, firstBefore);
        QFETCH(QDate, firstAfter);
        QFETCH(QDate, lastAfter);

        QTemporaryDir dir;
        ClassFiles files(dir.path());
        // Аня's only run is at 22:00 on 13.12, the day the clock starts on.
        files.trainer(u"pc1"_s, u"Аня"_s, ClassFiles::at(QDate(2026, 12, 13), QTime(22, 0)),
                      {10, 10, 10, 10});
        ScriptedDialogs dialogs;
        Journal journal;
        QCOMPARE(journal.open(files.write()), QStringList{});
        // With one day as the limit, a single day without practice after midnight is enough to
        // list Аня.
        rememberAttentionDays(1);
        // Late in the evening, Moscow time, as the journal keeps running.
        FixedClock clock;
        // One second before midnight at UTC+3; one second later it is 00:00:00 on 14.12 in that
        // zone.
        clock.date = QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59), QTimeZone(3 * 3600));
        QMainWindow window;
        auto* tabs = new QTabWidget;
        window.setCentralWidget(tabs);
        // The pages are found by type afterwards, since addDayPages places them in the window and
        // tabs itself.
        addDayPages(window, *tabs, journal, dialogs, &clock);
        auto* bar = window.findChild<PeriodBar*>();
        auto* day = window.findChild<ClassDayView*>();
        auto* attention = window.findChild<AttentionView*>();
        QVERIFY(bar != nullptr && day != nullptr && attention != nullptr);
        window.show();

        choose(*bar, choice);
        QCOMPARE(journal.period().first, firstBefore);
        QCOMPARE(day->dayEdit()->date(), QDate(2026, 12, 13));
        QCOMPARE(day->day().practised.size(), std::size_t{1});
        // Аня practised on the clock's day, so nobody needs attention before midnight.
        QVERIFY(attention->rows().empty());

        QSignalSpy changed(&journal, &Journal::periodChanged);
        bar->clock_Tick(); // the same day: nothing moves
        QCOMPARE(changed.size(), 0);
        // Crossing midnight: the next tick sees 14.12.
        clock.date = clock.date.addSecs(1);
        bar->clock_Tick();
        // A change is signalled only when the period moved; the month, chosen days and everything
        // keep their bounds and emit nothing.
        QCOMPARE(changed.size(), firstAfter == firstBefore ? 0 : 1);
        QCOMPARE(journal.period().first, firstAfter);
        QCOMPARE(journal.period().last, lastAfter);
        QCOMPARE(bar->periodLabel()->text(), journal.period().text());
        // The day page was on today, so it follows to 14.12, where nobody practised yet.
        QCOMPARE(day->dayEdit()->date(), QDate(2026, 12, 14));
        QVERIFY(day->day().practised.empty());
        // Counting from 14.12, Аня's last practice on 13.12 is 1 day ago, which meets the limit of
        // 1.
        QCOMPARE(attention->rows().size(), std::size_t{1});
        QCOMPARE(attention->rows()[0].reasons, QStringList{u"не занимался 1 дн."_s});
    }

    // A day page set to another day stays on it when midnight passes.
    void chosenDayStays() {
        Journal journal;
        ClassDayView view(journal, QDate(2026, 12, 13));
        // A day other than today stays put when today moves.
        view.dayEdit()->setDate(QDate(2026, 12, 1));
        view.setToday(QDate(2026, 12, 14));
        QCOMPARE(view.dayEdit()->date(), QDate(2026, 12, 1));
        // A day page on today moves with it: 14.12 becomes 15.12.
        view.dayEdit()->setDate(QDate(2026, 12, 14));
        view.setToday(QDate(2026, 12, 15));
        QCOMPARE(view.dayEdit()->date(), QDate(2026, 12, 15));
    }

    void classDayPage() {
        QTemporaryDir dir;
        Journal journal;
        QCOMPARE(journal.open(writeClass(dir.path())), QStringList{});
        ClassDayView view(journal, kDay);
        view.show();
        QVERIFY(view.dayEdit()->calendarPopup());
        QCOMPARE(view.dayEdit()->date(), kDay);
        // Аня's first and last times span her 09:00 trainer run and her 11:30 faces game, with the
        // 10:00 run on pc2 between them.
        QCOMPARE(tableRows(*view.table()),
                 (QStringList{u"Аня|3|5|4|09:00:00|11:30:00"_s, u"Боря|0|||12:00:00|12:00:30"_s}));
        QCOMPARE(view.summaryLabel()->text(), u"Занимались: 2, результатов: 3."_s);
        // Without a class list, every pupil of the files.
        QCOMPARE(view.absentLabel()->text(), u"Не занимались: Вова."_s);
        QVERIFY(view.absentLabel()->isVisible());

        view.dayEdit()->setDate(kDay.addDays(-1));
        QCOMPARE(tableRows(*view.table()), QStringList{u"Вова|1|5||15:00:00|15:00:04"_s});
        QCOMPARE(view.absentLabel()->text(), u"Не занимались: Аня, Боря."_s);

        // Two days before kDay nobody practised, so the table is empty and all three pupils are
        // listed as absent.
        view.dayEdit()->setDate(kDay.addDays(-2));
        QCOMPARE(view.table()->rowCount(), 0);
        QCOMPARE(view.summaryLabel()->text(), u"В этот день никто не занимался."_s);
        QCOMPARE(view.absentLabel()->text(), u"Не занимались: Аня, Боря, Вова."_s);

        // A line appended to a followed file shows at the next look.
        view.dayEdit()->setDate(kDay);
        // The line names the pupil in lower case, yet the table shows it under Вова, the pupil
        // already in the files.
        results::ClassLine line;
        line.time = ClassFiles::at(kDay, QTime(13, 15));
        line.computer = u"pc2"_s;
        line.program = u"mouse"_s;
        line.run = u"00000000000000ff"_s;
        line.pupil = u"вова"_s;
        line.activity = u"drag"_s;
        line.score = 4;
        QCOMPARE(results::appendClassLine(dir.filePath(u"pc2/results.csv"_s), line).saved, true);
        // followStep reads what was appended to the followed file; the day page shows it without
        // being reopened.
        QVERIFY(journal.followStep());
        QCOMPARE(view.table()->rowCount(), 3);
        QCOMPARE(tableRows(*view.table()).value(2), u"Вова|0|||13:15:00|13:15:00"_s);
        // With Вова's new line all three practised on kDay, so the absent label hides.
        QVERIFY(!view.absentLabel()->isVisible());
    }

    void attentionPage() {
        QTemporaryDir dir;
        Journal journal;
        QCOMPARE(journal.open(writeClass(dir.path())), QStringList{});
        // Today for this page is 13.12, three days after kDay: Аня last practised 3 days before,
        // Вова 4 days before.
        AttentionView view(journal, kDay.addDays(3));
        view.show();
        // With the default of 7 days neither Аня (3) nor Вова (4) is listed; only Боря, who has no
        // result at all.
        QCOMPARE(view.daysBox()->value(), 7);
        // Боря's lines are of no result; Аня's double click reached 10 in
        // her second run.
        QCOMPARE(tableRows(*view.table()), QStringList{u"Боря|ни разу не занимался"_s});
        QCOMPARE(view.summaryLabel()->text(), u"Требуют внимания: 1."_s);

        // At 3 days Аня, exactly 3 days without practice, is listed too, so a gap equal to the
        // limit counts.
        view.daysBox()->setValue(3);
        QCOMPARE(rememberedAttentionDays(), 3);
        QCOMPARE(tableRows(*view.table()),
                 (QStringList{u"Аня|не занимался 3 дн."_s, u"Боря|ни разу не занимался"_s,
                              u"Вова|не занимался 4 дн."_s}));
        // A new page reads the day count the first one remembered.
        AttentionView later(journal, kDay.addDays(3));
        QCOMPARE(later.daysBox()->value(), 3);

        // Days when Вова had not finished his drag yet.
        const QDate before = kDay.addDays(-5);
        // The period is narrowed to 05.12 alone; Вова's unfinished drag that day is added after
        // his days without practice, joined by "; ".
        journal.setPeriod(makePeriod(PeriodKind::Range, kDay, defaultTerms(), before, before));
        QCOMPARE(tableRows(*view.table()),
                 (QStringList{u"Аня|не занимался 3 дн."_s, u"Боря|ни разу не занимался"_s,
                              u"Вова|не занимался 4 дн.; не закончено упражнение: "
                              u"Перетаскивание"_s}));
        // With the whole record in the period, the unfinished-drag reason is no longer listed for
        // Вова.
        journal.setPeriod(makePeriod(PeriodKind::All, kDay));
        QCOMPARE(tableRows(*view.table()).value(2), u"Вова|не занимался 4 дн."_s);
    }

    // The window has the bar above its pages and the two pages; the bar
    // sets the period every page shows.
    void windowHasTheDayPages() {
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window{journal, dialogs};
        window.show();
        QStringList titles;
        for (int i = 0; i < window.tabs()->count(); ++i)
            titles << window.tabs()->tabText(i);
        QVERIFY(titles.contains(u"День класса"_s));
        QVERIFY(titles.contains(u"Требуют внимания"_s));
        auto* bar = window.findChild<PeriodBar*>();
        QVERIFY(bar != nullptr);
        // The bar sits in a tool bar of the window, not inside one of the pages.
        QVERIFY(qobject_cast<QToolBar*>(bar->parentWidget()) != nullptr);
        QVERIFY(bar->isVisible());
        choose(*bar, u"Сегодня"_s);
        QCOMPARE(journal.period().kind, PeriodKind::Today);
        // The period chosen in the window's bar is the journal's, with its first day the bar's
        // today.
        QCOMPARE(journal.period().first, bar->today());
    }
};

MOUSE_TEST_MAIN(TestDayPages)
#include "tst_day_pages.moc"
