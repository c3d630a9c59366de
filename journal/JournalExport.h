#pragma once
// The writers of the class sheet and the exports run from the command line,
// without a window. The window, printing and the export mode share them and
// their failure messages. Messages of the export go to `err`: a warning for
// each unreadable line, the reason when an input cannot be opened or the
// output cannot be written.

#include "Period.h"
#include "PupilSummary.h"

#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;
class QTextStream;

namespace journal {

class RecordStore;

// What a class sheet shows: the pupils' rows, the class and the period.
struct SheetContent {
    std::vector<PupilRow> pupils;
    QString className;
    Period period;
};

// The class sheet (today's date, the files' labels) on `device`: a QPrinter
// for printing, a QPdfWriter for a PDF. False with the reason (in Russian,
// lower case) when no page could be drawn.
bool writeClassSheet(QPagedPaintDevice& device, const RecordStore& store,
                     const SheetContent& content, QString* reason);

// The class sheet as a PDF file; false with the reason (in Russian, without
// the file's name) when it cannot be written.
bool writeSheetPdf(const QString& path, const RecordStore& store, const SheetContent& content,
                   QString* reason);

// "не удалось записать файл «path»: reason", and the same for printing: the
// window shows them as sentences, the export mode after the program's name.
QString writeFailedText(const QString& path, const QString& reason);
QString printFailedText(const QString& reason);

// What the export mode is asked to do, as the command line gave it.
struct ExportJob {
    enum class Kind { Csv, Pdf, SummaryCsv };
    Kind kind = Kind::Csv;
    QString output;
    QStringList files;
    // A class folder whose files are read besides (--class).
    QString classFolder;
    // The period of the class sheet and of the pupils' summary.
    Period period;
    QString className;
};

// Exit status: 0 done (also with unreadable lines), 1 an input or the output failed.
int runExport(const ExportJob& job, QTextStream& err);

} // namespace journal
