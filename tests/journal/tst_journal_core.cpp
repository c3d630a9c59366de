// The journal's records: reading files into the store, decoding names,
// sorting and filtering, the per-pupil summary, following files and CSV.

#include "ByteTable.h"
#include "ClassRecord.h"
#include "CsvWriter.h"
#include "Journal.h"
#include "JournalPlaces.h"
#include "OutputFile.h"
#include "PupilSummary.h"
#include "PupilTableModel.h"
#include "RecordTableModel.h"
#include "RecordView.h"
#include "SummaryCsv.h"

#include <QBuffer>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using namespace journal;

namespace {

// Names in res.txt files are Windows-1251 bytes, so fixtures are encoded that way.
QByteArray cp1251(const QString& text) {
    return QStringEncoder("windows-1251").encode(text);
}

// "name",l,r,d,m,g1,g2,mark CR LF in Windows-1251.
QByteArray line(QAnyStringView name, std::array<int, 6> scores, const char* mark) {
    // The name is only wrapped in quotes, never escaped, so names passed here must contain no
    // double quote.
    QByteArray bytes = '"' + cp1251(name.toString()) + '"';
    // With scores given as {}, all six scores are 0. line("Аня", {}, "1") is the 21 bytes of "Аня"
    // in quotes, six ",0", ",1" and CR LF.
    for (const int s : scores)
        bytes += ',' + QByteArray::number(s);
    return bytes + ',' + mark + "\r\n";
}

// append adds to an existing file. Otherwise the file is truncated, which keeps its inode, as
// followRewriteInPlace relies on.
void writeFile(const QString& path, const QByteArray& bytes, bool append = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate));
    // A short write would leave a fixture silently different from what the test expects.
    QCOMPARE(file.write(bytes), bytes.size());
}

// Looks each row's name up through its interned id, giving the decoded text.
QStringList names(const RecordStore& store, const std::vector<std::uint32_t>& rows) {
    QStringList list;
    for (const auto i : rows)
        list << store.names().text(store.nameOf(i));
    return list;
}

// Every record in store order: sources in the order they were opened, lines in file order.
QStringList allNames(const RecordStore& store) {
    std::vector<std::uint32_t> rows(store.size());
    for (std::uint32_t i = 0; i < rows.size(); ++i)
        rows[i] = i;
    return names(store, rows);
}

// A row's record as the table shows it: its file, line and name.
QString rowRecord(const QAbstractItemModel& model, int row) {
    // "label:line:name" identifies a record whatever row it sits in, so models and held indexes
    // can be compared by it.
    return QStringLiteral("%1:%2:%3")
        .arg(model.index(row, ColSource).data().toString(),
             model.index(row, ColLine).data().toString(),
             model.index(row, ColName).data().toString());
}

QStringList allRows(const QAbstractItemModel& model) {
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r)
        rows << rowRecord(model, r);
    return rows;
}

// "Ученик n" with a mark that does not follow n.
QByteArray pupilLine(int n) {
    // The mark is unrelated to n's order. For n = 3: 1 + 21 % 4 = 2 and 9 % 10 = 9, giving "2.9".
    // The name is "Ученик 003", and padding to three digits makes name order agree with number
    // order.
    const QByteArray mark =
        QByteArray::number(1 + (n * 7) % 4) + '.' + QByteArray::number((n * 3) % 10);
    return line(QStringLiteral("Ученик %1").arg(n, 3, 10, QLatin1Char('0')),
                {n % 11, 1, 2, 3, 4, 5}, mark.constData());
}

// A class of two computers: pc1 has a res.txt and its results.csv, pc2
// only a results.csv. Ёлкин's results: an undated record, a dated one,
// a run of pc2 with no record (its mark written twice: one result, the
// last; its scores from its exercise lines), a faces game and a path game;
// Аня's: one record with its exercise lines.
void writeClassFixture(const QString& folder) {
    const QDir dir(folder);
    // pc1/res.txt: three undated records, Ёлкин's marked 5 and 4 and Аня's 4.375.
    writeFile(dir.filePath(u"pc1/res.txt"_s), line("Ёлкин", {10, 10, 10, 10, 4, 6}, "5") +
                                                  line("Аня", {10, 10, 9, 6, 3, 0}, "4.375") +
                                                  line("Ёлкин", {8, 8, 8, 8, 2, 2}, "4"));
    // Local times in December 2026, which toSecsSinceEpoch converts in pupilSummary.
    const auto at = [](int day, int hour, int minute) {
        return QDateTime(QDate(2026, 12, day), QTime(hour, minute));
    };
    // Every line shares computer, account, errors, seconds and settings. The run letter is
    // repeated 16 times, so all lines with one letter form one run.
    const auto classLine = [](const QDateTime& time, const char* program, const char* run,
                              const QString& pupil, const char* activity, std::optional<int> score,
                              const char* mark) {
        results::ClassLine l;
        l.time = time;
        l.computer = u"PC"_s;
        l.account = u"pupil"_s;
        l.program = QString::fromLatin1(program);
        l.version = u"1.0"_s;
        l.run = QString::fromLatin1(run).repeated(16);
        l.pupil = pupil;
        l.activity = QString::fromLatin1(activity);
        l.score = score;
        l.mark = QString::fromLatin1(mark);
        l.errors = 1;
        l.seconds = 12.5;
        l.settings = u"speed=2"_s;
        return results::classRecordLine(l);
    };
    // Run "a": Аня's four exercise lines at 10:00 with score 5, then her mark line. pupilSummary
    // expects them to count as one run.
    QByteArray pc1 = results::classRecordHeader();
    for (const char* exercise : {"left", "right", "double", "drag"})
        pc1 += classLine(at(1, 10, 0), "mouse", "a", u"Аня"_s, exercise, 5, "");
    pc1 += classLine(at(1, 10, 0), "mouse", "a", u"Аня"_s, "mark", {}, "4.375");
    // Ёлкин's dated runs: "b", a mark of 4 on the 10th, which matches his second res.txt record,
    // then a faces game ("c") and a path game ("d") on the 11th.
    pc1 += classLine(at(10, 9, 0), "mouse", "b", u"Ёлкин"_s, "mark", {}, "4");
    pc1 += classLine(at(10, 9, 30), "facetap", "c", u"Ёлкин"_s, "faces", 20, "");
    pc1 += classLine(at(11, 9, 0), "pathtrace", "d", u"Ёлкин"_s, "path", 37, "");
    writeFile(dir.filePath(u"pc1/results.csv"_s), pc1);
    // On pc2, Ёлкин is written "елкин " in lower case with a trailing blank. Folded, it is the
    // same pupil. Run "e" is marked 3.5 before its exercise lines and 3.75 after them, and only
    // the last mark counts.
    QByteArray pc2 = results::classRecordHeader() +
                     classLine(at(5, 11, 0), "mouse", "e", u"елкин "_s, "mark", {}, "3.5");
    // score++ gives left 6, right 7, double 8, drag 9.
    int score = 6;
    for (const char* exercise : {"left", "right", "double", "drag"})
        pc2 += classLine(at(5, 11, 2), "mouse", "e", u"елкин "_s, exercise, score++, "");
    pc2 += classLine(at(5, 11, 5), "mouse", "e", u"елкин "_s, "mark", {}, "3.75");
    writeFile(dir.filePath(u"pc2/results.csv"_s), pc2);
}

} // namespace

class TestJournalCore : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(QAnyStringView name) const { return dir_.filePath(name.toString()); }

