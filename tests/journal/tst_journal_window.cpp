// The journal's window: opening files (also by a drop), the name filter,
// the columns an export takes, the per-pupil page and its chart, the panel of
// unreadable lines and the guide (F1, and what it explains).

#include "BadLinesPanel.h"
#include "ClassRecord.h"
#include "Contrast.h"
#include "JournalTestFiles.h"
#include "JournalWindow.h"
#include "LinkStandIns.h"
#include "PupilView.h"
#include "StandIns.h"
#include "TestApp.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStringEncoder>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QValueAxis>
#include <QtMath>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using namespace journal;

namespace {

void writeFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringEncoder("windows-1251").encode(text));
}

QString cell(QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

// A followed class of forty pupils, "Ученик 10" to "Ученик 49", each once in
// "a/res.txt" and once in "b/res.txt", with marks in no order of their names.
QString classLine(const QString& name, int n) {
    return QStringLiteral("\"%1\",%2,%3,5,5,5,5,%4.%5\r\n")
        .arg(name)
        .arg(n % 11)
        .arg((n * 3) % 11)
        .arg(1 + (n * 7) % 4)
        .arg((n * 13) % 10);
}

void writeClass(const QString& folder) {
    for (const char* sub : {"a", "b"}) {
        QString text;
        for (int n = 10; n < 50; ++n)
            text += classLine(QStringLiteral("Ученик %1").arg(n), sub[0] == 'a' ? n : n + 1);
        writeFile(folder + QLatin1Char('/') + QLatin1String(sub) + QStringLiteral("/res.txt"),
                  text);
    }
}

void appendLine(const QString& path, const QString& line) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write(QStringEncoder("windows-1251").encode(line));
}

// What says which record a row shows: its file, line and name.
QString recordOf(QAbstractItemModel& model, int row) {
    return QStringLiteral("%1:%2:%3")
        .arg(cell(model, row, ColSource), cell(model, row, ColLine), cell(model, row, ColName));
}

QString selectedRecord(QTableView* table) {
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.size() == 1 ? recordOf(*table->model(), rows[0].row()) : QStringLiteral("none");
}

int firstShownRow(QTableView* table) {
    return table->indexAt(QPoint(1, 1)).row();
}

bool shown(QTableView* table, const QModelIndex& index) {
    return index.isValid() && table->viewport()->rect().contains(table->visualRect(index));
}

// Two computers' files of 40 records each, open in a window on the screen.
struct ClassOnScreen {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Journal journal;
    JournalWindow window{journal, dialogs};

    explicit ClassOnScreen(int height = 500) {
        writeClass(dir.path());
        window.resize(900, height);
        window.openFiles({dir.filePath(u"a/res.txt"_s), dir.filePath(u"b/res.txt"_s)});
        window.show();
    }
};

// Delivers what is posted: a new application palette reaches the widgets so,
// and the chart lays itself out in steps (its size, then the room it asks for).
void settle() {
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::processEvents();
}

// The pupils page of a window at its own default size, on the screen.
void showPupilPage(JournalWindow& window) {
    window.tabs()->setCurrentWidget(window.pupilView());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle();
}

