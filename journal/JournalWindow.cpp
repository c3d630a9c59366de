#include "JournalWindow.h"

#include "BadLinesPanel.h"
#include "ClassListDialog.h"
#include "CsvWriter.h"
#include "Dialogs.h"
#include "JournalExport.h"
#include "JournalPlaces.h"
#include "PupilMergeMenu.h"
#include "PupilView.h"
#include "TablePlace.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace journal {

JournalWindow::JournalWindow(Journal& journal, Dialogs& dialogs, QWidget* parent)
    : JournalWindow(journal, dialogs, GuideServices{}, parent) {}

JournalWindow::JournalWindow(Journal& journal, Dialogs& dialogs, GuideServices guide,
                             QWidget* parent)
    : QMainWindow(parent), journal_(journal), dialogs_(dialogs),
      guidePlaces_(std::move(guide.places)), desktopBrowsers_(dialogs),
      browsers_(guide.browsers != nullptr ? *guide.browsers : desktopBrowsers_), model_(journal),
      tabs_(new QTabWidget(this)), filterEdit_(new QLineEdit), table_(new QTableView),
      pupils_(new PupilView(journal)), badPanel_(new BadLinesPanel), status_(new QLabel),
      merges_(new PupilMergeMenu(
          *pupils_, journal, dialogs, [&journal] { return journal.classFolder(); }, this)),
      classListEditor_(editClassList) {
    setWindowTitle(kWindowTitle);
    // The menu entry's picture, so that the taskbar shows the same one.
    setWindowIcon(QIcon(QStringLiteral(":/journal/journal.svg")));
    setAcceptDrops(true);

    filterEdit_->setPlaceholderText(QStringLiteral("Поиск по имени"));
    filterEdit_->setClearButtonEnabled(true);
    table_->setModel(&model_);
    table_->setSortingEnabled(true);
    table_->horizontalHeader()->setSortIndicator(ColTime, Qt::AscendingOrder);
    table_->horizontalHeader()->setSectionsMovable(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setDefaultSectionSize(76);
    table_->setColumnWidth(ColTime, 120);
    table_->setColumnWidth(ColSource, 110);
    table_->setColumnWidth(ColName, 220);
    table_->setColumnWidth(ColActivity, 130);
    // The file's line and the games' table columns say little to a teacher:
    // hidden until asked for in «Вид» → «Столбцы».
    table_->setColumnHidden(ColLine, true);
    // The names take whatever room the window has beyond the numbers.
    table_->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);

    auto* records = new QWidget;
    auto* layout = new QVBoxLayout(records);
    layout->addWidget(filterEdit_);
    layout->addWidget(table_, 1);
    tabs_->addTab(records, QStringLiteral("Записи"));
    tabs_->addTab(pupils_, QStringLiteral("Ученики"));
    // A tab of its own: shown below the tables it left them a few rows.
    badTab_ = tabs_->addTab(badPanel_, kBadLinesTitle);
    setCentralWidget(tabs_);
    statusBar()->addWidget(status_, 1);

    buildMenus();
    connect(filterEdit_, &QLineEdit::textChanged, &model_, &RecordTableModel::setFilter);
    connect(&journal_, &Journal::changed, this, &JournalWindow::journal_Changed);
    // The counts follow the model, the panel only the files (not each
    // keystroke of the filter).
    connect(&model_, &QAbstractItemModel::modelReset, this, &JournalWindow::model_Changed);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &JournalWindow::model_Changed);
    connect(&model_, &QAbstractItemModel::layoutChanged, this, &JournalWindow::model_Changed);
    connect(&model_, &QAbstractItemModel::dataChanged, this, &JournalWindow::model_Changed);
    keepPlace(table_);

    const QSize size = rememberedWindowSize();
    resize(size.isValid() ? size : QSize(1100, 720));
    journal_Changed();
}

void JournalWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->addAction(QStringLiteral("Открыть…"), QKeySequence::Open, this,
                    &JournalWindow::mnuOpen_Click);
    file->addSeparator();
    file->addAction(QStringLiteral("Экспорт в CSV…"), this, &JournalWindow::mnuExportCsv_Click);
    file->addAction(QStringLiteral("Лист класса в PDF…"), this, &JournalWindow::mnuExportPdf_Click);
    file->addAction(QStringLiteral("Печать листа класса…"), QKeySequence::Print, this,
                    &JournalWindow::mnuPrint_Click);
    file->addSeparator();
    file->addAction(QStringLiteral("Выход"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Вид"));
    view->addAction(kBadLinesTitle, this, [this] { tabs_->setCurrentIndex(badTab_); });
    QMenu* columns = view->addMenu(QStringLiteral("Столбцы"));
    for (int c = 0; c < ColumnCount; ++c) {
        QAction* shown = columns->addAction(columnTitle(c));
        shown->setCheckable(true);
        shown->setChecked(!table_->isColumnHidden(c));
        connect(shown, &QAction::toggled, this,
                [this, c](bool on) { table_->setColumnHidden(c, !on); });
    }

    QMenu* group = menuBar()->addMenu(QStringLiteral("&Класс"));
    classList_ = group->addAction(QStringLiteral("Список класса…"), this,
                                  &JournalWindow::mnuClassList_Click);
    // The list belongs to a class folder: without one there is nowhere to keep it.
    classList_->setEnabled(!journal_.classFolder().isEmpty());

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Справка"));
    help->addAction(QStringLiteral("Справка"), QKeySequence::HelpContents, this,
                    &JournalWindow::showGuide);
}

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
    for (int s = 0; s < store.sourceCount(); ++s)
        troubled += store.source(s).missing || !store.source(s).refusal.isEmpty() ? 1 : 0;
    if (troubled > 0)
        text += QStringLiteral(" Недоступных файлов: %1 (вкладка «%2»).")
                    .arg(troubled)
                    .arg(kBadLinesTitle);
    status_->setText(text);
}

