/*
 * Writes the class sheet and runs the export mode without a window. runExport refuses an output
 * that is one of the inputs, then opens the inputs into a Journal and reports the store's
 * unreadable lines as warnings. It then writes either every record as CSV through a RecordView, or
 * the class sheet as PDF. writeSheetPdf begins an OutputFile with the source paths, paints into it
 * with QPdfWriter, and commits only when there was no write error and at least one page was drawn.
 */
#include "JournalExport.h"

#include "ClassSheet.h"
#include "CsvWriter.h"
#include "Journal.h"
#include "OutputFile.h"
#include "PupilSummary.h"
#include "RecordView.h"

#include <QDate>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTextStream>

namespace journal {

bool writeClassSheet(QPagedPaintDevice& device, RecordStore& store, QString* reason) {
    SheetHeading heading{kSheetTitle, {}, QDate::currentDate()};
    // The heading lists each source's label in the store's order. Success means paintClassSheet
    // reported at least one page.
    for (int s = 0; s < store.sourceCount(); ++s)
        heading.sources << store.source(s).label;
    if (paintClassSheet(device, summarisePupils(store), heading) > 0)
        return true;
    *reason = QStringLiteral("не удалось нарисовать страницы");
    return false;
}

bool writeSheetPdf(const QString& path, RecordStore& store, QString* reason) {
    OutputFile file(path);
    if (!file.begin(sourcePaths(store))) {
        *reason = file.reason();
        return false;
    }
    bool drawn = false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(kSheetTitle);
        writer.setCreator(QStringLiteral("Журнал результатов"));
        drawn = writeClassSheet(writer, store, reason);
    }
    // A full disk is the better reason than the pages it left undrawn.
    if (file.writeError() != 0) {
        *reason = writeFailureReason(path, file.writeError());
        return false;
    }
    if (!drawn)
        return false;
    if (!file.commit()) {
        *reason = file.reason();
        return false;
    }
    return true;
}

QString writeFailedText(const QString& path, const QString& reason) {
    return QStringLiteral("не удалось записать файл «%1»: %2").arg(path, reason);
}

QString printFailedText(const QString& reason) {
    return QStringLiteral("не удалось напечатать лист класса: %1").arg(reason);
}

int runExport(const ExportJob& job, QTextStream& err) {
    const QString prefix = QStringLiteral("journal: ");
    const QString output = QFileInfo(job.output).absoluteFilePath();
    // By identity: another name for the same file (a link) is refused too.
    if (isSameFile(output, job.files)) {
        err << prefix
            << QStringLiteral("файл «%1» — файл результатов, записывать в него нельзя.")
                   .arg(job.output)
            << Qt::endl;
        return 1;
    }

    Journal journal;
    const QStringList errors = journal.open(job.files);
    if (!errors.isEmpty()) {
        for (const QString& message : errors)
            err << prefix << message << Qt::endl;
        return 1;
    }
    journal.finishReading();

    const RecordStore& store = journal.store();
    for (const BadLine& bad : store.badLines())
        err << prefix
            << QStringLiteral("предупреждение: %1, строка %2: %3 — строка пропущена.")
                   .arg(store.source(bad.source).path)
                   .arg(bad.line)
                   .arg(bad.reason)
            << Qt::endl;
    // badLineCount can exceed the listed lines. For example, 120 counted with 100 listed prints
    // one more warning for the other 20.
    const auto unlisted = store.badLineCount() - static_cast<std::int64_t>(store.badLines().size());
    if (unlisted > 0)
        err << prefix << QStringLiteral("предупреждение: и ещё нечитаемых строк: %1.").arg(unlisted)
            << Qt::endl;

    QString reason;
    bool written = false;
    if (job.kind == ExportJob::Kind::Csv) {
        RecordView view;
        view.update(journal.store());
        std::vector<int> columns;
        // Every column, from 0 to ColumnCount - 1, in order.
        for (int c = 0; c < ColumnCount; ++c)
            columns.push_back(c);
        written = writeCsvFile(output, store, view.rows(), columns, &reason);
    } else {
        written = writeSheetPdf(output, journal.store(), &reason);
    }
    if (!written) {
        err << prefix << writeFailedText(job.output, reason) << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace journal
