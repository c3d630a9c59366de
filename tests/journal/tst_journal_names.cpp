// Which names are one pupil: the key (case, blanks, ё, word order), the
// class list, the spelling a pupil is shown by, the teacher's merges and the
// class folder's name files (names.txt, class.txt, a list imported from CSV).

#include "ClassList.h"
#include "Journal.h"
#include "JournalTestFiles.h"
#include "NameMerges.h"
#include "NameTable.h"
#include "PupilNames.h"
#include "PupilTableModel.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

using namespace journal;

namespace {

std::uint32_t add(NameTable& names, const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    return names.intern(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// The pupil of `name`, added when new.
std::uint32_t pupilOf(NameTable& names, const QString& name) {
    const std::uint32_t id = add(names, name);
    names.updatePupils();
    return names.pupilOf(id);
}

// Records with these names, one each, counted as the per-pupil summary does.
void countRecords(NameTable& names, const QStringList& records) {
    std::vector<std::uint32_t> ids;
    for (const QString& name : records)
        ids.push_back(add(names, name));
    names.updatePupils();
    names.clearCounts();
    for (const std::uint32_t id : ids)
        names.countName(id);
}

QStringList namesOf(const NameTable& names, const std::vector<std::uint32_t>& pupils) {
    QStringList list;
    for (const std::uint32_t p : pupils)
        list << names.pupilName(p);
    return list;
}

} // namespace

class TestJournalNames : public FolderTest {
    Q_OBJECT

private slots:
    void init() { emptyFolder(); }

    void sameKeySamePupil_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("case") << u"Иванов Петя"_s << u"иВАНОВ пЕТЯ"_s << true;
        QTest::newRow("blanks around") << u"  Аня\t"_s << u"Аня"_s << true;
        QTest::newRow("blanks inside") << u"Иванов   \t Петя"_s << u"Иванов Петя"_s << true;
        QTest::newRow("no-break space") << u"Иванов\u00A0Петя"_s << u"Иванов Петя"_s << true;
        QTest::newRow("ё as е") << u"Ёлкин Пётр"_s << u"елкин петр"_s << true;
        QTest::newRow("word order") << u"Петя Иванов"_s << u"Иванов Петя"_s << true;
        QTest::newRow("three words, any order")
            << u"Петров Сергей Иванович"_s << u"иванович  ПЕТРОВ сергей"_s << true;
        QTest::newRow("latin") << u"Zoe  O'Neil"_s << u"o'neil ZOE"_s << true;
        QTest::newRow("other letters") << u"Zoë Åström"_s << u"åström ZOË"_s << true;
        QTest::newRow("pet names apart") << u"Пётр Иванов"_s << u"Петя Иванов"_s << false;
        QTest::newRow("one word more") << u"Иванов Петя"_s << u"Иванов Петя 2"_s << false;
        QTest::newRow("words joined") << u"Иванов Петя"_s << u"ИвановПетя"_s << false;
        QTest::newRow("one word twice") << u"Аня Аня"_s << u"Аня"_s << false;
        QTest::newRow("hyphen") << u"Анна-Мария"_s << u"Мария Анна"_s << false;
    }
    void sameKeySamePupil() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        NameTable names;
        const std::uint32_t pa = pupilOf(names, a);
        const std::uint32_t pb = pupilOf(names, b);
        QCOMPARE(pa == pb, same);
        QCOMPARE(NameTable::key(a) == NameTable::key(b), same);
        QCOMPARE(names.pupilKey(pa), NameTable::key(a).toUtf8().toStdString());
        QCOMPARE(names.findPupil(b), pb);
    }

    // Names added after the pupils were worked out join the pupils there are;
    // a pupil keeps its id.
    void pupilsGrowWithNames() {
        NameTable names;
        const std::uint32_t anya = pupilOf(names, u"Аня Петрова"_s);
        const std::uint32_t vasya = pupilOf(names, u"Вася"_s);
        QVERIFY(anya != vasya);
        const std::uint32_t late = add(names, u"петрова аня"_s);
        const std::uint32_t other = add(names, u"Коля"_s);
        names.updatePupils();
        QCOMPARE(names.pupilOf(late), anya);
        QCOMPARE(names.pupilOf(0), anya);
        QCOMPARE(names.pupilOf(1), vasya);
        QVERIFY(names.pupilOf(other) != anya && names.pupilOf(other) != vasya);
        QCOMPARE(names.findPupil(u"Никто"), NameTable::kNoPupil);
    }

