#include "ResultsStore.h"

#include "ResultsReasons.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace results {

namespace {

// Keeps the last kShownRecords readable records in a ring.
class TailSink final : public LineSink {
public:
    void record(std::int64_t, Record&& r) override {
        // Swapping hands the slot's old buffers back to the reader for reuse.
        std::swap(ring_[static_cast<std::size_t>(count_ % kShownRecords)], r);
        ++count_;
    }
    void bad(std::int64_t, LineFault, std::string_view) override { ++bad_; }

    void moveInto(StoredTail& out) {
        out.count = count_;
        out.badLines = bad_;
        const std::int64_t kept = std::min<std::int64_t>(count_, kShownRecords);
        out.records.clear();
        out.records.reserve(static_cast<std::size_t>(kept));
        for (std::int64_t i = count_ - kept; i < count_; ++i)
            out.records.push_back(std::move(ring_[static_cast<std::size_t>(i % kShownRecords)]));
    }

private:
    std::array<Record, kShownRecords> ring_{};
    std::int64_t count_ = 0;
    std::int64_t bad_ = 0;
};

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

bool lockWithin(int fd, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false; // locks not supported here: append without one
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

AppendOutcome failed(QString reason) {
    return {false, std::move(reason)};
}

} // namespace

StoredTail readStoredTail(int fd) {
    StoredTail out;
    TailSink sink;
    LineReader reader(sink);
    std::vector<char> chunk(256 * 1024);
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.error = systemReason(errno);
            return out;
        }
        if (n == 0)
            break;
        reader.feed(chunk.data(), static_cast<std::size_t>(n));
    }
    reader.finish(true);
    sink.moveInto(out);
    out.readable = true;
    return out;
}

StoredTail readStoredTail(const QString& path) {
    QString error;
    Descriptor file{openForReading(path, &error)};
    if (file.fd < 0) {
        StoredTail out;
        out.error = error;
        return out;
    }
    return readStoredTail(file.fd);
}

namespace {

constexpr int kAppendFlags = O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;

// Opens res.txt for appending: a regular file only, never through a link.
// Read access lets us see how the file ends; a write-only file is still
// appended to. Returns the descriptor, or -1 with the reason in *error.
int openForAppend(const QString& path, bool* canRead, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    *canRead = true;
    int fd = ::open(name.constData(), O_RDWR | kAppendFlags, 0666);
    if (fd < 0 && errno == EACCES) {
        *canRead = false;
        fd = ::open(name.constData(), O_WRONLY | kAppendFlags, 0666);
    }
    if (fd < 0) {
        *error = openReason(errno, path, true);
        return -1;
    }
    if (!acceptRegular(fd, error)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Appends `line` to the open file in one write, on a line of its own, after
// `header` when the file is empty.
AppendOutcome writeLine(int fd, bool canRead, bool locked, const QByteArray& line,
                        const QByteArray& header) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return failed(systemReason(errno));
    const off_t sizeBefore = st.st_size;

    // A last line without its end would glue this record to it.
    QByteArray out;
    out.reserve(header.size() + line.size() + 2);
    if (sizeBefore == 0) {
        out += header;
    } else {
        char last = '\n';
        if (!canRead)
            last = 0; // unknown: a blank line is harmless, a glued record is not
        else if (::pread(fd, &last, 1, sizeBefore - 1) != 1)
            return failed(systemReason(errno));
        if (last == '\r')
            out += '\n';
        else if (last != '\n')
            out += "\r\n";
    }
    out += line;

    std::size_t written = 0;
    int writeError = 0;
    while (written < static_cast<std::size_t>(out.size())) {
        const ssize_t n =
            ::write(fd, out.constData() + written, static_cast<std::size_t>(out.size()) - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            writeError = n < 0 ? errno : ENOSPC;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (writeError != 0) {
        // Take a cut record off again, but only ours: with the lock held and
        // the file just as long as we left it.
        if (written > 0 && locked && ::fstat(fd, &st) == 0 &&
            st.st_size == sizeBefore + static_cast<off_t>(written)) {
            if (::ftruncate(fd, sizeBefore) != 0) {
                // The cut record stays; the reader skips it.
            }
        }
        return failed(systemReason(writeError));
    }
    return {true, {}};
}

// Closes the descriptor; a failed close may mean the record never reached the disk.
AppendOutcome closeAfter(int fd, AppendOutcome outcome) {
    if (::close(fd) != 0 && errno != EINTR && outcome.saved)
        return failed(systemReason(errno));
    return outcome;
}

} // namespace

AppendOutcome appendLine(const QString& path, const QByteArray& line,
                         std::chrono::milliseconds lockWait, const QByteArray& header) {
    bool canRead = true;
    QString refused;
    const int fd = openForAppend(path, &canRead, &refused);
    if (fd < 0)
        return failed(refused);
    const bool locked = lockWithin(fd, lockWait);
    return closeAfter(fd, writeLine(fd, canRead, locked, line, header));
}

PendingAppend::PendingAppend(const QString& path, const QByteArray& line, int tries,
                             const QByteArray& header)
    : path_(path), line_(line), header_(header), tries_(tries) {
    QString refused;
    fd_ = openForAppend(path, &canRead_, &refused);
    if (fd_ < 0) {
        done_ = true;
        outcome_ = failed(refused);
    }
}

PendingAppend::~PendingAppend() {
    if (fd_ >= 0)
        ::close(fd_);
}

void PendingAppend::write(bool locked) {
    const int fd = std::exchange(fd_, -1);
    outcome_ = closeAfter(fd, writeLine(fd, canRead_, locked, line_, header_));
    done_ = true;
}

bool PendingAppend::attempt() {
    if (done_)
        return true;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        write(true);
    } else if ((errno != EWOULDBLOCK && errno != EINTR) || --tries_ <= 0) {
        // Locks not supported here, or held too long: append without one.
        write(false);
    }
    return done_;
}

void PendingAppend::finishNow() {
    tries_ = 1;
    attempt();
}

Appender::Appender() {
    timer_.setInterval(kTryInterval);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { tick(); });
}

Appender::~Appender() {
    timer_.stop();
    for (auto& [append, done] : queue_)
        append->finishNow();
}

void Appender::append(const QString& path, const QByteArray& line, Done done,
                      const QByteArray& header) {
    queue_.emplace_back(std::make_unique<PendingAppend>(path, line, kTries, header),
                        std::move(done));
    tick();
}

void Appender::tick() {
    // A message box shown by `done` runs the event loop, and with it this timer.
    if (ticking_)
        return;
    ticking_ = true;
    while (!queue_.empty() && queue_.front().first->attempt()) {
        auto [append, done] = std::move(queue_.front());
        queue_.pop_front();
        if (done)
            done(append->outcome());
    }
    ticking_ = false;
    if (queue_.empty())
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
}

AppendOutcome appendRecord(const QString& path, const PupilRecord& pupil) {
    return appendLine(path, recordLine(pupil));
}

} // namespace results
