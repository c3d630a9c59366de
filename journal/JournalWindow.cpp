/*
 * Shows the journal's main window: one table of every record with a name filter, the pupils page,
 * day pages and a tab of unreadable lines, plus menus for opening, export, print and the guide.
 * Data flows one way: the Journal loads files and signals changed; the window then refreshes the
 * unreadable-lines tab and the status counts, while RecordTableModel's own signals keep the counts
 * current as filtering and sorting change the rows. The «Класс» menu and the remembering of
 * classes are in JournalWindowClass.cpp. Every failure reaches the user through error(), which
 * shows one message box via Dialogs.
 */
#include "JournalWindow.h"

#include "BadLinesPanel.h"
#include "ClassListDialog.h"
#include "CsvWriter.h"
#include "DayPages.h"
#include "Dialogs.h"
#include "JournalExport.h"
#include "JournalPlaces.h"
#include "PupilMergeMenu.h"
#include "PupilSettingsDialog.h"
#include "PupilView.h"
#include "SummaryCsv.h"
#include "TablePlace.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace journal {

// Delegates with default GuideServices, so the guide is found in the running program's places and
// opened with the desktop's browser.
JournalWindow::JournalWindow(Journal& journal, Dialogs& dialogs, QWidget* parent)
    : JournalWindow(journal, dialogs, GuideServices{}, parent) {}

