// The journal's class: the folder it follows, the files kept out of it and
// the date from which its results are shown.

#include "Journal.h"

#include "NameMerges.h"

#include "ResultsReader.h"
#include "ResultsReasons.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace journal {

void Journal::closeAll() {
    files_.clear();
    store_.clear();
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    classFolder_.clear();
    className_.clear();
    listing_.reset();
    excluded_.clear();
    retry_.clear();
    // The old class's list and merges go with it.
    store_.names().setClassList({});
    store_.names().setMerges({});
    namesNote_.clear();
    // Nothing worked out from the old records may outlive them.
    rebuildResults();
}

void Journal::clear() {
    closeAll();
    setStartDate({});
    emit changed();
}

QStringList Journal::openClass(const QString& folder, const QString& name,
                               const QStringList& excluded, const QDateTime& start) {
    struct stat st {};
    const QByteArray encoded = QFile::encodeName(folder);
    if (::stat(encoded.constData(), &st) != 0)
        return {QStringLiteral("Не удалось открыть папку «%1»: %2")
                    .arg(folder, results::systemReason(errno))};
    if (!S_ISDIR(st.st_mode))
        return {QStringLiteral("«%1» — не папка.").arg(folder)};
    const QString canonical = QFileInfo(folder).canonicalFilePath();

    // No place in the old records is looked for in the new: nothing of them stays.
    closeAll();
    classFolder_ = canonical;
    className_ = name.isEmpty() ? QFileInfo(canonical).fileName() : name;
    // The pupils are the class list's, before any record is counted.
    namesNote_ = loadClassNames(store_.names(), canonical);
    for (const QString& path : excluded)
        excluded_.insert(QDir::cleanPath(path));
    listing_ = std::make_unique<ClassFolderListing>(canonical);
    const QStringList found = listing_->rescan();
    QStringList errors;
    if (!listing_->error().isEmpty())
        errors
            << QStringLiteral("Не удалось прочитать папку «%1»: %2").arg(folder, listing_->error());
    if (timer_.isActive())
        watchClass();
    setStartDate(start);
    errors << openClassFiles(found);
    // Opening a file tells of it; with none, the views still learn that the
    // old records are gone.
    if (store_.sourceCount() == 0)
        emit changed();
    return errors;
}

namespace {

// Whether the file can be read now. What the journal keeps of a file it did
// open is its own business; this asks the file system only.
bool readable(const QString& path) {
    const int fd = results::openForReading(path, nullptr);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

QStringList Journal::openClassFiles(const QStringList& paths) {
    QStringList wanted;
    for (const QString& path : paths)
        if (!excluded_.contains(path))
            wanted << path;
    if (wanted.isEmpty())
        return {};
    const QStringList errors = open(wanted);
    if (!errors.isEmpty()) {
        for (const QString& path : wanted)
            if (!retry_.contains(path) && !readable(path))
                retry_ << path;
    }
    return errors;
}

bool Journal::followClass() {
    if (!listing_)
        return false;
    const QStringList came = listing_->rescan();
    if (listing_->subfoldersAdded() && timer_.isActive())
        watchClass();
    // One that could not be read is tried again once it can: no message
    // each second for a file the teacher cannot mend at once.
    QStringList ready;
    QStringList waiting;
    for (const QString& path : std::as_const(retry_))
        (readable(path) ? ready : waiting) << path;
    retry_ = waiting;
    for (const QString& path : came)
        if (!ready.contains(path) && !retry_.contains(path))
            ready << path;
    QStringList wanted;
    for (const QString& path : std::as_const(ready))
        if (!excluded_.contains(path))
            wanted << path;
    openClassFiles(wanted);
    return std::any_of(wanted.cbegin(), wanted.cend(),
                       [this](const QString& path) { return !retry_.contains(path); });
}

void Journal::watchClass() {
    if (!listing_)
        return;
    // A watch is a hint only: the listing is read on every tick anyway, as
    // a network share tells nothing of other computers' writes.
    QStringList folders = listing_->subfolders();
    folders << classFolder_;
    const QStringList list = watcher_.directories();
    const QSet<QString> watched(list.cbegin(), list.cend());
    QStringList added;
    for (const QString& folder : folders)
        if (!watched.contains(folder))
            added << folder;
    if (!added.isEmpty())
        watcher_.addPaths(added);
}

QStringList Journal::classFiles() const {
    return listing_ ? listing_->files() : QStringList();
}

QStringList Journal::excludedFiles() const {
    QStringList list(excluded_.cbegin(), excluded_.cend());
    list.sort();
    return list;
}

bool Journal::excludeFile(const QString& path) {
    if (!listing_ || excluded_.contains(path) || !classFiles().contains(path))
        return false;
    // The store keeps its files by index: the class is read again without it.
    QStringList excluded = excludedFiles();
    excluded << path;
    const QString folder = classFolder_;
    const QString name = className_;
    const QDateTime start = startDate();
    openClass(folder, name, excluded, start);
    return true;
}

QStringList Journal::restoreExcluded() {
    if (excluded_.isEmpty())
        return {};
    const QStringList back = excludedFiles();
    excluded_.clear();
    QStringList present;
    const QStringList files = classFiles();
    for (const QString& path : back)
        if (files.contains(path))
            present << path;
    return openClassFiles(present);
}

} // namespace journal
