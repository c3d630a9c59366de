// A class folder as the journal reads and follows it: which files are found
// (one level down, no links, no special files), a folder of classes, a class
// opened in place of what was open, new computers picked up by one look,
// files kept out and brought back, and what is remembered between starts.

#include "ClassFolder.h"
#include "Identity.h"
#include "Journal.h"
#include "JournalPlaces.h"
#include "JournalTestFiles.h"
#include "RecordTableModel.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace journal;

namespace {

QByteArray record(const QString& name, int mark) {
    return QStringLiteral("\"%1\",1,2,3,4,5,6,%2\r\n").arg(name).arg(mark).toUtf8();
}

// Makes what `entries` says below `root`: "a/b.txt" a file of one record,
// "a/" a folder, "a -> b" a link, "fifo:a" a FIFO, "locked:a/" a folder
// nobody may read.
bool build(const QString& root, const QStringList& entries) {
    bool ok = true;
    for (const QString& entry : entries) {
        const QString link = u" -> "_s;
        if (entry.contains(link)) {
            const QString at = root + u'/' + entry.section(link, 0, 0);
            QDir().mkpath(QFileInfo(at).absolutePath());
            ok = ::symlink(QFile::encodeName(entry.section(link, 1)).constData(),
                           QFile::encodeName(at).constData()) == 0 &&
                 ok;
        } else if (entry.startsWith(u"fifo:")) {
            const QString at = root + u'/' + entry.mid(5);
            QDir().mkpath(QFileInfo(at).absolutePath());
            ok = ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0 && ok;
        } else if (entry.startsWith(u"locked:")) {
            const QString at = root + u'/' + entry.mid(7);
            ok = QDir().mkpath(at) && fileWritten(at + u"/res.txt"_s, record(u"Заперт"_s, 5)) &&
                 ::chmod(QFile::encodeName(at).constData(), 0) == 0 && ok;
        } else if (entry.endsWith(u'/')) {
            ok = QDir().mkpath(root + u'/' + entry) && ok;
        } else {
            ok = fileWritten(root + u'/' + entry, record(u"Аня"_s, 5)) && ok;
        }
    }
    return ok;
}

// What a look at the folder found, as one text the child can hand back.
QByteArray describe(const QString& root) {
    const ClassFolderContents found = readClassFolder(root);
    QStringList files;
    for (const QString& path : found.files)
        files << QDir(root).relativeFilePath(path);
    QStringList classes;
    for (const QString& path : found.classes)
        classes << QDir(root).relativeFilePath(path);
    return QStringLiteral("files=%1\nclassList=%2\nclasses=%3\nshared=%4\nerror=%5")
        .arg(files.join(u','))
        .arg(found.hasClassList)
        .arg(classes.join(u','))
        .arg(found.isShared())
        .arg(found.error)
        .toUtf8();
}

QSettings journalSettings() {
    return QSettings(QString::fromLatin1(identity::kOrganisation),
                     QString::fromLatin1(identity::kJournalId));
}

// The school's system-wide file, naming `folder` (none when empty).
void setSharedFolder(const QString& etc, const QString& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, etc);
    QDir().mkpath(etc + u"/MouseSkills"_s);
    QFile conf(etc + u"/MouseSkills/mouseskills.conf"_s);
    QVERIFY(conf.open(QIODevice::WriteOnly));
    if (!folder.isEmpty())
        conf.write("[results]\nfolder=" + QFile::encodeName(folder) + "\n");
}

// The store's files, below `root`.
QStringList opened(const RecordStore& store, const QString& root) {
    QStringList list;
    for (int s = 0; s < store.sourceCount(); ++s)
        list << QDir(root).relativeFilePath(store.source(s).path);
    return list;
}

} // namespace

class TestClassFolder : public FolderTest {
    Q_OBJECT

private slots:
    void initTestCase() { startInFolder(); }

    void init() {
        journalSettings().clear();
        setSharedFolder(path(u"etc"_s), {});
    }