    // Each listed name is a pupil, records or not, shown as listed; a record's
    // name of the same key is that pupil; another name is its own, not listed.
    void classListDefinesPupils() {
        NameTable names;
        const std::uint32_t early = add(names, u"петя иванов"_s);
        names.updatePupils();
        names.setClassList(
            {u"Иванов Петя"_s, u"Ёлкин Пётр"_s, u"  Сидорова Аня "_s, u"иванов  ПЕТЯ"_s, u""_s});
        QVERIFY(names.hasClassList());
        const std::vector<std::uint32_t> listed = names.listedPupils();
        // The list's order; a second spelling of a listed name is no second pupil.
        QCOMPARE(namesOf(names, listed),
                 (QStringList{u"Иванов Петя"_s, u"Ёлкин Пётр"_s, u"Сидорова Аня"_s}));
        for (const std::uint32_t p : listed)
            QVERIFY(names.isListed(p));
        QCOMPARE(names.pupilOf(early), listed[0]);
        QCOMPARE(pupilOf(names, u"Иванов Петя "_s), listed[0]);
        QCOMPARE(pupilOf(names, u"елкин петр"_s), listed[1]);
        const std::uint32_t vasya = pupilOf(names, u"Вася"_s);
        QVERIFY(!names.isListed(vasya));
        QVERIFY(std::find(listed.begin(), listed.end(), vasya) == listed.end());
        // Records in any spelling: the listed pupil still shows the list's.
        countRecords(names, {u"петя иванов"_s, u"петя иванов"_s, u"Вася"_s});
        QCOMPARE(names.pupilName(listed[0]), u"Иванов Петя"_s);
        QCOMPARE(names.spellings(listed[0]), QStringList{u"петя иванов"_s});
        QVERIFY(names.spellings(listed[2]).isEmpty()); // no records
        QCOMPARE(pupilNameText(names, vasya), u"Вася (Нет в списке класса)"_s);
        QCOMPARE(pupilNameText(names, listed[0]), u"Иванов Петя"_s);

        // Without the list again, each pupil is its names alone.
        names.setClassList({});
        QVERIFY(!names.hasClassList());
        QVERIFY(names.listedPupils().empty());
        QVERIFY(!names.isListed(names.pupilOf(early)));
        QCOMPARE(names.pupilName(names.pupilOf(early)), u"петя иванов"_s);
        QCOMPARE(pupilNameText(names, vasya), u"Вася"_s);
    }

    void mostWrittenSpelling_data() {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("spellings");
        QTest::newRow("one") << QStringList{u"Аня"_s} << u"Аня"_s << QStringList{u"Аня"_s};
        QTest::newRow("most") << QStringList{u"аня"_s, u"Аня"_s, u"АНЯ"_s, u"Аня"_s} << u"Аня"_s
                              << QStringList{u"аня"_s, u"Аня"_s, u"АНЯ"_s};
        QTest::newRow("tie: first seen")
            << QStringList{u"петрова аня"_s, u"Аня Петрова"_s, u"Аня Петрова"_s, u"петрова аня"_s}
            << u"петрова аня"_s << QStringList{u"петрова аня"_s, u"Аня Петрова"_s};
        // Blanks around make another name of the same spelling.
        QTest::newRow("blanks around")
            << QStringList{u" Ёлкин"_s, u"Ёлкин "_s, u"елкин"_s, u"елкин"_s, u"Ёлкин "_s}
            << u"Ёлкин"_s << QStringList{u"Ёлкин"_s, u"елкин"_s};
    }
    void mostWrittenSpelling() {
        QFETCH(QStringList, records);
        QFETCH(QString, shown);
        QFETCH(QStringList, spellings);
        NameTable names;
        countRecords(names, records);
        const std::uint32_t pupil = names.pupilOf(0);
        QCOMPARE(names.pupilName(pupil), shown);
        QCOMPARE(names.spellings(pupil), spellings);
        QCOMPARE(names.text(names.pupilNameId(pupil)).trimmed(), shown);
    }

