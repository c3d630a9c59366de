// The teacher's hands on the names: the class list editor (typing, import
// from a CSV file, saving class.txt) and the pupils' table's menu that merges
// a name into a listed pupil and undoes it, kept in names.txt.

#include "ClassList.h"
#include "ClassListDialog.h"
#include "JournalTestFiles.h"
#include "JournalWindow.h"
#include "NameMerges.h"
#include "PupilMergeMenu.h"
#include "PupilNames.h"
#include "PupilView.h"
#include "StandIns.h"
#include "TestApp.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

using namespace journal;

namespace {

QStringList actionTexts(const QMenu* menu) {
    QStringList texts;
    if (menu != nullptr)
        for (const QAction* action : menu->actions())
            texts << action->text();
    return texts;
}

int rowOf(QAbstractItemModel& model, const QString& name) {
    return static_cast<int>(column(model, PupilTableModel::PName).indexOf(name));
}

// The pupils' page of the class in `folder`, its computer pc-1 opened before
// the page is made, with the table's merge menu.
struct MergePage {
    explicit MergePage(QString classFolder) : folder(std::move(classFolder)) {}
    QString folder;
    ScriptedDialogs dialogs;
    Journal journal;
    QStringList unreadable = journal.open({folder + u"/pc-1/res.txt"_s});
    PupilView view{journal};
    PupilMergeMenu merges{view, journal, dialogs, [this] { return folder; }};
    PupilTableModel& model = view.model();
};

} // namespace

class TestJournalNamesWindow : public FolderTest {
    Q_OBJECT

private slots:
    void init() { emptyFolder(); }

    // The editor opens with the saved list, takes in a CSV file's first
    // column and saves what the pupils' programs read.
    void classListEditorImportsAndSaves() {
        writeFile(path("5Б/class.txt"), "Яковлев Илья\r\n");
        writeFile(path("list.csv"),
                  "\xEF\xBB\xBFФамилия Имя;Оценка\r\nИванов Петя;5\r\n\"Ким, Анна\";4\r\n");
        ScriptedDialogs dialogs;
        ClassListDialog dialog(dialogs, path("5Б"));
        QCOMPARE(dialog.windowTitle(), u"Список класса"_s);
        QCOMPARE(dialog.editor()->toPlainText(), u"Яковлев Илья"_s);
        int asked = 0;
        dialog.chooseFile = [&](QWidget*) {
            ++asked;
            return path("list.csv");
        };
        QCOMPARE(dialog.importButton()->text(), u"Импорт из файла…"_s);
        dialog.importButton()->click();
        QCOMPARE(asked, 1);
        QCOMPARE(dialog.editor()->toPlainText(),
                 u"Яковлев Илья\nИванов Петя\nКим, Анна\nФамилия Имя"_s);
        // The teacher takes the header line out and types one more name.
        QString text = dialog.editor()->toPlainText();
        text.replace(u"\nФамилия Имя"_s, u"\n  Ёлкин   Пётр  "_s);
        dialog.editor()->setPlainText(text);
        QCOMPARE(dialog.saveButton()->text(), u"Сохранить"_s);
        dialog.saveButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialogs.messages.isEmpty());
        const classlist::ReadNames read = classlist::readNames(path("5Б/class.txt"));
        QVERIFY(read.ok);
        QCOMPARE(read.names, (QStringList{u"Ёлкин Пётр"_s, u"Иванов Петя"_s, u"Ким, Анна"_s,
                                          u"Яковлев Илья"_s}));

