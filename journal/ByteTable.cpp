/*
 * Interns byte strings. intern hashes the bytes and probes the slot table linearly from hash &
 * mask; on a miss it appends the bytes to the arena and records the new end offset and the hash.
 * find runs the same probe but adds nothing. grow rebuilds the slots from the saved hashes, so no
 * bytes are hashed again. Slots hold id + 1 so that zero can mark a free slot.
 */
#include "ByteTable.h"

#include <cstring>

namespace journal {

std::uint32_t ByteTable::hashOf(std::string_view bytes) {
    // FNV-1a on 64 bits, folded: names are short, and it spreads them well.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    // Folding XORs the high half into the low half, so all 64 bits affect the 32-bit hash whose
    // low bits pick the slot.
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

void ByteTable::grow() {
    // Capacity stays a power of two (1024, 2048, …) so that hash & mask is a valid slot; the slots
    // are zeroed and every id is put back from its saved hash.
    const std::size_t capacity = slots_.empty() ? 1024 : slots_.size() * 2;
    slots_.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::uint32_t id = 0; id < size(); ++id) {
        std::size_t slot = hashes_[id] & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = id + 1;
    }
}

std::uint32_t ByteTable::intern(std::string_view bytes) {
    // At most half full: probes stay short.
    if ((std::size_t{size()} + 1) * 2 > slots_.size())
        grow();
    const std::uint32_t hash = hashOf(bytes);
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    // The loop stops at a free slot, and one always exists because the table is kept at most half
    // full; an equal hash is confirmed by length and bytes.
    while (const std::uint32_t entry = slots_[slot]) {
        const std::uint32_t id = entry - 1;
        if (hashes_[id] == hash) {
            const std::string_view there = at(id);
            // An empty entry may have no storage at all: memcmp takes no null pointer.
            if (there.size() == bytes.size() &&
                (bytes.empty() || std::memcmp(there.data(), bytes.data(), bytes.size()) == 0))
                return id;
        }
        slot = (slot + 1) & mask;
    }
    // On a miss, slot is the free slot where probing stopped; starts_ gains the arena's new end so
    // that at(id) spans exactly the bytes just appended.
    const std::uint32_t id = size();
    slots_[slot] = id + 1;
    hashes_.push_back(hash);
    arena_.insert(arena_.end(), bytes.begin(), bytes.end());
    starts_.push_back(arena_.size());
    return id;
}

std::uint32_t ByteTable::find(std::string_view bytes) const {
    if (slots_.empty())
        return kMissing;
    const std::uint32_t hash = hashOf(bytes);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; const std::uint32_t entry = slots_[slot];
         slot = (slot + 1) & mask) {
        const std::uint32_t id = entry - 1;
        if (hashes_[id] != hash)
            continue;
        const std::string_view there = at(id);
        if (there.size() == bytes.size() &&
            (bytes.empty() || std::memcmp(there.data(), bytes.data(), bytes.size()) == 0))
            return id;
    }
    return kMissing;
}

// slots_ is left at full size because probing and the half-full rule depend on it.
void ByteTable::shrink() {
    arena_.shrink_to_fit();
    starts_.shrink_to_fit();
    hashes_.shrink_to_fit();
}

} // namespace journal
