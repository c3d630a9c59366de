/*
 * Maps the spellings of pupils' names onto pupils. Each name's key is case-folded, reads ё as е
 * and has its words sorted, and all names with one key share a pupil. That pupil lives in a
 * linear-probing hash table, which stores only each key's hash and its source (a name id or a
 * stored text) and rebuilds the key bytes when comparing. A class list and hand-made merges send
 * keys to listed pupils: setClassList and setMerges mark the mapping dirty and remap every name,
 * while updatePupils otherwise maps only the names not yet mapped. Display names, spellings and
 * ranks are derived from that mapping and the per-name counts.
 */
#include "NameTable.h"

#include "NameCollation.h"

#include <algorithm>

namespace journal {

namespace {

// Space, or tab through carriage return (0x09..0x0D).
bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The two-byte form holds code points below 0x800; foldCyrillic passes only 0x430..0x45F here.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else {
        // Only the Cyrillic block comes here: two bytes.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Folds names of Latin letters and Russian ones by hand, the same way the
// Unicode case folding does; returns false for any other character, which
// is left to the general routine.
bool foldCyrillic(std::string_view utf8, std::string& out) {
    std::size_t begin = 0;
    std::size_t end = utf8.size();
    while (begin < end && isAsciiSpace(utf8[begin]))
        ++begin;
    while (end > begin && isAsciiSpace(utf8[end - 1]))
        --end;
    // On a false return, out holds a partial result; both callers overwrite it.
    out.clear();
    for (std::size_t i = begin; i < end;) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.push_back(b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : static_cast<char>(b));
            ++i;
            continue;
        }
        // U+0400..U+045F are D0 80..D1 9F.
        if ((b != 0xD0 && b != 0xD1) || i + 1 >= end)
            return false;
        const auto t = static_cast<unsigned char>(utf8[i + 1]);
        // D1 above 9F is U+0460 onward, outside the handled block.
        if ((t & 0xC0) != 0x80 || (b == 0xD1 && t > 0x9F))
            return false;
        char32_t c = (char32_t{b & 0x1Fu} << 6) | (t & 0x3Fu);
        // Ѐ..Џ (0x400..0x40F) go to 0x450..0x45F and А..Я go to а..я. For example, Ё is D0 81,
        // which is 0x401, then 0x451, then 0x435 (е), as fold gives.
        if (c < 0x410)
            c += 0x50;
        else if (c < 0x430)
            c += 0x20;
        if (c == 0x451)
            c = 0x435;
        appendUtf8(out, c);
        i += 2;
    }
    // Blanks inside the name are kept; keyUtf8 splits words on them.
    return true;
}

} // namespace

QString NameTable::text(std::uint32_t id) const {
    const std::string_view bytes = utf8(id);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string NameTable::pupilKey(std::uint32_t pupil) const {
    std::string key;
    keyBytes(pupil, key);
    return key;
}

void NameTable::keyBytes(std::uint32_t pupil, std::string& out) const {
    const std::uint32_t source = keySources_[pupil];
    // Only keys interned from text alone are stored, flagged by kTextKey. A key taken from a name
    // keeps just the name id and is rebuilt from that name's bytes.
    if (source & kTextKey) {
        out = textKeys_[source & ~kTextKey];
        return;
    }
    std::string folded;
    std::vector<std::string_view> words;
    keyUtf8(utf8(source), out, folded, words);
}

void NameTable::growKeys() {
    // The capacity is a power of two, so hash & mask picks a slot. Slots hold pupil + 1, with zero
    // meaning empty. Rehashing uses the stored hashes and rebuilds no key.
    const std::size_t capacity = keySlots_.empty() ? 1024 : keySlots_.size() * 2;
    keySlots_.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::uint32_t p = 0; p < pupilCount(); ++p) {
        std::size_t slot = keyHashes_[p] & mask;
        while (keySlots_[slot] != 0)
            slot = (slot + 1) & mask;
        keySlots_[slot] = p + 1;
    }
}

// Probes until an empty slot, which always exists because internKey keeps the table at most half
// full. Key bytes are rebuilt only when the hashes match.
std::uint32_t NameTable::findKey(std::string_view key, std::uint32_t hash) const {
    if (keySlots_.empty())
        return kNoPupil;
    const std::size_t mask = keySlots_.size() - 1;
    std::string there;
    for (std::size_t slot = hash & mask; const std::uint32_t entry = keySlots_[slot];
         slot = (slot + 1) & mask) {
        const std::uint32_t pupil = entry - 1;
        if (keyHashes_[pupil] != hash)
            continue;
        keyBytes(pupil, there);
        if (there == key)
            return pupil;
    }
    return kNoPupil;
}

