// The teacher's side of the pupils' settings: «Настройки для учеников»
// driven through its boxes, writing the class's settings.ini and reading it
// back, its refusals, the «Класс» menu's entry, and a results line's
// settings in the pupil's lines in words.

#include "ClassResults.h"
#include "ClassSettings.h"
#include "CsvWriter.h"
#include "JournalTestFiles.h"
#include "JournalWindow.h"
#include "PupilSettingsDialog.h"
#include "PupilView.h"
#include "RecordTableModel.h"
#include "StandIns.h"
#include "TestApp.h"

#include "ClassRecord.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableView>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace journal;

namespace {

// Chooses the item of `box` that stands for `value` (-1: the unset one).
void pick(QComboBox* box, int value) {
    // findData matches the value stored as each item's data, not its visible text, so the tests
    // choose by number (for example 150 for size, 20 for pace) whatever the wording; the failure
    // message names the value with no item.
    const int index = box->findData(value);
    QVERIFY2(index >= 0, qPrintable(u"no item for %1"_s.arg(value)));
    box->setCurrentIndex(index);
}

// Relies on scopes() listing the section headers in the same order as the scope box's items, so a
// header's position in that list is also its box index.
void pickScope(PupilSettingsDialog& dialog, const QString& header) {
    const auto index = dialog.scopes().indexOf(header);
    QVERIFY2(index >= 0, qPrintable(header));
    dialog.scopeBox()->setCurrentIndex(static_cast<int>(index));
}

// Returns the placeholder "(missing)" instead of an empty array when the file can't be opened, so
// a missing file can't be taken for an empty one in a comparison.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A results.csv line of the trainer's mark, on a day of December 2026.
QByteArray markLine(int day, const QString& pupil, const char* mark, const QString& settings) {
    // The mark line stands at 10:00 and exerciseLine at 9:59 on the same day, so in each day's
    // pair the exercise line comes first.
    results::ClassLine l;
    l.time = QDateTime(QDate(2026, 12, day), QTime(10, 0));
    l.computer = u"pc-1"_s;
    l.program = u"mouse"_s;
    // The day's digits repeated and cut to 16 characters make the run (day 3 gives
    // "3333333333333333", day 12 gives "1212121212121212"), so an exercise line and a mark line
    // for the same day share one run.
    l.run = QString::number(day).repeated(16).left(16);
    l.pupil = pupil;
    l.activity = u"mark"_s;
    l.mark = QString::fromLatin1(mark);
    l.settings = settings;
    return results::classRecordLine(l);
}

QByteArray exerciseLine(int day, const QString& pupil, const QString& settings) {
    results::ClassLine l;
    l.time = QDateTime(QDate(2026, 12, day), QTime(9, 59));
    l.computer = u"pc-1"_s;
    l.program = u"mouse"_s;
    l.run = QString::number(day).repeated(16).left(16);
    l.pupil = pupil;
    l.activity = u"left"_s;
    // Score 10, errors 0 and 12.5 seconds are the same for every exercise line; only the day, the
    // pupil and the settings vary between calls.
    l.score = 10;
    l.errors = 0;
    l.seconds = 12.5;
    l.settings = settings;
    return results::classRecordLine(l);
}

} // namespace

class TestPupilSettingsDialog : public FolderTest {
    Q_OBJECT

    QString folder() const { return path("5Б"); }
    QString settingsPath() const { return path("5Б/settings.ini"); }

private slots:
    void initTestCase() { startInFolder(); }

    // Each test starts from the same folder: a class list with two pupils, pc-1 with a res.txt,
    // pc-2 with only a results.csv header, and a scans folder with no results.
    void init() {
        emptyFolder();
        writeFile(path("5Б/class.txt"), "Иванов Петя\r\nСидорова Аня\r\n");
        writeFile(path("5Б/pc-1/res.txt"), record(u"Петя"_s));
        writeFile(path("5Б/pc-2/results.csv"), results::classRecordHeader());
        // A folder without results is no computer of the class.
        QDir().mkpath(path("5Б/scans"));
    }

