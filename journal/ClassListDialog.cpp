/*
 * Edits the class list file of one class folder. The constructor loads the existing list into a
 * plain text editor, import adds names from a chosen file, and save parses the editor's text as
 * the list reader would, writes it and closes the dialog. Messages go through the Dialogs object.
 * The file picker is the replaceable member chooseFile.
 */
#include "ClassListDialog.h"

#include "ClassList.h"
#include "Dialogs.h"
#include "NameMerges.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace journal {

namespace {

// A class list file is small; a file far beyond one is not a list.
constexpr qint64 kMaxImportBytes = 4 * 1024 * 1024;

} // namespace

ClassListDialog::ClassListDialog(Dialogs& dialogs, const QString& classFolder, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), folder_(classFolder), editor_(new QPlainTextEdit(this)),
      import_(new QPushButton(QStringLiteral("Импорт из файла…"), this)),
      save_(new QPushButton(QStringLiteral("Сохранить"), this)) {
    setWindowTitle(kClassListTitle);
    // chooseFile is a plain member that can be replaced after construction; import_Click calls it
    // only when it is set.
    chooseFile = [](QWidget* owner) {
        return QFileDialog::getOpenFileName(owner, QStringLiteral("Импорт списка класса"),
                                            QString(),
                                            QStringLiteral("Текст или CSV (*.txt *.csv);;Все "
                                                           "файлы (*)"));
    };
    auto* hint = new QLabel(
        QStringLiteral("Одно имя в строке, как ученики его пишут: «Фамилия Имя» или «Имя "
                       "Фамилия»."),
        this);
    hint->setWordWrap(true);
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QString path = QDir(folder_).filePath(QString::fromLatin1(classlist::kClassFileName));
    if (QFileInfo::exists(path)) {
        // When reading fails, the editor stays empty and the error is added under the hint; a read
        // with a note still loads its names.
        const classlist::ReadNames read = classlist::readNames(path);
        if (read.ok)
            editor_->setPlainText(read.names.join(u'\n'));
        // What the list lost on reading is lost on saving too: the teacher sees it first.
        const QString trouble = read.ok ? read.note : read.error;
        if (!trouble.isEmpty())
            hint->setText(hint->text() + u'\n' + trouble);
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(import_, QDialogButtonBox::ActionRole);
    buttons->addButton(save_, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    // Enter in the editor starts a new line; saving is the button's.
    import_->setAutoDefault(false);
    save_->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(editor_, 1);
    layout->addWidget(buttons);
    // Save is wired to the button's clicked signal rather than the box's accepted, so the dialog
    // closes only once save has written the list.
    connect(import_, &QPushButton::clicked, this, &ClassListDialog::import_Click);
    connect(save_, &QPushButton::clicked, this, &ClassListDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(420, 480);
}

void ClassListDialog::import_Click() {
    // An empty path, as a cancelled picker gives, changes nothing.
    const QString path = chooseFile ? chooseFile(this) : QString();
    if (!path.isEmpty())
        importFrom(path);
}

bool ClassListDialog::importFrom(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs_.message(this,
                         QStringLiteral("Не удалось открыть «%1»: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()),
                         kClassListTitle, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // At most kMaxImportBytes are read; the rest of a larger file is ignored.
    const QStringList names = importNames(file.read(kMaxImportBytes));
    // When the file gives no names, the editor keeps its text and only the message is shown.
    if (names.isEmpty()) {
        dialogs_.message(this,
                         QStringLiteral("В «%1» нет имён.").arg(QDir::toNativeSeparators(path)),
                         kClassListTitle, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    QString text = editor_->toPlainText();
    // Imported names go after the existing text, on a new line. An editor holding only whitespace
    // is replaced by the names instead.
    if (!text.trimmed().isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    editor_->setPlainText(text.trimmed().isEmpty() ? names.join(u'\n') : text + names.join(u'\n'));
    return true;
}

bool ClassListDialog::save() {
    // The names as the class list's reading will take them: cleaned, without
    // repeats, at most as many as the pupils' picker shows.
    const classlist::ReadNames read = classlist::parseNames(editor_->toPlainText().toUtf8());
    // The parsed names are written, not the raw text, so what is saved is what the class list's
    // reading will return; a non-empty result is the reason the write failed.
    const QString failed = writeClassList(folder_, read.names);
    if (!failed.isEmpty()) {
        dialogs_.message(this, failed, kClassListTitle, MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // The note about what parsing dropped is shown only after a successful write, just before the
    // dialog closes.
    if (!read.note.isEmpty())
        dialogs_.message(this, read.note, kClassListTitle, MsgButtons::Ok, MsgIcon::Exclamation);
    accept();
    return true;
}

// Returns true only when save wrote the list, since save is the only path that accepts the dialog.
bool editClassList(QWidget* parent, Dialogs& dialogs, const QString& classFolder) {
    ClassListDialog dialog(dialogs, classFolder, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace journal