// browsers_ binds to desktopBrowsers_ unless a factory is passed in; this relies on
// desktopBrowsers_ being declared, and so built, before browsers_. The merge menu's lambda and
// journal_ both refer to the Journal, so it must outlive the window. Both editors start as the
// library's editClassList and editPupilSettings.
JournalWindow::JournalWindow(Journal& journal, Dialogs& dialogs, GuideServices guide,
                             QWidget* parent)
    : QMainWindow(parent), journal_(journal), dialogs_(dialogs),
      guidePlaces_(std::move(guide.places)), desktopBrowsers_(dialogs),
      browsers_(guide.browsers != nullptr ? *guide.browsers : desktopBrowsers_), model_(journal),
      tabs_(new QTabWidget(this)), filterEdit_(new QLineEdit), table_(new QTableView),
      pupils_(new PupilView(journal)), badPanel_(new BadLinesPanel), status_(new QLabel),
      startLabel_(new QLabel),
      merges_(new PupilMergeMenu(
          *pupils_, journal, dialogs, [&journal] { return journal.classFolder(); }, this)),
      classListEditor_(editClassList), pupilSettingsEditor_(editPupilSettings) {
    // Plain title for now; showClass() adds the class's name once a class is open.
    setWindowTitle(kWindowTitle);
    // The menu entry's picture, so that the taskbar shows the same one.
    setWindowIcon(QIcon(QStringLiteral(":/journal/journal.svg")));
    // Enables dragEnterEvent/dropEvent, which open dropped files and folders.
    setAcceptDrops(true);

    filterEdit_->setPlaceholderText(QStringLiteral("Поиск по имени"));
    filterEdit_->setClearButtonEnabled(true);
    // Before any widths are set, so the header has ColumnCount sections to size.
    table_->setModel(&model_);
    table_->setSortingEnabled(true);
    // The table starts sorted by time, oldest first.
    table_->horizontalHeader()->setSortIndicator(ColTime, Qt::AscendingOrder);
    table_->horizontalHeader()->setSectionsMovable(true);
    table_->verticalHeader()->hide();
    // Row height is the font's height plus 6 pixels, so bigger desktop fonts get taller rows.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setDefaultSectionSize(60);
    table_->setColumnWidth(ColTime, 128);
    table_->setColumnWidth(ColSource, 96);
    table_->setColumnWidth(ColName, 200);
    table_->setColumnWidth(ColActivity, 122);
    // Long settings are cut short here and whole in the cell's tooltip.
    table_->setColumnWidth(ColSettings, 110);
    // The file's line and the games' table columns say little to a teacher:
    // hidden until asked for in «Вид» → «Столбцы».
    table_->setColumnHidden(ColLine, true);
    // The names take whatever room the window has beyond the numbers.
    table_->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    // Every title whole, also in a desktop theme's bigger font: its text and
    // the style's margins (the sort mark may then cover a title's end).
    {
        // Widens every column except the stretching name column so its title fits. Example: a
        // title 50 pixels wide with a header margin of 4 needs 50 + 8 + 4 = 62; a column already
        // wider keeps its width.
        const QHeaderView* header = table_->horizontalHeader();
        const QFontMetrics metrics(header->font());
        const int margins =
            2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < ColumnCount; ++c) {
            if (c == ColName)
                continue;
            const QString title = model_.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            table_->setColumnWidth(c, std::max(table_->columnWidth(c),
                                               metrics.horizontalAdvance(title) + margins + 4));
        }
        // And the dates whole.
        const int date =
            QFontMetrics(table_->font()).horizontalAdvance(QStringLiteral("00.00.0000 00:00"));
        // The time column also fits a full date and time in the table's own font, with 8 pixels
        // beyond the margins.
        table_->setColumnWidth(ColTime, std::max(table_->columnWidth(ColTime), date + margins + 8));
    }

    // The «Записи» tab: the filter line above the table, the table taking all spare height.
    auto* records = new QWidget;
    auto* layout = new QVBoxLayout(records);
    layout->addWidget(filterEdit_);
    layout->addWidget(table_, 1);
    tabs_->addTab(records, QStringLiteral("Записи"));
    tabs_->addTab(pupils_, QStringLiteral("Ученики"));
    addDayPages(*this, *tabs_, journal_, dialogs_);
    // A tab of its own: shown below the tables it left them a few rows.
    badTab_ = tabs_->addTab(badPanel_, kBadLinesTitle);
    setCentralWidget(tabs_);
    statusBar()->addWidget(status_, 1);
    statusBar()->addPermanentWidget(startLabel_);
    startLabel_->hide();

    // Must come after the columns are hidden: the «Столбцы» check marks copy the table's state
    // when they are built.
    buildMenus();
    // Each keystroke refilters the model; the counts then follow through the model's signals
    // below.
    connect(filterEdit_, &QLineEdit::textChanged, &model_, &RecordTableModel::setFilter);
    connect(pupils_, &PupilView::pupilPdfRequested, this, &JournalWindow::mnuPupilPdf_Click);
    // Any load or change of files refreshes the unreadable-lines tab and the counts.
    connect(&journal_, &Journal::changed, this, &JournalWindow::journal_Changed);
    // A new start date only changes the status label, the title and the class menu.
    connect(&journal_, &Journal::startDateChanged, this, &JournalWindow::showClass);
    // The counts follow the model, the panel only the files (not each
    // keystroke of the filter).
    connect(&model_, &QAbstractItemModel::modelReset, this, &JournalWindow::model_Changed);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &JournalWindow::model_Changed);
    connect(&model_, &QAbstractItemModel::layoutChanged, this, &JournalWindow::model_Changed);
    connect(&model_, &QAbstractItemModel::dataChanged, this, &JournalWindow::model_Changed);
    keepPlace(table_);

    // An invalid size means no size has been remembered yet; 1100×720 is used then.
    const QSize size = rememberedWindowSize();
    resize(size.isValid() ? size : QSize(1100, 720));
    // Fills the status bar and the unreadable-lines tab for whatever the Journal already holds.
    journal_Changed();
}

// A remembered size means this is not the first start, and the window is shown at that size.
void JournalWindow::showAtStart() {
    // On a school laptop's screen the first start takes all of it: the
    // tables' columns fit 1366 pixels, not 1100.
    if (!rememberedWindowSize().isValid() && screen() != nullptr &&
        screen()->availableGeometry().width() <= kWideScreen)
        showMaximized();
    else
        show();
}

