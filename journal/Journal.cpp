/*
 * Keeps the open results files and their records. open checks each path, adds it to the store as a
 * source and hands the new ones to readFresh, which reads them on one or two threads; the results
 * are then rebuilt and changed is emitted. Following polls every SourceFile in files_, each
 * knowing its source number in store_, on a one-second timer and on the watcher's signals, and
 * adds a watch again after each change.
 */
#include "Journal.h"

#include <malloc.h>

#include "ResultsReasons.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <malloc.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace journal {

void returnLargeArraysToTheSystem() {
    // Setting the threshold by hand also stops the C library from adjusting it on its own.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

QString refusedText(const QString& path, const QString& reason) {
    return QStringLiteral("Файл «%1» не прочитан — %2.").arg(path, reason);
}

QString openFailedText(const QString& path, const QString& reason) {
    if (reason.isEmpty())
        return QStringLiteral("Не удалось открыть файл «%1».").arg(path);
    return QStringLiteral("Не удалось открыть файл «%1»: %2").arg(path, reason);
}

Journal::Journal(QObject* parent) : QObject(parent) {
    // The timer runs only after startFollowing; the watcher's signals and the timer's ticks all
    // lead to the same followStep.
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &Journal::followStep);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &Journal::followStep);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &Journal::followStep);
}

Journal::~Journal() = default;

QStringList Journal::open(const QStringList& paths) {
    QStringList errors;
    bool any = false;
    std::vector<Fresh> fresh;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        struct stat st {};
        // stat is asked directly so that the errno reason goes into the message.
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
            // "No such file" is one cause of several: a loop of links is another.
            errors << openFailedText(path, results::systemReason(errno));
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            errors << openFailedText(path, QStringLiteral("это папка, а не файл"));
            continue;
        }
        // Paths are compared in canonical form, so the same file named twice, through a link or a
        // relative path, is read once and without a message.
        const QString canonical = info.canonicalFilePath();
        if (store_.findSource(canonical) >= 0)
            continue;
        // At most 65535 sources are kept; any further path gets a message.
        if (store_.sourceCount() >= std::numeric_limits<std::uint16_t>::max()) {
            errors << openFailedText(path, QStringLiteral("открыто слишком много файлов"));
            continue;
        }
        QString error;
        // Opened only to learn whether it can be read, then closed: reading is left to SourceFile.
        const int fd = results::openForReading(canonical, &error);
        if (fd < 0) {
            errors << openFailedText(path, error);
            continue;
        }
        ::close(fd);
        const int source = store_.addSource(canonical);
        // The size stat gave is what readFresh weighs and shares out.
        fresh.push_back({source, canonical, path, static_cast<std::int64_t>(st.st_size)});
        any = true;
    }
    readFresh(fresh, errors);
    // With every path failed or already open, nothing is rebuilt and no signal is sent.
    if (any) {
        store_.shrink();
        rebuildResults();
        emit changed();
    }
    return errors;
}