private slots:
    void init() { QVERIFY(dir_.isValid()); }
    // Every test function shares dir_, so it is emptied after each one and the next starts from an
    // empty folder.
    void cleanup() {
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
    }

    // One canonical path is one source; lines count every physical line.
    void sourcesAndLineNumbers() {
        writeFile(path("3А/res.txt"), line("Петя", {10, 10, 10, 5, 10, 6}, "4.375") + "\r\n" +
                                          "junk\r\n" + line("Аня", {1, 2, 3, 4, 5, 6}, "1.25"));
        writeFile(path("old.txt"), line("Петя", {0, 0, 0, 0, 0, 0}, "0"));
        // The symbolic link resolves to the same canonical path as 3А/res.txt, so it adds no third
        // source.
        QVERIFY(QFile::link(path("3А/res.txt"), path("link.txt")));
        Journal journal;
        QCOMPARE(journal.open({path("3А/res.txt"), path("old.txt"), path("link.txt")}),
                 QStringList());
        const RecordStore& store = journal.store();
        QCOMPARE(store.sourceCount(), 2);
        // The expected labels: the folder's name for 3А/res.txt, the file's own name for old.txt.
        QCOMPARE(store.source(0).label, QStringLiteral("3А"));
        QCOMPARE(store.source(1).label, QStringLiteral("old.txt"));
        QCOMPARE(store.size(), std::size_t{3});
        QCOMPARE(store.lineOf(0), 1);
        QCOMPARE(store.lineOf(1), 4);
        // Marks are kept in thousandths: "4.375" becomes 4375. score(1, 5) is Аня's sixth score,
        // 6.
        QCOMPARE(store.markMilli(0), 4375);
        QCOMPARE(store.score(1, 5), 6);
        QCOMPARE(store.sourceOf(2), 1);
        // Петя in two files is one interned name.
        QCOMPARE(store.nameOf(0), store.nameOf(2));
        QCOMPARE(store.badLineCount(), 1);
        QCOMPARE(store.badLines().front().line, 3);
        QCOMPARE(store.badLines().front().excerpt, QByteArray("junk"));
    }

    void openFailures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "none.txt"
                                 << "файла нет";
        QTest::newRow("folder") << "folder"
                                << "папка";
        QTest::newRow("fifo") << "fifo"
                              << "канал";
        QTest::newRow("link loop") << "loop"
                                   << "петлю";
    }
    // The folder, FIFO and loop are made in every row, because cleanup empties dir_ after each
    // one.
    void openFailures() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QDir().mkpath(path("folder"));
        QVERIFY(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600) == 0);
        QVERIFY(QFile::link(path("loop2"), path("loop")));
        QVERIFY(QFile::link(path("loop"), path("loop2")));
        Journal journal;
        const QStringList errors = journal.open({path(name)});
        QCOMPARE(errors.size(), 1);
        // The message names the full path given, not only its file name.
        QVERIFY(errors.front().contains(path(name)));
        QVERIFY2(errors.front().contains(reason), qPrintable(errors.front()));
        // Causes are the program's own words, not the C library's.
        QVERIFY2(!errors.front().section(u'»', -1).contains(QRegularExpression(u"[a-z]{4,}"_s)),
                 qPrintable(errors.front()));
        // A file that failed to open adds no source.
        QCOMPARE(journal.store().sourceCount(), 0);
    }

    // A file that is plainly no results file is refused once, as a whole:
    // no fake records with NULs in their names, no page of unreadable lines.
    void notAResultsFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Thirty valid lines, so the UTF-16 rows would read as records if the encoding were not
        // recognised.
        const QString text = QStringLiteral("\"Аня\",1,2,3,4,5,6,4.375\r\n").repeated(30);
        // Writes each UTF-16 code unit as two bytes in the order chosen by bigEndian, with an
        // optional byte order mark in front.
        const auto utf16 = [&](bool bom, bool bigEndian) {
            QByteArray bytes = bom ? QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE") : QByteArray();
            for (const QChar c : text) {
                const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
                bytes += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1}
                                   : QByteArray{&lo, 1} + QByteArray{&hi, 1};
            }
            return bytes;
        };
        QTest::newRow("UTF-16 LE with its mark") << utf16(true, false) << "UTF-16";
        QTest::newRow("UTF-16 BE with its mark") << utf16(true, true) << "UTF-16";
        // With no byte order mark, UTF-16 must be recognised from the bytes themselves.
        QTest::newRow("UTF-16 LE without a mark") << utf16(false, false) << "UTF-16";
        // Binary bytes with NULs near the start, standing for a file that is no text.
        QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Length 40 >>\nstream\n";
        pdf += QByteArray("x\x9C\0\x01\x02\0\0\xFF", 8).repeated(5) + "\nendstream\n";
        QTest::newRow("binary, a NUL early") << pdf << "нулевые байты";
        // Fifty 21-byte lines make 1050 bytes, so the NUL that follows lies well inside the first
        // 64 KiB and refuses the whole file.
        QByteArray late = line("Аня", {}, "1").repeated(50);
        late += QByteArray(1, '\0') + "\r\n";
        QTest::newRow("a NUL within the first 64 KiB") << late << "нулевые байты";
        // 2000 prose lines: the expected message says all of the first 1000 lines are unreadable.
        QByteArray prose;
        for (int i = 0; i < 2000; ++i)
            prose += "Line " + QByteArray::number(i) + " of a letter, nothing like results.\r\n";
        QTest::newRow("mostly unreadable lines")
            << prose << "из первых 1000 строк не читаются 1000";
    }
    void notAResultsFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        writeFile(path("res.txt"), bytes);
        Journal journal;
        const QStringList errors = journal.open({path("res.txt")});
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.front().contains(reason), qPrintable(errors.front()));
        const RecordStore& store = journal.store();
        // A refused file gives neither records nor bad lines.
        QCOMPARE(store.size(), std::size_t{0});
        QCOMPARE(store.badLineCount(), 0);
        // The source is still registered, as source 0, and keeps the reason for refusing it.
        QVERIFY(!store.source(0).refusal.isEmpty());
        // followStep returns false when nothing changed, so the refusal is not raised again at
        // each look.
        QVERIFY(!journal.followStep()); // said once, not at every look

        // Saved again as a results file, it is read.
        writeFile(path("res.txt"), line("Аня", {}, "1"));
        // Rewritten as a valid results file, the same source is read and its refusal cleared.
        QVERIFY(journal.followStep());
        QCOMPARE(allNames(store), QStringList{u"Аня"_s});
        QVERIFY(store.source(0).refusal.isEmpty());
    }

    // A short damaged file is not refused whole: its lines are listed.
    void aShortDamagedFileIsReadLineByLine() {
        // Two of three lines are bad, but the file is far too short for the whole-file refusal, so
        // its bad lines are listed.
        writeFile(path("res.txt"), "junk\r\n" + line("Аня", {}, "1") + "more junk\r\n");
        Journal journal;
        QCOMPARE(journal.open({path("res.txt")}), QStringList());
        QCOMPARE(journal.store().size(), std::size_t{1});
        QCOMPARE(journal.store().badLineCount(), 2);
    }

    void nameEncoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QStringList>("names");
        // The source of this test is UTF-8, so this literal holds UTF-8 bytes.
        const QByteArray utf8Line = "\"Ёлкин\",1,1,1,1,1,1,1\r\n";
        QTest::newRow("windows-1251")
            << line("Ёлкин", {}, "1") << int(NameEncoding::Windows1251) << QStringList{u"Ёлкин"_s};
        QTest::newRow("utf-8") << utf8Line << int(NameEncoding::Utf8) << QStringList{u"Ёлкин"_s};
        // The UTF-8 byte order mark is recognised and is not part of the first name.
        QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF\"Pete\",1,1,1,1,1,1,1\r\n")
                             << int(NameEncoding::Utf8Bom) << QStringList{u"Pete"_s};
        // The next row has valid UTF-8 followed by a name that is not. The encoding is chosen once
        // per file, so the first name is expected as its UTF-8 bytes decoded as Windows-1251.
        QTest::newRow("ascii") << QByteArray("\"Pete\",1,1,1,1,1,1,1\r\n")
                               << int(NameEncoding::Ascii) << QStringList{u"Pete"_s};
        // Valid UTF-8 at first, then a name that is not: the whole file is
        // Windows-1251, the first name included.
        QTest::newRow("utf-8 then not")
            << utf8Line + line("Аня", {}, "1") << int(NameEncoding::Windows1251)
            << QStringList{QStringDecoder("windows-1251").decode(QByteArray("Ёлкин")), u"Аня"_s};
    }
    void nameEncoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QStringList, names);
        writeFile(path("res.txt"), bytes);
        Journal journal;
        journal.open({path("res.txt")});
        // The encoding is stored per source, so one file cannot mix encodings.
        QCOMPARE(int(journal.store().source(0).encoding), encoding);
        QCOMPARE(allNames(journal.store()), names);
    }

    void badLinesListedUpToACap() {
        // Good first lines: a file mostly unreadable from its start is refused whole.
        QByteArray bytes;
        // A thousand good lines first. A file unreadable from its start is refused whole instead
        // (see notAResultsFile).
        for (int i = 0; i < 1000; ++i)
            bytes += line("Аня", {}, "1");
        for (int i = 0; i < 1500; ++i)
            bytes += "\"x\",1,2\r\n";
        bytes += QByteArray(300, 'z') + "\r\n";
        writeFile(path("res.txt"), bytes);
        Journal journal;
        journal.open({path("res.txt")});
        const RecordStore& store = journal.store();
        QCOMPARE(store.badLineCount(), 1501);
        QCOMPARE(store.badLines().size(), kListedBadLines);
        QCOMPARE(store.badLines().back().line, 2000);
        QCOMPARE(store.size(), std::size_t{1000});
        // Excerpts are bounded to 200 bytes, whatever the length of the bad line.
        for (const auto& bad : store.badLines())
            QVERIFY(bad.excerpt.size() <= 200);
        // Read again whole: the old bad lines go with the old records.
        writeFile(path("res.txt"), "bad\r\n");
        journal.followStep();
        QCOMPARE(store.badLineCount(), 1);
        QCOMPARE(store.badLines().size(), std::size_t{1});
    }

    void sortAndFilter_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        const auto up = int(Qt::AscendingOrder);
        const auto down = int(Qt::DescendingOrder);
        // Source order: a's three records in their lines, then b's two.
        QTest::newRow("file order")
            << int(ColSource) << up << ""
            << QStringList{u"Жора"_s, u"ёлкин"_s, u"Аня"_s, u"Елена"_s, u"ЁЛКИН"_s};
        QTest::newRow("name") << int(ColName) << up << ""
                              << QStringList{u"Аня"_s, u"Елена"_s, u"ЁЛКИН"_s, u"ёлкин"_s,
                                             u"Жора"_s};
        // The marks are the journal's own, from the scores: Жора and Аня tie.
        QTest::newRow("mark down, ties in file order")
            << int(ColMark) << down << ""
            << QStringList{u"Жора"_s, u"Аня"_s, u"ёлкин"_s, u"ЁЛКИН"_s, u"Елена"_s};
        // Ascending by the first score: 1, 2, 3, 4, 9.
        QTest::newRow("left score")
            << int(ColLeft) << up << ""
            << QStringList{u"Елена"_s, u"ЁЛКИН"_s, u"Жора"_s, u"ёлкин"_s, u"Аня"_s};
        // The filter's leading blank is dropped, ё matches е and case is ignored, so " ЕЛК" finds
        // both Ёлкины.
        QTest::newRow("ё is е, any case")
            << int(ColSource) << up << " ЕЛК" << QStringList{u"ёлкин"_s, u"ЁЛКИН"_s};
        // "е" also matches the Е of Елена, since the filter finds text anywhere in a name.
        QTest::newRow("е finds both")
            << int(ColName) << down << "е" << QStringList{u"ёлкин"_s, u"ЁЛКИН"_s, u"Елена"_s};
        // No name contains щ, so the view is empty.
        QTest::newRow("nothing") << int(ColSource) << up << "щ" << QStringList{};
    }
    void sortAndFilter() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        // The written marks are ignored. Each mark is 125 × (left + right + double + drag): Жора
        // (3+6) and Аня 9 both give 1125, ёлкин 500, ЁЛКИН 250, Елена 125. Descending, the tie
        // keeps file order.
        writeFile(path("a/res.txt"), line("Жора", {3, 0, 0, 6, 0, 0}, "5") +
                                         line("ёлкин", {4, 0, 0, 0, 0, 0}, "-0.5") +
                                         line("Аня", {9, 0, 0, 0, 0, 0}, "10"));
        writeFile(path("b/res.txt"),
                  line("Елена", {1, 0, 0, 0, 0, 0}, "-1") + line("ЁЛКИН", {2, 0, 0, 0, 0, 0}, "1"));
        Journal journal;
        journal.open({path("a/res.txt"), path("b/res.txt")});
        RecordView view;
        view.setSort(column, Qt::SortOrder(order));
        view.setFilter(filter);
        // update reads the store and applies the sort and the filter set before it.
        view.update(journal.store());
        QCOMPARE(names(journal.store(), view.rows()), expected);

        // What follows comes in merged into the same order as a fresh sort.
        writeFile(path("a/res.txt"), line("Ёжик", {5, 0, 0, 0, 0, 0}, "3"), true);
        QVERIFY(journal.followStep());
        view.update(journal.store());
        RecordView fresh;
        fresh.setSort(column, Qt::SortOrder(order));
        fresh.setFilter(filter);
        fresh.update(journal.store());
        QCOMPARE(view.rows(), fresh.rows());
    }

    // The summary over the results, by run: counts, the last practice and
    // the days since it (to a fixed today), the trainer's marks and scores,
    // the games apart; a period leaves out what lies outside it, undated
    // results included.
    void pupilSummary_data() {
        QTest::addColumn<bool>("everything");
        QTest::newRow("everything") << true;
        QTest::newRow("5-10 December") << false;
    }
    void pupilSummary() {
        QFETCH(bool, everything);
        writeClassFixture(dir_.path());
        Journal journal;
        QCOMPARE(
            journal.open({path("pc1/res.txt"), path("pc1/results.csv"), path("pc2/results.csv")}),
            QStringList());
        const QDate today(2026, 12, 13);
        // Period{} means no limit. The range holds 5 to 10 December as of the fixed today.
        const Period period = everything ? Period{}
                                         : makePeriod(PeriodKind::Range, today, defaultTerms(),
                                                      QDate(2026, 12, 5), QDate(2026, 12, 10));
        const auto rows = summarisePupils(journal.store(), journal.results(), period, today);
        const auto day = [](int d, int h, int m) {
            return QDateTime(QDate(2026, 12, d), QTime(h, m)).toSecsSinceEpoch();
        };
        if (everything) {
            QCOMPARE(rows.size(), std::size_t{2});
            const PupilRow& anya = rows[0];
            QCOMPARE(anya.name, u"Аня"_s);
            // The res.txt record and run "a" share the mark 4.375 and give one run, not two.
            QCOMPARE(anya.runs, 1); // the exercise lines are part of the run
            QCOMPARE(anya.lastUtc, day(1, 10, 0));
            // From the 1st to the fixed today, the 13th, is 12 days.
            QCOMPARE(anya.daysAgo, 12);
            QCOMPARE(anya.marks, 1);
            QCOMPARE(anya.lastMarkMilli, 4375);
            QCOMPARE(anya.scored, 1);
            // Her drag average is 6, the res.txt record's fourth score, not the exercise line's 5.
            QCOMPARE(anya.average(3), 6.0);
            QCOMPARE(anya.bestFacesMilli, kNoMark);
            QCOMPARE(anya.bestPathScore, kNoNumber);
        } else {
            // Аня's only dated run is on the 1st, and her undated record is left out by any
            // period.
            QCOMPARE(rows.size(), std::size_t{1}); // Аня has nothing in these days
        }
        const PupilRow& pupil = rows.back();
        // The row's name may be "Ёлкин" or "елкин ". Folding makes the comparison independent of
        // which.
        QCOMPARE(NameTable::fold(pupil.name), u"елкин"_s);
        // Trainer: the undated record (5), pc2's run (3,75, not 3,5), the
        // dated record (4); the faces and path games count as results too.
        QCOMPARE(pupil.runs, everything ? 5 : 3);
        QCOMPARE(pupil.marks, everything ? 3 : 2);
        // 5000 + 3750 + 4000 = 12750, and 12750 / 3 = 4.25. In the period, 3750 + 4000 = 7750, and
        // 7750 / 2 = 3.875.
        QCOMPARE(pupil.markSumMilli, everything ? 12750 : 7750);
        QCOMPARE(formatAverageMark(pupil.markSumMilli, pupil.marks, u','),
                 everything ? u"4,25"_s : u"3,875"_s);
        // Run "b" on the 10th holds the latest mark in both cases.
        QCOMPARE(pupil.lastMarkMilli, 4000);
        QCOMPARE(pupil.bestMarkMilli, everything ? 5000 : 4000);
        // Scores: the records' and pc2's exercise lines (no game lines: 0).
        QCOMPARE(pupil.scored, everything ? 3 : 2);
        // Left scores 10, 8 and pc2's 6 average 8; in the period, (8 + 6) / 2 = 7. Drag: (10 + 8 +
        // 9) / 3 = 9, and (8 + 9) / 2 = 8.5.
        QCOMPARE(pupil.average(0), everything ? 8.0 : 7.0);
        QCOMPARE(pupil.average(3), everything ? 9.0 : 8.5);
        // The fifth score is 4 and 2 in the records and 0 on pc2: (4 + 2 + 0) / 3 = 2, and (2 + 0)
        // / 2 = 1.
        QCOMPARE(pupil.average(4), everything ? 2.0 : 1.0); // «Поймай», apart from the mark
        QCOMPARE(pupil.bestFacesMilli, facesMarkMilli(20));
        QVERIFY(pupil.bestFacesMilli != kNoMark);
        // The path game on the 11th lies outside the period.
        QCOMPARE(pupil.bestPathScore, everything ? 37 : kNoNumber);
        // The last practice: the path game on the 11th, or within the period
        // the faces game on the 10th.
        QCOMPARE(pupil.lastUtc, everything ? day(11, 9, 0) : day(10, 9, 30));
        // From the 11th to the 13th is 2 days. From the 10th it is 3.
        QCOMPARE(pupil.daysAgo, everything ? 2 : 3);
    }

    // The school mark of an average: a half rounds up, nothing below 2; the
    // average itself is shown to the thousandth.
    void schoolMarkRounding_data() {
        // Each mark is in thousandths. The test sums them and passes the sum and the count.
        QTest::addColumn<QList<int>>("marks"); // thousandths
        QTest::addColumn<int>("school");
        QTest::addColumn<QString>("average");
        QTest::newRow("4,49") << QList<int>{4490} << 4 << u"4,49"_s;
        QTest::newRow("4,5") << QList<int>{4500} << 5 << u"4,5"_s;
        QTest::newRow("2,5") << QList<int>{2500} << 3 << u"2,5"_s;
        QTest::newRow("1,9") << QList<int>{1900} << 2 << u"1,9"_s;
        // An average of 0 still gets the lowest school mark, 2.
        QTest::newRow("0") << QList<int>{0} << 2 << u"0"_s;
        QTest::newRow("5") << QList<int>{5000} << 5 << u"5"_s;
        QTest::newRow("4 and 5: 4,5") << QList<int>{4000, 5000} << 5 << u"4,5"_s;
        QTest::newRow("4 and 4,875: 4,4375") << QList<int>{4000, 4875} << 4 << u"4,438"_s;
        QTest::newRow("4, 4, 5: 4,333…") << QList<int>{4000, 4000, 5000} << 4 << u"4,333"_s;
        // 4,49967 shows as 4,5, and is marked as it shows.
        QTest::newRow("4,5 twice and 4,499") << QList<int>{4500, 4500, 4499} << 5 << u"4,5"_s;
        // 8999 / 2 = 4499.5 rounds to 4,500, shown as 4,5, hence 5.
        QTest::newRow("4,4995 shows as 4,5") << QList<int>{4499, 4500} << 5 << u"4,5"_s;
        // 8 × 4499 + 2 × 4500 = 44992, and 44992 / 10 = 4499.2, shown as 4,499 and marked 4.
        QTest::newRow("4,4994 shows as 4,499")
            << QList<int>{4499, 4499, 4499, 4500, 4500, 4499, 4499, 4499, 4499, 4499} << 4
            << u"4,499"_s;
        // With no marks at all, the school mark is 0 and the text is empty.
        QTest::newRow("none") << QList<int>{} << 0 << QString();
    }
    void schoolMarkRounding() {
        QFETCH(QList<int>, marks);
        QFETCH(int, school);
        QFETCH(QString, average);
        std::int64_t sum = 0;
        for (const int m : marks)
            sum += m;
        QCOMPARE(schoolMark(sum, marks.size()), school);
        QCOMPARE(formatAverageMark(sum, marks.size(), u','), average);
    }

    // The table of pupils: the period and the name filter choose its rows,
    // a sort orders every column with the pupils without a value last, and
    // a change of period is taken in while it is in use.
    void pupilTableFollowsPeriodAndFilter() {
        writeClassFixture(dir_.path());
        Journal journal;
        PupilTableModel model(journal);
        // today is fixed before the files are read, so days-ago values do not depend on the real
        // date.
        model.setToday(QDate(2026, 12, 13));
        journal.open({path("pc1/res.txt"), path("pc1/results.csv"), path("pc2/results.csv")});
        // The table works out its rows only once it is active.
        model.setActive(true);
        QCOMPARE(model.rowCount(), 2);
        const auto text = [&](int row, int column) {
            return model.index(row, column).data().toString();
        };
        QCOMPARE(text(0, PupilTableModel::PName), u"Аня"_s);
        QCOMPARE(text(0, PupilTableModel::PLastDate), u"01.12.2026"_s);
        QCOMPARE(text(0, PupilTableModel::PDaysAgo), u"12"_s);
        // The average is shown with the locale's decimal point, so the expected text adapts to it.
        QCOMPARE(text(1, PupilTableModel::PAverageMark),
                 u"4,25"_s.replace(u',', QLocale().decimalPoint()));
        QCOMPARE(text(1, PupilTableModel::PRuns), u"5"_s);
        QCOMPARE(text(0, PupilTableModel::PPath), QString());
        QCOMPARE(text(1, PupilTableModel::PPath), u"37"_s);
        // The faces column carries a non-empty tooltip in its header.
        QVERIFY(!model.headerData(PupilTableModel::PFaces, Qt::Horizontal, Qt::ToolTipRole)
                     .toString()
                     .isEmpty());

        // A row held on to follows its pupil through sorts and filters.
        const QPersistentModelIndex kept = model.index(1, PupilTableModel::PName);
        const QString keptName = kept.data().toString();
        // Descending by name, the held index moves to row 0 and still shows the same pupil.
        model.sort(PupilTableModel::PName, Qt::DescendingOrder);
        QCOMPARE(kept.row(), 0);
        QCOMPARE(kept.data().toString(), keptName);
        model.sort(PupilTableModel::PName, Qt::AscendingOrder);
        QCOMPARE(kept.row(), 1);

        // Only Ёлкин has a path score, so even ascending he comes first: pupils with no value go
        // last in either order.
        model.sort(PupilTableModel::PPath, Qt::AscendingOrder);
        QCOMPARE(text(0, PupilTableModel::PPath), u"37"_s); // no value goes last
        // Descending days-ago puts Аня (12) before Ёлкин (2).
        model.sort(PupilTableModel::PDaysAgo, Qt::DescendingOrder);
        QCOMPARE(text(0, PupilTableModel::PName), u"Аня"_s);
        model.sort(PupilTableModel::PName, Qt::DescendingOrder);
        QCOMPARE(text(1, PupilTableModel::PName), u"Аня"_s);

        // The filter hides Аня from the rows, but totalRows still counts both pupils.
        model.setFilter(u" ЕЛК"_s);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(NameTable::fold(text(0, PupilTableModel::PName)), u"елкин"_s);
        QCOMPARE(model.totalRows(), std::size_t{2});
        QCOMPARE(kept.data().toString(), keptName);
        model.setFilter(u"аня"_s);
        // Filtered out, the held index becomes invalid, and clearing the filter does not bring it
        // back.
        QVERIFY(!kept.isValid());
        model.setFilter(QString());
        QCOMPARE(model.rowCount(), 2);

        // Not in use, a new period only marks the table out of date.
        model.setActive(false);
        // While inactive, a new period only marks the table out of date. It keeps its old two rows
        // until it is active again.
        journal.setPeriod(makePeriod(PeriodKind::Range, QDate(2026, 12, 13), defaultTerms(),
                                     QDate(2026, 12, 1), QDate(2026, 12, 1)));
        QVERIFY(!model.isCurrent());
        QCOMPARE(model.rowCount(), 2);
        model.setActive(true);
        QVERIFY(model.isCurrent());
        // Only Аня's run of the 1st lies in that day.
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(text(0, PupilTableModel::PName), u"Аня"_s);

        // While active, the change is taken in at once. On the 11th there is only Ёлкин's path
        // game: one run, no mark, 2 days ago.
        journal.setPeriod(makePeriod(PeriodKind::Range, QDate(2026, 12, 13), defaultTerms(),
                                     QDate(2026, 12, 11), QDate(2026, 12, 11)));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(text(0, PupilTableModel::PRuns), u"1"_s);
        QCOMPARE(text(0, PupilTableModel::PAverageMark), QString());
        QCOMPARE(text(0, PupilTableModel::PDaysAgo), u"2"_s);
    }

    // The summary as CSV: one row per pupil, numbers as numbers.
    void summaryCsv() {
        writeClassFixture(dir_.path());
        Journal journal;
        journal.open({path("pc1/res.txt"), path("pc1/results.csv"), path("pc2/results.csv")});
        const auto rows =
            summarisePupils(journal.store(), journal.results(), Period{}, QDate(2026, 12, 13));
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // A null error pointer is accepted when no message is wanted.
        QVERIFY(writeSummaryCsv(buffer, rows, nullptr));
        const QList<QByteArray> lines = buffer.data().split('\n');
        // Splitting on '\n' after the final CR LF leaves an empty last element, hence four
        // elements for three lines.
        QCOMPARE(lines.size(), 4); // header, two pupils, nothing after the last CR LF
        // A UTF-8 byte order mark, quoted headers and semicolons between fields.
        QVERIFY(lines[0].startsWith("\xEF\xBB\xBF\"Имя\";\"Занятий\";"));
        // Numbers are unquoted and use decimal commas: scores to two places, the average mark to
        // three. The faces and path cells are empty for Аня.
        QCOMPARE(lines[1], QByteArray("\"Аня\";1;2026-12-01;12;10,00;10,00;9,00;6,00;4,375;4;"
                                      "3,00;0,00;;\r"));
        const QByteArray elkin = lines[2];
        // Over three scored results: right (10 + 8 + 7) / 3 = 8,33, double (10 + 8 + 8) / 3 =
        // 8,67, and the sixth score (6 + 2 + 0) / 3 = 2,67.
        QVERIFY2(elkin.endsWith(";5;2026-12-11;2;8,00;8,33;8,67;9,00;4,25;4;2,00;2,67;" +
                                formatMark(facesMarkMilli(20), u',').toLatin1() + ";37\r"),
                 elkin.constData());
    }

    // Folding by hand for Russian and Latin names agrees with the general one.
    void foldBytes_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("russian") << QStringLiteral("  ЁЛКИН Пётр\t");
        QTest::newRow("old cyrillic") << QStringLiteral("ЀЃЅІЇЈЉЊЋЌЍЎЏ ѐѓ");
        QTest::newRow("latin") << QStringLiteral("Zoe O'Neil-SMITH 42");
        // The no-break spaces at both ends are dropped by QString::trimmed, so the byte-level fold
        // must drop them too.
        QTest::newRow("other letters") << QStringLiteral("\u00A0Zoë ÆSTRÖM ß\u00A0");
        QTest::newRow("greek") << QStringLiteral("ΣΊΣΥΦΟΣ");
        // A name of blanks and CR folds to nothing.
        QTest::newRow("blank") << QStringLiteral(" \r ");
    }
    void foldBytes() {
        QFETCH(QString, name);
        const QByteArray utf8 = name.toUtf8();
        std::string folded;
        // The byte fold takes untrimmed UTF-8. Comparing it with the QString fold of the trimmed
        // name shows that it trims as well.
        NameTable::foldUtf8(std::string_view(utf8.constData(), std::size_t(utf8.size())), folded);
        QCOMPARE(QByteArray::fromStdString(folded), NameTable::fold(name.trimmed()).toUtf8());
    }

    // Ranks order names as the collator does, case aside, numbers by value.
    void ranksFollowCollation() {
        const QStringList list{
            QStringLiteral("Ученик 10"), QStringLiteral("ученик 2"),  QStringLiteral("Ёлкин"),
            QStringLiteral("елкин"),     QStringLiteral("Ежов"),      QStringLiteral("  Аня"),
            QStringLiteral("аня"),       QStringLiteral("Petrov"),    QStringLiteral("Zoë"),
            QStringLiteral("Zoe"),       QStringLiteral("Яна-Мария"), QStringLiteral("Яна Мария"),
            QStringLiteral("7"),         QStringLiteral("Ученик 02"), QStringLiteral("")};
        NameTable names;
        for (const QString& name : list)
            names.intern(name.toUtf8().toStdString());
        const auto& ranks = names.ranks();
        // The C locale has no Russian ordering, so Russian is used in its place.
        QCollator collator{QLocale().language() == QLocale::C ? QLocale(QLocale::Russian)
                                                              : QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        // Every pair the collator tells apart must have ranks in the same order. Pairs it finds
        // equal, such as "Аня" and "аня", may rank either way.
        for (std::uint32_t a = 0; a < names.size(); ++a)
            for (std::uint32_t b = 0; b < names.size(); ++b) {
                // Both sides are trimmed, so leading blanks as in "  Аня" do not affect the order.
                const int c = collator.compare(list[int(a)].trimmed(), list[int(b)].trimmed());
                if (c != 0)
                    QVERIFY2((c < 0) == (ranks[a] < ranks[b]),
                             qPrintable(list[int(a)] + u" / "_s + list[int(b)]));
            }
    }

    // The table of pupils, worked out only when asked for after the files
    // changed, holds what a summary made at once holds and what the records
    // say.
    void lazySummaryMatchesEager() {
        // Names that fold alike ("Аня", " аня ", "АНЯ") must merge into one pupil.
        const QStringList pool{QStringLiteral("Аня"),       QStringLiteral(" аня "),
                               QStringLiteral("АНЯ"),       QStringLiteral("Ёлкин"),
                               QStringLiteral("елкин"),     QStringLiteral("Ученик 2"),
                               QStringLiteral("ученик 10"), QStringLiteral("Petrov"),
                               QStringLiteral("petrov"),    QStringLiteral("Яна")};
        // A fixed seed makes every run build the same files.
        QRandomGenerator random(7);
        const auto lines = [&](int count) {
            QByteArray bytes;
            for (int i = 0; i < count; ++i) {
                std::array<int, 6> scores{};
                for (int& score : scores)
                    score = random.bounded(11);
                // The written mark is random, and the expected sums below never use it.
                const QByteArray mark = QByteArray::number(random.bounded(6)) + '.' +
                                        QByteArray::number(random.bounded(8) * 125);
                bytes += line(pool[random.bounded(int(pool.size()))], scores, mark.constData());
            }
            return bytes;
        };
        writeFile(path("a/res.txt"), lines(40));
        writeFile(path("b/res.txt"), lines(30));
        Journal journal;
        PupilTableModel model(journal);
        journal.open({path("a/res.txt"), path("b/res.txt")});
        // After open, an inactive table has worked out nothing.
        QCOMPARE(model.rowCount(), 0); // nothing worked out yet
        QVERIFY(!model.isCurrent());
        writeFile(path("a/res.txt"), lines(25), true);
        QVERIFY(journal.followStep());
        // ensureCurrent computes the rows on demand, after the appended lines were read.
        model.ensureCurrent();
        QVERIFY(model.isCurrent());

        RecordStore& store = journal.store();
        // The reference: the same summary computed at once with the journal's period and the
        // model's today.
        const auto eager =
            summarisePupils(store, journal.results(), journal.period(), model.today());
        // Undated records: each a result (but one just like the one before
        // it in its file), the last the latest line of the file opened last;
        // marks worked out from the scores.
        struct Sum {
            std::int64_t runs = 0, best = -1, lastMark = 0;
            std::array<std::int64_t, 6> totals{};
        };
        std::map<QString, Sum> sums;
        for (std::size_t i = 0; i < store.size(); ++i) {
            // A record equal to the one before it in the same file (name, mark, all six scores) is
            // a repeat and is skipped, as the summary does.
            if (i > 0 && store.sourceOf(i) == store.sourceOf(i - 1) &&
                store.nameOf(i) == store.nameOf(i - 1) &&
                store.markMilli(i) == store.markMilli(i - 1) && [&] {
                    for (int k = 0; k < 6; ++k)
                        if (store.score(i, k) != store.score(i - 1, k))
                            return false;
                    return true;
                }())
                continue;
            // Pupils are keyed by the folded, trimmed name, as the table merges them.
            Sum& sum = sums[NameTable::fold(store.names().text(store.nameOf(i)).trimmed())];
            ++sum.runs;
            // The mark comes from the first four scores: scores 10, 10, 10, 10 give 40 × 125 =
            // 5000, a 5.
            const std::int64_t mark = 125 * (store.score(i, 0) + store.score(i, 1) +
                                             store.score(i, 2) + store.score(i, 3));
            sum.best = std::max(sum.best, mark);
            // Store order puts the file opened last at the end, so its last line sets the last
            // mark.
            sum.lastMark = mark;
            for (int k = 0; k < 6; ++k)
                sum.totals[std::size_t(k)] += store.score(i, k);
        }
        QCOMPARE(model.rowCount(), int(eager.size()));
        QCOMPARE(eager.size(), sums.size());
        for (int r = 0; r < model.rowCount(); ++r) {
            const PupilRow& lazy = model.pupil(r);
            const PupilRow& now = eager[std::size_t(r)];
            QCOMPARE(lazy.name, now.name);
            QCOMPARE(lazy.runs, now.runs);
            QCOMPARE(lazy.lastMarkMilli, now.lastMarkMilli);
            QCOMPARE(lazy.bestMarkMilli, now.bestMarkMilli);
            QCOMPARE(lazy.markSumMilli, now.markSumMilli);
            QCOMPARE(lazy.scoreSums, now.scoreSums);
            const Sum& sum = sums.at(NameTable::fold(lazy.name));
            QCOMPARE(lazy.runs, sum.runs);
            QCOMPARE(lazy.bestMarkMilli, sum.best);
            QCOMPARE(lazy.lastMarkMilli, sum.lastMark);
            for (int k = 0; k < 6; ++k)
                QCOMPARE(lazy.average(k), double(sum.totals[std::size_t(k)]) / double(sum.runs));
        }

        // Sorting orders the same pupils; ties keep name order.
        model.sort(PupilTableModel::PRuns, Qt::DescendingOrder);
        QCOMPARE(model.rowCount(), int(eager.size()));
        // Descending by runs, each row has at least as many as the next.
        for (int r = 1; r < model.rowCount(); ++r)
            QVERIFY(model.pupil(r - 1).runs >= model.pupil(r).runs);
    }

    // The rows a view holds on to (its selection, its current row) stay on
    // their records when records are appended, in one place or in many, and
    // when a file is read again; the rows are then those a new table shows.
    void modelRowsFollowTheirRecords_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("added");
        QTest::newRow("by file, one")
            << int{ColSource} << int{Qt::AscendingOrder} << QString() << 1;
        QTest::newRow("by name, one") << int{ColName} << int{Qt::AscendingOrder} << QString() << 1;
        QTest::newRow("by name, a few")
            << int{ColName} << int{Qt::DescendingOrder} << QString() << 5;
        QTest::newRow("by name, many")
            << int{ColName} << int{Qt::AscendingOrder} << QString() << 200;
        QTest::newRow("by mark, many")
            << int{ColMark} << int{Qt::DescendingOrder} << QString() << 200;
        QTest::newRow("filtered, one")
            << int{ColName} << int{Qt::AscendingOrder} << QStringLiteral("1") << 1;
        // A filter of "2" keeps the names whose padded numbers contain a 2.
        QTest::newRow("filtered, many")
            << int{ColLeft} << int{Qt::AscendingOrder} << QStringLiteral("2") << 200;
    }

    void modelRowsFollowTheirRecords() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QString, filter);
        QFETCH(int, added);
        QByteArray a, b;
        // a holds names 000, 003 … 297 and b holds 001, 006 … 246, so the two files interleave in
        // name order.
        for (int n = 0; n < 100; ++n)
            a += pupilLine(n * 3);
        for (int n = 0; n < 50; ++n)
            b += pupilLine(n * 5 + 1);
        writeFile(path("a/res.txt"), a);
        writeFile(path("b/res.txt"), b);
        Journal journal;
        journal.open({path("a/res.txt"), path("b/res.txt")});
        RecordTableModel model(journal);
        model.sort(column, Qt::SortOrder(order));
        model.setFilter(filter);
        // Builds a new model with the same sort and filter. Its rows are what the updated model
        // must equal.
        const auto fresh = [&] {
            RecordTableModel made(journal);
            made.sort(column, Qt::SortOrder(order));
            made.setFilter(filter);
            return allRows(made);
        };
        QCOMPARE(allRows(model), fresh());
        QVERIFY(model.rowCount() > 20);
        std::vector<std::pair<QPersistentModelIndex, QString>> held;
        // Every seventh row is held with its record key, as a selection or current row would be.
        for (int r = 0; r < model.rowCount(); r += 7)
            held.emplace_back(model.index(r, ColName), rowRecord(model, r));

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QByteArray more;
        // (n × 37) % 300 + 1 spreads the new names among the old ones, so insertions happen
        // throughout the table, not only at its end.
        for (int n = 0; n < added; ++n)
            more += pupilLine((n * 37) % 300 + 1);
        writeFile(path("a/res.txt"), more, true);
        QVERIFY(journal.followStep());
        // Appending must insert rows, never reset the model, which would drop every held index.
        QCOMPARE(reset.size(), 0);
        // A single new record comes as exactly one rowsInserted.
        if (added == 1)
            QCOMPARE(inserted.size(), 1);
        QCOMPARE(allRows(model), fresh());
        for (const auto& [index, record] : held) {
            QVERIFY(index.isValid());
            QCOMPARE(rowRecord(model, index.row()), record);
        }

        // Read again from the start: its first ten lines are the same records.
        QByteArray first;
        for (int n = 0; n < 10; ++n)
            first += pupilLine(n * 3);
        // The file is shorter than what was read, so it is read again. Its ten lines equal the old
        // first ten, so their records survive.
        writeFile(path("a/res.txt"), first);
        QVERIFY(journal.followStep());
        QCOMPARE(reset.size(), 0);
        QCOMPARE(allRows(model), fresh());
        for (const auto& [index, record] : held) {
            const bool kept =
                record.startsWith(QStringLiteral("b:")) || record.section(u':', 1, 1).toInt() <= 10;
            QCOMPARE(index.isValid(), kept);
            if (kept)
                QCOMPARE(rowRecord(model, index.row()), record);
        }
    }

    // A filter every record passed, then records it does not pass come:
    // only those that pass are shown, as a new table shows them.
    void filterPassedByAllThenNotByNewcomers() {
        // Both names contain "ан", so the filter passes every record.
        writeFile(path("res.txt"), line("Аня", {}, "1") + line("Анна", {}, "2"));
        Journal journal;
        journal.open({path("res.txt")});
        RecordTableModel model(journal);
        model.setFilter(QStringLiteral("ан"));
        QCOMPARE(model.rowCount(), 2);
        writeFile(path("res.txt"), line("Боря", {}, "3") + line("Анатолий", {}, "4"), true);
        QVERIFY(journal.followStep());
        RecordTableModel fresh(journal);
        fresh.setFilter(QStringLiteral("ан"));
        // Боря fails the filter and Анатолий passes, so three rows show.
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(allRows(model), allRows(fresh));
        model.setFilter(QString());
        QCOMPARE(model.rowCount(), 4);
    }

    void followAppendAndPartialLine() {
        writeFile(path("res.txt"), line("Аня", {}, "1"));
        Journal journal;
        journal.open({path("res.txt")});
        QSignalSpy changed(&journal, &Journal::changed);
        // Nothing new has been written yet, so followStep reports no change.
        QVERIFY(!journal.followStep());

        const QByteArray next = line("Петя", {1, 2, 3, 4, 5, 6}, "1.25");
        // Seven bytes with no line end are held back as an unfinished line: neither a record nor a
        // bad line.
        writeFile(path("res.txt"), next.left(7), true);
        journal.followStep();
        QCOMPARE(journal.store().size(), std::size_t{1});
        QCOMPARE(journal.store().badLineCount(), 0);

        writeFile(path("res.txt"), next.mid(7), true);
        QVERIFY(journal.followStep());
        QCOMPARE(allNames(journal.store()), (QStringList{u"Аня"_s, u"Петя"_s}));
        // The completed line keeps its line number, 2.
        QCOMPARE(journal.store().lineOf(1), 2);
        QCOMPARE(journal.store().badLineCount(), 0);
        QVERIFY(changed.count() >= 1);
    }

    void followShrinkReplaceVanish() {
        writeFile(path("res.txt"), line("Аня", {}, "1") + line("Петя", {}, "2"));
        Journal journal;
        journal.open({path("res.txt")});

        // The file is shorter than before, so it is read again whole.
        writeFile(path("res.txt"), line("Оля", {}, "3"));
        QVERIFY(journal.followStep());
        QCOMPARE(allNames(journal.store()), QStringList{u"Оля"_s});

        // Replaced by another file with more bytes than were read.
        writeFile(path("new.txt"), line("Ваня", {}, "1") + line("Гриша", {}, "1"));
        // rename puts a new inode at the path. Its size exceeds the bytes read, so only the inode
        // shows the file was replaced.
        QVERIFY(::rename(QFile::encodeName(path("new.txt")), QFile::encodeName(path("res.txt"))) ==
                0);
        QVERIFY(journal.followStep());
        QCOMPARE(allNames(journal.store()), (QStringList{u"Ваня"_s, u"Гриша"_s}));

        // Records of a vanished file are kept, and its source is marked missing. The next look
        // finds nothing new.
        QVERIFY(QFile::remove(path("res.txt")));
        QVERIFY(journal.followStep());
        QVERIFY(journal.store().source(0).missing);
        QCOMPARE(journal.store().size(), std::size_t{2});
        QVERIFY(!journal.followStep());

        // The file back at its path is read anew from its first line.
        writeFile(path("res.txt"), line("Дима", {}, "4"));
        QVERIFY(journal.followStep());
        QVERIFY(!journal.store().source(0).missing);
        QCOMPARE(allNames(journal.store()), QStringList{u"Дима"_s});
    }

    // "printf … > res.txt" writes the file anew in place, longer than before:
    // it is read again whole, not taken for an append.
    void followRewriteInPlace() {
        QByteArray three;
        for (int i = 0; i < 3; ++i)
            three += line(QStringLiteral("Старый%1").arg(i), {1, 1, 1, 1, 1, 1}, "1");
        writeFile(path("res.txt"), three);
        Journal journal;
        journal.open({path("res.txt")});
        // The inode is recorded to prove below that the file was rewritten in place, not replaced.
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(path("res.txt")).constData(), &st) == 0);
        const ino_t inode = st.st_ino;

        QByteArray twenty;
        QStringList expected;
        for (int i = 0; i < 20; ++i) {
            expected << QStringLiteral("Новый%1").arg(i);
            twenty += line(expected.back(), {2, 2, 2, 2, 2, 2}, "2");
        }
        writeFile(path("res.txt"), twenty); // same inode, truncated and written
        QVERIFY(::stat(QFile::encodeName(path("res.txt")).constData(), &st) == 0);
        QCOMPARE(st.st_ino, inode);
        QVERIFY(journal.followStep());
        // The file grew, yet its start changed. All twenty new names are read and the three old
        // ones are gone.
        QCOMPARE(allNames(journal.store()), expected);
        QCOMPARE(journal.store().badLineCount(), 0);
        QCOMPARE(journal.store().lineOf(0), 1);

        // An append after that is still read as an append.
        writeFile(path("res.txt"), line("Ещё", {}, "3"), true);
        QVERIFY(journal.followStep());
        QCOMPARE(journal.store().size(), std::size_t{21});
        QCOMPARE(journal.store().lineOf(20), 21);
    }

    // A followed file that can no longer be read keeps its records, marked
    // with the reason, like a file that vanished.
    void followUnreadable_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("replaced by a pipe") << "fifo"
                                            << "канал";
        QTest::newRow("replaced by a dangling link") << "dangling"
                                                     << "ссылкой";
        QTest::newRow("replaced by a link to a file") << "link"
                                                      << "ссылкой";
        QTest::newRow("replaced by a folder") << "folder"
                                              << "папка";
        QTest::newRow("read permission taken away") << "chmod"
                                                    << "нет прав";
    }
    void followUnreadable() {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        // The path as bytes, for the POSIX calls that replace the file.
        const QByteArray file = QFile::encodeName(path("res.txt"));
        writeFile(path("res.txt"), line("Аня", {}, "1") + line("Петя", {}, "2"));
        // The target for the "link" row. Even a link to a valid results file is refused.
        writeFile(path("other.txt"), line("Чужой", {}, "1"));
        Journal journal;
        journal.open({path("res.txt")});

        if (change == u"chmod") {
            // Mode 0 takes every permission away from the file.
            QVERIFY(::chmod(file.constData(), 0) == 0);
            // Root reads whatever the permissions say: the look is taken by
            // a child that has given root up.
            if (::geteuid() == 0) {
                // The folder lets anyone through: it is the file that is closed.
                QVERIFY(::chmod(QFile::encodeName(dir_.path()).constData(), 0711) == 0);
                // The child inherits the journal's state. Having given up root, it runs followStep
                // and reports by exit status: 3 if it could not give up root, 1 if the expectation
                // failed.
                const pid_t child = ::fork();
                QVERIFY(child >= 0);
                if (child == 0) {
                    if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                        ::_exit(3);
                    // _exit leaves the child without running the parent's exit handlers or Qt
                    // Test's teardown.
                    const bool marked = journal.followStep() && journal.store().source(0).missing &&
                                        journal.store().source(0).missingReason.contains(reason) &&
                                        journal.store().size() == 2;
                    ::_exit(marked ? 0 : 1);
                }
                int status = 0;
                QCOMPARE(::waitpid(child, &status, 0), child);
                QVERIFY(WIFEXITED(status));
                QCOMPARE(WEXITSTATUS(status), 0);
                return;
            }
        } else {
            // The file is removed first, so its path can be taken by a pipe, a link or a folder.
            QVERIFY(::unlink(file.constData()) == 0);
            if (change == u"fifo")
                QVERIFY(::mkfifo(file.constData(), 0600) == 0);
            else if (change == u"dangling")
                QVERIFY(::symlink("nowhere.txt", file.constData()) == 0);
            else if (change == u"link")
                QVERIFY(::symlink("other.txt", file.constData()) == 0);
            else
                QVERIFY(::mkdir(file.constData(), 0700) == 0);
        }
        QVERIFY(journal.followStep());
        const SourceInfo& source = journal.store().source(0);
        QVERIFY(source.missing);
        QVERIFY2(source.missingReason.contains(reason), qPrintable(source.missingReason));
        QCOMPARE(allNames(journal.store()), (QStringList{u"Аня"_s, u"Петя"_s}));
        // The mark is set once, so the next look reports no change.
        QVERIFY(!journal.followStep()); // marked once
    }

    void csvBytes() {
        // The double quotes in the folder name must be doubled inside the quoted CSV cell.
        const QString file = path("Класс \"А\"/res.txt");
        writeFile(file, line("Аня", {10, 9, 8, 8, 6, 5}, "4.375") +
                            line("=1+2", {0, 0, 0, 0, 0, 0}, "0") +
                            line("-", {1, 1, 1, 1, 1, 1}, "0.5"));
        Journal journal;
        journal.open({file});
        RecordView view;
        view.update(journal.store());
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        // Only the columns listed, in the order given.
        QVERIFY(writeCsv(buffer, journal.store(), view.rows(),
                         {ColName, ColMark, ColSource, ColLeft}, &error));
        // Names starting with '=' or '-' gain a leading apostrophe. Marks use a decimal comma, and
        // 0 is written as a bare 0.
        const QByteArray expected = QByteArray("\xEF\xBB\xBF") +
                                    QStringLiteral("\"Имя\";\"Итог\";\"Компьютер\";\"Левая\"\r\n"
                                                   "\"Аня\";4,375;\"Класс \"\"А\"\"\";10\r\n"
                                                   "\"'=1+2\";0;\"Класс \"\"А\"\"\";0\r\n"
                                                   "\"'-\";0,5;\"Класс \"\"А\"\"\";1\r\n")
                                        .toUtf8();
        QCOMPARE(buffer.data(), expected);
    }

    void csvFailureLeavesNoFile() {
        Journal journal;
        QString error;
        const QString target = path("no/such/folder/out.csv");
        // No records at all, and a target folder that does not exist.
        QVERIFY(!writeCsvFile(target, journal.store(), {}, {ColName}, &error));
        QVERIFY(error.contains(QStringLiteral("папки")));
        QVERIFY(!QFileInfo::exists(target));
    }

    // Text a spreadsheet would run as a formula is kept text; NUL bytes stay out.
    void csvFormulaGuard_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("cells");
        QTest::newRow("plain") << "3А" << QByteArray("a-b") << QByteArray("\"3А\";\"a-b\"");
        QTest::newRow("blank before =")
            << "3А" << QByteArray(" =1+2") << QByteArray("\"3А\";\"' =1+2\"");
        QTest::newRow("tab before @")
            << "3А" << QByteArray("\t@SUM(A1)") << QByteArray("\"3А\";\"'\t@SUM(A1)\"");
        QTest::newRow("tab first") << "3А" << QByteArray("\tx") << QByteArray("\"3А\";\"'\tx\"");
        QTest::newRow("blanks before -")
            << "3А" << QByteArray("  -1") << QByteArray("\"3А\";\"'  -1\"");
        // The NUL bytes are removed, leaving "Аня".
        QTest::newRow("NUL bytes left out")
            << "3А" << QByteArray("А\0ня", 7) << QByteArray("\"3А\";\"Аня\"");
        // The NUL is removed first, and the '=' left in front is then guarded.
        QTest::newRow("NUL before =")
            << "3А" << QByteArray("\0=1", 3) << QByteArray("\"3А\";\"'=1\"");
        // The guard also covers source labels: the folder name "\r+1" becomes "'\r+1".
        QTest::newRow("CR before + in a folder name")
            << "\r+1" << QByteArray("Аня") << QByteArray("\"'\r+1\";\"Аня\"");
    }
    void csvFormulaGuard() {
        QFETCH(QString, folder);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, cells);
        // Straight into the store: the reader refuses a file with NUL bytes.
        RecordStore store;
        // The source's label comes from the path's folder, here the test row's folder.
        const int source = store.addSource(path(folder + u"/res.txt"_s));
        results::Record record;
        record.nameBytes = name.toStdString();
        store.append(source, 1, record);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(writeCsv(buffer, store, {0}, {ColSource, ColName}, nullptr));
        const QList<QByteArray> rows = buffer.data().split('\n');
        // Row 1 is the record after the header. Splitting on '\n' leaves its CR at the end.
        QCOMPARE(rows.value(1), cells + '\r');
    }

    // An export never replaces what is not a regular file, nor an open input
    // under whatever name; a write error names its cause in Russian.
    void csvOutputRefused_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a FIFO") << "fifo"
                                << "канал";
        QTest::newRow("a device") << "device"
                                  << "устройство";
        QTest::newRow("the open input") << "res.txt"
                                        << "открытый файл результатов";
        QTest::newRow("the open input by another name") << "hard.txt"
                                                        << "открытый файл результатов";
        QTest::newRow("the open input through a link") << "soft.txt"
                                                       << "открытый файл результатов";
    }
    void csvOutputRefused() {
        QFETCH(QString, output);
        QFETCH(QString, reason);
        const QByteArray records = line("Аня", {}, "1");
        writeFile(path("res.txt"), records);
        QVERIFY(::link(QFile::encodeName(path("res.txt")), QFile::encodeName(path("hard.txt"))) ==
                0);
        QVERIFY(QFile::link(path("res.txt"), path("soft.txt")));
        QVERIFY(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600) == 0);
        // As root a device of our own, so that no mistake can replace /dev/null.
        const QString device = ::geteuid() == 0 ? path("device") : QStringLiteral("/dev/null");
        if (::geteuid() == 0)
            QVERIFY(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) ==
                    0);
        const QString target = output == u"device" ? device : path(output);
        struct stat before {};
        // lstat does not follow links, so the link itself, not the input it points to, is compared
        // afterwards.
        QVERIFY(::lstat(QFile::encodeName(target).constData(), &before) == 0);

        Journal journal;
        journal.open({path("res.txt")});
        QString error;
        QVERIFY(!writeCsvFile(target, journal.store(), {0}, {ColName}, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        struct stat after {};
        QVERIFY(::lstat(QFile::encodeName(target).constData(), &after) == 0);
        // Same inode and mode: the target was neither replaced nor changed in kind.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QFile input(path("res.txt"));
        QVERIFY(input.open(QIODevice::ReadOnly));
        QCOMPARE(input.readAll(), records);
        // No temporary file is left behind.
        const QStringList left =
            QDir(dir_.path())
                .entryList(QDir::Hidden | QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        // Temporary files are named with a leading dot. None may remain.
        QVERIFY2(left.filter(QRegularExpression(u"^\\."_s)).isEmpty(), qPrintable(left.join(u' ')));
    }

    // A full disk and a file size limit are named as such.
    void csvWriteErrorNamesItsCause() {
        // 2000 records, far more than fit in the 1 KiB limit set below.
        writeFile(path("res.txt"), line("Аня", {}, "1").repeated(2000));
        Journal journal;
        journal.open({path("res.txt")});
        RecordView view;
        view.update(journal.store());
        const std::vector<int> columns{ColSource, ColName, ColMark};

        // Every write to /dev/full fails with "no space on device".
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        QVERIFY(full >= 0);
        DescriptorDevice device(full);
        QVERIFY(device.open(QIODevice::WriteOnly));
        QString error;
        QVERIFY(!writeCsv(device, journal.store(), view.rows(), columns, &error));
        ::close(full);
        QCOMPARE(error, QStringLiteral("на диске нет места"));

        // The real export, held at 1 KiB by the file size limit.
        struct rlimit old {};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error, instead of the signal
        // ending the test process.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 1024;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        const bool written =
            writeCsvFile(path("out.csv"), journal.store(), view.rows(), columns, &error);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        QVERIFY(!written);
        QCOMPARE(error, QStringLiteral("файл достиг предельного размера"));
        QVERIFY(!QFileInfo::exists(path("out.csv")));
        // Only res.txt remains: neither the export nor a temporary file.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Hidden | QDir::Files).size(), 1);
    }

    // Two empty names are one entry; an empty entry has no bytes to compare.
    void emptyNamesInternOnce() {
        ByteTable table;
        // The empty string is entry 0, whether its view is null or, as on the next lines,
        // zero-length over real bytes.
        QCOMPARE(table.intern({}), 0u);
        QCOMPARE(table.intern(std::string_view()), 0u);
        QCOMPARE(table.intern("a"), 1u);
        QCOMPARE(table.intern(std::string_view("", 0)), 0u);
        QCOMPARE(table.at(0).size(), std::size_t{0});
    }

    void markText_data() {
        QTest::addColumn<qint64>("milli");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction") << qint64(4375) << "4,375";
        QTest::newRow("whole") << qint64(5000) << "5";
        QTest::newRow("trailing zeros") << qint64(4500) << "4,5";
        QTest::newRow("small") << qint64(5) << "0,005";
        QTest::newRow("negative") << qint64(-500) << "-0,5";
        // Whole values lose the comma and trailing zeros: -32768000 thousandths is "-32768".
        QTest::newRow("lowest") << qint64(-32768000) << "-32768";
    }
    void markText() {
        QFETCH(qint64, milli);
        QFETCH(QString, text);
        QCOMPARE(formatMark(milli, u','), text);
    }
};

QTEST_GUILESS_MAIN(TestJournalCore)
#include "tst_journal_core.moc"