void JournalWindow::journal_Changed() {
    classList_->setEnabled(!journal_.classFolder().isEmpty());
    badPanel_->show(journal_.store(), journal_.results().warnings());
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
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}
} // namespace

void JournalWindow::error(const QString& text) {
    dialogs_.message(this, text, kWindowTitle, MsgButtons::Ok, MsgIcon::Error);
}

void JournalWindow::openFiles(const QStringList& paths) {
    const QStringList errors = journal_.open(paths);
    if (!errors.isEmpty())
        error(errors.join(u'\n'));
    rememberFiles(journal_.paths());
}

bool JournalWindow::openDropped(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls())
        return false;
    QStringList paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return false;
    openFiles(paths);
    return true;
}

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
    event->acceptProposedAction();
    QMetaObject::invokeMethod(
        this,
        [this, urls] {
            QMimeData mime;
            mime.setUrls(urls);
            openDropped(&mime);
        },
        Qt::QueuedConnection);
}

void JournalWindow::closeEvent(QCloseEvent* event) {
    rememberWindowSize(size());
    QMainWindow::closeEvent(event);
}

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
    if (writeCsvFile(path, journal_.store(), model_.view().rows(), visibleColumns(), &reason))
        return true;
    error(sentence(writeFailedText(path, reason)));
    return false;
}

bool JournalWindow::exportPdf(const QString& path) {
    QString reason;
    if (writeSheetPdf(path, journal_.store(), &reason))
        return true;
    error(sentence(writeFailedText(path, reason)));
    return false;
}

void JournalWindow::showGuide() {
    const QString path = findGuide(guidePlaces_);
    if (path.isEmpty()) {
        error(QStringLiteral("Справка не найдена: %1").arg(guidePlaces_.installed));
        return;
    }
    links::OpenLink(QUrl::fromLocalFile(path).toString(), browser_, browsers_);
}

void JournalWindow::mnuOpen_Click() {
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, QStringLiteral("Открыть файлы результатов"), QString(),
                                      QStringLiteral("Файлы результатов (*.txt);;Все файлы (*)"));
    if (!paths.isEmpty())
        openFiles(paths);
}

QString JournalWindow::exportCsvTitle() const {
    std::size_t all = 0;
    const RecordStore& store = journal_.store();
    for (std::size_t i = 0; i < store.size(); ++i)
        all += (store.flags(i) & FlagMerged) == 0 ? 1 : 0;
    const auto shown = static_cast<std::size_t>(model_.rowCount());
    const std::vector<int> columns = visibleColumns();
    QString what = shown == all ? QStringLiteral("все строки (%1)").arg(shown)
                                : QStringLiteral("показанные строки: %1 из %2").arg(shown).arg(all);
    if (columns.size() != static_cast<std::size_t>(ColumnCount))
        what += QStringLiteral(", показанные столбцы");
    return QStringLiteral("Экспорт в CSV — %1").arg(what);
}

void JournalWindow::mnuExportCsv_Click() {
    const QString path =
        QFileDialog::getSaveFileName(this, exportCsvTitle(), QStringLiteral("журнал.csv"),
                                     QStringLiteral("Таблица CSV (*.csv)"));
    if (!path.isEmpty())
        exportCsv(path);
}

void JournalWindow::mnuExportPdf_Click() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Лист класса в PDF"),
                                                      QStringLiteral("лист класса.pdf"),
                                                      QStringLiteral("Документ PDF (*.pdf)"));
    if (!path.isEmpty())
        exportPdf(path);
}

void JournalWindow::mnuPrint_Click() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать листа класса"));
    QString reason;
    if (dialog.exec() == QDialog::Accepted && !writeClassSheet(printer, journal_.store(), &reason))
        error(sentence(printFailedText(reason)));
}

void JournalWindow::mnuClassList_Click() {
    const QString folder = journal_.classFolder();
    if (!folder.isEmpty() && classListEditor_ && classListEditor_(this, dialogs_, folder))
        merges_->reload();
}

} // namespace journal
