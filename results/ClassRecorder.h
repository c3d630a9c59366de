#pragma once
// The class record as one program keeps it while it runs: who writes (the
// computer, the account, the program and its version), the current pupil's
// run (a random identifier and the name), and where the file is. Lines go
// through the program's appender, after any res.txt record handed over
// before them. A line that cannot be saved is told once per run, when the
// program asks for it at a moment that does not interrupt the pupil.

#include "ClassRecord.h"
#include "ResultsStore.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace results {

// 16 hex digits from the system's random source.
QString randomRunId();

struct RecordWriter {
    QString computer;
    QString account;
    QString program; // mouse, facetap, pathtrace
    QString version;
};

// One line's own fields.
struct Activity {
    QString activity;
    std::optional<QString> pupil; // the run's name unless given
    std::optional<int> score;
    QString mark;
    std::optional<int> errors;
    std::optional<double> seconds;
    QString settings; // the pupil's settings used, as pupilsettings::recordText gives them
};

class ClassRecorder {
public:
    using RunIds = std::function<QString()>;

    ClassRecorder(Appender& appender, const QString& path, RecordWriter writer,
                  RunIds runIds = randomRunId);
    ~ClassRecorder();
    ClassRecorder(const ClassRecorder&) = delete;
    ClassRecorder& operator=(const ClassRecorder&) = delete;

    // The file, from the next line on: a pupil who picks a class writes into
    // that class's folder.
    void setPath(const QString& path) { path_ = path; }
    const QString& path() const { return path_; }

    // A new pupil's run: a new identifier and the name (empty when none was
    // asked).
    void startRun(const QString& pupil);
    const QString& run() const { return run_; }
    const QString& pupil() const { return pupil_; }

    // Appends a line of the current run, stamped `time`.
    void write(const QDateTime& time, const Activity& activity);

    // What went wrong with a line of this run and has not been told yet: the
    // message's text, once per run.
    std::optional<QString> takeFailure();

private:
    struct Shared;
    Appender& appender_;
    QString path_;
    RecordWriter writer_;
    RunIds runIds_;
    QString run_;
    QString pupil_;
    // Shared with the appender's callbacks, which may outlive a run.
    std::shared_ptr<Shared> shared_;
};

} // namespace results
