#pragma once
// The exports run from the command line, without a window. Messages go to
// `err`: a warning for each unreadable line, the reason when an input cannot
// be opened or the output cannot be written.

#include "JournalCommandLine.h"

class QTextStream;

namespace journal {

class RecordStore;

// The class sheet of the store's records as a PDF file; false with the reason
// (in Russian, without the file's name) when it cannot be written.
bool writeSheetPdf(const QString& path, RecordStore& store, QString* reason);

// Exit status: 0 done (also with unreadable lines), 1 an input or the output failed.
int runExport(const CommandLine& line, QTextStream& err);

} // namespace journal
