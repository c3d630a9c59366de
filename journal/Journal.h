#pragma once
// The open results files and their records. Opening reads each file whole;
// following looks at every file again (on a change the file system reports,
// and once a second in any case, since a watch is lost when a file is
// replaced or vanishes) and takes in what was appended. A class is a folder
// of such files (see ClassFolder.h): opening one replaces what is open, and
// following it also looks at its listing for new computers and files.

#include "ClassFolder.h"
#include "ClassResults.h"
#include "Period.h"
#include "RecordStore.h"
#include "SourceFile.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

namespace journal {

// Has arrays of more than 128 KB come straight from the system and go back
// to it when freed. Left to itself the C library raises that limit as big
// arrays come and go, and then keeps what was freed: with a million names
// that was 11 MB more at the peak. Call once, at start.
void returnLargeArraysToTheSystem();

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

    // The results the records amount to, worked out again on every change.
    const ClassResults& results() const { return results_; }
    // The period every view and export shows.
    const Period& period() const { return period_; }
    void setPeriod(const Period& period);
    // Records dated before this moment, and undated ones, are hidden and
    // count for nothing; invalid when all are shown. Kept with the class
    // («Начать заново»).
    QDateTime startDate() const;
    void setStartDate(const QDateTime& start);
    // Works the results out again (after the store was changed from outside).
    void rebuildResults();
    // The names were grouped into pupils anew (a class list or a merge
    // changed): the results are worked out again and the views told.
    void regroupPupils();
    // What reading the class's class.txt and names.txt left to tell; empty
    // when nothing.
    QString namesNote() const { return namesNote_; }
    // Files opened together that hold at least this many bytes are read on
    // two threads (below it a second thread costs more than it saves).
    void setParallelBytes(std::int64_t bytes) { parallelBytes_ = bytes; }
    // Closes every file and the class: the store is emptied.
    void clear();
    // Closes what is open and opens the class in `folder` (a class, not a
    // folder of classes): its results files but the excluded ones. `name`
    // is the folder's name when empty. Returns a message for each file that
    // could not be opened, or for the folder.
    QStringList openClass(const QString& folder, const QString& name = {},
                          const QStringList& excluded = {}, const QDateTime& start = {});
    // The open class's folder (canonical), or empty when none is open.
    QString classFolder() const { return classFolder_; }
    QString className() const { return className_; }
    void setClassName(const QString& name) { className_ = name; }
    // The class's results files at the last look, the excluded ones too.
    QStringList classFiles() const;
    // Files of the class kept out of the store, by full path.
    QStringList excludedFiles() const;
    // Takes the file's records out and keeps it out until brought back.
    // Returns whether it was a file of the open class not yet excluded.
    bool excludeFile(const QString& path);
    // Opens the excluded files again.
    QStringList restoreExcluded();

signals:
    // A look at the files begins: what is shown still matches the store.
    void aboutToFollow();
    // Records were added, removed or renamed, or a file's state changed.
    void changed();
    // Another period was chosen.
    void periodChanged();
    // The start date changed: what is shown must be chosen again.
    void startDateChanged();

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
    // Forgets every file, telling no one.
    void closeAll();
    // One look at the class folder's listing; opens the files that came.
    // Returns whether any was taken in.
    bool followClass();
    void watchClass();
    // Opens those of `paths` not excluded; keeps those that could not be
    // read to try again once they can.
    QStringList openClassFiles(const QStringList& paths);

    RecordStore store_;
    ClassResults results_;
    Period period_;
    std::int64_t startUtc_ = kUndated;
    QString namesNote_;
    std::int64_t parallelBytes_ = std::int64_t{8} << 20;
    std::vector<std::unique_ptr<SourceFile>> files_;
    QFileSystemWatcher watcher_;
    QTimer timer_;

    QString classFolder_;
    QString className_;
    std::unique_ptr<ClassFolderListing> listing_;
    QSet<QString> excluded_;
    QStringList retry_; // found in the class but unreadable when opened
};

// The message for a file that could not be opened.
QString openFailedText(const QString& path, const QString& reason);
// The message for a file that is not a results file at all.
QString refusedText(const QString& path, const QString& reason);

} // namespace journal
