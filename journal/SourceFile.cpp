/*
 * Reads one results file and follows it across polls. Each poll opens and stats the file and
 * compares the result with the stamp from the last poll. From that it decides whether nothing
 * changed, only the appended bytes need reading, or the whole file must be read again. The bytes
 * go in 1 MiB chunks to a Reader, which parses lines and passes records and bad lines to the
 * RecordStore. Between polls the object keeps offset_, tail_ and stamp_. Within a chunk the order
 * is fixed: sniff, then feed, then the reader's refusal, then advancing offset_ and tail_, then
 * judging the lines.
 */
#include "SourceFile.h"

#include "ClassRecord.h"
#include "ResultsReasons.h"

#include <QFileInfo>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace journal {

// One kind of file's reading: the lines go to the store as they come.
class SourceFile::Reader {
public:
    // Readers are owned through unique_ptr<Reader> and replaced in restart, so destruction goes
    // through this base.
    virtual ~Reader() = default;
    virtual void feed(const char* data, std::size_t size) = 0;
    virtual void finish(bool lastLineIsFinal) = 0;
    virtual std::int64_t linesSeen() const = 0;
    virtual std::int64_t bytesConsumed() const = 0;
    // Unreadable lines among the first kJudgedLines.
    std::int64_t earlyBad() const { return earlyBad_; }
    // Why the whole file is not taken in, or empty.
    virtual QString refusal() const { return {}; }
    // Where the lines go from now on (the same source in another store).
    void setStore(RecordStore& store) { store_ = &store; }

protected:
    // The store is held by pointer, not reference, so setStore can point an existing reader at
    // another store.
    explicit Reader(RecordStore& store, int source) : store_(&store), source_(source) {}
    RecordStore* store_;
    int source_;

    void countBad(std::int64_t lineNo) {
        if (lineNo <= kJudgedLines)
            ++earlyBad_;
    }

private:
    std::int64_t earlyBad_ = 0;
};

// res.txt, the trainer's table file.
class SourceFile::TableReader final : public Reader, private results::LineSink {
public:
    // The line reader calls back record and bad on this object as it parses each fed chunk.
    TableReader(RecordStore& store, int source) : Reader(store, source), reader_(*this, true) {}
    void feed(const char* data, std::size_t size) override { reader_.feed(data, size); }
    void finish(bool lastLineIsFinal) override { reader_.finish(lastLineIsFinal); }
    std::int64_t linesSeen() const override { return reader_.linesSeen(); }
    std::int64_t bytesConsumed() const override { return reader_.bytesConsumed(); }

private:
    // The mark is reported at most once per reader. bomSeen_ starts false again only when restart
    // builds a new reader.
    void record(std::int64_t lineNo, results::Record&& r) override {
        if (!bomSeen_ && reader_.sawUtf8Bom()) {
            bomSeen_ = true;
            store_->sawByteOrderMark(source_);
        }
        store_->append(source_, lineNo, r);
    }
    void bad(std::int64_t lineNo, results::LineFault f, std::string_view excerpt) override {
        countBad(lineNo);
        store_->addBadLine(source_, lineNo, f, excerpt);
    }

    results::LineReader reader_;
    bool bomSeen_ = false;
};

// results.csv, the dated record of every program.
class SourceFile::ClassReader final : public Reader, private ClassLineSink {
public:
    ClassReader(RecordStore& store, int source) : Reader(store, source), reader_(*this) {}
    void feed(const char* data, std::size_t size) override { reader_.feed(data, size); }
    void finish(bool lastLineIsFinal) override { reader_.finish(lastLineIsFinal); }
    std::int64_t linesSeen() const override { return reader_.linesSeen(); }
    std::int64_t bytesConsumed() const override { return reader_.bytesConsumed(); }
    // An empty QString means no refusal; poll tests isEmpty after every feed and after finish.
    QString refusal() const override {
        return reader_.refusal() == ClassRefusal::None ? QString() : refusalText(reader_.refusal());
    }

private:
    void line(std::int64_t lineNo, const ClassFields& fields) override {
        store_->appendLine(source_, lineNo, fields);
    }
    void bad(std::int64_t lineNo, ClassFault fault, std::string_view excerpt) override {
        countBad(lineNo);
        store_->addBadLine(source_, lineNo, faultText(fault), excerpt);
    }

