#pragma once
// All records of the open files in flat arrays, one entry per record: the
// file it came from, its line, its name as an index into the name table, the
// six scores and the mark in thousandths. Also the lines that could not be
// read, the first `kListedBadLines` of them with an excerpt, all of them
// counted.

#include "NameTable.h"
#include "ResultsReader.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace journal {

inline constexpr std::size_t kListedBadLines = 1000;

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
};

struct BadLine {
    int source = 0;
    std::int64_t line = 0;
    results::LineFault fault = results::LineFault::FieldCount;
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

    void append(int source, std::int64_t line, const results::Record& record);
    void addBadLine(int source, std::int64_t line, results::LineFault fault,
                    std::string_view excerpt);
    // Forgets what was read from the file, before it is read again whole.
    void clearSource(int source);
    // Forgets every file and record. The names stay known (views keep what
    // they worked out for them); the epoch grows.
    void clear();

    std::size_t size() const { return name_.size(); }
    int sourceOf(std::size_t i) const { return source_[i]; }
    std::int64_t lineOf(std::size_t i) const { return line_[i]; }
    std::uint32_t nameOf(std::size_t i) const { return name_[i]; }
    std::int16_t score(std::size_t i, int k) const {
        return scores_[i][static_cast<std::size_t>(k)];
    }
    std::int32_t markMilli(std::size_t i) const { return mark_[i]; }

    NameTable& names() { return names_; }
    const NameTable& names() const { return names_; }
    const std::vector<BadLine>& badLines() const { return bad_; }
    std::int64_t badLineCount() const { return badTotal_; }

    // Grows whenever records were removed or renamed, so that what was built
    // on the records must be built again rather than extended.
    std::uint64_t epoch() const { return epoch_; }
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

    std::vector<std::uint16_t> source_;
    std::vector<std::int64_t> line_;
    std::vector<std::uint32_t> name_;
    std::vector<std::array<std::int16_t, 6>> scores_;
    std::vector<std::int32_t> mark_;

    std::vector<BadLine> bad_;
    std::int64_t badTotal_ = 0;
    std::uint64_t epoch_ = 0;
};

} // namespace journal