// Builds «Файл», «Вид», «Класс» and «Справка» once; only «Класс» is rebuilt later, by
// fillClassMenu().
void JournalWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->addAction(QStringLiteral("Открыть…"), QKeySequence::Open, this,
                    &JournalWindow::mnuOpen_Click);
    file->addAction(QStringLiteral("Открыть папку класса…"), this,
                    &JournalWindow::mnuOpenClass_Click);
    file->addSeparator();
    file->addAction(QStringLiteral("Экспорт в CSV…"), this, &JournalWindow::mnuExportCsv_Click);
    file->addAction(QStringLiteral("Сводка по ученикам в CSV…"), this,
                    &JournalWindow::mnuSummaryCsv_Click);
    file->addAction(QStringLiteral("Лист класса в PDF…"), this, &JournalWindow::mnuExportPdf_Click);
    file->addAction(QStringLiteral("Успехи ученика в PDF…"), this,
                    &JournalWindow::mnuPupilPdf_Click);
    file->addAction(QStringLiteral("Печать листа класса…"), QKeySequence::Print, this,
                    &JournalWindow::mnuPrint_Click);
    file->addSeparator();
    file->addAction(QStringLiteral("Выход"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Вид"));
    // Jumps to the unreadable-lines tab through the index kept when it was added.
    view->addAction(kBadLinesTitle, this, [this] { tabs_->setCurrentIndex(badTab_); });
    QMenu* columns = view->addMenu(QStringLiteral("Столбцы"));
    // One check item per column; turning it off hides the column, which also drops it from
    // visibleColumns() and so from CSV export.
    for (int c = 0; c < ColumnCount; ++c) {
        QAction* shown = columns->addAction(columnTitle(c));
        shown->setCheckable(true);
        shown->setChecked(!table_->isColumnHidden(c));
        connect(shown, &QAction::toggled, this,
                [this, c](bool on) { table_->setColumnHidden(c, !on); });
    }

    // classMenu_ must be set before fillClassMenu(), which does nothing while it is null.
    classMenu_ = menuBar()->addMenu(QStringLiteral("&Класс"));
    fillClassMenu();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Справка"));
    help->addAction(QStringLiteral("Справка"), QKeySequence::HelpContents, this,
                    &JournalWindow::showGuide);
}

// Status text: files, all records, rows shown after filtering, then unreadable lines and
// unavailable files when there are any.
void JournalWindow::model_Changed() {
    const RecordStore& store = journal_.store();
    QString text = QStringLiteral("Файлов: %1. Записей: %2, показано: %3.")
                       .arg(store.sourceCount())
                       .arg(store.size())
                       .arg(model_.rowCount());
    if (store.badLineCount() > 0)
        text += QStringLiteral(" Нечитаемых строк: %1 (вкладка «%2»).")
                    .arg(store.badLineCount())
                    .arg(kBadLinesTitle);
    int troubled = 0;
    // A file counts as unavailable when it is missing or its refusal text is non-empty; a file
    // with both counts once.
    for (int s = 0; s < store.sourceCount(); ++s)
        troubled += store.source(s).missing || !store.source(s).refusal.isEmpty() ? 1 : 0;
    if (troubled > 0)
        text += QStringLiteral(" Недоступных файлов: %1 (вкладка «%2»).")
                    .arg(troubled)
                    .arg(kBadLinesTitle);
    status_->setText(text);
}

// The class actions stay disabled without a class folder; they are null only until fillClassMenu()
// first runs, which reassigns them each time it rebuilds the menu.
void JournalWindow::journal_Changed() {
    if (classList_ != nullptr)
        classList_->setEnabled(!journal_.classFolder().isEmpty());
    if (pupilSettings_ != nullptr)
        pupilSettings_->setEnabled(!journal_.classFolder().isEmpty());
    badPanel_->show(journal_.store(), journal_.results().warnings());
    // Whether the tab title carries a count depends on the panel's problem count; the number shown
    // is the unreadable lines plus the results' warnings.
    const int problems = badPanel_->problemCount();
    tabs_->setTabText(badTab_,
                      problems == 0
                          ? kBadLinesTitle
                          : QStringLiteral("%1 (%2)")
                                .arg(kBadLinesTitle)
                                .arg(journal_.store().badLineCount() +
                                     static_cast<qint64>(journal_.results().warnings().size())));
    // The model has taken the change in already; it may not have told of it
    // (no record came and none is shown).
    model_Changed();
}

namespace {
// The writers' failure texts, shared with the export mode, start in lower
// case; a message box shows them as a sentence.
QString sentence(QString text) {
    // Only the first character is raised; an empty text stays empty.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}
} // namespace

// Every failure is shown as one error box with the window's plain title and an Ok button.
void JournalWindow::error(const QString& text) {
    dialogs_.message(this, text, kWindowTitle, MsgButtons::Ok, MsgIcon::Error);
}

void JournalWindow::openFiles(const QStringList& paths) {
    // All failures of one open are joined into a single message, one per line, not one box per
    // file.
    const QStringList errors = journal_.open(paths);
    if (!errors.isEmpty())
        error(errors.join(u'\n'));
    // Files added to a class are not kept: the class is opened next time.
    if (journal_.classFolder().isEmpty())
        rememberFiles(journal_.paths());
}

// Drops are handled here and not in dropEvent, so that code holding a QMimeData can open a drop
// the same way.
bool JournalWindow::openDropped(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls())
        return false;
    QStringList paths;
    QString folder;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        // The first folder is the class; a class is one folder.
        const QString path = url.toLocalFile();
        // Only the first folder opens as a class; later folders are ignored, while every file is
        // kept.
        if (QFileInfo(path).isDir()) {
            if (folder.isEmpty())
                folder = path;
        } else {
            paths << path;
        }
    }
    if (paths.isEmpty() && folder.isEmpty())
        return false;
    // The folder is opened before the files, so with a class open the dropped files join it and
    // are not remembered as loose files.
    if (!folder.isEmpty())
        openClassFolder(folder);
    if (!paths.isEmpty())
        openFiles(paths);
    return true;
}