void Journal::readFresh(const std::vector<Fresh>& fresh, QStringList& errors) {
    std::int64_t bytes = 0;
    for (const Fresh& f : fresh)
        bytes += f.size;
    // Example: files of 5, 3 and 2 MiB make 10 MiB, at least the default 8 MiB, so with two files
    // or more and two hardware threads they are read in parallel.
    const bool parallel =
        fresh.size() >= 2 && bytes >= parallelBytes_ && std::thread::hardware_concurrency() >= 2;
    std::vector<QString> failures(fresh.size());
    std::vector<SourceFile::Outcome> outcomes(fresh.size());
    std::vector<std::unique_ptr<SourceFile>> files(fresh.size());
    if (!parallel) {
        for (std::size_t k = 0; k < fresh.size(); ++k) {
            files[k] = std::make_unique<SourceFile>(store_, fresh[k].source);
            outcomes[k] = files[k]->poll(&failures[k]);
        }
    } else {
        // Two readers, each into a store of its own with the same sources,
        // the files shared out by size; their rows are then taken over in
        // the order the files were opened.
        std::array<RecordStore, 2> parts;
        // Each part gets every source in store_'s order, so source numbers agree across the three
        // stores.
        for (auto& part : parts)
            for (int s = 0; s < store_.sourceCount(); ++s)
                part.addSource(store_.source(s).path);
        std::array<std::vector<std::size_t>, 2> shares;
        std::array<std::int64_t, 2> load{};
        std::vector<std::size_t> bySize(fresh.size());
        for (std::size_t k = 0; k < fresh.size(); ++k)
            bySize[k] = k;
        std::stable_sort(bySize.begin(), bySize.end(), [&](std::size_t a, std::size_t b) {
            return fresh[a].size > fresh[b].size;
        });
        // Largest first, each to the less loaded reader, ties to the first: 5, 3 and 2 MiB give
        // the first reader 5 and the second 3 + 2.
        for (const std::size_t k : bySize) {
            const std::size_t t = load[0] <= load[1] ? 0 : 1;
            shares[t].push_back(k);
            load[t] += fresh[k].size;
        }
        std::vector<std::pair<std::size_t, std::size_t>> ranges(fresh.size());
        const auto read = [&](std::size_t t) {
            // Back to opening order, so each part holds its files' rows in that order.
            std::sort(shares[t].begin(), shares[t].end());
            for (const std::size_t k : shares[t]) {
                files[k] = std::make_unique<SourceFile>(parts[t], fresh[k].source);
                const std::size_t begin = parts[t].size();
                outcomes[k] = files[k]->poll(&failures[k]);
                // The rows this file added, as a span of its part.
                ranges[k] = {begin, parts[t].size()};
            }
        };
        // Each thread writes only its own part and its own files' slots in files, outcomes,
        // failures and ranges.
        std::thread second(read, 1);
        read(0);
        second.join();
        for (std::size_t k = 0; k < fresh.size(); ++k) {
            // t is 1 when the file was in the second reader's share.
            const std::size_t t =
                std::find(shares[1].begin(), shares[1].end(), k) != shares[1].end();
            // Taken over in opening order, whichever thread read the file.
            store_.takeSource(parts[t], fresh[k].source, ranges[k].first, ranges[k].second);
            files[k]->moveTo(store_);
        }
    }
    // Every file is kept in files_, failed or refused alike.
    for (std::size_t k = 0; k < fresh.size(); ++k) {
        if (outcomes[k] == SourceFile::Outcome::Failed) {
            // Kept as an empty, missing file: the next look may succeed.
            errors << openFailedText(fresh[k].path, failures[k]);
            store_.setMissing(fresh[k].source, true, failures[k]);
        } else if (outcomes[k] == SourceFile::Outcome::Refused) {
            // Said once for the whole file, not for each of its lines.
            errors << refusedText(fresh[k].path, failures[k]);
        }
        files_.push_back(std::move(files[k]));
        // Before following starts, startFollowing adds the watches instead.
        if (timer_.isActive())
            watch(fresh[k].canonical);
    }
}

void Journal::finishReading() {
    for (auto& file : files_)
        file->finishLastLine();
    rebuildResults();
}

bool Journal::followStep() {
    emit aboutToFollow();
    bool any = false;
    for (auto& file : files_) {
        const auto outcome = file->poll(nullptr);
        // Unchanged and Failed count as no change.
        if (outcome == SourceFile::Outcome::Unchanged || outcome == SourceFile::Outcome::Failed)
            continue;
        any = true;
        const QString& path = store_.source(file->source()).path;
        // A changed file is watched again, since a replaced file loses its watch; a vanished one
        // is not.
        if (outcome != SourceFile::Outcome::Vanished)
            watch(path);
    }
    if (any) {
        rebuildResults();
        emit changed();
    }
    // Files that came are opened (which tells of them) after the others' look.
    if (followClass())
        any = true;
    return any;
}

void Journal::watch(const QString& path) {
    if (!watcher_.files().contains(path))
        watcher_.addPath(path);
}

void Journal::startFollowing() {
    for (auto& file : files_)
        watch(store_.source(file->source()).path);
    watchClass();
    timer_.start();
}

void Journal::rebuildResults() {
    results_.build(store_, startUtc_);
}

void Journal::regroupPupils() {
    rebuildResults();
    emit changed();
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
    // An invalid moment is kept as kUndated; the results are rebuilt because the start date
    // decides which records count.
    const std::int64_t utc = start.isValid() ? start.toSecsSinceEpoch() : kUndated;
    if (utc == startUtc_)
        return;
    startUtc_ = utc;
    rebuildResults();
    emit changed();
    emit startDateChanged();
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
