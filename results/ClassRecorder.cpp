/*
 * Turns each activity into a class-record line stamped with the writer's identity and the current
 * run, and hands it to the appender with the header to write first into a new file. Save results
 * come back through callbacks that share a block with the recorder. That block keeps at most one
 * failure not yet told, which takeFailure hands out before marking its run as told.
 */
#include "ClassRecorder.h"

#include <QDir>
#include <QRandomGenerator>

namespace results {

struct ClassRecorder::Shared {
    std::uint64_t run = 0;         // counts the runs, so a late answer finds its own
    std::uint64_t toldRun = 0;     // the run whose failure was told
    std::optional<QString> untold; // a failure waiting to be told
    std::uint64_t untoldRun = 0;
};

// 64 random bits in base 16, padded with '0' to width 16, so the identifier always has 16 digits.
QString randomRunId() {
    return QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16,
                                    QLatin1Char('0'));
}

ClassRecorder::ClassRecorder(Appender& appender, const QString& path, RecordWriter writer,
                             RunIds runIds)
    : appender_(appender), path_(path), writer_(std::move(writer)), runIds_(std::move(runIds)),
      shared_(std::make_shared<Shared>()) {
    // Starting a nameless run here gives lines written before the first startRun a run identifier.
    startRun({});
}

ClassRecorder::~ClassRecorder() = default;

void ClassRecorder::startRun(const QString& pupil) {
    run_ = runIds_();
    pupil_ = pupil;
    // A new number lets this run's first failure be told even when the previous run's was.
    ++shared_->run;
}

void ClassRecorder::write(const QDateTime& time, const Activity& a) {
    ClassLine line;
    line.time = time;
    line.computer = writer_.computer;
    line.account = writer_.account;
    line.program = writer_.program;
    line.version = writer_.version;
    line.run = run_;
    line.pupil = a.pupil.value_or(pupil_);
    line.activity = a.activity;
    line.score = a.score;
    line.mark = a.mark;
    line.errors = a.errors;
    line.seconds = a.seconds;
    line.settings = a.settings;
    const QString shownPath = QDir::toNativeSeparators(path_);
    // Captured by value: the answer may arrive after startRun and must be judged against the run
    // its line belonged to.
    const std::uint64_t run = shared_->run;
    appender_.append(
        path_, classRecordLine(line),
        [shared = shared_, shownPath, run](const AppendOutcome& saved) {
            // Only the first unsaved line waits to be told, and none once its run's failure was
            // told.
            if (saved.saved || shared->toldRun == run || shared->untold)
                return;
            shared->untold =
                QStringLiteral("Результат не сохранён в файле %1: %2.").arg(shownPath, saved.error);
            shared->untoldRun = run;
        },
        classRecordHeader());
}

// Resetting after the move hands the failure out once; recording its run as told silences that
// run's later failures, while a later run can still report.
std::optional<QString> ClassRecorder::takeFailure() {
    if (!shared_->untold)
        return std::nullopt;
    std::optional<QString> failure = std::move(shared_->untold);
    shared_->untold.reset();
    shared_->toldRun = shared_->untoldRun;
    return failure;
}

} // namespace results