    ClassRecordReader reader_;
};

namespace {

// Closes the descriptor on every return path of poll, including the early unreadable and refuse
// returns. It is non-copyable so the descriptor cannot be closed twice, and a negative one is
// never closed.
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

// One buffer of this size is allocated per poll and reused for every read.
constexpr std::size_t kChunk = 1 << 20;
// Enough to tell a rewrite from an append: a rewrite that keeps these bytes
// and only adds after them reads the same either way.
constexpr std::size_t kTailBytes = 256;

} // namespace

// Times become nanoseconds as sec × 10⁹ + nsec. For example, 2 s and 5 ns gives 2000000005, so
// changes under a second are still seen.
SourceFile::Stamp SourceFile::stampOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

namespace {

// Skips a UTF-8 byte order mark, then compares the first 14 bytes with the header in its comma or
// semicolon form.
bool startsLikeClassRecord(const char* data, std::size_t size) {
    std::string_view bytes(data, size);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return bytes.substr(0, 14) == "time,computer," || bytes.substr(0, 14) == "time;computer;";
}

} // namespace

// Only the file name counts, compared without regard to case; the directory does not matter.
bool SourceFile::isClassRecord(const QString& path) {
    return QFileInfo(path).fileName().compare(QLatin1String(results::kClassRecordFileName),
                                              Qt::CaseInsensitive) == 0;
}

// classRecord_ must be set before restart runs, because restart picks the reader type from it.
SourceFile::SourceFile(RecordStore& store, int source)
    : store_(&store), source_(source), classRecord_(isClassRecord(store.source(source).path)) {
    restart();
}

SourceFile::~SourceFile() = default;

// Resets only the reading position and judgement. stamp_ and read_ are left for the caller to set.
void SourceFile::restart() {
    reader_.reset();
    if (classRecord_)
        reader_ = std::make_unique<ClassReader>(*store_, source_);
    else
        reader_ = std::make_unique<TableReader>(*store_, source_);
    offset_ = 0;
    tail_.clear();
    judged_ = false;
}

// Both this object and its reader hold the store, so both must be retargeted.
void SourceFile::moveTo(RecordStore& store) {
    store_ = &store;
    reader_->setStore(store);
}

void SourceFile::finishLastLine() {
    reader_->finish(true);
    store_->setUnfinishedLine(source_, 0, {});
}

// held is the bytes read but not yet consumed as lines. Example: offset_ 1000 and 970 consumed
// gives 30 held bytes, listed as line linesSeen()+1. Over 256 held bytes, only the last 256 are
// kept.
void SourceFile::noteUnfinishedLine() {
    const std::int64_t held = offset_ - reader_->bytesConsumed();
    if (held <= 0) {
        store_->setUnfinishedLine(source_, 0, {});
        return;
    }
    // The bytes since the last line end: at most the tail kept, which is
    // enough for the excerpt.
    const auto keep = static_cast<std::size_t>(
        std::min<std::int64_t>(held, static_cast<std::int64_t>(tail_.size())));
    store_->setUnfinishedLine(source_, reader_->linesSeen() + 1,
                              std::string_view(tail_).substr(tail_.size() - keep));
}

// After the first reading the records stay. Vanished is returned only when the mark is new or its
// reason changed; otherwise Unchanged, so a steady failure is not reported again each poll.
SourceFile::Outcome SourceFile::unreadable(const QString& reason, QString* error) {
    if (!read_) {
        if (error != nullptr)
            *error = reason;
        return Outcome::Failed;
    }
    const bool same = priorMissing_ && priorReason_ == reason;
    store_->setMissing(source_, true, reason);
    if (same)
        return Outcome::Unchanged;
    return Outcome::Vanished;
}

