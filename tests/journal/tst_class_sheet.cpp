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
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

using namespace journal;

namespace {

// One record per pupil, "name",l,r,d,m,g1,g2,mark CR LF in Windows-1251.
QByteArray records(int pupils) {
    QStringEncoder cp1251("windows-1251");
    QByteArray bytes;
    for (int i = 0; i < pupils; ++i)
        bytes += '"' + QByteArray(cp1251(QStringLiteral("Ученик %1").arg(i))) +
                 "\",10,10,10,5,10,6,4.375\r\n";
    return bytes;
}

// The pages of a PDF: one page object each ("/Type /Page", not "/Pages").
int pageCount(const QByteArray& pdf) {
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
        QPdfWriter writer(&buffer);
        PupilRow row;
        row.name = QStringLiteral("Бартоломеева-Щербацкая Евгения Вячеславовна Константиновна");
        row.runs = 12345;
        row.lastMarkMilli = 4375;
        row.bestMarkMilli = 10125;
        row.average.fill(10.0);
        const std::vector<PupilRow> pupils(120, row);
        writer.setPageSize(QPageSize(QPageSize::A4));
        const double width = writer.width();
        const SheetLayout layout = layoutClassSheet(writer, pupils, width);
        const QFontMetricsF bold(layout.bold, &writer);
        const QFontMetricsF body(layout.body, &writer);
        const QStringList headers{
            QStringLiteral("№"),         QStringLiteral("Имя"),     QStringLiteral("Раз"),
            QStringLiteral("Последняя"), QStringLiteral("Лучшая"),  QStringLiteral("Левая"),
            QStringLiteral("Правая"),    QStringLiteral("Двойной"), QStringLiteral("Движ"),
            QStringLiteral("Игра 1"),    QStringLiteral("Игра 2")};
        const QStringList values{QStringLiteral("120"), QString(), QStringLiteral("12345"),
                                 QStringLiteral("4.375"), QStringLiteral("10.125")};
        double total = 0;
        for (int c = 0; c < headers.size(); ++c) {
            const double room = layout.widths[std::size_t(c)] - layout.gap;
            QVERIFY2(bold.horizontalAdvance(headers[c]) <= room, qPrintable(headers[c]));
            if (c < values.size())
                QVERIFY2(body.horizontalAdvance(values[c]) <= room, qPrintable(values[c]));
            total += layout.widths[std::size_t(c)];
        }
        QVERIFY(total <= width + 0.5);
        // The name has the rest of the line, a fair share of it.
        QVERIFY(layout.widths[1] >= width / 4);
        QVERIFY(body.horizontalAdvance(row.name) > layout.widths[1]); // so it is shortened
    }

    // The store's pupils are all on the sheet: a short class on one page, a
    // long one on several.
    void writerDrawsTheStore_data() {
        QTest::addColumn<int>("pupils");
        QTest::addColumn<bool>("severalPages");
        QTest::newRow("one pupil") << 1 << false;
        QTest::newRow("a long list") << 200 << true;
    }
    void writerDrawsTheStore() {
        QFETCH(int, pupils);
        QFETCH(bool, severalPages);
        QVERIFY(dir_.isValid());
        const QString input = dir_.filePath(QStringLiteral("res.txt"));
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(records(pupils)) > 0);
        file.close();
        Journal journal;
        QCOMPARE(journal.open({input}), QStringList());
        journal.finishReading();

        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QString reason;
        {
            QPdfWriter writer(&buffer);
            QVERIFY2(writeClassSheet(writer, journal.store(), &reason), qPrintable(reason));
        }
        QVERIFY(reason.isEmpty());
        const QByteArray pdf = buffer.data();
        QVERIFY(pdf.startsWith("%PDF-"));
        const int pages = pageCount(pdf);
        QVERIFY2(severalPages ? pages > 1 : pages == 1, qPrintable(QString::number(pages)));
    }
};

MOUSE_GUI_TEST_MAIN(TestClassSheet)
#include "tst_class_sheet.moc"