std::uint32_t NameTable::internKey(std::string_view key, std::uint32_t nameId) {
    const std::uint32_t hash = ByteTable::hashOf(key);
    if (const std::uint32_t found = findKey(key, hash); found != kNoPupil)
        return found;
    // At most half full: probes stay short.
    if ((std::size_t{pupilCount()} + 1) * 2 > keySlots_.size())
        growKeys();
    const std::size_t mask = keySlots_.size() - 1;
    std::size_t slot = hash & mask;
    while (keySlots_[slot] != 0)
        slot = (slot + 1) & mask;
    // The new pupil takes pupilCount() as its id.
    const std::uint32_t pupil = pupilCount();
    keySlots_[slot] = pupil + 1;
    keyHashes_.push_back(hash);
    // No name holds this key, so a copy of the text is kept for later comparisons.
    if (nameId == kNoPupil) {
        keySources_.push_back(kTextKey | static_cast<std::uint32_t>(textKeys_.size()));
        textKeys_.emplace_back(key);
    } else {
        keySources_.push_back(nameId);
    }
    if (key.empty())
        nameless_ = pupil;
    return pupil;
}

namespace {

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Needs pairs sorted by first. Searching for {first, 0} lands on the first pair with that first,
// since no second is below zero.
std::uint32_t lookUp(const Pairs& pairs, std::uint32_t first) {
    const auto at = std::lower_bound(pairs.begin(), pairs.end(),
                                     std::pair<std::uint32_t, std::uint32_t>{first, 0});
    return at != pairs.end() && at->first == first ? at->second : NameTable::kNoPupil;
}

} // namespace

// Names from `from` on get their key's pupil in keyOf_.
void NameTable::addKeys(std::uint32_t from) {
    // These buffers are reused across names; words points into folded.
    std::string key;
    std::string folded;
    std::vector<std::string_view> words;
    keyOf_.reserve(size());
    for (std::uint32_t id = from; id < size(); ++id) {
        keyUtf8(utf8(id), key, folded, words);
        keyOf_.push_back(internKey(key, id));
    }
}

void NameTable::updatePupils() {
    if (mappingDirty_) {
        remap();
    } else if (mergedInto_.empty()) {
        // Without merges a name's pupil is its key's: no second array.
        std::string key;
        std::string folded;
        std::vector<std::string_view> words;
        pupilOf_.reserve(size());
        // Continues from the first name without a pupil.
        for (auto id = static_cast<std::uint32_t>(pupilOf_.size()); id < size(); ++id) {
            keyUtf8(utf8(id), key, folded, words);
            pupilOf_.push_back(internKey(key, id));
        }
    } else {
        // keyOf_ is extended, then each key goes through mergedInto_. Merge targets are listed and
        // sources never are, so one lookup ends every chain.
        const auto had = static_cast<std::uint32_t>(keyOf_.size());
        addKeys(had);
        pupilOf_.reserve(size());
        for (std::uint32_t id = had; id < size(); ++id) {
            const std::uint32_t key = keyOf_[id];
            const std::uint32_t merged = lookUp(mergedInto_, key);
            pupilOf_.push_back(merged == kNoPupil ? key : merged);
        }
    }
    // New names start at zero, and earlier counts are kept.
    if (counts_.size() < size())
        counts_.resize(size(), 0);
    // The mapping may have changed, so pupilNameId rebuilds the display names on its next call.
    shownDirty_ = true;
    keySources_.shrink_to_fit();
    keyHashes_.shrink_to_fit();
}

// Interns without a name id: the key gets a pupil even if no name has it yet, and its text is
// stored.
std::uint32_t NameTable::keyOfText(const QString& name) {
    const QByteArray utf8 = key(name).toUtf8();
    return internKey(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                     kNoPupil);
}

