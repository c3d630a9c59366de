// The class sheet without a window: its columns, and the one writer that the
// window, printing and the export mode share.

#include "ClassSheet.h"
#include "GuiTestApp.h"
#include "Journal.h"
#include "JournalExport.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>

using namespace journal;

namespace {

// One record per pupil, "name",l,r,d,m,g1,g2,mark CR LF in Windows-1251.
QByteArray records(int pupils) {
    // Each pupil gets a distinct name encoded in Windows-1251, and all of them share the same
    // scores and total.
    QStringEncoder cp1251("windows-1251");
    QByteArray bytes;
    for (int i = 0; i < pupils; ++i)
        bytes += '"' + QByteArray(cp1251(QStringLiteral("Ученик %1").arg(i))) +
                 "\",10,10,10,5,10,6,4.375\r\n";
    return bytes;
}

// The pages of a PDF: one page object each ("/Type /Page", not "/Pages").
int pageCount(const QByteArray& pdf) {
    // The lookahead skips the "/Pages" tree node; reading the bytes as Latin-1 gives one character
    // per byte, so binary streams cannot break the search.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    int pages = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++pages;
    return pages;
}

} // namespace

class TestClassSheet : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    // Every header and every value but a name fits its column, and the
    // columns fit the line, with a long name among the pupils.
    void sheetColumnsFitTheirTexts() {
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // The layout is measured against a PDF writer on an in-memory buffer, so no file is
        // written.
        QPdfWriter writer(&buffer);
        PupilRow row;
        // The name is long enough that no fair column can hold it, which forces it to be
        // shortened.
        row.name = QStringLiteral("Бартоломеева-Щербацкая Евгения Вячеславовна Константиновна");
        row.runs = 12345;
        row.lastUtc = QDateTime(QDate(2026, 12, 13), QTime(10, 0)).toSecsSinceEpoch();
        row.marks = 3;
        row.markSumMilli = 13125; // 4,375
        row.scored = 1;
        row.scoreSums.fill(10);
        row.bestFacesMilli = 5000;
        row.bestPathScore = 12345;
        // 120 copies make the № column hold a three-digit number.
        const std::vector<PupilRow> pupils(120, row);
        writer.setPageSize(QPageSize(QPageSize::A4));
        const double width = writer.width();
        const SheetLayout layout = layoutClassSheet(writer, pupils, width);
        const QFontMetricsF bold(layout.bold, &writer);
        const QFontMetricsF body(layout.body, &writer);
        const QStringList headers{
            QStringLiteral("№"),         QStringLiteral("Имя"),     QStringLiteral("Раз"),
            QStringLiteral("Последнее"), QStringLiteral("Средняя"), QStringLiteral("Оценка"),
            QStringLiteral("Левая"),     QStringLiteral("Правая"),  QStringLiteral("Двойной"),
            QStringLiteral("Движ"),      QStringLiteral("Рожицы"),  QStringLiteral("Дорожка")};
        // The name's value is left empty here, since it is checked alone below; the other values
        // are the widest each column should print, marks written with a decimal comma.
        const QStringList values{QStringLiteral("120"),   QString(),
                                 QStringLiteral("12345"), QStringLiteral("13.12.2026"),
                                 QStringLiteral("4,375"), QStringLiteral("4"),
                                 QStringLiteral("10,0"),  QStringLiteral("10,0"),
                                 QStringLiteral("10,0"),  QStringLiteral("10,0"),
                                 QStringLiteral("5"),     QStringLiteral("12345")};
        double total = 0;
        for (int c = 0; c < headers.size(); ++c) {
            // Each text must fit its column less the gap between columns.
            const double room = layout.widths[std::size_t(c)] - layout.gap;
            QVERIFY2(bold.horizontalAdvance(headers[c]) <= room, qPrintable(headers[c]));
            if (c < values.size())
                QVERIFY2(body.horizontalAdvance(values[c]) <= room, qPrintable(values[c]));
            total += layout.widths[std::size_t(c)];
        }
        // Half a unit of slack absorbs rounding in the summed widths.
        QVERIFY(total <= width + 0.5);
        // The name has the rest of the line, a fair share of it.
        QVERIFY(layout.widths[1] >= width / 4);
        QVERIFY(body.horizontalAdvance(row.name) > layout.widths[1]); // so it is shortened
    }

    // The store's pupils are all on the sheet: a short class on one page, a
    // long one on several; the heading names the class and the period.
    void writerDrawsTheStore_data() {
        QTest::addColumn<int>("pupils");
        QTest::addColumn<bool>("severalPages");
        QTest::newRow("one pupil") << 1 << false;
        QTest::newRow("a long list") << 200 << true;
    }
    void writerDrawsTheStore() {
        QFETCH(int, pupils);
        QFETCH(bool, severalPages);
        // dir_ is checked here because this class has no initTestCase.
        QVERIFY(dir_.isValid());
        const QString input = dir_.filePath(QStringLiteral("res.txt"));
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(records(pupils)) > 0);
        file.close();
        Journal journal;
        QCOMPARE(journal.open({input}), QStringList());
        // Reading is finished before the summary is taken from the store.
        journal.finishReading();

        // The sheet takes the pupil summary, the class name "5Б" and the journal's period; that
        // period is unset here and prints as "всё".
        const SheetContent content{summarisePupils(journal.store(), journal.results(),
                                                   journal.period(), QDate::currentDate()),
                                   QStringLiteral("5Б"), journal.period()};
        QCOMPARE(int(content.pupils.size()), pupils);
        const QString output = dir_.filePath(QStringLiteral("sheet.pdf"));
        QString reason;
        QVERIFY2(writeSheetPdf(output, journal.store(), content, &reason), qPrintable(reason));
        QVERIFY(reason.isEmpty());
        QFile written(output);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray pdf = written.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        const int pages = pageCount(pdf);
        // One pupil fits on one page, and 200 must spill onto more.
        QVERIFY2(severalPages ? pages > 1 : pages == 1, qPrintable(QString::number(pages)));

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Without pdftotext on the path, the test fails rather than skips.
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is not installed");
        QProcess process;
        // "-l 1" reads only the first page, and "-" sends the text to standard output, so only the
        // heading and the first rows are checked.
        process.start(pdftotext,
                      {QStringLiteral("-l"), QStringLiteral("1"), output, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(30000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("Журнал результатов — 5Б")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Период: всё")), qPrintable(text));
        // Either decimal sign is accepted for the mean, 13125 thousandths over 3 marks.
        QVERIFY2(text.contains(QStringLiteral("4,375")) || text.contains(QStringLiteral("4.375")),
                 qPrintable(text));
    }
};

MOUSE_GUI_TEST_MAIN(TestClassSheet)
#include "tst_class_sheet.moc"
