// The journal run without a window: exports, exit statuses, messages, and
// that a failed export leaves no file behind.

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

namespace {

struct Run {
    int code = -1;
    QString err;
    QString out;
};

Run runJournal(const QStringList& args, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    auto env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the PDF export needs no display
    env.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(JOURNAL_BIN), args);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError()),
            QString::fromUtf8(process.readAllStandardOutput())};
}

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
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QByteArray records = QStringEncoder("windows-1251")
                                       .encode(QStringLiteral("\"Ёлкин\",10,10,10,5,10,6,4.375\r\n"
                                                              "\"=Аня\",1,2,3,4,5,6,1.25\r\n"
                                                              "обрыв\r\n"
                                                              "\"Петя\",1,1"));
        writeFile(dir_.filePath("3А/res.txt"), records);
        QDir().mkpath(dir_.filePath("folder"));
        QVERIFY(::mkfifo(QFile::encodeName(dir_.filePath("fifo")).constData(), 0600) == 0);
        QVERIFY(::link(QFile::encodeName(dir_.filePath("3А/res.txt")).constData(),
                       QFile::encodeName(dir_.filePath("hard.txt")).constData()) == 0);
        writeFile(dir_.filePath("utf16.txt"),
                  "\xFF\xFE" + QByteArray("\"\0A\0\"\0,\0001\0,\0001\0", 14).repeated(40));
        QByteArray prose;
        for (int i = 0; i < 3000; ++i)
            prose += "Line " + QByteArray::number(i) + " of a letter, nothing like results.\n";
        writeFile(dir_.filePath("letter.txt"), prose);
        QVERIFY(QFile::link(dir_.filePath("loop2"), dir_.filePath("loop")));
        QVERIFY(QFile::link(dir_.filePath("loop"), dir_.filePath("loop2")));
    }

    void exitStatus_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("output"); // must exist after the run, or not
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("message"); // part of stderr
        QTest::newRow("csv") << QStringList{"--export-csv", "a.csv", "3А/res.txt"} << 0 << "a.csv"
                             << true << "строка 3";
        QTest::newRow("pdf") << QStringList{"--export-pdf", "a.pdf", "3А/res.txt"} << 0 << "a.pdf"
                             << true << "строка 4";
        QTest::newRow("missing input")
            << QStringList{"--export-csv", "b.csv", "3А/res.txt", "none.txt"} << 1 << "b.csv"
            << false << "Не удалось открыть файл «none.txt»";
        QTest::newRow("folder input")
            << QStringList{"--export-pdf", "c.pdf", "folder"} << 1 << "c.pdf" << false << "папка";
        QTest::newRow("fifo input")
            << QStringList{"--export-csv", "d.csv", "fifo"} << 1 << "d.csv" << false << "fifo";
        QTest::newRow("output folder missing")
            << QStringList{"--export-csv", "no/e.csv", "3А/res.txt"} << 1 << "no/e.csv" << false
            << "не удалось записать файл";
        QTest::newRow("over an input") << QStringList{"--export-csv", "3А/res.txt", "3А/res.txt"}
                                       << 1 << "3А/res.txt" << true << "записывать в него нельзя";
        QTest::newRow("over an input by another name")
            << QStringList{"--export-csv", "hard.txt", "3А/res.txt"} << 1 << "hard.txt" << true
            << "записывать в него нельзя";
        QTest::newRow("into a FIFO")
            << QStringList{"--export-csv", "fifo", "3А/res.txt"} << 1 << "fifo" << true << "канал";
        QTest::newRow("pdf into a FIFO")
            << QStringList{"--export-pdf", "fifo", "3А/res.txt"} << 1 << "fifo" << true << "канал";
        QTest::newRow("UTF-16 input") << QStringList{"--export-csv", "h.csv", "utf16.txt"} << 1
                                      << "h.csv" << false << "UTF-16";
        QTest::newRow("a link loop as input")
            << QStringList{"--export-csv", "i.csv", "loop"} << 1 << "i.csv" << false << "петлю";
        QTest::newRow("no inputs")
            << QStringList{"--export-csv", "f.csv"} << 2 << "f.csv" << false << "не указаны файлы";
        QTest::newRow("both exports")
            << QStringList{"--export-csv", "g.csv", "--export-pdf", "g.pdf", "3А/res.txt"} << 2
            << "g.csv" << false << "нельзя указать вместе";
        QTest::newRow("unknown option")
            << QStringList{"--frobnicate"} << 2 << "" << false << "неизвестный параметр";
        QTest::newRow("window without a display")
            << QStringList{"3А/res.txt"} << 1 << "" << false << "не удаётся открыть окно";
    }
    void exitStatus() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, output);
        QFETCH(bool, written);
        QFETCH(QString, message);
        const QByteArray before = QFile(dir_.filePath("3А/res.txt")).exists()
                                      ? [&] {
                                            QFile f(dir_.filePath("3А/res.txt"));
                                            f.open(QIODevice::ReadOnly);
                                            return f.readAll();
                                        }()
                                      : QByteArray();
        const Run run = runJournal(args, dir_.path());
        QCOMPARE(run.code, code);
        QVERIFY2(run.err.contains(message, Qt::CaseInsensitive), qPrintable(run.err));
        if (!output.isEmpty())
            QCOMPARE(QFileInfo::exists(dir_.filePath(output)), written);
        QFile input(dir_.filePath("3А/res.txt"));
        QVERIFY(input.open(QIODevice::ReadOnly));
        QCOMPARE(input.readAll(), before);
        // A FIFO stays one.
        QVERIFY(QFileInfo(dir_.filePath("fifo")).isFile() == false);
        // Causes are named in Russian, never in the C library's English.
        QVERIFY2(!run.err.contains(QRegularExpression("\\((No|Not|Permission|Too|File|Is) ")),
                 qPrintable(run.err));
        // Nothing half-written is left in the folder either.
        const QStringList left = QDir(dir_.path()).entryList({"*.csv*", "*.pdf*"}, QDir::Files);
        for (const QString& name : left)
            QVERIFY2(name == "a.csv" || name == "a.pdf", qPrintable(name));
    }

    // The journal's --help has the shape of the other programs': the same
    // usage line, the same lines for --help and --version, two columns.
    void helpAndVersion() {
        Run run = runJournal({"--version"}, dir_.path());
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out.trimmed(), QStringLiteral("journal 1.0"));
        run = runJournal({"--help"}, dir_.path());
        QCOMPARE(run.code, 0);
        const QStringList lines = run.out.split('\n');
        QCOMPARE(lines.value(0), QStringLiteral("Использование: journal [параметры] [ФАЙЛ...]"));
        const qsizetype options = lines.indexOf(QStringLiteral("Параметры:"));
        QVERIFY(options > 1);
        QCOMPARE(lines.value(options - 1), QString());
        const QRegularExpression row("^  (-h, --help|-v, --version|--export-csv <OUT.csv>|"
                                     "--export-pdf <OUT.pdf>) +(\\S.*)$");
        QCOMPARE(lines.value(options + 1).section("  ", 2).trimmed(),
                 QStringLiteral("показать эту справку и выйти"));
        QCOMPARE(lines.value(options + 2).section("  ", 2).trimmed(),
                 QStringLiteral("показать версию программы и выйти"));
        // The descriptions start in one column.
        qsizetype column = -1;
        for (qsizetype i = options + 1; i < options + 5; ++i) {
            if (!lines[i].startsWith("  -"))
                continue;
            const auto match = row.match(lines[i]);
            QVERIFY2(match.hasMatch(), qPrintable(lines[i]));
            if (column < 0)
                column = match.capturedStart(2);
            QCOMPARE(match.capturedStart(2), column);
        }
        QVERIFY(lines.contains(QStringLiteral("Аргументы:")));
        QVERIFY(!run.out.contains("Usage") && !run.out.contains("Options"));

        run = runJournal({"--frobnicate"}, dir_.path());
        QCOMPARE(run.code, 2);
        QCOMPARE(run.err, QStringLiteral("journal: неизвестный параметр «--frobnicate».\n"
                                         "Список параметров: journal --help\n"));
    }

    // A file that is no results file is reported once, not line by line.
    void notAResultsFileIsReportedOnce() {
        const Run run = runJournal({"--export-csv", "j.csv", "letter.txt"}, dir_.path());
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains(QStringLiteral("не похоже на файл результатов")),
                 qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(dir_.filePath("j.csv")));
    }

    // The export reads as a spreadsheet reads CSV: checked with Python's csv module.
    void csvReadsBackInPython() {
        const QString python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        QCOMPARE(runJournal({"--export-csv", "p.csv", "3А/res.txt"}, dir_.path()).code, 0);
        QProcess process;
        process.start(python, {QStringLiteral(CSV_CHECK), dir_.filePath("p.csv")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QStringList rows =
            QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 3); // the header and two records
        QCOMPARE(rows[1],
                 QStringLiteral("['3А', '1', 'Ёлкин', '10', '10', '10', '5', '10', '6', '4,375']"));
        QCOMPARE(rows[2], QStringLiteral("['3А', '2', \"'=Аня\", '1', '2', '3', '4', '5', '6', "
                                         "'1,25']"));
    }

    void pdfPages() {
        QCOMPARE(runJournal({"--export-pdf", "q.pdf", "3А/res.txt"}, dir_.path()).code, 0);
        QFile pdf(dir_.filePath("q.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
        if (pdfinfo.isEmpty())
            QSKIP("pdfinfo is not installed");
        QProcess process;
        process.start(pdfinfo, {pdf.fileName()});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(QString::fromUtf8(process.readAllStandardOutput())
                    .contains(QRegularExpression("Pages:\\s+1\\n")));
    }
};

QTEST_GUILESS_MAIN(TestJournalCli)
#include "tst_journal_cli.moc"
