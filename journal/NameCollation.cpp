/*
 * Ranks names in a locale's collation order. Each name becomes an ICU sort key, all keys sit end
 * to end in one byte arena, and a start offset marks where each name's key begins. KeySorter
 * orders the name ids by comparing the keys as big-endian 64-bit chunks, and it recurses only into
 * groups whose chunks tie. The sorted ids are then inverted into one rank per id. When no collator
 * opens, each name's raw bytes serve as its key, so the order is bytewise.
 */
#include "NameCollation.h"

#include <QChar>

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace journal {

namespace {

// Closes the collator on every return path, including openCollator's failure returns.
struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

// Returns null when the collator cannot be opened or configured. A warning status from ucol_open
// is not a U_FAILURE, so such a collator is still used.
Collator openCollator(const QLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open(locale.name().toLatin1().constData(), &status));
    if (U_FAILURE(status))
        return nullptr;
    // Secondary strength: case does not count, accents do.
    ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
    // Numeric collation compares digit runs by value, so "2" sorts before "10".
    ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    // One status runs through all three attribute calls, so a failure in any of them yields null.
    return U_FAILURE(status) ? nullptr : std::move(collator);
}

// A name id paired with the part of its key that the current pass sorts by; chunk is refilled at
// each depth.
struct Item {
    std::uint64_t chunk; // eight bytes of the key from the current depth, big-endian
    std::uint32_t id;
};

// Holds references only: the names, the key arena and the offsets must outlive the sorter. The key
// of id spans keys_[starts_[id]] to keys_[starts_[id + 1]].
class KeySorter {
public:
    KeySorter(const ByteTable& names, std::vector<std::uint8_t>& keys,
              std::vector<std::uint64_t>& starts)
        : names_(names), keys_(keys), starts_(starts) {}

    // Sorts items[begin, end), whose keys agree on their first `depth` bytes.
    void sort(std::vector<Item>& items, std::size_t begin, std::size_t end, std::size_t depth) {
        // The range already agrees on its first depth bytes, so only the next eight can split it.
        for (std::size_t i = begin; i < end; ++i)
            items[i].chunk = chunk(items[i].id, depth);
        std::sort(items.begin() + static_cast<std::ptrdiff_t>(begin),
                  items.begin() + static_cast<std::ptrdiff_t>(end),
                  [](const Item& a, const Item& b) { return a.chunk < b.chunk; });
        for (std::size_t i = begin; i < end;) {
            std::size_t j = i + 1;
            while (j < end && items[j].chunk == items[i].chunk)
                ++j;
            if (j - i > 1) {
                // A zero byte means the keys ended inside this chunk. Equal chunks then mean equal
                // whole keys, so a deeper pass could not split them and the names' bytes decide.
                // Otherwise the recursion goes eight bytes deeper, as far as the longest key.
                if (endsIn(items[i].chunk))
                    tieByBytes(items, i, j);
                else
                    sort(items, i, j, depth + 8);
            }
            i = j;
        }
    }

private:
    std::uint64_t chunk(std::uint32_t id, std::size_t depth) const {
        // Keys end in a zero byte and hold no other: zeros past the end keep the order.
        const std::uint64_t from = starts_[id] + depth;
        const std::uint64_t to = starts_[id + 1];
        std::uint64_t c = 0;
        for (std::uint64_t k = 0; k < 8; ++k)
            c = (c << 8) | (from + k < to ? keys_[from + k] : 0u);
        return c;
    }
    static bool endsIn(std::uint64_t chunk) {
        for (int k = 0; k < 8; ++k, chunk >>= 8)
            if ((chunk & 0xFF) == 0)
                return true;
        return false;
    }
    // Equal names end in no particular order, since std::sort is not stable.
    void tieByBytes(std::vector<Item>& items, std::size_t begin, std::size_t end) const {
        std::sort(
            items.begin() + static_cast<std::ptrdiff_t>(begin),
            items.begin() + static_cast<std::ptrdiff_t>(end),
            [this](const Item& a, const Item& b) { return names_.at(a.id) < names_.at(b.id); });
    }

    const ByteTable& names_;
    const std::vector<std::uint8_t>& keys_;
    const std::vector<std::uint64_t>& starts_;
};

} // namespace

std::vector<std::uint32_t> collationRanks(const ByteTable& names, const QLocale& locale) {
    const std::uint32_t count = names.size();
    std::vector<std::uint8_t> keys;
    std::vector<std::uint64_t> starts;
    // The count + 1 offsets bound each name's key, and that key's last byte is zero.
    starts.reserve(std::size_t{count} + 1);
    starts.push_back(0);
    const Collator collator = openCollator(locale);
    std::vector<UChar> text;
    for (std::uint32_t id = 0; id < count; ++id) {
        const std::string_view utf8 = names.at(id);
        if (collator) {
            // A UTF-8 byte yields at most one UTF-16 unit, invalid bytes included (each becomes
            // U+FFFD), so utf8.size() + 1 units always suffice.
            text.resize(utf8.size() + 1);
            UErrorCode status = U_ZERO_ERROR;
            std::int32_t length = 0;
            u_strFromUTF8WithSub(text.data(), static_cast<std::int32_t>(text.size()), &length,
                                 utf8.data(), static_cast<std::int32_t>(utf8.size()), 0xFFFD,
                                 nullptr, &status);
            const UChar* first = text.data();
            // A failed conversion leaves empty text, so the name gets the collator's key of an
            // empty string.
            const UChar* last = text.data() + (U_FAILURE(status) ? 0 : length);
            while (first < last && QChar::isSpace(*first))
                ++first;
            while (last > first && QChar::isSpace(*(last - 1)))
                --last;
            const auto from = keys.size();
            // The first attempt writes up to 64 bytes in place. ucol_getSortKey returns the full
            // length, terminator included, so a larger result means a second call with exactly
            // that much room.
            keys.resize(from + 64);
            auto needed =
                ucol_getSortKey(collator.get(), first, static_cast<std::int32_t>(last - first),
                                keys.data() + from, 64);
            if (needed > 64) {
                keys.resize(from + static_cast<std::size_t>(needed));
                needed =
                    ucol_getSortKey(collator.get(), first, static_cast<std::int32_t>(last - first),
                                    keys.data() + from, needed);
            }
            // Cuts the arena back to the key's own length. A zero result still keeps one byte, and
            // the forced zero guarantees the terminator that chunk and endsIn rely on.
            keys.resize(from + static_cast<std::size_t>(std::max(needed, 1)));
            keys.back() = 0;
        } else {
            // No collator: the names' own bytes, which hold no zero.
            keys.insert(keys.end(), utf8.begin(), utf8.end());
            keys.push_back(0);
        }
        starts.push_back(keys.size());
    }
    keys.shrink_to_fit();

    std::vector<Item> items(count);
    for (std::uint32_t id = 0; id < count; ++id)
        items[id].id = id;
    KeySorter(names, keys, starts).sort(items, 0, items.size(), 0);
    std::vector<std::uint32_t> ranks(count);
    // Inverts the sorted order. For example, names "б" and "а" sort to ids [1, 0], so ranks[1] = 0
    // and ranks[0] = 1.
    for (std::uint32_t i = 0; i < count; ++i)
        ranks[items[i].id] = i;
    return ranks;
}

} // namespace journal
