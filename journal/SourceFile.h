#pragma once
// Reading and following one results file. The first poll reads the whole
// file; later polls look at its size, modification time and inode and read
// only what was appended, fed to the same line reader, so that nothing is read
// twice and an unfinished last line waits for the rest of its bytes. A file
// that shrank or was replaced is read again whole; a file that vanished keeps
// its records and is read again when it comes back.

#include "RecordStore.h"
#include "ResultsReader.h"

#include <QString>

#include <cstdint>
#include <ctime>
#include <memory>

struct stat;

namespace journal {

class SourceFile {
public:
    enum class Outcome { Unchanged, Read, Reread, Vanished, Failed };

    SourceFile(RecordStore& store, int source);
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // One look at the file. `error` gets a message for the user on Failed.
    Outcome poll(QString* error);
    // Ends an unfinished last line as it stands: for a reading that will not
    // be followed.
    void finishLastLine();

    int source() const { return source_; }

private:
    class Sink;
    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t mtimeNs = 0;
    };
    static Stamp stampOf(const struct stat& st);
    void restart();

    RecordStore& store_;
    int source_;
    std::unique_ptr<Sink> sink_;
    std::unique_ptr<results::LineReader> reader_;
    std::int64_t offset_ = 0;
    Stamp stamp_;
    bool read_ = false;
};

} // namespace journal