// The class list or the merges changed: every name's pupil again.
void NameTable::remap() {
    mappingDirty_ = false;
    // Each name's key: kept while merges were in force, else the pupils are the keys.
    if (keyOf_.empty())
        keyOf_ = pupilOf_;
    // Interning the listed spellings may add names, and the addKeys call below gives those names
    // their keys.
    std::vector<std::uint32_t> listedNames;
    for (const QString& name : classList_) {
        const QByteArray utf8 = name.trimmed().toUtf8();
        // Interned as a name, so that the listed spelling has a rank to sort by.
        listedNames.push_back(
            intern(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
    }
    addKeys(static_cast<std::uint32_t>(keyOf_.size()));
    listed_.clear();
    listOrder_.clear();
    for (const std::uint32_t id : listedNames) {
        const std::uint32_t pupil = keyOf_[id];
        if (std::find(listOrder_.begin(), listOrder_.end(), pupil) != listOrder_.end())
            continue; // two spellings of one name: the first one listed
        listOrder_.push_back(pupil);
        // listOrder_ keeps class-list order, and listed_ is sorted by pupil for isListed. Two list
        // lines with the same key, like "Иванов Петя" and "петя иванов", keep only the first.
        listed_.emplace_back(pupil, id);
    }
    std::sort(listed_.begin(), listed_.end());

    mergedInto_.clear();
    for (const NameMerge& merge : merges_) {
        // The written side is interned, so a merge holds even before that spelling appears among
        // the names; the listed side is only looked up.
        const std::uint32_t from = keyOfText(merge.written);
        const QByteArray to = key(merge.listed).toUtf8();
        const std::string_view toKey(to.constData(), static_cast<std::size_t>(to.size()));
        const std::uint32_t into = findKey(toKey, ByteTable::hashOf(toKey));
        // A merge is skipped when its target is unknown or unlisted, when its source is listed (a
        // source equal to the target included), or when the source already merged; the earliest
        // merge wins.
        if (into == kNoPupil || !isListed(into) || isListed(from) ||
            lookUp(mergedInto_, from) != kNoPupil)
            continue;
        // Inserting at upper_bound keeps mergedInto_ sorted by source for lookUp.
        mergedInto_.emplace(std::upper_bound(mergedInto_.begin(), mergedInto_.end(),
                                             std::pair<std::uint32_t, std::uint32_t>{from, into}),
                            from, into);
    }

    // With no merge in force the pupils are the keys. Emptying keyOf_ sends updatePupils down the
    // merge-free path, and the next remap rebuilds keyOf_ from pupilOf_.
    if (mergedInto_.empty()) {
        pupilOf_ = std::move(keyOf_);
        keyOf_ = {};
        return;
    }
    pupilOf_.resize(size());
    for (std::uint32_t id = 0; id < size(); ++id) {
        const std::uint32_t key = keyOf_[id];
        const std::uint32_t merged = lookUp(mergedInto_, key);
        pupilOf_[id] = merged == kNoPupil ? key : merged;
    }
}

// Unlike keyOfText, this adds nothing; an unknown key gives kNoPupil.
std::uint32_t NameTable::findPupil(QStringView name) const {
    const QByteArray utf8 = key(name).toUtf8();
    const std::string_view bytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    return findKey(bytes, ByteTable::hashOf(bytes));
}

void NameTable::setClassList(const QStringList& names) {
    classList_.clear();
    for (const QString& name : names)
        if (!name.trimmed().isEmpty())
            classList_ << name.trimmed();
    mappingDirty_ = true;
    updatePupils();
}

bool NameTable::isListed(std::uint32_t pupil) const {
    return lookUp(listed_, pupil) != kNoPupil;
}

std::vector<std::uint32_t> NameTable::listedPupils() const {
    // Returns a copy, in class-list order, with one entry per pupil.
    return listOrder_;
}

void NameTable::setMerges(std::vector<NameMerge> merges) {
    merges_ = std::move(merges);
    mappingDirty_ = true;
    updatePupils();
}

// Lists only merges in force. Each written key was interned by remap, so findPupil finds it.
QStringList NameTable::mergedNames(std::uint32_t pupil) const {
    QStringList names;
    for (const NameMerge& merge : merges_) {
        const std::uint32_t from = findPupil(merge.written);
        if (from != kNoPupil && lookUp(mergedInto_, from) == pupil &&
            !names.contains(merge.written))
            names << merge.written;
    }
    return names;
}

void NameTable::clearCounts() {
    counts_.assign(size(), 0);
    shownDirty_ = true;
}

std::uint32_t NameTable::pupilNameId(std::uint32_t pupil) const {
    if (shownDirty_) {
        // One pass over the names: each pupil's most counted spelling, the
        // first seen of equals (ids count up in the order names came); then
        // the listed pupils' own.
        shown_.assign(pupilCount(), kNoPupil);
        const auto n = static_cast<std::uint32_t>(pupilOf_.size());
        for (std::uint32_t id = 0; id < n; ++id) {
            std::uint32_t& best = shown_[pupilOf_[id]];
            if (best == kNoPupil || counts_[id] > counts_[best])
                best = id;
        }
        for (const auto& [listed, id] : listed_)
            shown_[listed] = id;
        shownDirty_ = false;
    }
    return pupil < shown_.size() ? shown_[pupil] : kNoPupil;
}

QString NameTable::pupilName(std::uint32_t pupil) const {
    const std::uint32_t id = pupilNameId(pupil);
    // Returns an empty string when the pupil has no name to show.
    return id == kNoPupil ? QString() : text(id).trimmed();
}

QStringList NameTable::spellings(std::uint32_t pupil) const {
    QStringList list;
    const auto n = static_cast<std::uint32_t>(pupilOf_.size());
    for (std::uint32_t id = 0; id < n; ++id) {
        // Keeps spellings counted at least once, trimmed, without repeats, in id order.
        if (pupilOf_[id] != pupil || counts_[id] == 0)
            continue;
        const QString spelling = text(id).trimmed();
        if (!list.contains(spelling))
            list << spelling;
    }
    return list;
}

const std::vector<std::uint32_t>& NameTable::ranks() {
    // The cache holds until names are added. The ranks are indexed by name id.
    if (ranks_.size() == size())
        return ranks_;
    // Names are Russian: in the C locale, sort them as Russian still (ё with е).
    const QLocale system;
    ranks_ = collationRanks(names_,
                            system.language() == QLocale::C ? QLocale(QLocale::Russian) : system);
    return ranks_;
}

QString NameTable::fold(QStringView text) {
    QString folded = text.toString().toCaseFolded();
    // Case folding turns Ё into ё, which then becomes е.
    folded.replace(u'ё', u'е');
    return folded;
}

void NameTable::foldUtf8(std::string_view utf8, std::string& out) {
    if (foldCyrillic(utf8, out))
        return;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // This path trims but keeps inner blanks as they are, unlike keyUtf8, which collapses them.
    const QByteArray folded = fold(text.trimmed()).toUtf8();
    out.assign(folded.constData(), static_cast<std::size_t>(folded.size()));
}

// The views in words point into folded, so folded must stay unchanged and must not be out while
// the key is built. The caller's buffers save allocations per name.
void NameTable::keyUtf8(std::string_view utf8, std::string& out, std::string& folded,
                        std::vector<std::string_view>& words) {
    if (!foldCyrillic(utf8, folded)) {
        // Other blanks than ASCII ones (no-break spaces) become one space here.
        const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        const QByteArray bytes = fold(text.simplified()).toUtf8();
        folded.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    words.clear();
    const std::size_t n = folded.size();
    for (std::size_t i = 0; i < n;) {
        while (i < n && isAsciiSpace(folded[i]))
            ++i;
        const std::size_t start = i;
        while (i < n && !isAsciiSpace(folded[i]))
            ++i;
        if (i > start)
            words.emplace_back(folded.data() + start, i - start);
    }
    // Words are compared as bytes, which for UTF-8 is code point order, so word order in a name
    // does not matter. For example, " Пётр  Ёлкин" folds to "петр  елкин", and its words sort to
    // "елкин" (D0 B5…) then "петр" (D0 BF…), giving "елкин петр", the same key as "ЕЛКИН ПЁТР". A
    // blank name gives an empty key.
    if (words.size() > 1)
        std::sort(words.begin(), words.end());
    out.clear();
    for (const std::string_view word : words) {
        if (!out.empty())
            out.push_back(' ');
        out.append(word);
    }
}

// Builds the same key as keyUtf8, going through UTF-8 and back.
QString NameTable::key(QStringView name) {
    const QByteArray utf8 = name.toUtf8();
    std::string out;
    std::string folded;
    std::vector<std::string_view> words;
    keyUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), out, folded,
            words);
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}

} // namespace journal
