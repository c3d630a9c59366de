#pragma once
// The journal's window: every record of the open files in one table with a
// name filter, the per-pupil page with its chart, the panel of unreadable
// lines, export to CSV, printing and PDF of the class sheet.

#include "DesktopBrowser.h"
#include "Journal.h"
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
class QMimeData;
class QTabWidget;
class QTableView;

namespace journal {

class BadLinesPanel;
class PupilMergeMenu;
class PupilView;

inline const QString kWindowTitle = QStringLiteral("Журнал результатов");
inline const QString kBadLinesTitle = QStringLiteral("Нечитаемые строки");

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

    // Opens the files, tells the user about those that could not be opened.
    void openFiles(const QStringList& paths);
    // Opens the local files a drop carries; returns whether it carried any.
    bool openDropped(const QMimeData* mime);
    bool exportCsv(const QString& path);
    // The export dialog's title: whether the file gets every row or the
    // filtered ones, and whether every column.
    QString exportCsvTitle() const;
    bool exportPdf(const QString& path);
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
    PupilMergeMenu* pupilMergeMenu() const { return merges_; }
    QAction* classListAction() const { return classList_; }
    // What «Список класса…» shows; editClassList unless set to another.
    using ClassListEditor = std::function<bool(QWidget*, Dialogs&, const QString& classFolder)>;
    void setClassListEditor(ClassListEditor editor) { classListEditor_ = std::move(editor); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void journal_Changed();
    void model_Changed();
    void mnuOpen_Click();
    void mnuExportCsv_Click();
    void mnuExportPdf_Click();
    void mnuPrint_Click();
    void mnuClassList_Click();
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
    PupilMergeMenu* merges_;
    QAction* classList_ = nullptr;
    ClassListEditor classListEditor_;
};

} // namespace journal