// The numbers Qt Charts draws beside the chart's score axis (left of the
// plot area), bottom up: its label items that are shown. (It hides a label
// that would overlap another.)
QList<int> shownValueLabels(PupilView* view) {
    QList<int> shown;
    const qreal left = view->chart()->plotArea().left();
    for (QGraphicsItem* item : view->chart()->scene()->items()) {
        auto* label = dynamic_cast<QGraphicsTextItem*>(item);
        bool number = false;
        const int value = label != nullptr ? label->toPlainText().toInt(&number) : 0;
        if (number && label->isVisible() && label->sceneBoundingRect().right() <= left)
            shown << value;
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}

// The chart's own background: what is drawn above its plot area, where the
// bars (wider than the gaps between them) are not.
QColor chartBackground(PupilView* view) {
    const QImage image =
        view->findChild<QChartView*>()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return contrast::dominantColour(
        image.copy(0, 0, image.width(), qFloor(view->chart()->plotArea().top())));
}

// The application font of a desktop while it lives.
class DesktopFont {
public:
    explicit DesktopFont(double points) : saved_(QApplication::font()) {
        QFont font = saved_;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(saved_); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont saved_;
};

} // namespace

class TestJournalWindow : public FolderTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        startInFolder();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        writeFile(dir_.filePath(u"3А/res.txt"_s), u"\"Ёлкин\",10,10,10,10,4,6,5\r\n"
                                                  "\"Аня\",2,4,6,8,10,0,2.5\r\n"
                                                  "мусор\r\n"
                                                  "\"елкин \",0,0,0,0,0,0,0\r\n"_s);
        // Петя: an old record without its line, then three dated by theirs.
        writeFile(dir_.filePath(u"5Б/res.txt"_s), u"\"Петя\",10,10,10,10,0,0,5\r\n"
                                                  "\"Петя\",8,8,8,8,0,0,4\r\n"
                                                  "\"Петя\",10,10,9,6,0,0,4.375\r\n"
                                                  "\"ПЕТЯ\",6,6,6,6,0,0,3\r\n"_s);
        QByteArray lines = results::classRecordHeader();
        const std::array<std::pair<int, const char*>, 3> marks{{{1, "4"}, {3, "4.375"}, {8, "3"}}};
        for (const auto& [day, mark] : marks) {
            results::ClassLine l;
            l.time = QDateTime(QDate(2026, 12, day), QTime(10, 0));
            l.computer = u"PC"_s;
            l.program = u"mouse"_s;
            l.run = QString::number(day).repeated(16);
            l.pupil = day == 8 ? u"ПЕТЯ"_s : u"Петя"_s;
            l.activity = u"mark"_s;
            l.mark = QString::fromLatin1(mark);
            lines += results::classRecordLine(l);
        }
        QFile csv(dir_.filePath(u"5Б/results.csv"_s));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write(lines);
    }

    void openShowsRecordsAndProblems() {
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        QCOMPARE(window.windowTitle(), QStringLiteral("Журнал результатов"));
        QVERIFY(!window.windowIcon().isNull());
        QVERIFY(!window.windowIcon().pixmap(32, 32).isNull());
        window.openFiles({dir_.filePath(u"3А/res.txt"_s), dir_.filePath(u"nowhere.txt"_s)});
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].text.contains(dir_.filePath(u"nowhere.txt"_s)));
        QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);

        auto& model = window.model();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(cell(model, 0, ColSource), QStringLiteral("3А"));
        QCOMPARE(model.data(model.index(0, ColSource), Qt::ToolTipRole).toString(),
                 QFileInfo(dir_.filePath(u"3А/res.txt"_s)).canonicalFilePath());
        QCOMPARE(cell(model, 2, ColLine), QStringLiteral("4"));
        QCOMPARE(cell(model, 1, ColMark), QStringLiteral("2,5"));
        QCOMPARE(cell(model, 2, ColMark), QStringLiteral("0"));
        QCOMPARE(model.headerData(ColDrag, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Движ"));

        QCOMPARE(window.badLinesPanel()->table()->rowCount(), 1);
        QCOMPARE(window.badLinesPanel()->table()->item(0, 1)->text(), QStringLiteral("3"));
        QCOMPARE(window.badLinesPanel()->table()->item(0, 3)->text(), QStringLiteral("мусор"));

        window.filterEdit()->setText(QStringLiteral("ЕЛК"));
        QCOMPARE(model.rowCount(), 2);
        window.table()->sortByColumn(ColMark, Qt::AscendingOrder);
        QCOMPARE(cell(model, 0, ColMark), QStringLiteral("0"));
    }

    void exportTakesShownRowsAndColumns() {
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        window.openFiles({dir_.filePath(u"3А/res.txt"_s)});
        window.filterEdit()->setText(QStringLiteral("аня"));
        for (int c = 0; c < ColumnCount; ++c)
            window.table()->setColumnHidden(c, c != ColName && c != ColMark);
        // The dialog says the file will hold the filtered rows only.
        QCOMPARE(window.exportCsvTitle(),
                 u"Экспорт в CSV (показанные: 1 из 3, только показанные столбцы)"_s);
        const QString out = dir_.filePath(u"out.csv"_s);
        QVERIFY(window.exportCsv(out));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
                 QByteArray("\xEF\xBB\xBF") +
                     QStringLiteral("\"Имя\";\"Итог\"\r\n\"Аня\";2,5\r\n").toUtf8());

        QVERIFY(!window.exportCsv(dir_.filePath(u"none/out.csv"_s)));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(!QFileInfo::exists(dir_.filePath(u"none/out.csv"_s)));

        window.filterEdit()->clear();
        for (int c = 0; c < ColumnCount; ++c)
            window.table()->setColumnHidden(c, false);
        QCOMPARE(window.exportCsvTitle(), u"Экспорт в CSV (все: 3)"_s);
    }

    void dropOpensFiles() {
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(dir_.filePath(u"3А/res.txt"_s))});
        QVERIFY(window.openDropped(&mime));
        QCOMPARE(window.model().rowCount(), 3);
        QMimeData text;
        text.setText(QStringLiteral("res.txt"));
        QVERIFY(!window.openDropped(&text));
    }

    // Real drag events: a local file or folder (a class) is taken, web links and drags
    // without addresses are not. Each drag is repeated, since a fault in
    // reading the addresses showed in some drags only.
    void dragAndDrop_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("a local file")
            << QList<QUrl>{QUrl::fromLocalFile(dir_.filePath(u"3А/res.txt"_s))} << true << 3 << "";
        QTest::newRow("a folder, as a class")
            << QList<QUrl>{QUrl::fromLocalFile(dir_.filePath(u"3А"_s))} << true << 3 << "";
        QTest::newRow("web links only")
            << QList<QUrl>{QUrl(u"https://example.org/res.txt"_s), QUrl(u"ftp://example.org/a"_s)}
            << false << 0 << "";
        QTest::newRow("a web link and a file")
            << QList<QUrl>{QUrl(u"https://example.org/res.txt"_s),
                           QUrl::fromLocalFile(dir_.filePath(u"3А/res.txt"_s))}
            << true << 3 << "";
        QTest::newRow("no addresses") << QList<QUrl>{} << false << 0 << "";
    }
    void dragAndDrop() {
        QFETCH(QList<QUrl>, urls);
        QFETCH(bool, accepted);
        QFETCH(int, rows);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        QMimeData mime;
        if (urls.isEmpty())
            mime.setText(QStringLiteral("res.txt"));
        else
            mime.setUrls(urls);
        const QPoint centre = window.rect().center();
        for (int i = 0; i < 20; ++i) {
            QDragEnterEvent enter(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&window, &enter);
            QCOMPARE(enter.isAccepted(), accepted);
        }
        QDropEvent drop(QPointF(centre), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        QCOMPARE(dialogs.messages.size(), 0); // no box from inside the drop
        QCoreApplication::processEvents();
        QCOMPARE(window.model().rowCount(), rows);
        if (message.isEmpty()) {
            QCOMPARE(dialogs.messages.size(), 0);
        } else {
            QCOMPARE(dialogs.messages.size(), 1);
            QVERIFY2(dialogs.messages[0].text.contains(message),
                     qPrintable(dialogs.messages[0].text));
        }
    }

    // The window, like the command line, never writes over an open results
    // file, by whatever name, nor replaces a FIFO or a device.
    void exportRefusesInputsAndSpecialFiles_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("reason");
        QTest::newRow("csv over the open file") << "3А/res.txt" << false << "файл результатов";
        QTest::newRow("csv over it by another name") << "hard.txt" << false << "файл результатов";
        QTest::newRow("pdf over the open file") << "3А/res.txt" << true << "файл результатов";
        QTest::newRow("csv into a FIFO") << "fifo" << false << "канал";
        QTest::newRow("pdf into a FIFO") << "fifo" << true << "канал";
    }
    void exportRefusesInputsAndSpecialFiles() {
        QFETCH(QString, output);
        QFETCH(bool, pdf);
        QFETCH(QString, reason);
        const QString input = dir_.filePath(u"3А/res.txt"_s);
        QFile::remove(dir_.filePath(u"hard.txt"_s));
        QVERIFY(::link(QFile::encodeName(input), QFile::encodeName(dir_.filePath(u"hard.txt"_s))) ==
                0);
        QFile::remove(dir_.filePath(u"fifo"_s));
        QVERIFY(::mkfifo(QFile::encodeName(dir_.filePath(u"fifo"_s)).constData(), 0600) == 0);
        QFile file(input);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        struct stat was {};
        QVERIFY(::lstat(QFile::encodeName(dir_.filePath(output)).constData(), &was) == 0);

        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        window.openFiles({input});
        const QString target = dir_.filePath(output);
        QVERIFY(pdf ? !window.exportPdf(target) : !window.exportCsv(target));
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].text.contains(reason), qPrintable(dialogs.messages[0].text));
        QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
        struct stat now {};
        QVERIFY(::lstat(QFile::encodeName(target).constData(), &now) == 0);
        QCOMPARE(now.st_ino, was.st_ino);
        QCOMPARE(now.st_mode, was.st_mode);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // A file that is no results file is told once, in one box; a followed
    // file that can no longer be read keeps its rows, marked, with the reason.
    void troubledFilesAreMarked() {
        const QString utf16 = dir_.filePath(u"utf16.txt"_s);
        QFile file(utf16);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xFE");
        file.write(reinterpret_cast<const char*>(u"\"Аня\",1,1,1,1,1,1,1\r\n"), 42);
        file.close();
        const QString followed = dir_.filePath(u"follow/res.txt"_s);
        writeFile(followed, u"\"Аня\",1,1,1,1,1,1,0.5\r\n"_s);

        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        window.openFiles({utf16, followed});
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].text.contains(u"UTF-16"_s),
                 qPrintable(dialogs.messages[0].text));
        QCOMPARE(window.model().rowCount(), 1);
        QCOMPARE(window.badLinesPanel()->table()->rowCount(), 0);

        QVERIFY(QFile::remove(followed));
        QVERIFY(::mkfifo(QFile::encodeName(followed).constData(), 0600) == 0);
        QVERIFY(journal.followStep());
        QCOMPARE(dialogs.messages.size(), 1); // following shows no boxes
        QCOMPARE(window.model().rowCount(), 1);
        QCOMPARE(cell(window.model(), 0, ColSource), QStringLiteral("follow (не читается)"));
        const QString summary = window.badLinesPanel()->summary()->text();
        QVERIFY2(summary.contains(QStringLiteral("UTF-16")) &&
                     summary.contains(QStringLiteral("канал")),
                 qPrintable(summary));
        QVERIFY(window.statusBar()->findChild<QLabel*>()->text().contains(
            QStringLiteral("Недоступных файлов: 2")));
    }

    // Undated records: the pupils' table has them, the chart has none of
    // them but says how many; the spellings merged into a pupil are named.
    void pupilPageAndChart() {
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        window.openFiles({dir_.filePath(u"3А/res.txt"_s)});
        PupilView* view = window.pupilView();
        auto& model = view->model();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(cell(model, 0, PupilTableModel::PName), QStringLiteral("Аня"));
        // One record each: the spelling read first.
        QCOMPARE(cell(model, 1, PupilTableModel::PName), QStringLiteral("Ёлкин"));
        QCOMPARE(cell(model, 1, PupilTableModel::PRuns), QStringLiteral("2"));
        QCOMPARE(cell(model, 1, PupilTableModel::PLastMark), QStringLiteral("0"));
        QCOMPARE(cell(model, 1, PupilTableModel::PBestMark), QStringLiteral("5"));
        QCOMPARE(cell(model, 1, PupilTableModel::PAverageMark), QStringLiteral("2,5"));
        QCOMPARE(cell(model, 1, PupilTableModel::PLeft), QStringLiteral("5,0"));
        QCOMPARE(cell(model, 1, PupilTableModel::PContinents), QStringLiteral("3,0"));
        QCOMPARE(cell(model, 1, PupilTableModel::PLastDate), QStringLiteral("—"));
        QCOMPARE(cell(model, 1, PupilTableModel::PDaysAgo), QString());

        view->table()->selectRow(1);
        QVERIFY(view->chart()->title().contains(cell(model, 1, PupilTableModel::PName)));
        for (int s = 0; s < PupilView::kSeriesCount; ++s)
            QCOMPARE(view->series(s)->count(), 0);
        QCOMPARE(view->undatedNote()->text(), QStringLiteral("Без даты (нет на графике): 2"));
        QCOMPARE(view->spellings()->text(), QStringLiteral("Написания: Ёлкин, елкин"));
        QCOMPARE(view->lines().rowCount(), 2);
        QCOMPARE(view->lines().text(0, PupilLinesModel::LTime), QStringLiteral("без даты"));
        QCOMPARE(view->lines().text(0, PupilLinesModel::LScore), QStringLiteral("10, 10, 10, 10"));
        QCOMPARE(view->lines().text(0, PupilLinesModel::LMark), QStringLiteral("5"));
        view->table()->selectRow(0);
        QVERIFY(view->spellings()->text().isEmpty());
        QCOMPARE(view->lines().text(0, PupilLinesModel::LMark), QStringLiteral("2,5"));
    }

    // Dated results are the chart's points, by date, in the period; each
    // line can be hidden; the table lists the pupil's lines in time order.
    void pupilChartByDate() {
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        window.openFiles({dir_.filePath(u"5Б/res.txt"_s), dir_.filePath(u"5Б/results.csv"_s)});
        showPupilPage(window);
        PupilView* view = window.pupilView();
        auto& model = view->model();
        QCOMPARE(model.rowCount(), 1);
        view->table()->selectRow(0);
        const auto xs = [](QLineSeries* series) {
            QList<QDate> days;
            for (const QPointF& p : series->points())
                days << QDateTime::fromMSecsSinceEpoch(qint64(p.x())).date();
            return days;
        };
        const auto ys = [](QLineSeries* series) {
            QList<qreal> values;
            for (const QPointF& p : series->points())
                values << p.y();
            return values;
        };
        const QList<QDate> days{QDate(2026, 12, 1), QDate(2026, 12, 3), QDate(2026, 12, 8)};
        QCOMPARE(xs(view->series(PupilView::SMark)), days);
        QCOMPARE(ys(view->series(PupilView::SMark)), (QList<qreal>{4.0, 4.375, 3.0}));
        QCOMPARE(xs(view->series(PupilView::SLeft)), days);
        QCOMPARE(ys(view->series(PupilView::SLeft)), (QList<qreal>{8, 10, 6}));
        QCOMPARE(ys(view->series(PupilView::SDrag)), (QList<qreal>{8, 6, 6}));
        QCOMPARE(view->dateAxis()->min().date(), days.front());
        QCOMPARE(view->dateAxis()->max().date(), days.back());
        QCOMPARE(view->undatedNote()->text(), QStringLiteral("Без даты (нет на графике): 1"));
        QCOMPARE(view->spellings()->text(), QStringLiteral("Написания: Петя, ПЕТЯ"));
        // The records and their dates; the mark lines are shown in their records.
        QCOMPARE(view->lines().rowCount(), 4);
        QCOMPARE(view->lines().text(1, PupilLinesModel::LTime), QStringLiteral("01.12.2026 10:00"));
        QCOMPARE(view->lines().text(3, PupilLinesModel::LActivity), QStringLiteral("Результаты"));

        // Every date of the axis is drawn; each check box shows its line's colour.
        int dates = 0;
        for (QGraphicsItem* item : view->chart()->scene()->items()) {
            auto* label = dynamic_cast<QGraphicsTextItem*>(item);
            if (label != nullptr && label->isVisible() &&
                label->sceneBoundingRect().top() >= view->chart()->plotArea().bottom() &&
                QDate::fromString(label->toPlainText(), u"dd.MM.yy"_s).isValid())
                ++dates;
        }
        QCOMPARE(dates, view->dateAxis()->tickCount());
        for (int s = 0; s < PupilView::kSeriesCount; ++s)
            QCOMPARE(view->seriesBox(s)->icon().pixmap(12, 12).toImage().pixelColor(6, 6),
                     view->series(s)->color());

        view->seriesBox(PupilView::SLeft)->setChecked(false);
        QVERIFY(!view->series(PupilView::SLeft)->isVisible());
        QVERIFY(view->series(PupilView::SMark)->isVisible());
        view->seriesBox(PupilView::SLeft)->setChecked(true);
        QVERIFY(view->series(PupilView::SLeft)->isVisible());

        // A period: the points in it, and no undated ones.
        journal.setPeriod(makePeriod(PeriodKind::Range, QDate(2026, 12, 13), defaultTerms(),
                                     QDate(2026, 12, 2), QDate(2026, 12, 8)));
        QCOMPARE(view->table()->currentIndex().row(), 0);
        QCOMPARE(xs(view->series(PupilView::SMark)), days.mid(1));
        QVERIFY(view->undatedNote()->text().isEmpty());
        QCOMPARE(view->lines().rowCount(), 2);
        QCOMPARE(cell(model, 0, PupilTableModel::PRuns), QStringLiteral("2"));
        QVERIFY(view->heading()->text().contains(QStringLiteral("02.12.2026 – 08.12.2026")));

        // The pupil's progress as a PDF, its name and the period in it.
        const QString out = dir_.filePath(u"pupil.pdf"_s);
        QVERIFY(window.exportPupilPdf(out));
        QCOMPARE(window.exportTitle(JournalWindow::Export::PupilPdf),
                 QStringLiteral("Успехи ученика в PDF (Петя)"));
        const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is not installed");
        QProcess process;
        process.start(pdftotext, {out, u"-"_s});
        QVERIFY(process.waitForFinished(30000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(text.contains(u"Успехи ученика: Петя"_s), qPrintable(text));
        QVERIFY2(text.contains(u"Период: 02.12.2026 – 08.12.2026"_s), qPrintable(text));
        QVERIFY2(text.contains(u"03.12.2026 10:00"_s), qPrintable(text));
    }

    // On a school laptop's screen the pupils' table needs no sideways
    // scrolling: the numbers take what they need, the names the rest.
    void pupilTableFitsTheScreen() {
        ClassOnScreen open;
        open.window.resize(1366, 768);
        showPupilPage(open.window);
        QTableView* table = open.window.pupilView()->table();
        QCOMPARE(table->model()->rowCount(), 40);
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        QVERIFY2(table->columnWidth(PupilTableModel::PName) >= 150,
                 qPrintable(QString::number(table->columnWidth(PupilTableModel::PName))));
        // Every header has a tip saying what the column holds.
        for (int c = 0; c < PupilTableModel::kColumnCount; ++c)
            QVERIFY(!table->model()
                         ->headerData(c, Qt::Horizontal, Qt::ToolTipRole)
                         .toString()
                         .isEmpty());
    }

    // A desktop theme's bigger font: every title of the records' table is
    // whole (the names' column takes the room that is left).
    void recordTitlesFitABiggerFont() {
        struct FontKept {
            QFont font = QApplication::font();
            ~FontKept() { QApplication::setFont(font); }
        } kept;
        QFont big = kept.font;
        big.setPointSizeF(kept.font.pointSizeF() * 1.6);
        QApplication::setFont(big);
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        const QHeaderView* header = window.table()->horizontalHeader();
        const QFontMetrics metrics(header->font());
        const int margins =
            2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < ColumnCount; ++c) {
            if (c == ColName || header->isSectionHidden(c))
                continue;
            const QString title =
                window.model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            QVERIFY2(header->sectionSize(c) >= metrics.horizontalAdvance(title) + margins,
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(title)
                                    .arg(header->sectionSize(c))
                                    .arg(metrics.horizontalAdvance(title) + margins)));
        }
    }

    // The export dialogs say whether the file holds the rows the filter
    // leaves or all; the summary CSV holds what the pupils' table shows.
    void exportsSayWhatTheyHold() {
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        window.openFiles({dir_.filePath(u"3А/res.txt"_s)});
        QCOMPARE(window.exportTitle(JournalWindow::Export::SummaryCsv),
                 QStringLiteral("Сводка по ученикам в CSV (все: 2)"));
        // The file's line is a hidden column at first.
        QCOMPARE(window.exportTitle(JournalWindow::Export::RecordsCsv),
                 QStringLiteral("Экспорт в CSV (все: 3, только показанные столбцы)"));
        window.pupilView()->filterEdit()->setText(u"ёлк"_s);
        QCOMPARE(window.pupilView()->model().rowCount(), 1);
        QCOMPARE(window.exportTitle(JournalWindow::Export::SummaryCsv),
                 QStringLiteral("Сводка по ученикам в CSV (показанные: 1 из 2)"));
        QCOMPARE(window.exportTitle(JournalWindow::Export::SheetPdf),
                 QStringLiteral("Лист класса в PDF (показанные: 1 из 2)"));
        window.filterEdit()->setText(u"аня"_s);
        QCOMPARE(window.exportTitle(JournalWindow::Export::RecordsCsv),
                 QStringLiteral("Экспорт в CSV (показанные: 1 из 3, только показанные столбцы)"));

        const QString out = dir_.filePath(u"summary.csv"_s);
        QVERIFY(window.exportSummaryCsv(out));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 3); // the header and the one pupil shown
        QVERIFY2(lines[1].startsWith("\"Ёлкин\";2;;;"), lines[1].constData());
        QCOMPARE(dialogs.messages.size(), 0);
    }

    // Every mark of the chart's scale is shown at the window's default size,
    // with the fonts desktops use: with 12 points "8" went, its interval being
    // shorter than the label.
    void chartShowsEveryValueLabel_data() {
        QTest::addColumn<double>("points");
        QTest::newRow("9 pt") << 9.0;
        QTest::newRow("11 pt") << 11.0;
        QTest::newRow("12 pt") << 12.0;
        QTest::newRow("14 pt") << 14.0;
    }

    void chartShowsEveryValueLabel() {
        QFETCH(double, points);
        const DesktopFont font(points);
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        window.openFiles({dir_.filePath(u"3А/res.txt"_s)});
        showPupilPage(window);
        const QList<int> scale{0, 2, 4, 6, 8, 10};
        QCOMPARE(shownValueLabels(window.pupilView()), scale);
    }

    // Under a dark desktop theme the chart is dark as well, its labels
    // readable and its scale whole, whether the theme comes while the window
    // is open or before; the chart is light again when the theme goes.
    void chartFollowsTheDesktopTheme() {
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        window.openFiles({dir_.filePath(u"3А/res.txt"_s)});
        showPupilPage(window);
        PupilView* view = window.pupilView();
        const QList<int> scale{0, 2, 4, 6, 8, 10};
        QCOMPARE(view->chart()->theme(), QChart::ChartThemeLight);
        QVERIFY(chartBackground(view).lightness() >= 128);
        {
            const contrast::DarkTheme dark;
            settle();
            QCOMPARE(view->chart()->theme(), QChart::ChartThemeDark);
            const QColor background = chartBackground(view);
            QVERIFY2(background.lightness() < 128, qPrintable(background.name()));
            const QColor labels = view->valueAxis()->labelsBrush().color();
            QVERIFY2(contrast::ratio(background, labels) >= 4.5, qPrintable(labels.name()));
            // The theme leaves the scale and the hidden legend as they were.
            QCOMPARE(view->valueAxis()->labelFormat(), QStringLiteral("%d"));
            QVERIFY(!view->chart()->legend()->isVisible());
            QCOMPARE(shownValueLabels(view), scale);

            ScriptedDialogs laterDialogs;
            JournalWindow later(journal, laterDialogs);
            showPupilPage(later);
            QCOMPARE(later.pupilView()->chart()->theme(), QChart::ChartThemeDark);
            QVERIFY(chartBackground(later.pupilView()).lightness() < 128);
        }
        settle();
        QCOMPARE(view->chart()->theme(), QChart::ChartThemeLight);
        QVERIFY(chartBackground(view).lightness() >= 128);
    }

    // A record that arrives while the teacher works leaves the selection, the
    // current row and the first row shown where they were, whether it lands
    // below them (sorted by file) or above them (sorted by name).
    void followKeepsThePlace_data() {
        QTest::addColumn<int>("column");
        QTest::newRow("by file") << int{ColSource};
        QTest::newRow("by name") << int{ColName};
    }

    void followKeepsThePlace() {
        QFETCH(int, column);
        ClassOnScreen open;
        QVERIFY(QTest::qWaitForWindowExposed(&open.window));
        QTemporaryDir& dir = open.dir;
        Journal& journal = open.journal;
        JournalWindow& window = open.window;
        QTableView* table = window.table();
        table->sortByColumn(column, Qt::AscendingOrder);
        table->scrollTo(window.model().index(36, 0), QAbstractItemView::PositionAtTop);
        table->selectRow(41); // of the second file, in either order
        const int top = firstShownRow(table);
        QVERIFY(top > 0 && top <= 41);
        const QString topRecord = recordOf(window.model(), top);
        const QString selected = selectedRecord(table);
        QVERIFY(selected.startsWith(QStringLiteral("b:")));

        QSignalSpy inserted(&window.model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&window.model(), &QAbstractItemModel::modelReset);
        appendLine(dir.filePath(u"a/res.txt"_s), classLine(QStringLiteral("Аня"), 3));
        QVERIFY(journal.followStep());
        QCOMPARE(window.model().rowCount(), 81);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(selectedRecord(table), selected);
        QCOMPARE(recordOf(window.model(), table->currentIndex().row()), selected);
        QCOMPARE(recordOf(window.model(), firstShownRow(table)), topRecord);
        QVERIFY(window.statusBar()->findChild<QLabel*>()->text().contains(
            QStringLiteral("Записей: 81")));

        // A file read again from its start (it was cut short) keeps them too.
        writeFile(dir.filePath(u"a/res.txt"_s), classLine(QStringLiteral("Яна"), 1));
        QVERIFY(journal.followStep());
        QCOMPARE(window.model().rowCount(), 41);
        QCOMPARE(selectedRecord(table), selected);
    }

    // After a sort or a filter the record chosen stays chosen and in sight.
    void sortAndFilterKeepTheSelection_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("filter");
        QTest::newRow("mark, descending") << int{ColMark} << int{Qt::DescendingOrder} << QString();
        QTest::newRow("line, descending") << int{ColLine} << int{Qt::DescendingOrder} << QString();
        QTest::newRow("filter") << int{ColSource} << int{Qt::AscendingOrder} << QStringLiteral("7");
    }

    void sortAndFilterKeepTheSelection() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QString, filter);
        ClassOnScreen open;
        QVERIFY(QTest::qWaitForWindowExposed(&open.window));
        JournalWindow& window = open.window;
        QTableView* table = window.table();
        table->selectRow(37); // "Ученик 47" of the first file
        const QString selected = selectedRecord(table);
        QVERIFY(selected.endsWith(QStringLiteral("Ученик 47")));

        if (filter.isEmpty())
            table->sortByColumn(column, Qt::SortOrder(order));
        else
            window.filterEdit()->setText(filter);
        QVERIFY(window.model().rowCount() > 0);
        QCOMPARE(selectedRecord(table), selected);
        QVERIFY(table->currentIndex().row() != 37);
        QCOMPARE(recordOf(window.model(), table->currentIndex().row()), selected);
        QVERIFY(shown(table, table->currentIndex()));
    }

    // The pupils page keeps its pupil, and the chart shows it, through a sort
    // and through records that arrive (also while the page is not shown).
    void pupilPageKeepsThePupil() {
        ClassOnScreen open(700);
        QVERIFY(QTest::qWaitForWindowExposed(&open.window));
        QTemporaryDir& dir = open.dir;
        Journal& journal = open.journal;
        JournalWindow& window = open.window;
        window.tabs()->setCurrentWidget(window.pupilView());
        PupilView* view = window.pupilView();
        QTableView* table = view->table();
        auto& model = view->model();
        QCOMPARE(model.rowCount(), 40);
        table->selectRow(30);
        const QString name = QStringLiteral("Ученик 40");
        const auto chosen = [&] {
            const QModelIndexList rows = table->selectionModel()->selectedRows();
            return rows.size() == 1 ? cell(model, rows[0].row(), PupilTableModel::PName)
                                    : QStringLiteral("none");
        };
        QCOMPARE(chosen(), name);
        QVERIFY(view->chart()->title().contains(name));

        table->sortByColumn(PupilTableModel::PBestMark, Qt::DescendingOrder);
        QCOMPARE(chosen(), name);
        QVERIFY(table->currentIndex().row() != 30);
        QCOMPARE(cell(model, table->currentIndex().row(), PupilTableModel::PName), name);
        QVERIFY(shown(table, table->currentIndex()));
        QVERIFY(view->chart()->title().contains(name));

        table->scrollToBottom();
        QVERIFY(firstShownRow(table) > 0);
        const QString top = cell(model, firstShownRow(table), PupilTableModel::PName);
        appendLine(dir.filePath(u"a/res.txt"_s), classLine(QStringLiteral("Аня"), 3));
        QVERIFY(journal.followStep());
        QCOMPARE(model.rowCount(), 41);
        QCOMPARE(cell(model, firstShownRow(table), PupilTableModel::PName), top);
        QCOMPARE(chosen(), name);
        QVERIFY(view->chart()->title().contains(name));

        window.tabs()->setCurrentIndex(0);
        appendLine(dir.filePath(u"b/res.txt"_s), classLine(QStringLiteral("Боря"), 3));
        QVERIFY(journal.followStep());
        window.tabs()->setCurrentWidget(view);
        QCOMPARE(view->model().rowCount(), 42);
        QCOMPARE(chosen(), name);
        QVERIFY(view->chart()->title().contains(name));
    }

    // F1 opens the first guide found: the installed one, the build folder's
    // beside the program, or the built-in copy written out for the browser;
    // with none of them the window says where the guide should be.
    void f1OpensTheFirstGuideFound_data() {
        QTest::addColumn<QString>("installed"); // "file", "folder" or none
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("builtIn");
        QTest::addColumn<QByteArray>("writtenBefore"); // already in the written-out place
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("expected"); // the place opened, none: the message

        QTest::newRow("installed first")
            << "file" << true << true << QByteArray() << true << "installed";
        QTest::newRow("else beside the program")
            << "" << true << true << QByteArray() << true << "beside";
        QTest::newRow("a folder is no guide")
            << "folder" << true << true << QByteArray() << true << "beside";
        QTest::newRow("else built in, written out")
            << "" << false << true << QByteArray() << true << "writtenOut";
        QTest::newRow("an older copy written out is replaced")
            << "" << false << true << QByteArray("<p>older</p>") << true << "writtenOut";
        QTest::newRow("nowhere") << "" << false << false << QByteArray() << true << "";
        QTest::newRow("built in but nowhere to write it")
            << "" << false << true << QByteArray() << false << "";
    }

    void f1OpensTheFirstGuideFound() {
        QFETCH(QString, installed);
        QFETCH(bool, beside);
        QFETCH(bool, builtIn);
        QFETCH(QByteArray, writtenBefore);
        QFETCH(bool, writable);
        QFETCH(QString, expected);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QHash<QString, QByteArray> pages{{u"installed"_s, "<p>installed</p>"},
                                               {u"beside"_s, "<p>beside</p>"},
                                               {u"builtIn"_s, "<p>built in</p>"}};
        GuidePlaces places{dir.filePath(u"usr/share/doc/mouseskills/guide.html"_s),
                           dir.filePath(u"build/bin/guide.html"_s),
                           dir.filePath(u"rc/guide.html"_s),
                           dir.filePath(u"cache/mouseskills/guide.html"_s)};
        const auto put = [](const QString& path, const QByteArray& bytes) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        };
        if (installed == u"file")
            put(places.installed, pages[u"installed"_s]);
        if (installed == u"folder")
            QVERIFY(QDir().mkpath(places.installed));
        if (beside)
            put(places.besideProgram, pages[u"beside"_s]);
        if (builtIn)
            put(places.builtIn, pages[u"builtIn"_s]);
        if (!writtenBefore.isEmpty())
            put(places.writtenOut, writtenBefore);
        if (!writable) {
            put(dir.filePath(u"cache"_s), "a file where the folder should be");
            places.writtenOut = dir.filePath(u"cache/mouseskills/guide.html"_s);
        }

        ScriptedDialogs dialogs;
        CountingBrowsers browsers;
        Journal journal;
        JournalWindow window(journal, dialogs, GuideServices{places, &browsers});
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F1);

        if (expected.isEmpty()) {
            QCOMPARE(browsers.opened.size(), 0);
            QCOMPARE(dialogs.messages.size(), 1);
            QCOMPARE(dialogs.messages[0].text,
                     QStringLiteral("Справка не найдена: %1").arg(places.installed));
            QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
            return;
        }
        const QString path = expected == u"installed" ? places.installed
                             : expected == u"beside"  ? places.besideProgram
                                                      : places.writtenOut;
        QCOMPARE(dialogs.messages.size(), 0);
        QCOMPARE(browsers.opened, QStringList{QUrl::fromLocalFile(path).toString()});
        QFile opened(QUrl(browsers.opened[0]).toLocalFile());
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(opened.readAll(), pages[expected == u"writtenOut" ? u"builtIn"_s : expected]);

        // A second F1 opens the same page with the same browser.
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(browsers.created, 1);
        QCOMPARE(browsers.opened.size(), 2);
        QCOMPARE(browsers.opened[1], browsers.opened[0]);
    }

    // The program carries the guide, and the guide explains every column the
    // journal shows.
    void builtInGuideNamesEveryColumn() {
        QFile guide(programGuidePlaces().builtIn);
        QVERIFY(guide.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(guide.readAll());
        QVERIFY(page.contains(QStringLiteral("<h2>Для учителя</h2>")));
        QStringList titles;
        for (int c = 0; c < ColumnCount; ++c)
            titles << columnTitle(c);
        Journal journal;
        PupilTableModel pupils(journal);
        // A header on two lines is one title in the guide.
        for (int c = 0; c < PupilTableModel::kColumnCount; ++c)
            titles << pupils.headerData(c, Qt::Horizontal, Qt::DisplayRole)
                          .toString()
                          .replace(u'\n', u' ');
        BadLinesPanel panel;
        for (int c = 0; c < panel.table()->columnCount(); ++c)
            titles << panel.table()->horizontalHeaderItem(c)->text();
        for (const QString& title : titles)
            QVERIFY2(page.contains(QStringLiteral("«%1»").arg(title)), qPrintable(title));
    }

    // A journal started from the build folder finds the guide beside it,
    // the same page it carries.
    void buildPutsTheGuideBesideTheJournal() {
        const GuidePlaces places = programGuidePlaces();
        QFile beside(
            QDir(QStringLiteral(JOURNAL_BIN_DIR)).filePath(QFileInfo(places.installed).fileName()));
        QVERIFY2(beside.open(QIODevice::ReadOnly), qPrintable(beside.fileName()));
        QFile builtIn(places.builtIn);
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        QCOMPARE(beside.readAll(), builtIn.readAll());
    }

    void pdfSheetHasPages() {
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        window.openFiles({dir_.filePath(u"3А/res.txt"_s)});
        const QString out = dir_.filePath(u"sheet.pdf"_s);
        QVERIFY(window.exportPdf(out));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    }
};

MOUSE_TEST_MAIN(TestJournalWindow)
#include "tst_journal_window.moc"