// The drag is accepted only when at least one URL is a local file; otherwise the window refuses
// the drop.
void JournalWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* mime = event->mimeData();
    if (mime == nullptr || !mime->hasUrls())
        return;
    // urls() makes a new list each call: one list, both ends of it.
    const QList<QUrl> urls = mime->urls();
    if (std::any_of(urls.cbegin(), urls.cend(), [](const QUrl& u) { return u.isLocalFile(); }))
        event->acceptProposedAction();
}

void JournalWindow::dropEvent(QDropEvent* event) {
    if (event->mimeData() == nullptr || !event->mimeData()->hasUrls())
        return;
    // Any message box waits until the drop is over.
    const QList<QUrl> urls = event->mimeData()->urls();
    // The URLs are copied out first because the event's data is gone once the handler returns;
    // opening runs later on the event loop.
    event->acceptProposedAction();
    QMetaObject::invokeMethod(
        this,
        [this, urls] {
            // Rebuilds a mime object from the copied URLs so openDropped gets its usual input.
            QMimeData mime;
            mime.setUrls(urls);
            openDropped(&mime);
        },
        Qt::QueuedConnection);
}

// The size saved here is used at the next start, and also stops showAtStart from maximising.
void JournalWindow::closeEvent(QCloseEvent* event) {
    rememberWindowSize(size());
    QMainWindow::closeEvent(event);
}

