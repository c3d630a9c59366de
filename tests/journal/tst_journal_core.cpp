// The journal's records: reading files into the store, decoding names,
// sorting and filtering, the per-pupil summary, following files and CSV.

#include "CsvWriter.h"
#include "Journal.h"
#include "PupilSummary.h"
#include "PupilTableModel.h"
#include "RecordView.h"

#include <QBuffer>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <sys/stat.h>

using namespace journal;

namespace {

QByteArray cp1251(const QString& text) {
    return QStringEncoder("windows-1251").encode(text);
}

// "name",l,r,d,m,g1,g2,mark CR LF in Windows-1251.
QByteArray line(const QString& name, std::array<int, 6> scores, const char* mark) {
    QByteArray bytes = '"' + cp1251(name) + '"';
    for (const int s : scores)
        bytes += ',' + QByteArray::number(s);
    return bytes + ',' + mark + "\r\n";
}

void writeFile(const QString& path, const QByteArray& bytes, bool append = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList names(const RecordStore& store, const std::vector<std::uint32_t>& rows) {
    QStringList list;
    for (const auto i : rows)
        list << store.names().text(store.nameOf(i));
    return list;
}

QStringList allNames(const RecordStore& store) {
    std::vector<std::uint32_t> rows(store.size());
    for (std::uint32_t i = 0; i < rows.size(); ++i)
        rows[i] = i;
    return names(store, rows);
}

} // namespace

class TestJournalCore : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void init() { QVERIFY(dir_.isValid()); }
    void cleanup() {
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
    }

    // One canonical path is one source; lines count every physical line.
    void sourcesAndLineNumbers() {
        writeFile(path("3А/res.txt"), line("Петя", {10, 10, 10, 5, 10, 6}, "4.375") + "\r\n" +
                                          "junk\r\n" + line("Аня", {1, 2, 3, 4, 5, 6}, "1.25"));
        writeFile(path("old.txt"), line("Петя", {0, 0, 0, 0, 0, 0}, "0"));
        QVERIFY(QFile::link(path("3А/res.txt"), path("link.txt")));
        Journal journal;
        QCOMPARE(journal.open({path("3А/res.txt"), path("old.txt"), path("link.txt")}),
                 QStringList());
        const RecordStore& store = journal.store();
        QCOMPARE(store.sourceCount(), 2);
        QCOMPARE(store.source(0).label, QStringLiteral("3А"));
        QCOMPARE(store.source(1).label, QStringLiteral("old.txt"));
        QCOMPARE(store.size(), std::size_t{3});
        QCOMPARE(store.lineOf(0), 1);
        QCOMPARE(store.lineOf(1), 4);
        QCOMPARE(store.markMilli(0), 4375);
        QCOMPARE(store.score(1, 5), 6);
        QCOMPARE(store.sourceOf(2), 1);
        QCOMPARE(store.nameOf(0), store.nameOf(2));
        QCOMPARE(store.badLineCount(), 1);
        QCOMPARE(store.badLines().front().line, 3);
        QCOMPARE(store.badLines().front().excerpt, QByteArray("junk"));
    }

