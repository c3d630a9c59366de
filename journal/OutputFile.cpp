/*
 * Writes an export through a temporary file in the target's folder and renames it into place only
 * after fsync and close succeed, so a reader finds either the old file or the whole new one.
 * writeOutputFile drives the order: begin() checks the target and makes the temporary file, the
 * caller's function writes through writeData, and commit() syncs, closes and renames. Any failure
 * goes through discard(), which closes the descriptor and unlinks the temporary file.
 */
#include "OutputFile.h"

#include "ResultsReasons.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace journal {

// write() may take only part of the buffer, so it loops; an interrupted call is retried. A zero
// return counts as a full disk (ENOSPC), and only the first error is kept, so a later failure
// cannot hide the cause.
qint64 DescriptorDevice::writeData(const char* data, qint64 size) {
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd_, data + written, static_cast<std::size_t>(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (writeError_ == 0)
                writeError_ = n < 0 ? errno : ENOSPC;
            setErrorString(results::systemReason(writeError_));
            return -1;
        }
        written += n;
    }
    return written;
}

// Device and inode are compared rather than paths, so a link or a relative name to the same file
// matches; a path that cannot be stat'ed matches nothing.
bool isSameFile(const QString& path, const QStringList& others) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    for (const QString& other : others) {
        struct stat o {};
        if (::stat(QFile::encodeName(other).constData(), &o) == 0 && o.st_dev == st.st_dev &&
            o.st_ino == st.st_ino)
            return true;
    }
    return false;
}

// The folder is checked before errnum, so a missing folder is named as such even when errnum is
// ENOENT; errnum 0 means no system cause is known.
QString writeFailureReason(const QString& path, int errnum) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("папки «%1» нет").arg(folder.filePath());
    if (!folder.isDir())
        return QStringLiteral("«%1» — не папка").arg(folder.filePath());
    if (errnum == EACCES || errnum == EPERM)
        return QStringLiteral("нет права записи в папку «%1»").arg(folder.filePath());
    if (errnum == 0)
        return QStringLiteral("ошибка записи");
    return results::systemReason(errnum);
}

OutputFile::OutputFile(const QString& path) : path_(path) {}

OutputFile::~OutputFile() {
    discard();
}

void OutputFile::fail(int errnum) {
    reason_ = writeFailureReason(path_, errnum);
}

void OutputFile::discard() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.isEmpty())
        ::unlink(temporary_.constData());
    temporary_.clear();
    if (isOpen())
        close();
}

bool OutputFile::begin(const QStringList& inputs) {
    QByteArray name = QFile::encodeName(QFileInfo(path_).absoluteFilePath());
    struct stat st {};
    const bool exists = ::stat(name.constData(), &st) == 0;
    // stat follows links, so `st` describes the file a link names; any failure other than ENOENT
    // is a real error.
    if (!exists && errno != ENOENT) {
        const int err = errno;
        fail(err);
        return false;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        reason_ = QStringLiteral("это папка");
        return false;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // Replacing a FIFO or a device with a file would break whatever uses it.
        reason_ = results::notRegularReason(st.st_mode) +
                  QStringLiteral("; экспорт пишется только в обычный файл");
        return false;
    }
    if (exists && isSameFile(path_, inputs)) {
        reason_ = QStringLiteral("это открытый файл результатов, записывать в него нельзя");
        return false;
    }
    // Through a link the file it names is replaced, not the link.
    struct stat link {};
    // Only a name that is itself a link is swapped for its canonical path, so rename() replaces
    // the linked-to file and the link stays.
    if (exists && ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        name = QFile::encodeName(QFileInfo(path_).canonicalFilePath());
    target_ = name;

    // Keeping the temporary file in the target's folder keeps rename() on one filesystem; mkostemp
    // fills in the six X's.
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(name)).absolutePath());
    temporary_ = folder + "/." + QFile::encodeName(QFileInfo(QFile::decodeName(name)).fileName()) +
                 ".XXXXXX";
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int err = errno;
        temporary_.clear();
        fail(err);
        return false;
    }
    // The file keeps its permissions; a new one gets what the umask allows.
    mode_t mode = st.st_mode & 07777;
    // The umask can only be read by setting it, so it is put back at once; with umask 022 a new
    // file gets 0666 & ~022 = 0644.
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd_, mode) != 0) {
        const int err = errno;
        discard();
        fail(err);
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool OutputFile::commit() {
    if (fd_ < 0)
        return false;
    // One failed write voids the file: the temporary file goes and the old target stays.
    if (writeError_ != 0) {
        fail(writeError_);
        discard();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    // errno is taken right after fsync; close's replaces it only if fsync worked, and rename's
    // only if both did, so the reason names the first step that failed.
    const bool synced = ::fsync(fd) == 0;
    int err = errno;
    const bool closed = ::close(fd) == 0;
    if (synced && !closed)
        err = errno;
    if (!synced || !closed || ::rename(temporary_.constData(), target_.constData()) != 0) {
        if (synced && closed)
            err = errno;
        fail(err);
        discard();
        return false;
    }
    // Cleared before close() so the destructor's discard() does not unlink the renamed name.
    temporary_.clear();
    close();
    return true;
}

// When `write` returns false the reason uses the device's first write error, which is 0 if no
// write failed; the destructor then removes the temporary file.
bool writeOutputFile(const QString& path, const QStringList& inputs,
                     const std::function<bool(QIODevice&)>& write, QString* error) {
    OutputFile file(path);
    QString reason;
    if (!file.begin(inputs))
        reason = file.reason();
    else if (!write(file))
        reason = writeFailureReason(path, file.writeError());
    else if (!file.commit())
        reason = file.reason();
    else
        return true;
    if (error != nullptr)
        *error = reason;
    return false;
}

} // namespace journal
