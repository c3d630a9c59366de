#pragma once
// Opening res.txt: reading the records the trainer shows, and appending one
// pupil's record. Neither follows a symbolic link or waits on a FIFO or device:
// only a regular file is read or written. results.csv is appended the same way,
// with its header line.

#include "ResultsFormat.h"
#include "ResultsReader.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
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

inline constexpr std::chrono::milliseconds kLockWait{1000};

// Appends `line` (one record, CR LF included) to the file at `path`, creating
// it when missing. The record goes in one write, on a line of its own even when
// the file's last line lacks its end, under an exclusive lock when one can be
// had within `lockWait`. A record that could not be written whole is taken off
// again when the lock was held and nothing else has been added since.
// A `header` (CR LF included) goes first, in the same write, when the file is
// found empty: as that is seen under the lock, two programs starting one file
// never both write it.
AppendOutcome appendLine(const QString& path, const QByteArray& line,
                         std::chrono::milliseconds lockWait = kLockWait,
                         const QByteArray& header = {});
AppendOutcome appendRecord(const QString& path, const PupilRecord& pupil);

// One append as appendLine makes it, whose wait for the lock is spread over
// tries that never block: each attempt() tries the lock once, and once the
// tries are spent the record goes in without it.
class PendingAppend {
public:
    PendingAppend(const QString& path, const QByteArray& line, int tries,
                  const QByteArray& header = {});
    ~PendingAppend();
    PendingAppend(const PendingAppend&) = delete;
    PendingAppend& operator=(const PendingAppend&) = delete;

    // One try; true when the record is written or refused (see outcome()).
    bool attempt();
    // Writes now, with the lock if it is free, else without it.
    void finishNow();
    bool done() const { return done_; }
    const AppendOutcome& outcome() const { return outcome_; }

private:
    void write(bool locked);

    QString path_;
    QByteArray line_;
    QByteArray header_;
    int fd_ = -1;
    bool canRead_ = true;
    int tries_;
    bool done_ = false;
    AppendOutcome outcome_;
};

// Appends records in turn for a program with a window: a record whose file
// is locked by another program is tried again from a timer (every
// kTryInterval, kTries times: the one second appendLine waits) while the
// window goes on, and `done` is told the outcome, at once when the lock is free.
class Appender {
public:
    static constexpr int kTries = 100;
    static constexpr std::chrono::milliseconds kTryInterval{10};
    using Done = std::function<void(const AppendOutcome&)>;

    Appender();
    // Appends what is still waiting, without waiting for the lock and
    // without telling anyone: the record matters more than the message.
    ~Appender();
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;

    // `header` as appendLine takes it. Records for different files (res.txt,
    // results.csv) may share one queue: they go in the order they were handed over.
    void append(const QString& path, const QByteArray& line, Done done,
                const QByteArray& header = {});
    bool waiting() const { return !queue_.empty(); }
    // The timer's work: one more try for the first record waiting.
    void tick();
    const QTimer& timer() const { return timer_; }

private:
    std::deque<std::pair<std::unique_ptr<PendingAppend>, Done>> queue_;
    QTimer timer_;
    bool ticking_ = false;
};

} // namespace results
