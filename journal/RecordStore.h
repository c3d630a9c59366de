#pragma once
// All records of the open files in flat arrays, one entry per record: the
// file it came from, its line, its name as an index into the name table, the
// six scores and the mark in thousandths. Also the lines that could not be
// read, the first `kListedBadLines` of them with an excerpt, all of them
// counted.

#include "ClassRecordReader.h"
#include "NameTable.h"
#include "ResultsReader.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace journal {

inline constexpr std::size_t kListedBadLines = 1000;

// The time of a record that has none: a res.txt record without the
// results.csv line written with it.
inline constexpr std::int64_t kUndated = std::numeric_limits<std::int64_t>::min();

// What a record is: a res.txt record, or one results.csv line by its activity.
enum class Activity : std::uint8_t {
    Record, // res.txt: the trainer's results table row
    Mark,   // the trainer's line written with a res.txt record
    Left,
    Right,
    Double,
    Drag,
    Catch,
    Continents,
    Faces, // facetap's game
    Path,  // pathtrace's game
    Other, // an activity a later version writes
};
Activity activityOf(std::string_view name);
QString activityTitle(Activity activity);

// Which program a result belongs to: the games' marks are never averaged
// with the trainer's.
enum class Program : std::uint8_t { Trainer, Faces, Path, None };
Program programOf(Activity activity);

// What the journal worked out about a record (ClassResults sets these).
enum RecordFlag : std::uint8_t {
    FlagResult = 1,       // counts as one result of its pupil
    FlagMerged = 2,       // a mark line shown in its res.txt record: not a row of its own
    FlagTotalDiffers = 4, // the stored total is not the one the scores give
    FlagScoreOutside = 8, // a score outside 0..10
    FlagRepeat = 16,      // an undated record just like the one before it
    FlagCancelled = 32,   // no name and nothing scored: a cancelled prompt
    FlagBeforeStart = 64, // older than the class's start date
};

// How a file's names are decoded. A file is taken as UTF-8 when it starts
// with a byte order mark, or when its names are valid UTF-8 with at least one
// byte outside ASCII; otherwise as Windows-1251.
enum class NameEncoding { Ascii, Utf8Bom, Utf8, Windows1251 };

struct SourceInfo {
    QString path;  // canonical
    QString label; // the folder's name for res.txt, else the file's name
    NameEncoding encoding = NameEncoding::Ascii;
    // Gone, or no longer readable: its records stay until it is read again.
    bool missing = false;
    QString missingReason; // why it cannot be read now; empty when it is gone
    // Not a results file at all (another encoding, binary data): nothing of
    // it is taken in, and this says why.
    QString refusal;
    std::int64_t records = 0;
    std::int64_t badLines = 0;
    // A last line without its line end (a write cut short, or one still
    // under way): its number, 0 when there is none, and its first bytes.
    std::int64_t unfinishedLine = 0;
    QByteArray unfinishedExcerpt;
};

struct BadLine {
    int source = 0;
    std::int64_t line = 0;
    QString reason;
    QByteArray excerpt;
};

QString faultText(results::LineFault fault);
QString sourceLabel(const QString& path);
bool isUtf8(NameEncoding encoding);

class RecordStore {
public:
    RecordStore();

    // Adds the file once per canonical path; returns its index either way.
    int addSource(const QString& canonicalPath);
    int findSource(const QString& canonicalPath) const;
    int sourceCount() const { return static_cast<int>(sources_.size()); }
    const SourceInfo& source(int index) const { return sources_[static_cast<std::size_t>(index)]; }
    void setMissing(int source, bool missing, const QString& reason = {});
    void setRefused(int source, const QString& reason);
    void sawByteOrderMark(int source);
    void setUnfinishedLine(int source, std::int64_t line, std::string_view excerpt);

    void append(int source, std::int64_t line, const results::Record& record);
    // One results.csv line.
    void appendLine(int source, std::int64_t line, const ClassFields& fields);
    void addBadLine(int source, std::int64_t line, results::LineFault fault,
                    std::string_view excerpt);
    void addBadLine(int source, std::int64_t line, const QString& reason, std::string_view excerpt);
    // Forgets what was read from the file, before it is read again whole.
    void clearSource(int source);
    // Takes over what `part` read of the file (its rows [begin, end), its
    // unreadable lines and its state) after its own records. `part` has the
    // same sources at the same indices; its rows below `end` are freed.
    void takeSource(RecordStore& part, int source, std::size_t begin, std::size_t end);
    // Forgets every file and record. The names stay known (views keep what
    // they worked out for them); the epoch grows.
    void clear();

