// The window's class: opening a class folder, the «Класс» menu of the
// classes kept, the files kept out and the date the results start from.

#include "ClassFolder.h"
#include "Dialogs.h"
#include "JournalPlaces.h"
#include "JournalWindow.h"

#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

namespace journal {

namespace {

// Day-first date used in the start label and in the «Начать заново» question.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// A class's file as the teacher knows it: the computer's folder and the file.
QString shortName(const QString& folder, const QString& path) {
    // Path relative to the class folder. Example: folder /home/t/5A and file
    // /home/t/5A/day1/results.txt give "day1/results.txt".
    return QDir(folder).relativeFilePath(path);
}

} // namespace

// A folder that reads with an error opens nothing and leaves what is shown in place.
bool JournalWindow::openClassFolder(const QString& folder) {
    const ClassFolderContents contents = readClassFolder(folder);
    if (!contents.error.isEmpty()) {
        error(QStringLiteral("Не удалось открыть папку «%1»: %2").arg(folder, contents.error));
        return false;
    }
    QString chosen = contents.folder;
    // A folder holding classes: a single class opens straight away; with several, the user picks
    // one by its folder name, and a cancel or out-of-range pick opens nothing.
    if (contents.isShared()) {
        if (contents.classes.size() == 1) {
            chosen = contents.classes.first();
        } else {
            QStringList names;
            for (const QString& path : contents.classes)
                names << QFileInfo(path).fileName();
            const int pick = dialogs_.chooseItem(
                this, QStringLiteral("В папке «%1» несколько классов. Какой открыть?").arg(folder),
                QStringLiteral("Открыть класс"), names);
            if (pick < 0 || pick >= contents.classes.size())
                return false;
            chosen = contents.classes[pick];
        }
    }
    // Remembered classes are found by canonical path, so another spelling of the same folder finds
    // the same entry; when none is remembered the name, excluded files and start are empty.
    const RememberedClass kept = rememberedClass(QFileInfo(chosen).canonicalFilePath());
    const QStringList errors = journal_.openClass(chosen, kept.name, kept.excluded, kept.start);
    // An empty class folder after opening means the class did not open at all.
    if (journal_.classFolder().isEmpty()) {
        error(errors.join(u'\n'));
        return false;
    }
    // The class is kept and shown before partial errors are reported, so a few bad files do not
    // lose it.
    classChanged();
    if (!errors.isEmpty())
        error(errors.join(u'\n'));
    return true;
}

// A class on the command line opens first and then any named files join it; with neither, the
// remembered choice is used.
void JournalWindow::openAtStart(const QString& classFolder, const QStringList& files) {
    if (!classFolder.isEmpty()) {
        openClassFolder(classFolder);
    } else if (files.isEmpty()) {
        const StartupChoice choice = startupChoice();
        if (!choice.classFolder.isEmpty())
            openClassFolder(choice.classFolder);
        else if (!choice.files.isEmpty())
            openFiles(choice.files);
        return;
    }
    if (!files.isEmpty())
        openFiles(files);
}

// rememberClass() may add a number to a name another class has; the name it returns is written
// back so the title shows it.
void JournalWindow::classChanged() {
    if (!journal_.classFolder().isEmpty()) {
        const RememberedClass kept =
            rememberClass({journal_.className(), journal_.classFolder(), journal_.excludedFiles(),
                           journal_.startDate()});
        journal_.setClassName(kept.name);
    }
    showClass();
}

// Example title: «Журнал результатов — 5А». The start label is hidden when no start date is set.
void JournalWindow::showClass() {
    const QString name = journal_.className();
    setWindowTitle(name.isEmpty() ? kWindowTitle
                                  : QStringLiteral("%1 — %2").arg(kWindowTitle, name));
    const QDateTime start = journal_.startDate();
    startLabel_->setText(
        start.isValid()
            ? QStringLiteral("Показаны результаты с %1").arg(start.date().toString(kDateFormat))
            : QString());
    startLabel_->setVisible(start.isValid());
    fillClassMenu();
}

void JournalWindow::fillClassMenu() {
    if (classMenu_ == nullptr)
        return;
    classMenu_->clear();
    const QString open = journal_.classFolder();
    // The group keeps one check mark among the remembered classes.
    auto* group = new QActionGroup(classMenu_);
    for (const RememberedClass& kept : rememberedClasses()) {
        QAction* item = classMenu_->addAction(kept.name);
        item->setCheckable(true);
        item->setChecked(kept.folder == open);
        item->setToolTip(kept.folder);
        group->addAction(item);
        const QString folder = kept.folder;
        // Clicking the open class, or a class that fails to open, repaints the menu, since the
        // group has already moved the check to the clicked item.
        connect(item, &QAction::triggered, this, [this, folder] {
            // The check mark stays on the class shown, whatever came of the click.
            if (folder == journal_.classFolder() || !openClassFolder(folder))
                showClass();
        });
    }
    // The separator appears only when at least one class is remembered.
    if (!group->actions().isEmpty())
        classMenu_->addSeparator();
    const bool haveClass = !open.isEmpty();
    classMenu_
        ->addAction(QStringLiteral("Переименовать класс…"), this,
                    &JournalWindow::mnuRenameClass_Click)
        ->setEnabled(haveClass);
    classMenu_
        ->addAction(QStringLiteral("Забыть класс"), this, &JournalWindow::mnuForgetClass_Click)
        ->setEnabled(haveClass);
    classMenu_->addSeparator();
    // The list belongs to a class folder: without one there is nowhere to keep it.
    classList_ = classMenu_->addAction(QStringLiteral("Список класса…"), this,
                                       &JournalWindow::mnuClassList_Click);
    classList_->setEnabled(haveClass);
    pupilSettings_ = classMenu_->addAction(QStringLiteral("Настройки для учеников…"), this,
                                           &JournalWindow::mnuPupilSettings_Click);
    pupilSettings_->setEnabled(haveClass);
    classMenu_->addSeparator();
    classMenu_
        ->addAction(QStringLiteral("Убрать файл…"), this, &JournalWindow::mnuExcludeFile_Click)
        ->setEnabled(haveClass);
    classMenu_
        ->addAction(QStringLiteral("Вернуть убранные файлы"), this,
                    &JournalWindow::mnuRestoreFiles_Click)
        ->setEnabled(!journal_.excludedFiles().isEmpty());
    classMenu_->addSeparator();
    classMenu_->addAction(QStringLiteral("Начать заново"), this, &JournalWindow::mnuStartAnew_Click)
        ->setEnabled(haveClass);
    classMenu_
        ->addAction(QStringLiteral("Показать всё снова"), this, &JournalWindow::mnuShowAll_Click)
        ->setEnabled(journal_.startDate().isValid());
}

void JournalWindow::mnuOpenClass_Click() {
    QString from = journal_.classFolder();
    // The dialog starts in the parent of the open class, where the other classes are likely to
    // sit.
    if (!from.isEmpty())
        from = QFileInfo(from).absolutePath();
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Открыть папку класса"), from);
    if (!folder.isEmpty())
        openClassFolder(folder);
}

void JournalWindow::mnuRenameClass_Click() {
    const QString folder = journal_.classFolder();
    if (folder.isEmpty())
        return;
    const QString name = dialogs_
                             .input(this, QStringLiteral("Новое имя класса:"),
                                    QStringLiteral("Переименовать класс"), journal_.className())
                             .trimmed();
    // Blank names and the unchanged name are ignored without a message.
    if (name.isEmpty() || name == journal_.className())
        return;
    // The remembered entry is renamed first; the journal takes the name only when no other class
    // has it.
    if (!renameClass(folder, name)) {
        error(QStringLiteral("Класс с именем «%1» уже есть.").arg(name));
        return;
    }
    journal_.setClassName(name);
    showClass();
}

void JournalWindow::mnuForgetClass_Click() {
    const QString folder = journal_.classFolder();
    if (folder.isEmpty())
        return;
    const MsgResult answer = dialogs_.message(
        this,
        QStringLiteral("Забыть класс «%1»? Его файлы результатов останутся на месте.")
            .arg(journal_.className()),
        QStringLiteral("Забыть класс"), MsgButtons::YesNo, MsgIcon::Exclamation);
    if (answer != MsgResult::Yes)
        return;
    // Only the remembered entry goes and the journal is emptied; showClass() then restores the
    // plain title and the menu.
    forgetClass(folder);
    journal_.clear();
    showClass();
}

void JournalWindow::mnuExcludeFile_Click() {
    const QString folder = journal_.classFolder();
    const QStringList excluded = journal_.excludedFiles();
    QStringList files;
    QStringList names;
    // Offers only files not already kept out, listed by path inside the class folder.
    for (const QString& path : journal_.classFiles()) {
        if (excluded.contains(path))
            continue;
        files << path;
        names << shortName(folder, path);
    }
    if (files.isEmpty()) {
        error(QStringLiteral("В классе нет файлов, которые можно убрать."));
        return;
    }
    const int pick = dialogs_.chooseItem(
        this,
        QStringLiteral("Какой файл убрать из журнала? Его записи не будут показаны, "
                       "сам файл останется на месте."),
        QStringLiteral("Убрать файл"), names);
    if (pick < 0 || pick >= files.size())
        return;
    journal_.excludeFile(files[pick]);
    // Keeps the new excluded list in the remembered class.
    classChanged();
}

void JournalWindow::mnuRestoreFiles_Click() {
    const QStringList errors = journal_.restoreExcluded();
    // The class is kept before errors are shown, so files that came back stay restored even if
    // others failed.
    classChanged();
    if (!errors.isEmpty())
        error(errors.join(u'\n'));
}

void JournalWindow::mnuStartAnew_Click() {
    const QDate today = QDate::currentDate();
    const MsgResult answer = dialogs_.message(
        this,
        QStringLiteral("Начать заново? Результаты до %1 будут скрыты. Файлы результатов "
                       "останутся на месте, и всё можно будет показать снова.")
            .arg(today.toString(kDateFormat)),
        QStringLiteral("Начать заново"), MsgButtons::YesNo, MsgIcon::Exclamation);
    if (answer != MsgResult::Yes)
        return;
    // Midnight today: every result before today is hidden, and today's stay visible.
    journal_.setStartDate(QDateTime(today, QTime(0, 0)));
    classChanged();
}

void JournalWindow::mnuShowAll_Click() {
    // An invalid date means every result is shown.
    journal_.setStartDate({});
    classChanged();
}

} // namespace journal
