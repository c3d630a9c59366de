// The journal run without a window: exports, exit statuses, messages, and
// that a failed export leaves no file behind.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Outcome of one journal run. The default code of -1 stands for a run that timed out or did not
// exit normally, so a comparison against any expected status fails instead of passing by accident.
struct Run {
    int code = -1;
    // Standard error decoded as UTF-8. Every row of exitStatus looks for its message here.
    QString err;
    QString out;
};

// Starts the program built as JOURNAL_BIN inside folder, so that relative paths in args such as
// "3А/res.txt" resolve against the test's temporary directory.
Run runJournal(const QStringList& args, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    auto env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the PDF export needs no display
    // With neither variable set, no display is available, which the "without a display" rows rely
    // on to get the window's refusal and status 1.
    env.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(JOURNAL_BIN), args);
    // A minute's limit: a run that hangs, for instance on a FIFO opened like a file, returns Run{}
    // with code -1 and fails the comparison rather than stalling the suite.
    if (!process.waitForFinished(60000))
        return {};
    // After a crash the exit code means nothing, so -1 is reported in its place.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError()),
            QString::fromUtf8(process.readAllStandardOutput())};
}

// Creates the parent folders first. A failed QVERIFY here only leaves the helper, but Qt Test
// still records the failure against the running test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestJournalCli : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    // Fixtures shared by every row of exitStatus and the later tests. They are made once, so the
    // files each row writes stay for the rows after it.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QByteArray records = QStringEncoder("windows-1251")
                                       .encode(QStringLiteral("\"Ёлкин\",10,10,10,5,10,6,4.375\r\n"
                                                              "\"=Аня\",1,2,3,4,5,6,1.25\r\n"
                                                              "обрыв\r\n"
                                                              "\"Петя\",1,1"));
        // The folder's Cyrillic name becomes the records' source label, which csvReadsBackInPython
        // expects as the '3А' column.
        writeFile(dir_.filePath(u"3А/res.txt"_s), records);
        // An empty folder, given as an input that is a directory.
        QDir().mkpath(dir_.filePath(u"folder"_s));
        // A shared folder of two classes, each with its list.
        writeFile(dir_.filePath(u"classes/2а/class.txt"_s), "Аня\n");
        // "classes" now holds two class folders, which the last row of exitStatus_data expects to
        // be refused.
        writeFile(dir_.filePath(u"classes/2б/class.txt"_s), "Боря\n");
        // A named pipe, used as an input and as an output. Opening a FIFO blocks until its other
        // end is opened, so these rows would run into the one-minute limit if the journal opened
        // it like a file.
        QVERIFY(::mkfifo(QFile::encodeName(dir_.filePath(u"fifo"_s)).constData(), 0600) == 0);
        // A hard link shares the inode of 3А/res.txt under another name, so the "by another name"
        // row needs the journal to recognise the file itself, not its path.
        QVERIFY(::link(QFile::encodeName(dir_.filePath(u"3А/res.txt"_s)).constData(),
                       QFile::encodeName(dir_.filePath(u"hard.txt"_s)).constData()) == 0);
        // A UTF-16 little-endian byte order mark followed by 40 copies of a short record encoded
        // in two-byte units, which the journal is expected to refuse as UTF-16.
        writeFile(dir_.filePath(u"utf16.txt"_s),
                  "\xFF\xFE" + QByteArray("\"\0A\0\"\0,\0001\0,\0001\0", 14).repeated(40));
        // 3000 lines of prose, enough to be refused as a whole rather than listed line by line
        // (see notAResultsFileIsReportedOnce).
        QByteArray prose;
        for (int i = 0; i < 3000; ++i)
            prose += "Line " + QByteArray::number(i) + " of a letter, nothing like results.\n";
        writeFile(dir_.filePath(u"letter.txt"_s), prose);
        // "loop" points at "loop2", which does not exist yet. The next line closes the cycle, so
        // resolving either name fails with a loop.
        QVERIFY(QFile::link(dir_.filePath(u"loop2"_s), dir_.filePath(u"loop"_s)));
        QVERIFY(QFile::link(dir_.filePath(u"loop"_s), dir_.filePath(u"loop2"_s)));
    }

    // In these rows, 0 means the export succeeded, 1 means a file could not be read or written or
    // no window could open, and 2 means the arguments themselves were wrong.
    void exitStatus_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("output"); // must exist after the run, or not
        // Whether the output path must exist after the run. For an output that existed before,
        // such as an input or the FIFO, true only says it is still there.
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("message"); // part of stderr
        // Bad lines do not fail an export: status 0, with the bad line still named on stderr.
        QTest::newRow("csv") << QStringList{u"--export-csv"_s, u"a.csv"_s, u"3А/res.txt"_s} << 0
                             << "a.csv" << true << "строка 3";
        QTest::newRow("pdf") << QStringList{u"--export-pdf"_s, u"a.pdf"_s, u"3А/res.txt"_s} << 0
                             << "a.pdf" << true << "строка 4";
        // One readable input and one missing one: the whole export fails and b.csv is never
        // created.
        QTest::newRow("missing input")
            << QStringList{u"--export-csv"_s, u"b.csv"_s, u"3А/res.txt"_s, u"none.txt"_s} << 1
            << "b.csv" << false << "Не удалось открыть файл «none.txt»";
        // A folder given as an input is refused with status 1.
        QTest::newRow("folder input") << QStringList{u"--export-pdf"_s, u"c.pdf"_s, u"folder"_s}
                                      << 1 << "c.pdf" << false << "папка";
        QTest::newRow("fifo input") << QStringList{u"--export-csv"_s, u"d.csv"_s, u"fifo"_s} << 1
                                    << "d.csv" << false << "fifo";
        // The output's folder "no" does not exist, so the write fails and nothing named no/e.csv
        // appears.
        QTest::newRow("output folder missing")
            << QStringList{u"--export-csv"_s, u"no/e.csv"_s, u"3А/res.txt"_s} << 1 << "no/e.csv"
            << false << "не удалось записать файл";
        // The output is the input itself. exitStatus checks afterwards that the input's bytes are
        // unchanged.
        QTest::newRow("over an input")
            << QStringList{u"--export-csv"_s, u"3А/res.txt"_s, u"3А/res.txt"_s} << 1 << "3А/res.txt"
            << true << "записывать в него нельзя";
        QTest::newRow("over an input by another name")
            << QStringList{u"--export-csv"_s, u"hard.txt"_s, u"3А/res.txt"_s} << 1 << "hard.txt"
            << true << "записывать в него нельзя";
        // Writing to the FIFO is refused. exitStatus also checks that the pipe was not replaced by
        // a regular file.
        QTest::newRow("into a FIFO") << QStringList{u"--export-csv"_s, u"fifo"_s, u"3А/res.txt"_s}
                                     << 1 << "fifo" << true << "канал";
        QTest::newRow("pdf into a FIFO")
            << QStringList{u"--export-pdf"_s, u"fifo"_s, u"3А/res.txt"_s} << 1 << "fifo" << true
            << "канал";
        QTest::newRow("UTF-16 input") << QStringList{u"--export-csv"_s, u"h.csv"_s, u"utf16.txt"_s}
                                      << 1 << "h.csv" << false << "UTF-16";
        QTest::newRow("a link loop as input")
            << QStringList{u"--export-csv"_s, u"i.csv"_s, u"loop"_s} << 1 << "i.csv" << false
            << "петлю";
        // Exporting with no inputs is a usage error, status 2.
        QTest::newRow("no inputs") << QStringList{u"--export-csv"_s, u"f.csv"_s} << 2 << "f.csv"
                                   << false << "не указаны файлы";
        // The inputs are undated and a period leaves undated results out, yet the export still
        // succeeds. An empty message matches any stderr, because every string contains the empty
        // string.
        QTest::newRow("summary") << QStringList{u"--export-summary-csv"_s, u"s.csv"_s, u"--from"_s,
                                                u"2026-12-01"_s, u"3А/res.txt"_s}
                                 << 0 << "s.csv" << true << "";
        // Month 13 makes the value no date at all, so the arguments are refused with status 2.
        QTest::newRow("not a day") << QStringList{u"--export-summary-csv"_s, u"t.csv"_s,
                                                  u"--from"_s, u"2026-13-01"_s, u"3А/res.txt"_s}
                                   << 2 << "t.csv" << false << "«2026-13-01» — не дата";
        // --from is given as day.month.year and --to as year-month-day. The two forms are compared
        // as dates: 10 December lies after 1 December.
        QTest::newRow("period backwards")
            << QStringList{u"--export-summary-csv"_s,
                           u"t.csv"_s,
                           u"--from"_s,
                           u"10.12.2026"_s,
                           u"--to"_s,
                           u"2026-12-01"_s,
                           u"3А/res.txt"_s}
            << 2 << "t.csv" << false << "конец периода раньше его начала";
        // Two export options in one run are a usage error. t.csv and u.csv must both stay
        // unwritten.
        QTest::newRow("summary and records")
            << QStringList{u"--export-summary-csv"_s, u"t.csv"_s, u"--export-csv"_s, u"u.csv"_s,
                           u"3А/res.txt"_s}
            << 2 << "t.csv" << false << "нельзя указать вместе";
        QTest::newRow("both exports") << QStringList{u"--export-csv"_s, u"g.csv"_s,
                                                     u"--export-pdf"_s, u"g.pdf"_s, u"3А/res.txt"_s}
                                      << 2 << "g.csv" << false << "нельзя указать вместе";
        // An empty output skips the existence check in exitStatus.
        QTest::newRow("unknown option")
            << QStringList{u"--frobnicate"_s} << 2 << "" << false << "неизвестный параметр";
        // With no export option the journal tries to open its window. Without a display it exits
        // with 1 and says so.
        QTest::newRow("window without a display")
            << QStringList{u"3А/res.txt"_s} << 1 << "" << false << "не удаётся открыть окно";
        // A class folder is for the window, one at a time; a file is no class.
        QTest::newRow("--class without a display")
            << QStringList{u"--class"_s, u"3А"_s} << 1 << "" << false << "не удаётся открыть окно";
        // A folder and a file together still mean the window, so the result is the same display
        // failure.
        QTest::newRow("a folder argument without a display")
            << QStringList{u"3А"_s, u"3А/res.txt"_s} << 1 << "" << false
            << "не удаётся открыть окно";
        // --class needs an existing folder. Both a file and a missing path are usage errors.
        QTest::newRow("--class names a file")
            << QStringList{u"--class"_s, u"3А/res.txt"_s} << 2 << "" << false << "не папка";
        QTest::newRow("--class names nothing")
            << QStringList{u"--class"_s, u"nowhere"_s} << 2 << "" << false << "не папка";
        // Only one class folder may be named.
        QTest::newRow("two class folders") << QStringList{u"--class"_s, u"3А"_s, u"folder"_s} << 2
                                           << "" << false << "больше одной папки класса";
        // The class's files are exported; a file given besides is read too.
        QTest::newRow("--class with an export")
            << QStringList{u"--class"_s, u"3А"_s, u"--export-csv"_s, u"k.csv"_s} << 0 << "k.csv"
            << true << "";
        // "classes" contains two class folders, so an export from it is refused at run time with
        // status 1, not as a usage error.
        QTest::newRow("--class of a folder of classes with an export")
            << QStringList{u"--class"_s, u"classes"_s, u"--export-summary-csv"_s, u"k2.csv"_s} << 1
            << "k2.csv" << false << "несколько классов";
    }
    // Runs one row, then checks the status, that the message appears in stderr ignoring case, and
    // whether the output exists. It also checks that the input is unchanged, that the FIFO is
    // still no regular file, that no C library wording appears, and that no stray export file
    // remains.
    void exitStatus() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, output);
        QFETCH(bool, written);
        QFETCH(QString, message);
        // The lambda is called at once. It snapshots the input's bytes before the run, so that
        // even a refused export over it can be shown to have left it byte for byte the same.
        const QByteArray before = QFile(dir_.filePath(u"3А/res.txt"_s)).exists()
                                      ? [&] {
                                            QFile f(dir_.filePath(u"3А/res.txt"_s));
                                            f.open(QIODevice::ReadOnly);
                                            return f.readAll();
                                        }()
                                      : QByteArray();
        const Run run = runJournal(args, dir_.path());
        QCOMPARE(run.code, code);
        // On failure, the whole of stderr is printed as the message.
        QVERIFY2(run.err.contains(message, Qt::CaseInsensitive), qPrintable(run.err));
        if (!output.isEmpty())
            QCOMPARE(QFileInfo::exists(dir_.filePath(output)), written);
        QFile input(dir_.filePath(u"3А/res.txt"_s));
        QVERIFY(input.open(QIODevice::ReadOnly));
        QCOMPARE(input.readAll(), before);
        // A FIFO stays one.
        QVERIFY(QFileInfo(dir_.filePath(u"fifo"_s)).isFile() == false);
        // Causes are named in Russian, never in the C library's English.
        QVERIFY2(!run.err.contains(QRegularExpression(u"\\((No|Not|Permission|Too|File|Is) "_s)),
                 qPrintable(run.err));
        // Nothing half-written is left in the folder either.
        const QStringList left =
            QDir(dir_.path()).entryList({u"*.csv*"_s, u"*.pdf*"_s}, QDir::Files);
        // The folder is shared by all rows, so only the outputs of the rows that succeed (a.csv,
        // a.pdf, s.csv, k.csv) may remain. The patterns end in '*' to catch temporary names that
        // carry a suffix after the extension.
        for (const QString& name : left)
            QVERIFY2(name == u"a.csv" || name == u"a.pdf" || name == u"s.csv" || name == u"k.csv",
                     qPrintable(name));
    }

    // The journal's --help has the shape of the other programs': the same
    // usage line, the same lines for --help and --version, two columns.
    void helpAndVersion() {
        // The version line goes to stdout. trimmed() drops the final newline.
        Run run = runJournal({u"--version"_s}, dir_.path());
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out.trimmed(), QStringLiteral("journal 1.0"));
        run = runJournal({u"--help"_s}, dir_.path());
        QCOMPARE(run.code, 0);
        // Splitting on '\n' keeps empty lines, so the blank line before "Параметры:" and the one
        // ending the option list show up as empty strings.
        const QStringList lines = run.out.split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("Использование: journal [параметры] [ФАЙЛ...]"));
        const qsizetype options = lines.indexOf(QStringLiteral("Параметры:"));
        // Above index 1 means there is room for the usage line and a blank line before the options
        // heading.
        QVERIFY(options > 1);
        QCOMPARE(lines.value(options - 1), QString());
        // An option line: a two-space indent, one of the eight option spellings, at least one
        // space, then the description as group 2. The count of 8 checked below matches these
        // alternatives.
        const QRegularExpression row(u"^  (-h, --help|-v, --version|--class <ПАПКА>|"
                                     "--export-csv <OUT.csv>|--export-pdf <OUT.pdf>|"
                                     "--export-summary-csv <OUT.csv>|--from <ДАТА>|--to <ДАТА>) "
                                     "+(\\S.*)$"_s);
        // Splitting at two-space runs makes field 0 the empty indent and field 1 the option. In "
        // -h, --help   показать…", the three spaces give field 2 as " показать…", and trimmed()
        // removes the spare space.
        QCOMPARE(lines.value(options + 1).section(u"  "_s, 2).trimmed(),
                 QStringLiteral("показать эту справку и выйти"));
        QCOMPARE(lines.value(options + 2).section(u"  "_s, 2).trimmed(),
                 QStringLiteral("показать версию программы и выйти"));
        // The descriptions start in one column, and every option is there.
        qsizetype column = -1;
        int listed = 0;
        // The walk stops at the first empty line, the end of the option list.
        for (qsizetype i = options + 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
            // A line not starting with "  -" continues the description above it and must start in
            // the description column. If such a line came first, column would still be -1 and the
            // check would fail.
            if (!lines[i].startsWith(u"  -")) {
                QVERIFY2(lines[i].indexOf(QRegularExpression(u"\\S"_s)) == column,
                         qPrintable(lines[i]));
                continue;
            }
            const auto match = row.match(lines[i]);
            QVERIFY2(match.hasMatch(), qPrintable(lines[i]));
            // The first option line fixes the column, and every later one must match it.
            if (column < 0)
                column = match.capturedStart(2);
            QCOMPARE(match.capturedStart(2), column);
            ++listed;
        }
        QCOMPARE(listed, 8);
        QVERIFY(lines.contains(QStringLiteral("Аргументы:")));
        QVERIFY(!run.out.contains(u"Usage") && !run.out.contains(u"Options"));

        // Unknown options get exactly these two lines on stderr and status 2.
        run = runJournal({u"--frobnicate"_s}, dir_.path());
        QCOMPARE(run.code, 2);
        QCOMPARE(run.err, QStringLiteral("journal: неизвестный параметр «--frobnicate».\n"
                                         "Список параметров: journal --help\n"));
    }

    // A file that is no results file is reported once, not line by line.
    void notAResultsFileIsReportedOnce() {
        const Run run = runJournal({u"--export-csv"_s, u"j.csv"_s, u"letter.txt"_s}, dir_.path());
        QCOMPARE(run.code, 1);
        // One newline means one message for the whole file, not one per unreadable line.
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.contains(QStringLiteral("не похоже на файл результатов")),
                 qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(dir_.filePath(u"j.csv"_s)));
    }

    // The export reads as a spreadsheet reads CSV: checked with Python's csv module.
    void csvReadsBackInPython() {
        const QString python = QStandardPaths::findExecutable(u"python3"_s);
        // scripts/deps installs it: a missing tool fails rather than skips.
        QVERIFY2(!python.isEmpty(), "python3 is not installed");
        // The export uses the same fixture as exitStatus. Its last two input lines are no records.
        QCOMPARE(runJournal({u"--export-csv"_s, u"p.csv"_s, u"3А/res.txt"_s}, dir_.path()).code, 0);
        QProcess process;
        // CSV_CHECK is a script path given at build time. Each line of its stdout is compared
        // below with a Python list literal, one per CSV row.
        process.start(python, {QStringLiteral(CSV_CHECK), dir_.filePath(u"p.csv"_s)});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QStringList rows =
            QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // Only the first two input lines are records. The third line and the unfinished fourth add
        // no row.
        QCOMPARE(rows.size(), 3); // the header and two records
        // The record's source is '3А' and its line is '1'. The mark 4.375 is written with a
        // decimal comma, and columns with no value are empty strings.
        QCOMPARE(rows[1], QStringLiteral(
                              "['', '3А', '1', 'Ёлкин', 'Результаты', '10', '10', '10', '5', '10', "
                              "'6', '', '', '', '4,375', '']"));
        // The name "=Аня" is written as "'=Аня", so a spreadsheet keeps it as text. Python shows
        // it in double quotes because it contains a single quote.
        QCOMPARE(rows[2], QStringLiteral("['', '3А', '2', \"'=Аня\", 'Результаты', '1', '2', '3', "
                                         "'4', '5', '6', '', '', '', '1,25', '']"));
    }

    // The pupils' summary over a period, read back as a spreadsheet reads
    // it: the pupils with results in the days asked for, numbers unquoted.
    void summaryCsvOverAPeriod() {
        const QString python = QStandardPaths::findExecutable(u"python3"_s);
        QVERIFY2(!python.isEmpty(), "python3 is not installed");
        // Three undated Петя records. Only the scores of those whose marks match the dated runs
        // below show up in the summary.
        const QByteArray records = QStringEncoder("windows-1251")
                                       .encode(u"\"Петя\",8,8,8,8,2,0,4\r\n"
                                               "\"Петя\",10,10,9,6,4,0,4.375\r\n"
                                               "\"Петя\",6,6,6,6,0,0,3\r\n"_s);
        writeFile(dir_.filePath(u"5Б/pc1/res.txt"_s), records);
        // The per-class results file: a header of 13 columns, then Петя's mark lines on the 1st,
        // 3rd and 8th.
        QByteArray lines = "time,computer,account,program,version,run,pupil,activity,score,mark,"
                           "errors,seconds,settings\r\n";
        // Each line gets a run id made of its day repeated 16 times, so each is a run of its own.
        // For day 3 the time is 2026-12-03T10:00, the run is "3333333333333333" and the mark is
        // 4.375.
        for (const auto& [day, mark] : {std::pair{1, "4"}, {3, "4.375"}, {8, "3"}})
            lines +=
                QStringLiteral("2026-12-%1T10:00:00+03:00,pc1,u,mouse,1.0,%2,Петя,mark,,%3,,,\r\n")
                    .arg(day, 2, 10, QLatin1Char('0'))
                    .arg(QString::number(day).repeated(16), QLatin1String(mark))
                    .toUtf8();
        // Аня's faces game on the 10th lies after --to, so she has no row.
        lines += "2026-12-10T10:00:00+03:00,pc1,u,facetap,1.0,aaaaaaaaaaaaaaaa,Аня,faces,20,,0,"
                 "30.0,\r\n";
        writeFile(dir_.filePath(u"5Б/pc1/results.csv"_s), lines);
        // From 2 to 8 December only the runs of the 3rd (4.375) and the 8th (3) count. The run of
        // the 1st and the undated records fall outside the period.
        const Run run =
            runJournal({u"--export-summary-csv"_s, u"summary.csv"_s, u"--from"_s, u"2026-12-02"_s,
                        u"--to"_s, u"08.12.2026"_s, u"5Б/pc1/res.txt"_s, u"5Б/pc1/results.csv"_s},
                       dir_.path());
        QCOMPARE(run.code, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QFile file(dir_.filePath(u"summary.csv"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QProcess process;
        process.start(python, {QStringLiteral(CSV_CHECK), file.fileName()});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QStringList rows =
            QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // One header row and one pupil row.
        QCOMPARE(rows.size(), 2); // the header and Петя: Аня played after the 8th
        QCOMPARE(rows[0], QStringLiteral("['Имя', 'Занятий', 'Последнее занятие', 'Дней назад', "
                                         "'Левая', 'Правая', 'Двойной', 'Движ', 'Средняя оценка', "
                                         "'Оценка', 'Поймай', 'Материки', 'Рожицы', 'Дорожка']"));
        // 4,375 and 3: 3,6875, a school 4; the last practice on the 8th.
        const qint64 days = QDate(2026, 12, 8).daysTo(QDate::currentDate());
        // The score columns equal the averages of the second and third res.txt records, whose
        // marks 4.375 and 3 match the counted runs: (10+6)/2 = 8,00 and (9+6)/2 = 7,50.
        QCOMPARE(rows[1], QStringLiteral("['Петя', '2', '2026-12-08', '%1', '8,00', '8,00', "
                                         "'7,50', '6,00', '3,688', '4', '2,00', '0,00', '', '']")
                              .arg(days));
        // Only the names are quoted: numbers are numbers to a spreadsheet.
        QVERIFY2(bytes.contains("\r\n\"Петя\";2;2026-12-08;"), bytes.constData());
    }

    void pdfPages() {
        // Two records fit on one page, which pdfinfo must report below.
        QCOMPARE(runJournal({u"--export-pdf"_s, u"q.pdf"_s, u"3А/res.txt"_s}, dir_.path()).code, 0);
        QFile pdf(dir_.filePath(u"q.pdf"_s));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Every PDF file starts with "%PDF-".
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
        QVERIFY2(!pdfinfo.isEmpty(), "pdfinfo (poppler-utils) is not installed");
        QProcess process;
        process.start(pdfinfo, {pdf.fileName()});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        // pdfinfo prints a "Pages:" line. Anything other than exactly 1 fails the test.
        QVERIFY(QString::fromUtf8(process.readAllStandardOutput())
                    .contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
    }
};

QTEST_GUILESS_MAIN(TestJournalCli)
#include "tst_journal_cli.moc"
