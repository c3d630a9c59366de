#pragma once
// Every distinct name once: records hold an index into this table. Each name
// also belongs to a pupil (the name trimmed, case-folded, with "ё" as "е"),
// and gets a sort rank from collation keys, computed on the distinct names
// only and only when a sort by name asks for it.

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace journal {

class NameTable {
public:
    std::uint32_t intern(const QString& name);

    std::uint32_t size() const { return static_cast<std::uint32_t>(texts_.size()); }
    const QString& text(std::uint32_t id) const { return texts_[id]; }
    std::uint32_t pupilOf(std::uint32_t id) const { return pupilOf_[id]; }

    std::uint32_t pupilCount() const { return static_cast<std::uint32_t>(pupilKeys_.size()); }
    const QString& pupilKey(std::uint32_t pupil) const { return pupilKeys_[pupil]; }

    // Rank of each name in collation order (blanks around a name do not count).
    const std::vector<std::uint32_t>& ranks();

    // The form names are compared in for pupils and for the filter.
    static QString fold(QStringView text);

private:
    std::vector<QString> texts_;
    QHash<QString, std::uint32_t> ids_;
    std::vector<std::uint32_t> pupilOf_;
    std::vector<QString> pupilKeys_;
    QHash<QString, std::uint32_t> pupilIds_;
    std::vector<std::uint32_t> ranks_;
};

} // namespace journal
