// Class lists: how class.txt is read (encodings, comments, blanks, repeats,
// the limit, files that are not plain files) and where classes are found.

#include "ClassList.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>

using namespace Qt::StringLiterals;

namespace {

// Gives the bytes of a list saved in the single-byte Windows-1251 encoding, so a row can check
// that the reader decodes such a file to the same names it gets from UTF-8, without being told
// which encoding was used.
QByteArray cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// A failed check returns from this helper only; the calling test carries on but is already marked
// failed. The parent folders are made first, so a layout may write files several levels deep in
// one step.
void writeFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    // Comparing the count written with the size catches a short write, which would otherwise leave
    // a shorter list than the row expects.
    QCOMPARE(file.write(bytes), bytes.size());
}

// Lays out a tree below `root` from lines: "path=content" writes a file
// (UTF-8, "|" for a line break), "path->target" makes a link, "path/" a folder.
void layOut(const QString& root, const QStringList& entries) {
    // Links are recognised before files, so an entry holding both "->" and "=" becomes a link. An
    // entry with neither marker, such as "shared/пусто/", becomes an empty folder.
    for (const QString& entry : entries) {
        if (entry.contains(u"->"_s)) {
            // The path is the text before the first "->", and the target is everything after it.
            const QString path = root + u'/' + entry.section(u"->"_s, 0, 0);
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            // The target is stored as written, so a relative target such as "../outside/7в"
            // resolves from the link's own folder, here root/outside/7в.
            QVERIFY(QFile::link(entry.section(u"->"_s, 1), path));
        } else if (entry.contains(u'=')) {
            // Everything after the first '=' is content, so the content may itself contain '=';
            // the path is the text before that first '='.
            QString content = entry.section(u'=', 1);
            // "Боря|Аня" becomes two lines. "# later|" becomes a comment line followed by a line
            // break.
            content.replace(u'|', u'\n');
            writeFile(root + u'/' + entry.section(u'=', 0, 0), content.toUtf8());
        } else {
            QVERIFY(QDir().mkpath(root + u'/' + entry));
        }
    }
}

// The numbers are padded to two digits, so alphabetical order matches numeric order for up to 99
// names. For example, 7 gives "07", which sorts before "10".
QStringList numberedNames(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(u"Ученик %1"_s.arg(i, 2, 10, QChar(u'0')));
    return names;
}

} // namespace

class TestClassList : public QObject {
    Q_OBJECT
private slots:
    // Every way a teacher may have saved the list gives the same names, in
    // Russian alphabetical order.
    void readNames_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("note"); // a part of the note; empty: no note

        // The lines are deliberately out of order and mix Ё with Е, so each row checks both the
        // decoding and the sort.
        const QString list = u"Петров Пётр\nАнна\nЁлкин Ваня\nЕгорова Оля\nЖуков Саша\n"_s;
        // Ё sorts with Е, not before А as its code would put it.
        const QStringList sorted{u"Анна"_s, u"Егорова Оля"_s, u"Ёлкин Ваня"_s, u"Жуков Саша"_s,
                                 u"Петров Пётр"_s};
        QTest::newRow("UTF-8") << list.toUtf8() << sorted << QString();
        // The byte-order mark must be dropped and the CRs stripped; otherwise the first name or
        // every name would differ from the expected list.
        QTest::newRow("UTF-8 with a byte-order mark, CR LF")
            << QByteArray("\xEF\xBB\xBF") + QString(list).replace(u"\n"_s, u"\r\n"_s).toUtf8()
            << sorted << QString();
        QTest::newRow("Windows-1251, CR LF")
            << cp1251(QString(list).replace(u"\n"_s, u"\r\n"_s)) << sorted << QString();
        QTest::newRow("no final line break")
            << u"Борис\nАнна"_s.toUtf8() << QStringList{u"Анна"_s, u"Борис"_s} << QString();
        // A line whose first non-blank character is '#' is a comment. Empty lines, lines of only
        // spaces and a final "\r\n" line give no names.
        QTest::newRow("comments and blank lines")
            << u"# 2 «Б» класс\n\nАнна\n   \n  # Борис ушёл\nВера\n\r\n"_s.toUtf8()
            << QStringList{u"Анна"_s, u"Вера"_s} << QString();
        // Leading and trailing blanks are trimmed and inner runs collapse to one space. The
        // control character \x01 counts as a blank, so "Оля\x01Петрова" becomes two words.
        QTest::newRow("blanks around and inside")
            << u"  Иванова   Маша \t\r\n\tОля\x01Петрова\n"_s.toUtf8()
            << QStringList{u"Иванова Маша"_s, u"Оля Петрова"_s} << QString();
        // Repeats are matched ignoring case and surrounding blanks, and the first spelling in the
        // file is the one kept.
        QTest::newRow("repeats kept once, whatever their case")
            << u"Анна\nАННА\n анна \nВера\nвера\n"_s.toUtf8() << QStringList{u"Анна"_s, u"Вера"_s}
            << QString();
        // An empty file still reads as ok, with no names and no note.
        QTest::newRow("empty") << QByteArray() << QStringList() << QString();
        QTest::newRow("only comments") << "# nobody yet\r\n"_ba << QStringList() << QString();

