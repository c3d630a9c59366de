#pragma once
// Reading and following one results file. The first poll reads the whole
// file; later polls look at its size, times and inode and read only what was
// appended, fed to the same line reader, so that nothing is read twice and an
// unfinished last line waits for the rest of its bytes. A file that shrank,
// was replaced or was rewritten in place (the bytes before the read offset
// changed) is read again whole. A file that vanished or can no longer be read
// keeps its records, marked with the reason, and is read again when it can be.
// A file that is plainly not a results file (UTF-16, NUL bytes, mostly
// unreadable lines) is refused once, as a whole, instead of line by line.

#include "RecordStore.h"
#include "ResultsReader.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

struct stat;

namespace journal {

// How much of a file's start is looked at for NUL bytes.
inline constexpr std::int64_t kSniffBytes = 64 * 1024;
// How many of the first lines judge whether a file holds results at all, and
// how few are too few to judge by.
inline constexpr std::int64_t kJudgedLines = 1000;
inline constexpr std::int64_t kFewestJudgedLines = 10;

class SourceFile {
public:
    enum class Outcome { Unchanged, Read, Reread, Vanished, Refused, Failed };

    SourceFile(RecordStore& store, int source);
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // One look at the file. `error` gets a message for the user on Failed and
    // the reason on Refused.
    Outcome poll(QString* error);
    // Ends an unfinished last line as it stands: for a reading that will not
    // be followed.
    void finishLastLine();

    int source() const { return source_; }
    // From now on the file's lines go to `store`, which has taken over what
    // was read into the first one (a reading on another thread).
    void moveTo(RecordStore& store);

    // Whether the file is read as results.csv by its name (any file whose
    // first line is that header is too), else as res.txt.
    static bool isClassRecord(const QString& path);

private:
    class Reader;
    class TableReader;
    class ClassReader;
    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t mtimeNs = 0;
        std::int64_t ctimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const struct stat& st);
    void restart();
    // The reader's last line has no end yet: listed as cut off until it has.
    void noteUnfinishedLine();
    // The file cannot be read now: Failed before its first reading, else it
    // is marked with the reason and keeps its records.
    Outcome unreadable(const QString& reason, QString* error);
    Outcome refuse(const QString& reason, const Stamp& now, QString* error);
    // Whether the bytes just before the read offset are no longer those read.
    bool rewritten(int fd) const;
    // Why the bytes read at `offset_` show that this is no results file, or empty.
    QString sniff(const char* data, std::size_t size) const;
    // Why the first lines show that this is no results file, or empty.
    QString judgeLines(bool endOfReading);

    RecordStore* store_;
    int source_;
    bool classRecord_; // by its name, or by its header once read
    std::unique_ptr<Reader> reader_;
    std::int64_t offset_ = 0;
    std::string tail_; // the last bytes read, ending at offset_
    Stamp stamp_;
    bool read_ = false;
    bool judged_ = false;
    // The mark as the poll found it: a file that stays unreadable for the
    // same reason is no change.
    bool priorMissing_ = false;
    QString priorReason_;
};

} // namespace journal
