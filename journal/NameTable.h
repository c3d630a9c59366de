#pragma once
// Every distinct name once, as UTF-8 bytes: records hold an index into this
// table. Each name also belongs to a pupil and has a sort rank from collation
// keys; both are worked out only when something asks for them (the filter,
// the per-pupil summary, a sort by name), and then only for the names added
// since. Names are one pupil when their keys are equal: the name trimmed,
// blanks collapsed, case-folded, "ё" as "е", its words in order of their
// bytes ("Петя Иванов" is "иванов петя").
//
// With a class list each listed name is a pupil, records or not; a name of
// the same key belongs to it, and a name the teacher merged into a listed one
// (names.txt) too. Any other name is a pupil of its own, not listed.

#include "ByteTable.h"
#include "NameMerges.h"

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
    // Pupils count up from 0; some have no name (a key only looked up, a
    // name merged into another pupil).
    std::uint32_t pupilCount() const { return static_cast<std::uint32_t>(keySources_.size()); }
    // The pupil's key, as UTF-8.
    std::string pupilKey(std::uint32_t pupil) const;
    // Whether the pupil's key is empty: records without a name.
    bool isNameless(std::uint32_t pupil) const { return pupil == nameless_; }
    // The pupil whose key `name` has, or kNoPupil.
    static constexpr std::uint32_t kNoPupil = ByteTable::kMissing;
    std::uint32_t findPupil(QStringView name) const;

    // The class list: each name a pupil. An empty list is none.
    void setClassList(const QStringList& names);
    bool hasClassList() const { return !classList_.isEmpty(); }
    const QStringList& classList() const { return classList_; }
    bool isListed(std::uint32_t pupil) const;
    // The listed pupils, in the class list's order.
    std::vector<std::uint32_t> listedPupils() const;
    // The teacher's merges; one whose written name is listed, or whose
    // listed name is not, counts for nothing.
    void setMerges(std::vector<NameMerge> merges);
    const std::vector<NameMerge>& merges() const { return merges_; }
    // The written names merged into `pupil` by hand.
    QStringList mergedNames(std::uint32_t pupil) const;

    // How many records each name has: counted again from nothing whenever
    // the records are gone through (the per-pupil summary does).
    void clearCounts();
    void countName(std::uint32_t id) {
        ++counts_[id];
        shownDirty_ = true;
    }
    // The pupil's name: the class list's spelling when listed, else the
    // spelling most records have (the first seen of equals), trimmed.
    QString pupilName(std::uint32_t pupil) const;
    // The name id spelled as pupilName (for its rank); kNoPupil for a pupil without names.
    std::uint32_t pupilNameId(std::uint32_t pupil) const;
    // The distinct spellings (trimmed) that records of the pupil have, in the
    // order first seen; the listed spelling only when a record has it.
    QStringList spellings(std::uint32_t pupil) const;

    // Rank of each name in collation order (blanks around a name do not count).
    const std::vector<std::uint32_t>& ranks();

    void shrink() { names_.shrink(); }

    // The form names are compared in for pupils and for the filter.
    static QString fold(QStringView text);
    // The same on UTF-8 bytes, trimmed first: `out` gets the folded bytes.
    static void foldUtf8(std::string_view utf8, std::string& out);
    // A pupil's key on UTF-8 bytes: `out` gets it; `folded` and `words` are
    // room the caller keeps, so that a million names allocate nothing each.
    static void keyUtf8(std::string_view utf8, std::string& out, std::string& folded,
                        std::vector<std::string_view>& words);
    static QString key(QStringView name);

private:
    void addKeys(std::uint32_t from);
    void remap();
    std::uint32_t keyOfText(const QString& name);

    // Pupils' keys. A key is kept as the name it was first made from, and
    // made again from it when a lookup meets its hash: a million distinct
    // names keep no second arena of keys. A key only looked up (a merge's
    // written name) keeps its bytes.
    std::uint32_t internKey(std::string_view key, std::uint32_t nameId);
    std::uint32_t findKey(std::string_view key, std::uint32_t hash) const;
    void keyBytes(std::uint32_t pupil, std::string& out) const;
    void growKeys();
    // Name ids stay far below it: two thousand million names would not fit in memory.
    static constexpr std::uint32_t kTextKey = 0x80000000u;

    ByteTable names_;
    std::vector<std::uint32_t> keySources_; // by pupil: the name id, or kTextKey | textKeys_ index
    std::vector<std::uint32_t> keyHashes_;  // by pupil
    std::vector<std::uint32_t> keySlots_;   // pupil + 1, or 0 for a free slot
    std::vector<std::string> textKeys_;
    std::uint32_t nameless_ = ByteTable::kMissing; // the pupil of the empty key
    // By name: the pupil of its key; kept only while merges are in force,
    // since otherwise it is pupilOf_.
    std::vector<std::uint32_t> keyOf_;
    std::vector<std::uint32_t> pupilOf_; // by name: its pupil, merges applied
    std::vector<std::uint32_t> ranks_;
    QStringList classList_;
    std::vector<NameMerge> merges_;
    bool mappingDirty_ = false;
    // Few pupils are listed or merged: sorted (pupil, listed name id) and
    // (merged key, listed pupil) pairs rather than a slot for every pupil.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> listed_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> mergedInto_;
    std::vector<std::uint32_t> listOrder_;     // listed pupils in the class list's order
    std::vector<std::uint32_t> counts_;        // by name: its records
    mutable std::vector<std::uint32_t> shown_; // by pupil: the name id shown
    mutable bool shownDirty_ = true;
};

} // namespace journal