    // The class, a computer and a pupil set through the boxes; what is left
    // as it was (a computer looked at, nothing chosen) is not written; a
    // new dialog shows what was saved.
    void savesAndShowsAgain() {
        // ScriptedDialogs collects message boxes instead of showing them, so an empty messages
        // list after saving means no error was reported.
        ScriptedDialogs dialogs;
        {
            PupilSettingsDialog dialog(dialogs, folder(), {});
            QCOMPARE(dialog.windowTitle(), u"Настройки для учеников"_s);
            // The scope headers come from the class list and from the subfolders holding results,
            // which is why pc-1 (res.txt) and pc-2 (results.csv) appear and scans does not.
            QCOMPARE(dialog.scopes(),
                     (QStringList{u"pupils"_s, u"computer:pc-1"_s, u"computer:pc-2"_s,
                                  u"pupil:Иванов Петя"_s, u"pupil:Сидорова Аня"_s}));
            // The designed choice first, and it is the one shown.
            QCOMPARE(dialog.sizeBox()->itemText(0), u"100 % — как задумано"_s);
            QCOMPARE(dialog.paceBox()->itemText(0), u"обычный — как задумано"_s);
            QCOMPARE(dialog.doubleClickBox()->itemText(0),
                     u"как на рабочем столе — как задумано"_s);
            QCOMPARE(dialog.dragBox()->itemText(0), u"держать кнопку нажатой — как задумано"_s);
            for (QComboBox* box :
                 {dialog.sizeBox(), dialog.paceBox(), dialog.doubleClickBox(), dialog.dragBox()})
                QCOMPARE(box->currentIndex(), 0);

            pick(dialog.sizeBox(), 150);
            // The pace box holds tenths: 20 is written as pace=2 and read back as paceTenths 20,
            // and in the next test 15 is written as pace=1.5.
            pick(dialog.paceBox(), 20);
            pick(dialog.dragBox(), 1);
            QCOMPARE(dialog.preview()->size(), 150);
            QVERIFY2(dialog.fitLabel()->text().contains(u"1600\u00A0×\u00A0900"_s) &&
                         !dialog.fitLabel()->text().contains(u"1366\u00A0×\u00A0768"_s),
                     qPrintable(dialog.fitLabel()->text()));
            QVERIFY(dialog.previewLabel()->text().contains(u"49\u00A0×\u00A049"_s));
            // The class scope's own label sums up what is chosen for it, so it changes as soon as
            // a box is picked, before anything is saved.
            QVERIFY(dialog.scopeBox()->itemText(0).contains(u"размер 150 %"_s));

            // pc-1 is only looked at, with no box changed, so the saved file must hold no section
            // for it.
            pickScope(dialog, u"computer:pc-1"_s);
            // A computer's boxes start at the class's choice.
            QCOMPARE(dialog.sizeBox()->itemText(0), u"как для всего класса"_s);
            // In a computer scope the first item is the unset one with data -1, and the preview
            // keeps showing the 150 % picked for the class.
            QCOMPARE(dialog.sizeBox()->currentData().toInt(), -1);
            QCOMPARE(dialog.preview()->size(), 150);
            pickScope(dialog, u"computer:pc-2"_s);
            pick(dialog.doubleClickBox(), 1000);
            pickScope(dialog, u"pupil:Иванов Петя"_s);
            pick(dialog.sizeBox(), 125);
            QCOMPARE(dialog.preview()->size(), 125);
            QVERIFY(dialog.fitLabel()->text().contains(u"1366\u00A0×\u00A0768"_s));
            QVERIFY(dialog.previewLabel()->text().contains(u"41\u00A0×\u00A041"_s));
            // Set and set back: nothing for this pupil.
            pickScope(dialog, u"pupil:Сидорова Аня"_s);
            pick(dialog.paceBox(), 50);
            // Returning to -1 after picking 50 leaves this pupil with nothing set, so no section
            // is written for them.
            pick(dialog.paceBox(), -1);

            QCOMPARE(dialog.saveButton()->text(), u"Сохранить"_s);
            dialog.saveButton()->click();
            // Save accepts the dialog only when writing succeeds; the failure test below checks
            // that the result stays not Accepted.
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QVERIFY(dialogs.messages.isEmpty());
        // Only set keys are written, sections are separated by one blank line, there is no blank
        // line after the last one, and scopes with nothing set have no section.
        QCOMPARE(QString::fromUtf8(fileBytes(settingsPath())),
                 u"[pupils]\nsize=150\npace=2\ndrag=click\n\n"
                 "[computer:pc-2]\ndoubleclick=1000\n\n"
                 "[pupil:Иванов Петя]\nsize=125\n"_s);
        // What the pupils' programs will make of it.
        const pupilsettings::File saved = pupilsettings::read(settingsPath());
        QVERIFY(saved.warnings.isEmpty());
        // The pupil is asked for in a different word order and case than in the class list and
        // still gets the pupil section's size; pace comes from the class section and double click
        // from pc-2's section.
        const pupilsettings::Settings petya =
            pupilsettings::resolve({}, saved, u"pc-2"_s, u"петя иванов"_s);
        QCOMPARE(petya.size, 125);
        QCOMPARE(petya.paceTenths, 20);
        QCOMPARE(petya.doubleClickMs, 1000);
        QCOMPARE(petya.drag, pupilsettings::Drag::Click);

        // A second dialog on the same folder reads the file back: the class scope shows its saved
        // values, and double click stays at index 0 because 1000 was saved only for pc-2.
        PupilSettingsDialog again(dialogs, folder(), {});
        QCOMPARE(again.sizeBox()->currentData().toInt(), 150);
        QCOMPARE(again.paceBox()->currentData().toInt(), 20);
        QCOMPARE(again.doubleClickBox()->currentIndex(), 0);
        QCOMPARE(again.dragBox()->currentData().toInt(), 1);
        QVERIFY(again.scopeBox()->itemText(2).contains(u"двойной щелчок 1000 мс"_s));
        // A pupil with nothing saved gets a scope label with no settings summary.
        QCOMPARE(again.scopeBox()->itemText(4), u"Ученик: Сидорова Аня"_s);
        pickScope(again, u"pupil:Иванов Петя"_s);
        QCOMPARE(again.sizeBox()->currentData().toInt(), 125);
        // In a pupil scope an unset value shows as -1 even though the class sets pace, because the
        // box holds only what this scope itself sets.
        QCOMPARE(again.paceBox()->currentData().toInt(), -1);
        pickScope(again, u"computer:pc-2"_s);
        QCOMPARE(again.doubleClickBox()->currentData().toInt(), 1000);
        QCOMPARE(again.sizeBox()->currentData().toInt(), -1);
    }

    // What the school's file sets is the class's unset choice; the designed
    // value against it has to be written out.
    void standsOnTheSchoolsFile() {
        ScriptedDialogs dialogs;
        // The kiosk key in the school file plays no part in the assertions here; only its size is
        // checked.
        const pupilsettings::File school =
            pupilsettings::parse("[pupils]\nsize=150\nkiosk=true\n", u"school"_s);
        PupilSettingsDialog dialog(dialogs, folder(), school);
        // The unset item names the school file's value, and the preview follows it until another
        // size is picked.
        QCOMPARE(dialog.sizeBox()->itemText(0), u"как в файле школы: 150 %"_s);
        QCOMPARE(dialog.sizeBox()->currentIndex(), 0);
        QCOMPARE(dialog.preview()->size(), 150);
        QCOMPARE(dialog.paceBox()->itemText(0), u"обычный — как задумано"_s);
        pick(dialog.sizeBox(), 100);
        pick(dialog.paceBox(), 15);
        QCOMPARE(dialog.preview()->size(), 100);
        dialog.saveButton()->click();
        // Size 100 is written explicitly: left unset, the school file's 150 would apply, so the
        // designed value has to be spelled out to override it.
        QCOMPARE(QString::fromUtf8(fileBytes(settingsPath())), u"[pupils]\nsize=100\npace=1.5\n"_s);
    }

    // The classroom mode is never offered; a kiosk line in the class's file,
    // which counts for nothing, is named and left out of the saved file,
    // with sections for a pupil no longer listed kept.
    void kioskLineLeftOut() {
        // The class file has a kiosk line in both sections, and the second section is for a pupil
        // missing from class.txt.
        writeFile(settingsPath(), "[pupils]\nkiosk=true\nsize=125\n\n[pupil:Ушедший Ученик]\n"
                                  "drag=click\nkiosk=false\n");
        ScriptedDialogs dialogs;
        PupilSettingsDialog dialog(dialogs, folder(), {});
        // The note names the system settings file path and the kiosk key.
        const QString note = dialog.noteLabel()->text();
        QVERIFY2(note.contains(pupilsettings::systemFilePath()) && note.contains(u"kiosk"_s),
                 qPrintable(note));
        // Checks every item of every combo box in the dialog, not only the four settings boxes,
        // for a classroom-mode choice.
        for (const QComboBox* box : dialog.findChildren<QComboBox*>())
            for (int i = 0; i < box->count(); ++i)
                QVERIFY2(!box->itemText(i).contains(u"Режим класса"_s, Qt::CaseInsensitive),
                         qPrintable(box->itemText(i)));
        QCOMPARE(dialog.sizeBox()->currentData().toInt(), 125);
        // The section for the pupil who is no longer in the class list stays a scope, after those
        // built from the class list.
        QCOMPARE(dialog.scopes().last(), u"pupil:Ушедший Ученик"_s);
        dialog.saveButton()->click();
        // The kiosk lines are dropped from both sections, while the unlisted pupil's section keeps
        // its drag line.
        QCOMPARE(fileBytes(settingsPath()),
                 QByteArray("[pupils]\nsize=125\n\n[pupil:Ушедший Ученик]\ndrag=click\n"));
    }

    void failureToldOldFileKept_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link in its place") << u"link"_s;
        QTest::newRow("a folder in its place") << u"folder"_s;
        QTest::newRow("the disk refuses the bytes") << u"full"_s;
    }

