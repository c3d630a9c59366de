#pragma once
// The window where a pupil who cannot yet type finds their own name: the
// class first when there are several, then the class's names as large
// buttons, page by page when they do not fit the screen. «Другое имя…» opens
// the usual input box. Shown with exec() by QtDialogs; tests show it and
// press its buttons, and read the answer from `picked` or `pick()`.
//
// Names run down a column and then on to the next one, like the list in the
// class register the teacher reads from: all names with the same first
// letter stand together under each other, so a pupil who knows the letter
// their name begins with looks down one column instead of along zigzag rows.

#include "ClassList.h"
#include "Dialogs.h"

#include <QDialog>
#include <QList>
#include <QRect>
#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;

class NamePicker final : public QDialog {
    Q_OBJECT
public:
    // `area` is the screen's work area the window must fit in.
    NamePicker(Dialogs& dialogs, QList<classlist::ClassList> classes, QString prompt,
               const QString& title, QRect area, QWidget* parent = nullptr);

    const PupilPick& pick() const { return pick_; }

    // The class or name buttons of the page shown, in the order of the list.
    const QList<QPushButton*>& choices() const { return choices_; }
    bool showingClasses() const { return classIndex_ < 0; }
    int page() const { return page_; }
    int pageCount() const;
    // Rows and columns of a full page.
    int rows() const { return rows_; }
    int columns() const { return columns_; }

signals:
    void picked(const PupilPick& pick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QStringList& texts() const; // the classes' or the chosen class's names
    void showClasses();
    void showNames(int classIndex);
    void fitPages();
    void showPage(int page);
    void place();
    void choose(int index);
    void btnOther_Click();
    void finish(PupilPick pick);

    Dialogs& dialogs_;
    QList<classlist::ClassList> classes_;
    QStringList classNames_;
    QString prompt_;
    QRect area_;

    QLabel* lblHeading_ = nullptr;
    QWidget* grid_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    QPushButton* btnClasses_ = nullptr;
    QPushButton* btnPrev_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    QPushButton* btnOther_ = nullptr;
    QList<QPushButton*> pool_;    // every class or name button made so far
    QList<QPushButton*> choices_; // those of the page shown

    int classIndex_ = -1; // -1: the classes are shown
    int page_ = 0;
    int rows_ = 1;
    int columns_ = 1;
    QSize buttonSize_;
    PupilPick pick_;
};
