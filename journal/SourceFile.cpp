#include "SourceFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace journal {

class SourceFile::Sink final : public results::LineSink {
public:
    Sink(RecordStore& store, int source) : store_(store), source_(source) {}
    void setReader(const results::LineReader* reader) { reader_ = reader; }

    void record(std::int64_t lineNo, results::Record&& r) override {
        if (!bomSeen_ && reader_ != nullptr && reader_->sawUtf8Bom()) {
            bomSeen_ = true;
            store_.sawByteOrderMark(source_);
        }
        store_.append(source_, lineNo, r);
    }
    void bad(std::int64_t lineNo, results::LineFault f, std::string_view excerpt) override {
        store_.addBadLine(source_, lineNo, f, excerpt);
    }

private:
    RecordStore& store_;
    int source_;
    const results::LineReader* reader_ = nullptr;
    bool bomSeen_ = false;
};

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

constexpr std::size_t kChunk = 1 << 20;

} // namespace

SourceFile::Stamp SourceFile::stampOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

SourceFile::SourceFile(RecordStore& store, int source) : store_(store), source_(source) {
    restart();
}

SourceFile::~SourceFile() = default;

void SourceFile::restart() {
    reader_.reset();
    sink_ = std::make_unique<Sink>(store_, source_);
    reader_ = std::make_unique<results::LineReader>(*sink_);
    sink_->setReader(reader_.get());
    offset_ = 0;
}

void SourceFile::finishLastLine() {
    reader_->finish(true);
}

SourceFile::Outcome SourceFile::poll(QString* error) {
    const QString path = store_.source(source_).path;
    QString openError;
    const Descriptor fd(results::openForReading(path, &openError));
    if (fd.get() < 0) {
        if (!QFileInfo::exists(path) && read_) {
            if (store_.source(source_).missing)
                return Outcome::Unchanged;
            store_.setMissing(source_, true);
            return Outcome::Vanished;
        }
        if (error != nullptr)
            *error = openError;
        return Outcome::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        if (error != nullptr)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return Outcome::Failed;
    }
    const Stamp now = stampOf(st);
    const bool wasMissing = store_.source(source_).missing;
    store_.setMissing(source_, false);

    Outcome outcome = Outcome::Read;
    if (read_) {
        const bool replaced = now.device != stamp_.device || now.inode != stamp_.inode;
        const bool shrank = now.size < offset_;
        const bool rewritten = now.size == offset_ && now.mtimeNs != stamp_.mtimeNs;
        if (replaced || shrank || rewritten) {
            store_.clearSource(source_);
            restart();
            outcome = Outcome::Reread;
        } else if (now.size == offset_) {
            stamp_ = now;
            return wasMissing ? Outcome::Read : Outcome::Unchanged;
        }
    }
    if (offset_ > 0 && ::lseek(fd.get(), static_cast<off_t>(offset_), SEEK_SET) < 0) {
        if (error != nullptr)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return Outcome::Failed;
    }
    std::vector<char> buffer(kChunk);
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (error != nullptr)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return Outcome::Failed;
        }
        if (n == 0)
            break;
        reader_->feed(buffer.data(), static_cast<std::size_t>(n));
        offset_ += n;
    }
    // An unfinished last line waits in the reader for the rest of its bytes.
    reader_->finish(false);
    // What was appended while this was read is read already: stamp the file as it is now.
    stamp_ = ::fstat(fd.get(), &st) == 0 ? stampOf(st) : now;
    read_ = true;
    return outcome;
}

} // namespace journal
