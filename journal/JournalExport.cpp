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

bool writeSheetPdf(const QString& path, RecordStore& store, QString* reason) {
    OutputFile file(path);
    if (!file.begin(sourcePaths(store))) {
        *reason = file.reason();
        return false;
    }
    SheetHeading heading{kSheetTitle, {}, QDate::currentDate()};
    for (int s = 0; s < store.sourceCount(); ++s)
        heading.sources << store.source(s).label;
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setTitle(kSheetTitle);
        writer.setCreator(QStringLiteral("Журнал результатов"));
        pages = paintClassSheet(writer, summarisePupils(store), heading);
    }
    if (file.writeError() != 0) {
        *reason = writeFailureReason(path, file.writeError());
        return false;
    }
    if (pages == 0) {
        *reason = QStringLiteral("не удалось нарисовать страницы");
        return false;
    }
    if (!file.commit()) {
        *reason = file.reason();
        return false;
    }
    return true;
}

int runExport(const CommandLine& line, QTextStream& err) {
    const QString prefix = QStringLiteral("journal: ");
    const QString output = QFileInfo(line.output).absoluteFilePath();
    // By identity: another name for the same file (a link) is refused too.
    if (isSameFile(output, line.files)) {
        err << prefix
            << QStringLiteral("файл «%1» — файл результатов, записывать в него нельзя.")
                   .arg(line.output)
            << Qt::endl;
        return 1;
    }

    Journal journal;
    const QStringList errors = journal.open(line.files);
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
                   .arg(faultText(bad.fault))
            << Qt::endl;
    const auto unlisted = store.badLineCount() - static_cast<std::int64_t>(store.badLines().size());
    if (unlisted > 0)
        err << prefix << QStringLiteral("предупреждение: и ещё нечитаемых строк: %1.").arg(unlisted)
            << Qt::endl;

    QString reason;
    bool written = false;
    if (line.mode == CommandLine::Mode::ExportCsv) {
        RecordView view;
        view.update(journal.store());
        std::vector<int> columns;
        for (int c = 0; c < ColumnCount; ++c)
            columns.push_back(c);
        written = writeCsvFile(output, store, view.rows(), columns, &reason);
    } else {
        written = writeSheetPdf(output, journal.store(), &reason);
    }
    if (!written) {
        err << prefix
            << QStringLiteral("не удалось записать файл «%1»: %2").arg(line.output, reason)
            << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace journal
