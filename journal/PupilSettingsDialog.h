#pragma once
// «Настройки для учеников»: the class's settings.ini edited for the whole
// class, one computer or one pupil of the class list, each setting explained,
// with a picture of the trainer's first exercise at the chosen size.

#include "PupilSettings.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

class Dialogs;
class QComboBox;
class QLabel;
class QPushButton;

namespace journal {

inline const QString kPupilSettingsTitle = QStringLiteral("Настройки для учеников");

// The trainer's main window in its first exercise, drawn at a size: the
// picture holds the window at 200 %, so that a smaller size shows smaller.
class TrainerPreview : public QWidget {
    Q_OBJECT
public:
    explicit TrainerPreview(QWidget* parent = nullptr);
    void setSize(int size);
    int size() const { return size_; }
    QSize sizeHint() const override { return {380, 310}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int size_ = 100;
};

class PupilSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // `school` is the system-wide file's content: what the class's settings
    // stand on when they leave something unset.
    PupilSettingsDialog(Dialogs& dialogs, const QString& classFolder,
                        const pupilsettings::File& school, QWidget* parent = nullptr);

    // Whom the settings shown are for: the whole class, a computer, a pupil.
    QComboBox* scopeBox() const { return scope_; }
    QComboBox* sizeBox() const { return size_; }
    QComboBox* paceBox() const { return pace_; }
    QComboBox* doubleClickBox() const { return doubleClick_; }
    QComboBox* dragBox() const { return drag_; }
    QLabel* fitLabel() const { return fit_; }
    QLabel* noteLabel() const { return note_; }
    QLabel* previewLabel() const { return previewNote_; }
    TrainerPreview* preview() const { return preview_; }
    QPushButton* saveButton() const { return save_; }
    // The section headers the scope box offers, in its order.
    const QStringList& scopes() const { return headers_; }

    // Writes settings.ini; closes the dialog when written, tells why not when not.
    bool save();

private:
    void fillChoices(bool wholeClass);
    void showScope(int index);
    void keepScope();
    void sizeChosen();
    QString scopeText(int index) const;

    Dialogs& dialogs_;
    QString folder_;
    pupilsettings::File school_;
    pupilsettings::File file_;
    QStringList headers_;
    int shown_ = -1;
    QComboBox* scope_;
    QComboBox* size_;
    QComboBox* pace_;
    QComboBox* doubleClick_;
    QComboBox* drag_;
    QLabel* fit_;
    QLabel* note_;
    QLabel* previewNote_;
    TrainerPreview* preview_;
    QPushButton* save_;
};

// Shows the dialog for the class in `classFolder` over the school's own
// settings; returns whether the settings were saved.
bool editPupilSettings(QWidget* parent, Dialogs& dialogs, const QString& classFolder);

} // namespace journal