// A refusal with the same reason as the stored one returns Unchanged. Either way the file's
// records are cleared and a fresh reader waits.
SourceFile::Outcome SourceFile::refuse(const QString& reason, const Stamp& now, QString* error) {
    const bool again = store_->source(source_).refusal == reason;
    store_->clearSource(source_);
    store_->setRefused(source_, reason);
    restart();
    // Read to the end as far as following goes: only a change looks again.
    judged_ = true;
    // With stamp_ = now, a later poll of the same unchanged file matches the stamp and returns
    // Unchanged.
    stamp_ = now;
    offset_ = now.size;
    read_ = true;
    if (error != nullptr)
        *error = reason;
    return again ? Outcome::Unchanged : Outcome::Refused;
}

// Reads again the tail_.size() bytes that end at offset_. A short read or any differing byte
// counts as a rewrite. With no tail yet, nothing can be compared.
bool SourceFile::rewritten(int fd) const {
    if (tail_.empty())
        return false;
    std::string now(tail_.size(), '\0');
    const auto from = static_cast<off_t>(offset_ - static_cast<std::int64_t>(tail_.size()));
    const ssize_t n = ::pread(fd, now.data(), now.size(), from);
    return n != static_cast<ssize_t>(now.size()) || now != tail_;
}

// Only bytes within the first kSniffBytes of the file are looked at. looked trims this chunk to
// that limit.
QString SourceFile::sniff(const char* data, std::size_t size) const {
    if (offset_ >= kSniffBytes)
        return {};
    const std::size_t looked = std::min(size, static_cast<std::size_t>(kSniffBytes - offset_));
    const QString utf16 = QStringLiteral("он в кодировке UTF-16, а такие файлы журнал не читает; "
                                         "сохраните его в кодировке Windows-1251 или UTF-8");
    // A UTF-16 byte order mark can only be at the very start of the file.
    if (offset_ == 0 && looked >= 2) {
        const auto b0 = static_cast<unsigned char>(data[0]);
        const auto b1 = static_cast<unsigned char>(data[1]);
        if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF))
            return utf16;
    }
    std::size_t even = 0;
    std::size_t odd = 0;
    for (std::size_t i = 0; i < looked; ++i) {
        // Parity is taken from the file offset, not the chunk index, so chunks after the first
        // count on the same sides.
        if (data[i] == '\0')
            ++(((static_cast<std::size_t>(offset_) + i) % 2 == 0) ? even : odd);
    }
    if (even + odd == 0)
        return {};
    // Text in UTF-16 without its mark: every other byte of the digits and
    // commas is NUL, all on the same side.
    if (even + odd >= looked / 4 && std::max(even, odd) * 10 >= (even + odd) * 9)
        return utf16;
    return QStringLiteral("это не файл результатов: в нём есть нулевые байты (видимо, это "
                          "документ, картинка или архив)");
}

// Judges once per reading, either as soon as kJudgedLines lines are seen or at the end. Example:
// 100 lines with 51 bad gives 102 > 100, so refused. With fewer than 10 lines the file is never
// refused here.
QString SourceFile::judgeLines(bool endOfReading) {
    const std::int64_t lines = std::min(reader_->linesSeen(), kJudgedLines);
    if (judged_ || (lines < kJudgedLines && !endOfReading))
        return {};
    judged_ = true;
    // A short damaged file is better shown line by line.
    if (lines < kFewestJudgedLines || reader_->earlyBad() * 2 <= lines)
        return {};
    return QStringLiteral("это не похоже на файл результатов: из первых %1 строк не читаются %2")
        .arg(lines)
        .arg(reader_->earlyBad());
}

