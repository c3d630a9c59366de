#pragma once
// The class list editor: the names one a line, typed, pasted or taken from a
// text or CSV file, saved as the class folder's class.txt.

#include <QDialog>
#include <QString>

#include <functional>

class Dialogs;
class QPlainTextEdit;
class QPushButton;

namespace journal {

inline const QString kClassListTitle = QStringLiteral("Список класса");

class ClassListDialog : public QDialog {
    Q_OBJECT
public:
    ClassListDialog(Dialogs& dialogs, const QString& classFolder, QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return editor_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* saveButton() const { return save_; }

    // Asks for the file «Импорт из файла…» reads; empty when none was chosen.
    // A file dialog unless set to another.
    std::function<QString(QWidget* parent)> chooseFile;

    // Adds the names of the file at `path` below those in the editor.
    bool importFrom(const QString& path);
    // Writes class.txt; closes the dialog when written, tells why not when not.
    bool save();

private:
    void import_Click();

    Dialogs& dialogs_;
    QString folder_;
    QPlainTextEdit* editor_;
    QPushButton* import_;
    QPushButton* save_;
};

// Shows the editor for the class in `classFolder`; returns whether the list
// was saved.
bool editClassList(QWidget* parent, Dialogs& dialogs, const QString& classFolder);

} // namespace journal