    // Files at the top and one level down are found, never deeper, never
    // through a link, never anything but a regular file; class.txt makes
    // the folder a class, class.txt in subfolders a folder of classes.
    void discovery_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("files");
        QTest::addColumn<bool>("classList");
        QTest::addColumn<QString>("classes");
        QTest::addColumn<bool>("shared");
        QTest::newRow("top and one level down")
            << QStringList{u"class.txt"_s,       u"res.txt"_s,         u"results.csv"_s,
                           u"pc1/res.txt"_s,     u"pc1/results.csv"_s, u"pc2/res.txt"_s,
                           u"pc2/old/res.txt"_s, u"pc3/notes.txt"_s,   u"pc3/RES.TXT"_s,
                           u"empty/"_s,          u"notes.txt"_s}
            << "pc1/res.txt,pc1/results.csv,pc2/res.txt,res.txt,results.csv" << true << "" << false;
        QTest::newRow("a class without a list")
            << QStringList{u"pc1/res.txt"_s, u"pc2/results.csv"_s} << "pc1/res.txt,pc2/results.csv"
            << false << "" << false;
        QTest::newRow("a folder of classes")
            << QStringList{u"5Б/class.txt"_s, u"10А/class.txt"_s, u"5А/class.txt"_s,
                           u"5А/pc1/res.txt"_s, u"пустая/"_s}
            << "" << false << "5А,5Б,10А" << true;
        QTest::newRow("a class list beside classes")
            << QStringList{u"class.txt"_s, u"5А/class.txt"_s, u"pc1/res.txt"_s} << "pc1/res.txt"
            << true << "5А" << false;
        QTest::newRow("folders by the files' names")
            << QStringList{u"results.csv/"_s, u"res.txt/"_s, u"pc1/res.txt/"_s, u"class.txt/"_s,
                           u"pc2/class.txt/"_s}
            << "" << false << "" << false;
        QTest::newRow("links") << QStringList{u"pc1 -> ../outside"_s,
                                              u"pc2/res.txt -> ../../outside/res.txt"_s,
                                              u"res.txt -> ../outside/res.txt"_s,
                                              u"class.txt -> ../outside/res.txt"_s,
                                              u"5А -> ../outside"_s,
                                              u"pc3 -> pc3"_s,
                                              u"pc4/res.txt"_s}
                               << "pc4/res.txt" << false << "" << false;
        QTest::newRow("special and hidden")
            << QStringList{u"fifo:pc1/res.txt"_s, u"fifo:results.csv"_s, u".snapshot/res.txt"_s,
                           u".hidden.txt"_s,      u"pc2/.res.txt"_s,     u"pc2/res.txt"_s}
            << "pc2/res.txt" << false << "" << false;
        QTest::newRow("an unreadable computer") << QStringList{u"locked:pc1/"_s, u"pc2/res.txt"_s}
                                                << "pc2/res.txt" << false << "" << false;
    }
    void discovery() {
        QFETCH(QStringList, entries);
        QFETCH(QString, files);
        QFETCH(bool, classList);
        QFETCH(QString, classes);
        QFETCH(bool, shared);
        QTemporaryDir where;
        QVERIFY(where.isValid());
        const QString root = where.filePath(u"class"_s);
        QVERIFY(QDir().mkpath(root));
        QVERIFY(fileWritten(where.filePath(u"outside/res.txt"_s), record(u"Чужой"_s, 1)));
        QVERIFY(build(root, entries));
        const QByteArray expected = QStringLiteral("files=%1\nclassList=%2\nclasses=%3\nshared=%4\n"
                                                   "error=")
                                        .arg(files)
                                        .arg(classList)
                                        .arg(classes)
                                        .arg(shared)
                                        .toUtf8();
        // Root reads any folder: the look is made as nobody then.
        if (unprivileged::needed()) {
            QVERIFY(unprivileged::giveAway(where.path()));
            const auto seen = unprivileged::run([&] { return describe(root); });
            QVERIFY(seen.has_value());
            QCOMPARE(*seen, expected);
        } else {
            QCOMPARE(describe(root), expected);
        }
        for (const QString& entry : entries)
            if (entry.startsWith(u"locked:"))
                ::chmod(QFile::encodeName(root + u'/' + entry.mid(7)).constData(), 0700);
    }

    // Names that are no UTF-8 cannot be opened by a path made of them: they
    // are passed over, and the rest of the folder is read.
    void oddNames() {
        QTemporaryDir where;
        const QByteArray root = QFile::encodeName(where.path());
        QVERIFY(::mkdir(root + "/pc\xff", 0700) == 0);
        QVERIFY(fileWritten(QFile::decodeName(root) + u"/ok/res.txt"_s, record(u"Аня"_s, 5)));
        // Made through the bytes, not through a QString.
        const int fd = ::open(root + "/pc\xff/res.txt", O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
        const ClassFolderContents found = readClassFolder(where.path());
        QCOMPARE(found.files, QStringList{where.filePath(u"ok/res.txt"_s)});
        QCOMPARE(found.subfolders, 1);
        ::unlink(root + "/pc\xff/res.txt");
        ::rmdir(root + "/pc\xff");
    }

    // A class of a thousand computers: all found; a look that finds nothing
    // new says so; a new computer is the one file the next look tells of.
    void thousandComputers() {
        QTemporaryDir where;
        for (int i = 0; i < 1000; ++i)
            QVERIFY(fileWritten(where.filePath(u"pc%1/res.txt"_s.arg(i, 4, 10, QLatin1Char('0'))),
                                record(u"Аня"_s, 5)));
        ClassFolderListing listing(where.path());
        QCOMPARE(listing.rescan().size(), 1000);
        QVERIFY(listing.subfoldersAdded());
        QCOMPARE(listing.subfolders().size(), 1000);
        QCOMPARE(listing.rescan(), QStringList());
        QVERIFY(!listing.subfoldersAdded());
        QVERIFY(fileWritten(where.filePath(u"new/res.txt"_s), record(u"Новый"_s, 5)));
        QVERIFY(fileWritten(where.filePath(u"pc0500/results.csv"_s), QByteArray()));
        QCOMPARE(listing.rescan(), (QStringList{where.filePath(u"new/res.txt"_s),
                                                where.filePath(u"pc0500/results.csv"_s)}));
        QVERIFY(listing.subfoldersAdded());
        QCOMPARE(listing.files().size(), 1002);
        // A folder that went away for a moment (a share) loses no file.
        const QString moved = where.path() + u"-away"_s;
        QVERIFY(QDir().rename(where.path(), moved));
        QCOMPARE(listing.rescan(), QStringList());
        QVERIFY(!listing.error().isEmpty());
        QCOMPARE(listing.files().size(), 1002);
        QVERIFY(QDir().rename(moved, where.path()));
        QCOMPARE(listing.rescan(), QStringList());
        QVERIFY(listing.error().isEmpty());
    }

    // A class opened in place of another: the store holds only the new
    // class's files and records, the table shows them, and the epoch grew.
    void switchingClassesEmptiesTheStore() {
        QTemporaryDir where;
        QVERIFY(fileWritten(where.filePath(u"5А/pc1/res.txt"_s),
                            record(u"Аня"_s, 5) + record(u"Боря"_s, 4)));
        QVERIFY(fileWritten(where.filePath(u"5А/pc2/res.txt"_s), "мусор\r\n"));
        QVERIFY(fileWritten(where.filePath(u"5Б/pc7/res.txt"_s), record(u"Вера"_s, 3)));
        Journal journal;
        RecordTableModel model(journal);
        QVERIFY(journal.openClass(where.filePath(u"5А"_s)).isEmpty());
        QCOMPARE(journal.classFolder(), where.filePath(u"5А"_s));
        QCOMPARE(journal.className(), u"5А"_s);
        QCOMPARE(journal.store().size(), std::size_t{2});
        QCOMPARE(journal.store().badLineCount(), 1);
        QCOMPARE(model.rowCount(), 2);
        const auto epoch = journal.store().epoch();

        QSignalSpy changed(&journal, &Journal::changed);
        QVERIFY(journal.openClass(where.filePath(u"5Б"_s), u"Вечерний"_s).isEmpty());
        QVERIFY(changed.count() >= 1);
        QCOMPARE(journal.className(), u"Вечерний"_s);
        QCOMPARE(opened(journal.store(), where.path()), QStringList{u"5Б/pc7/res.txt"_s});
        QCOMPARE(journal.store().size(), std::size_t{1});
        QCOMPARE(journal.store().badLineCount(), 0);
        QVERIFY(journal.store().epoch() > epoch);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0, ColName), Qt::DisplayRole).toString(), u"Вера"_s);

        // An empty class still empties what was shown.
        QVERIFY(QDir().mkpath(where.filePath(u"5В"_s)));
        QVERIFY(journal.openClass(where.filePath(u"5В"_s)).isEmpty());
        QCOMPARE(journal.store().sourceCount(), 0);
        QCOMPARE(model.rowCount(), 0);

        // No folder: nothing changes.
        QVERIFY(journal.openClass(where.filePath(u"5А/pc1/res.txt"_s)).size() == 1);
        QVERIFY(journal.openClass(where.filePath(u"nowhere"_s)).size() == 1);
        QCOMPARE(journal.classFolder(), where.filePath(u"5В"_s));

        journal.clear();
        QCOMPARE(journal.classFolder(), QString());
        QCOMPARE(journal.className(), QString());
    }

    // One look, as the one-second tick makes it, opens a new computer's
    // file, a file come to a known computer and one at the top; a file that
    // vanished keeps its records, marked.
    void followStepFindsNewComputers() {
        QTemporaryDir where;
        QVERIFY(fileWritten(where.filePath(u"pc1/res.txt"_s), record(u"Аня"_s, 5)));
        QVERIFY(QDir().mkpath(where.filePath(u"pc2"_s)));
        Journal journal;
        RecordTableModel model(journal);
        QVERIFY(journal.openClass(where.path()).isEmpty());
        journal.startFollowing();
        QVERIFY(!journal.followStep());

        QVERIFY(fileWritten(where.filePath(u"pc3/res.txt"_s), record(u"Боря"_s, 4)));
        QVERIFY(fileWritten(where.filePath(u"pc2/res.txt"_s), record(u"Вера"_s, 3)));
        QVERIFY(fileWritten(where.filePath(u"res.txt"_s), record(u"Гена"_s, 2)));
        QVERIFY(journal.followStep());
        QCOMPARE(opened(journal.store(), where.path()),
                 (QStringList{u"pc1/res.txt"_s, u"pc2/res.txt"_s, u"pc3/res.txt"_s, u"res.txt"_s}));
        QCOMPARE(journal.store().size(), std::size_t{4});
        QCOMPARE(model.rowCount(), 4);
        QVERIFY(!journal.followStep());

        QVERIFY(QFile::remove(where.filePath(u"pc3/res.txt"_s)));
        QVERIFY(journal.followStep());
        QCOMPARE(journal.store().size(), std::size_t{4});
        QVERIFY(journal.store()
                    .source(journal.store().findSource(where.filePath(u"pc3/res.txt"_s)))
                    .missing);
    }

    // A new file that cannot be read yet is not opened, and not tried at
    // every look; once it can be read, the next look opens it.
    void unreadableFileIsTriedWhenReadable() {
        QTemporaryDir where;
        QVERIFY(fileWritten(where.filePath(u"pc1/res.txt"_s), record(u"Аня"_s, 5)));
        QVERIFY(QDir().mkpath(where.filePath(u"pc2"_s)));
        const QString late = where.filePath(u"pc2/res.txt"_s);
        // Each step: whether the look told of a change, and the files open.
        const auto steps = [&] {
            QStringList seen;
            Journal journal;
            journal.openClass(where.path());
            const auto look = [&] {
                const bool changed = journal.followStep();
                seen << QStringLiteral("%1:%2").arg(changed).arg(
                    opened(journal.store(), where.path()).join(u','));
            };
            const int fd = ::open(QFile::encodeName(late).constData(), O_WRONLY | O_CREAT, 0);
            if (fd >= 0) {
                const QByteArray bytes = record(u"Боря"_s, 4);
                if (::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) < 0)
                    seen << u"unwritten"_s;
                ::close(fd);
            }
            look();
            look();
            ::chmod(QFile::encodeName(late).constData(), 0644);
            look();
            look();
            return seen.join(u'\n').toUtf8();
        };
        const QByteArray expected = "0:pc1/res.txt\n0:pc1/res.txt\n1:pc1/res.txt,pc2/res.txt\n"
                                    "0:pc1/res.txt,pc2/res.txt";
        if (unprivileged::needed()) {
            QVERIFY(unprivileged::giveAway(where.path()));
            const auto seen = unprivileged::run(steps);
            QVERIFY(seen.has_value());
            QCOMPARE(*seen, expected);
        } else {
            QCOMPARE(steps(), expected);
        }
    }

    // A file kept out leaves the store, stays out through looks at the
    // folder and its own growth, and comes back when asked.
    void excludedFileStaysOut() {
        QTemporaryDir where;
        const QString one = where.filePath(u"pc1/res.txt"_s);
        const QString two = where.filePath(u"pc2/res.txt"_s);
        QVERIFY(fileWritten(one, record(u"Аня"_s, 5)));
        QVERIFY(fileWritten(two, record(u"Боря"_s, 4) + record(u"Вера"_s, 3)));
        Journal journal;
        RecordTableModel model(journal);
        journal.openClass(where.path());
        journal.startFollowing();
        QCOMPARE(model.rowCount(), 3);

        QVERIFY(journal.excludeFile(two));
        QVERIFY(!journal.excludeFile(two));
        QVERIFY(!journal.excludeFile(where.filePath(u"elsewhere/res.txt"_s)));
        QCOMPARE(journal.excludedFiles(), QStringList{two});
        QCOMPARE(opened(journal.store(), where.path()), QStringList{u"pc1/res.txt"_s});
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(journal.classFiles(), (QStringList{one, two}));

        QFile grow(two);
        QVERIFY(grow.open(QIODevice::Append));
        grow.write(record(u"Гена"_s, 2));
        grow.close();
        journal.followStep();
        QCOMPARE(opened(journal.store(), where.path()), QStringList{u"pc1/res.txt"_s});

        // Reopened with the class's kept-out files, as a start does.
        journal.openClass(where.path(), {}, journal.excludedFiles());
        QCOMPARE(opened(journal.store(), where.path()), QStringList{u"pc1/res.txt"_s});

        QVERIFY(journal.restoreExcluded().isEmpty());
        QCOMPARE(journal.excludedFiles(), QStringList());
        QCOMPARE(journal.store().size(), std::size_t{4});
        QCOMPARE(model.rowCount(), 4);
        QVERIFY(!journal.followStep());
        QCOMPARE(journal.store().sourceCount(), 2);
    }

    // The start date belongs to the open class and is told when it changes.
    void startDate() {
        QTemporaryDir where;
        Journal journal;
        QSignalSpy told(&journal, &Journal::startDateChanged);
        const QDateTime start(QDate(2026, 12, 13), QTime(0, 0));
        journal.openClass(where.path(), {}, {}, start);
        QCOMPARE(journal.startDate(), start);
        QCOMPARE(told.count(), 1);
        journal.setStartDate(start);
        QCOMPARE(told.count(), 1);
        journal.setStartDate({});
        QVERIFY(!journal.startDate().isValid());
        QCOMPARE(told.count(), 2);
        journal.setStartDate(start);
        journal.clear();
        QVERIFY(!journal.startDate().isValid());
    }

    // Classes are kept by folder with their name, kept-out files and start
    // date; names stay unlike; forgetting one drops it.
    void classesRemembered() {
        QTemporaryDir where;
        const QString a = where.filePath(u"школа1/5А"_s);
        const QString b = where.filePath(u"школа2/5А"_s);
        const QString c = where.filePath(u"школа1/10А"_s);
        const QDateTime start(QDate(2026, 12, 13), QTime(0, 0));
        QCOMPARE(rememberClass({{}, a, {a + u"/pc2/res.txt"_s}, start}).name, u"5А"_s);
        QCOMPARE(rememberClass({{}, b, {}, {}}).name, u"5А (2)"_s);
        QCOMPARE(rememberClass({u"10А"_s, c, {}, {}}).name, u"10А"_s);
        // Kept again under its own name: no number.
        QCOMPARE(rememberClass({u"5А"_s, a, {a + u"/pc2/res.txt"_s}, start}).name, u"5А"_s);

        QStringList names;
        for (const RememberedClass& kept : rememberedClasses())
            names << kept.name;
        QCOMPARE(names, (QStringList{u"5А"_s, u"5А (2)"_s, u"10А"_s}));
        const RememberedClass kept = rememberedClass(a);
        QCOMPARE(kept.excluded, QStringList{a + u"/pc2/res.txt"_s});
        QCOMPARE(kept.start, start);
        QCOMPARE(journalSettings().value(u"classes/1/excluded"_s).toStringList(),
                 QStringList{u"pc2/res.txt"_s});

        QVERIFY(!renameClass(b, u"10а"_s));
        QVERIFY(!renameClass(b, u"  "_s));
        QVERIFY(renameClass(b, u"5Б"_s));
        QCOMPARE(rememberedClass(b).name, u"5Б"_s);
        forgetClass(b);
        QCOMPARE(rememberedClass(b).name, QString());
        QCOMPARE(rememberedClasses().size(), 2);
    }

    // What a start opens: the last class, else the last files, else on a
    // first start the school's shared folder, else nothing here.
    void startupChoice_data() {
        QTest::addColumn<QString>("last"); // the last class, relative
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("shared");
        QTest::addColumn<QString>("classFolder");
        QTest::addColumn<QStringList>("expectedFiles");
        QTest::newRow("first start, shared folder") << "" << QStringList() << "school"
                                                    << "school" << QStringList();
        QTest::newRow("first start, shared folder missing") << "" << QStringList() << "gone"
                                                            << "" << QStringList();
        QTest::newRow("first start, no shared folder") << "" << QStringList() << ""
                                                       << "" << QStringList();
        QTest::newRow("the last class") << "school/5А" << QStringList() << "school"
                                        << "school/5А" << QStringList();
        QTest::newRow("the last class gone, files")
            << "school/5Я" << QStringList{u"school/5А/pc1/res.txt"_s, u"gone.txt"_s} << "school"
            << "" << QStringList{u"school/5А/pc1/res.txt"_s};
        QTest::newRow("files kept, all gone: no first start")
            << "" << QStringList{u"gone.txt"_s} << "school"
            << "" << QStringList();
    }
    void startupChoice() {
        QFETCH(QString, last);
        QFETCH(QStringList, files);
        QFETCH(QString, shared);
        QFETCH(QString, classFolder);
        QFETCH(QStringList, expectedFiles);
        QTemporaryDir where;
        const auto full = [&where](const QString& relative) {
            return relative.isEmpty() ? QString() : where.filePath(relative);
        };
        QVERIFY(fileWritten(where.filePath(u"school/5А/pc1/res.txt"_s), record(u"Аня"_s, 5)));
        QVERIFY(fileWritten(where.filePath(u"school/5А/class.txt"_s), "Аня\n"));
        setSharedFolder(where.filePath(u"etc"_s), full(shared));
        if (!last.isEmpty())
            rememberClass({{}, full(last), {}, {}});
        if (!files.isEmpty()) {
            QStringList paths;
            for (const QString& file : files)
                paths << full(file);
            QSettings stored = journalSettings();
            stored.setValue(u"files"_s, paths);
        }
        const StartupChoice choice = journal::startupChoice();
        QCOMPARE(choice.classFolder, full(classFolder));
        QStringList expected;
        for (const QString& file : expectedFiles)
            expected << full(file);
        QCOMPARE(choice.files, expected);
    }
};

QTEST_GUILESS_MAIN(TestClassFolder)
#include "tst_class_folder.moc"