        // The first 60 in the file are kept, the rest named in the note.
        QStringList many = numberedNames(65);
        // The file holds 65 down to 01, so its first 60 lines are 65…06. Sorted, those are 06…65,
        // and 01…05 are dropped. This proves the limit follows file order, not alphabetical order.
        std::reverse(many.begin(), many.end());
        QStringList kept = many.mid(0, 60);
        std::sort(kept.begin(), kept.end());
        // The note is expected to contain "(5)", the number of names left out.
        QTest::newRow("more than 60") << many.join(u'\n').toUtf8() << kept << u"(5)"_s;
        QStringList sixty = numberedNames(60);
        // A lower-case repeat of the first name after 60 distinct names is dropped as a repeat. It
        // causes neither a note nor a lost name.
        QTest::newRow("exactly 60, with a repeat")
            << (sixty.join(u'\n') + u"\nученик 01"_s).toUtf8() << sixty << QString();
    }
    void readNames() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QFETCH(QString, note);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"class.txt"_s);
        // Each row writes its bytes to class.txt in a fresh temporary folder, so rows cannot see
        // each other's files.
        writeFile(path, bytes);
        const classlist::ReadNames read = classlist::readNames(path);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.names, names);
        // An empty note column requires no note at all; otherwise the column only has to appear
        // somewhere in the note.
        if (note.isEmpty())
            QCOMPARE(read.note, QString());
        else
            QVERIFY2(read.note.contains(note), qPrintable(read.note));
    }

    // A class list that is not a plain file is not read: a link could show
    // any file's lines as names, and a pipe or device would hold the program.
    void notAPlainFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a good list") << u"link"_s;
        QTest::newRow("pipe") << u"fifo"_s;
        QTest::newRow("folder") << u"folder"_s;
        // For "missing" nothing is created, so class.txt does not exist.
        QTest::newRow("missing") << u"missing"_s;
        QTest::newRow("device") << u"device"_s;
    }
    // A valid list exists in every row. The link row therefore fails only because class.txt is a
    // link, not because of what it points to.
    void notAPlainFile() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString good = dir.filePath(u"list.txt"_s);
        writeFile(good, "Anna\n");
        // For "missing" none of the branches below apply, so path stays unchanged.
        QString path = dir.filePath(u"class.txt"_s);
        if (kind == u"link")
            QVERIFY(QFile::link(good, path));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == u"device")
            path = u"/dev/zero"_s;
        const classlist::ReadNames read = classlist::readNames(path);
        // Every kind must fail the same way: not ok, no names and an error to show.
        QVERIFY(!read.ok);
        QVERIFY(read.names.isEmpty());
        QVERIFY(!read.error.isEmpty());
    }

    // Only the first 64 KiB are read, up to the last whole line in them.
    void longFileReadInPart() {
        QTemporaryDir dir;
        // "Anna\n# " is 7 bytes, so the first kMaxFileBytes bytes end inside the run of x's. The
        // last whole line within them is "Anna"; the cut comment line and "Boris" beyond it are
        // never read.
        QByteArray bytes = "Anna\n# " + QByteArray(classlist::kMaxFileBytes, 'x') + "\nBoris\n";
        const QString path = dir.filePath(u"class.txt"_s);
        writeFile(path, bytes);
        const classlist::ReadNames read = classlist::readNames(path);
        QVERIFY(read.ok);
        QCOMPARE(read.names, QStringList{u"Anna"_s});
        // The note must mention the size limit, which the test detects by its "64".
        QVERIFY2(read.note.contains(u"64"_s), qPrintable(read.note));
    }

    // Where the classes are and where each class's results go.
    void findClasses_data() {
        QTest::addColumn<QString>("option");       // --folder, below the temporary root
        QTest::addColumn<QString>("setting");      // the school's shared folder
        QTest::addColumn<QString>("withoutClass"); // the results folder without a class
        QTest::addColumn<QStringList>("layout");   // see layOut
        QTest::addColumn<QStringList>("expected"); // name>results folder>names

        // The shared folder has its own class.txt, so it is the single class, named after the
        // folder, and its results go to its pc-7 subfolder. The class.txt in 5а is not read, and
        // pc-3 holds no class.txt.
        QTest::newRow("one class in the shared folder")
            << u"shared"_s << QString() << u"shared/pc-7"_s
            << QStringList{u"shared/class.txt=Боря|Аня"_s, u"shared/5а/class.txt=Вова"_s,
                           u"shared/pc-3/res.txt=x"_s}
            << QStringList{u"shared>shared/pc-7>Аня,Боря"_s};
        // Classes come back in numeric order, 5а, 5б, 10а, whereas plain string order would put
        // "10а" first. The empty folder and the hidden folder are skipped even though the hidden
        // one has a list.
        QTest::newRow("a class per subfolder, the school's setting")
            << QString() << u"shared"_s << u"shared/pc-7"_s
            << QStringList{u"shared/5б/class.txt=Вова"_s,
                           u"shared/10а/class.txt=Дима"_s,
                           u"shared/5а/class.txt=Галя|# c|Ева"_s,
                           u"shared/pc-3/res.txt=x"_s,
                           u"shared/пусто/"_s,
                           u"shared/.hidden/class.txt=Зоя"_s}
            << QStringList{u"5а>shared/5а/pc-7>Галя,Ева"_s, u"5б>shared/5б/pc-7>Вова"_s,
                           u"10а>shared/10а/pc-7>Дима"_s};
        // The --folder option wins over the setting, so the class.txt in the shared folder is
        // ignored.
        QTest::newRow("--folder before the setting")
            << u"mine"_s << u"shared"_s << u"mine/pc-7"_s
            << QStringList{u"shared/class.txt=Аня"_s, u"mine/2в/class.txt=Юра"_s}
            << QStringList{u"2в>mine/2в/pc-7>Юра"_s};
        // A file must be named class.txt to make a class, so list.txt gives none and the result is
        // empty.
        QTest::newRow("no class in the shared folder")
            << u"shared"_s << QString() << u"shared/pc-7"_s
            << QStringList{u"shared/pc-3/res.txt=x"_s, u"shared/5а/list.txt=Аня"_s}
            << QStringList();
        // A class.txt holding only a comment names nobody, so 5а is left out while 5б remains.
        QTest::newRow("a list naming nobody is no class")
            << u"shared"_s << QString() << u"shared/pc-7"_s
            << QStringList{u"shared/5а/class.txt=# later|"_s, u"shared/5б/class.txt=Оля"_s}
            << QStringList{u"5б>shared/5б/pc-7>Оля"_s};
        // With no shared folder, a class.txt beside res.txt makes the results folder itself the
        // one class. Its results stay in that folder with no pc-7 subfolder, and subfolders are
        // not searched.
        QTest::newRow("without a shared folder, beside res.txt")
            << QString() << QString() << u"results"_s
            << QStringList{u"results/class.txt=Ира|Гоша"_s, u"results/res.txt=x"_s,
                           u"results/5а/class.txt=Аня"_s}
            << QStringList{u"results>results>Гоша,Ира"_s};
        QTest::newRow("without a shared folder, no list")
            << QString() << QString() << u"results"_s
            << QStringList{u"results/res.txt=x"_s, u"results/5а/class.txt=Аня"_s} << QStringList();
        // The linked folder is skipped even though its target holds a valid class.txt.
        QTest::newRow("linked class folder ignored")
            << u"shared"_s << QString() << u"shared/pc-7"_s
            << QStringList{u"outside/7в/class.txt=Женя"_s, u"shared/7в->../outside/7в"_s,
                           u"shared/5а/class.txt=Галя"_s}
            << QStringList{u"5а>shared/5а/pc-7>Галя"_s};
        // The shared folder's own class.txt is a link, so it does not make that folder a class,
        // unlike the first row; the subfolders are searched instead. 5а's linked list is skipped
        // and only 6а counts.
        QTest::newRow("linked class.txt ignored")
            << u"shared"_s << QString() << u"shared/pc-7"_s
            << QStringList{u"outside/list.txt=Женя"_s, u"shared/class.txt->../outside/list.txt"_s,
                           u"shared/5а/class.txt->../../outside/list.txt"_s,
                           u"shared/6а/class.txt=Оля"_s}
            << QStringList{u"6а>shared/6а/pc-7>Оля"_s};
    }
    void findClasses() {
        QFETCH(QString, option);
        QFETCH(QString, setting);
        QFETCH(QString, withoutClass);
        QFETCH(QStringList, layout);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        // The canonical spelling resolves any link in the temporary path. The checks below need
        // the returned folders to begin with exactly this spelling.
        const QString root = QDir(dir.path()).canonicalPath();
        layOut(root, layout);
        // An empty column stays empty, so the option or setting counts as not given; anything else
        // is placed below root.
        auto full = [&root](const QString& relative) {
            return relative.isEmpty() ? QString() : root + u'/' + relative;
        };
        // The expected results folders end in "pc-7", so only that short part of this host name
        // names the computer's folder.
        const resultsfolder::Request request{false, full(option), full(setting), QString(),
                                             u"pc-7.school.lan"_s};
        const QList<classlist::ClassList> classes =
            classlist::findClasses(request, full(withoutClass));
        QStringList got;
        for (const classlist::ClassList& c : classes) {
            // Each class is named after the last part of its folder.
            QCOMPARE(QFileInfo(c.folder).fileName(), c.name);
            QVERIFY2(c.folder.startsWith(root), qPrintable(c.folder));
            // Dropping root and the slash after it gives the relative path the expected rows use.
            got.append(c.name + u'>' + c.resultsFolder.mid(root.size() + 1) + u'>' +
                       c.names.join(u','));
        }
        // QCOMPARE on the lists checks the order of the classes as well as their contents.
        QCOMPARE(got, expected);
    }
};

// No display is needed, because nothing here draws.
QTEST_GUILESS_MAIN(TestClassList)
#include "tst_classlist.moc"