    // A settings.ini that cannot be replaced is told, the dialog stays open,
    // and whatever was there is as it was.
    void failureToldOldFileKept() {
        QFETCH(QString, kind);
        // Each kind of failure starts from this content or a directory, and afterwards the test
        // checks it is still there unchanged.
        const QByteArray old = "[pupils]\nsize=175\n";
        // In the link case the old bytes live in elsewhere.ini, outside the class folder, and
        // settings.ini is a symlink to it, so the target is what must stay unchanged.
        QString kept = settingsPath();
        if (kind == u"link") {
            kept = path("elsewhere.ini");
            writeFile(kept, old);
            QVERIFY(QFile::link(kept, settingsPath()));
        } else if (kind == u"folder") {
            // A directory named settings.ini can't be replaced by a file.
            QVERIFY(QDir().mkpath(settingsPath()));
        } else {
            writeFile(settingsPath(), old);
        }
        ScriptedDialogs dialogs;
        PupilSettingsDialog dialog(dialogs, folder(), {});
        pick(dialog.sizeBox(), 200);
        // Changing all four boxes makes sure the save really tries to write new bytes.
        pick(dialog.paceBox(), 100);
        pick(dialog.doubleClickBox(), 1500);
        pick(dialog.dragBox(), 1);
        // The symlink and directory cases fail on their own; the disk-full case is imitated around
        // the click only.
        if (kind == u"full") {
            // Root passes every permission check; a file size limit stops it too.
            rlimit before{};
            // The current limit is saved so it can be restored right after the click, before any
            // assertion that could end the test early and leave the process limited.
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
            // With SIGXFSZ ignored, a write past the limit fails with an error instead of the
            // signal ending the test process.
            const auto handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = before;
            // An 8-byte soft limit lets too few bytes through to hold the new settings.
            small.rlim_cur = 8;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            dialog.saveButton()->click();
            ::setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, handler);
        } else {
            dialog.saveButton()->click();
        }
        // Exactly one error box, titled like the dialog, whose text names settings.ini.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
        QCOMPARE(dialogs.messages[0].title, u"Настройки для учеников"_s);
        QVERIFY2(dialogs.messages[0].text.contains(u"settings.ini"_s),
                 qPrintable(dialogs.messages[0].text));
        QVERIFY(dialog.result() != int(QDialog::Accepted));
        if (kind == u"folder")
            QVERIFY(QFileInfo(settingsPath()).isDir());
        else
            QCOMPARE(fileBytes(kept), old);
        // Hidden is included so a dot-named temporary file would also show; symlinks are listed as
        // files, so the link case still lists settings.ini, while the directory case lists only
        // class.txt because directories are excluded.
        const QStringList left = kind != u"folder" ? QStringList{u"class.txt"_s, u"settings.ini"_s}
                                                   : QStringList{u"class.txt"_s};
        // No temporary file left behind either.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), left);
    }

    // The entry sits beside «Список класса…» and opens the open class's folder.
    void classMenuEntry() {
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        // The «Класс» menu is found by its text «&Класс», mnemonic ampersand included, among the
        // menu bar's actions.
        QMenu* classes = nullptr;
        for (QAction* action : window.menuBar()->actions())
            if (action->menu() != nullptr && action->text() == u"&Класс"_s)
                classes = action->menu();
        QVERIFY(classes != nullptr);
        QStringList edited;
        // The editor is replaced with a lambda that records the folder it is given and reports
        // success, so triggering the action opens no real dialog.
        window.setPupilSettingsEditor([&](QWidget*, Dialogs&, const QString& classFolder) {
            edited << classFolder;
            return true;
        });
        // The action is checked as enabled only after a class folder is open.
        QVERIFY(window.openClassFolder(folder()));
        const QList<QAction*> actions = classes->actions();
        // The settings entry must directly follow the class list entry in the menu.
        const auto at = actions.indexOf(window.classListAction());
        QVERIFY(at >= 0 && at + 1 < actions.size());
        QCOMPARE(actions[at + 1], window.pupilSettingsAction());
        QCOMPARE(window.pupilSettingsAction()->text(), u"Настройки для учеников…"_s);
        QVERIFY(window.pupilSettingsAction()->isEnabled());
        window.pupilSettingsAction()->trigger();
        QCOMPARE(edited.size(), 1);
        // Both paths go through cleanPath, so separators or a trailing slash can't make equal
        // folders compare as different.
        QCOMPARE(QDir::cleanPath(edited[0]), QDir::cleanPath(folder()));
    }

    void settingsInWords_data() {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("words");
        // A line with no recorded settings gives an empty string, not a placeholder.
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("all") << u"size=150;pace=2;doubleclick=800;drag=click"_s
                             << u"размер 150 %, темп ×2, двойной щелчок 800 мс, перетаскивание "
                                "щелчками"_s;
        // Fractions are shown with a decimal comma.
        QTest::newRow("a pace with a fraction") << u"pace=1.5"_s << u"темп ×1,5"_s;
        // An unknown key is kept as key=value after the known ones are put into words.
        QTest::newRow("unknown kept") << u"size=125;zoom=3"_s << u"размер 125 %, zoom=3"_s;
    }

    void settingsInWords() {
        QFETCH(QString, recorded);
        QFETCH(QString, words);
        QCOMPARE(settingsWords(recorded), words);
    }

    // A line's settings in words in the pupil's lines, a mark made with
    // settings ringed on the chart; a res.txt record takes its mark line's.
    void pupilLinesShowSettings() {
        // Two res.txt records for the same pupil with marks 4.25 and 5, matching the marks of the
        // two mark lines below.
        writeFile(path("5Б/pc-1/res.txt"), "\"Петя\",10,8,8,8,0,0,4.25\r\n"
                                           "\"Петя\",10,10,10,10,0,0,5\r\n");
        // Day 1's pair has no settings and day 3's pair has all four; each mark line carries the
        // same settings as its exercise line.
        writeFile(path("5Б/pc-1/results.csv"),
                  results::classRecordHeader() + exerciseLine(1, u"Петя"_s, {}) +
                      markLine(1, u"Петя"_s, "4.25", {}) +
                      exerciseLine(3, u"Петя"_s, u"size=150;pace=2;doubleclick=800;drag=click"_s) +
                      markLine(3, u"Петя"_s, "5", u"size=150;pace=2;doubleclick=800;drag=click"_s));
        Journal journal;
        // open returns a list of problems, so an empty list means both files were read without
        // complaint.
        QVERIFY(journal.open({path("5Б/pc-1/res.txt"), path("5Б/pc-1/results.csv")}).isEmpty());
        journal.finishReading();
        PupilView view(journal);
        view.show();
        QCOMPARE(view.model().rowCount(), 1);
        // Selecting the only pupil fills the lines model with that pupil's lines.
        view.table()->selectRow(0);
        PupilLinesModel& lines = view.lines();
        QCOMPARE(lines.headerData(PupilLinesModel::LSettings, Qt::Horizontal, Qt::DisplayRole)
                     .toString(),
                 u"Настройки"_s);
        QStringList settings;
        for (int r = 0; r < lines.rowCount(); ++r) {
            settings << lines.text(r, PupilLinesModel::LSettings);
        }
        const QString words =
            u"размер 150 %, темп ×2, двойной щелчок 800 мс, перетаскивание щелчками"_s;
        QCOMPARE(settings.size(), 4);
        // Expects four lines: day 1's exercise and mark with no settings, then day 3's pair, both
        // with the settings in words.
        QCOMPARE(settings, (QStringList{QString(), QString(), words, words}));
        QCOMPARE(lines.data(lines.index(3, PupilLinesModel::LSettings), Qt::ToolTipRole).toString(),
                 words);
        // Both marks are plotted; only the one made with settings is in the ringed series, at the
        // position of the second mark point.
        QCOMPARE(view.series(PupilView::SMark)->count(), 2);
        QCOMPARE(view.helpedSeries()->count(), 1);
        QCOMPARE(view.helpedSeries()->at(0), view.series(PupilView::SMark)->at(1));

        // So do the records' table (the merged mark lines hidden) and its CSV export.
        RecordTableModel records(journal);
        // The records table shows the same four settings cells as the pupil's lines.
        QCOMPARE(column(records, ColSettings), (QStringList{QString(), QString(), words, words}));
        QCOMPARE(records.headerData(ColSettings, Qt::Horizontal, Qt::DisplayRole).toString(),
                 u"Настройки"_s);
        QBuffer csv;
        QVERIFY(csv.open(QIODevice::WriteOnly));
        // The records behind the pupil's lines, in their order, are the rows exported to CSV.
        const std::vector<std::uint32_t> rows{lines.records().begin(), lines.records().end()};
        QVERIFY(writeCsv(csv, journal.store(), rows, {ColActivity, ColSettings}, nullptr));
        // The export starts with a UTF-8 byte order mark, quotes each field, separates fields with
        // semicolons and ends lines with CRLF; an empty settings value is left with nothing after
        // the semicolon.
        QCOMPARE(csv.data(), "\xEF\xBB\xBF" + u"\"Занятие\";\"Настройки\"\r\n\"Левая кнопка\";\r\n"
                                              "\"Результаты\";\r\n\"Левая кнопка\";\"%1\"\r\n"
                                              "\"Результаты\";\"%1\"\r\n"_s.arg(words)
                                                  .toUtf8());
    }
};

MOUSE_TEST_MAIN(TestPupilSettingsDialog)
#include "tst_pupil_settings_dialog.moc"
