#include "Journal.h"

#include "ResultsReasons.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace journal {

QString refusedText(const QString& path, const QString& reason) {
    return QStringLiteral("Файл «%1» не прочитан — %2.").arg(path, reason);
}

QString openFailedText(const QString& path, const QString& reason) {
    if (reason.isEmpty())
        return QStringLiteral("Не удалось открыть файл «%1».").arg(path);
    return QStringLiteral("Не удалось открыть файл «%1»: %2").arg(path, reason);
}

Journal::Journal(QObject* parent) : QObject(parent) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &Journal::followStep);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &Journal::followStep);
}

Journal::~Journal() = default;

QStringList Journal::open(const QStringList& paths) {
    QStringList errors;
    bool any = false;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
            // "No such file" is one cause of several: a loop of links is another.
            errors << openFailedText(path, results::systemReason(errno));
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            errors << openFailedText(path, QStringLiteral("это папка, а не файл"));
            continue;
        }
        const QString canonical = info.canonicalFilePath();
        if (store_.findSource(canonical) >= 0)
            continue;
        if (store_.sourceCount() >= std::numeric_limits<std::uint16_t>::max()) {
            errors << openFailedText(path, QStringLiteral("открыто слишком много файлов"));
            continue;
        }
        QString error;
        const int fd = results::openForReading(canonical, &error);
        if (fd < 0) {
            errors << openFailedText(path, error);
            continue;
        }
        ::close(fd);
        const int source = store_.addSource(canonical);
        auto file = std::make_unique<SourceFile>(store_, source);
        const auto outcome = file->poll(&error);
        if (outcome == SourceFile::Outcome::Failed) {
            // Kept as an empty, missing file: the next look may succeed.
            errors << openFailedText(path, error);
            store_.setMissing(source, true, error);
        } else if (outcome == SourceFile::Outcome::Refused) {
            // Said once for the whole file, not for each of its lines.
            errors << refusedText(path, error);
        }
        files_.push_back(std::move(file));
        if (timer_.isActive())
            watch(canonical);
        any = true;
    }
    if (any) {
        store_.shrink();
        rebuildResults();
        emit changed();
    }
    return errors;
}

void Journal::finishReading() {
    for (auto& file : files_)
        file->finishLastLine();
}

bool Journal::followStep() {
    emit aboutToFollow();
    bool any = false;
    for (auto& file : files_) {
        const auto outcome = file->poll(nullptr);
        if (outcome == SourceFile::Outcome::Unchanged || outcome == SourceFile::Outcome::Failed)
            continue;
        any = true;
        const QString& path = store_.source(file->source()).path;
        if (outcome != SourceFile::Outcome::Vanished)
            watch(path);
    }
    if (any) {
        rebuildResults();
        emit changed();
    }
    return any;
}

void Journal::watch(const QString& path) {
    if (!watcher_.files().contains(path))
        watcher_.addPath(path);
}

void Journal::startFollowing() {
    for (auto& file : files_)
        watch(store_.source(file->source()).path);
    timer_.start();
}

void Journal::rebuildResults() {
    results_.build(store_, startUtc_);
}

void Journal::setPeriod(const Period& period) {
    if (period == period_)
        return;
    period_ = period;
    emit periodChanged();
}

QDateTime Journal::startDate() const {
    return startUtc_ == kUndated ? QDateTime() : QDateTime::fromSecsSinceEpoch(startUtc_);
}

void Journal::setStartDate(const QDateTime& start) {
    const std::int64_t utc = start.isValid() ? start.toSecsSinceEpoch() : kUndated;
    if (utc == startUtc_)
        return;
    startUtc_ = utc;
    rebuildResults();
    emit changed();
}

QStringList Journal::paths() const {
    QStringList list;
    for (const auto& file : files_) {
        // A file refused as no results file is not worth opening again next time.
        if (store_.source(file->source()).refusal.isEmpty())
            list << store_.source(file->source()).path;
    }
    return list;
}

} // namespace journal
