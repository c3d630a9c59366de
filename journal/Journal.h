#pragma once
// The open results files and their records. Opening reads each file whole;
// following looks at every file again (on a change the file system reports,
// and once a second in any case, since a watch is lost when a file is
// replaced or vanishes) and takes in what was appended.

#include "ClassResults.h"
#include "Period.h"
#include "RecordStore.h"
#include "SourceFile.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

namespace journal {

class Journal : public QObject {
    Q_OBJECT
public:
    explicit Journal(QObject* parent = nullptr);
    ~Journal() override;

    // Opens and reads the files; a file already open is not opened twice.
    // Returns a message for each file that could not be opened.
    QStringList open(const QStringList& paths);
    // Ends every unfinished last line, for a reading that is not followed.
    void finishReading();

    // One look at every file. Returns whether any record or bad line changed.
    bool followStep();
    // Starts the watch and the one-second check.
    void startFollowing();
    QTimer& followTimer() { return timer_; }

    RecordStore& store() { return store_; }
    const RecordStore& store() const { return store_; }
    // The open files, but those refused as no results files.
    QStringList paths() const;
    // STUB until the class folder reading lands: no class folder is ever
    // open here. That work brings the real one; take it over this in a merge.
    QString classFolder() const { return {}; }

    // The results the records amount to, worked out again on every change.
    const ClassResults& results() const { return results_; }
    // The period every view and export shows.
    const Period& period() const { return period_; }
    void setPeriod(const Period& period);
    // Lines older than the start date are hidden; invalid: none is.
    QDateTime startDate() const;
    void setStartDate(const QDateTime& start);
    // Works the results out again (after the store was changed from outside).
    void rebuildResults();
    // Files opened together that hold at least this many bytes are read on
    // two threads (below it a second thread costs more than it saves).
    void setParallelBytes(std::int64_t bytes) { parallelBytes_ = bytes; }

signals:
    // A look at the files begins: what is shown still matches the store.
    void aboutToFollow();
    // Records were added, removed or renamed, or a file's state changed.
    void changed();
    // Another period was chosen.
    void periodChanged();

private:
    // A file opened and not read yet.
    struct Fresh {
        int source = 0;
        QString canonical;
        QString path; // as given, for messages
        std::int64_t size = 0;
    };
    // Reads the files opened just now, on two threads when they are big.
    void readFresh(const std::vector<Fresh>& fresh, QStringList& errors);
    void watch(const QString& path);

    RecordStore store_;
    ClassResults results_;
    Period period_;
    std::int64_t startUtc_ = kUndated;
    std::int64_t parallelBytes_ = std::int64_t{8} << 20;
    std::vector<std::unique_ptr<SourceFile>> files_;
    QFileSystemWatcher watcher_;
    QTimer timer_;
};

// The message for a file that could not be opened.
QString openFailedText(const QString& path, const QString& reason);
// The message for a file that is not a results file at all.
QString refusedText(const QString& path, const QString& reason);

} // namespace journal
