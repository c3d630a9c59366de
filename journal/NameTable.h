#pragma once
// Every distinct name once, as UTF-8 bytes: records hold an index into this
// table. Each name also belongs to a pupil (the name trimmed, case-folded,
// with "ё" as "е") and has a sort rank from collation keys; both are worked
// out only when something asks for them (the filter, the per-pupil summary, a
// sort by name), and then only for the names added since.

#include "ByteTable.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace journal {

class NameTable {
public:
    std::uint32_t intern(std::string_view utf8) { return names_.intern(utf8); }

    std::uint32_t size() const { return names_.size(); }
    std::string_view utf8(std::uint32_t id) const { return names_.at(id); }
    QString text(std::uint32_t id) const;

    // Brings the pupils up to date with the names; pupilOf and pupilKey ask
    // for it to have been done.
    void updatePupils();
    std::uint32_t pupilOf(std::uint32_t id) const { return pupilOf_[id]; }
    std::uint32_t pupilCount() const { return pupils_.size(); }
    // The pupil's folded name, as UTF-8.
    std::string_view pupilKey(std::uint32_t pupil) const { return pupils_.at(pupil); }

    // The name a pupil is shown under. (Being extended: a class list's
    // spelling, else the most frequent one; for now the pupil's first name.)
    QString pupilName(std::uint32_t pupil) const;
    // The class list's pupils (none without a list) and whether one is listed.
    bool hasClassList() const { return false; }
    bool isListed(std::uint32_t /*pupil*/) const { return false; }
    std::vector<std::uint32_t> listedPupils() const { return {}; }
    // The spellings the pupil's records use.
    QStringList spellings(std::uint32_t pupil) const;

    // Rank of each name in collation order (blanks around a name do not count).
    const std::vector<std::uint32_t>& ranks();

    void shrink() { names_.shrink(); }

    // The form names are compared in for pupils and for the filter.
    static QString fold(QStringView text);
    // The same on UTF-8 bytes, trimmed first: `out` gets the folded bytes.
    static void foldUtf8(std::string_view utf8, std::string& out);

private:
    ByteTable names_;
    ByteTable pupils_;
    std::vector<std::uint32_t> pupilOf_;
    std::vector<std::uint32_t> ranks_;
};

} // namespace journal