    void openFailures_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "none.txt";
        QTest::newRow("folder") << "folder";
        QTest::newRow("fifo") << "fifo";
    }
    void openFailures() {
        QFETCH(QString, name);
        QDir().mkpath(path("folder"));
        QVERIFY(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600) == 0);
        Journal journal;
        const QStringList errors = journal.open({path(name)});
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.front().contains(path(name)));
        QCOMPARE(journal.store().sourceCount(), 0);
    }

    void nameEncoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QStringList>("names");
        const QByteArray utf8Line = "\"Ёлкин\",1,1,1,1,1,1,1\r\n";
        QTest::newRow("windows-1251")
            << line("Ёлкин", {}, "1") << int(NameEncoding::Windows1251) << QStringList{"Ёлкин"};
        QTest::newRow("utf-8") << utf8Line << int(NameEncoding::Utf8) << QStringList{"Ёлкин"};
        QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF\"Pete\",1,1,1,1,1,1,1\r\n")
                             << int(NameEncoding::Utf8Bom) << QStringList{"Pete"};
        QTest::newRow("ascii") << QByteArray("\"Pete\",1,1,1,1,1,1,1\r\n")
                               << int(NameEncoding::Ascii) << QStringList{"Pete"};
        // Valid UTF-8 at first, then a name that is not: the whole file is
        // Windows-1251, the first name included.
        QTest::newRow("utf-8 then not")
            << utf8Line + line("Аня", {}, "1") << int(NameEncoding::Windows1251)
            << QStringList{QStringDecoder("windows-1251").decode(QByteArray("Ёлкин")), "Аня"};
    }
    void nameEncoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QStringList, names);
        writeFile(path("res.txt"), bytes);
        Journal journal;
        journal.open({path("res.txt")});
        QCOMPARE(int(journal.store().source(0).encoding), encoding);
        QCOMPARE(allNames(journal.store()), names);
    }

    void badLinesListedUpToACap() {
        QByteArray bytes;
        for (int i = 0; i < 1500; ++i)
            bytes += "\"x\",1,2\r\n";
        bytes += QByteArray(300, 'z') + "\r\n";
        writeFile(path("res.txt"), bytes);
        Journal journal;
        journal.open({path("res.txt")});
        const RecordStore& store = journal.store();
        QCOMPARE(store.badLineCount(), 1501);
        QCOMPARE(store.badLines().size(), kListedBadLines);
        QCOMPARE(store.badLines().back().line, 1000);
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
        QTest::newRow("file order")
            << int(ColSource) << up << "" << QStringList{"Жора", "ёлкин", "Аня", "Елена", "ЁЛКИН"};
        QTest::newRow("name") << int(ColName) << up << ""
                              << QStringList{"Аня", "Елена", "ЁЛКИН", "ёлкин", "Жора"};
        QTest::newRow("mark down, ties in file order")
            << int(ColMark) << down << "" << QStringList{"Аня", "Жора", "ЁЛКИН", "ёлкин", "Елена"};
        QTest::newRow("left score")
            << int(ColLeft) << up << "" << QStringList{"Елена", "ЁЛКИН", "Жора", "ёлкин", "Аня"};
        QTest::newRow("ё is е, any case")
            << int(ColSource) << up << " ЕЛК" << QStringList{"ёлкин", "ЁЛКИН"};
        QTest::newRow("е finds both")
            << int(ColName) << down << "е" << QStringList{"ёлкин", "ЁЛКИН", "Елена"};
        QTest::newRow("nothing") << int(ColSource) << up << "щ" << QStringList{};
    }
    void sortAndFilter() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        writeFile(path("a/res.txt"), line("Жора", {3, 0, 0, 0, 0, 0}, "5") +
                                         line("ёлкин", {4, 0, 0, 0, 0, 0}, "-0.5") +
                                         line("Аня", {9, 0, 0, 0, 0, 0}, "10"));
        writeFile(path("b/res.txt"),
                  line("Елена", {1, 0, 0, 0, 0, 0}, "-1") + line("ЁЛКИН", {2, 0, 0, 0, 0, 0}, "1"));
        Journal journal;
        journal.open({path("a/res.txt"), path("b/res.txt")});
        RecordView view;
        view.setSort(column, Qt::SortOrder(order));
        view.setFilter(filter);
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

    // One pupil is one name, trimmed, any case, ё as е; the last mark is the
    // latest line of the latest file in the list.
    void pupilSummary() {
        writeFile(path("a/res.txt"), line("Ёлкин", {10, 10, 10, 10, 0, 0}, "5") +
                                         line(" елкин ", {0, 0, 0, 2, 0, 4}, "0.25") +
                                         line("Аня", {1, 1, 1, 1, 1, 1}, "0.5"));
        writeFile(path("b/res.txt"), line("ЕЛКИН", {2, 2, 2, 0, 8, 2}, "0.75"));
        Journal journal;
        journal.open({path("b/res.txt"), path("a/res.txt")});
        auto rows = summarisePupils(journal.store());
        QCOMPARE(rows.size(), std::size_t{2});
        QCOMPARE(rows[0].name, QStringLiteral("Аня"));
        const PupilRow& pupil = rows[1];
        QCOMPARE(pupil.runs, 3);
        QCOMPARE(pupil.name, QStringLiteral("елкин"));
        QCOMPARE(pupil.lastMarkMilli, 250); // a/res.txt, opened second, line 2
        QCOMPARE(pupil.lastSource, 1);
        QCOMPARE(pupil.lastLine, 2);
        QCOMPARE(pupil.bestMarkMilli, 5000);
        QCOMPARE(pupil.average[0], 4.0);
        QCOMPARE(pupil.average[4], 8.0 / 3);

        // With the files the other way round, the last mark is b's.
        Journal other;
        other.open({path("a/res.txt"), path("b/res.txt")});
        rows = summarisePupils(other.store());
        QCOMPARE(rows[1].lastMarkMilli, 750);
        QCOMPARE(rows[1].name, QStringLiteral("ЕЛКИН"));
    }

    // Folding by hand for Russian and Latin names agrees with the general one.
    void foldBytes_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("russian") << QStringLiteral("  ЁЛКИН Пётр\t");
        QTest::newRow("old cyrillic") << QStringLiteral("ЀЃЅІЇЈЉЊЋЌЍЎЏ ѐѓ");
        QTest::newRow("latin") << QStringLiteral("Zoe O'Neil-SMITH 42");
        QTest::newRow("other letters") << QStringLiteral("\u00A0Zoë ÆSTRÖM ß\u00A0");
        QTest::newRow("greek") << QStringLiteral("ΣΊΣΥΦΟΣ");
        QTest::newRow("blank") << QStringLiteral(" \r ");
    }
    void foldBytes() {
        QFETCH(QString, name);
        const QByteArray utf8 = name.toUtf8();
        std::string folded;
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
        QCollator collator{QLocale().language() == QLocale::C ? QLocale(QLocale::Russian)
                                                              : QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        for (std::uint32_t a = 0; a < names.size(); ++a)
            for (std::uint32_t b = 0; b < names.size(); ++b) {
                const int c = collator.compare(list[int(a)].trimmed(), list[int(b)].trimmed());
                if (c != 0)
                    QVERIFY2((c < 0) == (ranks[a] < ranks[b]),
                             qPrintable(list[int(a)] + " / " + list[int(b)]));
            }
    }

    // The table of pupils, worked out only when asked for after the files
    // changed, holds what a summary made at once holds and what the records
    // say.
    void lazySummaryMatchesEager() {
        const QStringList pool{QStringLiteral("Аня"),       QStringLiteral(" аня "),
                               QStringLiteral("АНЯ"),       QStringLiteral("Ёлкин"),
                               QStringLiteral("елкин"),     QStringLiteral("Ученик 2"),
                               QStringLiteral("ученик 10"), QStringLiteral("Petrov"),
                               QStringLiteral("petrov"),    QStringLiteral("Яна")};
        QRandomGenerator random(7);
        const auto lines = [&](int count) {
            QByteArray bytes;
            for (int i = 0; i < count; ++i) {
                std::array<int, 6> scores{};
                for (int& score : scores)
                    score = random.bounded(11);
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
        QCOMPARE(model.rowCount(), 0); // nothing worked out yet
        QVERIFY(!model.isCurrent());
        writeFile(path("a/res.txt"), lines(25), true);
        QVERIFY(journal.followStep());
        model.ensureCurrent();
        QVERIFY(model.isCurrent());

        RecordStore& store = journal.store();
        const auto eager = summarisePupils(store);
        struct Sum {
            std::int64_t runs = 0, best = -1, lastKey = -1, lastMark = 0;
            std::array<std::int64_t, 6> totals{};
        };
        std::map<QString, Sum> sums;
        for (std::size_t i = 0; i < store.size(); ++i) {
            Sum& sum = sums[NameTable::fold(store.names().text(store.nameOf(i)).trimmed())];
            ++sum.runs;
            sum.best = std::max<std::int64_t>(sum.best, store.markMilli(i));
            const std::int64_t key = store.sourceOf(i) * 1000000 + store.lineOf(i);
            if (key > sum.lastKey) {
                sum.lastKey = key;
                sum.lastMark = store.markMilli(i);
            }
            for (int k = 0; k < 6; ++k)
                sum.totals[std::size_t(k)] += store.score(i, k);
        }
        QCOMPARE(model.rowCount(), int(eager.size()));
        QCOMPARE(eager.size(), sums.size());
        for (int r = 0; r < model.rowCount(); ++r) {
            const PupilRow lazy = model.pupil(r);
            const PupilRow& now = eager[std::size_t(r)];
            QCOMPARE(lazy.name, now.name);
            QCOMPARE(lazy.runs, now.runs);
            QCOMPARE(lazy.lastMarkMilli, now.lastMarkMilli);
            QCOMPARE(lazy.lastSource, now.lastSource);
            QCOMPARE(lazy.lastLine, now.lastLine);
            QCOMPARE(lazy.bestMarkMilli, now.bestMarkMilli);
            QCOMPARE(lazy.average, now.average);
            const Sum& sum = sums.at(NameTable::fold(lazy.name));
            QCOMPARE(lazy.runs, sum.runs);
            QCOMPARE(lazy.bestMarkMilli, sum.best);
            QCOMPARE(lazy.lastMarkMilli, sum.lastMark);
            for (int k = 0; k < 6; ++k)
                QCOMPARE(lazy.average[std::size_t(k)],
                         double(sum.totals[std::size_t(k)]) / double(sum.runs));
        }

        // Sorting orders the same pupils; ties keep name order.
        model.sort(PupilTableModel::PRuns, Qt::DescendingOrder);
        QCOMPARE(model.rowCount(), int(eager.size()));
        for (int r = 1; r < model.rowCount(); ++r)
            QVERIFY(model.pupil(r - 1).runs >= model.pupil(r).runs);
    }

    void followAppendAndPartialLine() {
        writeFile(path("res.txt"), line("Аня", {}, "1"));
        Journal journal;
        journal.open({path("res.txt")});
        QSignalSpy changed(&journal, &Journal::changed);
        QVERIFY(!journal.followStep());

        const QByteArray next = line("Петя", {1, 2, 3, 4, 5, 6}, "1.25");
        writeFile(path("res.txt"), next.left(7), true);
        journal.followStep();
        QCOMPARE(journal.store().size(), std::size_t{1});
        QCOMPARE(journal.store().badLineCount(), 0);

        writeFile(path("res.txt"), next.mid(7), true);
        QVERIFY(journal.followStep());
        QCOMPARE(allNames(journal.store()), (QStringList{"Аня", "Петя"}));
        QCOMPARE(journal.store().lineOf(1), 2);
        QCOMPARE(journal.store().badLineCount(), 0);
        QVERIFY(changed.count() >= 1);
    }

    void followShrinkReplaceVanish() {
        writeFile(path("res.txt"), line("Аня", {}, "1") + line("Петя", {}, "2"));
        Journal journal;
        journal.open({path("res.txt")});

        writeFile(path("res.txt"), line("Оля", {}, "3"));
        QVERIFY(journal.followStep());
        QCOMPARE(allNames(journal.store()), QStringList{"Оля"});

        // Replaced by another file with more bytes than were read.
        writeFile(path("new.txt"), line("Ваня", {}, "1") + line("Гриша", {}, "1"));
        QVERIFY(::rename(QFile::encodeName(path("new.txt")), QFile::encodeName(path("res.txt"))) ==
                0);
        QVERIFY(journal.followStep());
        QCOMPARE(allNames(journal.store()), (QStringList{"Ваня", "Гриша"}));

        QVERIFY(QFile::remove(path("res.txt")));
        QVERIFY(journal.followStep());
        QVERIFY(journal.store().source(0).missing);
        QCOMPARE(journal.store().size(), std::size_t{2});
        QVERIFY(!journal.followStep());

        writeFile(path("res.txt"), line("Дима", {}, "4"));
        QVERIFY(journal.followStep());
        QVERIFY(!journal.store().source(0).missing);
        QCOMPARE(allNames(journal.store()), QStringList{"Дима"});
    }

    void csvBytes() {
        const QString file = path("Класс \"А\"/res.txt");
        writeFile(file, line("Аня", {10, 9, 8, 7, 6, 5}, "4.375") +
                            line("=1+2", {0, 0, 0, 0, 0, 0}, "-0.5") +
                            line("-", {1, 1, 1, 1, 1, 1}, "5"));
        Journal journal;
        journal.open({file});
        RecordView view;
        view.update(journal.store());
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY(writeCsv(buffer, journal.store(), view.rows(),
                         {ColName, ColMark, ColSource, ColLeft}, &error));
        const QByteArray expected = QByteArray("\xEF\xBB\xBF") +
                                    QStringLiteral("\"Имя\";\"Итог\";\"Источник\";\"Левая\"\r\n"
                                                   "\"Аня\";4,375;\"Класс \"\"А\"\"\";10\r\n"
                                                   "\"'=1+2\";-0,5;\"Класс \"\"А\"\"\";0\r\n"
                                                   "\"'-\";5;\"Класс \"\"А\"\"\";1\r\n")
                                        .toUtf8();
        QCOMPARE(buffer.data(), expected);
    }

    void csvFailureLeavesNoFile() {
        Journal journal;
        QString error;
        const QString target = path("no/such/folder/out.csv");
        QVERIFY(!writeCsvFile(target, journal.store(), {}, {ColName}, &error));
        QVERIFY(error.contains(QStringLiteral("папки")));
        QVERIFY(!QFileInfo::exists(target));
    }

    void markText_data() {
        QTest::addColumn<qint64>("milli");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction") << qint64(4375) << "4,375";
        QTest::newRow("whole") << qint64(5000) << "5";
        QTest::newRow("trailing zeros") << qint64(4500) << "4,5";
        QTest::newRow("small") << qint64(5) << "0,005";
        QTest::newRow("negative") << qint64(-500) << "-0,5";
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
