#include "NameTable.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace journal {

std::uint32_t NameTable::intern(const QString& name) {
    const auto found = ids_.constFind(name);
    if (found != ids_.cend())
        return *found;
    const auto id = size();
    texts_.push_back(name);
    ids_.insert(name, id);

    const QString key = fold(name.trimmed());
    auto pupil = pupilIds_.constFind(key);
    if (pupil == pupilIds_.cend()) {
        pupil = pupilIds_.insert(key, pupilCount());
        pupilKeys_.push_back(key);
    }
    pupilOf_.push_back(*pupil);
    return id;
}

const std::vector<std::uint32_t>& NameTable::ranks() {
    if (ranks_.size() == texts_.size())
        return ranks_;
    // Names are Russian: in the C locale, sort them as Russian still (ё with е).
    const QLocale system;
    QCollator collator{system.language() == QLocale::C ? QLocale(QLocale::Russian) : system};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts_.size());
    for (const auto& text : texts_)
        keys.push_back(collator.sortKey(text.trimmed()));
    std::vector<std::uint32_t> order(texts_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = keys[a].compare(keys[b]);
        // Names the collator holds equal still sort the same way every time.
        return c != 0 ? c < 0 : texts_[a] < texts_[b];
    });
    ranks_.assign(texts_.size(), 0);
    for (std::uint32_t i = 0; i < order.size(); ++i)
        ranks_[order[i]] = i;
    return ranks_;
}

QString NameTable::fold(QStringView text) {
    QString folded = text.toString().toCaseFolded();
    folded.replace(u'ё', u'е');
    return folded;
}

} // namespace journal
