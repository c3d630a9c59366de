#pragma once
// Byte strings kept once each: the bytes of all of them one after another in
// one arena, found through an open-addressing table of ids hashed from the
// raw bytes. No allocation per entry, so a million distinct names cost a few
// flat arrays rather than a million small objects.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace journal {

class ByteTable {
public:
    // The id of `bytes`, added when new. Ids count up from 0.
    std::uint32_t intern(std::string_view bytes);
    // The id of `bytes`, or kMissing when they were never added.
    static constexpr std::uint32_t kMissing = ~std::uint32_t{0};
    std::uint32_t find(std::string_view bytes) const;

    std::uint32_t size() const { return static_cast<std::uint32_t>(hashes_.size()); }
    std::string_view at(std::uint32_t id) const {
        return {arena_.data() + starts_[id], starts_[id + 1] - starts_[id]};
    }
    // Frees the spare room of the arrays once no more is added for a while.
    void shrink();
    // Bytes the arrays hold, spare room included.
    std::size_t memoryBytes() const {
        return arena_.capacity() + starts_.capacity() * sizeof(std::uint64_t) +
               (hashes_.capacity() + slots_.capacity()) * sizeof(std::uint32_t);
    }

    static std::uint32_t hashOf(std::string_view bytes);

private:
    void grow();

    std::vector<char> arena_;
    std::vector<std::uint64_t> starts_{0}; // entry i is arena_[starts_[i], starts_[i + 1])
    std::vector<std::uint32_t> hashes_;
    std::vector<std::uint32_t> slots_; // id + 1, or 0 for a free slot
};

} // namespace journal
