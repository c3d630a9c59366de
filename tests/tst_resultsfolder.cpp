// Where the trainer keeps res.txt: the working folder, the user's documents
// when started from the menu, or a computer's own subfolder of a shared one.

#include "ResultsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using resultsfolder::Request;

// Each row builds a Request or files on disk and checks the folder chosen, the name derived from
// the host, or the fallback taken.
class TestResultsFolder : public QObject {
    Q_OBJECT
private slots:
    void folderFor_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("shared");
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("expected");
        const QString docs = QStringLiteral("/home/pupil/Документы");
        const QString inDocs = docs + QStringLiteral("/Мышка/Результаты");
        // With no menu start, no option and no shared setting, the empty string stands for the
        // working folder.
        QTest::newRow("terminal: working folder") << false << ""
                                                  << "" << docs << "";
        // Started from the menu, results go to Мышка/Результаты under the documents folder.
        QTest::newRow("menu: documents") << true << ""
                                         << "" << docs << inDocs;
        // From the menu with no documents folder, the result is empty, so the working folder is
        // used.
        QTest::newRow("menu, no documents folder") << true << ""
                                                   << ""
                                                   << ""
                                                   << "";
        // A shared folder gets the computer's own subfolder, named by the Request's last field.
        QTest::newRow("setting, terminal") << false << ""
                                           << "/srv/res" << docs << "/srv/res/pc-7";
        // The trailing slash on the shared path is dropped before the subfolder is appended.
        QTest::newRow("setting beats the menu") << true << ""
                                                << "/srv/res/" << docs << "/srv/res/pc-7";
        // The option outranks both the shared setting and the menu's documents folder.
        QTest::newRow("option beats the setting") << true << "/mnt/class"
                                                  << "/srv/res" << docs << "/mnt/class/pc-7";
        // The option's path is cleaned: doubled slashes, "./" and the trailing slash go.
        QTest::newRow("option, untidy path") << false << "/mnt//class/./"
                                             << "" << docs << "/mnt/class/pc-7";
    }
    void folderFor() {
        QFETCH(bool, fromMenu);
        QFETCH(QString, option);
        QFETCH(QString, shared);
        QFETCH(QString, documents);
        QFETCH(QString, expected);
        // Request fields in order: started from the menu, option, shared setting, documents
        // folder, computer folder name.
        const Request request{fromMenu, option, shared, documents, QStringLiteral("pc-7")};
        QCOMPARE(resultsfolder::folderFor(request), expected);
    }

    void computerFolderName_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "class5-pc12"
                               << "class5-pc12";
        // Everything from the first dot on is dropped.
        QTest::newRow("domain dropped") << "pc12.school.lan"
                                        << "pc12";
        // Each of the seven Cyrillic letters and the blank becomes '_', giving eight underscores
        // before "5".
        QTest::newRow("Cyrillic and blanks") << "кабинет 5"
                                             << "________5";
        QTest::newRow("slash") << "a/b"
                               << "a_b";
        // A name starting with a dot, ".." among them, is replaced by "computer", as is an empty
        // one.
        QTest::newRow("parent folder") << ".."
                                       << "computer";
        QTest::newRow("hidden name") << ".profile"
                                     << "computer";
        QTest::newRow("empty") << ""
                               << "computer";
        // A long name is cut to its first 63 characters.
        QTest::newRow("too long") << QString(80, u'x') << QString(63, u'x');
    }
    void computerFolderName() {
        QFETCH(QString, host);
        QFETCH(QString, expected);
        QCOMPARE(resultsfolder::computerFolderName(host), expected);
    }

    // The school's setting is read from the system-wide file; a blank or
    // missing key names no shared folder.
    void sharedFolderSetting_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no file") << QByteArray() << "";
        // The folder value is cleaned like a path: "//" becomes "/" and the trailing slash goes.
        QTest::newRow("folder") << QByteArray("[results]\nfolder=/srv/mouse//results/\n")
                                << "/srv/mouse/results";
        // A value of only blanks counts as no folder.
        QTest::newRow("blank") << QByteArray("[results]\nfolder=  \n") << "";
        // Only the "folder" key under [results] is read.
        QTest::newRow("other key") << QByteArray("[results]\nplace=/srv\n") << "";
    }
    void sharedFolderSetting() {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        QTemporaryDir etc;
        QVERIFY(etc.isValid());
        // This points system-scope native QSettings at the temporary folder, so the read below
        // finds MouseSkills/mouseskills.conf there.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, etc.path());
        // The "no file" row's null array leaves the file unwritten, so it is absent.
        if (!file.isNull()) {
            QVERIFY(QDir(etc.path()).mkpath(QStringLiteral("MouseSkills")));
            QFile conf(etc.filePath(QStringLiteral("MouseSkills/mouseskills.conf")));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            // conf is closed when its block ends, so the bytes are on disk before the setting is
            // read below.
            conf.write(file);
        }
        QCOMPARE(resultsfolder::sharedFolderSetting(), expected);
    }

    // The named folder is made when missing; no folder named keeps the
    // working folder. The process's own working folder never changes.
    void openMakesTheFolder() {
        QTemporaryDir root;
        // The current folder is recorded so the test can check that open never changes it.
        const QString before = QDir::currentPath();
        const QString folder = root.filePath(QStringLiteral("Мышка/Результаты"));
        // The second argument is the working folder, used when no folder is named or the named one
        // cannot be used.
        const resultsfolder::Opened opened = resultsfolder::open(folder, root.path());
        QCOMPARE(opened.failure, QString());
        QCOMPARE(opened.files.folder(), folder);
        QCOMPARE(opened.files.resTxt(), folder + QStringLiteral("/res.txt"));
        // Both missing levels, Мышка and Результаты, are created.
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(QDir::currentPath(), before);

        // An empty folder name puts res.txt in the working folder and is not a failure.
        const resultsfolder::Opened none = resultsfolder::open(QString(), root.path());
        QCOMPARE(none.failure, QString());
        QCOMPARE(none.files.resTxt(), root.filePath(QStringLiteral("res.txt")));
    }

    // A folder that cannot be made, or that is a link (like a linked res.txt:
    // results never go through a link), leaves the results in the working
    // folder, with the reason.
    void openFallsBackToTheWorkingFolder_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        // A plain file called "file" blocks the creation of file/sub.
        QTest::newRow("cannot be made") << "file"
                                        << "Не удалось создать папку";
        // Only this fragment of the word is looked for in the failure message.
        QTest::newRow("linked folder") << "link"
                                       << "ссылк";
    }
    void openFallsBackToTheWorkingFolder() {
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        QTemporaryDir root;
        QString folder;
        if (setup == u"file") {
            QFile blocker(root.filePath(QStringLiteral("file")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            folder = root.filePath(QStringLiteral("file/sub"));
        } else {
            QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("elsewhere"))));
            QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("shared"))));
            // The path comes from folderFor with the shared folder as the option, giving
            // shared/pc7, the same path a run would use.
            folder = resultsfolder::folderFor(
                {false, root.filePath(QStringLiteral("shared")), {}, {}, QStringLiteral("pc7")});
            // A link to "elsewhere" is made at that path, so the folder exists but is a link.
            QVERIFY(QFile::link(root.filePath(QStringLiteral("elsewhere")), folder));
        }
        const QString working = root.filePath(QStringLiteral("working"));
        const QString before = QDir::currentPath();
        const resultsfolder::Opened opened = resultsfolder::open(folder, working);
        // The message must name the refused folder and contain the reason text.
        QVERIFY2(opened.failure.contains(folder) && opened.failure.contains(reason),
                 qPrintable(opened.failure));
        // The files fall back to the working path, though that folder was never created here.
        QCOMPARE(opened.files.folder(), working);
        QCOMPARE(QDir::currentPath(), before);
    }
};

QTEST_GUILESS_MAIN(TestResultsFolder)
#include "tst_resultsfolder.moc"
