#pragma once
// Opening res.txt: reading the records the trainer shows, and appending one
// pupil's record. Neither follows a symbolic link or waits on a FIFO or device:
// only a regular file is read or written.

#include "ResultsFormat.h"
#include "ResultsReader.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <vector>

namespace results {

// What one reading of res.txt gives the trainer.
struct StoredTail {
    bool readable = false;  // opened and read to its end
    QString error;          // why not, when not
    std::int64_t count = 0; // readable records
    std::int64_t badLines = 0;
    std::vector<Record> records; // the last readable ones, oldest first, at most kShownRecords

    // The stored rows are shown when at least nine records could be read.
    bool showsStoredRows() const { return readable && count >= kShownRecords; }
};

// Reads an open descriptor to its end (it stays open).
StoredTail readStoredTail(int fd);
// Reads the file at `path`.
StoredTail readStoredTail(const QString& path);

struct AppendOutcome {
    bool saved = false;
    QString error; // the cause, in Russian, when not saved
};

// Appends `line` (one record, CR LF included) to the file at `path`, creating
// it when missing. The record goes in one write, on a line of its own even when
// the file's last line lacks its end, under an exclusive lock when one can be
// had within `lockWait`. A record that could not be written whole is taken off
// again when the lock was held and nothing else has been added since.
AppendOutcome appendLine(const QString& path, const QByteArray& line,
                         std::chrono::milliseconds lockWait = std::chrono::seconds(1));
AppendOutcome appendRecord(const QString& path, const PupilRecord& pupil);

} // namespace results