        // A chooser closed without a file changes nothing.
        dialog.chooseFile = [](QWidget*) { return QString(); };
        const QString before = dialog.editor()->toPlainText();
        dialog.importButton()->click();
        QCOMPARE(dialog.editor()->toPlainText(), before);
    }

    // A list that cannot be written, or a file that cannot be read, is a
    // message; the dialog stays open.
    void classListEditorFailures() {
        writeFile(path("not a folder"), "x");
        ScriptedDialogs dialogs;
        ClassListDialog dialog(dialogs, path("not a folder"));
        QVERIFY(dialog.editor()->toPlainText().isEmpty());
        dialog.chooseFile = [&](QWidget*) { return path("missing.csv"); };
        dialog.importButton()->click();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
        QVERIFY(dialogs.messages[0].text.contains(u"missing.csv"_s));
        QVERIFY(dialog.editor()->toPlainText().isEmpty());

        dialog.editor()->setPlainText(u"Аня"_s);
        dialog.saveButton()->click();
        QCOMPARE(dialogs.messages.size(), 2);
        QCOMPARE(dialogs.messages[1].icon, MsgIcon::Error);
        QCOMPARE(dialogs.messages[1].title, u"Список класса"_s);
        QVERIFY(dialogs.messages[1].text.startsWith(u"Не удалось"_s));
        QVERIFY(dialog.result() != int(QDialog::Accepted));
    }

    // A list longer than the programs read opens cut, and the dialog says so
    // before a save would keep it cut.
    void classListEditorTellsOfACutList() {
        QByteArray bytes;
        for (int n = 1; n <= classlist::kMaxNames + 1; ++n)
            bytes += "Ученик " + QByteArray::number(n) + "\r\n";
        writeFile(path("5Б/class.txt"), bytes);
        ScriptedDialogs dialogs;
        ClassListDialog dialog(dialogs, path("5Б"));
        QCOMPARE(dialog.editor()->toPlainText().count(u'\n'), classlist::kMaxNames - 1);
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        QVERIFY2(labels.join(u'|').contains(u"пропущены"_s), qPrintable(labels.join(u'|')));
    }

    // An unlisted name merged into a listed pupil through the table's menu,
    // kept in names.txt (a new journal reads it), and undone.
    void mergeAndUndoThroughMenu() {
        const QString folder = path("5Б");
        writeFile(folder + u"/class.txt"_s, "Иванов Петя\r\nСидорова Аня\r\n");
        writeFile(folder + u"/pc-1/res.txt"_s, record(u"петя иванов"_s) + record(u"Петька"_s) +
                                                   record(u"Петька"_s, "4") + record(u"Аня"_s));
        MergePage page(folder);
        QCOMPARE(column(page.model, PupilTableModel::PName),
                 (QStringList{u"Аня (Нет в списке класса)"_s, u"Иванов Петя"_s,
                              u"Петька (Нет в списке класса)"_s, u"Сидорова Аня"_s}));

        // The class list's pupils all have a row, with results or not.
        // A listed pupil has nothing to merge or undo.
        QVERIFY(page.merges.menuFor(rowOf(page.model, u"Иванов Петя"_s)) == nullptr);
        std::unique_ptr<QMenu> menu(
            page.merges.menuFor(rowOf(page.model, u"Петька (Нет в списке класса)"_s)));
        QCOMPARE(actionTexts(menu.get()), QStringList{u"Объединить с учеником…"_s});
        QStringList offered;
        QString label;
        page.merges.choose = [&](QWidget*, const QString& asked, const QStringList& items) {
            label = asked;
            offered = items;
            return static_cast<int>(items.indexOf(u"Иванов Петя"_s));
        };
        // The rows move before the teacher picks the entry: it still acts on
        // the pupil it was opened for.
        page.model.sort(PupilTableModel::PRuns, Qt::DescendingOrder);
        QCOMPARE(rowOf(page.model, u"Петька (Нет в списке класса)"_s), 0);
        QSignalSpy changed(&page.merges, &PupilMergeMenu::pupilsChanged);
        menu->actions().front()->trigger();
        QCOMPARE(changed.size(), 1);
        page.model.sort(PupilTableModel::PName, Qt::AscendingOrder);
        QCOMPARE(offered, (QStringList{u"Иванов Петя"_s, u"Сидорова Аня"_s}));
        QVERIFY(label.contains(u"Петька"_s));
        QCOMPARE(
            column(page.model, PupilTableModel::PName),
            (QStringList{u"Аня (Нет в списке класса)"_s, u"Иванов Петя"_s, u"Сидорова Аня"_s}));
        const int petya = rowOf(page.model, u"Иванов Петя"_s);
        QCOMPARE(page.model.pupil(petya).runs, 3);
        QVERIFY(page.model.data(page.model.index(petya, PupilTableModel::PName), Qt::ToolTipRole)
                    .toString()
                    .contains(u"Написания: петя иванов, Петька"_s));
        const ReadMerges kept = readMerges(folder);
        QCOMPARE(kept.merges, (std::vector<NameMerge>{{u"Петька"_s, u"Иванов Петя"_s}}));

        // Another journal of the same class finds the merge.
        {
            Journal later;
            later.open({folder + u"/pc-1/res.txt"_s});
            PupilView laterView(later);
            ScriptedDialogs laterDialogs;
            PupilMergeMenu laterMerges(laterView, later, laterDialogs, [&] { return folder; });
            QCOMPARE(
                column(laterView.model(), PupilTableModel::PName),
                (QStringList{u"Аня (Нет в списке класса)"_s, u"Иванов Петя"_s, u"Сидорова Аня"_s}));
            QVERIFY(laterDialogs.notices.isEmpty());
        }

        // Undone from the listed pupil's menu.
        menu.reset(page.merges.menuFor(petya));
        QCOMPARE(actionTexts(menu.get()), QStringList{u"Отменить объединение"_s});
        menu->actions().front()->trigger();
        QCOMPARE(column(page.model, PupilTableModel::PName),
                 (QStringList{u"Аня (Нет в списке класса)"_s, u"Иванов Петя"_s,
                              u"Петька (Нет в списке класса)"_s, u"Сидорова Аня"_s}));
        QVERIFY(readMerges(folder).merges.empty());
        QVERIFY(page.dialogs.messages.isEmpty());

        // A merge the teacher calls off writes nothing.
        page.merges.choose = [](QWidget*, const QString&, const QStringList&) { return -1; };
        QVERIFY(!page.merges.merge(rowOf(page.model, u"Аня (Нет в списке класса)"_s)));
        QVERIFY(readMerges(folder).merges.empty());
        QCOMPARE(page.model.rowCount(), 4); // Сидорова Аня is listed: a row without results
    }

    // With two names merged into one pupil the teacher picks the one to undo.
    void undoOneOfTwo() {
        const QString folder = path("5Б");
        writeFile(folder + u"/class.txt"_s, "Иванов Петя\r\n");
        writeFile(folder + u"/names.txt"_s, "Петька\tИванов Петя\nPetya\tиванов петя\n");
        writeFile(folder + u"/pc-1/res.txt"_s,
                  record(u"Петька"_s) + record(u"Petya"_s) + record(u"Иванов Петя"_s));
        MergePage page(folder);
        QCOMPARE(column(page.model, PupilTableModel::PName), QStringList{u"Иванов Петя"_s});
        QStringList offered;
        page.merges.choose = [&](QWidget*, const QString&, const QStringList& items) {
            offered = items;
            return 1;
        };
        QVERIFY(page.merges.unmerge(0));
        QCOMPARE(offered, (QStringList{u"Петька"_s, u"Petya"_s}));
        QStringList shown = column(page.model, PupilTableModel::PName);
        shown.sort(); // Latin and Cyrillic names: their order is the locale's
        QCOMPARE(shown, (QStringList{u"Petya (Нет в списке класса)"_s, u"Иванов Петя"_s}));
        QCOMPARE(readMerges(folder).merges,
                 (std::vector<NameMerge>{{u"Петька"_s, u"Иванов Петя"_s}}));
    }

    // names.txt that cannot be written: the teacher is told, nothing changes.
    void mergeWriteFailure() {
        const QString folder = path("5Б");
        writeFile(folder + u"/class.txt"_s, "Иванов Петя\r\n");
        writeFile(folder + u"/pc-1/res.txt"_s, record(u"Петька"_s) + record(u"Иванов Петя"_s));
        MergePage page(folder);
        page.merges.choose = [](QWidget*, const QString&, const QStringList&) { return 0; };
        // A folder where the file would go: it cannot take its place.
        QDir().mkpath(folder + u"/names.txt/x"_s);
        QVERIFY(!page.merges.merge(rowOf(page.model, u"Петька (Нет в списке класса)"_s)));
        QCOMPARE(page.dialogs.messages.size(), 1);
        QCOMPARE(page.dialogs.messages[0].icon, MsgIcon::Error);
        QVERIFY(page.dialogs.messages[0].text.contains(u"names.txt"_s));
        QCOMPARE(page.model.rowCount(), 2);
    }

    // Without a class folder there is no class list to edit or merge into.
    void nothingWithoutClassFolder() {
        writeFile(path("pc-1/res.txt"), record(u"Петька"_s) + record(u"Аня"_s));
        ScriptedDialogs dialogs;
        Journal journal;
        JournalWindow window(journal, dialogs);
        window.openFiles({path("pc-1/res.txt")});
        QMenu* group = nullptr;
        for (QAction* action : window.menuBar()->actions())
            if (action->menu() != nullptr && action->text() == u"&Класс"_s)
                group = action->menu();
        QVERIFY(group != nullptr);
        QVERIFY(group->actions().contains(window.classListAction()));
        QCOMPARE(window.classListAction()->text(), u"Список класса…"_s);
        QVERIFY(!window.classListAction()->isEnabled());
        bool edited = false;
        window.setClassListEditor(
            [&](QWidget*, Dialogs&, const QString&) { return edited = true; });
        window.classListAction()->trigger();
        QVERIFY(!edited);
        PupilTableModel& model = window.pupilView()->model();
        QCOMPARE(column(model, PupilTableModel::PName), (QStringList{u"Аня"_s, u"Петька"_s}));
        QVERIFY(window.pupilMergeMenu()->menuFor(0) == nullptr);
    }
};

MOUSE_TEST_MAIN(TestJournalNamesWindow)
#include "tst_journal_names_window.moc"