    // Counted again, the records that are gone count no more.
    void spellingFollowsRecount() {
        NameTable names;
        countRecords(names, {u"Аня"_s, u"аня"_s, u"аня"_s});
        const std::uint32_t pupil = names.pupilOf(0);
        QCOMPARE(names.pupilName(pupil), u"аня"_s);
        countRecords(names, {u"Аня"_s, u"Аня"_s, u"аня"_s});
        QCOMPARE(names.pupilName(pupil), u"Аня"_s);
        countRecords(names, {u"Аня"_s});
        QCOMPARE(names.spellings(pupil), QStringList{u"Аня"_s});
    }

    // A merge puts a name's pupil under a listed one and is undone by leaving
    // it out; one into a name not listed, or of a listed name, counts for nothing.
    void mergesApplied() {
        NameTable names;
        countRecords(names, {u"Петя"_s, u"Ivanov Petya"_s, u"Вася"_s, u"Сидорова Аня"_s});
        names.setClassList({u"Иванов Петя"_s, u"Сидорова Аня"_s});
        const std::uint32_t petya = names.listedPupils()[0];
        const std::uint32_t anya = names.listedPupils()[1];
        const std::uint32_t vasya = names.pupilOf(2);
        names.setMerges({{u"петя"_s, u"иванов петя"_s},
                         {u"Petya Ivanov"_s, u"Иванов Петя"_s},
                         {u"Вася"_s, u"Нет Такого"_s},
                         {u"Сидорова Аня"_s, u"Иванов Петя"_s}});
        QCOMPARE(names.pupilOf(0), petya);
        QCOMPARE(names.pupilOf(1), petya);
        QCOMPARE(names.pupilOf(2), vasya);
        QCOMPARE(names.pupilOf(3), anya);
        QCOMPARE(names.mergedNames(petya), (QStringList{u"петя"_s, u"Petya Ivanov"_s}));
        // The merged pupil has no name of its own left.
        QCOMPARE(names.pupilName(names.findPupil(u"Petya Ivanov")), QString());
        QVERIFY(names.mergedNames(anya).isEmpty());
        // A name read after the merge lands there too.
        QCOMPARE(pupilOf(names, u"ПЕТЯ"_s), petya);
        names.clearCounts();
        for (std::uint32_t id = 0; id < names.size(); ++id)
            names.countName(id);
        QCOMPARE(names.pupilName(petya), u"Иванов Петя"_s);
        QVERIFY(names.spellings(petya).contains(u"Ivanov Petya"_s));
        QVERIFY(names.spellings(petya).contains(u"ПЕТЯ"_s));

        names.setMerges({{u"Petya Ivanov"_s, u"Иванов Петя"_s}});
        QVERIFY(names.pupilOf(0) != petya);
        QVERIFY(!names.isListed(names.pupilOf(0)));
        QCOMPARE(names.pupilOf(1), petya);
        QVERIFY(names.findPupil(u"Petya Ivanov") != petya);
        QCOMPARE(names.pupilName(names.pupilOf(0)), u"Петя"_s);

        // The listed name gone from the list, its merges count for nothing.
        names.setClassList({u"Сидорова Аня"_s});
        QCOMPARE(names.pupilOf(1), names.findPupil(u"Petya Ivanov"));
        QVERIFY(!names.isListed(names.pupilOf(1)));
        QCOMPARE(names.merges().size(), std::size_t{1}); // kept, for the list may come back
    }

    // Written and read back, through names.txt in the class folder, and
    // applied with the class list by loadClassNames.
    void mergesPersisted() {
        const std::vector<NameMerge> merges{{u"Петя"_s, u"Иванов Петя"_s},
                                            {u"Zoë  Åström"_s, u"Åström Zoë"_s}};
        QCOMPARE(writeMerges(dir_.path(), merges), QString());
        const QByteArray bytes = readAll(path(kNameMergesFileName));
        QVERIFY(bytes.contains("\r\nПетя\tИванов Петя\r\n"));
        QVERIFY(bytes.startsWith('#'));
        const ReadMerges read = readMerges(dir_.path());
        QCOMPARE(read.error, QString());
        QCOMPARE(read.skipped, 0);
        QCOMPARE(read.merges,
                 (std::vector<NameMerge>{merges[0], {u"Zoë Åström"_s, u"Åström Zoë"_s}}));

        QCOMPARE(writeClassList(dir_.path(), {u"Иванов Петя"_s, u"Åström Zoë"_s}), QString());
        NameTable names;
        countRecords(names, {u"петя"_s, u"zoe astrom"_s});
        QCOMPARE(loadClassNames(names, dir_.path()), QString());
        QCOMPARE(names.pupilName(names.pupilOf(0)), u"Иванов Петя"_s);
        QVERIFY(names.isListed(names.pupilOf(0)));
        QVERIFY(!names.isListed(names.pupilOf(1)));

        // Without names.txt there is no merge, and nothing to tell.
        QVERIFY(QFile::remove(path(kNameMergesFileName)));
        QCOMPARE(loadClassNames(names, dir_.path()), QString());
        QVERIFY(!names.isListed(names.pupilOf(0)));
        QVERIFY(readMerges(dir_.path()).merges.empty());
    }