// Walks the header in visual order and maps each position to its model column, so moved columns
// export as arranged. Example: with Name dragged first, the result starts with ColName.
std::vector<int> JournalWindow::visibleColumns() const {
    const QHeaderView* header = table_->horizontalHeader();
    std::vector<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns.push_back(logical);
    }
    return columns;
}

bool JournalWindow::exportCsv(const QString& path) {
    QString reason;
    // Writes the model's current rows with the visible columns only; on failure the writer's
    // reason becomes a capitalised message.
    if (writeCsvFile(path, journal_.store(), model_.view().rows(), visibleColumns(), &reason))
        return true;
    error(sentence(writeFailedText(path, reason)));
    return false;
}

bool JournalWindow::exportPdf(const QString& path) {
    QString reason;
    if (writeSheetPdf(path, journal_.store(), sheetContent(), &reason))
        return true;
    error(sentence(writeFailedText(path, reason)));
    return false;
}

// Takes the pupils the pupils page shows now, with its filter applied, and the journal's period;
// used by both the PDF and the print.
SheetContent JournalWindow::sheetContent() {
    // The class's name comes with the class folder; none for loose files.
    return {pupils_->model().shownRows(), QString(), journal_.period()};
}

bool JournalWindow::exportSummaryCsv(const QString& path) {
    QString reason;
    // The summary lists the open files' paths along with the pupils shown.
    if (writeSummaryCsvFile(path, pupils_->model().shownRows(), sourcePaths(journal_.store()),
                            &reason))
        return true;
    error(sentence(writeFailedText(path, reason)));
    return false;
}

bool JournalWindow::exportPupilPdf(const QString& path) {
    QString reason;
    if (pupils_->writePupilPdf(path, &reason))
        return true;
    error(sentence(writeFailedText(path, reason)));
    return false;
}

// Builds the pupil-row phrase once: "показанные: shown из total" when the pupils filter has any
// non-blank text, "все: total" otherwise. Example: 3 of 25 pupils left by the filter gives «Сводка
// по ученикам в CSV (показанные: 3 из 25)».
QString JournalWindow::exportTitle(Export what) {
    const auto rows = [](int shown, std::size_t total, bool filtered) {
        return filtered ? QStringLiteral("показанные: %1 из %2").arg(shown).arg(total)
                        : QStringLiteral("все: %1").arg(total);
    };
    PupilTableModel& pupils = pupils_->model();
    const QString pupilRows =
        rows(pupils.rowCount(), pupils.totalRows(), !pupils.filter().trimmed().isEmpty());
    switch (what) {
    case Export::RecordsCsv:
        // The records export judges filtering by counts, not by the filter text; see
        // exportCsvTitle().
        return exportCsvTitle();
    case Export::SummaryCsv:
        return QStringLiteral("Сводка по ученикам в CSV (%1)").arg(pupilRows);
    case Export::SheetPdf:
        return QStringLiteral("Лист класса в PDF (%1)").arg(pupilRows);
    case Export::SheetPrint:
        return QStringLiteral("Печать листа класса (%1)").arg(pupilRows);
    case Export::PupilPdf:
        // A single pupil's PDF names that pupil instead of a count.
        return QStringLiteral("Успехи ученика в PDF (%1)").arg(pupils_->pupilName());
    }
    return {};
}

void JournalWindow::showGuide() {
    // An empty path means the guide was not found in any place; the message names the installed
    // place.
    const QString path = findGuide(guidePlaces_);
    if (path.isEmpty()) {
        error(QStringLiteral("Справка не найдена: %1").arg(guidePlaces_.installed));
        return;
    }
    // The guide is opened as a local file URL through the browser factory, which reports its own
    // failures.
    links::OpenLink(QUrl::fromLocalFile(path).toString(), browser_, browsers_);
}

void JournalWindow::mnuOpen_Click() {
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, QStringLiteral("Открыть файлы результатов"), QString(),
                                      QStringLiteral("Файлы результатов (*.txt);;Все файлы (*)"));
    // A cancelled dialog gives an empty list and nothing is opened.
    if (!paths.isEmpty())
        openFiles(paths);
}

