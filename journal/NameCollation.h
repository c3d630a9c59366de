#pragma once
// Collation ranks of many names at once: one sort key per name from the
// collator, all of them in one arena, sorted eight bytes at a time (a most
// significant digit radix sort), so that a million names cost neither a
// million small allocations nor a million random key comparisons.

#include "ByteTable.h"

#include <QLocale>

#include <cstdint>
#include <vector>

namespace journal {

// The rank of each entry of `names` (UTF-8) in the locale's order, case not
// counting, digits by their value, blanks around a name dropped. Names the
// collator holds equal are ranked by their bytes.
std::vector<std::uint32_t> collationRanks(const ByteTable& names, const QLocale& locale);

} // namespace journal
