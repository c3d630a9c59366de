#pragma once
// The teacher's name files in a class folder, beside the results: class.txt
// (the class list, one name a line) and names.txt, the names the teacher
// merged by hand into a listed pupil, one merge a line: the name as written,
// a tab, the name as the class list has it. Lines starting with "#" are
// comments. Both are UTF-8 and written whole or not at all.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace journal {

class NameTable;

inline constexpr char kNameMergesFileName[] = "names.txt";

struct NameMerge {
    QString written; // a name as the pupil typed it
    QString listed;  // the class list's name it belongs to
    bool operator==(const NameMerge&) const = default;
};

struct ReadMerges {
    std::vector<NameMerge> merges;
    int skipped = 0; // lines that were no merge
    QString error;   // why the file could not be read; empty when it was or is not there
};

// The merges in names.txt's bytes; a line without exactly one tab between two
// names, or not in UTF-8, is skipped.
ReadMerges parseMerges(const QByteArray& bytes);
QByteArray formatMerges(const std::vector<NameMerge>& merges);
// The merges of the class in `classFolder`; no names.txt is no merge.
ReadMerges readMerges(const QString& classFolder);
// Writes names.txt in `classFolder`; returns why it failed, empty when it did not.
QString writeMerges(const QString& classFolder, const std::vector<NameMerge>& merges);

// Writes class.txt in `classFolder` with `names`, one a line; returns why it
// failed, empty when it did not.
QString writeClassList(const QString& classFolder, const QStringList& names);

// The names of a text or CSV file for a class list: each line's first column
// (separated by ";", a tab or ","; a quoted column may hold them), decoded as
// class.txt is (UTF-8 with or without a byte-order mark, else Windows-1251),
// cleaned, without repeats, in Russian order.
QStringList importNames(const QByteArray& bytes);

// Reads the class folder's class.txt and names.txt into `names`: without a
// class.txt the pupils are the names alone. Returns what the teacher should
// know (a file that could not be read, lines skipped); empty when nothing.
QString loadClassNames(NameTable& names, const QString& classFolder);

} // namespace journal