QString JournalWindow::exportCsvTitle() const {
    // Merged records are left out of the total because the table does not show them. Example: 120
    // records with 5 merged and 80 shown gives "показанные: 80 из 115".
    std::size_t all = 0;
    const RecordStore& store = journal_.store();
    for (std::size_t i = 0; i < store.size(); ++i)
        all += (store.flags(i) & FlagMerged) == 0 ? 1 : 0;
    const auto shown = static_cast<std::size_t>(model_.rowCount());
    const std::vector<int> columns = visibleColumns();
    QString what = shown == all ? QStringLiteral("все: %1").arg(shown)
                                : QStringLiteral("показанные: %1 из %2").arg(shown).arg(all);
    // The line column is hidden from the start, so this suffix appears until every column is
    // turned on.
    if (columns.size() != static_cast<std::size_t>(ColumnCount))
        what += QStringLiteral(", только показанные столбцы");
    return QStringLiteral("Экспорт в CSV (%1)").arg(what);
}

void JournalWindow::mnuExportCsv_Click() {
    const QString path = QFileDialog::getSaveFileName(this, exportTitle(Export::RecordsCsv),
                                                      QStringLiteral("журнал.csv"),
                                                      QStringLiteral("Таблица CSV (*.csv)"));
    // The export runs only when the user chose a path; a cancelled dialog returns an empty one.
    if (!path.isEmpty())
        exportCsv(path);
}

void JournalWindow::mnuExportPdf_Click() {
    const QString path = QFileDialog::getSaveFileName(this, exportTitle(Export::SheetPdf),
                                                      QStringLiteral("лист класса.pdf"),
                                                      QStringLiteral("Документ PDF (*.pdf)"));
    if (!path.isEmpty())
        exportPdf(path);
}

void JournalWindow::mnuSummaryCsv_Click() {
    const QString path = QFileDialog::getSaveFileName(this, exportTitle(Export::SummaryCsv),
                                                      QStringLiteral("сводка.csv"),
                                                      QStringLiteral("Таблица CSV (*.csv)"));
    if (!path.isEmpty())
        exportSummaryCsv(path);
}

// Also reached from the pupils page's own request; without a selected pupil it moves to that page
// and says to choose one.
void JournalWindow::mnuPupilPdf_Click() {
    if (!pupils_->hasPupil()) {
        tabs_->setCurrentWidget(pupils_);
        error(QStringLiteral("Выберите ученика на вкладке «Ученики»."));
        return;
    }
    // The suggested file name is the pupil's name with ".pdf".
    const QString path = QFileDialog::getSaveFileName(this, exportTitle(Export::PupilPdf),
                                                      pupils_->pupilName() + QStringLiteral(".pdf"),
                                                      QStringLiteral("Документ PDF (*.pdf)"));
    if (!path.isEmpty())
        exportPupilPdf(path);
}

void JournalWindow::mnuPrint_Click() {
    // Printing happens only when the dialog is accepted; a cancel shows nothing.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(exportTitle(Export::SheetPrint));
    QString reason;
    if (dialog.exec() == QDialog::Accepted &&
        !writeClassSheet(printer, journal_.store(), sheetContent(), &reason))
        error(sentence(printFailedText(reason)));
}

// The merge menu reloads only when the editor reports true; an unset editor does nothing.
void JournalWindow::mnuClassList_Click() {
    const QString folder = journal_.classFolder();
    if (!folder.isEmpty() && classListEditor_ && classListEditor_(this, dialogs_, folder))
        merges_->reload();
}

void JournalWindow::mnuPupilSettings_Click() {
    const QString folder = journal_.classFolder();
    if (!folder.isEmpty() && pupilSettingsEditor_)
        pupilSettingsEditor_(this, dialogs_, folder);
}

} // namespace journal