    void badMergeLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("merged"); // written, listed, ...
        QTest::addColumn<int>("skipped");
        QTest::newRow("good, LF") << QByteArray("Петя\tИванов Петя\n")
                                  << QStringList{u"Петя"_s, u"Иванов Петя"_s} << 0;
        QTest::newRow("mark, CR LF, no end")
            << QByteArray("\xEF\xBB\xBFПетя \t Иванов  Петя\r\nВася\tВасильев Вася")
            << QStringList{u"Петя"_s, u"Иванов Петя"_s, u"Вася"_s, u"Васильев Вася"_s} << 0;
        QTest::newRow("comments and blank lines")
            << QByteArray("# a comment\n\n  # another\t one\n\t \nПетя\tИванов Петя\n")
            << QStringList{u"Петя"_s, u"Иванов Петя"_s} << 0;
        QTest::newRow("no tab") << QByteArray("Петя Иванов Петя\nВася\tВасильев Вася\n")
                                << QStringList{u"Вася"_s, u"Васильев Вася"_s} << 1;
        QTest::newRow("two tabs") << QByteArray("Петя\tИванов Петя\tлишнее\n") << QStringList{}
                                  << 1;
        QTest::newRow("a side empty")
            << QByteArray("\tИванов Петя\nПетя\t\n  \t Иванов\n") << QStringList{} << 3;
        QTest::newRow("not UTF-8")
            << QByteArray("\xcf\xe5\xf2\xff\tИванов Петя\n") << QStringList{} << 1;
    }
    void badMergeLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, merged);
        QFETCH(int, skipped);
        writeFile(path(kNameMergesFileName), bytes);
        const ReadMerges read = readMerges(dir_.path());
        QCOMPARE(read.error, QString());
        QStringList got;
        for (const NameMerge& merge : read.merges)
            got << merge.written << merge.listed;
        QCOMPARE(got, merged);
        QCOMPARE(read.skipped, skipped);
        // The teacher hears of the skipped lines when the class is read.
        NameTable names;
        const QString notes = loadClassNames(names, dir_.path());
        QCOMPARE(notes.contains(u"names.txt"_s), skipped > 0);
    }

    // A file that cannot be written is said so, in Russian; the old file stays.
    void writeFailureIsAMessage() {
        writeFile(path("class.txt"), "Старый Список\r\n");
        writeFile(path("file"), "not a folder");
        const QString notAFolder = path("file");
        const QString merges = writeMerges(notAFolder, {{u"а"_s, u"б"_s}});
        QVERIFY2(merges.startsWith(u"Не удалось"_s), qPrintable(merges));
        QVERIFY(merges.contains(u"names.txt"_s));
        const QString list = writeClassList(notAFolder, {u"Аня"_s});
        QVERIFY2(list.startsWith(u"Не удалось"_s), qPrintable(list));
        QVERIFY(!writeClassList(path("missing/folder"), {u"Аня"_s}).isEmpty());
        QCOMPARE(readAll(path("class.txt")), QByteArray("Старый Список\r\n"));
        // names.txt that is a folder is no merge, and the teacher is told.
        QDir().mkpath(path(kNameMergesFileName));
        const ReadMerges read = readMerges(dir_.path());
        QVERIFY(read.merges.empty());
        QVERIFY(!read.error.isEmpty());
    }

    // A disk that takes only part of the list: the teacher is told, and the
    // old list stays whole rather than cut.
    void partWrittenListKeepsTheOld() {
        const QByteArray old = "Старый Список\r\nВторой Ученик\r\n";
        writeFile(path("class.txt"), old);
        // Root passes every permission check; a file size limit stops it too.
        rlimit before{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 8;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString failed = writeClassList(dir_.path(), {u"Иванов Петя"_s, u"Смирнова Оля"_s});
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
        QVERIFY2(failed.startsWith(u"Не удалось"_s), qPrintable(failed));
        QCOMPARE(readAll(path("class.txt")), old);
    }

    // The list saved is the list the pupils' programs read.
    void classListSavedAndRead() {
        const QStringList names{u"Яковлев Илья"_s, u"  Ёлкин   Пётр "_s, u"Анна-Мария Ким"_s,
                                u"ёлкин пётр"_s, u""_s};
        QCOMPARE(writeClassList(dir_.path(), names), QString());
        const QByteArray bytes = readAll(path(classlist::kClassFileName));
        QVERIFY(bytes.endsWith("\r\n"));
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        const classlist::ReadNames read = classlist::readNames(path(classlist::kClassFileName));
        QVERIFY(read.ok);
        QCOMPARE(read.names,
                 (QStringList{u"Анна-Мария Ким"_s, u"Ёлкин Пётр"_s, u"Яковлев Илья"_s}));
    }

    void importedNames_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        const QByteArray bom("\xEF\xBB\xBF");
        QTest::newRow("CSV, mark, ;")
            << bom + "Фамилия Имя;Класс;Балл\r\nИванов Петя;5Б;4,5\r\nСидорова  Аня;5Б;5\r\n"
            << QStringList{u"Иванов Петя"_s, u"Сидорова Аня"_s, u"Фамилия Имя"_s};
        QTest::newRow("quoted first column")
            << bom + "\"Иванов, Петя\";5\n\"Ким \"\"Лиса\"\" Анна\";4\n"
            << QStringList{u"Иванов, Петя"_s, u"Ким \"Лиса\" Анна"_s};
        QTest::newRow("Windows-1251, commas")
            << QByteArray(QStringEncoder("windows-1251").encode(u"Ёлкин Пётр,5\r\nАня,4\r\n"_s))
            << QStringList{u"Аня"_s, u"Ёлкин Пётр"_s};
        QTest::newRow("tabs") << QByteArray("Петя\t5\nВася\t4")
                              << QStringList{u"Вася"_s, u"Петя"_s};
        QTest::newRow("plain list, repeats") << QByteArray("Петя\n\n  петя \n# заметка\nВася\n")
                                             << QStringList{u"Вася"_s, u"Петя"_s};
        QTest::newRow("nothing") << QByteArray(";;\n;\n") << QStringList{};
    }
    void importedNames() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QCOMPARE(importNames(bytes), names);
    }

    // The pupils' table through a journal: the listed spelling, the mark of
    // names not listed, the spellings in the tip.
    void tableShowsListedPupils() {
        writeFile(path("3А/pc-1/res.txt"), record(u"петя иванов"_s) + record(u"Иванов Петя"_s) +
                                               record(u"Петя Иванов"_s) + record(u"Вася"_s) +
                                               record(u"Вася"_s, "3"));
        writeFile(path("3А/class.txt"), "Иванов Петя\r\nСидорова Аня\r\n");
        Journal journal;
        PupilTableModel model(journal);
        journal.open({path("3А/pc-1/res.txt")});
        QCOMPARE(loadClassNames(journal.store().names(), path("3А")), QString());
        model.refresh();
        // Аня has no record, but the class list makes her one of the pupils.
        QCOMPARE(model.rowCount(), 3);
        const auto cell = [&](int row, int role = Qt::DisplayRole) {
            return model.data(model.index(row, PupilTableModel::PName), role).toString();
        };
        QCOMPARE(cell(2), u"Сидорова Аня"_s);
        QCOMPARE(model.pupil(2).runs, 0);
        QCOMPARE(cell(0), u"Вася (Нет в списке класса)"_s);
        QCOMPARE(cell(1), u"Иванов Петя"_s);
        QCOMPARE(model.pupil(1).name, u"Иванов Петя"_s);
        QCOMPARE(model.pupil(1).runs, 3);
        QCOMPARE(cell(1, Qt::ToolTipRole), u"Написания: петя иванов, Иванов Петя, Петя Иванов"_s);
        QVERIFY(cell(0, Qt::ToolTipRole).contains(kNotListedLabel));
        const NameTable& names = journal.store().names();
        QCOMPARE(model.pupilId(1), names.listedPupils()[0]);
        QCOMPARE(names.pupilName(names.listedPupils()[1]), u"Сидорова Аня"_s);
    }
};

QTEST_GUILESS_MAIN(TestJournalNames)
#include "tst_journal_names.moc"