SourceFile::Outcome SourceFile::poll(QString* error) {
    const QString path = store_->source(source_).path;
    // The state is taken before any setMissing below, so unreadable can tell a repeated failure
    // from a new one.
    priorMissing_ = store_->source(source_).missing;
    priorReason_ = store_->source(source_).missingReason;
    QString openError;
    const Descriptor fd(results::openForReading(path, &openError));
    if (fd.get() < 0) {
        struct stat st {};
        // errno is read right after lstat, which tells a missing path from one that exists but
        // cannot be opened.
        const bool gone = ::lstat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT;
        // Gone is said by the mark itself; anything else needs its reason.
        if (gone && read_)
            return unreadable(QString(), error);
        return unreadable(openError, error);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return unreadable(results::systemReason(errno), error);
    const Stamp now = stampOf(st);
    const bool wasMissing = priorMissing_;
    store_->setMissing(source_, false);

    Outcome outcome = Outcome::Read;
    if (read_) {
        // A refused file is looked at again only when its stamp changes, and then it is read whole
        // from the start.
        if (!store_->source(source_).refusal.isEmpty()) {
            if (now == stamp_)
                return wasMissing ? Outcome::Read : Outcome::Unchanged;
            store_->clearSource(source_);
            store_->setRefused(source_, {});
            restart();
            outcome = Outcome::Reread;
        } else {
            const bool replaced = now.device != stamp_.device || now.inode != stamp_.inode;
            const bool shrank = now.size < offset_;
            const bool touched = now.mtimeNs != stamp_.mtimeNs || now.ctimeNs != stamp_.ctimeNs;
            // Editors and "printf … > res.txt" write the file anew under the same inode.
            const bool rewrittenInPlace =
                (now.size == offset_ && touched) || (now.size > offset_ && rewritten(fd.get()));
            if (replaced || shrank || rewrittenInPlace) {
                store_->clearSource(source_);
                restart();
                outcome = Outcome::Reread;
            } else if (now.size == offset_) {
                stamp_ = now;
                return wasMissing ? Outcome::Read : Outcome::Unchanged;
            }
        }
    }
    // Skips the bytes already read, so an append feeds only the new bytes to the same reader.
    if (offset_ > 0 && ::lseek(fd.get(), static_cast<off_t>(offset_), SEEK_SET) < 0)
        return unreadable(results::systemReason(errno), error);
    std::vector<char> buffer(kChunk);
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
        // A read cut short by a signal is retried rather than treated as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return unreadable(results::systemReason(errno), error);
        if (n == 0)
            break;
        const auto size = static_cast<std::size_t>(n);
        // A copy of results.csv under another name is told by its header.
        if (offset_ == 0 && !classRecord_ && startsLikeClassRecord(buffer.data(), size)) {
            classRecord_ = true;
            restart();
        }
        // sniff depends on offset_ before this chunk, so it must run before offset_ is advanced.
        if (const QString why = sniff(buffer.data(), size); !why.isEmpty())
            return refuse(why, now, error);
        reader_->feed(buffer.data(), size);
        if (const QString why = reader_->refusal(); !why.isEmpty())
            return refuse(why, now, error);
        offset_ += n;
        // Appends at most the chunk's last 256 bytes, then trims, so tail_ is always the last
        // bytes before offset_.
        tail_.append(buffer.data() + (size > kTailBytes ? size - kTailBytes : 0),
                     std::min(size, kTailBytes));
        if (tail_.size() > kTailBytes)
            tail_.erase(0, tail_.size() - kTailBytes);
        if (const QString why = judgeLines(false); !why.isEmpty())
            return refuse(why, now, error);
    }
    // An unfinished last line waits in the reader for the rest of its bytes.
    reader_->finish(false);
    if (const QString why = reader_->refusal(); !why.isEmpty())
        return refuse(why, now, error);
    if (const QString why = judgeLines(true); !why.isEmpty())
        return refuse(why, now, error);
    noteUnfinishedLine();
    // What was appended while this was read is read already: stamp the file as it is now.
    stamp_ = ::fstat(fd.get(), &st) == 0 ? stampOf(st) : now;
    read_ = true;
    return outcome;
}

} // namespace journal