    std::size_t size() const { return rows_.size(); }
    int sourceOf(std::size_t i) const { return rows_[i].source; }
    std::int64_t lineOf(std::size_t i) const { return rows_[i].line; }
    std::uint32_t nameOf(std::size_t i) const { return rows_[i].name; }
    // A res.txt record's scores; 0 for a results.csv line.
    std::int16_t score(std::size_t i, int k) const {
        const Row& r = rows_[i];
        return r.activity == Activity::Record ? r.numbers.scores[static_cast<std::size_t>(k)]
                                              : std::int16_t{0};
    }
    // The stored mark in thousandths (kNoNumber: a line without one).
    std::int32_t markMilli(std::size_t i) const { return rows_[i].mark; }
    // Seconds since 1970 UTC, kUndated for a res.txt record until its line is
    // found; the offset east of UTC the line was written with.
    std::int64_t utc(std::size_t i) const { return rows_[i].utc; }
    std::int16_t offsetMinutes(std::size_t i) const { return rows_[i].offset; }
    Activity activity(std::size_t i) const { return rows_[i].activity; }
    bool isLine(std::size_t i) const { return rows_[i].activity != Activity::Record; }
    // A results.csv line's numbers, kNoNumber when empty (and for records).
    std::int32_t lineScore(std::size_t i) const { return lineNumber(i, 0); }
    std::int32_t errors(std::size_t i) const { return lineNumber(i, 1); }
    std::int32_t tenths(std::size_t i) const { return lineNumber(i, 2); }
    // The run and settings as ids into texts(); 0 is the empty text.
    std::uint32_t run(std::size_t i) const { return rows_[i].run; }
    std::uint32_t settings(std::size_t i) const { return rows_[i].settings; }
    std::string_view text(std::uint32_t id) const { return texts_.at(id); }
    std::uint8_t flags(std::size_t i) const { return rows_[i].flags; }
    bool has(std::size_t i, RecordFlag flag) const { return (rows_[i].flags & flag) != 0; }
    // ClassResults' work: the flags, and a record's time and run taken from
    // the line written with it.
    void setFlags(std::size_t i, std::uint8_t flags) { rows_[i].flags = flags; }
    // A res.txt record takes its date, run and settings from its mark line.
    void date(std::size_t i, std::int64_t utc, std::int16_t offset, std::uint32_t run,
              std::uint32_t settings = 0) {
        Row& r = rows_[i];
        r.utc = utc;
        r.offset = offset;
        r.run = run;
        r.settings = settings;
    }

    NameTable& names() { return names_; }
    const NameTable& names() const { return names_; }
    const std::vector<BadLine>& badLines() const { return bad_; }
    std::int64_t badLineCount() const { return badTotal_; }

    // Grows whenever records were removed or renamed, so that what was built
    // on the records must be built again rather than extended.
    std::uint64_t epoch() const { return epoch_; }
    // Records stay, but which of them are shown changed.
    void touch() { ++epoch_; }
    // Frees the spare room of the arrays once a reading is over.
    void shrink();

private:
    std::uint32_t nameId(int source, std::string_view bytes);
    // Windows-1251 bytes as UTF-8, in `utf8_`.
    std::string_view fromWindows1251(std::string_view bytes);
    void switchToWindows1251(int source);

    std::vector<SourceInfo> sources_;
    NameTable names_;
    // Windows-1251's upper half as UTF-8, taken once from the results
    // format's decoder: opening that converter for every name would cost far
    // more than the name.
    std::array<std::array<char, 4>, 128> upperHalf_{};
    std::string utf8_; // room for one name being decoded

    // One record: 48 bytes. A res.txt record has six scores where a line has
    // its score, errors and tenths.
    struct Row {
        std::int64_t utc = kUndated;
        std::uint32_t line = 0; // 32 bits reach past 4 billion lines
        std::uint32_t name = 0;
        std::uint32_t run = 0;
        std::uint32_t settings = 0;
        std::int32_t mark = 0;
        union Numbers {
            std::array<std::int16_t, 6> scores;
            std::array<std::int32_t, 3> line;
        } numbers{};
        std::int16_t offset = 0;
        std::uint16_t source = 0;
        Activity activity = Activity::Record;
        std::uint8_t flags = 0;
    };
    // Rows in blocks of a fixed size: growing never copies them, so the peak
    // stays near what the rows need rather than twice that.
    class Rows {
    public:
        std::size_t size() const { return size_; }
        Row& operator[](std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }
        const Row& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
        Row& append();
        // Drops the rows `gone` marks, keeping the others in order.
        void eraseWhere(const std::vector<char>& gone);
        void clear() {
            blocks_.clear();
            size_ = 0;
        }
        // Frees the whole blocks below row `end`, which are not read again.
        void release(std::size_t end) {
            for (std::size_t b = 0; b < end / kBlock && b < blocks_.size(); ++b)
                blocks_[b].reset();
        }

    private:
        static constexpr std::size_t kBlock = 16 * 1024;
        std::vector<std::unique_ptr<Row[]>> blocks_;
        std::size_t size_ = 0;
    };
    std::int32_t lineNumber(std::size_t i, std::size_t k) const {
        const Row& r = rows_[i];
        return r.activity == Activity::Record ? kNoNumber : r.numbers.line[k];
    }
    Rows rows_;
    ByteTable texts_; // runs and settings
    // The last line's pupil, run and settings with their ids.
    struct LastTexts {
        std::array<std::string, 3> bytes;
        std::array<std::uint32_t, 3> ids{};
        std::array<bool, 3> have{};
        template <typename Intern>
        std::uint32_t take(std::size_t k, std::string_view text, Intern&& intern) {
            if (!have[k] || bytes[k] != text) {
                bytes[k].assign(text);
                ids[k] = intern(text);
                have[k] = true;
            }
            return ids[k];
        }
    };
    LastTexts last_;

    std::vector<BadLine> bad_;
    std::int64_t badTotal_ = 0;
    std::uint64_t epoch_ = 0;
};

} // namespace journal
