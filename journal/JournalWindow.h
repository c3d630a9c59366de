#pragma once
// The journal's window: every record of the open files in one table with a
// name filter, the per-pupil page with its chart, the panel of unreadable
// lines, export to CSV, printing and PDF of the class sheet.

#include "DesktopBrowser.h"
#include "Journal.h"
#include "JournalExport.h"
#include "JournalGuide.h"
#include "RecordTableModel.h"

#include <QMainWindow>

#include <functional>
#include <memory>

#include <vector>

class Dialogs;
class QAction;
class QDockWidget;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QTabWidget;
class QTableView;

namespace journal {

class BadLinesPanel;
class PupilMergeMenu;
class PupilView;

inline const QString kWindowTitle = QStringLiteral("Журнал результатов");
inline const QString kBadLinesTitle = QStringLiteral("Нечитаемые строки");
// Screens up to this wide get the window maximised at the first start.
inline constexpr int kWideScreen = 1440;

// Where the window looks for the guide and what opens it; unless given, the
// running program's places and the desktop's browser.
struct GuideServices {
    GuidePlaces places = programGuidePlaces();
    links::BrowserFactory* browsers = nullptr;
};

class JournalWindow : public QMainWindow {
    Q_OBJECT
public:
    JournalWindow(Journal& journal, Dialogs& dialogs, QWidget* parent = nullptr);
    JournalWindow(Journal& journal, Dialogs& dialogs, GuideServices guide,
                  QWidget* parent = nullptr);

    // Shows the window: maximised at the first start on a small screen.
    void showAtStart();
    // Opens the files, tells the user about those that could not be opened.
    void openFiles(const QStringList& paths);
    // Opens the class in `folder` in place of what is shown; a folder of
    // several classes offers them to choose from. Returns whether a class
    // was opened.
    bool openClassFolder(const QString& folder);
    // What a start opens: the class or the files the command line names,
    // else what startupChoice() says.
    void openAtStart(const QString& classFolder, const QStringList& files);
    // Opens the local files a drop carries, and a folder as a class; returns
    // whether it carried any.
    bool openDropped(const QMimeData* mime);
    bool exportCsv(const QString& path);
    // The export dialog's title: whether the file gets every row or the
    // filtered ones, and whether every column.
    QString exportCsvTitle() const;
    bool exportPdf(const QString& path);
    bool exportSummaryCsv(const QString& path);
    bool exportPupilPdf(const QString& path);
    // What an export's file dialog is titled: the export and whether it
    // holds the rows the filter leaves or all of them.
    enum class Export { RecordsCsv, SummaryCsv, SheetPdf, SheetPrint, PupilPdf };
    QString exportTitle(Export what);
    void showGuide();

    // The columns shown, in the order shown.
    std::vector<int> visibleColumns() const;
    RecordTableModel& model() { return model_; }
    QTableView* table() const { return table_; }
    QLineEdit* filterEdit() const { return filterEdit_; }
    PupilView* pupilView() const { return pupils_; }
    BadLinesPanel* badLinesPanel() const { return badPanel_; }
    int badLinesTab() const { return badTab_; }
    QTabWidget* tabs() const { return tabs_; }
    QMenu* classMenu() const { return classMenu_; }
    QLabel* startLabel() const { return startLabel_; }
    PupilMergeMenu* pupilMergeMenu() const { return merges_; }
    QAction* classListAction() const { return classList_; }
    // What «Список класса…» shows; editClassList unless set to another.
    using ClassListEditor = std::function<bool(QWidget*, Dialogs&, const QString& classFolder)>;
    void setClassListEditor(ClassListEditor editor) { classListEditor_ = std::move(editor); }
    QAction* pupilSettingsAction() const { return pupilSettings_; }
    // What «Настройки для учеников…» shows; editPupilSettings unless set to another.
    void setPupilSettingsEditor(ClassListEditor editor) {
        pupilSettingsEditor_ = std::move(editor);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void journal_Changed();
    void model_Changed();
    void mnuOpen_Click();
    void mnuOpenClass_Click();
    // The «Класс» menu and what it does (JournalWindowClass.cpp).
    void fillClassMenu();
    void mnuRenameClass_Click();
    void mnuForgetClass_Click();
    void mnuExcludeFile_Click();
    void mnuRestoreFiles_Click();
    void mnuStartAnew_Click();
    void mnuShowAll_Click();
    // Keeps the open class as it now is, and shows it.
    void classChanged();
    // The class's name in the title, its start date, the menu.
    void showClass();
    void mnuExportCsv_Click();
    void mnuExportPdf_Click();
    void mnuSummaryCsv_Click();
    void mnuPupilPdf_Click();
    // The class sheet of the pupils the pupils page shows.
    SheetContent sheetContent();
    void mnuPrint_Click();
    void mnuClassList_Click();
    void mnuPupilSettings_Click();
    void error(const QString& text);

    Journal& journal_;
    Dialogs& dialogs_;
    GuidePlaces guidePlaces_;
    // Opens the guide with the desktop's opener and says so when that fails.
    links::DesktopBrowserFactory desktopBrowsers_;
    links::BrowserFactory& browsers_;
    std::unique_ptr<links::Browser> browser_;
    RecordTableModel model_;
    QTabWidget* tabs_;
    QLineEdit* filterEdit_;
    QTableView* table_;
    PupilView* pupils_;
    BadLinesPanel* badPanel_;
    int badTab_ = 0;
    QLabel* status_;
    QMenu* classMenu_ = nullptr;
    QLabel* startLabel_;
    PupilMergeMenu* merges_;
    QAction* classList_ = nullptr;
    ClassListEditor classListEditor_;
    QAction* pupilSettings_ = nullptr;
    ClassListEditor pupilSettingsEditor_;
};

} // namespace journal
